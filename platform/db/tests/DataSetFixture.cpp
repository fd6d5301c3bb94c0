#include "DataSetFixture.h"

#include "platform/db/ServerAdmin.h"
#include "platform/db/ServerCatalog.h"
#include "platform/testing/TestServer.h"

#include <QFile>
#include <sqlite3.h>

namespace {

const char kSchema[] = R"SQL(
CREATE TABLE System (sKey TEXT(50) COLLATE NOCASE, sValue TEXT(255) COLLATE NOCASE);
CREATE TABLE Operator (nID INTEGER PRIMARY KEY AUTOINCREMENT, sName TEXT(50) COLLATE NOCASE);
CREATE TABLE Purview (nOpID INTEGER, nType SMALLINT);
CREATE TABLE HostivaRoot (sName TEXT(50) COLLATE NOCASE);
CREATE TABLE Layer (nID INTEGER PRIMARY KEY AUTOINCREMENT, sName TEXT(50) COLLATE NOCASE);
CREATE TABLE LayerObj (nID INTEGER PRIMARY KEY AUTOINCREMENT, nLayerID INTEGER);
CREATE TABLE DistrictLinkLayerObj (nObjID INTEGER, nDistrictID INTEGER);
CREATE TABLE BuildingLinkLayerObj (nObjID INTEGER, nBuildingID INTEGER);
CREATE TABLE RoomLinkLayerObj (nObjID INTEGER, nRoomID INTEGER);
CREATE TABLE District (nID INTEGER PRIMARY KEY AUTOINCREMENT, sCode TEXT(20) COLLATE NOCASE,
  sName TEXT(50) COLLATE NOCASE, sRemark TEXT(255) COLLATE NOCASE, nLayerID INTEGER);
CREATE TABLE Building (nID INTEGER PRIMARY KEY AUTOINCREMENT, sCode TEXT(20) COLLATE NOCASE,
  sName TEXT(50) COLLATE NOCASE, nDistrictID INTEGER, sRemark TEXT(255) COLLATE NOCASE,
  nLayerID INTEGER);
CREATE TABLE Room (nID INTEGER PRIMARY KEY AUTOINCREMENT, sCode TEXT(20) COLLATE NOCASE,
  sNamexx TEXT(50) COLLATE NOCASE, nBuildingID INTEGER, nBeds SMALLINT, nSex SMALLINT,
  sRemark TEXT(255) COLLATE NOCASE);
CREATE TABLE Department (nID INTEGER PRIMARY KEY AUTOINCREMENT, sCode TEXT(20) COLLATE NOCASE,
  sName TEXT(50) COLLATE NOCASE, sGrade TEXT(40) COLLATE NOCASE);
CREATE TABLE Class (nID INTEGER PRIMARY KEY AUTOINCREMENT, sName TEXT(50) COLLATE NOCASE,
  nDepartID INTEGER, sRemark TEXT(255) COLLATE NOCASE);
CREATE TABLE Job (nID INTEGER PRIMARY KEY AUTOINCREMENT, sCode TEXT(20) COLLATE NOCASE,
  sName TEXT(50) COLLATE NOCASE);
CREATE TABLE Person (nID INTEGER PRIMARY KEY AUTOINCREMENT, sCode TEXT(20) COLLATE NOCASE,
  sName TEXT(50) COLLATE NOCASE, nSex SMALLINT, nDepartID INTEGER, nJobID INTEGER,
  sTel TEXT(50) COLLATE NOCASE, sNative TEXT(50) COLLATE NOCASE,
  sIdentCode TEXT(50) COLLATE NOCASE, sRemark TEXT(255) COLLATE NOCASE, bCancellation BIT,
  dtCancellation DATETIME, sCancellationRemark TEXT(255) COLLATE NOCASE);
CREATE TABLE InOut (nID INTEGER PRIMARY KEY AUTOINCREMENT, nPersonID INTEGER, nRoomID INTEGER,
  nBed SMALLINT, dtIn DATETIME, dtOut DATETIME, nInType INTEGER, nOutType INTEGER,
  sInRemark TEXT(255) COLLATE NOCASE, sOutRemark TEXT(255) COLLATE NOCASE);
CREATE TABLE Thing (nID INTEGER PRIMARY KEY AUTOINCREMENT, sName TEXT(50) COLLATE NOCASE);
CREATE TABLE RoomThingInOut (nID INTEGER PRIMARY KEY AUTOINCREMENT, nThingID INTEGER);
CREATE TABLE RoomThingCount (nRoomID INTEGER, nThingID INTEGER, nCount INTEGER);
CREATE TABLE MeterType (nID INTEGER PRIMARY KEY AUTOINCREMENT, sName TEXT(50) COLLATE NOCASE);
CREATE TABLE ReadMeterPeriod (nID INTEGER PRIMARY KEY AUTOINCREMENT, nYear INTEGER,
  nMonth INTEGER);
CREATE TABLE ReadMeter (nID INTEGER PRIMARY KEY AUTOINCREMENT, nPeriodID INTEGER,
  nMeterTypeID INTEGER, nRoomID INTEGER, decValue DECIMAL(18,2));
CREATE TABLE MeterRoomCF (nID INTEGER PRIMARY KEY AUTOINCREMENT, nMeterTypeID INTEGER,
  sName TEXT(50) COLLATE NOCASE);
CREATE TABLE MeterRoomCFDet (nID INTEGER PRIMARY KEY AUTOINCREMENT, nCFID INTEGER,
  sName TEXT(50) COLLATE NOCASE, sExpress TEXT(255) COLLATE NOCASE, bTarget BIT);
CREATE TABLE MeterPersonCFDet (nID INTEGER PRIMARY KEY AUTOINCREMENT, nCFID INTEGER,
  sName TEXT(50) COLLATE NOCASE, sExpress TEXT(255) COLLATE NOCASE, bTarget BIT);
CREATE TABLE LevyxItem (nID INTEGER PRIMARY KEY AUTOINCREMENT, sName TEXT(50) COLLATE NOCASE,
  sRemark TEXT(255) COLLATE NOCASE);
CREATE TABLE LevyxCert (nID INTEGER PRIMARY KEY AUTOINCREMENT, nItemID INTEGER,
  nInOutID INTEGER, decMoney DECIMAL(18,2), bAcceptFinish BIT);
CREATE TABLE LevyxBill (nID INTEGER PRIMARY KEY AUTOINCREMENT, dtBill DATETIME,
  nPersonID INTEGER, nRoomID INTEGER, decTotalMoney DECIMAL(18,2),
  sRemark TEXT(255) COLLATE NOCASE);
CREATE TABLE LevyxDet (nID INTEGER PRIMARY KEY AUTOINCREMENT, nBillID INTEGER, nCertID INTEGER,
  decMoney DECIMAL(18,2));
CREATE TABLE DecimalProbe (nID INTEGER PRIMARY KEY AUTOINCREMENT, decV DECIMAL(28,4));
CREATE TABLE TextProbe (nID INTEGER PRIMARY KEY AUTOINCREMENT, sA TEXT(50) COLLATE NOCASE,
  sB VARCHAR(50) COLLATE NOCASE, bF BIT);
CREATE VIEW v_ReadMeter AS SELECT ReadMeter.nID, ReadMeter.nPeriodID, ReadMeter.nRoomID,
  ReadMeter.nMeterTypeID, ReadMeterPeriod.nYear, ReadMeterPeriod.nMonth, ReadMeter.decValue
  FROM ReadMeter INNER JOIN ReadMeterPeriod ON ReadMeter.nPeriodID=ReadMeterPeriod.nID;
CREATE VIEW v_ReadMeterEx AS SELECT r.nID, r.nPeriodID, r.nMeterTypeID, r.nRoomID, r.decValue,
  p.decValue AS decPrevValue, p.nYear AS nPrevYear, p.nMonth AS nPrevMonth
  FROM v_ReadMeter r LEFT JOIN v_ReadMeter p ON p.nRoomID=r.nRoomID
  AND p.nMeterTypeID=r.nMeterTypeID AND p.nYear*100+p.nMonth=(SELECT MAX(q.nYear*100+q.nMonth)
  FROM v_ReadMeter q WHERE q.nRoomID=r.nRoomID AND q.nMeterTypeID=r.nMeterTypeID
  AND q.nYear*100+q.nMonth<r.nYear*100+r.nMonth);
)SQL";

const char kRows[] = R"SQL(
INSERT INTO System VALUES ('DataName','Hostiva'), ('DataVer','510   '), ('AmendExample','1'),
  ('Company','Acme');
INSERT INTO Operator (sName) VALUES ('admin'), ('viewer');
INSERT INTO DecimalProbe (decV) VALUES (1.5);
INSERT INTO TextProbe (sA,sB,bF) VALUES ('Abc','x\',1), ('a-c','É',0), ('a_b','ｆ',NULL),
  ('ab',NULL,1), ('B',NULL,NULL);
INSERT INTO Purview VALUES (1,1),(1,2),(1,3),(1,4),(1,5),(1,6),(1,7),(1,10),(1,11),(1,12),(2,1);
INSERT INTO HostivaRoot VALUES ('root');
INSERT INTO Layer (sName) VALUES ('L1');
INSERT INTO LayerObj (nLayerID) VALUES (1);
INSERT INTO DistrictLinkLayerObj VALUES (1,1);
INSERT INTO BuildingLinkLayerObj VALUES (1,1);
INSERT INTO RoomLinkLayerObj VALUES (1,1);
INSERT INTO District (sCode,sName,sRemark,nLayerID) VALUES ('D01','东区',NULL,1),
  ('D02','西区','west',0);
INSERT INTO Building (sCode,sName,nDistrictID,sRemark,nLayerID) VALUES ('B01','一号楼',1,NULL,NULL),
  ('B02','二号楼',1,NULL,NULL), ('B03','三号楼',2,NULL,NULL);
INSERT INTO Room (sCode,sNamexx,nBuildingID,nBeds,nSex,sRemark) VALUES ('101',NULL,1,4,0,NULL),
  ('102',NULL,1,2,1,NULL), ('201',NULL,2,3,2,NULL), ('301',NULL,3,1,0,NULL);
INSERT INTO Department (sCode,sName,sGrade) VALUES ('0','公司',''), ('01','行政部','01'),
  ('0101','人事科','0101'), ('02','技术部','02');
INSERT INTO Class (sName,nDepartID,sRemark) VALUES ('甲班',2,NULL);
INSERT INTO Job (sCode,sName) VALUES ('J1','工程师'), ('J2','文员');
INSERT INTO Person (sCode,sName,nSex,nDepartID,nJobID,bCancellation,dtCancellation) VALUES
  ('P001','张三',0,2,1,NULL,NULL), ('P002','李四',1,3,2,0,NULL),
  ('P003','王五',0,4,1,1,'2006-05-01 00:00:00'), ('P004','Zhao Liu',-1,4,2,NULL,NULL);
INSERT INTO InOut (nPersonID,nRoomID,nBed,dtIn,dtOut,nInType,nOutType) VALUES
  (1,1,0,'2006-01-10 00:00:00',NULL,1,NULL), (2,2,1,'2006-02-01 00:00:00',NULL,1,NULL),
  (3,1,1,'2005-11-01 00:00:00','2006-03-15 00:00:00',1,1),
  (4,3,0,'2006-03-20 09:30:00',NULL,1,NULL);
INSERT INTO Thing (sName) VALUES ('床');
INSERT INTO RoomThingInOut (nThingID) VALUES (1);
INSERT INTO RoomThingCount VALUES (1,1,2);
INSERT INTO MeterType (sName) VALUES ('电表');
INSERT INTO ReadMeterPeriod (nYear,nMonth) VALUES (2006,1), (2006,2);
INSERT INTO ReadMeter (nPeriodID,nMeterTypeID,nRoomID,decValue) VALUES (1,1,1,100.5),
  (2,1,1,120.25), (1,1,2,50);
INSERT INTO MeterRoomCF (nMeterTypeID,sName) VALUES (1,'电费');
INSERT INTO MeterRoomCFDet (nCFID,sName,sExpress,bTarget) VALUES (1,'单价','0.5',0),
  (1,'金额','用量*单价',1);
INSERT INTO MeterPersonCFDet (nCFID,sName,sExpress,bTarget) VALUES (1,'人均','金额/人数',1);
INSERT INTO LevyxItem (sName,sRemark) VALUES ('住宿费',NULL), ('押金','refundable');
INSERT INTO LevyxCert (nItemID,nInOutID,decMoney,bAcceptFinish) VALUES (1,1,300,1),
  (2,1,100.5,0), (1,2,300,0);
INSERT INTO LevyxBill (dtBill,nPersonID,nRoomID,decTotalMoney,sRemark) VALUES
  ('2006-03-09 14:20:00',1,1,300,NULL);
INSERT INTO LevyxDet (nBillID,nCertID,decMoney) VALUES (1,1,300);
)SQL";

void ExecOrFail(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << error;
        sqlite3_free(error);
    }
}

} // namespace

void DataSetTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    // Built once, copied for every test.
    static QTemporaryDir master;
    static const QString masterPath = [] {
        const QString path = master.filePath(QStringLiteral("master.mdb"));
        WriteDataSet(path, true, db::DatabasePassword());
        return path;
    }();
    path_ = dir_.filePath(QStringLiteral("test.mdb"));
    ASSERT_TRUE(QFile::copy(masterPath, path_));
    conn_ = OpenConnection(path_);
}

void DataSetTest::WriteDataSet(const QString& path, bool withRows, const QString& password) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    ExecOrFail(db, "BEGIN");
    ExecOrFail(db, kSchema);
    if (withRows)
        ExecOrFail(db, kRows);
    ExecOrFail(db, "COMMIT");
    sqlite3_close(db);
    db::StampDataSetFile(path, password);
}

QString DataSetTest::ServerConnectionString(bool foreignLocale) {
    const auto server =
        foreignLocale ? testing_server::ForeignLocaleServer() : testing_server::TestServer();
    if (!server)
        return QString();
    const QString name = testing_server::ProcessCatalog(
        *server, QStringLiteral("fixture"), [&](const QString& catalog) {
            db::CreateServerCatalog(*server, catalog);
            db::ServerAdminSession session(*server, catalog);
            session.Run(db::ServerSchemaOf(QString::fromUtf8(kSchema)), QStringLiteral("schema"));
            session.Run(QString::fromUtf8(kRows), QStringLiteral("rows"));
            session.AlignIdentities();
        });
    return db::ServerConnectionString(*server, name);
}

QString DataSetTest::MakeDataSet(const QString& name, bool withRows, const QString& password) {
    const QString path = dir_.filePath(name);
    WriteDataSet(path, withRows, password);
    return path;
}

QString DataSetTest::ConnectionString(const QString& path, const QString& password) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=%1; Persist Security "
                          "Info=False; Jet OLEDB:Database Password=%2")
        .arg(path, password);
}

db::ConnectionPtr DataSetTest::OpenConnection(const QString& path, const QString& password) {
    db::ConnectionPtr conn = db::CreateConnection();
    conn->Open(ConnectionString(path, password), QString(), QString(), db::adConnectUnspecified);
    return conn;
}

db::RecordsetPtr DataSetTest::Query(const QString& sql) {
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(sql, conn_, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
    return rs;
}

long DataSetTest::Count(const QString& sql) {
    db::RecordsetPtr rs = Query(sql);
    long n = 0;
    while (!rs->adoEOF) {
        ++n;
        rs->MoveNext();
    }
    EXPECT_EQ(n, rs->GetRecordCount());
    rs->Close();
    return n;
}
