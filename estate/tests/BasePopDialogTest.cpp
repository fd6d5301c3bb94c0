/*
 * Drives a small editor derived from CBasePopDialog and checks how it closes, what it asks, where
 * the focus goes and what it paints. The modal tests queue a zero-delay timer before DoModal; its
 * lambda then runs inside the dialog's own event loop, acts on the widgets and ends the dialog,
 * because DoModal blocks until something does. Messages go to a presenter installed for the length
 * of a test, which answers by script, so no real box waits for a user. The combo test at the end
 * needs no modal loop and reads a freshly made example data set.
 */
#include "estate/BasePopDialog.h"

#include "data/DataSetMaker.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/BaseTable.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A table object that refuses with a text and a field, as a real one does.
struct RefusingTable : CBaseTable {
    using CBaseTable::CBaseTable;
    // The 1 is the same number that TestEditor::Save hands to AttachErrorCtrlID, which ties this
    // refusal to a control id.
    int Write() { return Refuse(1, QStringLiteral("编码不能为空。")); }
};

constexpr int kCodeId = 1001;
constexpr int kNameId = 1002;

// The fields are children of the dialog, so Qt deletes them with it. Only code and name are bound
// to control ids; a refusal can name one of those two.
class TestEditor : public CBasePopDialog {
public:
    TestEditor() : CBasePopDialog(0, nullptr) {
        resize(300, 200);
        code = new QLineEdit(this);
        name = new QLineEdit(this);
        kind = new QComboBox(this);
        kind->addItems({QStringLiteral("男"), QStringLiteral("女")});
        date = new QDateEdit(this);
        code->setGeometry(10, 100, 100, 20);
        name->setGeometry(10, 130, 100, 20);
        Controls().Bind(kCodeId, code);
        Controls().Bind(kNameId, name);
        m_strCaption = QStringLiteral("测试");
    }
    bool OnInitDialog() override {
        CBasePopDialog::OnInitDialog();
        // Two of these three ids are known, and the caption test counts on exactly 2 toolbar
        // items.
        AddToolbarButton(7);
        AddToolbarButton(6);
        AddToolbarButton(99);                    // unknown: adds nothing
        code->setText(QStringLiteral("loaded")); // loading a record is no change
        return true;
    }
    // Stands in for a real save: false means refused and must leave the dialog open, true lets it
    // close. The refusal text travels through ShowTableOperateError, so the focus handling under
    // test is run as well.
    bool Save() override {
        ++saves;
        if (refuse) {
            // The table gets a null connection, since its Write refuses before any database work.
            db::ConnectionPtr none;
            RefusingTable table(none);
            table.AttachErrorCtrlID(1, refuseCtrl);
            table.Write();
            ShowTableOperateError(&table);
            return false;
        }
        return true;
    }
    QLineEdit* code;
    QLineEdit* name;
    QComboBox* kind;
    QDateEdit* date;
    bool refuse = false;
    long refuseCtrl = kCodeId;
    int saves = 0;
};

// Answers messages by script while it lives: each message takes the next answer and its text is
// recorded. The presenter captures this, so the object must stay where it was built; the
// destructor puts the former presenter back.
struct Answers {
    std::vector<int> answers;
    std::vector<QString> texts;
    platform::MessagePresenter old;
    Answers() {
        old = platform::SetMessagePresenter([this](const platform::MessageRequest& r) {
            texts.push_back(r.text);
            // With the script used up, a message is answered with OK. In
            // ChangeThenYesRefusedStaysOpen the one scripted Yes goes to the close question, and
            // the refusal text that follows gets this OK.
            if (answers.empty())
                return platform::IDOK;
            int a = answers.front();
            answers.erase(answers.begin());
            return a;
        });
    }
    ~Answers() { platform::SetMessagePresenter(old); }
};

enum class Act { None, Type, PickCombo, PickDate };
enum class Path { Close, Save, SaveAndClose };

struct CloseCase {
    const char* name;
    Act act;
    Path path;
    std::vector<int> answers; // to the close question
    bool refuse;
    int expectedResult; // 0: still open
    bool expectedSaved;
    int expectedQuestions;
};

// Runs the editor modally, performs one act and then one way of closing. The lambda may capture by
// reference, because DoModal does not return before the dialog has ended, so the locals outlive
// it.
void RunAndAct(TestEditor& editor, const CloseCase& c, int& result, bool& stillOpen) {
    QTimer::singleShot(0, &editor, [&] {
        switch (c.act) {
        case Act::None:
            break;
        case Act::Type:
            // Typed keys make QLineEdit emit textEdited, which setText does not; OnInitDialog
            // relies on that difference.
            QTest::keyClicks(editor.name, "abc");
            break;
        case Act::PickCombo:
            // Adding items to the empty combo box made index 0 current, so index 1 is a real
            // change.
            editor.kind->setCurrentIndex(1);
            break;
        case Act::PickDate:
            editor.date->setDate(editor.date->date().addDays(1));
            break;
        }
        switch (c.path) {
        case Path::Close:
            editor.OnTBExit();
            break;
        case Path::Save:
            editor.OnTBSave_x();
            break;
        case Path::SaveAndClose:
            editor.OnTBSaveAndExit();
            break;
        }
        // An ended dialog is hidden, so visibility tells whether the chosen path closed it. One
        // that is still open is ended with 99, which the test expects as the result in the cases
        // that stay open.
        stillOpen = editor.isVisible();
        if (stillOpen)
            editor.done(99);
    });
    result = editor.DoModal();
}

// GoogleTest finds this by argument-dependent lookup, so it must share the namespace of CloseCase.
// A failing case then prints its name instead of its bytes.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

} // namespace

class ClosePaths : public testing::TestWithParam<CloseCase> {};

TEST_P(ClosePaths, EndWithTheRightResultAndSavedFlag) {
    ZTCreate();
    const CloseCase& c = GetParam();
    // Declared before the editor, so it is destroyed after it and still answers any message the
    // editor might raise while going away.
    Answers answers;
    answers.answers = c.answers;
    TestEditor editor;
    editor.refuse = c.refuse;
    int result = 0;
    bool stillOpen = false;
    RunAndAct(editor, c, result, stillOpen);
    if (c.expectedResult == 0) {
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(result, 99);
    } else {
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(result, c.expectedResult);
    }
    EXPECT_EQ(editor.IsSavedDataChange(), c.expectedSaved);
    // A refusal text lands in the same list, so just the close question is counted:
    // ChangeThenYesRefusedStaysOpen records two texts but one question.
    int questions = 0;
    for (const QString& t : answers.texts)
        questions += t == QStringLiteral("数据已修改，是否保存？");
    EXPECT_EQ(questions, c.expectedQuestions);
}

// Closing with Yes saves and still ends with IDCANCEL, while the plain save ends with IDOK;
// IsSavedDataChange is what tells an owner that data was written. The closing lambda makes each
// case name part of the test name, so names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Editor, ClosePaths,
    testing::Values(
        CloseCase{"NoChangeClosesAtOnce",
                  Act::None,
                  Path::Close,
                  {},
                  false,
                  platform::IDCANCEL,
                  false,
                  0},
        CloseCase{"ChangeThenCancelStaysOpen",
                  Act::Type,
                  Path::Close,
                  {platform::IDCANCEL},
                  false,
                  0,
                  false,
                  1},
        CloseCase{"ChangeThenNoClosesUnsaved",
                  Act::Type,
                  Path::Close,
                  {platform::IDNO},
                  false,
                  platform::IDCANCEL,
                  false,
                  1},
        CloseCase{"ChangeThenYesRefusedStaysOpen",
                  Act::Type,
                  Path::Close,
                  {platform::IDYES},
                  true,
                  0,
                  false,
                  1},
        CloseCase{"ChangeThenYesSavedEndsWithCancel",
                  Act::Type,
                  Path::Close,
                  {platform::IDYES},
                  false,
                  platform::IDCANCEL,
                  true,
                  1},
        CloseCase{"ComboChoiceAsksToo",
                  Act::PickCombo,
                  Path::Close,
                  {platform::IDNO},
                  false,
                  platform::IDCANCEL,
                  false,
                  1},
        CloseCase{"DateChoiceAsksToo",
                  Act::PickDate,
                  Path::Close,
                  {platform::IDNO},
                  false,
                  platform::IDCANCEL,
                  false,
                  1},
        CloseCase{"SaveEndsWithOk", Act::Type, Path::Save, {}, false, platform::IDOK, true, 0},
        CloseCase{"RefusedSaveStaysOpen", Act::Type, Path::Save, {}, true, 0, false, 0},
        CloseCase{"SaveAndCloseAsksNothing",
                  Act::Type,
                  Path::SaveAndClose,
                  {},
                  false,
                  platform::IDCANCEL,
                  true,
                  0}),
    [](const testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST(BasePopDialog, RefusalFocusesTheAttachedControlAndIgnoresUnknownIds) {
    ZTCreate();
    Answers answers;
    // The first id is bound to code, the second to nothing. The focus starts on name, so it must
    // move to code in the first pass and stay put in the second.
    for (long ctrl : {long(kCodeId), 4711L}) {
        TestEditor editor;
        editor.refuse = true;
        editor.refuseCtrl = ctrl;
        QWidget* focused = nullptr;
        QTimer::singleShot(0, &editor, [&] {
            editor.name->setFocus();
            editor.OnTBSave_x();
            focused = editor.focusWidget();
            // The refused save leaves the dialog open, so the test has to end it here.
            editor.done(99);
        });
        editor.DoModal();
        EXPECT_EQ(focused, ctrl == kCodeId ? static_cast<QWidget*>(editor.code)
                                           : static_cast<QWidget*>(editor.name));
    }
    EXPECT_EQ(answers.texts.front(), QStringLiteral("编码不能为空。"));
}

TEST(BasePopDialog, RefusedFieldIsTheOnlyOneWithItsTextSelected) {
    ZTCreate();
    // The message box takes the activation, as a real one does, and the editor is not yet
    // active again when the refused field gets the focus.
    QWidget box;
    // Set by hand instead of through Answers, because this presenter must really show a window and
    // take the activation. It refers to box and is therefore replaced before box goes out of
    // scope.
    platform::MessagePresenter old =
        platform::SetMessagePresenter([&box](const platform::MessageRequest&) {
            box.show();
            box.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
            return platform::IDOK;
        });
    TestEditor editor;
    editor.refuse = true;
    bool checked = false;
    QTimer::singleShot(0, &editor, [&] {
        editor.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        editor.code->setText(QStringLiteral("A-1"));
        // One character of three is selected, so finding "A-1" selected later proves that the
        // whole text was selected anew.
        editor.code->setSelection(0, 1); // a selection left over in the refused field
        editor.name->setText(QStringLiteral("三号楼"));
        editor.name->setFocus();
        editor.name->selectAll();
        editor.OnTBSave_x();
        // Checked once while the box still has the activation and again after the editor got it
        // back, since a change of activation can alter focus and selection.
        EXPECT_EQ(editor.code->selectedText(), QStringLiteral("A-1"));
        EXPECT_FALSE(editor.name->hasSelectedText());
        editor.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
        EXPECT_EQ(editor.focusWidget(), editor.code);
        EXPECT_EQ(editor.code->selectedText(), QStringLiteral("A-1"));
        EXPECT_FALSE(editor.name->hasSelectedText());
        // Proves that the lambda ran to its end; without it, a dialog that closed early would pass
        // unnoticed.
        checked = true;
        editor.done(99);
    });
    editor.DoModal();
    platform::SetMessagePresenter(old);
    EXPECT_TRUE(checked);
}

TEST(BasePopDialog, EnterMovesToTheNextControlAndEscDoesNothing) {
    ZTCreate();
    TestEditor editor;
    QWidget* afterEnter = nullptr;
    bool openAfterEsc = false;
    QTimer::singleShot(0, &editor, [&] {
        editor.activateWindow();
        editor.code->setFocus();
        // Enter on code must lead to name, the field created right after it and so next in the tab
        // order.
        QTest::keyClick(editor.code, Qt::Key_Return);
        afterEnter = editor.focusWidget();
        QTest::keyClick(editor.focusWidget(), Qt::Key_Escape);
        openAfterEsc = editor.isVisible();
        editor.done(99);
    });
    editor.DoModal();
    EXPECT_EQ(afterEnter, editor.name);
    EXPECT_TRUE(openAfterEsc);
}

TEST(BasePopDialog, CaptionBecomesTitleAndIsPaintedInTheBand) {
    ZTCreate();
    TestEditor editor;
    QImage band;
    QTimer::singleShot(0, &editor, [&] {
        // grab renders the widget into a pixmap, so the picture does not depend on what covers the
        // window on screen.
        band = editor.grab().toImage();
        editor.done(99);
    });
    editor.DoModal();
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("测试"));
    // Both sample points lie at x = 2, left of the two placed fields, which begin at x = 10.
    EXPECT_EQ(QColor(band.pixel(2, 60)), QColor(210, 228, 251));
    EXPECT_EQ(QColor(band.pixel(2, 88)), QColor(141, 178, 227));
    EXPECT_EQ(editor.m_wndToolbar.GetItemCount(), 2);
}

namespace {
class ComboEditor : public CBasePopDialog {
public:
    ComboEditor() : CBasePopDialog(0, nullptr) {}
    void Fill(QComboBox& box, db::ConnectionPtr& c, long sel) {
        FullDbToComboBox(box, c, "Job", sel, "nID", "sCode", "sName");
    }
};
} // namespace

TEST(BasePopDialog, ComboFillListsCodeAndNameByCodeAndSelectsTheId) {
    ZTCreate();
    QTemporaryDir dir;
    const QString path = dir.path() + "/set.hdb";
    datasets::DataSetOptions options;
    options.content = datasets::DataSetContent::Example;
    datasets::CreateDataSet(path, 510, options);
    db::ConnectionPtr c = db::CreateConnection();
    ASSERT_TRUE(ZTF::OpenDb(c, path));
    // The code 000 is meant to sort before the example rows, and the NULL name tests the empty
    // text after the dash.
    c->Execute("INSERT INTO Job (sCode, sName) VALUES ('000', NULL)");
    // The highest id is taken as that of the row just inserted.
    const long id = c->Execute("SELECT MAX(nID) AS n FROM Job", nullptr, 0)->GetCollect("n");
    QComboBox box;
    // This entry has no " - " in it, so the closing loop also fails if the fill leaves it anywhere
    // in the list.
    box.addItem("stale");
    ComboEditor editor;
    editor.Fill(box, c, id);
    // The example data must supply further rows, or the loop below would check nothing.
    ASSERT_GT(box.count(), 1);
    EXPECT_EQ(box.itemText(0), "000 - "); // lowest code first, a NULL name shows empty
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.itemData(0).toLongLong(), id);
    for (int i = 1; i < box.count(); ++i)
        EXPECT_TRUE(box.itemText(i).contains(" - "));
}
