#include "charges/editors/LevyxItemAeDlg_CCA.h"
#include "charges/editors/tests/ChargeFixture.h"
#include "estate/editors/tests/EditorRun.h"

namespace {
class ChargeItemEditor : public ChargeFixture {};
} // namespace

TEST_F(ChargeItemEditor, NewItemIsStoredAndItsIdReturned) {
    CLevyxItemAeDlg_CCA editor;
    QString caption;
    const EditorRun run = RunEditor(editor, [&] {
        caption = editor.m_strCaption;
        SetText(editor, CLevyxItemAeDlg_CCA::IDC_NAME, "空调费");
        SetText(editor, CLevyxItemAeDlg_CCA::IDC_REMARK, "夏季收取");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_TRUE(editor.IsSavedDataChange());
    EXPECT_EQ(caption, "添加新的收费项目");
    EXPECT_EQ(editor.windowTitle(), "收费项目");
    ASSERT_GT(editor.m_nID, 5);
    EXPECT_EQ(Value(QString("SELECT sRemark FROM LevyxItem WHERE nID=%1 AND sName='空调费'")
                        .arg(editor.m_nID))
                  .ToString(),
              "夏季收取");
}

TEST_F(ChargeItemEditor, ExistingItemLoadsWithNullRemarkEmptyAndSavesTheChange) {
    CLevyxItemAeDlg_CCA editor;
    editor.m_nID = 2; // 水费, remark NULL
    QString name, remark, caption;
    const EditorRun run = RunEditor(editor, [&] {
        name = Text(editor, CLevyxItemAeDlg_CCA::IDC_NAME);
        remark = Text(editor, CLevyxItemAeDlg_CCA::IDC_REMARK);
        caption = editor.m_strCaption;
        SetText(editor, CLevyxItemAeDlg_CCA::IDC_REMARK, "按月");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(name, "水费");
    EXPECT_EQ(remark, "");
    EXPECT_EQ(caption, "修改收费项目");
    EXPECT_EQ(editor.windowTitle(), "收费项目");
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(Value("SELECT sRemark FROM LevyxItem WHERE nID=2").ToString(), "按月");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxItem"), 5);
}

TEST_F(ChargeItemEditor, RefusedNameKeepsTheEditorOpenOnTheNameField) {
    for (const char* name : {"", "水费"}) {
        SCOPED_TRACE(name);
        shown.clear();
        CLevyxItemAeDlg_CCA editor;
        const EditorRun run = RunEditor(editor, [&] {
            SetText(editor, CLevyxItemAeDlg_CCA::IDC_NAME, QString::fromUtf8(name));
            editor.OnTBSave_x();
        });
        EXPECT_TRUE(run.stayedOpen);
        EXPECT_EQ(run.focusID, CLevyxItemAeDlg_CCA::IDC_NAME);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].icon, platform::MsgIcon::None);
        EXPECT_FALSE(editor.IsSavedDataChange());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxItem"), 5);
    }
}

TEST_F(ChargeItemEditor, GoneItemSaysSoAndEndsCancelled) {
    CLevyxItemAeDlg_CCA editor;
    editor.m_nID = 99;
    bool loopRan = false;
    const EditorRun run = RunEditor(editor, [&] { loopRan = true; });
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(run.result, platform::IDCANCEL);
    EXPECT_EQ(Texts(), QStringList{"无法修改，数据已被删除。"});
    EXPECT_FALSE(editor.IsSavedDataChange());
}
