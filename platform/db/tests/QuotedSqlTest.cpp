// Every SQL text the system sends, with its placeholders filled, run against the fixture.
#include "DataSetFixture.h"

namespace {

struct SqlCase {
    const char* sql;
    long rows;                    // rows yielded, or records affected by a statement without rows
    const char* column;           // optional: a column of the first row...
    const char* firstValue;       // ...and its value as text
    const char* before = nullptr; // optional: a statement run first
};

// Placeholders: the Jet date literals of SQLWhereDateStr, the filter texts the pages append.
const SqlCase kCases[] = {
    {"DELETE FROM [Department] WHERE left(sGrade, 2)='01'", 2, nullptr, nullptr},
    {"DELETE FROM [Department]", 4, nullptr, nullptr},
    {"DELETE FROM [HostivaRoot]", 1, nullptr, nullptr},
    {"DELETE FROM [Layer]", 1, nullptr, nullptr},
    {"DELETE FROM [Operator]", 2, nullptr, nullptr},
    {"DELETE FROM [Purview]", 11, nullptr, nullptr},
    // Decimals of more than 15 significant digits stay exact in SQL text and = finds them.
    {"INSERT INTO DecimalProbe (decV) VALUES (123456789012345678901234.5678)", 1, nullptr, nullptr},
    {"SELECT * FROM DecimalProbe WHERE decV = 123456789012345678901234.5678", 1, "decV",
     "123456789012345678901234.5678",
     "INSERT INTO DecimalProbe (decV) VALUES (123456789012345678901234.5678)"},
    {"SELECT * FROM DecimalProbe WHERE decV = 123456789012345678901234.50000", 1, "decV",
     "123456789012345678901234.5000",
     "INSERT INTO DecimalProbe (decV) VALUES (123456789012345678901234.5)"},
    {"SELECT * FROM DecimalProbe WHERE decV = -123456789012345678901234.5678", 1, "decV",
     "-123456789012345678901234.5678",
     "INSERT INTO DecimalProbe (decV) VALUES (-123456789012345678901234.5678)"},
    {"SELECT * FROM DecimalProbe WHERE decV <> 123456789012345678901234.5678 ORDER BY nID", 1,
     "decV", "1.5000", "INSERT INTO DecimalProbe (decV) VALUES (123456789012345678901234.5678)"},
    {"SELECT * FROM DecimalProbe WHERE decV IN (123456789012345678901234.5678, 1.5) ORDER BY nID",
     2, "decV", "1.5000", "INSERT INTO DecimalProbe (decV) VALUES (123456789012345678901234.5678)"},
    {"SELECT * FROM DecimalProbe WHERE decV = 123456789012345678901234.5679", 0, nullptr, nullptr,
     "INSERT INTO DecimalProbe (decV) VALUES (123456789012345678901234.5678)"},
    {"SELECT * FROM DecimalProbe WHERE decV = 1234567890123456789012.3456", 1, "nID", "1",
     "UPDATE DecimalProbe SET decV = 1234567890123456789012.3456 WHERE nID=1"},
    {"SELECT * FROM DecimalProbe WHERE decV = 12345678901234567", 1, "decV",
     "12345678901234567.0000", "INSERT INTO DecimalProbe (decV) VALUES (12345678901234567.0000)"},
    {"SELECT * FROM District WHERE sCode='D01'", 1, "sName", "东区"},
    {"SELECT * FROM Building WHERE nDistrictID=1", 2, "sCode", "B01"},
    {"SELECT * FROM Job WHERE sCode='J2'", 1, "sName", "文员"},
    {"SELECT * FROM Room", 4, "nBeds", "4"},
    {"SELECT * FROM Building ORDER BY nID", 3, "sCode", "B01"},
    {"SELECT * FROM Building WHERE nID=3", 1, "sCode", "B03"},
    {"SELECT * FROM Building WHERE sCode LIKE '%二%' OR sName LIKE '%二%' ORDER BY sCode", 1,
     "sName", "二号楼"},
    {"SELECT * FROM Building WHERE sCode LIKE '%b0%' OR sName LIKE '%b0%' ORDER BY sCode", 3,
     "sCode", "B01"},
    {"SELECT * FROM Building WHERE sCode='b01' OR sName='b01'", 1, "sCode", "B01"},
    {"SELECT * FROM BuildingLinkLayerObj ORDER BY nObjID", 1, "nObjID", "1"},
    {"SELECT * FROM Class WHERE nID=1", 1, "sName", "甲班"},
    {"SELECT * FROM Department ORDER BY nID", 4, "sGrade", ""},
    {"SELECT * FROM Department WHERE nID=3", 1, "sName", "人事科"},
    {"SELECT * FROM Department WHERE sCode LIKE '%部%' OR sName LIKE '%部%' ORDER BY sCode", 2,
     "sCode", "01"},
    {"SELECT * FROM Department WHERE sCode='01' OR sName='01'", 1, "sName", "行政部"},
    {"SELECT * FROM Department WHERE sGrade <> ''", 3, nullptr, nullptr},
    {"SELECT * FROM Department WHERE sGrade = ''", 1, "sName", "公司"},
    {"SELECT * FROM Department WHERE sGrade='0101'", 1, "sCode", "0101"},
    {"SELECT * FROM Department WHERE sGrade=''", 1, "sCode", "0"},
    {"SELECT * FROM Department WHERE sName='技术部'", 1, "sGrade", "02"},
    {"SELECT * FROM District ORDER BY nID", 2, "sCode", "D01"},
    {"SELECT * FROM District ORDER BY sCode", 2, "sName", "东区"},
    {"SELECT * FROM District WHERE nID=2", 1, "sRemark", "west"},
    {"SELECT * FROM District WHERE sCode LIKE '%区%' OR sName LIKE '%区%' ORDER BY sCode", 2,
     "sCode", "D01"},
    {"SELECT * FROM District WHERE sCode='d02' OR sName='d02'", 1, "sName", "西区"},
    {"SELECT * FROM District", 2, nullptr, nullptr},
    {"SELECT * FROM DistrictLinkLayerObj ORDER BY nObjID", 1, nullptr, nullptr},
    {"SELECT * FROM HostivaRoot", 1, "sName", "root"},
    {"SELECT * FROM InOut ORDER BY nID", 4, "dtIn", "2006-01-10"},
    {"SELECT * FROM InOut WHERE nID=3", 1, "dtOut", "2006-03-15"},
    {"SELECT * FROM InOut", 4, nullptr, nullptr},
    {"SELECT * FROM Job ORDER BY nID", 2, "sCode", "J1"},
    {"SELECT * FROM Job WHERE nID=1", 1, "sName", "工程师"},
    {"SELECT * FROM Job WHERE sCode LIKE '%j%' OR sName LIKE '%j%' ORDER BY sCode", 2, "sCode",
     "J1"},
    {"SELECT * FROM Job WHERE sCode='J1' OR sName='J1'", 1, "sName", "工程师"},
    {"SELECT * FROM Job WHERE sName='文员'", 1, "sCode", "J2"},
    {"SELECT * FROM Job", 2, nullptr, nullptr},
    {"SELECT * FROM Layer ORDER BY nID", 1, "sName", "L1"},
    {"SELECT * FROM LayerObj ORDER BY nID", 1, "nLayerID", "1"},
    {"SELECT * FROM LevyxBill WHERE nID=1", 1, "decTotalMoney", "300.00"},
    {"SELECT * FROM LevyxItem ORDER BY sName", 2, nullptr, nullptr},
    {"SELECT * FROM LevyxItem WHERE nID=2", 1, "sRemark", "refundable"},
    {"SELECT * FROM LevyxItem WHERE sName LIKE '%费%' ORDER BY sName", 1, "sName", "住宿费"},
    {"SELECT * FROM LevyxItem WHERE sName='押金'", 1, "nID", "2"},
    {"SELECT * FROM MeterPersonCFDet WHERE nCFID=1 AND nID<>0", 1, "sExpress", "金额/人数"},
    {"SELECT * FROM MeterPersonCFDet WHERE nID=1", 1, "sName", "人均"},
    {"SELECT * FROM MeterRoomCFDet WHERE nCFID=1 AND nID<>1", 1, "sName", "金额"},
    {"SELECT * FROM MeterRoomCFDet WHERE nID=2", 1, "bTarget", "-1"},
    {"SELECT * FROM MeterType ORDER BY nID", 1, "sName", "电表"},
    {"SELECT * FROM MeterType WHERE nID=1", 1, nullptr, nullptr},
    {"SELECT * FROM Operator ORDER BY nID", 2, "sName", "admin"},
    {"SELECT * FROM Person ORDER BY nID", 4, "sCode", "P001"},
    {"SELECT * FROM Person WHERE nDepartID=4", 2, "sCode", "P003"},
    {"SELECT * FROM Person WHERE nID=3 ", 1, "dtCancellation", "2006-05-01"},
    {"SELECT * FROM Person WHERE nID=2", 1, "bCancellation", "0"},
    {"SELECT * FROM Person WHERE sCode LIKE '%P00%' OR sName LIKE '%P00%' ORDER BY sCode", 4,
     nullptr, nullptr},
    {"SELECT * FROM Person WHERE sCode='P003'", 1, "sName", "王五"},
    {"SELECT * FROM Person WHERE sCode='zhao liu' OR sName='zhao liu' ORDER BY sCode", 1, "sCode",
     "P004"},
    {"SELECT * FROM Person WHERE sCode='P002' OR sName='P002'", 1, "sName", "李四"},
    {"SELECT * FROM Person", 4, nullptr, nullptr},
    {"SELECT * FROM Purview ORDER BY nOpID", 11, nullptr, nullptr},
    {"SELECT * FROM Purview WHERE nOpID=1 AND nType=12", 1, nullptr, nullptr},
    {"SELECT * FROM Purview WHERE nOpID=-1 AND nType=1", 0, nullptr, nullptr},
    {"SELECT * FROM Purview", 11, nullptr, nullptr},
    {"SELECT * FROM ReadMeterPeriod WHERE nID=2", 1, "nMonth", "2"},
    {"SELECT * FROM Room ORDER BY nID", 4, "sCode", "101"},
    {"SELECT * FROM Room WHERE nBuildingID IN (SELECT nID FROM Building WHERE nDistrictID=1)", 3,
     nullptr, nullptr},
    {"SELECT * FROM Room WHERE nBuildingID=1", 2, nullptr, nullptr},
    {"SELECT * FROM Room WHERE nID=4", 1, "sCode", "301"},
    {"SELECT * FROM Room WHERE sCode LIKE '%10%' ORDER BY sCode", 2, "sCode", "101"},
    {"SELECT * FROM RoomLinkLayerObj ORDER BY nObjID", 1, nullptr, nullptr},
    {"SELECT * FROM RoomThingCount", 1, "nCount", "2"},
    {"SELECT * FROM RoomThingInOut ORDER BY nID", 1, nullptr, nullptr},
    {"SELECT * FROM System WHERE sKey <> 'DataVer' AND sKey <> 'DataName'", 2, nullptr, nullptr},
    {"SELECT * FROM System WHERE sKey = 'AmendExample'", 1, "sValue", "1"},
    {"SELECT * FROM System WHERE sKey = 'DataVer'", 1, "sValue", "510   "},
    {"SELECT * FROM System WHERE sKey='DataName'", 1, "sValue", "Hostiva"},
    {"SELECT * FROM System WHERE sKey='DataVer'", 1, nullptr, nullptr},
    {"SELECT * FROM Thing ORDER BY nID", 1, "sName", "床"},
    {"SELECT * FROM [Department] ORDER BY [sCode]", 4, "sCode", "0"},
    {"SELECT * FROM [Department] WHERE sGrade LIKE '01_%' ORDER BY LEN(sGrade),sCode", 1, "sCode",
     "0101"},
    {"SELECT * FROM [Department] WHERE nID<>1 AND sCode='01'", 1, "sGrade", "01"},
    {"SELECT * FROM [Room] WHERE nBuildingID=1", 2, nullptr, nullptr},
    {"SELECT * FROM [Department] WHERE sGrade='02'", 1, "sName", "技术部"},
    {"SELECT * FROM [Department] WHERE sGrade=''", 1, nullptr, nullptr},
    {"SELECT * FROM [Department] WHERE LEFT(sGrade, 2)='01'", 2, "sCode", "01"},
    {"SELECT * FROM [Department] WHERE len(sGrade)=4 AND sGrade>'0100' AND left(sGrade, 2)='01' "
     "ORDER BY sGrade DESC",
     1, "sName", "人事科"},
    {"SELECT * FROM [Job] WHERE nID=2", 1, "sCode", "J2"},
    {"SELECT * FROM v_ReadMeterEx WHERE nID=2", 1, "decPrevValue", "100.50"},
    {"SELECT Building.* FROM Building ORDER BY Building.sCode", 3, "sCode", "B01"},
    {"SELECT Building.*, District.sName AS sDistrict FROM Building LEFT JOIN District ON "
     "Building.nDistrictID=District.nID ",
     3, "sDistrict", "东区"},
    {"SELECT Building.*, District.sName AS sDistrict FROM Building LEFT JOIN District ON "
     "Building.nDistrictID=District.nID WHERE nDistrictID=2 ORDER BY Building.sCode",
     1, "sDistrict", "西区"},
    {"SELECT InOut.*, Person.sName AS sPerson FROM InOut LEFT JOIN Person ON "
     "InOut.nPersonID=Person.nID WHERE dtOut IS NULL AND nRoomID=1",
     1, "sPerson", "张三"},
    {"SELECT InOut.*, Person.sName AS sPerson, Room.sCode AS sRoom, InOut.nBed+1 AS nBedName "
     "FROM (InOut LEFT JOIN Person ON InOut.nPersonID=Person.nID) LEFT JOIN Room ON "
     "InOut.nRoomID=Room.nID WHERE ((dtOut >= #2006-03-01# AND dtOut < #2006-04-01#) OR "
     "((dtOut >= #2006-03-01# OR dtOut IS NULL) AND dtIn < #2006-04-01#)) AND InOut.nID NOT IN "
     "(SELECT nInOutID FROM LevyxCert WHERE nItemID=2) ",
     3, "nBedName", "2"},
    {"SELECT InOut.*, Person.sName AS sPerson, Room.sCode AS sRoom, InOut.nBed+1 AS nBedName "
     "FROM (InOut LEFT JOIN Person ON InOut.nPersonID=Person.nID) LEFT JOIN Room ON "
     "InOut.nRoomID=Room.nID WHERE ((dtOut >= #2006-03-01# AND dtOut < #2006-04-01#) OR "
     "((dtOut >= #2006-03-01# OR dtOut IS NULL) AND dtIn < #2006-03-20#)) AND InOut.nID NOT IN "
     "(SELECT nInOutID FROM LevyxCert WHERE nItemID=2)  AND Room.nBuildingID IN (SELECT nID FROM "
     "Building WHERE nDistrictID=1)",
     2, "sRoom", "102"},
    {"SELECT InOut.*, Person.sName AS sPersonName, Person.sCode AS sPersonCode, Person.nSex AS "
     "nPersonSex FROM InOut LEFT JOIN Person ON InOut.nPersonID=Person.nID WHERE InOut.nID=4",
     1, "sPersonName", "Zhao Liu"},
    {"SELECT InOut.*, Person.sName AS sPersonName, Person.sCode AS sPersonCode, Person.nSex AS "
     "nPersonSex FROM InOut LEFT JOIN Person ON InOut.nPersonID=Person.nID WHERE nRoomID=1 AND "
     "nBed=0 AND dtOut IS NULL",
     1, "nPersonSex", "0"},
    {"SELECT InOut.*, Person.sName AS sPersonName, Person.sCode AS sPersonCode, Room.sCode AS "
     "sRoom FROM (InOut LEFT JOIN Person ON InOut.nPersonID=Person.nID) LEFT JOIN Room ON "
     "InOut.nRoomID=Room.nID WHERE nRoomID=2 AND nBed=1 AND dtOut IS NULL",
     1, "sRoom", "102"},
    {"SELECT InOut.*,Person.sName AS sPersonName, Person.sCode AS sPersonCode, Person.nSex FROM "
     "InOut LEFT JOIN Person ON InOut.nPersonID=Person.nID WHERE nRoomID=1 AND dtOut IS NULL ",
     1, "nSex", "0"},
    {"SELECT InOut.nBed, InOut.dtOut, InOut.sOutRemark, Person.sCode AS sPersonCode, Person.sName "
     "AS sPersonName, Room.sCode AS sRoom FROM (InOut LEFT JOIN Person ON "
     "InOut.nPersonID=Person.nID) LEFT JOIN Room ON InOut.nRoomID=Room.nID WHERE InOut.nID=3",
     1, "dtOut", "2006-03-15"},
    {"SELECT InOut.nID, InOut.nBed, Person.sCode AS sPersonCode, Person.sName AS sPersonName, "
     "Room.sCode AS sRoom FROM (InOut LEFT JOIN Person ON InOut.nPersonID=Person.nID) LEFT JOIN "
     "Room ON InOut.nRoomID=Room.nID WHERE dtOut IS NULL AND Room.sCode LIKE '%10%'",
     2, nullptr, nullptr},
    {"SELECT InOut.nID, InOut.nBed, Person.sCode AS sPersonCode, Person.sName AS sPersonName, "
     "Room.sCode AS sRoom FROM (InOut LEFT JOIN Person ON InOut.nPersonID=Person.nID) LEFT JOIN "
     "Room ON InOut.nRoomID=Room.nID WHERE dtOut IS NULL AND Room.sCode='201'",
     1, "sPersonCode", "P004"},
    {"SELECT InOut.nID, InOut.nBed, Person.sCode, Person.sName, Room.sCode AS sRoom FROM (InOut "
     "LEFT JOIN Person ON InOut.nPersonID=Person.nID) LEFT JOIN Room ON InOut.nRoomID=Room.nID "
     "WHERE dtOut IS NULL AND (Person.sCode LIKE '%李%' OR Person.sName LIKE '%李%')",
     1, "sName", "李四"},
    {"SELECT InOut.nID, InOut.nBed, Person.sCode, Person.sName, Room.sCode AS sRoom FROM (InOut "
     "LEFT JOIN Person ON InOut.nPersonID=Person.nID) LEFT JOIN Room ON InOut.nRoomID=Room.nID "
     "WHERE dtOut IS NULL AND (Person.sCode='p001' OR Person.sName='p001')",
     1, "sRoom", "101"},
    {"SELECT LevyxBill.*, Person.sName AS sPerson, Room.sCode AS sRoom FROM (LevyxBill LEFT JOIN "
     "Person ON LevyxBill.nPersonID=Person.nID) LEFT JOIN Room ON LevyxBill.nRoomID=Room.nID "
     "WHERE YEAR(LevyxBill.dtBill)=2006 AND MONTH(LevyxBill.dtBill)=3",
     1, "dtBill", "2006-03-09 14:20:00"},
    {"SELECT LevyxCert.*, LevyxItem.sName AS sItemName FROM (LevyxCert LEFT JOIN InOut ON "
     "LevyxCert.nInOutID=InOut.nID)LEFT JOIN LevyxItem ON LevyxCert.nItemID=LevyxItem.nID WHERE "
     "(InOut.nRoomID=1 AND InOut.nPersonID=1 AND LevyxCert.bAcceptFinish=0) OR (LevyxCert.nID IN "
     "(SELECT nCertID FROM LevyxDet WHERE nBillID=1))",
     2, "sItemName", "住宿费"},
    {"SELECT LevyxCert.*, LevyxItem.sName AS sItemName FROM (LevyxCert LEFT JOIN InOut ON "
     "LevyxCert.nInOutID=InOut.nID)LEFT JOIN LevyxItem ON LevyxCert.nItemID=LevyxItem.nID WHERE "
     "InOut.nRoomID=1 AND InOut.nPersonID=1",
     2, "decMoney", "300.00"},
    {"SELECT LevyxCert.nID AS nCertID, LevyxCert.*, InOut.*,Person.sName AS sPerson, Room.sCode "
     "AS sRoom, InOut.nBed+1 AS nBedName FROM ((LevyxCert LEFT JOIN InOut ON "
     "LevyxCert.nInOutID=InOut.nID)LEFT JOIN Person ON InOut.nPersonID=Person.nID)LEFT JOIN Room "
     "ON InOut.nRoomID=Room.nID WHERE LevyxCert.nItemID=1 ",
     2, "InOut.nID", "1"},
    {"SELECT LevyxCert.nID FROM (LevyxCert LEFT JOIN InOut ON LevyxCert.nInOutID=InOut.nID)WHERE "
     "InOut.nRoomID=1 AND InOut.nPersonID=1 AND LevyxCert.bAcceptFinish=0",
     1, "nID", "2"},
    {"SELECT LevyxDet.nCertID FROM LevyxDet WHERE nBillID=1", 1, "nCertID", "1"},
    {"SELECT MAX(dtBill) AS dtMax, MIN(dtBill) AS dtMin FROM LevyxBill", 1, "dtMin",
     "2006-03-09 14:20:00"},
    {"SELECT MAX(dtIn) AS dtMaxIn, MAX(dtOut) AS dtMaxOut FROM InOut", 1, "dtMaxOut", "2006-03-15"},
    {"SELECT MeterRoomCF.*, MeterType.sName AS sTypeName FROM MeterRoomCF LEFT JOIN MeterType ON "
     "MeterRoomCF.nMeterTypeID=MeterType.nID ORDER BY MeterType.nID",
     1, "sTypeName", "电表"},
    {"SELECT Person.sName, Room.sCode AS sRoom, nBed FROM (InOut LEFT JOIN Person ON "
     "InOut.nPersonID=Person.nID) LEFT JOIN Room ON InOut.nRoomID=Room.nID WHERE dtOut IS NULL "
     "AND nPersonID=1 AND InOut.nID<>1",
     0, nullptr, nullptr},
    {"SELECT Person.sName, Room.sCode AS sRoom, nBed FROM (InOut LEFT JOIN Person ON "
     "InOut.nPersonID=Person.nID) LEFT JOIN Room ON InOut.nRoomID=Room.nID WHERE dtOut IS NULL "
     "AND nPersonID=2",
     1, "sRoom", "102"},
    {"SELECT Room.*, Building.sName AS sBuilding, District.sName AS sDistrict FROM (Room LEFT "
     "JOIN Building ON Room.nBuildingID=Building.nID) LEFT JOIN District ON "
     "Building.nDistrictID=District.nID",
     4, "sBuilding", "一号楼"},
    {"SELECT Room.*, Room.nID AS nRoomID, Building.sName AS sBuilding, District.sName AS "
     "sDistrict FROM (Room LEFT JOIN Building ON Room.nBuildingID=Building.nID) LEFT JOIN "
     "District ON Building.nDistrictID=District.nID WHERE Room.nID IN (3,4)",
     2, "nRoomID", "3"},
    {"SELECT TOP 1 * FROM v_ReadMeter WHERE nRoomID=1 AND nMeterTypeID=1 AND nYear*100+nMonth<"
     "200603 ORDER BY nYear*100+nMonth DESC",
     1, "decValue", "120.25"},
    {"SELECT max(sGrade) AS sMaxGrade FROM Department WHERE sGrade LIKE '01__'", 1, "sMaxGrade",
     "0101"},
    {"SELECT nID, sCode, nBeds FROM Room WHERE sCode LIKE '%0%'", 4, nullptr, nullptr},
    {"SELECT nID, sCode, nBeds FROM Room WHERE sCode='301'", 1, "nBeds", "1"},
    {"SELECT nID, sCode, nBeds, IIF(nSex=0, '(男)' , IIF(nSex=1, '(女)', '')) AS sSex FROM Room "
     "WHERE sCode LIKE '%10%'",
     2, "sSex", "(男)"},
    {"SELECT nID, sCode, nBeds, IIF(nSex=0, '(男)' , IIF(nSex=1, '(女)', '')) AS sSex FROM Room "
     "WHERE sCode='102'",
     1, "sSex", "(女)"},
    {"SELECT nID, sCode, sName, IIF(nSex=0, '(男)' , IIF(nSex=1, '(女)', '')) AS sSex FROM "
     "Person WHERE (bCancellation IS NULL OR bCancellation=0) AND (sCode LIKE '%P00%' OR sName "
     "LIKE '%P00%') ORDER BY sCode",
     3, "sSex", "(男)"},
    {"SELECT nID, sCode, sName, IIF(nSex=0, '(男)' , IIF(nSex=1, '(女)', '')) AS sSex FROM "
     "Person WHERE (bCancellation IS NULL OR bCancellation=0) AND (sCode='P003' OR sName='P003') "
     "ORDER BY sCode",
     0, nullptr, nullptr},
    {"SELECT v_ReadMeter.* FROM v_ReadMeter INNER JOIN (SELECT MAX(nYear*100+nMonth) AS "
     "YearMonth, nRoomID FROM v_ReadMeter WHERE nMeterTypeID=1 AND nYear*100+nMonth<200603 AND "
     "nRoomID IN (1,2) GROUP BY nRoomID ) AS a ON v_ReadMeter.nYear*100+v_ReadMeter.nMonth="
     "a.YearMonth AND v_ReadMeter.nRoomID=a.nRoomID WHERE nMeterTypeID=1",
     2, "decValue", "120.25"},
};

void PrintTo(const SqlCase& c, std::ostream* os) {
    *os << c.sql;
}

class QuotedSql : public DataSetTest, public ::testing::WithParamInterface<SqlCase> {};

// anyOrder: the backend may give rows in another order than the file's table order.
void ExpectCase(const db::ConnectionPtr& connection, const SqlCase& c, bool anyOrder) {
    const QString sql = QString::fromUtf8(c.sql);
    connection->BeginTrans();
    if (c.before)
        connection->Execute(QString::fromUtf8(c.before));
    if (!sql.startsWith(QLatin1String("SELECT"))) {
        EXPECT_EQ(connection->Execute(sql), c.rows);
    } else {
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(sql, connection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        EXPECT_EQ(rs->GetRecordCount(), c.rows);
        if (c.column) {
            ASSERT_FALSE(rs->adoEOF);
            if (anyOrder && !sql.contains(QLatin1String("ORDER BY"))) {
                // Without ORDER BY the rows come in no set order: the value is one of them.
                QStringList values;
                for (; !rs->adoEOF; rs->MoveNext())
                    values << rs->GetCollect(c.column).ToString();
                EXPECT_TRUE(values.contains(QString::fromUtf8(c.firstValue)))
                    << values.join(u',').toStdString();
            } else {
                EXPECT_EQ(rs->GetCollect(c.column).ToString(), QString::fromUtf8(c.firstValue));
            }
        }
        rs->Close();
    }
    connection->RollbackTrans();
}

TEST_P(QuotedSql, RunsAsWrittenAndYieldsTheExpectedRows) {
    ExpectCase(conn_, GetParam(), false);
}

// The same text on a server data set holding the same rows gives the same answer.
TEST_P(QuotedSql, RunsAsWrittenOnTheServerWithTheSameAnswer) {
    const QString server = ServerConnectionString();
    if (server.isEmpty())
        GTEST_SKIP() << "no test server (HOSTIVA_TEST_PG_SOCKET not set)";
    static db::ConnectionPtr connection = [&] {
        db::ConnectionPtr c = db::CreateConnection();
        c->Open(server);
        return c;
    }();
    ExpectCase(connection, GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(EverySqlText, QuotedSql, ::testing::ValuesIn(kCases));

class BothBackends : public DataSetTest {};

// An empty text is no NULL, and whole numbers keep their sign and their extremes, read from a
// file and from the server alike.
TEST_F(BothBackends, EmptyTextsNullsAndSignedNumbersReadBackAsStored) {
    std::vector<db::ConnectionPtr> connections{conn_};
    if (const QString server = ServerConnectionString(); !server.isEmpty()) {
        connections.push_back(db::CreateConnection());
        connections.back()->Open(server);
    }
    for (const db::ConnectionPtr& connection : connections) {
        const bool onServer = connections.size() > 1 && connection == connections.back();
        connection->BeginTrans();
        connection->Execute(QStringLiteral(
            "INSERT INTO Room (sCode, sRemark, nBuildingID, nBeds) VALUES ('', NULL, "
            "-2147483648, -7), ('R2', '', 2147483647, 0)"));
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QStringLiteral("SELECT sCode, sRemark, nBuildingID, nBeds, -nBeds AS nBack "
                                "FROM Room WHERE nBeds <= 0 ORDER BY nBeds"),
                 connection, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
        ASSERT_EQ(rs->GetRecordCount(), 2) << onServer;
        EXPECT_FALSE(rs->GetCollect("sCode").IsNull()) << onServer;
        EXPECT_EQ(rs->GetCollect("sCode").ToString(), QString()) << onServer;
        EXPECT_TRUE(rs->GetCollect("sRemark").IsNull()) << onServer;
        EXPECT_EQ(rs->GetCollect("nBuildingID").ToInt32(), -2147483647 - 1) << onServer;
        EXPECT_EQ(rs->GetCollect("nBeds").ToString(), QStringLiteral("-7")) << onServer;
        EXPECT_EQ(rs->GetCollect("nBack").ToInt32(), 7) << onServer;
        rs->MoveNext();
        EXPECT_FALSE(rs->GetCollect("sRemark").IsNull()) << onServer;
        EXPECT_EQ(rs->GetCollect("nBuildingID").ToString(), QStringLiteral("2147483647"))
            << onServer;
        rs->Close();
        connection->RollbackTrans();
    }
}

} // namespace
