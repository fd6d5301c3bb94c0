#pragma once
#include <QString>

namespace platform {

// The folder of the running executable with a trailing '/'; empty when it cannot be found.
// Not cut at any length.
QString ProgramFolder();

// Replaces the program folder (tests); an empty text restores the real one.
void SetProgramFolderForTests(const QString& folder);

} // namespace platform
