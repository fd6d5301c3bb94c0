/*
 * Gives each test its own data set holding the rows of kRows, either as a catalog on the test
 * server or as a file copied from a master made once per process. SetUp picks the way through
 * OnServer and leaves conn_ open on the result; the helpers then work through conn_, whichever
 * backend is behind it. ExpectRefusals ties the pieces together: it dumps the data set with
 * Snapshot, runs a write that must fail, and compares with a second dump. TearDown closes conn_
 * before it lets go of the catalog.
 */
#include "TableFixture.h"

#include "data/DataSetMaker.h"
#include "data/ServerDataSet.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace {

// Order matters: a row stands after the rows it refers to, as with Building 1 after District 1 and
// LevyxDet 1 after both its bill and its certificate. The #...# dates are Jet syntax, which SQLite
// does not parse by itself, so the rows have to go through the connection's Execute and not
// through the raw handle. Tests rely on the written ids, and Department starts at 2 because 1 is
// the root.
const char* const kRows[] = {
    "INSERT INTO Layer (nID, sName) VALUES (2, '东区图')",
    "INSERT INTO LayerObj (nID, nLayerID, nType) VALUES (1, 2, 1)",
    "INSERT INTO District (nID, sCode, sName, nLayerID) VALUES (1, '01', '东区', 2)",
    "INSERT INTO District (nID, sCode, sName) VALUES (2, '02', '西区')",
    "INSERT INTO DistrictLinkLayerObj (nObjID, nDistrictID) VALUES (1, 1)",
    "INSERT INTO Building (nID, sCode, sName, nDistrictID) VALUES (1, 'A', '一号楼', 1)",
    "INSERT INTO Building (nID, sCode, sName, nDistrictID) VALUES (2, 'B', '二号楼', 2)",
    "INSERT INTO Room (nID, sCode, nBuildingID, nBeds, nSex) VALUES (1, 'A101', 1, 4, 0)",
    "INSERT INTO Room (nID, sCode, nBuildingID, nBeds, nSex) VALUES (2, 'A102', 1, 2, 1)",
    "INSERT INTO Room (nID, sCode, nBuildingID, nBeds, nSex) VALUES (3, 'A103', 1, 3, 2)",
    "INSERT INTO Room (nID, sCode, nBuildingID, nBeds, nSex) VALUES (4, 'A104', 1, 2, 0)",
    "INSERT INTO RoomLinkLayerObj (nObjID, nRoomID) VALUES (1, 4)",
    "INSERT INTO Department (nID, sCode, sName, sGrade) VALUES (2, '01', '教务处', '00')",
    "INSERT INTO Department (nID, sCode, sName, sGrade) VALUES (3, '02', '后勤处', '01')",
    "INSERT INTO Department (nID, sCode, sName, sGrade) VALUES (4, '0201', '食堂', '0100')",
    "INSERT INTO Job (nID, sCode, sName) VALUES (1, 'J01', '教师')",
    "INSERT INTO Class (nID, sName, nDepartID) VALUES (1, '一班', 2)",
    "INSERT INTO Person (nID, sCode, sName, nSex, nDepartID, bCancellation) "
    "VALUES (1, 'P001', '张三', 0, 2, 0)",
    "INSERT INTO Person (nID, sCode, sName, nSex, nDepartID) VALUES (2, 'P002', '李四', 1, 2)",
    "INSERT INTO Person (nID, sCode, sName, nSex, nDepartID, bCancellation, dtCancellation) "
    "VALUES (3, 'P003', '王五', 0, 3, 1, #2005-12-31#)",
    "INSERT INTO Person (nID, sCode, sName, nSex, nDepartID) VALUES (4, 'P004', '赵六', -1, 3)",
    "INSERT INTO Person (nID, sCode, sName, nSex, nDepartID) VALUES (5, 'P005', '钱七', 1, 4)",
    "INSERT INTO InOut (nID, nPersonID, nRoomID, nBed, dtIn, nInType) "
    "VALUES (1, 1, 1, 0, #2006-01-10#, 1)",
    "INSERT INTO InOut (nID, nPersonID, nRoomID, nBed, dtIn, dtOut, nInType, nOutType) "
    "VALUES (2, 2, 2, 0, #2005-03-01#, #2005-06-30#, 1, 1)",
    "INSERT INTO InOut (nID, nPersonID, nRoomID, nBed, dtIn, nInType) "
    "VALUES (3, 5, 2, 1, #2006-02-01#, 1)",
    "INSERT INTO MeterType (nID, sName) VALUES (1, '电表')",
    "INSERT INTO ReadMeterPeriod (nID, nYear, nMonth) VALUES (1, 2006, 1)",
    "INSERT INTO ReadMeterPeriod (nID, nYear, nMonth) VALUES (2, 2006, 2)",
    "INSERT INTO ReadMeter (nID, nPeriodID, nMeterTypeID, nRoomID, decValue) "
    "VALUES (1, 1, 1, 1, 100.5)",
    "INSERT INTO MeterRoomCF (nID, nMeterTypeID, sName) VALUES (1, 1, '电费')",
    "INSERT INTO MeterRoomCFDet (nID, nCFID, sName, sExpress, bTarget) "
    "VALUES (1, 1, '单价', '0.5', 0)",
    "INSERT INTO MeterRoomCFDet (nID, nCFID, sName, sExpress, bTarget) "
    "VALUES (2, 1, '电费', '[单价]*<当月走表量>', 1)",
    "INSERT INTO MeterPersonCF (nID, nMeterTypeID, sName) VALUES (1, 1, '人员电费')",
    "INSERT INTO LevyxItem (nID, sName) VALUES (1, '住宿费')",
    "INSERT INTO LevyxItem (nID, sName) VALUES (2, '押金')",
    "INSERT INTO LevyxCert (nID, nItemID, nInOutID, decMoney, bAcceptFinish) "
    "VALUES (1, 1, 1, 300, 1)",
    "INSERT INTO LevyxCert (nID, nItemID, nInOutID, decMoney, bAcceptFinish) "
    "VALUES (2, 2, 1, 50, 0)",
    "INSERT INTO LevyxCert (nID, nItemID, nInOutID, decMoney, bAcceptFinish) "
    "VALUES (3, 1, 3, 280, 0)",
    "INSERT INTO LevyxBill (nID, dtBill, nPersonID, nRoomID, decTotalMoney) "
    "VALUES (1, '2006-02-05 10:30:00', 1, 1, 300)",
    "INSERT INTO LevyxDet (nID, nBillID, nCertID, decMoney) VALUES (1, 1, 1, 300)",
};

// The two-argument arg() fills both places in one pass, so a "%2" inside the path would stay as it
// is instead of taking the password.
db::ConnectionPtr Open(const QString& path) {
    db::ConnectionPtr connection = db::CreateConnection();
    connection->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=%1; "
                                    "Jet OLEDB:Database Password=%2")
                         .arg(path, db::DatabasePassword()));
    return connection;
}

} // namespace

bool TableTest::OnServer() {
    return testing_server::ServerRun();
}

// Both branches end with conn_ open on a data set that no other test writes to. A skip or a failed
// ASSERT leaves conn_ null, and the test body does not run.
void TableTest::SetUp() {
    if (OnServer()) {
        HOSTIVA_REQUIRE_TEST_SERVER(server);
        catalog_ = std::make_unique<testing_server::ScopedCatalog>(
            server, testing_server::UniqueCatalog(QStringLiteral("tables")));
        datasets::CreateServerDataSet(server, catalog_->Name(), datasets::DataSetContent::Defaults);
        conn_ = db::CreateConnection();
        conn_->Open(catalog_->ConnectionString());
        for (const char* sql : kRows)
            conn_->Execute(QString::fromUtf8(sql));
        // The rows carry explicit ids, which do not advance a sequence-based identity counter. A
        // counter still at its start would hand out 1 again and clash, for example, with Person 1.
        db::ServerAdminSession(server, catalog_->Name()).AlignIdentities();
        return;
    }
    ASSERT_TRUE(dir_.isValid());
    // Made once, copied for every test.
    static QTemporaryDir master;
    // A static initialiser runs once per process, on the first file-based test. The folder is
    // declared before it and is static too, so the master outlives every copy made from it.
    static const QString masterPath = [] {
        const QString path = master.filePath(QStringLiteral("master.hdb"));
        datasets::CreateDataSet(path, 510);
        db::ConnectionPtr connection = Open(path);
        for (const char* sql : kRows)
            connection->Execute(QString::fromUtf8(sql));
        // Closed before the path is handed out, because QFile::copy takes this one file only and
        // would miss content that an open connection still keeps in memory or in a side file.
        connection->Close();
        return path;
    }();
    path_ = dir_.filePath(QStringLiteral("test.hdb"));
    // QFile::copy does not overwrite, which is fine here because dir_ is a new folder for each
    // test object.
    ASSERT_TRUE(QFile::copy(masterPath, path_));
    conn_ = Open(path_);
}

void TableTest::ExpectRefusals(const std::vector<RefusalCase>& cases) {
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so a case that does change rows fails alone and does not make
        // the following ones fail with it.
        const QString before = Snapshot();
        // The attempt works on conn_ itself, so the checks below see its uncommitted changes and
        // its open transactions as well.
        const Outcome outcome = c.attempt(conn_);
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.ctrlID, c.ctrlID);
        EXPECT_TRUE(outcome.error.contains(QString::fromUtf8(c.textPart)))
            << outcome.error.toStdString();
        EXPECT_EQ(Snapshot(), before);
        // Catches what the dumps cannot: a refusal that returns without ending its transaction,
        // even if it wrote nothing. The next case would then run inside that transaction.
        EXPECT_EQ(conn_->TransactionLevel(), 0);
    }
}

// gtest calls this after a skipped or failed SetUp too, hence the null check. The connection
// closes first so that it is not still open on the catalog when catalog_ goes.
void TableTest::TearDown() {
    if (conn_)
        conn_->Close();
    catalog_.reset();
}

// Every row of every table of the server catalog, as text, in one order.
QString TableTest::ServerSnapshot() {
    // The names are collected before any table is read, because the same recordset is closed and
    // reopened for each table.
    QStringList tables;
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                            "table_schema = 'public' AND table_type = 'BASE TABLE' "
                            "ORDER BY table_name"),
             conn_, db::adOpenStatic, db::adLockReadOnly);
    for (; !rs->adoEOF; rs->MoveNext())
        tables << rs->GetCollect(0).ToString();
    rs->Close();
    QString dump;
    for (const QString& table : tables) {
        rs->Open(QStringLiteral("SELECT * FROM %1").arg(table), conn_, db::adOpenStatic,
                 db::adLockReadOnly);
        QStringList rows;
        for (; !rs->adoEOF; rs->MoveNext()) {
            QString row = table;
            for (long i = 0; i < rs->GetFields()->GetCount(); ++i) {
                const db::Variant v = rs->GetCollect(int(i));
                // NULL is written out, so a change from NULL to an empty string shows: the first
                // adds "|NULL", the second only "|".
                row += QLatin1Char('|') + (v.IsNull() ? QStringLiteral("NULL") : v.ToString());
            }
            rows << row;
        }
        rs->Close();
        // The SELECT has no ORDER BY, so the server may return equal content in another order, for
        // instance after an update. Sorting is by text, with 10 before 2, which does no harm as
        // dumps are only compared with each other.
        rows.sort();
        dump += rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return dump;
}

// Reads a file through the raw SQLite handle of conn_, so the dump skips the recordset layer yet
// still sees uncommitted changes. Values are compared as text: the number 1 and the string '1'
// look the same.
QString TableTest::Snapshot() {
    if (OnServer())
        return ServerSnapshot();
    sqlite3* handle = conn_->Handle();
    QStringList tables;
    sqlite3_stmt* stmt = nullptr;
    // The list takes in SQLite's own tables where they exist, such as sqlite_sequence, so a moved
    // autoincrement counter counts as a change too.
    sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name",
                       -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        tables.append(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    QString dump;
    for (const QString& table : tables) {
        // Ordering by rowid gives two dumps of unchanged data the same row order; it needs tables
        // that have a rowid. The quotes let a table name be a reserved word.
        const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + "\" ORDER BY rowid";
        sqlite3_prepare_v2(handle, sql.constData(), -1, &stmt, nullptr);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            dump += table;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // SQLite returns a null pointer for NULL, and its buffer lasts only until the next
                // step, so the text is copied into the dump at once.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                dump +=
                    QLatin1Char('|') + (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
            }
            dump += QLatin1Char('\n');
        }
        sqlite3_finalize(stmt);
    }
    return dump;
}

// Counts the rows the query yields, not a value in them: "SELECT nID FROM Room" gives 4 on the
// fresh fixture, while "SELECT COUNT(*) FROM Room" gives 1.
long TableTest::Count(const QString& sql) {
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(sql, conn_);
    const long n = rs->GetRecordCount();
    rs->Close();
    return n;
}

QString TableTest::Value(const QString& sql) {
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(sql, conn_);
    // The end is tested first because an empty result has no current row to read from.
    const QString value = rs->adoEOF ? QString() : rs->GetCollect(0).ToString();
    rs->Close();
    return value;
}

// The caller owns the connection and has to close it; TearDown knows only conn_.
db::ConnectionPtr TableTest::OpenAnother() {
    if (!OnServer())
        return Open(path_);
    db::ConnectionPtr connection = db::CreateConnection();
    connection->Open(catalog_->ConnectionString());
    return connection;
}

void TableTest::Exec(const QString& sql) {
    conn_->Execute(sql);
}
