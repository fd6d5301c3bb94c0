#include "platform/testing/TestServer.h"

#include "platform/db/ComError.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QtGlobal>
#include <atomic>

namespace testing_server {

namespace {
std::optional<db::ServerAddress> ServerOf(const char* prefix) {
    const QString p = QString::fromLatin1(prefix);
    const QString socket = qEnvironmentVariable(qPrintable(p + QStringLiteral("SOCKET")));
    if (socket.isEmpty())
        return std::nullopt;
    return db::ServerAddress{socket, qEnvironmentVariable(qPrintable(p + QStringLiteral("USER"))),
                             qEnvironmentVariable(qPrintable(p + QStringLiteral("PASSWORD")))};
}
} // namespace

std::optional<db::ServerAddress> TestServer() {
    return ServerOf("HOSTIVA_TEST_PG_");
}

std::optional<db::ServerAddress> ForeignLocaleServer() {
    return ServerOf("HOSTIVA_TEST_PG_FOREIGN_");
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

struct MadeCatalog {
    db::ServerAddress address;
    QString name;
};

// Never destroyed: the post routine empties it before the static objects go. Keyed by the
// server's socket folder and the prefix: each server of the tests has catalogs of its own.
QHash<QString, MadeCatalog>& Made() {
    static auto* made = new QHash<QString, MadeCatalog>;
    return *made;
}

void DropMadeCatalogs() {
    for (const MadeCatalog& made : std::as_const(Made())) {
        try {
            db::DropServerCatalog(made.address, made.name);
        } catch (const db::ComError&) {
            // The server went away with the catalog.
        }
    }
    Made().clear();
}

} // namespace

QString ProcessCatalog(const db::ServerAddress& address, const QString& prefix,
                       const std::function<void(const QString& name)>& make) {
    QHash<QString, MadeCatalog>& made = Made();
    const QString key = address.dataSource + u'\n' + prefix;
    if (const auto found = made.constFind(key); found != made.cend())
        return found->name;
    if (made.isEmpty())
        qAddPostRoutine(DropMadeCatalogs);
    const QString name = UniqueCatalog(prefix);
    made.insert(key, MadeCatalog{address, name});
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
