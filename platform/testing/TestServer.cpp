#include "platform/testing/TestServer.h"

#include "platform/db/ComError.h"

#include <QCoreApplication>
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

QString UniqueCatalog(const QString& prefix) {
    static std::atomic<int> next{0};
    return QStringLiteral("%1_%2_%3")
        .arg(prefix)
        .arg(QCoreApplication::applicationPid())
        .arg(next++);
}

ScopedCatalog::~ScopedCatalog() {
    try {
        db::DropServerCatalog(address_, name_);
    } catch (const db::ComError&) {
        // The server went away with the catalog.
    }
}

} // namespace testing_server
