#pragma once
// A copy of the example data set opened as the shared connection, operator 1 (every right)
// logged in, and message boxes answered by the test: the ground of the estate tests. With
// HOSTIVA_TEST_BACKEND=server (the "server." runs of ctest) the copy is a catalog of the test
// server, opened as the program opens a server data set; without the test server those runs
// skip.
#include "data/DataSetMaker.h"
#include "data/ServerDataSet.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "platform/MessageBox.h"
#include "platform/db/Db.h"
#include "platform/testing/TestServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct ShownMessage {
    QString text;
    platform::MsgIcon icon;
    platform::MsgButtons buttons;
    QWidget* parent; // the window the box opens over
};

class EstateFixture : public testing::Test {
protected:
    static QString ExampleFile() {
        static QTemporaryDir dir;
        static const QString path = [] {
            const QString p = dir.filePath(QStringLiteral("example.hdb"));
            datasets::DataSetOptions options;
            options.content = datasets::DataSetContent::Example;
            datasets::CreateDataSet(p, 510, options);
            return p;
        }();
        return path;
    }

    static bool OnServer() { return testing_server::ServerRun(); }

    // The example made once per test process on the server; each test gets a copy of it.
    static QString ExampleCatalog(const db::ServerAddress& server) {
        return testing_server::ProcessCatalog(
            server, QStringLiteral("example"), [&](const QString& name) {
                datasets::CreateServerDataSet(server, name, datasets::DataSetContent::Example);
            });
    }

    void SetUp() override {
        ZTCreate();
        CZTVariant& state = ZTGetVariant();
        m_oldAppPath = state.m_strAppPath;
        state.m_strAppPath = m_dir.path() + '/';
        if (OnServer()) {
            HOSTIVA_REQUIRE_TEST_SERVER(server);
            m_catalog = std::make_unique<testing_server::ScopedCatalog>(
                server, testing_server::UniqueCatalog(QStringLiteral("set")));
            db::CreateServerCatalog(server, m_catalog->Name(), ExampleCatalog(server));
            m_oldPassword = state.m_strPassword;
            state.m_strPassword = server.password;
            m_server = server;
        } else {
            ASSERT_TRUE(QFile::copy(ExampleFile(), m_dir.filePath(QStringLiteral("set.hdb"))));
        }
        ASSERT_TRUE(OpenDataSet(state.m_pConnection));
        state.m_nOperatorID = 1;
        m_oldPresenter = platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            shown.push_back({r.text, r.icon, r.buttons, r.parent});
            if (answers.empty())
                return r.buttons == platform::MsgButtons::YesNo ? platform::IDYES : platform::IDOK;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }

    void TearDown() override {
        platform::SetMessagePresenter(m_oldPresenter);
        CZTVariant& state = ZTGetVariant();
        if (state.m_pRecordset->State() != db::adStateClosed)
            state.m_pRecordset->Close();
        if (state.m_pConnection->GetState() != db::adStateClosed)
            state.m_pConnection->Close();
        if (m_catalog)
            state.m_strPassword = m_oldPassword;
        m_catalog.reset();
        state.m_nOperatorID = -1;
        state.m_strAppPath = m_oldAppPath;
    }

    db::ConnectionPtr& Connection() { return ZTGetVariant().m_pConnection; }

    // Opens the test's data set on connection, as the program opens it (another desk's
    // connection, or the shared one again after the busy timeout changed).
    bool OpenDataSet(db::ConnectionPtr& connection) {
        if (m_catalog)
            return ZTF::OpenDb_Net(connection, m_server.dataSource, m_server.user,
                                   m_catalog->Name());
        return ZTF::OpenDb(connection, m_dir.filePath(QStringLiteral("set.hdb")));
    }
    // On a server data set: runs sql on the catalog past the data layer (for what its SQL
    // does not take, as triggers).
    void RunOnCatalog(const QString& sql) {
        db::ServerAdminSession(m_server, m_catalog->Name()).Run(sql, QStringLiteral("test"));
    }
    // The data set as another desk names it: the file's path, or the catalog's connection
    // string.
    QString DataSetName() const {
        return m_catalog ? m_catalog->ConnectionString()
                         : m_dir.filePath(QStringLiteral("set.hdb"));
    }

    // The one value of a query ("SELECT COUNT(*) AS n ..."); NULL when it yields no row.
    db::Variant Value(const QString& sql) {
        db::RecordsetPtr rs = Connection()->Execute(sql, nullptr, db::adCmdText);
        const db::Variant v = rs->IsEOF() ? db::Variant::Null() : rs->GetCollect(0);
        rs->Close();
        return v;
    }
    long Count(const QString& sql) { return Value(sql).ToInt32(); }

    QStringList Texts() const {
        QStringList texts;
        for (const ShownMessage& m : shown)
            texts << m.text;
        return texts;
    }

    std::vector<ShownMessage> shown;
    std::deque<int> answers;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<testing_server::ScopedCatalog> m_catalog;
    db::ServerAddress m_server;
    QString m_oldPassword;
    QString m_oldAppPath;
    platform::MessagePresenter m_oldPresenter;
};
