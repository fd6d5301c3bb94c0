/*
 * Hands out the database password through one function that keeps no state.
 */
#include "upgrade/UpgradePassword.h"

namespace migrava {

QString DatabasePassword() {
    return QString();
}

} // namespace migrava
