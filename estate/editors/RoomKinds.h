#pragma once
// The kinds of room (Room.nSex: 0 male, 1 female, 2 family) as the estate shows them, and the
// beds field of the room editors.
#include "platform/db/Variant.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;

// "男", "女", "家庭"; NULL or another value gives an empty text.
QString RoomSexText(const db::Variant& nSex);
QString RoomSexText(long nSex);

// The drop-down list "男性宿舍", "女性宿舍", "家庭宿舍" and an empty item; index = nSex.
void FillRoomKinds(QComboBox& box);

// A centred edit that takes digits only.
void MakeBedsEdit(QLineEdit& edit);

// The beds typed: an empty text is 0. False when the number cannot be a count of beds at
// all (beyond a short), with the text of the refusal in error.
bool ReadBeds(const QString& text, short& beds, QString& error);
