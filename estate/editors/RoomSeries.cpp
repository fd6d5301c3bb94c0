/*
 * Turns a prefix and two range ends into a list of room numbers, or into a refusal with the
 * control to focus. The texts are trimmed, then tested one after another, and the first failed
 * test decides the message. Two digit texts make a numeric range; otherwise both must be single
 * Latin letters of the same case.
 */
#include "estate/editors/RoomSeries.h"

namespace {

// Compares with '0' to '9' instead of asking QChar, so full-width digits are not taken as numbers.
bool AllDigits(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return !text.isEmpty();
}

bool IsUpper(QChar c) {
    return c >= u'A' && c <= u'Z';
}
bool IsLower(QChar c) {
    return c >= u'a' && c <= u'z';
}

RoomSeries Refused(const QString& text, int focusID) {
    RoomSeries series;
    series.error = text;
    series.focusID = focusID;
    return series;
}

} // namespace

RoomSeries MakeRoomSeries(const QString& prefixText, const QString& startText,
                          const QString& endText, int prefixID, int startID, int endID) {
    const QString prefix = prefixText.trimmed();
    const QString start = startText.trimmed();
    const QString end = endText.trimmed();
    if (prefix.isEmpty())
        return Refused(QStringLiteral("请输入房间号前缀。"), prefixID);
    if (start.isEmpty())
        return Refused(QStringLiteral("请输入房间号开始编号。"), startID);
    if (end.isEmpty())
        return Refused(QStringLiteral("请输入房间号结束编号。"), endID);
    // Equal lengths let one width serve for padding the whole range.
    if (start.size() != end.size())
        return Refused(QStringLiteral("房间号开始编号与结束编号格式不一致。"), startID);
    if (prefix.size() > RoomSeries::kMaxPrefixChars)
        return Refused(
            QStringLiteral("房间号前缀不能超过%1个字符。").arg(RoomSeries::kMaxPrefixChars),
            prefixID);
    const int length = static_cast<int>(start.size());

    RoomSeries series;
    if (AllDigits(start) && AllDigits(end)) {
        // Tested before the conversion: nine digits always fit a long long.
        if (length > RoomSeries::kMaxNumberChars)
            return Refused(
                QStringLiteral("房间号编号不能超过%1位。").arg(RoomSeries::kMaxNumberChars),
                startID);
        long long low = start.toLongLong();
        long long high = end.toLongLong();
        if (high < low)
            std::swap(low, high);
        // Both ends count: 0001 to 1000 makes 1000 rooms and passes, 0000 to 1000 makes 1001 and
        // is refused.
        if (high - low + 1 > RoomSeries::kMaxRooms)
            return Refused(QStringLiteral("一次最多只能添加%1个房间。").arg(RoomSeries::kMaxRooms),
                           endID);
        // With length 2, the number 8 becomes "08".
        for (long long n = low; n <= high; ++n)
            series.codes << prefix + QStringLiteral("%1").arg(n, length, 10, QLatin1Char('0'));
        return series;
    }
    const QChar first = start[0];
    const QChar last = end[0];
    if (length != 1 || !(IsUpper(first) || IsLower(first)))
        return Refused(QStringLiteral("房间号开始编号格式无效。"), startID);
    if (!(IsUpper(last) || IsLower(last)))
        return Refused(QStringLiteral("房间号结束编号格式无效。"), endID);
    // Without this test "A" to "c" would also run through the punctuation that lies between 'Z'
    // and 'a'.
    if (IsUpper(first) != IsUpper(last))
        return Refused(QStringLiteral("房间号开始编号与结束编号格式不一致。"), startID);
    char16_t low = first.unicode();
    char16_t high = last.unicode();
    // A range given backwards still runs upwards: "c" to "a" gives a, b, c.
    if (high < low)
        std::swap(low, high);
    for (char16_t c = low; c <= high; ++c)
        series.codes << prefix + QChar(c);
    return series;
}
