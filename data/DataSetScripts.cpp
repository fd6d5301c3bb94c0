#include "data/DataSetScripts.h"

#include "data/DataVersions.h"

#include <QFile>
#include <mutex>

// Outside any namespace, as Q_INIT_RESOURCE requires; the library is static, so the resources
// are only linked in when something refers to them.
static void InitDataSetResources() {
    Q_INIT_RESOURCE(DataSets);
}

namespace datasets {
namespace {

QString Resource(const QString& name) {
    static std::once_flag once;
    std::call_once(once, InitDataSetResources);
    QFile file(QStringLiteral(":/datasets/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString SchemaScript(int version) {
    if (!IsDataVersion(version))
        return QString();
    QString script;
    for (int step : kDataVersions)
        if (step <= version)
            script += Resource(QStringLiteral("schema/%1.sql").arg(step)) + '\n';
    return script;
}

QStringList DefaultRowsScripts(int version) {
    QStringList scripts{Resource(QStringLiteral("rows/defaults.sql"))};
    if (version >= 500)
        scripts << Resource(QStringLiteral("rows/defaults-500.sql"));
    return scripts;
}

QString ExampleRowsScript() {
    return Resource(QStringLiteral("rows/example.sql"));
}

} // namespace datasets
