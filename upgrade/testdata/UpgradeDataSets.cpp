/*
 * Makes the input files of the upgrade's tests and judges the file that an upgrade leaves behind.
 * The templates are generated once per process, held as bytes and written out on each call of
 * CreateTemplates. CreateVersion100 starts from an empty version-100 file and lets Fill add its
 * rows inside one transaction. Verify lets SQLite recover the file, then compares bytes, and only
 * if these differ opens it through the data layer and compares version and sums with the original.
 * A file that cannot be made ends in an exception, while Verify reports a data-layer error as
 * text.
 */
#include "upgrade/testdata/UpgradeDataSets.h"

#include "data/DataSetMaker.h"
#include "data/DataVersions.h"
#include "platform/db/Db.h"
#include "upgrade/WorkConnection.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <sqlite3.h>
#include <stdexcept>

namespace migrava::testdata {
namespace {

db::ConnectionPtr Open(const QString& path) {
    db::ConnectionPtr connection = db::CreateConnection();
    OpenDataSet(connection, path);
    return connection;
}

// The first column of the first row of a query.
db::Variant Scalar(const db::ConnectionPtr& connection, const QString& sql) {
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(sql, connection);
    // No row gives Null instead of an error, so a System table without DataVer is turned down by
    // the version comparison in Verify.
    db::Variant value = rs->adoEOF ? db::Variant::Null() : rs->GetCollect(0);
    rs->Close();
    return value;
}

// Rows numbered 1..count for an INSERT … SELECT over i.
QString Numbers(int count) {
    // The seed row exists before the limit is tested: a count of 3 gives 1, 2, 3, but a count of 0
    // still gives the row 1.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                          "WHERE i < %1) ")
        .arg(count);
}

// Does not open a transaction itself; the caller holds one around it. The ids in the fixed rows
// are referred to by the generated ones, so both must be changed together.
void Fill(const db::ConnectionPtr& c, const Sizes& sizes) {
    const QStringList fixed = {
        "INSERT INTO System (sKey, sValue) VALUES ('Company', '示例学校'), ('Logo', NULL)",
        "INSERT INTO Operator (nID, sName, sPwdSalt, sPwdHash, sRemark) VALUES "
        "(1, 'admin', 'aa', 'bb', NULL), (2, '张三', NULL, NULL, '查看')",
        "INSERT INTO Purview (nOpID, nType) VALUES (1, 1), (1, 2), (1, 11), (2, 1)",
        "INSERT INTO HostivaRoot (nID, sName, nLayerID, sRemark) VALUES (1, '宿舍', 1, NULL)",
        "INSERT INTO Layer (nID, sName, binBackPicture, sRemark) VALUES "
        "(1, '总图', x'00ff10fe', NULL), (2, '一区', NULL, '备注')",
        "INSERT INTO LayerObj (nID, nLayerID, nType, binObject) VALUES "
        "(1, 1, 1, x'0102'), (2, 1, 2, x'ff00'), (3, 2, 1, NULL)",
        "INSERT INTO District (nID, sCode, sName, sRemark, nLayerID) VALUES "
        "(1, '01', '东区', NULL, 2), (2, '02', '西区', '备注', NULL)",
        "INSERT INTO Building (nID, sCode, sName, nDistrictID, sRemark, nLayerID) VALUES "
        "(1, '01', '一号楼', 1, NULL, NULL), (2, '02', '二号楼', 2, '备注', 0)",
        "INSERT INTO DistrictLinkLayerObj (nObjID, nDistrictID) VALUES (1, 1)",
        "INSERT INTO BuildingLinkLayerObj (nObjID, nBuildingID) VALUES (2, 1)",
        "INSERT INTO RoomLinkLayerObj (nObjID, nRoomID) VALUES (3, 5)",
        "INSERT INTO Department (nID, sCode, sName, sGrade) VALUES (1, NULL, '全部部门', ''), "
        "(2, '01', '教务处', '01'), (3, '02', '后勤处', '02')",
    };
    for (const QString& sql : fixed)
        c->Execute(sql);
    // The building is 1 or 2, the two inserted above. Room 3 gets the code 103, building 2 and,
    // being divisible by 3, a NULL remark.
    c->Execute(Numbers(sizes.rooms) +
               "INSERT INTO Room (nID, sCode, sNamexx, nBuildingID, nBeds, sRemark) "
               "SELECT i, printf('%d', 100 + i), NULL, 1 + i % 2, 4, "
               "IIF(i % 3 = 0, NULL, printf('房间%d', i)) FROM n");
    // The department stays within 1 to 3, the ids inserted above. Person 5 becomes P000005 in
    // department 3 with a NULL remark.
    c->Execute(Numbers(sizes.persons) +
               "INSERT INTO Person (nID, sCode, sName, nDepartID, sRemark) "
               "SELECT i, printf('P%06d', i), printf('姓名%d', i), 1 + i % 3, "
               "IIF(i % 5 = 0, NULL, printf('备注%d', i)) FROM n");
    // Both numbers become divisors in the next statement, where SQLite would answer a remainder by
    // zero with NULL. One is also the right floor because Numbers gives a row even for a count of
    // 0.
    const QString persons = QString::number(qMax(1, sizes.persons));
    const QString rooms = QString::number(qMax(1, sizes.rooms));
    // Days end at 28, so the date exists in every month. With 100 persons and 40 rooms, stay 3 has
    // person 3, room 4, bed 3, an arrival on 2012-04-04 and a departure; an even stay has a NULL
    // dtOut and nOutType 0.
    c->Execute(Numbers(sizes.stays) +
               "INSERT INTO InOut (nID, nPersonID, nRoomID, nBed, dtIn, dtOut, nInType, "
               "nOutType) SELECT i, 1 + (i - 1) % " +
               persons + ", 1 + i % " + rooms +
               ", i % 4, printf('2012-%02d-%02d 00:00:00', 1 + i % 12, 1 + i % 28), "
               "IIF(i % 2 = 1, '2013-06-30 12:30:00', NULL), 1, i % 2 FROM n");
}

} // namespace

// The bytes are made on the first call. If making them throws, the static stays uninitialised and
// the next call tries again.
void CreateTemplates(const QString& folder) {
    // Kept as bytes: a folder of the process would vanish when a forked death test exits.
    static const std::map<int, QByteArray> made = [] {
        std::map<int, QByteArray> files;
        // The folder is deleted when the lambda ends, so each file has to be read into memory
        // before that.
        QTemporaryDir dir;
        datasets::DataSetOptions options;
        options.content = datasets::DataSetContent::Defaults;
        for (int version : datasets::kTemplateVersions) {
            const QString path = dir.filePath(QStringLiteral("%1.tem").arg(version));
            datasets::CreateDataSet(path, version, options);
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("cannot read " + path.toStdString());
            files[version] = file.readAll();
        }
        return files;
    }();
    // The result is not tested here: a folder that could not be made shows up as a failed open in
    // the loop.
    QDir().mkpath(folder);
    for (const auto& [version, bytes] : made) {
        QFile file(folder + QStringLiteral("/%1.tem").arg(version));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
    }
}

void CreateVersion100(const QString& path, const Sizes& sizes) {
    datasets::DataSetOptions options;
    options.content = datasets::DataSetContent::Empty;
    options.replace = true;
    datasets::CreateDataSet(path, 100, options);
    const db::ConnectionPtr c = Open(path);
    // One transaction spares a commit per statement, and an INSERT that throws leaves none of the
    // rows behind.
    c->BeginTrans();
    Fill(c, sizes);
    c->CommitTrans();
    c->Close();
}

QString Verify(const QString& file, const QString& original) {
    // What a kill left in a journal or log beside the file is SQLite's to finish or undo, as
    // the next program to open the file would: the file is judged after that.
    if (QFile::exists(file)) {
        // Opening alone does not recover anything; the first read makes SQLite look at a journal
        // or log, hence the small query. Recovery writes, so the file is opened read-write. A
        // failure is passed over because the checks below meet the same file again, and the handle
        // is closed even when opening failed.
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE,
                            nullptr) == SQLITE_OK)
            sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    {
        // The inner block closes both files before the data layer opens them again. Sizes are
        // compared first, so contents are read only when the lengths agree.
        QFile a(file), b(original);
        if (!a.open(QIODevice::ReadOnly))
            return QStringLiteral("missing");
        if (!b.open(QIODevice::ReadOnly))
            return QStringLiteral("no original to compare with");
        if (a.size() == b.size() && a.readAll() == b.readAll())
            return QStringLiteral("original");
    }
    // What the stays and persons hold, in a few sums that a lost or changed row would move.
    const QString facts = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM Person) || '/' || (SELECT TOTAL(nID + nDepartID + "
        "LENGTH(sCode) + LENGTH(sName) + IFNULL(LENGTH(sRemark), 0)) FROM Person) || '/' || "
        "(SELECT COUNT(*) FROM InOut) || '/' || (SELECT TOTAL(nID + nPersonID + nRoomID + nBed "
        "+ IFNULL(nOutType, 0) + LENGTH(dtIn) + IFNULL(LENGTH(dtOut), 0)) FROM InOut)");
    try {
        const db::ConnectionPtr now = Open(file);
        // SQLite answers with the single row "ok" for a sound file; otherwise the first problem it
        // lists goes into the verdict.
        const QString integrity = Scalar(now, "PRAGMA integrity_check").ToString();
        if (integrity != QLatin1String("ok"))
            return QStringLiteral("damaged: ") + integrity;
        const QString version =
            Scalar(now, "SELECT sValue FROM System WHERE sKey = 'DataVer'").ToString();
        if (version != datasets::DataVerText(datasets::kCurrentDataVersion))
            return QStringLiteral("neither original nor upgraded: DataVer '%1'").arg(version);
        // Person 1 of Fill adds 1 + 2 + 7 + 3 + 3 = 16: id, department, and the lengths of code,
        // name and remark. IFNULL guards the columns that may be NULL, since one NULL term would
        // drop the whole row from TOTAL.
        const QString upgraded = Scalar(now, facts).ToString();
        now->Close();
        const db::ConnectionPtr before = Open(original);
        const QString was = Scalar(before, facts).ToString();
        if (upgraded != was)
            return QStringLiteral("incomplete: %1 instead of %2").arg(upgraded, was);
    } catch (const db::ComError& e) {
        return QStringLiteral("does not open: %1").arg(e.Description());
    }
    return QStringLiteral("upgraded");
}

} // namespace migrava::testdata
