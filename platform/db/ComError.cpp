/*
 * Builds the texts of the data layer's exception: a fixed system text for the code, joined once
 * with the description into the UTF-8 bytes that what() hands out.
 */
#include "platform/db/ComError.h"

namespace db {

ComError::ComError(HRESULT code, QString description, QString source)
    : code_(code), description_(std::move(description)), source_(std::move(source)) {
    // Reads the member description_, since the parameter has been moved from by now. An E_FAIL
    // described as "x" gives "未指定的错误: x".
    what_ = (ErrorMessage() +
             (description_.isEmpty() ? QString() : QStringLiteral(": ") + description_))
                .toUtf8();
}

QString ComError::ErrorMessage() const {
    return SystemErrorText(code_);
}

QString SystemErrorText(HRESULT code) {
    switch (code) {
    case S_OK:
        return QStringLiteral("操作成功完成。");
    case E_FAIL:
        return QStringLiteral("未指定的错误");
    case E_POINTER:
        return QStringLiteral("无效指针");
    case E_OUTOFMEMORY:
        return QStringLiteral("内存资源不足，无法完成此操作。");
    case E_INVALIDARG:
        return QStringLiteral("参数错误。");
    case DISP_E_TYPEMISMATCH:
        return QStringLiteral("类型不匹配。");
    case DISP_E_OVERFLOW:
        return QStringLiteral("溢出。");
    case DB_E_RESOURCELOCKED:
        return QStringLiteral("数据集正被其他用户写入。");
    default:
        // toUpper also turns the prefix into "0X", so it is put back: 0x80040e14 comes out as
        // "0x80040E14".
        return QStringLiteral("未知错误 0x%1")
            .arg(static_cast<std::uint32_t>(code), 8, 16, QLatin1Char('0'))
            .toUpper()
            .replace(QStringLiteral("0X"), QStringLiteral("0x"));
    }
}

void ThrowEmptyHandle() {
    throw ComError(E_POINTER);
}

} // namespace db
