// hostiva-mkdata: writes one data-set file of a data version from the SQL of data/, or a
// data set of the current version in a new catalog of a PostgreSQL server.
//   hostiva-mkdata [--content empty|defaults|example] VERSION OUTPUT
//   hostiva-mkdata [--content ...] --server HOST[:PORT]|SOCKET-FOLDER --user USER CATALOG
// The server's password comes from the environment (HOSTIVA_SERVER_PASSWORD), never from the
// command line, where other users of the machine could read it.
// The build makes the templates (defaults) and the example data set with it.
#include "data/DataSetMaker.h"
#include "data/ServerDataSet.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <stdexcept>

namespace {

int Usage() {
    std::fprintf(stderr, "usage: hostiva-mkdata [--content empty|defaults|example] VERSION OUTPUT\n"
                         "       hostiva-mkdata [--content empty|defaults|example] --server "
                         "HOST[:PORT]|SOCKET-FOLDER --user USER CATALOG\n"
                         "       (the server password from HOSTIVA_SERVER_PASSWORD)\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    datasets::DataSetOptions options;
    options.replace = true;
    if (args.size() >= 2 && args[0] == QLatin1String("--content")) {
        const QString content = args[1];
        if (content == QLatin1String("empty"))
            options.content = datasets::DataSetContent::Empty;
        else if (content == QLatin1String("defaults"))
            options.content = datasets::DataSetContent::Defaults;
        else if (content == QLatin1String("example"))
            options.content = datasets::DataSetContent::Example;
        else
            return Usage();
        args = args.mid(2);
    }
    if (!args.isEmpty() && args[0] == QLatin1String("--server")) {
        if (args.size() != 5 || args[2] != QLatin1String("--user"))
            return Usage();
        const db::ServerAddress address{args[1], args[3],
                                        qEnvironmentVariable("HOSTIVA_SERVER_PASSWORD")};
        try {
            datasets::CreateServerDataSet(address, args[4], options.content);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "hostiva-mkdata: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (args.size() != 2)
        return Usage();
    bool ok = false;
    const int version = args[0].toInt(&ok);
    if (!ok)
        return Usage();
    try {
        datasets::CreateDataSet(args[1], version, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hostiva-mkdata: %s\n", e.what());
        return 1;
    }
    return 0;
}
