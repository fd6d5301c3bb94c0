// The charging templates: the variable editors, the new-template dialog and the template list
// with its buttons.
#include "estate/editors/tests/EditorRun.h"
#include "meters/CFDetAeDlg.h"
#include "meters/RoomCFAeDlg_MetA.h"
#include "meters/RoomCFDlg_MetA.h"
#include "meters/tests/MeterFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Template 1 房间水费 (水表) holds 单价 and the final result 水费; template 2 房间电费 (电表) none.
class Templates : public MeterFixture {
protected:
    void SetUp() override {
        MeterFixture::SetUp();
        // Without the test server the server run skips: nothing to set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec("INSERT INTO MeterRoomCFDet (nID, nCFID, sName, sExpress, bTarget) VALUES "
             "(1, 1, '单价', '2.5', 0), (2, 1, '水费', '[单价]*<当月走表量>', 1)");
    }

    static QStringList Items(QListWidget* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    // The tree as "text(level:id)" lines, children indented.
    static QStringList TreeLines(QTreeWidget* tree) {
        QStringList lines;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            int depth = 0;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++depth;
            lines << QString(depth * 2, ' ') + (*it)->text(0) +
                         QString("(%1:%2)")
                             .arg((*it)->data(0, CRoomCFDlg_MetA::kLevelRole).toInt())
                             .arg((*it)->data(0, CRoomCFDlg_MetA::kIdRole).toInt());
        }
        return lines;
    }
    static QString Current(QTreeWidget* tree) {
        return tree->currentItem() ? tree->currentItem()->text(0) : QString();
    }
    void RunList(std::vector<ModalDriver::Step> steps) {
        CRoomCFDlg_MetA list;
        RunSteps(
            list, [&list] { list.DoModal(); }, std::move(steps));
    }
    static void Press(QDialog& dialog, const char* button) {
        QPushButton* b = dialog.findChild<QPushButton*>(QLatin1String(button));
        QTimer::singleShot(0, b, &QPushButton::click);
    }
};

} // namespace

TEST_F(Templates, VariableEditorListsTheTemplatesOtherVariablesAndTheSystemOnes) {
    Exec("INSERT INTO MeterRoomCFDet (nID, nCFID, sName) VALUES (3, 2, '别的模板')");
    {
        CRoomCFDetAeDlg_MetA editor;
        editor.m_nCFID = 1;
        QStringList others, system;
        RunEditor(editor, [&] {
            others = Items(editor.OtherDets());
            system = Items(editor.SysParams());
        });
        EXPECT_EQ(others, (QStringList{"单价", "水费"}));
        EXPECT_EQ(system, (QStringList{"当月走表量", "当月房间入住总量"}));
    }
    CRoomCFDetAeDlg_MetA editor;
    editor.m_nID = 2;
    QStringList others;
    QString name, expression;
    bool target = false;
    RunEditor(editor, [&] {
        others = Items(editor.OtherDets());
        name = Text(editor, CCFDetAeDlg::IDC_NAME);
        expression = editor.ExpressEdit()->toPlainText();
        target = qobject_cast<QCheckBox*>(editor.GetDlgItem(CCFDetAeDlg::IDC_TARGET))->isChecked();
    });
    EXPECT_EQ(others, QStringList{"单价"});
    EXPECT_EQ(editor.m_nCFID, 1);
    EXPECT_EQ(name, "水费");
    EXPECT_EQ(expression, "[单价]*<当月走表量>");
    EXPECT_TRUE(target);
}

TEST_F(Templates, VariableEditorRefusesOnTheFieldAndStoresNothing) {
    struct Case {
        const char* name;
        const char* variable;
        const char* expression;
        bool target;
        int focus;
    };
    for (const Case& c : {
             Case{"no name", "", "1", false, CCFDetAeDlg::IDC_NAME},
             Case{"a name taken in the template", "单价", "1", false, CCFDetAeDlg::IDC_NAME},
             Case{"a bracket in the name", "a[b", "1", false, CCFDetAeDlg::IDC_NAME},
             Case{"no expression", "x", "", false, CCFDetAeDlg::IDC_EXPRESS},
             Case{"an unknown variable", "x", "[没有]*2", false, CCFDetAeDlg::IDC_EXPRESS},
             Case{"an unknown system variable", "x", "<当年>", false, CCFDetAeDlg::IDC_EXPRESS},
             Case{"a second final result", "x", "[水费]", true, CCFDetAeDlg::IDC_TARGET},
         }) {
        SCOPED_TRACE(c.name);
        shown.clear();
        CRoomCFDetAeDlg_MetA editor;
        editor.m_nCFID = 1;
        const EditorRun run = RunEditor(editor, [&] {
            SetText(editor, CCFDetAeDlg::IDC_NAME, QString::fromUtf8(c.variable));
            editor.ExpressEdit()->setPlainText(QString::fromUtf8(c.expression));
            qobject_cast<QCheckBox*>(editor.GetDlgItem(CCFDetAeDlg::IDC_TARGET))
                ->setChecked(c.target);
            editor.OnTBSave_x();
        });
        EXPECT_TRUE(run.stayedOpen);
        EXPECT_EQ(run.focusID, c.focus);
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM MeterRoomCFDet"), 2);
    }
}

TEST_F(Templates, PersonVariableIsStoredInItsOwnTable) {
    CPersonCFDetAeDlg_MetA editor;
    editor.m_nCFID = 1;
    const EditorRun run = RunEditor(editor, [&] {
        SetText(editor, CCFDetAeDlg::IDC_NAME, "人均");
        editor.ExpressEdit()->setPlainText("12.5");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(Value(QString("SELECT nCFID || sName || sExpress FROM MeterPersonCFDet WHERE nID=%1")
                        .arg(editor.m_nID))
                  .ToString(),
              "1人均12.5");
}

TEST_F(Templates, VariableDeletedMeanwhileEndsTheEditorCancelled) {
    CRoomCFDetAeDlg_MetA editor;
    editor.m_nID = 77;
    bool loopRan = false;
    const EditorRun run = RunEditor(editor, [&] { loopRan = true; });
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(run.result, platform::IDCANCEL);
    EXPECT_EQ(Texts(), QStringList{"无法修改，数据已被删除。"});
}

TEST_F(Templates, ListShowsTypesTemplatesAndVariablesWithTheFinalResultMarked) {
    QStringList lines;
    QString current;
    RunList({On<CRoomCFDlg_MetA>([&](CRoomCFDlg_MetA& list) {
        lines = TreeLines(list.Tree());
        current = Current(list.Tree());
    })});
    EXPECT_EQ(lines,
              (QStringList{"水表(0:1)", "  房间水费(1:1)", "    单价(2:1)",
                           "    水费（最终计算结果）(2:2)", "电表(0:2)", "  房间电费(1:2)"}));
    EXPECT_EQ(current, "房间水费");
}

TEST_F(Templates, ListOfNoTemplatesIsEmptyAndSelectsNothing) {
    Exec("DELETE FROM MeterRoomCF");
    int items = -1;
    bool selected = true;
    RunList({On<CRoomCFDlg_MetA>([&](CRoomCFDlg_MetA& list) {
        items = list.Tree()->topLevelItemCount();
        selected = list.Tree()->currentItem() != nullptr;
    })});
    EXPECT_EQ(items, 0);
    EXPECT_FALSE(selected);
}

TEST_F(Templates, NewTemplateTakesTheSelectedTypeIsStoredAndShownSelected) {
    int presetType = -1;
    QString current;
    RunList({On<CRoomCFDlg_MetA>([&](CRoomCFDlg_MetA& list) {
                 list.Tree()->setCurrentItem(list.FindItem(CRoomCFDlg_MetA::TemplateLevel, 2));
                 Press(list, "add");
             }),
             On<CRoomCFAeDlg_MetA>([&](CRoomCFAeDlg_MetA& dialog) {
                 presetType = dialog.MeterTypeBox()->currentData().toInt();
                 dialog.NameEdit()->setText("公共电费");
                 dialog.OnOK();
             }),
             On<CRoomCFDlg_MetA>([&](CRoomCFDlg_MetA& list) { current = Current(list.Tree()); })});
    EXPECT_EQ(presetType, 2);
    EXPECT_EQ(current, "公共电费");
    EXPECT_EQ(Value("SELECT nMeterTypeID FROM MeterRoomCF WHERE sName='公共电费'").ToInt32(), 2);
}

TEST_F(Templates, NewTemplateDialogRefusesAndStaysOpen) {
    struct Case {
        const char* name;
        int typeIndex; // -1: none chosen
        const char* templateName;
        int focus;
    };
    for (const Case& c :
         {Case{"no meter type", -1, "公共水费", CRoomCFAeDlg_MetA::IDC_METER_TYPE},
          Case{"no name", 0, " ", CRoomCFAeDlg_MetA::IDC_NAME},
          Case{"a name the type has", 0, "房间水费", CRoomCFAeDlg_MetA::IDC_NAME}}) {
        SCOPED_TRACE(c.name);
        shown.clear();
        bool open = false;
        QWidget* focus = nullptr;
        CRoomCFAeDlg_MetA dialog;
        QTimer::singleShot(0, &dialog, [&] {
            dialog.MeterTypeBox()->setCurrentIndex(c.typeIndex);
            dialog.NameEdit()->setText(QString::fromUtf8(c.templateName));
            dialog.findChild<QPushButton*>("ok")->click();
            open = dialog.isVisible();
            focus = dialog.focusWidget();
            dialog.reject();
        });
        EXPECT_EQ(dialog.DoModal(), platform::IDCANCEL);
        EXPECT_TRUE(open);
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(focus, c.focus == CRoomCFAeDlg_MetA::IDC_NAME
                             ? static_cast<QWidget*>(dialog.NameEdit())
                             : static_cast<QWidget*>(dialog.MeterTypeBox()));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM MeterRoomCF"), 2);
    }
}

TEST_F(Templates, EditOnATemplateAddsAVariableAndOnAVariableChangesIt) {
    long newCF = -1, editedID = -1;
    QString afterAdd, afterEdit;
    RunList(
        {On<CRoomCFDlg_MetA>([&](CRoomCFDlg_MetA& list) {
             list.Tree()->setCurrentItem(list.FindItem(CRoomCFDlg_MetA::TemplateLevel, 2));
             Press(list, "edit");
         }),
         On<CRoomCFDetAeDlg_MetA>([&](CRoomCFDetAeDlg_MetA& editor) {
             newCF = editor.m_nCFID;
             SetText(editor, CCFDetAeDlg::IDC_NAME, "电价");
             editor.ExpressEdit()->setPlainText("0.6");
             editor.OnTBSave_x();
         }),
         On<CRoomCFDlg_MetA>([&](CRoomCFDlg_MetA& list) {
             afterAdd = Current(list.Tree());
             list.Tree()->setCurrentItem(list.FindItem(CRoomCFDlg_MetA::VariableLevel, 1));
             Press(list, "edit");
         }),
         On<CRoomCFDetAeDlg_MetA>([&](CRoomCFDetAeDlg_MetA& editor) {
             editedID = editor.m_nID;
             editor.ExpressEdit()->setPlainText("3");
             editor.OnTBSave_x();
         }),
         On<CRoomCFDlg_MetA>([&](CRoomCFDlg_MetA& list) { afterEdit = Current(list.Tree()); })});
    EXPECT_EQ(newCF, 2);
    EXPECT_EQ(afterAdd, "电价");
    EXPECT_EQ(editedID, 1);
    EXPECT_EQ(afterEdit, "单价");
    EXPECT_EQ(Value("SELECT sExpress FROM MeterRoomCFDet WHERE nID=1").ToString(), "3");
    EXPECT_EQ(Value("SELECT nCFID FROM MeterRoomCFDet WHERE sName='电价'").ToInt32(), 2);
}

TEST_F(Templates, EditAndDeleteOnAMeterTypeAskForATemplateOrVariable) {
    RunList({On<CRoomCFDlg_MetA>([&](CRoomCFDlg_MetA& list) {
        list.Tree()->setCurrentItem(list.FindItem(CRoomCFDlg_MetA::MeterTypeLevel, 1));
        list.OnButtonEdit();
        list.OnButtonDelete();
    })});
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MeterRoomCF"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MeterRoomCFDet"), 2);
}

TEST_F(Templates, DeleteAsksThenRemovesAVariableOrATemplateWithItsVariables) {
    QStringList afterNo, afterRefused, afterVariable, afterTemplate;
    RunList({On<CRoomCFDlg_MetA>([&](CRoomCFDlg_MetA& list) {
        list.Tree()->setCurrentItem(list.FindItem(CRoomCFDlg_MetA::VariableLevel, 2));
        answers = {platform::IDNO};
        list.OnButtonDelete();
        afterNo = TreeLines(list.Tree());
        list.Tree()->setCurrentItem(list.FindItem(CRoomCFDlg_MetA::VariableLevel, 1));
        answers = {platform::IDYES};
        list.OnButtonDelete(); // 水费 names 单价
        afterRefused = Texts();
        list.Tree()->setCurrentItem(list.FindItem(CRoomCFDlg_MetA::VariableLevel, 2));
        list.OnButtonDelete();
        afterVariable = TreeLines(list.Tree());
        list.Tree()->setCurrentItem(list.FindItem(CRoomCFDlg_MetA::TemplateLevel, 1));
        list.OnButtonDelete();
        afterTemplate = TreeLines(list.Tree());
    })});
    EXPECT_EQ(afterNo.size(), 6);
    ASSERT_EQ(afterRefused.size(), 3);
    EXPECT_TRUE(afterRefused[2].contains("不能删除")) << afterRefused[2].toStdString();
    EXPECT_EQ(afterVariable, (QStringList{"水表(0:1)", "  房间水费(1:1)", "    单价(2:1)",
                                          "电表(0:2)", "  房间电费(1:2)"}));
    EXPECT_EQ(afterTemplate, (QStringList{"电表(0:2)", "  房间电费(1:2)"}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MeterRoomCFDet"), 0);
    for (const ShownMessage& m : shown)
        if (m.buttons == platform::MsgButtons::YesNo) {
            EXPECT_EQ(m.text, "是否删除选择的数据？");
        }
}
