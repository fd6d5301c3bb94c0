// The write of the person import on a server data set: the 10,000 persons of the workbook
// written in one transaction through the data layer, beside the same rows inserted through
// libpq in one transaction, one prepared INSERT a row.
#include "bench/import/WorkbookRows.h"
#include "data/ServerDataSet.h"
#include "foundation/core/ZTF.h"
#include "outside/database/DepartmentTable.h"
#include "platform/db/ServerAdmin.h"
#include "platform/testing/TestServer.h"

#include <QHash>
#include <libpq-fe.h>

namespace {

// The example data set in a catalog of its own with the workbook's 30 departments; every
// write adds the persons and the rows are taken away again outside the measured time.
struct ServerImport {
    db::ServerAddress address = *testing_server::TestServer();
    QString catalog = testing_server::UniqueCatalog(QStringLiteral("bench_import"));
    QVector<personimport::PersonRow> rows = PreviewRows();
    QHash<QString, long> departments; // by name, for the raw insert
    long lastPersonBefore = 0;

    ServerImport() {
        datasets::CreateServerDataSet(address, catalog, datasets::DataSetContent::Example);
        db::ConnectionPtr& connection = Open();
        CDepartmentTable table(connection);
        for (int d = 1; d <= kImportDepartments; ++d) {
            long id = -1;
            table.Add(id, BenchDepartmentCode(d), BenchDepartmentName(d), -1);
            departments.insert(BenchDepartmentName(d), id);
        }
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QStringLiteral("SELECT MAX(nID) AS nLast FROM Person"), connection,
                 db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        lastPersonBefore = rs->GetCollect("nLast").ToInt32();
        rs->Close();
        connection->Close();
    }
    ~ServerImport() { db::DropServerCatalog(address, catalog); }

    db::ConnectionPtr& Open() {
        CZTVariant& shared = ZTGetVariant();
        shared.m_strPassword = address.password;
        ZTF::OpenDb_Net(shared.m_pConnection, address.dataSource, address.user, catalog);
        return shared.m_pConnection;
    }
    void RemoveImported() {
        db::ServerAdminSession session(address, catalog);
        session.Run(QStringLiteral("DELETE FROM Person WHERE nID > %1").arg(lastPersonBefore),
                    QStringLiteral("remove the imported persons"));
    }
};

ServerImport& Server() {
    static ServerImport server;
    return server;
}

void ServerWrite(benchmark::State& state) {
    db::ConnectionPtr& connection = Server().Open();
    for (auto _ : state) {
        QString refusal;
        if (!personimport::WritePersons(connection, Server().rows, refusal))
            state.SkipWithError("the write was refused");
        state.PauseTiming();
        Server().RemoveImported();
        state.ResumeTiming();
    }
    connection->Close();
    state.counters["persons"] = kImportPersons;
}
BENCHMARK(ServerWrite)->Unit(benchmark::kMillisecond)->MinTime(5.0);

PGconn* RawConnect() {
    const ServerImport& s = Server();
    const QByteArray host = s.address.dataSource.toUtf8(), user = s.address.user.toUtf8(),
                     password = s.address.password.toUtf8(), name = s.catalog.toUtf8();
    const char* keys[] = {"host", "user", "password", "dbname", "client_encoding", nullptr};
    const char* values[] = {host.constData(), user.constData(), password.constData(),
                            name.constData(), "UTF8",           nullptr};
    return PQconnectdbParams(keys, values, 0);
}

bool Succeeded(PGresult* result) {
    const ExecStatusType status = PQresultStatus(result);
    PQclear(result);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

// What a developer would write on libpq: one prepared INSERT run for every row, one after the
// other (no pipeline), in one transaction.
void RawLibpqInsert(benchmark::State& state) {
    ServerImport& s = Server();
    PGconn* conn = RawConnect();
    if (!Succeeded(PQprepare(conn, "person",
                             "INSERT INTO person (scode, sname, nsex, ndepartid, njobid, stel, "
                             "snative, sidentcode, sremark, bcancellation) "
                             "VALUES ($1, $2, $3, $4, 1, $5, $6, $7, $8, 0)",
                             0, nullptr)))
        state.SkipWithError("the insert does not prepare");
    for (auto _ : state) {
        bool done = Succeeded(PQexec(conn, "BEGIN"));
        for (const personimport::PersonRow& row : s.rows) {
            const QByteArray texts[] = {row.code.toUtf8(),
                                        row.name.toUtf8(),
                                        QByteArray(row.sex == QStringLiteral("男") ? "0" : "1"),
                                        QByteArray::number(s.departments.value(row.depart)),
                                        row.tel.toUtf8(),
                                        row.native.toUtf8(),
                                        row.ident.toUtf8(),
                                        row.remark.toUtf8()};
            const char* values[8];
            for (int i = 0; i < 8; ++i)
                values[i] = texts[i].isEmpty() ? nullptr : texts[i].constData();
            done =
                Succeeded(PQexecPrepared(conn, "person", 8, values, nullptr, nullptr, 0)) && done;
        }
        done = Succeeded(PQexec(conn, "COMMIT")) && done;
        if (!done)
            state.SkipWithError("the raw insert failed");
        state.PauseTiming();
        s.RemoveImported();
        state.ResumeTiming();
    }
    PQfinish(conn);
    state.counters["persons"] = kImportPersons;
}
BENCHMARK(RawLibpqInsert)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace

int main(int argc, char** argv) {
    return RunImportBenchmarks(argc, argv, [] {
        if (!testing_server::TestServer()) {
            std::fprintf(stderr, "bench_import_server: set HOSTIVA_TEST_PG_SOCKET, "
                                 "HOSTIVA_TEST_PG_USER and HOSTIVA_TEST_PG_PASSWORD "
                                 "(scripts/pg-server.sh starts a server)\n");
            return false;
        }
        Server();
        return true;
    });
}
