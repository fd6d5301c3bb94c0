/*
 * Builds small data sets and templates of the old versions straight through SQLite and judges the
 * outcome of an upgrade. CreateDataSet lays down the schema of a version and its System rows, and
 * adds default rows for a template. CreateVersion100 fills such a file with fixed rows and with
 * generated rooms, persons and stays, whose values follow from the row number, so two runs give
 * the same data. Verify compares a file with its untouched original and names its state in a short
 * text.
 */
#include "upgrade/testdata/LegacyDataSets.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>
#include <stdexcept>

namespace migrava::testdata {
namespace {

// Owns the connection for a scope. When Run throws inside a transaction, closing the connection
// rolls the unfinished work back.
class File {
public:
    File(const QString& path, bool fresh) {
        if (fresh) {
            QFile::remove(path);
            // Companion files of an earlier database of that name go too, or SQLite could pair
            // them with the new file.
            QFile::remove(path + "-wal");
            QFile::remove(path + "-shm");
        }
        if (sqlite3_open(QFile::encodeName(path).constData(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot create " + path.toStdString());
    }
    ~File() { sqlite3_close(m_db); }
    void Run(const QString& sql) {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            // Copied first, because the message is freed before the throw.
            std::string text = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error(text + " in " + sql.toStdString());
        }
    }
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Adds columns by version so that neighbouring versions differ where the steps copy Person by
// column list: 100 to 200, 200 to 300 and 500 to 510.
QString PersonColumns(int version) {
    QString columns = QStringLiteral("nID INTEGER PRIMARY KEY, sCode TEXT COLLATE NOCASE, "
                                     "sName TEXT COLLATE NOCASE, ");
    // sDuty is in no column list, so its values end with the first step.
    if (version == 100)
        return columns + QStringLiteral("nDepartID INTEGER, sRemark TEXT COLLATE NOCASE, "
                                        "sDuty TEXT COLLATE NOCASE");
    columns += QStringLiteral("nSex SMALLINT, nDepartID INTEGER, nJobID INTEGER, "
                              "sRemark TEXT COLLATE NOCASE");
    if (version == 200)
        return columns + QStringLiteral(", sPhoto TEXT");
    columns += QStringLiteral(", sTel TEXT COLLATE NOCASE, sNative TEXT COLLATE NOCASE, "
                              "sIdentCode TEXT COLLATE NOCASE");
    // 300, 400 and 500 share these columns, which lets the two steps between them copy Person
    // whole.
    if (version < 510)
        return columns + QStringLiteral(", sEmail TEXT");
    return columns + QStringLiteral(", bCancellation BOOLEAN, dtCancellation DATETIME, "
                                    "sCancellationRemark TEXT COLLATE NOCASE");
}

// No foreign keys are declared, so neither the order of the statements nor that of later inserts
// matters to SQLite.
QStringList Schema(int version) {
    QStringList sql = {
        "CREATE TABLE System (sKey TEXT COLLATE NOCASE, sValue TEXT COLLATE NOCASE)",
        "CREATE TABLE Operator (nID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, "
        "sPassword TEXT)",
        "CREATE TABLE Purview (nOpID INTEGER, nType SMALLINT)",
        "CREATE TABLE HostivaRoot (sName TEXT COLLATE NOCASE, nLayerID INTEGER)",
        "CREATE TABLE Layer (nID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, bMap BLOB)",
        "CREATE TABLE LayerObj (nID INTEGER PRIMARY KEY, nLayerID INTEGER, bData BLOB)",
        "CREATE TABLE District (nID INTEGER PRIMARY KEY, sCode TEXT COLLATE NOCASE, "
        "sName TEXT COLLATE NOCASE, sRemark TEXT COLLATE NOCASE, nLayerID INTEGER)",
        "CREATE TABLE Building (nID INTEGER PRIMARY KEY, sCode TEXT COLLATE NOCASE, "
        "sName TEXT COLLATE NOCASE, nDistrictID INTEGER, sRemark TEXT COLLATE NOCASE, "
        "nLayerID INTEGER)",
        "CREATE TABLE DistrictLinkLayerObj (nObjID INTEGER, nDistrictID INTEGER)",
        "CREATE TABLE BuildingLinkLayerObj (nObjID INTEGER, nBuildingID INTEGER)",
        "CREATE TABLE RoomLinkLayerObj (nObjID INTEGER, nRoomID INTEGER)",
        "CREATE TABLE Department (nID INTEGER PRIMARY KEY, sCode TEXT COLLATE NOCASE, "
        "sName TEXT COLLATE NOCASE, sGrade TEXT COLLATE NOCASE)",
        "CREATE TABLE Person (" + PersonColumns(version) + ")",
    };
    QString room = "CREATE TABLE Room (nID INTEGER PRIMARY KEY, sCode TEXT COLLATE NOCASE, "
                   "sNamexx TEXT COLLATE NOCASE, nBuildingID INTEGER, nBeds SMALLINT, "
                   "sRemark TEXT COLLATE NOCASE";
    // From 400 on nSex stands in for sPlace, hence the column list for Room in the step from 300;
    // nSex is not in that list and takes its default 0.
    sql << room + (version >= 400 ? ", nSex SMALLINT DEFAULT 0)" : ", sPlace TEXT)");
    QString inOut = "CREATE TABLE InOut (nID INTEGER PRIMARY KEY, nPersonID INTEGER, "
                    "nRoomID INTEGER, nBed SMALLINT, dtIn DATETIME, dtOut DATETIME, "
                    "nInType INTEGER, nOutType INTEGER";
    // The single remark of 100 has no counterpart in 200, so the first step leaves it behind and
    // both new remarks stay NULL.
    sql << inOut + (version == 100 ? ", sRemark TEXT COLLATE NOCASE)"
                                   : ", sInRemark TEXT COLLATE NOCASE, "
                                     "sOutRemark TEXT COLLATE NOCASE)");
    // Job starts at 200, which is why the step from 100 skips it.
    if (version >= 200)
        sql << "CREATE TABLE Job (nID INTEGER PRIMARY KEY, sCode TEXT COLLATE NOCASE, "
               "sName TEXT COLLATE NOCASE)"
            << "CREATE TABLE Class (nID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, "
               "nDepartID INTEGER, sRemark TEXT COLLATE NOCASE)";
    // These tables exist on both sides only in the step from 500 to 510, the one that copies the
    // first three.
    if (version >= 500)
        sql << "CREATE TABLE Thing (nID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE, "
               "decPrice DECIMAL(18,2))"
            << "CREATE TABLE RoomThingInOut (nID INTEGER PRIMARY KEY, nRoomID INTEGER, "
               "nThingID INTEGER, dtDate DATETIME, nCount INTEGER)"
            << "CREATE TABLE RoomThingCount (nRoomID INTEGER, nThingID INTEGER, nCount INTEGER)"
            << "CREATE TABLE MeterType (nID INTEGER PRIMARY KEY, sName TEXT COLLATE NOCASE)";
    return sql;
}

// Pads to six characters, 510 becoming "510" and three spaces, the form that Verify compares with.
QString VersionText(int version) {
    return QString::number(version).leftJustified(6, ' ');
}

} // namespace

// Replaces whatever is at the path. Schema and rows go in as one transaction, so a failing
// statement leaves no half-filled tables.
void CreateDataSet(const QString& path, int version, bool withDefaults) {
    File f(path, true);
    // Must precede BEGIN: SQLite cannot switch to WAL inside a transaction.
    f.Run("PRAGMA journal_mode=WAL");
    f.Run("BEGIN");
    for (const QString& statement : Schema(version))
        f.Run(statement);
    f.Run(QStringLiteral("INSERT INTO System VALUES ('DataName', 'Hostiva'), ('DataVer', '%1')")
              .arg(VersionText(version)));
    if (withDefaults) {
        // Rows of tables that are not emptied stay beside the copied ones; only one template
        // brings such rows, as the later ones would meet them again in the copied data.
        if (version == 510)
            f.Run("INSERT INTO System VALUES ('TemplateNote', 'kept')");
        // The five tables filled here are those of TablesEmptiedInTemplate. CreateVersion100 also
        // uses ID 1 in Department, Layer and Operator, so a copy without the emptying would fail
        // on the key; HostivaRoot and Purview have no key and would show extra rows.
        f.Run("INSERT INTO Department VALUES (1, '', '默认部门', '')");
        f.Run("INSERT INTO HostivaRoot VALUES ('默认', 0)");
        f.Run("INSERT INTO Layer (nID, sName) VALUES (1, '默认图层')");
        f.Run("INSERT INTO Operator VALUES (1, 'admin', '')");
        f.Run("INSERT INTO Purview VALUES (1, 1), (1, 2)");
        // Job is not emptied, so this row should still be there after the later steps. Version 100
        // has no Job rows that could clash with 900.
        if (version == 300)
            f.Run("INSERT INTO Job VALUES (900, 'T', '模板职务')");
        // No step copies MeterType, so the 500 and 510 templates can both bring the same row.
        if (version >= 500)
            f.Run("INSERT INTO MeterType VALUES (1, '电表')");
    }
    f.Run("COMMIT");
}

// One template for each version a step leads to, named as VersionStep::templateName expects. The
// folder must exist, since SQLite creates files but no folders.
void CreateTemplates(const QString& folder) {
    for (int version : {200, 300, 400, 500, 510})
        CreateDataSet(folder + QStringLiteral("/%1.tem").arg(version), version, true);
}

void CreateVersion100(const QString& path, const Sizes& sizes) {
    // This call has closed its connection when it returns; the file is then reopened without being
    // deleted.
    CreateDataSet(path, 100, false);
    File f(path, false);
    // Also has to come before BEGIN, as SQLite does not change it within a transaction.
    f.Run("PRAGMA synchronous=OFF");
    f.Run("BEGIN");
    // The fixed rows mix NULL, empty text, Chinese text and zero, so that a copy which confuses
    // them can be noticed.
    f.Run("INSERT INTO System VALUES ('Company', '示例学校'), ('Logo', NULL)");
    f.Run("INSERT INTO Operator VALUES (1, 'admin', 'x'), (2, '张三', NULL)");
    // Operator 1 already holds right 11, one of the two that the step from 400 grants. Purview has
    // no key, so the table itself would accept a second such row.
    f.Run("INSERT INTO Purview VALUES (1, 1), (1, 2), (1, 11), (2, 1)");
    f.Run("INSERT INTO HostivaRoot VALUES ('宿舍', 1)");
    // The first blob starts with a zero byte, which a copy through C strings would cut to nothing.
    f.Run("INSERT INTO Layer VALUES (1, '总图', x'00ff10'), (2, '一区', NULL)");
    f.Run("INSERT INTO LayerObj VALUES (1, 1, x'0102'), (2, 1, x'03'), (3, 2, NULL)");
    f.Run("INSERT INTO District VALUES (1, '01', '东区', NULL, 2), (2, '02', '西区', '旧', 0)");
    f.Run("INSERT INTO Building VALUES (1, '01', '一号楼', 1, NULL, NULL), "
          "(2, '02', '二号楼', 2, '备注', 0)");
    f.Run("INSERT INTO DistrictLinkLayerObj VALUES (1, 1)");
    f.Run("INSERT INTO BuildingLinkLayerObj VALUES (2, 1)");
    // Room 5 exists only when at least five rooms are asked for.
    f.Run("INSERT INTO RoomLinkLayerObj VALUES (3, 5)");
    f.Run("INSERT INTO Department VALUES (1, '', '总部', ''), (2, '01', '教务处', '01'), "
          "(3, '02', '后勤处', '02')");

    // The caller finalizes the statement, and must do so before the connection closes.
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(f.db(), sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(f.db()));
        return s;
    };
    auto text = [](sqlite3_stmt* s, int i, const QString& t) {
        QByteArray b = t.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, as the bytes die when the lambda
        // returns.
        sqlite3_bind_text(s, i, b.constData(), b.size(), SQLITE_TRANSIENT);
    };
    auto done = [&](sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(f.db()));
        // A reset keeps the bindings, so the loops bind each parameter for each row, NULL
        // included; otherwise the value of the previous row would slip in.
        sqlite3_reset(s);
    };

    // The values follow the column order of the version 100 schema, so a change there must be
    // repeated here.
    sqlite3_stmt* room = prepare("INSERT INTO Room VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= sizes.rooms; ++i) {
        sqlite3_bind_int(room, 1, i);
        text(room, 2, QString::number(100 + i));
        sqlite3_bind_null(room, 3);
        // Alternates between the two buildings: room 1 is in building 2, room 2 in building 1.
        sqlite3_bind_int(room, 4, 1 + i % 2);
        sqlite3_bind_int(room, 5, 4);
        // Rooms 3, 6, 9 and so on get a NULL remark.
        if (i % 3)
            text(room, 6, QStringLiteral("房间%1").arg(i));
        else
            sqlite3_bind_null(room, 6);
        text(room, 7, QStringLiteral("位置"));
        done(room);
    }
    sqlite3_finalize(room);

    sqlite3_stmt* person = prepare("INSERT INTO Person VALUES (?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= sizes.persons; ++i) {
        sqlite3_bind_int(person, 1, i);
        // Six digits with leading zeros: person 42 has the code P000042.
        text(person, 2, QStringLiteral("P%1").arg(i, 6, 10, QLatin1Char('0')));
        text(person, 3, QStringLiteral("姓名%1").arg(i));
        // Spreads the persons over departments 1 to 3: person 1 goes to 2, person 3 to 1.
        sqlite3_bind_int(person, 4, 1 + i % 3);
        if (i % 5 == 0)
            sqlite3_bind_null(person, 5);
        else
            text(person, 5, QStringLiteral("备注%1").arg(i));
        text(person, 6, QStringLiteral("职务"));
        done(person);
    }
    sqlite3_finalize(person);

    sqlite3_stmt* stay = prepare("INSERT INTO InOut VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (int i = 1; i <= sizes.stays; ++i) {
        sqlite3_bind_int(stay, 1, i);
        // Goes round the persons: with three of them, stays 1 to 4 belong to 1, 2, 3, 1. qMax
        // keeps the divisor from being zero; without persons the stays name person 1, who is not
        // there.
        sqlite3_bind_int(stay, 2, 1 + (i - 1) % qMax(1, sizes.persons));
        sqlite3_bind_int(stay, 3, 1 + i % qMax(1, sizes.rooms));
        sqlite3_bind_int(stay, 4, i % 4);
        // Days end at 28, so each date exists in each month: stay 30 gives month 7 and day 3,
        // 2012-07-03.
        text(stay, 5,
             QStringLiteral("2012-%1-%2 00:00:00")
                 .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                 .arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        // Odd stays have ended, even ones are still open with a NULL dtOut.
        if (i % 2)
            text(stay, 6, QStringLiteral("2013-06-30 12:30:00"));
        else
            sqlite3_bind_null(stay, 6);
        sqlite3_bind_int(stay, 7, i % 3);
        sqlite3_bind_int(stay, 8, i % 2);
        text(stay, 9, QStringLiteral("入住"));
        done(stay);
    }
    sqlite3_finalize(stay);
    f.Run("COMMIT");
}

namespace {

// Gives the first column of the first row as text. A failing query or an empty result gives
// "<error>" instead of an exception, so that Verify can report a broken file.
QString Scalar(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    QString value = QStringLiteral("<error>");
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return value;
}

struct Facts {
    QString integrity, version, persons, stays;
};

// Opens read-only, so looking at a file cannot create or change its data. When it does not open,
// the facts stay empty and the integrity test in Verify fails.
Facts Read(const QString& path) {
    Facts facts;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        facts.integrity = Scalar(db, "PRAGMA integrity_check");
        facts.version = Scalar(db, "SELECT sValue FROM System WHERE sKey = 'DataVer'");
        facts.persons = Scalar(db, "SELECT COUNT(*) FROM Person");
        facts.stays = Scalar(db, "SELECT COUNT(*) FROM InOut");
    }
    sqlite3_close(db);
    return facts;
}

} // namespace

// The checks run from the surest to the finest: same bytes, sound database, version reached, row
// counts kept. Each result rests on the earlier ones, so their order matters.
QString Verify(const QString& file, const QString& original) {
    QFile a(file), b(original);
    if (!a.open(QIODevice::ReadOnly))
        return QStringLiteral("missing");
    if (!b.open(QIODevice::ReadOnly))
        return QStringLiteral("no original to compare with");
    if (a.readAll() == b.readAll())
        return QStringLiteral("original");
    a.close();
    const Facts now = Read(file), before = Read(original);
    // integrity_check answers with the single row "ok" for a sound file, otherwise with
    // descriptions of problems, of which the first is reported.
    if (now.integrity != QLatin1String("ok"))
        return QStringLiteral("damaged: ") + now.integrity;
    if (now.version != QLatin1String("510   "))
        return QStringLiteral("neither original nor upgraded: DataVer '%1'").arg(now.version);
    // Persons and stays are the generated bulk of the data, and no step filters them, so their
    // counts must equal the original's.
    if (now.persons != before.persons || now.stays != before.stays)
        return QStringLiteral("incomplete: %1 persons, %2 stays").arg(now.persons, now.stays);
    return QStringLiteral("upgraded");
}

} // namespace migrava::testdata
