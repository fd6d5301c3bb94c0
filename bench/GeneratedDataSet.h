#pragma once
// A data set of the current version in a temporary folder, filled by one SQL script run
// straight on SQLite (recursive common table expressions make the bulk rows). A script that
// fails ends the benchmark: timings of a half-made data set would mislead.
#include "data/DataSetMaker.h"

#include <QString>
#include <QTemporaryDir>
#include <sqlite3.h>

struct GeneratedDataSet {
    QTemporaryDir dir;
    QString path;

    GeneratedDataSet(const QString& name, const QString& script) : path(dir.filePath(name)) {
        datasets::CreateDataSet(path, 510);
        sqlite3* db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        char* error = nullptr;
        if (sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK)
            qFatal("%s", error);
        sqlite3_close(db);
    }
};
