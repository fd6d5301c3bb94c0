#pragma once
// A VFS over the system's own, made the default while it lives: a file whose name contains
// the marker is opened as usual, but its reads fail with the given errno (an I/O error, a
// disk that is gone) or, with failOpen, its opening fails with it (no permission). With
// ReadOnlyFolder the marked file itself is the real one, but its folder takes no new file, as
// a folder this user cannot write: its journal or write-ahead log cannot be made (also for
// root, whom a real folder's permissions would not stop).
#include <QByteArray>

struct sqlite3_vfs;

class FaultyFiles {
public:
    struct ReadOnlyFolder {};

    FaultyFiles(const QByteArray& marker, int error, bool failOpen);
    FaultyFiles(const QByteArray& marker, ReadOnlyFolder);
    ~FaultyFiles();
    FaultyFiles(const FaultyFiles&) = delete;
    FaultyFiles& operator=(const FaultyFiles&) = delete;
};
