/*
 * Runs the upgrade dialog on whole data sets and checks the resulting file, the backup, the
 * leftovers and the messages. A test makes or alters the data set first, hands the dialog its
 * version through Prepare and then calls OnButtonUpgrade, which returns when the run is over. The
 * rows are afterwards read from the data file, which by then holds the result. The message log
 * inherited from the fixture shows how the run ended.
 */
#include "UpgradeFixture.h"
#include "data/DataSetMaker.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

using Chain = UpgradeFixture;

TEST_F(Chain, Version100ArrivesAt510WithEveryCopiedRowAndColumn) {
    MakeVersion100();
    // Rows the templates bring in tables that are not emptied stay beside the copied ones.
    Exec(templet + "/300.tem", "INSERT INTO Job (nID, sCode, sName) VALUES (900, 'T', '模板职务')");
    // This row goes into the last template and must come out beside the data set's own keys in
    // System.
    Exec(templet + "/510.tem", "INSERT INTO System (sKey, sValue) VALUES ('TemplateNote', 'kept')");
    Exec(templet + "/510.tem", "INSERT INTO MeterType (nID, sName) VALUES (1, '电表')");
    const QByteArray original = Hash(dataFile);
    // The upgrade replaces dataFile, so the rows to compare with are kept in a copy.
    const QString src = root.filePath("original.db");
    ASSERT_TRUE(QFile::copy(dataFile, src));

    CUpGradeDlg_DD dlg;
    Prepare(dlg, 100);
    auto* edit = static_cast<QLineEdit*>(dlg.GetDlgItem(CUpGradeDlg_DD::IDC_EDIT_BACKUP));
    EXPECT_EQ(edit->text(), backup);
    // Connected before the run starts. The signal fires only when the value changes, so a repeated
    // position is not recorded.
    std::vector<int> positions;
    auto* bar = static_cast<QProgressBar*>(dlg.GetDlgItem(CUpGradeDlg_DD::IDC_PROGRESS));
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) { positions.push_back(v); });
    dlg.OnButtonUpgrade();

    EXPECT_EQ(log.texts, QStringList{QStringLiteral("数据升级成功。")});
    EXPECT_EQ(dlg.m_nDataVer, 510);
    EXPECT_TRUE(dlg.IsDone());
    auto* button = static_cast<QPushButton*>(dlg.GetDlgItem(CUpGradeDlg_DD::IDC_BUTTON_UPGRADE));
    EXPECT_EQ(button->text(), QStringLiteral("关闭"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(Hash(backup), original);
    EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(", ").toStdString();
    // The complete listing also proves that no journal or temporary file stays beside the data
    // set.
    EXPECT_EQ(DataFolder(), (QStringList{"Set1.db", "Set1.db.bak"}));
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.back(), 99);
    EXPECT_TRUE(dlg.WorkName().endsWith("_Set1.db"));
    // The time in the name differs from run to run, so just the length is compared: 14 digits and
    // the 8 characters of _Set1.db.
    EXPECT_EQ(dlg.WorkName().size(), QString("20131216113535_Set1.db").size());
    EXPECT_TRUE(dlg.WorkDir().startsWith(root.path() + "/Program Files/Hostiva/Templet/"))
        << "the program folder keeps its case";

    auto same = [&](const QString& sql) {
        EXPECT_EQ(Rows(dataFile, sql), Rows(src, sql)) << sql.toStdString();
    };
    // These tables are compared with SELECT *, which works only while old and current version have
    // the same columns in the same order.
    for (const char* table :
         {"Layer", "LayerObj", "District", "Building", "Department", "Operator", "HostivaRoot"})
        same(QStringLiteral("SELECT * FROM %1 ORDER BY nID").arg(table));
    for (const char* table : {"DistrictLinkLayerObj", "BuildingLinkLayerObj", "RoomLinkLayerObj"})
        same(QStringLiteral("SELECT * FROM %1 ORDER BY nObjID").arg(table));
    // Here the columns are named, because the current version has more of them than version 100.
    same("SELECT nID, sCode, sName, nDepartID, sRemark FROM Person ORDER BY nID");
    same("SELECT nID, nPersonID, nRoomID, nBed, dtIn, dtOut, nInType, nOutType FROM InOut ORDER BY "
         "nID");
    same("SELECT nID, nBuildingID, sCode, sNamexx, sRemark, nBeds FROM Room ORDER BY nID");
    EXPECT_EQ(Rows(dataFile, "SELECT binBackPicture FROM Layer WHERE nID = 1"),
              QStringList{"x'00ff10fe'"})
        << "a picture arrives byte for byte";
    // Fixed counts keep the comparisons above from passing on two empty tables.
    EXPECT_EQ(Rows(dataFile, "SELECT COUNT(*) FROM Person").value(0), "30");
    EXPECT_EQ(Rows(dataFile, "SELECT COUNT(*) FROM InOut").value(0), "60");
    // DISTINCT folds equal rows into one, so a single expected line speaks for all persons.
    EXPECT_EQ(Rows(dataFile, "SELECT DISTINCT nSex, nJobID, sTel, bCancellation FROM Person"),
              QStringList{"<null>|<null>|<null>|0"})
        << "columns the steps do not carry take the template's defaults";
    EXPECT_EQ(Rows(dataFile, "SELECT DISTINCT sInRemark FROM InOut"), QStringList{"<null>"});
    EXPECT_EQ(Rows(dataFile, "SELECT DISTINCT nSex FROM Room"), QStringList{"<null>"});

    // The five emptied tables hold only the data set's rows; rights 11 and 12 once each.
    EXPECT_EQ(Rows(dataFile, "SELECT * FROM Purview ORDER BY nOpID, nType"),
              (QStringList{"1|1", "1|2", "1|11", "1|12", "2|1"}));
    // DataVer is stored with three blanks after the number, six characters in all.
    EXPECT_EQ(Rows(dataFile, "SELECT sKey, sValue FROM System ORDER BY sKey"),
              (QStringList{"Company|示例学校", "DataName|Hostiva", "DataVer|510   ", "Logo|<null>",
                           "TemplateNote|kept"}));
    // The row was put into the 300 template, so it also shows that the later steps carried Job
    // along.
    EXPECT_EQ(Rows(dataFile, "SELECT * FROM Job"), QStringList{"900|T|模板职务"})
        << "a table that is not emptied keeps the template's rows";
    EXPECT_EQ(Rows(dataFile, "SELECT sName FROM MeterType"), QStringList{"电表"});
    EXPECT_EQ(Rows(dataFile, "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(Columns(dataFile, "Person"), Columns(templet + "/510.tem", "Person"))
        << "the result has the schema of the current version";
    EXPECT_EQ(OpenError(dataFile, db::DatabasePassword()), QString())
        << "the result carries the data-set guard";
    // A wrong password must fail too; otherwise the successful opening above would prove nothing
    // about the guard.
    EXPECT_EQ(OpenError(dataFile, "another password"), QStringLiteral("不是有效的密码。"));

    // The log still holds one text after this click, which shows that no second run took place.
    dlg.OnButtonUpgrade();
    EXPECT_EQ(dlg.result(), QDialog::Rejected) << "after success the button closes the dialog";
    EXPECT_EQ(log.texts.size(), 1) << "and starts nothing";
}

TEST_F(Chain, FilesUnderThePasswordOfTheProgramSettingAreUpgraded) {
    // Semicolon, quotes and blanks have a special meaning to many ini readers, so this password
    // shows whether the setting is read whole.
    const QString password = QStringLiteral("Setting;\"Pw\" 20 chars");
    QFile ini(program + "Hostiva.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[Database]\nPassword=%1\n").arg(password).toUtf8());
    ini.close();
    // Checked before anything is stamped: with a password misread here, the failures further down
    // would be hard to trace.
    ASSERT_EQ(db::DatabasePassword(), password);
    // The templates were made before the setting existed, so they are stamped again to match it.
    // The data set is made afterwards for the same reason.
    for (int version : {200, 300, 400, 500, 510})
        db::StampDataSetFile(templet + QStringLiteral("/%1.tem").arg(version), password);
    MakeVersion100(5, 5);

    CUpGradeDlg_DD dlg;
    Prepare(dlg, 100);
    dlg.OnButtonUpgrade();
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("数据升级成功。")});
    EXPECT_EQ(OpenError(dataFile, password), QString());
}

// One person row with every column of its version filled; which of them survive the chain
// shows the column list of each step.
struct ColumnCase {
    int version;
    // Columns whose values must reach version 510. Others come out with the template's default,
    // even where the old version had them.
    QStringList kept;
};

TEST_F(Chain, EachStepCarriesItsPersonAndRoomColumnLists) {
    const ColumnCase cases[] = {
        {200, {"nID", "sCode", "sName", "nSex", "nDepartID", "nJobID", "sRemark"}},
        {300,
         {"nID", "sCode", "sName", "nSex", "nDepartID", "nJobID", "sRemark", "sTel", "sNative",
          "sIdentCode"}},
        {500,
         {"nID", "sCode", "sName", "nSex", "nDepartID", "nJobID", "sRemark", "sTel", "sNative",
          "sIdentCode"}},
    };
    const QStringList all510 = {"nID",
                                "sCode",
                                "sName",
                                "nSex",
                                "nDepartID",
                                "nJobID",
                                "sRemark",
                                "sTel",
                                "sNative",
                                "sIdentCode",
                                "bCancellation",
                                "dtCancellation",
                                "sCancellationRemark"};
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(c.version);
        // The backup of the round before is removed so that each round starts alike.
        QFile::remove(backup);
        datasets::DataSetOptions empty;
        empty.content = datasets::DataSetContent::Empty;
        empty.replace = true;
        datasets::CreateDataSet(dataFile, c.version, empty);
        QStringList names;
        // The column names come from the file just made, so the row fills whatever columns that
        // version has.
        for (const QString& row : Rows(dataFile, "SELECT name FROM pragma_table_info('Person')"))
            names << row;
        // Each column holds its own position, counted from 1. A value that lands in a wrong column
        // is therefore recognised.
        QStringList values;
        for (int i = 0; i < names.size(); ++i)
            values << QString::number(i + 1);
        Exec(dataFile, QStringLiteral("INSERT INTO Person (%1) VALUES (%2)")
                           .arg(names.join(','), values.join(',')));
        Exec(dataFile, "INSERT INTO Room (nID, sCode, sNamexx, nBuildingID, nBeds, sRemark) "
                       "VALUES (7, '101', 'A', 3, 4, 'r')");

        CUpGradeDlg_DD dlg;
        Prepare(dlg, c.version);
        dlg.OnButtonUpgrade();
        ASSERT_EQ(dlg.m_nDataVer, 510);
        QStringList expected;
        for (const QString& column : all510) {
            // The index is -1 when the old version lacks the column. A kept column found at index
            // 3 expects 4; a column not kept expects NULL, or 0 for bCancellation.
            int at = names.indexOf(column);
            const QString fresh = column == "bCancellation" ? "0" : "<null>";
            expected << (c.kept.contains(column) && at >= 0 ? QString::number(at + 1) : fresh);
        }
        // The expected values are joined with the same bar that Rows puts between columns.
        EXPECT_EQ(Rows(dataFile, "SELECT " + all510.join(',') + " FROM Person"),
                  QStringList{expected.join('|')});
        EXPECT_EQ(
            Rows(dataFile, "SELECT nID, sCode, sNamexx, nBuildingID, nBeds, sRemark FROM Room"),
            QStringList{"7|101|A|3|4|r"});
    }
}

TEST_F(Chain, VersionOutsideTheChainRunsNoStepButStillPutsTheCopyBack) {
    // The file is a version-100 data set in every round; just the number handed to the dialog
    // changes. 510 is the end of the chain, 0 and 150 are no step's start.
    for (int version : {510, 0, 150}) {
        SCOPED_TRACE(version);
        MakeVersion100(5, 5);
        QFile::remove(backup);
        const QByteArray original = Hash(dataFile);
        CUpGradeDlg_DD dlg;
        Prepare(dlg, version);
        dlg.OnButtonUpgrade();
        EXPECT_EQ(log.Last(), QStringLiteral("数据升级成功。"));
        // No step ran, so the number stays as given, and the equal hashes below show that the file
        // came back byte for byte.
        EXPECT_EQ(dlg.m_nDataVer, version);
        EXPECT_EQ(Hash(dataFile), original);
        EXPECT_EQ(Hash(backup), original);
        EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(", ").toStdString();
    }
}

TEST_F(Chain, SecondClickAndCloseRequestDuringARunAreRefused) {
    MakeVersion100(200, 400);
    CUpGradeDlg_DD dlg;
    Prepare(dlg, 100);
    dlg.show();
    auto* button = static_cast<QPushButton*>(dlg.GetDlgItem(CUpGradeDlg_DD::IDC_BUTTON_UPGRADE));
    bool sawRunning = false, buttonWasDisabled = false, stillVisible = false;
    // The timer can fire only when the run below lets the event loop work, so the lambda executes
    // in the middle of OnButtonUpgrade. Its findings are stored in flags and tested afterwards.
    QTimer::singleShot(0, &dlg, [&] {
        sawRunning = dlg.IsRunning();
        dlg.OnButtonUpgrade(); // refused: returns at once
        buttonWasDisabled = !button->isEnabled();
        // Both ways of closing are tried, as reject and close enter the dialog by different
        // functions.
        dlg.reject();
        dlg.close();
        stillVisible = dlg.isVisible();
    });
    dlg.OnButtonUpgrade();
    // Without this check the test could pass although the lambda never met a running upgrade.
    EXPECT_TRUE(sawRunning);
    EXPECT_TRUE(buttonWasDisabled);
    EXPECT_TRUE(stillVisible);
    // A single message means that the second click did not start another run.
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("数据升级成功。")});
    EXPECT_EQ(dlg.m_nDataVer, 510);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(dlg.isVisible());
    dlg.reject();
    EXPECT_FALSE(dlg.isVisible()) << "once the run has ended the dialog closes";
}

} // namespace

namespace {

TEST_F(UpgradeFixture, DataVersionStoredAsANumberIsUpgradedLikeItsText) {
    MakeVersion100(5, 5);
    // The new sValue column has no declared type, so SQLite keeps 100 as an integer; a VARCHAR
    // column would have turned it into text. The other values are copied as they are.
    Exec(dataFile, "ALTER TABLE System RENAME TO OldSystem; CREATE TABLE System (sKey "
                   "VARCHAR(50) COLLATE NOCASE, sValue); INSERT INTO System SELECT sKey, CASE WHEN "
                   "sKey = 'DataVer' THEN 100 ELSE sValue END FROM OldSystem; DROP TABLE OldSystem");
    // Makes sure that the rebuilt table really stores a number, without which the test would
    // repeat the ordinary case.
    ASSERT_EQ(Rows(dataFile, "SELECT typeof(sValue) FROM System WHERE sKey = 'DataVer'"),
              QStringList{"integer"});
    CUpGradeDlg_DD dlg;
    Prepare(dlg, 100);
    dlg.OnButtonUpgrade();
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("数据升级成功。")});
    // The result holds the usual six-character text again, not a number.
    EXPECT_EQ(Rows(dataFile, "SELECT sValue FROM System WHERE sKey='DataVer'"),
              QStringList{"510   "});
}

} // namespace
