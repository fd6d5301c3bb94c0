#pragma once
// What the move-in, move-out, transfer and whole-room editors share: the right to write stays,
// reading one row on the shared recordset, the lookup edits over persons, rooms and open stays,
// the question before a person gets a second open stay, and texts set without moving the caret.
#include "foundation/domainctrl/HostivaQueryEdit.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <functional>

class QLineEdit;
class QComboBox;
class QWidget;

// Right 2 of the logged-in operator; refused: "您没有入住/迁出记录的编辑权限。" in a plain box.
bool IsResidenceEditPurview(QWidget* parent);

// Opens sql on the shared recordset, hands the first row (if any) to read, closes it again;
// false when no row came back. A database error ends the process after its message.
bool ReadSharedRow(const QString& sql, const std::function<void(const db::RecordsetPtr&)>& read);
// The same, for every row.
void ReadSharedRows(const QString& sql, const std::function<void(const db::RecordsetPtr&)>& read);

// A field as a short; NULL gives fallback.
short ShortOf(const db::RecordsetPtr& rs, const char* field, short fallback = -1);
long LongOf(const db::RecordsetPtr& rs, const char* field, long fallback = -1);

// "(男)" for a male room or person, "(女)" for a female one, nothing otherwise.
QString SexSuffix(short nSex);

// Persons who have not left, found by code or name, shown "[sCode] - [sName]".
void SetUpPersonLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner);
// Rooms found by code, shown with their sex suffix; "nBeds" fetched.
void SetUpRoomLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner);
// Rooms found by code without a suffix; "nBeds" fetched.
void SetUpPlainRoomLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner);
// Open stays found by their person's code or name; the id is the stay's.
void SetUpStayPersonLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner);
// Open stays found by their room's code, one line per resident; the id is the stay's.
void SetUpStayRoomLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner);

// Before a person gets a new stay: when they hold an open one (other than exceptStay) the user
// is asked whether to move them in again, No being the default. True to go on.
bool ConfirmOtherResidence(QWidget* parent, long nPersonID, long exceptStay = 0);

// Sets a text only when it differs, so that the caret of an edit being typed in stays put.
void SetTextIfChanged(QLineEdit& edit, const QString& text);

// Fills a bed list with "1" to nBeds, or with the texts given; the entry nSelBed is selected.
void FillBedList(QComboBox& box, const QStringList& entries, int nSelBed);
QStringList PlainBedEntries(int nBeds);
// The open stays of a room as bed list entries: "%d - %s" for an occupied bed, "%d" for a
// free one.
QStringList OccupiedBedEntries(long nRoomID, int nBeds);
