#pragma once
// The SQL of the data sets, built into the library: the schema of each data version, the
// default rows and the example data set's rows (see data/README.md).
#include <QString>
#include <QStringList>

namespace datasets {

// The schema of the version: schema/100.sql and the changes of every later version up to it.
// Empty for a version that does not exist.
QString SchemaScript(int version);
// The default rows of a template or new data set of the version, in the order to run them.
QStringList DefaultRowsScripts(int version);
// The example data set's rows, written for the current version on top of the default rows.
QString ExampleRowsScript();

} // namespace datasets
