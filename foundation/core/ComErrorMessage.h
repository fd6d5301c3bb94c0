#pragma once
// How the system reports a database error it cannot go on from: the system's text for the
// error code, a blank line and the provider's description, with the stop icon; then the
// process ends with exit code 1.
#include "platform/db/ComError.h"

#include <QString>

QString ComErrorText(const db::ComError& error); // "%s\r\n\r\n%s"
[[noreturn]] void FatalComError(const db::ComError& error);
