// Putting a reference in place of the expression's selection, and the variable editor's "<<".
#include "meters/ReferenceInsert.h"
#include "estate/editors/tests/EditorRun.h"
#include "meters/CFDetAeDlg.h"
#include "meters/tests/MeterFixture.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

TEST(ReferenceInsert, ReplacesTheSelectionOrGoesInAtTheCaret) {
    struct Case {
        const char* name;
        const char* expression;
        int selStart, selEnd;
        const char* reference;
        const char* result;
        int start;
    };
    for (const Case& c : {
             Case{"caret at the end", "a+", 2, 2, "[x]", "a+[x]", 2},
             Case{"over a selection", "a+b", 2, 3, "[x]", "a+[x]", 2},
             Case{"selection made backwards", "a+b", 3, 2, "[x]", "a+[x]", 2},
             Case{"caret at the start", "*2", 0, 0, "<当月走表量>", "<当月走表量>*2", 0},
             Case{"after Chinese text", "单价*", 3, 3, "[用量]", "单价*[用量]", 3},
             Case{"between two Chinese characters", "单价", 1, 1, "[x]", "单[x]价", 1},
             Case{"a caret beyond the end stays at the end", "a", 9, 9, "[x]", "a[x]", 1},
             Case{"an empty expression", "", 0, 0, "[x]", "[x]", 0},
         }) {
        SCOPED_TRACE(c.name);
        const InsertedReference r = InsertReference(QString::fromUtf8(c.expression), c.selStart,
                                                    c.selEnd, QString::fromUtf8(c.reference));
        EXPECT_EQ(r.text, QString::fromUtf8(c.result));
        EXPECT_EQ(r.start, c.start);
        EXPECT_EQ(r.length, QString::fromUtf8(c.reference).size());
    }
}

TEST(ReferenceInsert, LongExpressionsAreNeverCut) {
    const QString head(3000, QChar(u'价')), tail(2000, QLatin1Char('+'));
    const QString reference = QLatin1Char('[') + QString(1500, QLatin1Char('v')) + QLatin1Char(']');
    const InsertedReference r = InsertReference(head + tail, 3000, 3000, reference);
    EXPECT_EQ(r.text, head + reference + tail);
    EXPECT_EQ(r.length, 1502);
}

namespace {

class ReferenceButtons : public MeterFixture {
protected:
    void SetUp() override {
        MeterFixture::SetUp();
        // Without the test server the server run skips: nothing to set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec("INSERT INTO MeterRoomCFDet (nID, nCFID, sName, sExpress, bTarget) VALUES "
             "(1, 1, '单价', '0.5', 0), (2, 1, '用量', '<当月走表量>', 0)");
    }
    // Selects [from, to) of the expression edit.
    static void Select(CRoomCFDetAeDlg_MetA& editor, int from, int to) {
        QTextCursor cursor(editor.ExpressEdit()->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor.ExpressEdit()->setTextCursor(cursor);
    }
};

} // namespace

TEST_F(ReferenceButtons, InsertedReferenceIsSelectedAndNoSelectedItemChangesNothing) {
    CRoomCFDetAeDlg_MetA editor;
    editor.m_nCFID = 1;
    QString unchanged, inserted, selected, system;
    RunEditor(editor, [&] {
        editor.ExpressEdit()->setPlainText("a+b");
        Select(editor, 2, 3);
        editor.OnButtonOtherDet(); // nothing selected in the list
        unchanged = editor.ExpressEdit()->toPlainText();
        editor.OtherDets()->setCurrentRow(1);
        editor.OnButtonOtherDet();
        inserted = editor.ExpressEdit()->toPlainText();
        selected = editor.ExpressEdit()->textCursor().selectedText();
        Select(editor, 0, 0);
        editor.SysParams()->setCurrentRow(0);
        editor.SysParams()->itemDoubleClicked(editor.SysParams()->item(0));
        system = editor.ExpressEdit()->toPlainText();
    });
    EXPECT_EQ(unchanged, "a+b");
    EXPECT_EQ(inserted, "a+[用量]");
    EXPECT_EQ(selected, "[用量]");
    EXPECT_EQ(system, "<当月走表量>a+[用量]");
}

TEST_F(ReferenceButtons, PersonVariableEditorInsertsNothing) {
    Exec("INSERT INTO MeterPersonCFDet (nID, nCFID, sName, sExpress) VALUES (1, 1, '单价', '2')");
    CPersonCFDetAeDlg_MetA editor;
    editor.m_nCFID = 1;
    QString expression;
    int systemVariables = -1;
    RunEditor(editor, [&] {
        editor.ExpressEdit()->setPlainText("a+");
        editor.OtherDets()->setCurrentRow(0);
        for (QPushButton* b : editor.findChildren<QPushButton*>())
            b->click();
        editor.OtherDets()->itemDoubleClicked(editor.OtherDets()->item(0));
        expression = editor.ExpressEdit()->toPlainText();
        systemVariables = editor.SysParams()->count();
    });
    EXPECT_EQ(expression, "a+");
    EXPECT_EQ(systemVariables, 0);
    EXPECT_EQ(editor.windowTitle(), "人员计费模板项目");
}
