/*
 * Maps stored codes to display names through small tables, joins the level names of an estate item
 * and computes meter consumption. The text form of the meter difference parses its three readings
 * and passes them to the numeric form, so both follow the same turnover rule.
 */
#include "foundation/core/EnumNames.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

using NameTable = std::initializer_list<std::pair<short, const char*>>;

// The table is a temporary that lives until the call ends, so the name is copied into the returned
// QString.
QString NameOf(short code, NameTable table) {
    for (const auto& [c, name] : table)
        if (c == code)
            return QString::fromUtf8(name);
    return QString();
}

// As strtod reads a text: blanks, a sign, the longest number that follows; else 0.
double LeadingDouble(const QString& text) {
    const std::string s = text.toStdString();
    std::size_t i = s.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos)
        return 0;
    bool negative = false;
    // The sign is taken by hand because from_chars accepts no leading plus. It does accept a
    // minus, so without the next check "+-5" would read as -5.
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        return 0; // a second sign is no number
    double value = 0;
    // Reading stops at the first character that does not fit, so "12abc" gives 12; a number out of
    // range ends as 0.
    const auto result = std::from_chars(s.data() + i, s.data() + s.size(), value);
    if (result.ec != std::errc())
        return 0;
    return negative ? -value : value;
}

} // namespace

QString ZTGetPubMeterShareModeName(short code) {
    return NameOf(code, {{1, "按使用面积分摊"}, {2, "按建筑面积分摊"}, {3, "按户均摊"}});
}

QString ZTGetLaborContractTermName(short code) {
    return NameOf(code, {{1, "固定期限"}, {2, "无固定期限"}, {100, "其它"}});
}

QString ZTGetLaborContractProbTermName(short code) {
    return NameOf(code, {{0, "无试用期"}, {1, "指定试用期"}});
}

QString ZTGetChargeItemTypeName(short code) {
    return NameOf(code, {{1, "普通收费项目"}, {2, "抄表收费项目"}});
}

QString ZTGetFeeTypeName(short code) {
    return NameOf(code, {{1, "房间仪表费用"}, {2, "公共仪表费用"}});
}

QString ZTGetABCLongName(short level, const QString& name1, const QString& name2,
                         const QString& name3, const QString& name4) {
    const QString dot = QStringLiteral("．");
    const QString head = name2.isEmpty() ? name1 : name1 + dot + name2;
    switch (level) {
    case 1:
        return name1;
    case 2:
        // The middle name is joined here even when empty, unlike in the deeper levels, which start
        // from head.
        return name1 + dot + name2;
    case 3:
        return head + dot + name3;
    case 4:
        return head + dot + name3 + dot + name4;
    default:
        return QString();
    }
}

double ZTComputeMeterReadDiff(double current, double previous, double fullScale) {
    const double c = std::min(current, fullScale);
    const double p = std::min(previous, fullScale);
    // With full scale 9999, a previous reading of 9990 and a current one of 15 give 9999 + 15 -
    // 9990 = 24. Equal readings give 0.
    return c >= p ? c - p : fullScale + c - p;
}

double ZTComputeMeterReadDiff(const QString& current, const QString& previous,
                              const QString& fullScale) {
    // The text is taken by value, so removing the commas leaves the caller's untouched: "1,234.5"
    // reads as 1234.5.
    auto number = [](QString text) { return LeadingDouble(text.remove(',')); };
    return ZTComputeMeterReadDiff(number(current), number(previous), number(fullScale));
}
