// hostiva-upgrade-testdata: data sets for the upgrade's kill test.
//   hostiva-upgrade-testdata v100 FILE PERSONS STAYS
//   hostiva-upgrade-testdata verify FILE ORIGINAL   (exit 0: FILE is ORIGINAL byte for byte,
//                                                    or a complete version-510 upgrade of it)
#include "upgrade/testdata/UpgradeDataSets.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4 && args[1] == QLatin1String("verify")) {
            QString verdict = migrava::testdata::Verify(args[2], args[3]);
            std::printf("%s\n", qPrintable(verdict));
            return verdict == QLatin1String("original") || verdict == QLatin1String("upgraded") ? 0
                                                                                                : 1;
        }
        if (args.size() == 5 && args[1] == QLatin1String("v100")) {
            migrava::testdata::Sizes sizes;
            sizes.persons = args[3].toInt();
            sizes.stays = args[4].toInt();
            sizes.rooms = qMax(1, sizes.stays / 8);
            migrava::testdata::CreateVersion100(args[2], sizes);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: hostiva-upgrade-testdata v100 FILE PERSONS STAYS | verify FILE "
                         "ORIGINAL\n");
    return 2;
}
