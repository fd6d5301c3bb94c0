#pragma once
// Makes a data set in a catalog of a PostgreSQL server from the same SQL as the files: the
// schema of the current version (as db::ServerSchemaOf writes it for a server) and the rows.
#include "data/DataSetMaker.h"
#include "platform/db/ServerAdmin.h"

#include <QString>

namespace datasets {

// The schema of the version as a server catalog takes it.
QString ServerSchemaScript(int version);

// Creates the catalog (it must not exist yet) and fills it with the current version's schema
// and the content's rows, in one transaction. Throws std::runtime_error naming the catalog
// (never the password).
void CreateServerDataSet(const db::ServerAddress& address, const QString& catalog,
                         DataSetContent content);

} // namespace datasets
