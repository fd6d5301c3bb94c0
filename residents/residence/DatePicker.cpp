#include "residents/residence/DatePicker.h"

#include "platform/WallClock.h"

#include <QDateTimeEdit>

QDateTimeEdit* NewDatePicker() {
    auto* picker = new QDateTimeEdit;
    platform::KeepWallClock(*picker);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    picker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return picker;
}

void ReadDatePicker(const QDateTimeEdit& picker, QDateTime& value) {
    value = platform::WallClock(picker.date(), value.time());
}

void ShowInDatePicker(QDateTimeEdit& picker, const QDateTime& value) {
    if (picker.date() != value.date())
        picker.setDate(value.date());
}
