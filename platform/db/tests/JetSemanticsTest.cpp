// What Jet's SQL means, given alike by a file and by a server catalog holding the same rows
// (also on a server initialised with another locale): exact decimals, one text order and case
// rule, Jet's operators and the names of unnamed results.
#include "DataSetFixture.h"

#include "platform/db/ComError.h"

#include <vector>

namespace {

struct JetCase {
    const char* name;
    const char* sql;
    const char* column;           // read in every row...
    const char* values;           // ...giving these texts, joined by '|' ("(null)" for NULL)
    db::HRESULT error = db::S_OK; // or the error both backends give
    std::vector<const char*> before = {}; // statements run first (rolled back after)
};

const char kLongPositive[] =
    "INSERT INTO DecimalProbe (decV) VALUES (123456789012345678901234.5678)";
const char kLongNegative[] = "INSERT INTO DecimalProbe (decV) VALUES (-12345678901234.5678)";
const char kNoCerts[] = "DELETE FROM LevyxCert";
const char kBigMoney[] =
    "INSERT INTO LevyxCert (nItemID, nInOutID, decMoney) VALUES (1, 1, 1234567890123456.78)";
const char kCent[] = "INSERT INTO LevyxCert (nItemID, nInOutID, decMoney) VALUES (1, 1, 0.01)";

const JetCase kCases[] = {
    // Exact decimals.
    {"SUM of decimals is exact",
     "SELECT SUM(decV) AS s FROM DecimalProbe",
     "s",
     "1.8000",
     {},
     {"INSERT INTO DecimalProbe (decV) VALUES (0.1)",
      "INSERT INTO DecimalProbe (decV) VALUES (0.2)"}},
    {"SUM of long money is exact",
     "SELECT SUM(decMoney) AS s FROM LevyxCert",
     "s",
     "2469135780246913.58",
     {},
     {kNoCerts, kBigMoney, kBigMoney, kCent, kCent}},
    {"MAX of a long decimal is exact",
     "SELECT MAX(decV) AS m FROM DecimalProbe",
     "m",
     "123456789012345678901234.5678",
     {},
     {kLongPositive, kLongNegative}},
    {"MIN by value, not by stored form",
     "SELECT MIN(decV) AS m FROM DecimalProbe",
     "m",
     "-12345678901234.5678",
     {},
     {kLongPositive, kLongNegative}},
    {"AVG keeps the scale when exact",
     "SELECT AVG(decV) AS a FROM DecimalProbe",
     "a",
     "1.7500",
     {},
     {"INSERT INTO DecimalProbe (decV) VALUES (2)"}},
    {"AVG takes every digit a decimal holds",
     "SELECT AVG(decV) AS a FROM DecimalProbe",
     "a",
     "1.6666666666666666666666666667",
     {},
     {"UPDATE DecimalProbe SET decV = 1", "INSERT INTO DecimalProbe (decV) VALUES (2)",
      "INSERT INTO DecimalProbe (decV) VALUES (2)"}},
    {"arithmetic over long money is exact",
     "SELECT decMoney * 2 + 0.01 AS x FROM LevyxCert",
     "x",
     "2469135780246913.57",
     {},
     {kNoCerts, kBigMoney}},
    {"difference of decimals is exact", "SELECT decV - 0.1 AS x FROM DecimalProbe", "x", "1.4000"},
    {"a decimal divided keeps its scale when exact", "SELECT decV / 3 AS x FROM DecimalProbe", "x",
     "0.5000"},
    {"a decimal divided by zero is refused", "SELECT decV / 0 AS x FROM DecimalProbe", "x", nullptr,
     db::DISP_E_DIVBYZERO},
    {"BETWEEN decimals by value",
     "SELECT decV FROM DecimalProbe WHERE decV BETWEEN 1 AND 123456789012345678901234.5678 "
     "ORDER BY decV",
     "decV",
     "1.5000|123456789012345678901234.5678",
     {},
     {kLongPositive, kLongNegative}},
    {"NOT BETWEEN decimals by value",
     "SELECT decV FROM DecimalProbe WHERE decV NOT BETWEEN -20000000000000 AND 2 ORDER BY nID",
     "decV",
     "123456789012345678901234.5678",
     {},
     {kLongPositive, kLongNegative}},
    {"comparison of order by value",
     "SELECT decV FROM DecimalProbe WHERE decV > 12345678901234",
     "decV",
     "123456789012345678901234.5678",
     {},
     {kLongPositive, kLongNegative}},
    {"comparison with a long number",
     "SELECT decV FROM DecimalProbe WHERE decV < 123456789012345678901234.5 ORDER BY decV",
     "decV",
     "-12345678901234.5678|1.5000",
     {},
     {kLongPositive, kLongNegative}},
    {"ORDER BY a decimal by value",
     "SELECT decV FROM DecimalProbe ORDER BY decV DESC",
     "decV",
     "123456789012345678901234.5678|1.5000|-12345678901234.5678",
     {},
     {kLongPositive, kLongNegative}},
    {"INSERT of a text one character too long is refused",
     "INSERT INTO TextProbe (sA) VALUES ('123456789012345678901234567890123456789012345678901')",
     nullptr, nullptr, db::DB_E_ERRORSOCCURRED},
    {"UPDATE of a VARCHAR(50) one character too long is refused",
     "UPDATE TextProbe SET sB = '123456789012345678901234567890123456789012345678901'", nullptr,
     nullptr, db::DB_E_ERRORSOCCURRED},
    {"INSERT of a decimal beyond DECIMAL(28,4) is refused",
     "INSERT INTO DecimalProbe (decV) VALUES (1234567890123456789012345.5)", nullptr, nullptr,
     db::DISP_E_OVERFLOW},
    {"a text of fifty characters fits",
     "SELECT sA FROM TextProbe WHERE LEN(sA) = 50",
     "sA",
     "12345678901234567890123456789012345678901234567890",
     {},
     {"INSERT INTO TextProbe (sA) VALUES ('12345678901234567890123456789012345678901234567890')"}},

    // One text order and one case rule: only A to Z fold.
    {"ORDER BY a name in the file's order", "SELECT sName FROM Person ORDER BY sName", "sName",
     "Zhao Liu|张三|李四|王五"},
    {"ORDER BY texts with marks", "SELECT sA FROM TextProbe ORDER BY sA, nID", "sA",
     "a-c|a_b|ab|Abc|B"},
    {"a text range", "SELECT sA FROM TextProbe WHERE sA > 'a_' AND sA < 'b' ORDER BY sA", "sA",
     "a_b|ab|Abc"},
    {"letters beyond A to Z keep their case", "SELECT nID FROM TextProbe WHERE sB = 'é'", "nID",
     ""},
    {"full-width letters keep their case", "SELECT nID FROM TextProbe WHERE sB LIKE 'Ｆ'", "nID",
     ""},
    {"A to Z fold", "SELECT nID FROM TextProbe WHERE sB = 'X\\'", "nID", "1"},
    {"LCASE and UCASE change every letter",
     "SELECT LCASE(sB) & UCASE(sB) AS s FROM TextProbe WHERE nID IN (2, 3) ORDER BY nID", "s",
     "éÉ|ｆＦ"},

    // Jet's operators.
    {"& joins texts", "SELECT sCode & '-' & sName AS s FROM District ORDER BY sCode", "s",
     "D01-东区|D02-西区"},
    {"& takes NULL as an empty text", "SELECT sRemark & '!' AS s FROM District ORDER BY sCode", "s",
     "!|west!"},
    {"& of NULLs alone is NULL", "SELECT sRemark & sRemark AS s FROM District ORDER BY sCode", "s",
     "(null)|westwest"},
    {"+ joins two text columns", "SELECT sCode + sName AS s FROM District ORDER BY sCode", "s",
     "D01东区|D02西区"},
    {"+ of a NULL text is NULL", "SELECT sRemark + sName AS s FROM District ORDER BY sCode", "s",
     "(null)|west西区"},
    {"+ of numbers still adds", "SELECT nBeds + nSex AS n FROM Room ORDER BY nID", "n", "4|3|5|1"},
    {"a bare flag as the condition", "SELECT sCode FROM Person WHERE bCancellation", "sCode",
     "P003"},
    {"NOT of a bare flag, NULL counting as false",
     "SELECT sCode FROM Person WHERE NOT bCancellation ORDER BY sCode", "sCode", "P001|P002|P004"},
    {"a bare flag beside a comparison",
     "SELECT sCode FROM Person WHERE nSex = 1 OR bCancellation ORDER BY sCode", "sCode",
     "P002|P003"},
    {"a date plus days is a date", "SELECT dtIn + 1 AS d FROM InOut WHERE nID = 1", "d",
     "2006-01-11"},
    {"a date minus days is a date", "SELECT dtIn - 7 AS d FROM InOut WHERE nID = 1", "d",
     "2006-01-03"},
    {"days plus a date, with a fraction", "SELECT 0.5 + dtIn AS d FROM InOut WHERE nID = 4", "d",
     "2006-03-20 21:30:00"},
    {"a date minus a date is days", "SELECT dtOut - dtIn AS n FROM InOut WHERE nID = 3", "n",
     "134"},
    {"a date compared with a date text",
     "SELECT nID FROM InOut WHERE dtIn > '2006-02-01' ORDER BY nID", "nID", "4"},
    {"a date equal to a date text", "SELECT nID FROM InOut WHERE dtIn = '2006-02-01'", "nID", "2"},
    {"a date in a list of date texts",
     "SELECT nID FROM InOut WHERE dtIn IN ('2006-02-01', '2006-03-20 09:30') ORDER BY nID", "nID",
     "2|4"},
    {"a date compared with a text that is no date", "SELECT nID FROM InOut WHERE dtIn > 'tomorrow'",
     nullptr, nullptr, db::DISP_E_TYPEMISMATCH},
    {"a date compared with a text of month, day and year",
     "SELECT nID FROM InOut WHERE dtIn < '1/15/2006' OR dtIn = '2006/3/20 9:30' ORDER BY nID",
     "nID", "1|3|4"},
    {"a backslash ending a LIKE pattern is a plain character",
     "SELECT sB FROM TextProbe WHERE sB LIKE '%x\\'", "sB", "x\\"},
    {"a backslash inside a LIKE pattern is a plain character",
     "SELECT sB FROM TextProbe WHERE sB LIKE '%\\%'", "sB", "x\\"},
    {"an unnamed aggregate is Expr1000", "SELECT COUNT(*) FROM Person", "Expr1000", "4"},
    {"unnamed results are numbered in order",
     "SELECT sCode, COUNT(*), MAX(nID) + 1 FROM Person GROUP BY sCode ORDER BY sCode", "Expr1001",
     "2|3|4|5"},

    // NULLs come first in ascending order and last in descending order.
    {"ORDER BY puts NULLs first", "SELECT nID FROM InOut ORDER BY dtOut, nID", "nID", "1|2|4|3"},
    {"ORDER BY DESC puts NULLs last", "SELECT nID FROM InOut ORDER BY dtOut DESC, nID", "nID",
     "3|1|2|4"},
    {"ORDER BY ASC puts NULLs first", "SELECT sCode FROM District ORDER BY sRemark ASC", "sCode",
     "D01|D02"},
    {"ORDER BY a result's name", "SELECT sCode, sRemark AS r FROM District ORDER BY r DESC",
     "sCode", "D02|D01"},
    {"ORDER BY a result's place", "SELECT sB, nID FROM TextProbe ORDER BY 1, 2", "nID",
     "4|5|1|2|3"},
    {"ORDER BY an expression", "SELECT nID FROM InOut ORDER BY nOutType + 1 DESC, nID", "nID",
     "3|1|2|4"},
    {"ORDER BY a decimal puts NULLs first",
     "SELECT decV FROM DecimalProbe ORDER BY decV",
     "decV",
     "(null)|1.5000",
     {},
     {"INSERT INTO DecimalProbe (decV) VALUES (NULL)"}},
    {"ORDER BY after UNION",
     "SELECT sRemark AS r FROM District UNION SELECT sRemark FROM Room ORDER BY r", "r",
     "(null)|west"},
    {"ORDER BY in a sub-query with TOP",
     "SELECT nID FROM InOut WHERE nID IN (SELECT TOP 2 nID FROM InOut ORDER BY dtOut DESC, nID "
     "DESC) ORDER BY nID",
     "nID", "3|4"},
    {"TOP takes the NULLs last in descending order",
     "SELECT TOP 1 sCode FROM Person ORDER BY dtCancellation DESC", "sCode", "P003"},
    {"ORDER BY a group that is NULL",
     "SELECT nOutType, COUNT(*) AS n FROM InOut GROUP BY nOutType ORDER BY nOutType", "n", "3|1"},
    {"ORDER BY the key of a table an outer join leaves out",
     "SELECT Class.sName FROM Class LEFT JOIN Department ON Class.nDepartID=Department.nID "
     "ORDER BY Department.nID",
     "sName",
     "乙班|甲班",
     {},
     {"INSERT INTO Class (sName, nDepartID) VALUES ('乙班', 99)"}},
    {"the class list puts a class without its department first",
     "SELECT Class.*, Department.sName AS sDepartment FROM Class LEFT JOIN Department ON "
     "Class.nDepartID=Department.nID  ORDER BY Department.sCode, Class.sName",
     "sName",
     "乙班|甲班",
     {},
     {"INSERT INTO Class (sName, nDepartID) VALUES ('乙班', 99)"}},
    {"the room list puts rooms of a building without its district first",
     "SELECT Room.nID, Room.sCode, Room.nBeds, Room.nBuildingID, Building.sName AS sBuilding, "
     "District.sName AS sDistrict FROM (Room INNER JOIN Building ON Room.nBuildingID=Building.nID) "
     "LEFT JOIN District ON Building.nDistrictID=District.nID WHERE 1=1 ORDER BY District.sCode, "
     "Building.sCode, Room.nBuildingID, Room.sCode",
     "sCode",
     "301|101|102|201",
     {},
     {"UPDATE Building SET nDistrictID = 9 WHERE sCode = 'B03'"}},
    {"the person list puts a person without a code first",
     "SELECT Person.*, Department.sName AS sDepartment, Job.sName AS sJob FROM (Person LEFT JOIN "
     "Department ON Person.nDepartID=Department.nID) LEFT JOIN Job ON Person.nJobID=Job.nID  "
     "ORDER BY Person.sCode",
     "sName",
     "无号|张三|李四|王五|Zhao Liu",
     {},
     {"INSERT INTO Person (sName) VALUES ('无号')"}},

    // / always divides as numbers with fractions; \ divides whole numbers; decimals stay exact.
    {"/ of whole numbers keeps the fraction", "SELECT nBeds / 8 AS x FROM Room ORDER BY nID", "x",
     "0.5|0.25|0.375|0.125"},
    {"/ of whole-number literals keeps the fraction", "SELECT 7 / 2 AS x FROM Job WHERE nID = 1",
     "x", "3.5"},
    {"/ of whole numbers in a condition", "SELECT sCode FROM Room WHERE nBeds / 3 > 1", "sCode",
     "101"},
    {"/ compared with a column", "SELECT sCode FROM Room WHERE nSex = 5 / 2", "sCode", ""},
    {"/ of a NULL is NULL", "SELECT nOutType / 2 AS x FROM InOut ORDER BY nID", "x",
     "(null)|(null)|0.5|(null)"},
    {"/ of a whole number by zero is refused", "SELECT nBeds / 0 AS x FROM Room", "x", nullptr,
     db::DISP_E_DIVBYZERO},
    {"\\ divides whole numbers", "SELECT nBeds \\ 3 AS x FROM Room ORDER BY nID", "x", "1|0|1|0"},
    {"MOD gives the remainder", "SELECT nBeds MOD 3 AS x FROM Room ORDER BY nID", "x", "1|2|0|1"},
    {"\\ and MOD round their operands, a half to the even one",
     "SELECT (6.5 \\ 1) & ' ' & (-7.5 \\ 2) & ' ' & (7.5 MOD 2) & ' ' & (-7 MOD 3) AS x FROM Job "
     "WHERE nID = 1",
     "x", "6 -4 0 -1"},
    {"MOD by zero is refused", "SELECT nBeds MOD 0.4 AS x FROM Room", "x", nullptr,
     db::DISP_E_DIVBYZERO},

    // A date compared with a number is compared as its serial (days since 1899-12-30).
    {"a date compared with a whole number", "SELECT nID FROM InOut WHERE dtIn > 38718 ORDER BY nID",
     "nID", "1|2|4"},
    {"a date compared with a number with a fraction",
     "SELECT nID FROM InOut WHERE dtIn > 38796.3 ORDER BY nID", "nID", "4"},
    {"a number compared with a date", "SELECT nID FROM InOut WHERE 38749 <= dtIn ORDER BY nID",
     "nID", "2|4"},
    {"a date equal to a number", "SELECT nID FROM InOut WHERE dtIn = 38749", "nID", "2"},
    {"a date between numbers",
     "SELECT nID FROM InOut WHERE dtIn BETWEEN 38718 AND 38749.5 ORDER BY nID", "nID", "1|2"},
    {"a date in a list of numbers",
     "SELECT nID FROM InOut WHERE dtIn IN (38749, 38727) ORDER BY nID", "nID", "1|2"},
    {"a date's days compared with a number", "SELECT nID FROM InOut WHERE dtOut - 1 < 38791", "nID",
     "3"},
    {"a time of day before 1899-12-30 counts back from its day",
     "SELECT nID FROM InOut WHERE dtIn < -1.1",
     "nID",
     "1",
     {},
     {"UPDATE InOut SET dtIn = #1899-12-29 06:00# WHERE nID = 1"}},
};

void PrintTo(const JetCase& c, std::ostream* os) {
    *os << c.name;
}

QString Text(const db::Variant& v) {
    return v.IsNull() ? QStringLiteral("(null)") : v.ToString();
}

void ExpectCaseOnce(const db::ConnectionPtr& connection, const JetCase& c);

// The same text comes again on the same connection: the third time it is served by what the
// connection kept of it (its rewrite, how its values are taken out), and means the same.
void ExpectCase(const db::ConnectionPtr& connection, const JetCase& c) {
    for (int time = 1; time <= 3; ++time) {
        SCOPED_TRACE(time);
        ExpectCaseOnce(connection, c);
    }
}

void ExpectCaseOnce(const db::ConnectionPtr& connection, const JetCase& c) {
    const QString sql = QString::fromUtf8(c.sql);
    connection->BeginTrans();
    for (const char* before : c.before)
        connection->Execute(QString::fromUtf8(before));
    try {
        if (!sql.startsWith(QLatin1String("SELECT"))) {
            connection->Execute(sql);
        } else {
            db::RecordsetPtr rs = db::CreateRecordset();
            rs->Open(sql, connection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
            QStringList values;
            for (; !rs->adoEOF; rs->MoveNext())
                values << Text(rs->GetCollect(c.column));
            rs->Close();
            EXPECT_EQ(values.join(u'|').toStdString(), c.values);
        }
        EXPECT_EQ(c.error, db::S_OK) << "accepted";
    } catch (const db::ComError& e) {
        EXPECT_EQ(e.Error(), c.error) << e.Description().toStdString();
    }
    connection->RollbackTrans();
}

class JetSemantics : public DataSetTest, public ::testing::WithParamInterface<JetCase> {
protected:
    static void OnServer(bool foreignLocale, const JetCase& c) {
        const QString server = ServerConnectionString(foreignLocale);
        if (server.isEmpty())
            GTEST_SKIP() << "no such test server";
        db::ConnectionPtr connection = db::CreateConnection();
        connection->Open(server);
        ExpectCase(connection, c);
    }
};

TEST_P(JetSemantics, OnAFile) {
    ExpectCase(conn_, GetParam());
}

TEST_P(JetSemantics, OnTheServerAlike) {
    OnServer(false, GetParam());
}

TEST_P(JetSemantics, OnAServerOfAnotherLocaleAlike) {
    OnServer(true, GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryCase, JetSemantics, ::testing::ValuesIn(kCases));

} // namespace
