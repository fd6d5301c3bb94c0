/*
 * Finds the folder of the running executable through Linux's /proc/self/exe, unless an override is
 * set, and returns it ending in a slash, or empty on failure.
 */
#include "platform/AppPath.h"

#include <QFileInfo>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {
QString& Override() {
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder() {
    if (!Override().isEmpty())
        return Override();
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0)
            return QString();
        // readlink cuts a long path silently, so a completely filled buffer counts as cut and is
        // doubled: 4096, then 8192.
        if (static_cast<size_t>(n) < buf.size()) {
            QString exe = QString::fromLocal8Bit(buf.data(), static_cast<int>(n));
            int slash = exe.lastIndexOf('/');
            return slash < 0 ? QString() : exe.left(slash + 1);
        }
        buf.resize(buf.size() * 2);
    }
}

void SetProgramFolderForTests(const QString& folder) {
    Override() = folder.isEmpty() || folder.endsWith('/') ? folder : folder + '/';
}

} // namespace platform
