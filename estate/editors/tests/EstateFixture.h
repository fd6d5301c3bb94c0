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

    static bool OnServer() {
        return qEnvironmentVariable("HOSTIVA_TEST_BACKEND") == QLatin1String("server");
    }

    // The example made once per test process on the server; each test gets a copy of it.
    static const QString& ExampleCatalog(const db::ServerAddress& server) {
        static testing_server::ScopedCatalog example(
            server, testing_server::UniqueCatalog(QStringLiteral("example")));
        static const bool made = [&] {
            datasets::CreateServerDataSet(server, example.Name(),
                                          datasets::DataSetContent::Example);
            return true;
        }();
        (void)made;
        return example.Name();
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
            ASSERT_TRUE(ZTF::OpenDb_Net(state.m_pConnection, server.dataSource, server.user,
                                        m_catalog->Name()));
        } else {
            const QString path = m_dir.filePath(QStringLiteral("set.hdb"));
            ASSERT_TRUE(QFile::copy(ExampleFile(), path));
            ASSERT_TRUE(ZTF::OpenDb(state.m_pConnection, path));
        }
        state.m_nOperatorID = 1;
        m_oldPresenter = platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            shown.push_back({r.text, r.icon, r.buttons});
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
    QString m_oldPassword;
    QString m_oldAppPath;
    platform::MessagePresenter m_oldPresenter;
};
