#pragma once
// The throwaway PostgreSQL server scripts/test.sh starts for the server data-set tests: its
// socket folder, user and password come from HOSTIVA_TEST_PG_SOCKET, HOSTIVA_TEST_PG_USER and
// HOSTIVA_TEST_PG_PASSWORD. Without them the server tests skip.
#include "platform/db/ServerAdmin.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace testing_server {

std::optional<db::ServerAddress> TestServer();
// A second throwaway server initialised with another locale than the first (zh_CN.UTF-8 in
// scripts/test.sh): HOSTIVA_TEST_PG_FOREIGN_SOCKET, _USER and _PASSWORD.
std::optional<db::ServerAddress> ForeignLocaleServer();
// The "server." runs of ctest (HOSTIVA_TEST_BACKEND=server): the tests' data sets are catalogs
// of the test server.
bool ServerRun();
// Writes <folder>Ado.ini naming the server in its CONNECT section, as a desk of an office has it.
bool WriteAdoIni(const QString& folder, const db::ServerAddress& address);

// A catalog name no other test process uses ("prefix_<pid>_<n>").
QString UniqueCatalog(const QString& prefix);

// A catalog made once per test process by make, on the first call for its prefix, and removed
// when the application object ends (while everything the removal needs still lives).
QString ProcessCatalog(const db::ServerAddress& address, const QString& prefix,
                       const std::function<void(const QString& name)>& make);

// A catalog made for one test and removed with it. An exclusive one has a fixed name (the
// program's own "hostiva"): the test holds it against every other test process until its end.
class ScopedCatalog {
public:
    ScopedCatalog(db::ServerAddress address, QString name, bool exclusive = false);
    ~ScopedCatalog();
    ScopedCatalog(const ScopedCatalog&) = delete;
    ScopedCatalog& operator=(const ScopedCatalog&) = delete;
    const QString& Name() const { return name_; }
    QString ConnectionString() const { return db::ServerConnectionString(address_, name_); }

private:
    db::ServerAddress address_;
    QString name_;
    std::unique_ptr<db::ServerAdminSession> holder_; // holds the name while exclusive
};

} // namespace testing_server

// In a test body or SetUp: skips unless the test server is there; address names it.
#define HOSTIVA_REQUIRE_TEST_SERVER(address)                                                       \
    const auto address##Found = testing_server::TestServer();                                      \
    if (!address##Found)                                                                           \
        GTEST_SKIP() << "no test server (HOSTIVA_TEST_PG_SOCKET not set)";                         \
    const db::ServerAddress address = *address##Found
