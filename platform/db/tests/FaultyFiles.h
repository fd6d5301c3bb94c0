#pragma once
// A VFS over the system's own, made the default while it lives: a file whose name contains
// the marker is opened as usual, but its reads fail with the given errno (an I/O error, a
// disk that is gone) or, with failOpen, its opening fails with it (no permission).
#include <QByteArray>

struct sqlite3_vfs;

class FaultyFiles {
public:
    FaultyFiles(const QByteArray& marker, int error, bool failOpen);
    ~FaultyFiles();
    FaultyFiles(const FaultyFiles&) = delete;
    FaultyFiles& operator=(const FaultyFiles&) = delete;
};
