/*
 * Translates between a room's stored kind and bed count and what the user sees and types. The list
 * positions filled here must match the numbers RoomSexText knows, because editors store the index
 * as it is.
 */
#include "estate/editors/RoomKinds.h"

#include "outside/database/RoomTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <limits>

QString RoomSexText(long nSex) {
    switch (nSex) {
    case 0:
        return QStringLiteral("男");
    case 1:
        return QStringLiteral("女");
    case 2:
        return QStringLiteral("家庭");
    default:
        return QString();
    }
}

QString RoomSexText(const db::Variant& nSex) {
    return nSex.IsNull() || nSex.IsEmpty() ? QString() : RoomSexText(long(nSex.ToInt32()));
}

// Starts with nothing selected (-1), which differs from choosing the empty fourth item (3).
void FillRoomKinds(QComboBox& box) {
    box.clear();
    box.addItems({QStringLiteral("男性宿舍"), QStringLiteral("女性宿舍"),
                  QStringLiteral("家庭宿舍"), QString()});
    box.setCurrentIndex(-1);
}

// The edit is the validator's parent and deletes it.
void MakeBedsEdit(QLineEdit& edit) {
    edit.setAlignment(Qt::AlignCenter);
    edit.setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &edit));
}

bool ReadBeds(const QString& text, short& beds, QString& error) {
    const QString digits = text.trimmed();
    long long value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            value = -1;
            break;
        }
        // The cap at 1048576 keeps a long run of digits from overflowing while still lying beyond
        // a short: "70000" stays 70000 and is refused, "100" passes.
        value = std::min<long long>(value * 10 + (c.unicode() - u'0'), 1 << 20);
    }
    if (value < 0 || value > std::numeric_limits<short>::max()) {
        error = QStringLiteral("床位数必须在0到%1之间。").arg(CRoomTable::MaxBeds);
        return false;
    }
    beds = static_cast<short>(value);
    return true;
}
