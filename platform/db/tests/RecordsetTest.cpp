#include "DataSetFixture.h"
#include "platform/WallClock.h"

#include <QDateTime>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

db::HRESULT ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::ComError& e) {
        EXPECT_FALSE(e.Description().isEmpty());
        return e.Error();
    }
    return db::S_OK;
}

class RecordsetTest : public DataSetTest {
protected:
    // What SQLite itself holds, bypassing the layer.
    QString Raw(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(conn_->Handle(), sql, -1, &stmt, nullptr);
        QString out;
        if (sqlite3_step(stmt) == SQLITE_ROW)
            out = QStringLiteral("%1:%2")
                      .arg(sqlite3_column_type(stmt, 0))
                      .arg(QString::fromUtf8(
                          reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        sqlite3_finalize(stmt);
        return out;
    }
};

} // namespace

TEST_F(RecordsetTest, StaticCursorIsASnapshotTakenAtOpen) {
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM Person ORDER BY sCode"));
    conn_->Execute(QStringLiteral("UPDATE Person SET sName='changed'"));
    conn_->Execute(QStringLiteral("DELETE FROM Person WHERE sCode='P004'"));
    QStringList names;
    while (!rs->adoEOF) {
        names << rs->GetCollect("sName").ToString();
        rs->MoveNext();
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("张三"), QStringLiteral("李四"),
                                  QStringLiteral("王五"), QStringLiteral("Zhao Liu")}));
    EXPECT_EQ(rs->GetRecordCount(), 4);
}

// Rows are read as the recordset reaches them; the snapshot still holds against every writer:
// another connection (the open read keeps its view), this connection (the rest is read before
// it writes or ends a transaction) and the end of the connection.
TEST_F(RecordsetTest, SnapshotHoldsWhileItsRowsAreReadOnDemand) {
    struct Case {
        const char* what;
        std::function<void(db::ConnectionPtr&, const QString&)> write;
    };
    const Case cases[] = {
        {"another connection commits",
         [&](db::ConnectionPtr&, const QString& path) {
             db::ConnectionPtr other = OpenConnection(path);
             sqlite3_busy_timeout(other->Handle(), 0); // a reader must not hold writers up
             other->Execute(QStringLiteral("DELETE FROM Person WHERE sCode='P004'"));
             other->Execute(
                 QStringLiteral("INSERT INTO Person (sCode, sName) VALUES ('P000', 'x')"));
         }},
        {"this connection writes in a transaction",
         [](db::ConnectionPtr& conn, const QString&) {
             conn->BeginTrans();
             conn->Execute(QStringLiteral("UPDATE Person SET sName='changed'"));
             conn->CommitTrans();
         }},
        {"another recordset of this connection deletes",
         [](db::ConnectionPtr& conn, const QString&) {
             db::RecordsetPtr other = db::CreateRecordset();
             other->Open(QStringLiteral("SELECT * FROM Person WHERE sCode='P003'"), conn);
             other->Delete();
         }},
        {"this connection closes", [](db::ConnectionPtr& conn, const QString&) { conn->Close(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString path = MakeDataSet(QStringLiteral("snapshot%1.hdb").arg(++n));
        db::ConnectionPtr conn = OpenConnection(path);
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QStringLiteral("SELECT * FROM Person ORDER BY sCode"), conn);
        QStringList names{rs->GetCollect("sName").ToString()};
        c.write(conn, path);
        for (rs->MoveNext(); !rs->adoEOF; rs->MoveNext())
            names << rs->GetCollect("sName").ToString();
        EXPECT_EQ(names, QStringList({QStringLiteral("张三"), QStringLiteral("李四"),
                                      QStringLiteral("王五"), QStringLiteral("Zhao Liu")}))
            << c.what;
        EXPECT_EQ(rs->GetRecordCount(), 4) << c.what;
        rs->MoveFirst();
        EXPECT_EQ(rs->GetCollect("sCode").ToString(), QStringLiteral("P001")) << c.what;
    }
}

// A row that cannot be computed fails where the recordset reaches it, as a provider error.
TEST_F(RecordsetTest, AnErrorInALaterRowIsRaisedWhenTheRowIsReached) {
    const QString sql =
        QStringLiteral("SELECT nID, LEFT(sName, 2 - nID) AS s FROM Person ORDER BY nID");
    db::RecordsetPtr rs = Query(sql);
    rs->MoveNext();
    EXPECT_EQ(rs->GetCollect("s").ToString(), QString());
    EXPECT_THROW(rs->MoveNext(), db::ComError);
    rs->Close();
    rs = Query(sql);
    EXPECT_THROW(rs->GetRecordCount(), db::ComError);
    rs->Close();
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Person")), 4) << "the connection still reads";
}

TEST_F(RecordsetTest, MovesReportBofAndEofAsAdoDoes) {
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM Job ORDER BY nID"));
    EXPECT_FALSE(rs->BOF);
    rs->MoveLast();
    EXPECT_EQ(rs->GetCollect("sCode").ToString(), QStringLiteral("J2"));
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(ErrorOf([&] { rs->MoveNext(); }), db::ADO_E_NOCURRENTRECORD);
    EXPECT_EQ(ErrorOf([&] { rs->GetCollect("sCode"); }), db::ADO_E_NOCURRENTRECORD);
    rs->Move(-2);
    EXPECT_EQ(rs->GetCollect(1).ToString(), QStringLiteral("J1"));
    rs->MovePrevious();
    EXPECT_TRUE(rs->GetBOF());
    rs->MoveFirst();
    EXPECT_EQ(rs->GetAbsolutePosition(), 1);

    db::RecordsetPtr none = Query(QStringLiteral("SELECT * FROM Job WHERE nID=99"));
    EXPECT_TRUE(none->adoEOF && none->BOF);
    EXPECT_EQ(none->GetRecordCount(), 0);
}

TEST_F(RecordsetTest, FieldsAreFoundWithoutRegardToCaseAndCarryTheirTypes) {
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM LevyxBill"));
    EXPECT_EQ(rs->GetCollect("NID").ToInt32(), 1);
    EXPECT_EQ(rs->GetCollect(QStringLiteral("dtbill")).vt(), db::VT_DATE);
    db::FieldsPtr fields = rs->GetFields();
    EXPECT_EQ(fields->GetCount(), 6);
    EXPECT_EQ(fields->GetItem("DECTOTALMONEY")->GetName(), QStringLiteral("decTotalMoney"));
    EXPECT_EQ(fields->GetItem("decTotalMoney")->GetType(), db::adNumeric);
    EXPECT_EQ(fields->GetItem("decTotalMoney")->GetNumericScale(), 2);
    EXPECT_EQ(fields->GetItem("decTotalMoney")->GetValue().vt(), db::VT_DECIMAL);
    EXPECT_EQ(fields->GetItem(0)->GetType(), db::adInteger);
    EXPECT_EQ(fields->GetItem("sRemark")->GetType(), db::adVarWChar);
    EXPECT_EQ(fields->GetItem("sRemark")->GetDefinedSize(), 255);
    EXPECT_TRUE(fields->GetItem("sRemark")->GetValue().IsNull());
    EXPECT_EQ(ErrorOf([&] { rs->GetCollect("sNoSuchField"); }), db::ADO_E_ITEMNOTFOUND);
    EXPECT_EQ(ErrorOf([&] { rs->GetCollect(6); }), db::ADO_E_ITEMNOTFOUND);
    EXPECT_EQ(ErrorOf([&] { fields->GetItem("x"); }), db::ADO_E_ITEMNOTFOUND);

    db::FieldPtr kept = fields->GetItem("nID");
    rs->Close();
    EXPECT_EQ(ErrorOf([&] { kept->GetValue(); }), db::ADO_E_OBJECTCLOSED);
    EXPECT_EQ(ErrorOf([&] { rs->GetCollect("nID"); }), db::ADO_E_OBJECTCLOSED);
    EXPECT_EQ(ErrorOf([&] { rs->Close(); }), db::ADO_E_OBJECTCLOSED);
}

TEST_F(RecordsetTest, OpeningAnOpenRecordsetIsRefused) {
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM Job"));
    EXPECT_EQ(ErrorOf([&] { rs->Open(QStringLiteral("SELECT * FROM Room"), conn_); }),
              db::ADO_E_OBJECTOPEN);
    EXPECT_EQ(rs->GetRecordCount(), 2); // still the first result
}

TEST_F(RecordsetTest, DuplicateNamesAreQualifiedAndAliasesWin) {
    db::RecordsetPtr rs = Query(QStringLiteral(
        "SELECT LevyxCert.nID AS nCertID, LevyxCert.*, InOut.* FROM LevyxCert LEFT JOIN InOut ON "
        "LevyxCert.nInOutID=InOut.nID WHERE LevyxCert.nID=3"));
    EXPECT_EQ(rs->GetCollect("nCertID").ToInt32(), 3);
    EXPECT_EQ(rs->GetCollect("LevyxCert.nID").ToInt32(), 3);
    EXPECT_EQ(rs->GetCollect("inout.nid").ToInt32(), 2);
    EXPECT_EQ(rs->GetCollect("nPersonID").ToInt32(), 2); // unique names stay plain
    EXPECT_EQ(ErrorOf([&] { rs->GetCollect("nID"); }), db::ADO_E_ITEMNOTFOUND);
}

// One table twice under two aliases: each copy's columns are read through its own alias.
TEST_F(RecordsetTest, DuplicateNamesAreQualifiedByTheTableAlias) {
    struct Case {
        const char* sql;
        const char* aField;
        const char* bField;
    };
    const Case cases[] = {
        {"SELECT A.*, B.* FROM Department AS A, Department AS B WHERE A.nID=2 AND B.nID=3", "A.nID",
         "B.nID"},
        {"SELECT * FROM Department A INNER JOIN Department B ON B.nID=A.nID+1 WHERE A.nID=2",
         "A.nID", "B.nID"},
        {"SELECT A.nID, A.sName, B.nID, B.sName FROM (Department AS A LEFT JOIN Department AS B "
         "ON B.nID=A.nID+1) WHERE A.nID=2",
         "a.nid", "b.nid"},
        {"SELECT Department.*, B.* FROM [Department], Department B WHERE Department.nID=2 AND "
         "B.nID=3",
         "Department.nID", "B.nID"},
    };
    for (const Case& c : cases) {
        db::RecordsetPtr rs = Query(QString::fromUtf8(c.sql));
        ASSERT_FALSE(rs->adoEOF) << c.sql;
        EXPECT_EQ(rs->GetCollect(c.aField).ToInt32(), 2) << c.sql;
        EXPECT_EQ(rs->GetCollect(c.bField).ToInt32(), 3) << c.sql;
        EXPECT_EQ(ErrorOf([&] { rs->GetCollect("Department.sName"); }),
                  QByteArray(c.aField).startsWith("Department") ? db::S_OK : db::ADO_E_ITEMNOTFOUND)
            << c.sql;
    }
}

TEST_F(RecordsetTest, PutCollectAndUpdateChangeTheCurrentRow) {
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM Person WHERE nID=2"));
    rs->PutCollect("sName", QStringLiteral("李四改"));
    rs->PutCollect("bCancellation", true);
    rs->PutCollect("dtCancellation", platform::WallClock(QDate(2006, 7, 1)));
    EXPECT_EQ(rs->GetEditMode(), db::adEditInProgress);
    EXPECT_EQ(rs->GetCollect("sName").ToString(), QStringLiteral("李四改"));
    rs->Update();
    rs->Close();
    rs = Query(QStringLiteral("SELECT * FROM Person WHERE nID=2"));
    EXPECT_EQ(rs->GetCollect("sName").ToString(), QStringLiteral("李四改"));
    EXPECT_TRUE(rs->GetCollect("bCancellation").ToBool());
    EXPECT_EQ(Raw("SELECT bCancellation FROM Person WHERE nID=2"), QStringLiteral("1:1"));
    EXPECT_EQ(Raw("SELECT dtCancellation FROM Person WHERE nID=2"),
              QStringLiteral("3:2006-07-01 00:00:00"));

    rs->PutCollect("sName", QStringLiteral("never"));
    rs->CancelUpdate();
    EXPECT_EQ(rs->GetCollect("sName").ToString(), QStringLiteral("李四改"));
}

TEST_F(RecordsetTest, AddNewAndUpdateGiveTheNewAutonumberAsTheLastRow) {
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM Department ORDER BY sCode"));
    rs->AddNew();
    rs->PutCollect("sCode", QStringLiteral("03"));
    rs->PutCollect("sName", QStringLiteral("后勤部"));
    rs->PutCollect("sGrade", QStringLiteral("03"));
    rs->Update();
    EXPECT_EQ(rs->GetCollect("nID").ToInt32(), 5);
    rs->MoveLast();
    EXPECT_EQ(rs->GetCollect("nID").ToInt32(), 5);
    EXPECT_EQ(rs->GetRecordCount(), 5);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Department WHERE sName='后勤部'")), 1);

    // A table without a key: the row is found by its values.
    db::RecordsetPtr sys =
        Query(QStringLiteral("SELECT * FROM System WHERE sKey = 'AmendExample'"));
    sys->Delete();
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM System")), 3);
    sys->Close();
    sys = Query(QStringLiteral("SELECT * FROM System"));
    sys->AddNew();
    sys->PutCollect("sKey", QStringLiteral("Extra"));
    sys->Update();
    EXPECT_TRUE(sys->GetCollect("sValue").IsNull());
}

TEST_F(RecordsetTest, DeletingWhileWalkingVisitsEveryRowOnce) {
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM Room ORDER BY nID"));
    int visited = 0;
    while (!rs->adoEOF) {
        ++visited;
        rs->Delete();
        EXPECT_EQ(ErrorOf([&] { rs->GetCollect("sCode"); }), db::DB_E_DELETEDROW);
        rs->MoveNext();
    }
    EXPECT_EQ(visited, 4);
    EXPECT_EQ(rs->GetRecordCount(), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Room")), 0);
}

// Thousands of rows: deleting rows moves every later one up (across the places where one
// block of stored rows ends and the next begins), and a row added after them is the last.
TEST_F(RecordsetTest, ALongResultKeepsItsRowsInOrderThroughDeletesAndAddNew) {
    constexpr int kRooms = 5000;
    auto code = [](int i) { return QStringLiteral("R%1").arg(i, 5, 10, QChar(u'0')); };
    QStringList expected;
    conn_->BeginTrans();
    for (int i = 0; i < kRooms; ++i) {
        conn_->Execute(QStringLiteral("INSERT INTO Room (sCode, nBeds) VALUES ('%1', %2)")
                           .arg(code(i))
                           .arg(i % 7));
        expected << code(i);
    }
    conn_->CommitTrans();
    db::RecordsetPtr rs =
        Query(QStringLiteral("SELECT sCode, nBeds, nID FROM Room WHERE sCode LIKE 'R%' "
                             "ORDER BY sCode"));
    for (int at : {4999, 4096, 4095, 2048, 2047, 1024, 1023, 100, 0}) {
        rs->MoveFirst();
        rs->Move(at);
        ASSERT_EQ(rs->GetCollect("sCode").ToString(), expected[at]);
        rs->Delete();
        expected.removeAt(at);
    }
    rs->AddNew();
    rs->PutCollect("sCode", QStringLiteral("R99999"));
    rs->PutCollect("nBeds", 9);
    rs->Update();
    expected << QStringLiteral("R99999");
    rs->MoveLast();
    EXPECT_EQ(rs->GetCollect("nBeds").ToInt32(), 9);
    rs->MovePrevious();
    EXPECT_EQ(rs->GetCollect("sCode").ToString(), code(kRooms - 2));

    QStringList walked;
    for (rs->MoveFirst(); !rs->adoEOF; rs->MoveNext()) {
        walked << rs->GetCollect("sCode").ToString();
        const int beds = walked.back().mid(1).toInt();
        EXPECT_EQ(rs->GetCollect("nBeds").ToInt32(), beds == 99999 ? 9 : beds % 7)
            << walked.back().toStdString();
    }
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(rs->GetRecordCount(), kRooms - 9 + 1);
}

TEST_F(RecordsetTest, JoinsAndReadOnlyLocksAreNotUpdatable) {
    db::RecordsetPtr join = Query(QStringLiteral(
        "SELECT Building.*, District.sName AS sDistrict FROM Building LEFT JOIN District ON "
        "Building.nDistrictID=District.nID"));
    EXPECT_EQ(ErrorOf([&] { join->PutCollect("sName", QStringLiteral("x")); }),
              db::ADO_E_NOTUPDATABLE);
    EXPECT_EQ(ErrorOf([&] { join->AddNew(); }), db::ADO_E_NOTUPDATABLE);
    db::RecordsetPtr computed = Query(QStringLiteral("SELECT nID, nBed+1 AS nBedName FROM InOut"));
    EXPECT_EQ(ErrorOf([&] { computed->PutCollect("nBedName", 3); }), db::ADO_E_FIELDNOTUPDATABLE);
    db::RecordsetPtr ro = db::CreateRecordset();
    ro->Open(QStringLiteral("SELECT * FROM Job"), conn_, db::adOpenStatic, db::adLockReadOnly);
    EXPECT_EQ(ErrorOf([&] { ro->Delete(); }), db::ADO_E_NOTUPDATABLE);
}

TEST_F(RecordsetTest, ValuesAFieldRefusesRaiseAtPutCollect) {
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM Room WHERE nID=1"));
    EXPECT_EQ(ErrorOf([&] { rs->PutCollect("nBeds", QStringLiteral("many")); }),
              db::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(ErrorOf([&] { rs->PutCollect("nBeds", 70000); }), db::DISP_E_OVERFLOW);
    EXPECT_EQ(ErrorOf([&] { rs->PutCollect("sCode", QString(21, u'x')); }), db::E_FAIL);
    rs->PutCollect("sCode", QString(20, u'房')); // 20 characters fit TEXT(20)
    rs->Update();
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Room WHERE LEN(sCode)=20")), 1);
}

TEST_F(RecordsetTest, TextsWithSqlCharactersRoundTripUnchanged) {
    const QStringList texts = {QStringLiteral("O'Neil"),         QStringLiteral("#2006-03-09#"),
                               QStringLiteral("[Q] 100%_"),      QStringLiteral("left(x, 2)"),
                               QStringLiteral("a -- b /* c */"), QStringLiteral("多 行\r\n文本")};
    for (const QString& text : texts) {
        // Through a recordset...
        db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM Job WHERE nID=1"));
        rs->PutCollect("sName", text);
        rs->Update();
        rs->Close();
        rs = Query(QStringLiteral("SELECT * FROM Job WHERE nID=1"));
        EXPECT_EQ(rs->GetCollect("sName").ToString(), text);
        // ...and through a quoted literal in SQL text.
        QString quoted = text;
        quoted.replace(QLatin1String("'"), QLatin1String("''"));
        conn_->Execute(QStringLiteral("UPDATE Job SET sName='%1' WHERE nID=2").arg(quoted));
        rs = Query(QStringLiteral("SELECT * FROM Job WHERE sName='%1'").arg(quoted));
        ASSERT_EQ(rs->GetRecordCount(), 2) << text.toStdString();
        EXPECT_EQ(rs->GetCollect("sName").ToString(), text);
    }
}

TEST_F(RecordsetTest, DatesAreStoredInTheOneFullFormAndCompareWithLiterals) {
    conn_->Execute(QStringLiteral("UPDATE InOut SET dtOut=#2006-04-02# WHERE nID=1"));
    EXPECT_EQ(Raw("SELECT dtOut FROM InOut WHERE nID=1"), QStringLiteral("3:2006-04-02 00:00:00"));
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM InOut WHERE dtOut=#2006-04-02#")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM InOut WHERE dtIn>=#2006-03-20#")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM InOut WHERE dtIn<#2006-03-20#")), 3);
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM InOut WHERE nID=4"));
    EXPECT_EQ(rs->GetCollect("dtIn").ToDateTime(),
              platform::WallClock(QDate(2006, 3, 20), QTime(9, 30)));
    rs->PutCollect("dtIn", QStringLiteral("2006-3-21"));
    rs->Update();
    EXPECT_EQ(Raw("SELECT dtIn FROM InOut WHERE nID=4"), QStringLiteral("3:2006-03-21 00:00:00"));
}

TEST_F(RecordsetTest, DecimalsAreExactAtTheDeclaredScale) {
    struct DecimalCase {
        const char* put;
        const char* read;
    } cases[] = {
        {"12.5", "12.50"},
        {"0.005", "0.01"}, // rounded to the column's two decimals
        {"-0.004", "0.00"},
        {"1234567890123456.78", "1234567890123456.78"}, // more digits than a double holds
        {"-9999999999999999.99", "-9999999999999999.99"},
    };
    for (const DecimalCase& c : cases) {
        db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM LevyxCert WHERE nID=1"));
        rs->PutCollect("decMoney", *db::Decimal::Parse(QString::fromLatin1(c.put)));
        rs->Update();
        rs->Close();
        rs = Query(QStringLiteral("SELECT * FROM LevyxCert WHERE nID=1"));
        EXPECT_EQ(rs->GetCollect("decMoney").ToString().toStdString(), c.read) << c.put;
        EXPECT_EQ(rs->GetCollect("decMoney").vt(), db::VT_DECIMAL);
    }
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM LevyxCert WHERE nID=2"));
    EXPECT_EQ(
        ErrorOf([&] { rs->PutCollect("decMoney", *db::Decimal::Parse(u"12345678901234567.00")); }),
        db::DISP_E_OVERFLOW); // 17 integer digits do not fit DECIMAL(18,2)
    rs->PutCollect("decMoney", QStringLiteral("100.25"));
    rs->Update();
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM LevyxCert WHERE decMoney>100.2 AND "
                                   "decMoney<100.3")),
              1);
}

TEST_F(RecordsetTest, NullFlagsReadAsFalse) {
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT * FROM Person WHERE nID=1"));
    EXPECT_EQ(rs->GetCollect("bCancellation").vt(), db::VT_BOOL);
    EXPECT_FALSE(rs->GetCollect("bCancellation").ToBool());
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Person WHERE bCancellation=True")), 1);
}

// A row just added shows what the table holds, whether the layer reads it back or knows it
// from what it wrote: a text column keeps a text and an integer column an integer as they are
// bound, while numeric texts in a memo, defaults, a byte order mark and triggers change what
// is stored.
TEST_F(RecordsetTest, ARowAddedShowsWhatTheTableHolds) {
    conn_->Execute(QStringLiteral(
        "CREATE TABLE Probe (nID INTEGER PRIMARY KEY AUTOINCREMENT, sText TEXT(20) COLLATE "
        "NOCASE, mMemo MEMO, bFlag BIT, nSmall SMALLINT, nWhole INTEGER, dtWhen DATETIME, "
        "decV DECIMAL(10,2), fV DOUBLE)"));
    conn_->Execute(QStringLiteral("CREATE TABLE Defaults (nID INTEGER PRIMARY KEY "
                                  "AUTOINCREMENT, bOn BIT DEFAULT 1, nDefault INTEGER DEFAULT 7, "
                                  "sText TEXT(20) COLLATE NOCASE)"));
    conn_->Execute(QStringLiteral("CREATE TABLE Watched (nID INTEGER PRIMARY KEY "
                                  "AUTOINCREMENT, sText TEXT(20) COLLATE NOCASE)"));
    ASSERT_EQ(sqlite3_exec(conn_->Handle(),
                           "CREATE TRIGGER WatchedMark AFTER INSERT ON Watched BEGIN UPDATE "
                           "Watched SET sText = sText || '!' WHERE nID = new.nID; END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    struct Put {
        const char* column;
        db::Variant value;
    };
    struct Case {
        const char* name;
        const char* table;
        std::vector<Put> puts;
    };
    const QString bom = QString(QChar(0xFEFF)) + QStringLiteral("前");
    const QString lone = QString(QChar(0xD800)) + QStringLiteral("x");
    const Case cases[] = {
        {"texts and whole numbers",
         "Probe",
         {{"sText", QStringLiteral("张三")},
          {"bFlag", true},
          {"nSmall", db::Variant(std::int16_t(-3))},
          {"nWhole", 12}}},
        {"nothing set: NULL flags", "Probe", {}},
        {"nothing set: defaults", "Defaults", {}},
        {"defaults and a NULL put",
         "Defaults",
         {{"bOn", db::Variant::Null()}, {"sText", QStringLiteral("d")}}},
        {"defaulted columns set", "Defaults", {{"bOn", false}, {"nDefault", 3}}},
        {"a NULL put", "Probe", {{"sText", db::Variant::Null()}, {"bFlag", db::Variant::Null()}}},
        {"a numeric text in a memo", "Probe", {{"mMemo", QStringLiteral("0123")}}},
        {"a text that begins with a byte order mark", "Probe", {{"sText", bom}}},
        {"a text of a lone surrogate", "Probe", {{"sText", lone}}},
        {"a whole number as text in an integer column",
         "Probe",
         {{"nWhole", QStringLiteral("42")}}},
        {"dates, decimals and doubles",
         "Probe",
         {{"dtWhen", QStringLiteral("2006-03-09")},
          {"decV", QStringLiteral("12.50")},
          {"fV", 2.0}}},
        {"the key written by hand", "Probe", {{"nID", 500}, {"sText", QStringLiteral("k")}}},
        {"a NULL key", "Probe", {{"nID", db::Variant::Null()}, {"nWhole", 1}}},
        {"a trigger changes the row", "Watched", {{"sText", QStringLiteral("w")}}},
    };
    std::map<std::string, db::RecordsetPtr> kept; // rows are added one after the other
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::RecordsetPtr& rs = kept[c.table];
        if (!rs)
            rs = Query(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(QLatin1String(c.table)));
        rs->AddNew();
        for (const Put& p : c.puts)
            rs->PutCollect(p.column, p.value);
        rs->Update();
        db::RecordsetPtr stored = Query(QStringLiteral("SELECT * FROM %1 WHERE nID=%2")
                                            .arg(QLatin1String(c.table))
                                            .arg(rs->GetCollect("nID").ToInt32()));
        ASSERT_FALSE(stored->adoEOF);
        const db::FieldsPtr fields = rs->GetFields();
        for (long i = 0; i < fields->GetCount(); ++i) {
            SCOPED_TRACE(fields->GetItem(i)->GetName().toStdString());
            const db::Variant shown = rs->GetCollect(int(i)), held = stored->GetCollect(int(i));
            EXPECT_EQ(shown.vt(), held.vt());
            EXPECT_TRUE(shown == held)
                << shown.ToString().toStdString() << " / " << held.ToString().toStdString();
        }
    }
}
