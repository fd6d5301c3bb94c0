#include "platform/db/JetValueErrors.h"

namespace db::jet {

QString FieldTooSmallText() {
    return QStringLiteral("字段太小而不能接受所要添加的数据的数量。试着插入或粘贴较少的数据。");
}

QString NumericOverflowText() {
    return QStringLiteral("数值超出了字段所能容纳的范围。");
}

QString CriteriaMismatchText() {
    return QStringLiteral("标准表达式中数据类型不匹配。");
}

QString DivisionByZeroText() {
    return QStringLiteral("被零除。");
}

std::optional<ComError> ValueErrorOfText(const QString& text, const QString& source) {
    const struct {
        QString text;
        HRESULT code;
    } known[] = {{FieldTooSmallText(), DB_E_ERRORSOCCURRED},
                 {NumericOverflowText(), DISP_E_OVERFLOW},
                 {CriteriaMismatchText(), DISP_E_TYPEMISMATCH},
                 {DivisionByZeroText(), DISP_E_DIVBYZERO}};
    for (const auto& k : known)
        if (text == k.text)
            return ComError(k.code, k.text, source);
    return std::nullopt;
}

} // namespace db::jet
