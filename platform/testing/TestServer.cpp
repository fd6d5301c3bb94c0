#include "platform/testing/TestServer.h"

#include "platform/db/ComError.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QtGlobal>
#include <atomic>

namespace testing_server {

std::optional<db::ServerAddress> TestServer() {
    const QString socket = qEnvironmentVariable("HOSTIVA_TEST_PG_SOCKET");
    if (socket.isEmpty())
        return std::nullopt;
    return db::ServerAddress{socket, qEnvironmentVariable("HOSTIVA_TEST_PG_USER"),
                             qEnvironmentVariable("HOSTIVA_TEST_PG_PASSWORD")};
}

bool ServerRun() {
    return qEnvironmentVariable("HOSTIVA_TEST_BACKEND") == QLatin1String("server");
}

bool WriteAdoIni(const QString& folder, const db::ServerAddress& address) {
    QFile ini(folder + QStringLiteral("Ado.ini"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    return ini.write(QStringLiteral("[CONNECT]\r\nSERVER=%1\r\nUSER=%2\r\nPASSWORD=%3\r\n")
                         .arg(address.dataSource, address.user, address.password)
                         .toUtf8()) > 0;
}

QString UniqueCatalog(const QString& prefix) {
    static std::atomic<int> next{0};
    return QStringLiteral("%1_%2_%3")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(next++);
}

namespace {

struct MadeCatalogs {
    db::ServerAddress address;
    QHash<QString, QString> byPrefix;
};

// Never destroyed: the post routine empties it before the static objects go.
MadeCatalogs& Made() {
    static auto* made = new MadeCatalogs;
    return *made;
}

void DropMadeCatalogs() {
    for (const QString& name : std::as_const(Made().byPrefix)) {
        try {
            db::DropServerCatalog(Made().address, name);
        } catch (const db::ComError&) {
            // The server went away with the catalog.
        }
    }
    Made().byPrefix.clear();
}

} // namespace

QString ProcessCatalog(const db::ServerAddress& address, const QString& prefix,
                       const std::function<void(const QString& name)>& make) {
    MadeCatalogs& made = Made();
    if (const auto found = made.byPrefix.constFind(prefix); found != made.byPrefix.cend())
        return *found;
    if (made.byPrefix.isEmpty())
        qAddPostRoutine(DropMadeCatalogs);
    const QString name = UniqueCatalog(prefix);
    made.address = address;
    made.byPrefix.insert(prefix, name);
    make(name);
    return name;
}

ScopedCatalog::ScopedCatalog(db::ServerAddress address, QString name, bool exclusive)
    : address_(std::move(address)), name_(std::move(name)) {
    if (!exclusive)
        return;
    holder_ = std::make_unique<db::ServerAdminSession>(address_, QStringLiteral("postgres"));
    holder_->Run(QStringLiteral("SELECT pg_advisory_lock(hashtext(%1))").arg(u'\'' + name_ + u'\''),
                 QStringLiteral("hold %1").arg(name_));
    db::DropServerCatalog(address_, name_); // left behind by a test that was killed
}

ScopedCatalog::~ScopedCatalog() {
    try {
        db::DropServerCatalog(address_, name_);
    } catch (const db::ComError&) {
        // The server went away with the catalog.
    }
    holder_.reset(); // ending the session gives the name to the next test
}

} // namespace testing_server
