#pragma once
// The exception every failure of the data layer raises, in place of COM's _com_error.
#include "platform/db/ErrorCodes.h"

#include <QByteArray>
#include <QString>
#include <exception>

namespace db {

class ComError : public std::exception {
public:
    explicit ComError(HRESULT code, QString description = QString(), QString source = QString());

    HRESULT Error() const noexcept { return code_; }
    // The system's text for the code ("未指定的错误" ...), as FormatMessage gives it.
    QString ErrorMessage() const;
    // The provider's description of what went wrong; empty when there is none.
    QString Description() const { return description_; }
    QString Source() const { return source_; }
    // Another user held the data set's write lock for longer than the busy timeout: nothing
    // is wrong with the data set, and the same work may succeed when tried again.
    bool IsBusy() const noexcept { return code_ == DB_E_RESOURCELOCKED; }

    const char* what() const noexcept override { return what_.constData(); }

private:
    HRESULT code_;
    QString description_;
    QString source_;
    QByteArray what_;
};

// The system's text for an HRESULT; codes without one give "未知错误 0x%08X".
QString SystemErrorText(HRESULT code);

} // namespace db
