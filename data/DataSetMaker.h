#pragma once
// Makes data-set files from the SQL of data/: the templates, the example data set and, for
// tests, a data set of any version.
#include <QString>
#include <optional>

namespace datasets {

enum class DataSetContent {
    Empty,    // the schema, DataVer and DataName
    Defaults, // and the default rows (what a template holds)
    Example,  // the default rows and the example data set's rows
};

struct DataSetOptions {
    DataSetContent content = DataSetContent::Defaults;
    // The database password the file is guarded with; none leaves the file unguarded (only
    // for tests that look at the bare SQLite file). Unset means the program's setting.
    std::optional<QString> password;
    bool guard = true;
    // Replace a file of that name; otherwise an existing file is an error.
    bool replace = false;
};

// Writes a new data-set file of the version (100, 200, 300, 400, 500 or 510). The file
// appears only when it is complete. An example of an older version holds the example rows
// in the columns that version has (rights from 11 up only from version 500 on).
// Throws std::runtime_error with a message that names the file.
void CreateDataSet(const QString& path, int version, const DataSetOptions& options = {});

} // namespace datasets
