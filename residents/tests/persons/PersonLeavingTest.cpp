#include "estate/editors/tests/EditorRun.h"
#include "estate/editors/tests/EstateFixture.h"
#include "platform/testing/ScopedTimeZone.h"
#include "residents/persons/PersonCancellationAeDlg_PsA.h"

#include <QDateEdit>

namespace {

using Dlg = CPersonCancellationAeDlg_PsA;

class PersonLeaving : public EstateFixture {
protected:
    static QStringList ToolbarTexts(Dlg& editor) {
        QStringList texts;
        for (int i = 0; i < editor.m_wndToolbar.GetItemCount(); ++i)
            texts << editor.m_wndToolbar.ItemText(i);
        return texts;
    }
    static QDateEdit* DateEdit(Dlg& editor) {
        return qobject_cast<QDateEdit*>(editor.GetDlgItem(Dlg::IDC_DATE));
    }
    db::Variant Column(const char* column, long id) {
        return Value(QString("SELECT %1 FROM Person WHERE nID=%2").arg(column).arg(id));
    }
    // The person left on that day, "毕业".
    void StoreLeaving(long id, const char* day) {
        Connection()->Execute(QString("UPDATE Person SET bCancellation=1, dtCancellation=#%1#, "
                                      "sCancellationRemark='毕业' WHERE nID=%2")
                                  .arg(QLatin1String(day))
                                  .arg(id));
    }
    // A person who lives in no room (persons 31 to 42 of the example have no open stay).
    long FreePerson() {
        return Value("SELECT MIN(nID) FROM Person WHERE nID NOT IN (SELECT nPersonID FROM InOut "
                     "WHERE dtOut IS NULL AND nPersonID IS NOT NULL) AND "
                     "(bCancellation IS NULL OR bCancellation=0)")
            .ToInt32();
    }
};

} // namespace

TEST_F(PersonLeaving, APersonWhoHasNotLeftIsConfirmedWithDateAndRemark) {
    const long id = FreePerson();
    Connection()->Execute(QString("UPDATE Person SET bCancellation=NULL WHERE nID=%1").arg(id));
    Dlg editor;
    editor.m_nID = id;
    QStringList toolbar;
    QString person;
    QDate opened;
    bool readOnly = false;
    const EditorRun run = RunEditor(editor, [&] {
        toolbar = ToolbarTexts(editor);
        person = editor.PersonEdit().text();
        readOnly = editor.PersonEdit().isReadOnly();
        opened = DateEdit(editor)->date();
        DateEdit(editor)->setDate(QDate(2026, 7, 15));
        SetText(editor, Dlg::IDC_REMARK, "调离");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(toolbar, QStringList({"确认离职", "关闭"}));
    EXPECT_EQ(person,
              Value(QString("SELECT sCode FROM Person WHERE nID=%1").arg(id)).ToString() + " - " +
                  Value(QString("SELECT sName FROM Person WHERE nID=%1").arg(id)).ToString());
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(opened, QDate::currentDate());
    ASSERT_EQ(run.result, platform::IDOK);
    EXPECT_TRUE(editor.IsSavedDataChange());
    EXPECT_TRUE(Column("bCancellation", id).ToBool());
    EXPECT_EQ(Column("dtCancellation", id).ToDateTime().date(), QDate(2026, 7, 15));
    EXPECT_EQ(Column("sCancellationRemark", id).ToString(), "调离");
    EXPECT_EQ(editor.windowTitle(), "员工离职");
}

TEST_F(PersonLeaving, ARecordedLeavingOpensAsStoredAndItsChangeIsSaved) {
    const long id = FreePerson();
    StoreLeaving(id, "2025-06-30");
    Dlg editor;
    editor.m_nID = id;
    QStringList toolbar;
    QDate opened;
    QString remark;
    const EditorRun run = RunEditor(editor, [&] {
        toolbar = ToolbarTexts(editor);
        opened = DateEdit(editor)->date();
        remark = Text(editor, Dlg::IDC_REMARK);
        DateEdit(editor)->setDate(QDate(2025, 7, 1));
        SetText(editor, Dlg::IDC_REMARK, "毕业离校");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(toolbar, QStringList({"保存修改", "取消离职", "关闭"}));
    EXPECT_EQ(opened, QDate(2025, 6, 30));
    EXPECT_EQ(remark, "毕业");
    ASSERT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(Column("dtCancellation", id).ToDateTime().date(), QDate(2025, 7, 1));
    EXPECT_EQ(Column("sCancellationRemark", id).ToString(), "毕业离校");
}

// Santiago's clocks skip midnight of 8 September 2024: a leaving stored on that day is a day
// like any other, and its remark can be changed.
TEST_F(PersonLeaving, ALeavingOnADayWhoseMidnightTheZoneSkipsIsSavedAgainOnThatDay) {
    const ScopedTimeZone zone("America/Santiago");
    ASSERT_TRUE(ZoneSkips(QDate(2024, 9, 8), QTime(0, 0))) << "tzdata missing?";
    const long id = FreePerson();
    StoreLeaving(id, "2024-09-08");
    Dlg editor;
    editor.m_nID = id;
    QDate opened;
    const EditorRun run = RunEditor(editor, [&] {
        opened = DateEdit(editor)->date();
        SetText(editor, Dlg::IDC_REMARK, "毕业离校");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(opened, QDate(2024, 9, 8));
    EXPECT_EQ(Texts(), QStringList{});
    ASSERT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(Column("dtCancellation", id).ToString(), "2024-09-08");
    EXPECT_EQ(Column("sCancellationRemark", id).ToString(), "毕业离校");
}

TEST_F(PersonLeaving, UndoingAsksAndOnYesClearsTheLeaving) {
    const long id = FreePerson();
    StoreLeaving(id, "2025-06-30");
    {
        answers = {platform::IDNO};
        Dlg editor;
        editor.m_nID = id;
        const EditorRun run = RunEditor(
            editor, [&] { editor.On_SimulateToolbar_ClickItem(&editor.m_wndToolbar, 1, 3); });
        EXPECT_TRUE(run.stayedOpen);
        EXPECT_FALSE(editor.IsSavedDataChange());
        EXPECT_TRUE(Column("bCancellation", id).ToBool());
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "是否取消离职？");
    EXPECT_EQ(shown[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(shown[0].buttons, platform::MsgButtons::YesNo);
    {
        answers = {platform::IDYES};
        Dlg editor;
        editor.m_nID = id;
        const EditorRun run = RunEditor(
            editor, [&] { editor.On_SimulateToolbar_ClickItem(&editor.m_wndToolbar, 1, 3); });
        EXPECT_EQ(run.result, platform::IDOK);
        EXPECT_TRUE(editor.IsSavedDataChange());
    }
    EXPECT_FALSE(Column("bCancellation", id).ToBool());
    EXPECT_TRUE(Column("dtCancellation", id).IsNull());
    EXPECT_TRUE(Column("sCancellationRemark", id).IsNull());
}

TEST_F(PersonLeaving, AVanishedPersonOpensEmptyAsOneWhoHasNotLeftAndIsNotSaved) {
    Dlg editor;
    editor.m_nID = 999;
    const long persons = Count("SELECT COUNT(*) FROM Person");
    QStringList toolbar, opening;
    QString person;
    const EditorRun run = RunEditor(editor, [&] {
        toolbar = ToolbarTexts(editor);
        person = editor.PersonEdit().text();
        opening = Texts();
        editor.OnTBSave_x();
    });
    EXPECT_EQ(opening, QStringList());
    EXPECT_EQ(toolbar, QStringList({"确认离职", "关闭"}));
    EXPECT_EQ(person, "");
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(Texts(), QStringList{"要修改的人员不存在，可能已被删除。"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Person"), persons);
}

TEST_F(PersonLeaving, APersonStillLivingInARoomIsRefusedAndTheEditorStaysOpen) {
    const long id =
        Value("SELECT MIN(nPersonID) FROM InOut WHERE dtOut IS NULL AND nPersonID IS NOT NULL")
            .ToInt32();
    ASSERT_GT(id, 0);
    Dlg editor;
    editor.m_nID = id;
    const EditorRun run = RunEditor(editor, [&] { editor.OnTBSave_x(); });
    EXPECT_TRUE(run.stayedOpen);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains("请先办理迁出"));
    EXPECT_FALSE(Column("bCancellation", id).ToBool());
}
