// Every editor that takes a lookup entry, held to one rule: an entry the user named and then
// cleared names nothing. Where the record is required the save is refused on that entry; where
// it is optional nothing is stored for it. The entry is named in each way a user has (a line of
// the pop-up list, the "..." chooser, leaving the edit for the exact lookup) and cleared with
// the keys a user presses.
#include "charges/editors/LevyxAcceptAeDlg_CCA.h"
#include "estate/editors/BatchAddRoomDlg_HsA.h"
#include "estate/editors/BuildingAeDlg_HsA.h"
#include "estate/editors/RoomAeDlg_HsA.h"
#include "foundation/core/SelGradeTreeDlg.h"
#include "foundation/core/SelListDialogBase.h"
#include "meters/ReadMeterAeDlg_MetA.h"
#include "residents/persons/ClassAeDlg_PsA.h"
#include "residents/persons/DepartmentAeDlg_PsA.h"
#include "residents/persons/PersonAeDlg_PsA.h"
#include "residents/residence/MoveExchangeAeDlg_PsA.h"
#include "residents/residence/MoveInAeDlg_PsA.h"
#include "residents/residence/MoveOutAeDlg_PsA.h"
#include "residents/residence/RoomMoveInDlg_PsA.h"
#include "residents/tests/residence/ResidenceFixture.h"

#include <memory>

namespace {

enum class Way { PopUpList, Chooser, ExactLookup };

const char* NameOf(Way way) {
    switch (way) {
    case Way::PopUpList:
        return "pop-up list";
    case Way::Chooser:
        return "chooser";
    case Way::ExactLookup:
        return "exact lookup";
    }
    return "";
}

CHostivaQueryEdit& LookupEdit(CBasePopDialog& editor, int id) {
    auto* edit = qobject_cast<CHostivaQueryEdit*>(editor.GetDlgItem(id));
    EXPECT_NE(edit, nullptr) << id;
    return *edit;
}

// A click into the text, as the user moves there.
void ClickInto(QLineEdit& edit) {
    QTest::mouseClick(&edit, Qt::LeftButton, {}, QPoint(4, edit.height() / 2));
}

// Confirms the record in whichever chooser is open: a node of a department tree or a row of
// a list.
bool Confirm(QWidget* modal, long id) {
    if (auto* tree = dynamic_cast<CSelGradeTreeDlg*>(modal)) {
        tree->m_tree.SelectItem(tree->m_tree.FindItemByID(id));
        tree->accept();
        return true;
    }
    if (auto* list = dynamic_cast<CSelListDialogBase*>(modal)) {
        for (int row = 1; row < list->m_grid.GetRows(); ++row)
            if (static_cast<long>(list->m_grid.GetRowData(row)) == id)
                list->m_grid.SetFocusRow(row);
        list->accept();
        return true;
    }
    return false;
}

class ClearedLookupEntry : public ResidenceFixture {
protected:
    void SetUp() override {
        ResidenceFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CHostivaQueryEdit::CreateQueryThread();
        CHostivaQueryEdit::Connect(Connection()->ConnectionString());
    }
    void TearDown() override {
        CHostivaQueryEdit::FreeConnect();
        ResidenceFixture::TearDown();
    }

    static void Activate(QWidget& window) {
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }

    // Names the record in the edit the way a user would.
    static void NameBy(Way way, CBasePopDialog& editor, CHostivaQueryEdit& edit,
                       const QString& typed, long id) {
        Activate(editor);
        if (way == Way::Chooser) {
            bool answered = false;
            QTimer watch;
            QObject::connect(&watch, &QTimer::timeout, [&] {
                QWidget* modal = QApplication::activeModalWidget();
                if (modal == &editor || !Confirm(modal, id))
                    return;
                answered = true;
                watch.stop();
                if (modal->isVisible()) { // the record was not listed
                    ADD_FAILURE() << "the chooser does not list " << id;
                    static_cast<QDialog*>(modal)->reject();
                }
            });
            watch.start(5);
            const CButtonEdit::Rect button = edit.ButtonRect();
            QTest::mouseClick(
                &edit, Qt::LeftButton, {},
                QPoint((button.left + button.right) / 2, (button.top + button.bottom) / 2));
            EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 5000)) << "no chooser opened";
            QApplication::processEvents();
            Activate(editor);
            return;
        }
        ClickInto(edit);
        QTest::keyClicks(&edit, typed);
        // The list drops with the one record the typed text matches.
        CZTPopListCtrl& list = edit.PopList();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return list.isVisible() && list.GetCount() == 1 && list.GetHitItem() == 0; },
            5000))
            << "no list of one line for " << typed.toStdString();
        QTest::keyClick(&edit, way == Way::PopUpList ? Qt::Key_Return : Qt::Key_Tab);
    }

    static void Clear(CBasePopDialog& editor, CHostivaQueryEdit& edit) {
        Activate(editor);
        ClickInto(edit);
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Tab);
    }

    // Types into a plain edit of the editor, key by key (Chinese included).
    static void Type(CBasePopDialog& editor, int id, const QString& text) {
        QWidget* edit = editor.GetDlgItem(id);
        for (QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
        }
    }
    // Names a record in another lookup edit of the editor, as leaving it does.
    static void Named(CBasePopDialog& editor, int id, const QString& text) {
        Name(LookupEdit(editor, id), text);
    }
};

struct Entry {
    const char* editor;
    std::function<std::unique_ptr<CBasePopDialog>()> open;
    int editID;
    const char* typed;   // names one record, and the search lists that record alone
    long id;             // the record the edit then names (a stay for the open-stay edits)
    bool chooser = true; // the edit's button opens a chooser
    // The rest of the input; tag tells the ways apart where they leave records behind.
    std::function<void(CBasePopDialog&, const QString& tag)> fill = [](CBasePopDialog&,
                                                                       const QString&) {};
    // The first save, before the entry is cleared, asks this and is answered No.
    const char* askedFirst = nullptr;
    // Refused: the message and the control that gets the focus (0: the focus is not moved).
    const char* refusal = nullptr;
    int focusID = 0;
    // Saved: what is stored in place of the cleared record.
    std::function<QString(const QString& tag)> stored = {};
    const char* storedAs = nullptr;
};

} // namespace

TEST_F(ClearedLookupEntry, IsRefusedWhereRequiredAndStoredAsNoneWhereOptional) {
    const std::vector<Entry> entries = {
        {.editor = "move-in, person",
         .open =
             [] {
                 auto e = std::make_unique<CMoveInAeDlg_PsA>();
                 e->m_nRoomID = 27; // E101, bed 1 free
                 e->m_nBed = 0;
                 return e;
             },
         .editID = CMoveInAeDlg_PsA::IDC_PERSON,
         .typed = "2005005",
         .id = 5,
         .refusal = "请选择入住人员。",
         .focusID = CMoveInAeDlg_PsA::IDC_PERSON},
        {.editor = "move-in, room",
         .open = [] { return std::make_unique<CMoveInAeDlg_PsA>(); },
         .editID = CMoveInAeDlg_PsA::IDC_ROOM,
         .typed = "E101",
         .id = 27,
         .fill = [](CBasePopDialog& e,
                    const QString&) { Named(e, CMoveInAeDlg_PsA::IDC_PERSON, "T012"); },
         .refusal = "请选择入住房间。",
         .focusID = CMoveInAeDlg_PsA::IDC_ROOM},
        {.editor = "move-out, resident",
         .open = [] { return std::make_unique<CMoveOutAeDlg_PsA>(); },
         .editID = CMoveOutAeDlg_PsA::IDC_PERSON,
         .typed = "2005005",
         .id = 6,
         .refusal = "请选择要迁出的住宿记录。"},
        {.editor = "move-out, room",
         .open = [] { return std::make_unique<CMoveOutAeDlg_PsA>(); },
         .editID = CMoveOutAeDlg_PsA::IDC_ROOM,
         .typed = "A103",
         .id = 11,
         .refusal = "请选择要迁出的住宿记录。"},
        {.editor = "transfer, resident",
         .open = [] { return std::make_unique<CMoveExchangeAeDlg_PsA>(); },
         .editID = CMoveExchangeAeDlg_PsA::IDC_PERSON,
         .typed = "2005005",
         .id = 6,
         .refusal = "请选择调出房间和人员。",
         .focusID = CMoveExchangeAeDlg_PsA::IDC_PERSON},
        {.editor = "transfer, old room",
         .open = [] { return std::make_unique<CMoveExchangeAeDlg_PsA>(); },
         .editID = CMoveExchangeAeDlg_PsA::IDC_OUT_ROOM,
         .typed = "A103",
         .id = 11,
         .refusal = "请选择调出房间和人员。",
         .focusID = CMoveExchangeAeDlg_PsA::IDC_PERSON},
        {.editor = "transfer, new room",
         .open = [] { return std::make_unique<CMoveExchangeAeDlg_PsA>(); },
         .editID = CMoveExchangeAeDlg_PsA::IDC_IN_ROOM,
         .typed = "E101",
         .id = 27,
         .fill = [](CBasePopDialog& e,
                    const QString&) { Named(e, CMoveExchangeAeDlg_PsA::IDC_PERSON, "2005005"); },
         .refusal = "请选择入住房间。",
         .focusID = CMoveExchangeAeDlg_PsA::IDC_IN_ROOM},
        {.editor = "whole-room move-in, bed 4 of A102",
         .open =
             [] {
                 auto e = std::make_unique<CRoomMoveInDlg_PsA>();
                 e->m_nRoomID = 2;
                 e->m_strRoom = QStringLiteral("A102(男)");
                 return e;
             },
         .editID = CRoomMoveInDlg_PsA::kSlotEditIDs[3],
         .typed = "2005003",
         .id = 3,
         .askedFirst = "人员“黄华”已经入住在房间 E102 1号床位，是否重复入住到新的房间？",
         .stored =
             [this](const QString&) {
                 return Value("SELECT COUNT(*) FROM InOut WHERE nPersonID=3 AND dtOut IS NULL")
                     .ToString();
             },
         .storedAs = "1"},
        {.editor = "building, district",
         .open = [] { return std::make_unique<CBuildingAeDlg_HsA>(); },
         .editID = CBuildingAeDlg_HsA::IDC_DISTRICT,
         .typed = "01",
         .id = 1,
         .fill =
             [](CBasePopDialog& e, const QString&) {
                 Type(e, CBuildingAeDlg_HsA::IDC_CODE, "Z");
                 Type(e, CBuildingAeDlg_HsA::IDC_NAME, "新楼");
             },
         .refusal = "请选择隶属分区。",
         .focusID = CBuildingAeDlg_HsA::IDC_DISTRICT},
        {.editor = "room, building",
         .open = [] { return std::make_unique<CRoomAeDlg_HsA>(); },
         .editID = CRoomAeDlg_HsA::IDC_BUILDING,
         .typed = "A",
         .id = 1,
         .fill =
             [](CBasePopDialog& e, const QString&) {
                 Type(e, CRoomAeDlg_HsA::IDC_CODE, "Z101");
                 Type(e, CRoomAeDlg_HsA::IDC_BEDS, "2");
             },
         .refusal = "请选择隶属大楼。",
         .focusID = CRoomAeDlg_HsA::IDC_BUILDING},
        {.editor = "batch of rooms, building",
         .open = [] { return std::make_unique<CBatchAddRoomDlg_HsA>(); },
         .editID = CBatchAddRoomDlg_HsA::IDC_BUILDING,
         .typed = "A",
         .id = 1,
         .fill =
             [](CBasePopDialog& e, const QString&) {
                 Type(e, CBatchAddRoomDlg_HsA::IDC_PREFIX, "Z");
                 Type(e, CBatchAddRoomDlg_HsA::IDC_START, "01");
                 Type(e, CBatchAddRoomDlg_HsA::IDC_END, "02");
                 Type(e, CBatchAddRoomDlg_HsA::IDC_BEDS, "2");
             },
         .refusal = "请选择隶属大楼。",
         .focusID = CBatchAddRoomDlg_HsA::IDC_BUILDING},
        {.editor = "person, department",
         .open = [] { return std::make_unique<CPersonAeDlg_PsA>(); },
         .editID = CPersonAeDlg_PsA::IDC_DEPARTMENT,
         .typed = "0302",
         .id = 6,
         .fill =
             [](CBasePopDialog& e, const QString& tag) {
                 Type(e, CPersonAeDlg_PsA::IDC_CODE, "TD" + tag);
                 Type(e, CPersonAeDlg_PsA::IDC_NAME, "测试");
             },
         .stored =
             [this](const QString& tag) { // the root department
                 return Value("SELECT nDepartID FROM Person WHERE sCode='TD" + tag + "'")
                     .ToString();
             },
         .storedAs = "1"},
        {.editor = "person, job",
         .open = [] { return std::make_unique<CPersonAeDlg_PsA>(); },
         .editID = CPersonAeDlg_PsA::IDC_JOB,
         .typed = "05",
         .id = 5,
         .fill =
             [](CBasePopDialog& e, const QString& tag) {
                 Type(e, CPersonAeDlg_PsA::IDC_CODE, "TJ" + tag);
                 Type(e, CPersonAeDlg_PsA::IDC_NAME, "测试");
             },
         .stored =
             [this](const QString& tag) {
                 return Value("SELECT COUNT(*) FROM Person WHERE nJobID IS NULL AND sCode='TJ" +
                              tag + "'")
                     .ToString();
             },
         .storedAs = "1"},
        {.editor = "department, parent",
         .open = [] { return std::make_unique<CDepartmentAeDlg_PsA>(); },
         .editID = CDepartmentAeDlg_PsA::IDC_PARENT,
         .typed = "0302",
         .id = 6,
         .fill =
             [](CBasePopDialog& e, const QString& tag) {
                 Type(e, CDepartmentAeDlg_PsA::IDC_CODE, "9" + tag);
                 Type(e, CDepartmentAeDlg_PsA::IDC_NAME, "新部门" + tag);
             },
         .stored =
             [this](const QString& tag) { // right under the root
                 return Value("SELECT LEN(sGrade) FROM Department WHERE sCode='9" + tag + "'")
                     .ToString();
             },
         .storedAs = "2"},
        {.editor = "class, department",
         .open = [] { return std::make_unique<CClassAeDlg_PsA>(); },
         .editID = CClassAeDlg_PsA::IDC_DEPARTMENT,
         .typed = "0302",
         .id = 6,
         .fill = [](CBasePopDialog& e,
                    const QString&) { Type(e, CClassAeDlg_PsA::IDC_NAME, "测试班"); },
         .refusal = "请选择所属部门。",
         .focusID = CClassAeDlg_PsA::IDC_DEPARTMENT},
        {.editor = "meter reading, room",
         .open =
             [] {
                 auto e = std::make_unique<CReadMeterAeDlg_MetA>();
                 e->m_nPeriodID = 1;
                 e->m_nMeterTypeID = 1;
                 return e;
             },
         .editID = CReadMeterAeDlg_MetA::IDC_ROOM,
         .typed = "E101",
         .id = 27,
         .fill = [](CBasePopDialog& e,
                    const QString&) { Type(e, CReadMeterAeDlg_MetA::IDC_VALUE, "12"); },
         .refusal = "请选择房间。",
         .focusID = CReadMeterAeDlg_MetA::IDC_ROOM},
        {.editor = "bill, person",
         .open = [] { return std::make_unique<CLevyxAcceptAeDlg_CCA>(); },
         .editID = CLevyxAcceptAeDlg_CCA::IDC_PERSON,
         .typed = "2005005",
         .id = 5,
         .chooser = false,
         .fill = [](CBasePopDialog& e,
                    const QString&) { Named(e, CLevyxAcceptAeDlg_CCA::IDC_ROOM, "A102"); },
         .refusal = "请选择交款人员。"},
        {.editor = "bill, room",
         .open = [] { return std::make_unique<CLevyxAcceptAeDlg_CCA>(); },
         .editID = CLevyxAcceptAeDlg_CCA::IDC_ROOM,
         .typed = "A102",
         .id = 2,
         .chooser = false,
         .fill = [](CBasePopDialog& e,
                    const QString&) { Named(e, CLevyxAcceptAeDlg_CCA::IDC_PERSON, "2005005"); },
         .refusal = "请选择房间。"},
    };
    for (const Entry& entry : entries) {
        for (Way way : {Way::PopUpList, Way::Chooser, Way::ExactLookup}) {
            if (way == Way::Chooser && !entry.chooser)
                continue;
            const QString tag = QString::number(static_cast<int>(way) + 1);
            SCOPED_TRACE(std::string(entry.editor) + ", named by " + NameOf(way));
            std::unique_ptr<CBasePopDialog> editor = entry.open();
            shown.clear();
            long named = 0;
            QStringList askedFirst;
            const EditorRun run = RunEditor(*editor, [&] {
                CHostivaQueryEdit& edit = LookupEdit(*editor, entry.editID);
                entry.fill(*editor, tag);
                NameBy(way, *editor, edit, QString::fromUtf8(entry.typed), entry.id);
                named = edit.GetSelID();
                if (entry.askedFirst) {
                    answers = {platform::IDNO};
                    editor->OnTBSave_x();
                    askedFirst = Texts();
                    shown.clear();
                    answers.clear();
                }
                Clear(*editor, edit);
                editor->OnTBSave_x();
            });
            EXPECT_EQ(named, entry.id) << "the entry was not named";
            if (entry.askedFirst) {
                EXPECT_EQ(askedFirst.join(" | ").toStdString(), entry.askedFirst);
            }
            if (entry.refusal) {
                EXPECT_TRUE(run.stayedOpen);
                EXPECT_EQ(Texts().join(" | ").toStdString(), entry.refusal);
                if (entry.focusID != 0) {
                    EXPECT_EQ(run.focusID, entry.focusID);
                }
            } else {
                EXPECT_EQ(run.result, platform::IDOK);
                EXPECT_EQ(Texts().join(" | ").toStdString(), "");
                EXPECT_EQ(entry.stored(tag).toStdString(), entry.storedAs);
            }
        }
    }
}
