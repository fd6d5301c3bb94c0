#include "data/DataSetMaker.h"
#include "data/DataVersions.h"
#include "data/OperatorPassword.h"
#include "data/tests/MadeDataSetTest.h"
#include "data/tests/SqliteReader.h"

#include <QFile>

namespace {

using DataSetRowsTest = MadeDataSetTest;

TEST_F(DataSetRowsTest, TemplatesHoldDefaultRowsOnlyInTheTablesTheUpgradeEmpties) {
    for (int version : datasets::kTemplateVersions) {
        SqliteReader db(Make(version, datasets::DataSetContent::Defaults));
        for (const QString& table : db.Tables()) {
            const bool emptiedByUpgrade =
                QStringList{"Department", "HostivaRoot", "Layer", "Purview", "Operator"}.contains(
                    table);
            if (table == "System")
                EXPECT_EQ(db.Count(table), 2) << version; // DataVer and DataName
            else if (emptiedByUpgrade)
                EXPECT_GT(db.Count(table), 0) << version << " " << table.toStdString();
            else
                EXPECT_EQ(db.Count(table), 0) << version << " " << table.toStdString();
        }
        EXPECT_EQ(db.Value("SELECT sGrade FROM Department WHERE nID = 1"), "");
    }
}

TEST_F(DataSetRowsTest, AdministratorHoldsEveryRightItsVersionKnows) {
    struct Case {
        int version;
        QString rights;
    };
    const Case cases[] = {{100, "1,2,3,4,5,6,7,10"},
                          {400, "1,2,3,4,5,6,7,10"},
                          {500, "1,2,3,4,5,6,7,10,11,12"},
                          {510, "1,2,3,4,5,6,7,10,11,12"}};
    for (const Case& c : cases) {
        SqliteReader db(Make(c.version, datasets::DataSetContent::Defaults));
        EXPECT_EQ(db.Rows("SELECT nType FROM Purview WHERE nOpID = 1 ORDER BY nType").join(','),
                  c.rights)
            << c.version;
    }
}

TEST_F(DataSetRowsTest, ExampleOperatorsHaveEmptyPasswordsAndTheirRights) {
    SqliteReader db(Make(510, datasets::DataSetContent::Example));
    EXPECT_EQ(db.Rows("SELECT nType FROM Purview WHERE nOpID = 1 ORDER BY nType").join(','),
              "1,2,3,4,5,6,7,10,11,12");
    EXPECT_EQ(db.Rows("SELECT nType FROM Purview WHERE nOpID = 2 ORDER BY nType").join(','),
              "1,3,5,7,11");
    const QStringList operators = db.Rows("SELECT sPwdSalt, sPwdHash FROM Operator ORDER BY nID");
    ASSERT_EQ(operators.size(), 2);
    for (const QString& row : operators) {
        const QStringList saltAndHash = row.split('|');
        EXPECT_TRUE(datasets::VerifyOperatorPassword("", saltAndHash[0], saltAndHash[1]));
        EXPECT_FALSE(datasets::VerifyOperatorPassword(" ", saltAndHash[0], saltAndHash[1]));
    }
    EXPECT_NE(operators[0].section('|', 0, 0), operators[1].section('|', 0, 0)); // own salts
}

TEST_F(DataSetRowsTest, ExampleHoldsAWholeSmallHostel) {
    SqliteReader db(Make(510, datasets::DataSetContent::Example));
    EXPECT_GE(db.Count("District"), 3);
    EXPECT_EQ(db.Rows("SELECT DISTINCT nSex FROM Room ORDER BY nSex").join(','), "0,1,2");
    EXPECT_GE(db.Count("Person"), 30);
    EXPECT_GT(db.Value("SELECT COUNT(*) FROM Department WHERE length(sGrade) = 4").toInt(), 0);
    EXPECT_GT(db.Count("Class"), 0);
    EXPECT_GT(db.Count("Job"), 0);
    EXPECT_GT(db.Count("MeterType"), 0);
    EXPECT_GT(db.Count("LevyxItem"), 0);
    EXPECT_EQ(db.Value("SELECT COUNT(*) FROM System WHERE sKey = 'AmendExample'"), "1");
    EXPECT_GT(db.Value("SELECT COUNT(*) FROM InOut WHERE dtOut IS NULL").toInt(), 10);
    EXPECT_GT(db.Value("SELECT COUNT(*) FROM InOut WHERE dtOut IS NOT NULL").toInt(), 3);
    EXPECT_GT(db.Value("SELECT COUNT(*) FROM Person WHERE bCancellation = 1").toInt(), 0);
}

TEST_F(DataSetRowsTest, ExampleRowsAreConsistent) {
    SqliteReader db(Make(510, datasets::DataSetContent::Example));
    struct Check {
        const char* what;
        const char* sql; // counts the rows that break the rule
    };
    const Check checks[] = {
        {"building of a missing district",
         "SELECT COUNT(*) FROM Building WHERE nDistrictID NOT IN (SELECT nID FROM District)"},
        {"room of a missing building",
         "SELECT COUNT(*) FROM Room WHERE nBuildingID NOT IN (SELECT nID FROM Building)"},
        {"person of a missing department or job",
         "SELECT COUNT(*) FROM Person WHERE nDepartID NOT IN (SELECT nID FROM Department) OR "
         "nJobID NOT IN (SELECT nID FROM Job)"},
        {"class of a missing department",
         "SELECT COUNT(*) FROM Class WHERE nDepartID NOT IN (SELECT nID FROM Department)"},
        {"stay of a missing person or room",
         "SELECT COUNT(*) FROM InOut WHERE nPersonID NOT IN (SELECT nID FROM Person) OR nRoomID "
         "NOT IN (SELECT nID FROM Room)"},
        {"bed outside its room",
         "SELECT COUNT(*) FROM InOut JOIN Room ON InOut.nRoomID = Room.nID WHERE nBed < 0 OR "
         "nBed >= Room.nBeds"},
        {"bed taken twice",
         "SELECT COUNT(*) FROM (SELECT nRoomID, nBed FROM InOut WHERE dtOut IS NULL GROUP BY "
         "nRoomID, nBed HAVING COUNT(*) > 1)"},
        {"person living in two beds",
         "SELECT COUNT(*) FROM (SELECT nPersonID FROM InOut WHERE dtOut IS NULL GROUP BY "
         "nPersonID HAVING COUNT(*) > 1)"},
        {"resident who has left",
         "SELECT COUNT(*) FROM InOut JOIN Person ON InOut.nPersonID = Person.nID WHERE dtOut IS "
         "NULL AND bCancellation = 1"},
        {"man or woman in a room of the other sex",
         "SELECT COUNT(*) FROM InOut JOIN Person ON InOut.nPersonID = Person.nID JOIN Room ON "
         "InOut.nRoomID = Room.nID WHERE Room.nSex IN (0, 1) AND Person.nSex <> Room.nSex"},
        {"stay ending before it began", "SELECT COUNT(*) FROM InOut WHERE dtOut < dtIn"},
        {"date not in the full form",
         "SELECT COUNT(*) FROM InOut WHERE dtIn NOT GLOB "
         "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' OR "
         "(dtOut IS NOT NULL AND length(dtOut) <> 19)"},
        {"department whose parent is missing",
         "SELECT COUNT(*) FROM Department AS D WHERE sGrade <> '' AND NOT EXISTS (SELECT 1 FROM "
         "Department AS P WHERE P.sGrade = substr(D.sGrade, 1, length(D.sGrade) - 2))"},
        {"two rooms with one number",
         "SELECT COUNT(*) FROM (SELECT sCode FROM Room GROUP BY sCode HAVING COUNT(*) > 1)"},
    };
    for (const Check& c : checks)
        EXPECT_EQ(db.Value(c.sql), "0") << c.what;
}

TEST_F(DataSetRowsTest, OlderExampleKeepsTheColumnsAndRightsOfItsVersion) {
    SqliteReader current(Make(510, datasets::DataSetContent::Example));
    SqliteReader v100(Make(100, datasets::DataSetContent::Example));
    EXPECT_EQ(v100.Count("Person"), current.Count("Person"));
    EXPECT_EQ(v100.Count("InOut"), current.Count("InOut"));
    EXPECT_EQ(v100.Value("SELECT sName FROM Person WHERE nID = 1"),
              current.Value("SELECT sName FROM Person WHERE nID = 1"));
    EXPECT_EQ(v100.Value("SELECT COUNT(*) FROM Purview WHERE nType >= 11"), "0");
    EXPECT_EQ(v100.Value("SELECT sValue FROM System WHERE sKey = 'DataVer'"), "100   ");
    EXPECT_EQ(v100.Value("SELECT COUNT(*) FROM System"), "3"); // with AmendExample
}

TEST_F(DataSetRowsTest, RefusesToReplaceAFileUnlessAskedAndLeavesNoPartialFile) {
    const QString path = dir_.filePath("kept.hdb");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kept");
    f.close();
    datasets::DataSetOptions options;
    options.guard = false;
    EXPECT_THROW(datasets::CreateDataSet(path, 510, options), std::runtime_error);
    EXPECT_THROW(datasets::CreateDataSet(dir_.filePath("v.hdb"), 450, options), std::runtime_error);
    EXPECT_FALSE(QFile::exists(dir_.filePath("v.hdb")));
    EXPECT_FALSE(QFile::exists(dir_.filePath("v.hdb.part")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "kept");
}

TEST(OperatorPassword, HashVerifiesOnlyItsOwnPassword) {
    const datasets::OperatorPasswordHash h = datasets::HashOperatorPassword("宿舍2006");
    EXPECT_EQ(h.salt.size(), 32);
    EXPECT_TRUE(h.hash.startsWith("pbkdf2-sha256$10000$"));
    EXPECT_TRUE(datasets::VerifyOperatorPassword("宿舍2006", h.salt, h.hash));
    EXPECT_TRUE(datasets::VerifyOperatorPassword(
        "宿舍2006", h.salt, h.hash.toUpper().replace("PBKDF2-SHA256", "pbkdf2-sha256")));
    struct Refused {
        const char* what;
        QString password, salt, hash;
    };
    const Refused refused[] = {
        {"other password", "宿舍2007", h.salt, h.hash},
        {"other salt", "宿舍2006", QString(32, '0'), h.hash},
        {"empty hash", "宿舍2006", h.salt, ""},
        {"unknown scheme", "宿舍2006", h.salt, QString(h.hash).replace("sha256", "md5")},
        {"short salt", "宿舍2006", h.salt.left(30), h.hash},
        {"no iterations", "宿舍2006", h.salt, QString(h.hash).replace("$10000$", "$0$")},
        {"plain text stored", "宿舍2006", h.salt, "宿舍2006"},
    };
    for (const Refused& r : refused)
        EXPECT_FALSE(datasets::VerifyOperatorPassword(r.password, r.salt, r.hash)) << r.what;
    EXPECT_NE(datasets::HashOperatorPassword("宿舍2006").salt, h.salt);
}

} // namespace
