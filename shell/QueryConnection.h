#pragma once
#include <QString>

// The connection string the query thread opens the data set with. Values that hold ';',
// quotes or outer blanks are quoted, so that a path or password cannot add keys of its own.
QString QueryThreadConnectString(const QString& dataPath, const QString& password);
