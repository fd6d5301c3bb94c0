/*
 * Turns a database error into the two-part text the user reads, and ends the process with it.
 */
#include "foundation/core/ComErrorMessage.h"

#include "platform/MessageBox.h"

QString ComErrorText(const db::ComError& error) {
    // Both texts go into one arg call, so a "%2" inside the first is not replaced.
    return QStringLiteral("%1\r\n\r\n%2").arg(error.ErrorMessage(), error.Description());
}

void FatalComError(const db::ComError& error) {
    platform::FatalMessage(ComErrorText(error));
}
