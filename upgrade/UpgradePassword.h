#pragma once
#include <QString>

namespace migrava {

// The database password of the data-set files and the templates (a program setting).
QString DatabasePassword();

} // namespace migrava
