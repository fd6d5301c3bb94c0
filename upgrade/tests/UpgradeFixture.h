/*
 * Builds the surroundings of an upgrade run and reads back its results. SetUp makes the folders
 * and templates, but a test still has to call MakeVersion100 for the data set and Prepare for the
 * dialog before it starts the upgrade. Results are read as raw bytes or directly through SQLite,
 * so they do not depend on the data layer under test; OpenError goes through that layer on
 * purpose. The program folder and the fault hook are settings outside the fixture, which TearDown
 * resets.
 */
#pragma once
// A program folder with the five templates and a data folder with one data set, in a
// temporary folder, and the dialog pointed at them.
#include "MessageLog.h"
#include "platform/AppPath.h"
#include "upgrade/UpGradeDlg_DD.h"
#include "upgrade/UpgradeFiles.h"
#include "upgrade/WorkConnection.h"
#include "upgrade/testdata/UpgradeDataSets.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>

struct UpgradeFixture : testing::Test {
    QTemporaryDir root;
    // The templet folder is also where the upgrade puts its work files.
    QString program, templet, dataDir, dataFile, backup;
    MessageLog log;

    // A derived fixture that overrides SetUp has to call this one first, since the paths are empty
    // until then.
    void SetUp() override {
        // The closing slash is needed because the template folder's name is appended directly. The
        // space in the path makes the runs cover such folders.
        program = root.filePath("Program Files/Hostiva/");
        templet = program + "Templet";
        dataDir = root.filePath("Data");
        QDir().mkpath(templet);
        QDir().mkpath(dataDir);
        migrava::testdata::CreateTemplates(templet);
        dataFile = dataDir + "/Set1.db";
        backup = dataFile + ".bak";
        platform::SetProgramFolderForTests(program);
    }
    void TearDown() override {
        platform::SetProgramFolderForTests(QString());
        migrava::SetFileFaultForTests({});
    }

    void MakeVersion100(int persons = 30, int stays = 60) {
        migrava::testdata::Sizes sizes;
        sizes.persons = persons;
        sizes.stays = stays;
        sizes.rooms = 12;
        migrava::testdata::CreateVersion100(dataFile, sizes);
    }

    // Stands in for the caller of the dialog: file and version are set before OnInitDialog. The
    // version is not read from the file, so a test can pass a wrong one.
    void Prepare(CUpGradeDlg_DD& dlg, int version) {
        dlg.m_strDataFile = dataFile;
        dlg.m_nDataVer = version;
        dlg.OnInitDialog();
    }

    static QByteArray Hash(const QString& path) {
        QFile f(path);
        // The marker can't equal a real hash, which has 64 hex digits, but two missing files do
        // compare equal.
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    }
    // The files the runs left in the work folder, templates aside.
    QStringList WorkFiles() const {
        QStringList files = QDir(templet).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        files.removeIf([](const QString& f) { return f.endsWith(".tem"); });
        return files;
    }
    // Includes hidden files and anything left beside the data set, such as a journal or a log.
    QStringList DataFolder() const {
        return QDir(dataDir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // A value as text: NULL as "<null>", a blob as x'hex'.
    static QString Text(sqlite3_stmt* s, int i) {
        switch (sqlite3_column_type(s, i)) {
        case SQLITE_NULL:
            return QStringLiteral("<null>");
        case SQLITE_BLOB: {
            QByteArray bytes(static_cast<const char*>(sqlite3_column_blob(s, i)),
                             sqlite3_column_bytes(s, i));
            return QStringLiteral("x'%1'").arg(QString::fromLatin1(bytes.toHex()));
        }
        // Numbers arrive here too; SQLite converts them to text, so the integer 12 becomes "12".
        default:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
        }
    }
    // One entry for each column in table order, such as "sExtra TEXT".
    static QStringList Columns(const QString& file, const QString& table) {
        return Rows(
            file,
            QStringLiteral("SELECT name || ' ' || type FROM pragma_table_info('%1')").arg(table));
    }
    // The data layer's description of why it refuses to open the file; empty when it opens.
    static QString OpenError(const QString& file, const QString& password) {
        try {
            const db::ConnectionPtr c = db::CreateConnection();
            c->Open(migrava::JetConnectionString(file, password));
            return QString();
        } catch (const db::ComError& e) {
            return e.Description();
        }
    }

    // All rows of a query, each row its values joined by '|', NULL as "<null>".
    static QStringList Rows(const QString& file, const QString& sql) {
        QStringList rows;
        sqlite3* db = nullptr;
        // Opening read-only keeps a check from changing the file, and a missing file is not
        // created.
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
            // A statement that can't be prepared gives a single row with the reason, so the
            // caller's comparison fails and shows it.
            rows << QStringLiteral("<error %1>").arg(QString::fromUtf8(sqlite3_errmsg(db)));
        } else {
            while (sqlite3_step(s) == SQLITE_ROW) {
                QStringList values;
                // A row of 5, NULL and the blob 00ff becomes "5|<null>|x'00ff'".
                for (int i = 0; i < sqlite3_column_count(s); ++i)
                    values << Text(s, i);
                rows << values.join('|');
            }
        }
        // The statement has to go first: sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return rows;
    }
    // Changes a data set or template directly, past the data layer. The file is closed again on
    // return, so a hash taken afterwards covers the change.
    static void Exec(const QString& file, const QString& sql) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(file).constData(), &db);
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        // EXPECT instead of ASSERT lets the function go on to free the message and close the file.
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql.toStdString();
        // SQLite allocated the message, so SQLite has to free it; null is accepted.
        sqlite3_free(error);
        sqlite3_close(db);
    }
};
