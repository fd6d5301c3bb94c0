#pragma once
// The editors' date picker: a short date, right-aligned, with a calendar. The member it stands
// for keeps its time of day; the picker changes only the date.
#include <QDateTime>

class QDateTimeEdit;

QDateTimeEdit* NewDatePicker();
void ReadDatePicker(const QDateTimeEdit& picker, QDateTime& value);
void ShowInDatePicker(QDateTimeEdit& picker, const QDateTime& value);
