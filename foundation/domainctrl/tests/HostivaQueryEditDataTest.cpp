// The lookup edit on a real data-set file: the exact lookup on the owner's connection, and
// searches answered by the real query thread on a connection of its own.
#include "foundation/domainctrl/HostivaQueryEdit.h"

#include "platform/MessageBox.h"
#include "platform/db/DataSetGuard.h"
#include "platform/testing/OtherDesk.h"

#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kExact = QStringLiteral(
    "SELECT nID, sCode, sName, IIF(nSex=0, '(男)' , IIF(nSex=1, '(女)', '')) AS sSex FROM "
    "Person WHERE (bCancellation IS NULL OR bCancellation=0) AND (sCode='[Q]' OR sName='[Q]') "
    "ORDER BY sCode");
const QString kSearch = QStringLiteral(
    "SELECT nID, sCode, sName, IIF(nSex=0, '(男)' , IIF(nSex=1, '(女)', '')) AS sSex FROM "
    "Person WHERE (bCancellation IS NULL OR bCancellation=0) AND (sCode LIKE '%[Q]%' OR sName "
    "LIKE '%[Q]%') ORDER BY sCode");

struct Events : IHostivaQueryEdit {
    QStringList events;
    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit*, long nID) override {
        events << QStringLiteral("changed %1").arg(nID);
    }
};

struct PersonsFile : ::testing::Test {
    QTemporaryDir dir;
    QString path;
    db::ConnectionPtr connection;
    QDialog dialog;
    CHostivaQueryEdit* edit = nullptr;
    QLineEdit* next = nullptr;
    Events log;
    QStringList boxes;
    platform::MessagePresenter oldPresenter;

    QString ConnectString() const {
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet "
                              "OLEDB:Database Password=%2")
            .arg(path, db::DatabasePassword());
    }
    void SetUp() override {
        // Other tests of this executable may have left stand-in parts in the process's thread.
        ztctrl::QueryThread::Process().SetParts([] { return ztctrl::MakeDbQueryExecutor(); },
                                                ztctrl::MakeSteadyQueryClock(),
                                                ztctrl::MakeEventLoopQueryPoster());
        path = dir.filePath(QStringLiteral("persons.hdb"));
        db::StampDataSetFile(path);
        connection.CreateInstance();
        connection->Open(ConnectString());
        connection->Execute(QStringLiteral(
            "CREATE TABLE Person (nID INTEGER PRIMARY KEY AUTOINCREMENT, sCode VARCHAR(20) "
            "COLLATE NOCASE, sName VARCHAR(50) COLLATE NOCASE, nSex SMALLINT, bCancellation "
            "BIT DEFAULT 0)"));
        for (const char* row :
             {"('0001', '张三', 0, 0)", "('0002', '李四', 1, 0)", "('0003', '张三', 0, NULL)",
              "('0004', '王五', 0, 1)", "('0005', 'O''Neil', NULL, 0)"})
            connection->Execute(
                QStringLiteral("INSERT INTO Person (sCode, sName, nSex, bCancellation) VALUES ") +
                QString::fromUtf8(row));
        oldPresenter = platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            boxes << r.text;
            return platform::IDOK;
        });
        dialog.setGeometry(100, 100, 400, 200);
        edit = new CHostivaQueryEdit(connection, &dialog);
        edit->setGeometry(10, 10, 200, 22);
        next = new QLineEdit(&dialog);
        next->setGeometry(10, 50, 200, 22);
        edit->SetSQL(kSearch);
        edit->SetSQLOnly(kExact);
        for (const char* f : {"sCode", "sName", "sSex"})
            edit->AddField(QString::fromLatin1(f));
        edit->SetTextFormat(QStringLiteral("[sCode] - [sName]"), false);
        edit->SetPopListTextFormat(QStringLiteral("[sCode] - [sName][sSex]"));
        edit->SetInterface(&log);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        edit->setFocus();
    }
    void TearDown() override {
        CHostivaQueryEdit::FreeConnect();
        delete edit;
        platform::SetMessagePresenter(oldPresenter);
    }
    void Type(const QString& text) {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
        }
    }
};

} // namespace

TEST_F(PersonsFile, LeavingTheEditTakesTheRecordOnlyWhenExactlyOneMatches) {
    struct Case {
        const char* typed;
        long id;
        const char* text;
        bool red;
    };
    for (Case c : {Case{"0002", 2, "0002 - 李四", false}, Case{" 李四 ", 2, "0002 - 李四", false},
                   Case{"张三", -1, "张三", true}, Case{"nobody", -1, "nobody", true},
                   Case{"王五", -1, "王五", true}, // cancelled persons are not found
                   Case{"o'neil", 5, "0005 - O'Neil", false}}) {
        edit->setFocus();
        edit->SetSelID(-1, QString());
        edit->clear();
        log.events.clear();
        Type(QString::fromUtf8(c.typed));
        next->setFocus();
        EXPECT_EQ(edit->GetSelID(), c.id) << c.typed;
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(log.events,
                  c.id == -1 ? QStringList() : QStringList{QStringLiteral("changed %1").arg(c.id)})
            << c.typed;
        EXPECT_EQ(edit->palette().color(QPalette::Text) == QColor(255, 0, 0), c.red) << c.typed;
        if (c.id > 0) {
            EXPECT_EQ(edit->GetSelCollectStr(QStringLiteral("sCode")),
                      QString::fromUtf8(c.text).left(4));
        }
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(PersonsFile, SuccessfulExactLookupLeavesNoConfirmedTextSoTheNextEditResetsTheId) {
    Type(QStringLiteral("0001"));
    next->setFocus();
    ASSERT_EQ(edit->GetSelID(), 1);
    EXPECT_TRUE(edit->ConfirmedText().isEmpty());
    edit->setFocus();
    log.events.clear();
    Type(QStringLiteral("x"));
    EXPECT_EQ(log.events, QStringList{QStringLiteral("changed -1")});
}

TEST_F(PersonsFile, EmptiedTextNamesNoRecordWhateverNamedItBefore) {
    struct Case {
        const char* named;
        std::function<void()> name;
        Qt::Key emptyWith; // Backspace clears, Space leaves blanks only
    };
    const auto exact = [this] {
        edit->setFocus();
        Type(QStringLiteral("0002"));
        next->setFocus();
        edit->setFocus();
    };
    const auto preset = [this](const QString& text) {
        edit->SetSelID(2, text);
        edit->setText(text);
    };
    for (const Case& c :
         {Case{"exact lookup", exact, Qt::Key_Backspace},
          Case{"exact lookup", exact, Qt::Key_Space},
          Case{"preset with its text", [&] { preset("0002 - 李四"); }, Qt::Key_Backspace},
          Case{"preset without a text", [&] { preset(QString()); }, Qt::Key_Space}}) {
        SCOPED_TRACE(c.named);
        edit->SetSelID(-1, QString());
        edit->clear();
        c.name();
        ASSERT_EQ(edit->GetSelID(), 2);
        log.events.clear();
        edit->selectAll();
        QTest::keyClick(edit, c.emptyWith);
        EXPECT_EQ(edit->GetSelID(), -1);
        EXPECT_TRUE(edit->GetSelCollect(QStringLiteral("sCode")).IsNull());
        EXPECT_EQ(log.events, QStringList{QStringLiteral("changed -1")});
        next->setFocus(); // the exact lookup of nothing changes nothing
        EXPECT_EQ(log.events, QStringList{QStringLiteral("changed -1")});
    }
}

TEST_F(PersonsFile, QueryThreadAnswersTypingFromItsOwnConnection) {
    CHostivaQueryEdit::CreateQueryThread();
    EXPECT_TRUE(CHostivaQueryEdit::Connect(ConnectString()));
    Type(QStringLiteral("张"));
    CZTPopListCtrl& list = edit->PopList();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.isVisible(); }, 5000));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItemText(0), QStringLiteral("0001 - 张三(男)"));
    EXPECT_EQ(list.GetItemText(1), QStringLiteral("0003 - 张三(男)"));

    // The UI thread writes while the thread's connection reads the same file.
    connection->Execute(QStringLiteral(
        "INSERT INTO Person (sCode, sName, nSex, bCancellation) VALUES ('0006', '张六', 1, 0)"));
    Type(QStringLiteral("六"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.isVisible() && list.GetCount() == 1; }, 5000));
    EXPECT_EQ(list.GetItemText(0), QStringLiteral("0006 - 张六(女)"));
    CHostivaQueryEdit::FreeConnect();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(PersonsFile, QueryThreadGoesOnAnsweringWhileAnotherDeskWrites) {
    CHostivaQueryEdit::CreateQueryThread();
    EXPECT_TRUE(CHostivaQueryEdit::Connect(ConnectString()));
    // The other desk holds the write lock, with a change of its own, for the whole search.
    testing_support::OtherDesk other(
        path,
        "INSERT INTO Person (sCode, sName, nSex, bCancellation) VALUES ('0007', '张七', 0, 0)");
    ASSERT_TRUE(other.Holding());
    Type(QStringLiteral("张"));
    CZTPopListCtrl& list = edit->PopList();
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.isVisible(); }, 5000));
    EXPECT_EQ(list.GetCount(), 2); // its change is not committed yet
    EXPECT_TRUE(other.Commit());
    CHostivaQueryEdit::FreeConnect();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(PersonsFile, TypedBracketPercentAndUnderscoreAreHarmless) {
    CHostivaQueryEdit::CreateQueryThread();
    CHostivaQueryEdit::Connect(ConnectString());
    QTest::qWait(550); // the thread's start pause
    for (const char* typed : {"[", "%", "_", "[a-z]", "'; DROP TABLE Person; --"}) {
        edit->clear();
        Type(QString::fromUtf8(typed));
        QTest::qWait(120); // the quiet spell and the query
        edit->PopList().hide();
        next->setFocus(); // and the exact lookup
        edit->setFocus();
        EXPECT_EQ(edit->GetSelID(), -1) << typed;
    }
    CHostivaQueryEdit::FreeConnect();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QStringLiteral(" | ")).toStdString();
    db::Recordset count;
    count.Open(QStringLiteral("SELECT COUNT(*) AS n FROM Person"), connection);
    EXPECT_EQ(count.GetCollect("n").ToInt32(), 5);
}

TEST_F(PersonsFile, FailedConnectionOfTheThreadIsReportedAndNotFatal) {
    CHostivaQueryEdit::CreateQueryThread();
    CHostivaQueryEdit::Connect(
        QStringLiteral(
            "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Jet OLEDB:Database Password=wrong")
            .arg(path));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 5000));
    CHostivaQueryEdit::FreeConnect();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("连接数据库失败!\r\n错误信息:")))
        << boxes[0].toStdString();
}

using PersonsFileDeathTest = PersonsFile;

TEST_F(PersonsFileDeathTest, ExactLookupThatCannotRunEndsTheProcessWithTheDatabaseError) {
    edit->SetSQLOnly(QStringLiteral("SELECT nID FROM NoSuchTable WHERE sCode='[Q]'"));
    Type(QStringLiteral("0001"));
    EXPECT_EXIT(
        {
            platform::SetMessagePresenter([](const platform::MessageRequest& r) {
                std::fprintf(stderr, "box[%s]\n", r.text.toUtf8().constData());
                return platform::IDOK;
            });
            edit->QueryOnly();
        },
        ::testing::ExitedWithCode(1), "box\\[.+\r\n\r\n.+\\]");
}
