/*
 * Tests the lookup edit's typing, drop-down list, choice and change reports without a database or
 * a second thread. Keys are typed first, and the request they leave waits until Answer runs the
 * worker loop on the test's own thread with a fake clock. The fake executor records the SQL it is
 * given and returns the fixture's rows, and the poster holds results until it is drained. A test
 * can therefore check the edit before, between and after these stages.
 */
#include "foundation/domainctrl/HostivaQueryEdit.h"
#include "foundation/domainctrl/tests/QueryThreadFakes.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace ztctrl;
using namespace ztctrl::testing;

namespace {

const QString kSearch = QStringLiteral(
    "SELECT nID, sCode, sName, IIF(nSex=0, '(男)' , IIF(nSex=1, '(女)', '')) AS sSex FROM "
    "Person WHERE (bCancellation IS NULL OR bCancellation=0) AND (sCode LIKE '%[Q]%' OR sName "
    "LIKE '%[Q]%') ORDER BY sCode");
const QString kConnect = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.hdb");

// Both callbacks write to one list, so their relative order can be checked as well.
struct CallbackLog : IHostivaQueryEdit {
    QStringList events;
    void On_HostivaQueryEdit_SelPopItem(CHostivaQueryEdit*, long nID) override {
        events << QStringLiteral("sel %1").arg(nID);
    }
    void On_HostivaQueryEdit_Changed(CHostivaQueryEdit*, long nID) override {
        events << QStringLiteral("changed %1").arg(nID);
    }
};

// Adds the sex column, which the fixture's list format needs. A null name stands for a NULL
// column.
Row Person(int id, const char* code, const char* name, const char* sex = "(男)") {
    Row r = PersonRow(id, code, name);
    r.values.insert(QStringLiteral("sSex"), db::Variant(sex));
    return r;
}

// The edit of the move-in editor's person search, answered by the process's query thread with
// stand-in parts; the worker runs on the test's thread whenever a test lets it answer.
struct LookupEdit : ::testing::Test {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(1000);
    std::shared_ptr<FakeExecutor::Script> script = std::make_shared<FakeExecutor::Script>();
    std::shared_ptr<QueuePoster> poster = std::make_shared<QueuePoster>();
    // Stays without an open database: the fixture sets no statement for the exact lookup, so
    // leaving the edit has nothing to run on it.
    db::ConnectionPtr connection;
    QDialog dialog;
    CHostivaQueryEdit* edit = nullptr;
    CallbackLog log;
    std::vector<Row> rows;

    void SetUp() override {
        script->clock = clock;
        // The answer ignores the SQL and reads rows at the moment of the query, so a test may set
        // rows at any time before Answer.
        script->answer = [this](const QString&) { return rows; };
        // The query thread object belongs to the process and outlives the fixture, so the factory
        // keeps its own shared reference to the script.
        QueryThread::Process().SetParts([s = script] { return std::make_unique<FakeExecutor>(s); },
                                        clock, poster);
        QueryThread::Process().Prepare();
        dialog.setGeometry(200, 200, 400, 300);
        edit = new CHostivaQueryEdit(connection, &dialog);
        edit->setGeometry(20, 30, 240, 22);
        // The blanks and the line break around the statement must not reach the executor; the
        // search test compares with the bare kSearch.
        edit->SetSQL(QStringLiteral("  ") + kSearch + QStringLiteral("\n"));
        for (const char* f : {"sCode", "sName", "sSex"})
            edit->AddField(QString::fromLatin1(f));
        edit->SetTextFormat(QStringLiteral("[sCode] - [sName]"), false);
        edit->SetPopListTextFormat(QStringLiteral("[sCode] - [sName][sSex]"));
        edit->SetInterface(&log);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        edit->setFocus();
        QCursor::setPos(0, 0); // away from where the list drops, so it tracks no mouse
    }
    void TearDown() override {
        // Hides the dialog first, then deletes the edit while the log it reports to is still
        // alive. The pointer may be null here, which delete accepts.
        dialog.hide();
        delete edit;
        poster->Discard();
    }
    // The worker takes the pending request (if any), answers it with `rows`, and the result
    // reaches the edit.
    void Answer() {
        auto& thread = QueryThread::Process();
        thread.Connect(kConnect);
        // The stop has to be arranged before RunWorker, because the loop occupies this thread and
        // nothing else could end it. The 700 ms are on the fake clock.
        clock->At(clock->Now() + 700, [&thread] { thread.RequestStop(); });
        thread.RunWorker();
        // Until this point the result is only queued and the edit has not seen it.
        poster->Drain();
        QTest::qWait(20); // the first-line timer
    }
    // Key presses carrying the characters, as the user types them (Chinese included).
    void Type(const QString& text) {
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
        }
    }
    void TypeAndAnswer(const QString& text) {
        Type(text);
        Answer();
    }
    // Ids run from 1 and codes from 1001, so line n of the list, counted from 0, holds id n + 1
    // and code 1001 + n.
    static std::vector<Row> Persons(int count) {
        std::vector<Row> out;
        for (int i = 1; i <= count; ++i) {
            const QByteArray code = QByteArray::number(1000 + i);
            out.push_back(Person(i, code.constData(), "某"));
        }
        return out;
    }
    void ClickLine(int line) {
        CZTPopListCtrl& list = edit->PopList();
        const QPoint p(20, 1 + 16 * line + 8);
        // The move puts the highlight on the line before the button goes down.
        QTest::mouseMove(&list, p);
        QTest::mousePress(&list, Qt::LeftButton, {}, p);
        QTest::mouseRelease(&list, Qt::LeftButton, {}, p);
    }
};

} // namespace

// Typed % _ and [ go into the statement unchanged, and a typed [Q] is not filled in again after
// insertion.
TEST_F(LookupEdit, TypedTextIsSearchedTrimmedWithApostrophesDoubledAtEveryQ) {
    struct Case {
        const char* typed;
        const char* inTemplate;
    };
    for (Case c : {Case{" o'brien ", "o''brien"}, Case{"x[Q]y", "x[Q]y"}, Case{"50%_[a", "50%_[a"},
                   Case{"张'", "张''"}}) {
        script->opened.clear();
        edit->clear();
        TypeAndAnswer(QString::fromUtf8(c.typed));
        QString expected = kSearch;
        // Replaces both places and, like the edit, does not search the inserted text again.
        expected.replace(QStringLiteral("[Q]"), QString::fromUtf8(c.inTemplate));
        // The nine key presses of " o'brien " end in a single query, because the later text
        // replaces the request still waiting.
        EXPECT_EQ(script->opened, QStringList{expected}) << c.typed;
    }
}

TEST_F(LookupEdit, BlankTextSearchesNothingAndHidesTheList) {
    rows = Persons(3);
    TypeAndAnswer(QStringLiteral("1"));
    ASSERT_TRUE(edit->PopList().isVisible());
    script->opened.clear();
    QTest::keyClick(edit, Qt::Key_Backspace);
    Type(QStringLiteral("   "));
    // Checked before Answer: the list goes at once, without waiting for the worker.
    EXPECT_FALSE(edit->PopList().isVisible());
    Answer();
    EXPECT_TRUE(script->opened.isEmpty());
}

// Of 25 rows ten are shown. The height is 10 * 16 plus a border pixel above and below, 162. The
// NULL name of the second row leaves nothing between the dash and the sex.
TEST_F(LookupEdit, ResultShowsAtMostTenFormattedLinesRightUnderTheEdit) {
    rows = Persons(25);
    rows[1] = Person(2, "1002", nullptr, "(女)");
    TypeAndAnswer(QStringLiteral("10"));
    CZTPopListCtrl& list = edit->PopList();
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.GetCount(), 10);
    EXPECT_EQ(list.GetItemText(0), QStringLiteral("1001 - 某(男)"));
    EXPECT_EQ(list.GetItemText(1), QStringLiteral("1002 - (女)"));
    EXPECT_EQ(list.geometry().topLeft(), edit->mapToGlobal(QPoint(0, edit->height())));
    EXPECT_EQ(list.width(), edit->width());
    EXPECT_EQ(list.height(), 162);
    // The highlight is set by a short timer after the list appears, which is why Answer ends with
    // a brief real wait.
    EXPECT_EQ(list.GetHitItem(), 0) << "the first line is highlighted once shown";
    EXPECT_TRUE(edit->hasFocus());

    rows.clear();
    TypeAndAnswer(QStringLiteral("x"));
    EXPECT_FALSE(list.isVisible());
}

TEST_F(LookupEdit, ChoosingALineConfirmsItAndTypingAwayResetsTheIdOnce) {
    rows = {Person(7, "0007", "王五"), Person(8, "0008", nullptr)};
    TypeAndAnswer(QStringLiteral("00"));
    ClickLine(0);
    EXPECT_EQ(edit->text(), QStringLiteral("0007 - 王五"));
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_EQ(edit->GetSelID(), 7);
    EXPECT_EQ(edit->GetSelCollectStr(QStringLiteral("sName")), QStringLiteral("王五"));
    EXPECT_FALSE(edit->PopList().isVisible());
    EXPECT_EQ(log.events, (QStringList{"sel 7", "changed 7"}));

    log.events.clear();
    // The chosen text is fully selected, and a key press would replace it. Dropping the selection
    // makes the typing append, as when a user corrects an entry.
    edit->end(false);
    Type(QStringLiteral("x"));
    Type(QStringLiteral("y"));
    // The first key leaves the confirmed text and resets the id; at the second the id is already
    // -1, so nothing more is reported.
    EXPECT_EQ(log.events, QStringList{"changed -1"});
    EXPECT_EQ(edit->GetSelID(), -1);
    EXPECT_TRUE(edit->GetSelCollect(QStringLiteral("sName")).IsNull());
}

TEST_F(LookupEdit, NullValuesFormatAsEmptyText) {
    rows = {Person(8, "0008", nullptr)};
    TypeAndAnswer(QStringLiteral("8"));
    ClickLine(0);
    EXPECT_EQ(edit->text(), QStringLiteral("0008 - "));
    EXPECT_TRUE(edit->GetSelCollect(QStringLiteral("sName")).IsNull());
    EXPECT_EQ(edit->GetSelCollectStr(QStringLiteral("sName")), QString());
}

// Choosing reports the selection each time but a change only if the id differs from the present
// one.
TEST_F(LookupEdit, ChoosingTheSameIdAgainRaisesNoChange) {
    edit->SetSelID(7, QStringLiteral("0007 - 王五"));
    rows = {Person(7, "0007", "王五")};
    TypeAndAnswer(QStringLiteral("7"));
    log.events.clear();
    // Typing "7" has reset the id, so it is put back here. This raises no event, and the click
    // below then meets an equal id.
    edit->SetSelID(7, QString()); // the text already left the confirmed one
    ClickLine(0);
    EXPECT_EQ(log.events, QStringList{"sel 7"});
}

// Only typing by the user counts as editing: even a text that differs from the confirmed one keeps
// id 12 when set by code.
TEST_F(LookupEdit, TextSetByCodeStartsNoSearchAndRaisesNothing) {
    edit->SetSelID(12, QStringLiteral("0012 - 李"));
    edit->setText(QStringLiteral("0012 - 李"));
    edit->setText(QStringLiteral("something else"));
    Answer();
    EXPECT_TRUE(script->opened.isEmpty());
    EXPECT_TRUE(log.events.isEmpty());
    EXPECT_EQ(edit->GetSelID(), 12);
    EXPECT_FALSE(edit->PopList().isVisible());
}

TEST_F(LookupEdit, UpDownMoveTheHighlightWithinTheListAndEnterChooses) {
    rows = Persons(3);
    TypeAndAnswer(QStringLiteral("1"));
    CZTPopListCtrl& list = edit->PopList();
    ASSERT_EQ(list.GetHitItem(), 0);
    const int cursor = edit->cursorPosition();
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(list.GetHitItem(), 0) << "Up on line 0 stays";
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(list.GetHitItem(), 2) << "Down on the last line stays";
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(list.GetHitItem(), 1);
    EXPECT_EQ(edit->cursorPosition(), cursor) << "the keys went to the list only";
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(edit->GetSelID(), 2);
    EXPECT_EQ(edit->text(), QStringLiteral("1002 - 某"));
}

TEST_F(LookupEdit, EscapeGoesToTheDialogAndTheListGoesWithIt) {
    rows = Persons(2);
    TypeAndAnswer(QStringLiteral("1"));
    ASSERT_TRUE(edit->PopList().isVisible());
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(edit->PopList().isVisible());
    // A grab left behind by the hidden list would swallow the mouse input of other windows.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(LookupEdit, ClickOutsideTheListKeepsTheFocusAndLeavesTheEntryUnresolved) {
    rows = Persons(2);
    TypeAndAnswer(QStringLiteral("1"));
    // The click goes to the native window rather than to a widget, so it takes the normal route
    // through any mouse grab. (390, 290) is inside the 400 by 300 dialog but away from both edit
    // and list.
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, QPoint(390, 290));
    EXPECT_FALSE(edit->PopList().isVisible());
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->GetSelID(), -1);
}

TEST_F(LookupEdit, UnresolvedEntryTurnsRedOnceLeft) {
    auto textColour = [&] { return FromQColor(edit->palette().color(QPalette::Text)); };
    QLineEdit other(&dialog);
    // A child added to a dialog already on screen stays hidden until shown, and a hidden widget
    // cannot take the focus.
    other.show();
    Type(QStringLiteral("nobody"));
    EXPECT_NE(textColour(), RGB(255, 0, 0)) << "not while the user is in it";
    other.setFocus();
    EXPECT_EQ(textColour(), RGB(255, 0, 0));
    // Giving the entry an id resolves it and removes the red, although the text is unchanged.
    edit->SetSelID(3, edit->text());
    EXPECT_NE(textColour(), RGB(255, 0, 0));
}

TEST_F(LookupEdit, SelCollectIsNullBeforeAChoiceAndForNamesNotAdded) {
    EXPECT_TRUE(edit->GetSelCollect(QStringLiteral("sCode")).IsNull());
    rows = {Person(7, "0007", "王五")};
    TypeAndAnswer(QStringLiteral("7"));
    ClickLine(0);
    // The column was never named with AddField, so it reads as NULL even with a record chosen.
    EXPECT_TRUE(edit->GetSelCollect(QStringLiteral("nSex")).IsNull());
    EXPECT_TRUE(edit->GetSelCollect(QStringLiteral("scode")).IsNull()) << "names match exactly";
    EXPECT_EQ(edit->GetSelCollectStr(QStringLiteral("sCode")), QStringLiteral("0007"));
}

TEST_F(LookupEdit, ResultForAnEditDestroyedMeanwhileIsDropped) {
    rows = Persons(2);
    Type(QStringLiteral("1"));
    auto& thread = QueryThread::Process();
    thread.Connect(kConnect);
    // Repeats the steps of Answer without draining, because the edit has to be destroyed between
    // the query and the delivery of its result.
    clock->At(clock->Now() + 700, [&thread] { thread.RequestStop(); });
    thread.RunWorker();
    delete edit;
    // Keeps TearDown from deleting the edit again.
    edit = nullptr;
    // The one queued result is still delivered, but finds its edit gone and must not touch it.
    EXPECT_EQ(poster->Drain(), 1);
}

// A column named twice is filled in twice, but inserted values are not scanned again: a code of
// "[sName]" stays as text. Unknown names and an unclosed bracket are copied as they are, and in
// "[[sCode]]" the inner pair is taken and the outer one remains.
TEST(LookupEditFormat, ReplacesEachColumnOnceInOnePass) {
    const QStringList fields{QStringLiteral("sCode"), QStringLiteral("sName")};
    struct Case {
        const char* format;
        QString code, name;
        const char* expected;
    };
    for (const Case& c : {
             Case{"[sCode] - [sName]", "01", "甲", "01 - 甲"},
             Case{"[sName][sName]", "01", "甲", "甲甲"},
             Case{"[sCode]:[sName]", "[sName]", "x", "[sName]:x"},
             Case{"[other] [sCode", "01", "甲", "[other] [sCode"},
             Case{"[[sCode]]", "01", "甲", "[01]"},
         }) {
        const std::vector<db::Variant> values{db::Variant(c.code), db::Variant(c.name)};
        EXPECT_EQ(CHostivaQueryEdit::FormatValues(QString::fromUtf8(c.format), fields, values),
                  QString::fromUtf8(c.expected))
            << c.format;
    }
}
