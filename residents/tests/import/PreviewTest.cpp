#include "foundation/core/DatabaseWork.h"
#include "foundation/core/GradeDbTreeCtrl.h"
#include "foundation/core/ZTF.h"
#include "platform/db/WriteLock.h"
#include "platform/testing/OtherDesk.h"
#include "residents/import/ImportPersonPreviewDlg_PsA.h"
#include "residents/tests/import/ImportFixture.h"

#include <QCursor>
#include <QGuiApplication>
#include <optional>

namespace {

using Preview = CImportPersonPreviewDlg_PsA;

// A workbook grid as the workbook step leaves it: a row of column numbers, a column of row
// numbers, then the sheet; here the sheet's columns stand in the preview's order.
class ImportPreview : public ImportFixture {
protected:
    void Sheet(const std::vector<QStringList>& rows) {
        m_excel.CreateData();
        m_excel.SetRows(1 + static_cast<int>(rows.size()));
        m_excel.SetCols(10);
        m_excel.SetFixRows(1);
        m_excel.SetFixCols(1);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                m_excel.SetCellValue(r + 1, c + 1, rows[r][c]);
    }
    // The preview of every sheet row from the second on, each field in its own column.
    void Prepare(Preview& preview, int firstRow = 2) {
        preview.m_nFirstRow = firstRow;
        preview.m_nFieldCols = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        preview.m_pExcelGrid = &m_excel;
    }
    // Runs the preview and presses "导入" (answered Yes) with edit applied first.
    int Import(const std::vector<QStringList>& rows,
               const std::function<void(Preview&)>& edit = nullptr) {
        Sheet(rows);
        Preview preview;
        Prepare(preview);
        return Run(preview, [&] {
            if (edit)
                edit(preview);
            preview.accept();
        });
    }
    long Persons() { return Count("SELECT COUNT(*) FROM Person"); }
    long Departments() { return Count("SELECT COUNT(*) FROM Department"); }

    static QStringList Row(const QString& code, const QString& name, const QString& depart = "",
                           const QString& job = "", const QString& sex = "男") {
        return {code, name, sex, depart, job, "13900000000", "浙江", "330106199001010011", "备"};
    }
    static const QStringList& Heading() {
        static const QStringList h{"代码", "姓名", "性别",     "部门", "职位",
                                   "电话", "籍贯", "证件号码", "备注"};
        return h;
    }

    CCorvaneGrid m_excel;
};

} // namespace

TEST_F(ImportPreview, ShowsTheMappedColumnsOneRowPerPersonWithTheirWidths) {
    Sheet({Heading(), Row("A1", "甲"), Row("A2", "乙", "会计系")});
    for (int c = 1; c < 10; ++c)
        m_excel.SetColWidth(c, static_cast<short>(30 + c));
    Preview preview;
    Prepare(preview);
    preview.m_nFieldCols[Preview::kColSex - 1] = -1;
    preview.m_nFieldCols[Preview::kColRemark - 1] = 7; // one sheet column shown twice
    Run(preview, [] {});
    const CCorvaneGrid& g = preview.m_grid;
    ASSERT_EQ(preview.m_grid.GetRows(), 3);
    ASSERT_EQ(g.GetCols(), 10);
    EXPECT_EQ(g.GetColWidth(0), 20);
    const std::vector<int> widths{20, 31, 32, 100, 34, 35, 100, 100, 100, 37};
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(g.GetColWidth(c), widths[c]) << "column " << c;
    EXPECT_EQ(preview.m_grid.GetCellValue(0, Preview::kColIdent), "证件号码");
    EXPECT_EQ(preview.m_grid.GetCellValue(2, 0), "2");
    EXPECT_EQ(preview.m_grid.GetCellValue(1, Preview::kColCode), "A1");
    EXPECT_EQ(preview.m_grid.GetCellValue(2, Preview::kColDepart), "会计系");
    EXPECT_EQ(preview.m_grid.GetCellValue(2, Preview::kColSex), "");
    EXPECT_EQ(preview.m_grid.GetCellValue(2, Preview::kColRemark), "浙江");
    EXPECT_EQ(preview.windowTitle(), "导入人员资料");
}

TEST_F(ImportPreview, ImportWritesEveryPersonWithTheirDepartmentJobAndSex) {
    AnswerDepartments([](auto&) { FAIL() << "every department exists"; });
    const long before = Persons();
    const int result =
        Import({Heading(), Row("N1", "甲", "会计系", "学生", "男"),
                Row("N2", "乙", " 软件工程系 ", " 教师 ", "女"), Row("N3", "丙", "", "", " 男")});
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(departmentDialogs, 0);
    EXPECT_EQ(Persons(), before + 3);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "是否开始导入数据？");
    EXPECT_EQ(shown[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(shown[1].text, "数据导入成功。");
    EXPECT_EQ(shown[1].icon, platform::MsgIcon::Information);
    struct Expect {
        const char* code;
        int depart, job, sex;
    };
    for (const Expect& e :
         {Expect{"N1", 8, 1, 0}, Expect{"N2", 5, 2, 1}, Expect{"N3", 1, -1, -1}}) {
        SCOPED_TRACE(e.code);
        const QString where = QString(" FROM Person WHERE sCode='%1'").arg(e.code);
        EXPECT_EQ(Value("SELECT nDepartID" + where).ToInt32(), e.depart);
        EXPECT_EQ(Value("SELECT IIF(nJobID IS NULL, -1, nJobID)" + where).ToInt32(), e.job);
        EXPECT_EQ(Value("SELECT nSex" + where).ToInt32(), e.sex);
        EXPECT_EQ(Value("SELECT sIdentCode" + where).ToString(), "330106199001010011");
        EXPECT_EQ(Value("SELECT sTel" + where).ToString(), "13900000000");
        EXPECT_EQ(Value("SELECT sNative" + where).ToString(), "浙江");
        EXPECT_EQ(Value("SELECT sRemark" + where).ToString(), "备");
    }
}

TEST_F(ImportPreview, ANoAnswerToTheQuestionWritesNothing) {
    answers = {platform::IDNO};
    const long before = Persons();
    EXPECT_EQ(Import({Heading(), Row("N1", "甲")}), platform::IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Persons(), before);
}

TEST_F(ImportPreview, ACorrectedCellIsImportedAsCorrected) {
    const int result = Import({Heading(), Row("N1", "错名", "会计系")}, [](Preview& p) {
        p.m_grid.SetCellValue(1, Preview::kColName, "改正");
        p.m_grid.SetCellValue(1, Preview::kColDepart, "网络工程系");
    });
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(Value("SELECT sName FROM Person WHERE sCode='N1'").ToString(), "改正");
    EXPECT_EQ(Value("SELECT nDepartID FROM Person WHERE sCode='N1'").ToInt32(), 6);
}

TEST_F(ImportPreview, ARefusedRowIsNamedAndNothingOfTheImportStays) {
    struct Case {
        const char* name;
        QStringList bad;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"unknown job", Row("N2", "乙", "", "厨师"), "第3行：套账数据中不存在如下职位“厨师”。"},
        {"empty code", Row("", "乙"), "第3行：代码不能为空。"},
        {"code of the data set", Row("2005001", "乙"),
         "第3行：套账的人员数据中已存在如下代码“2005001”，该代码不能重复使用。"},
        {"code of an earlier row", Row("n1 ", "乙"),
         "第3行：套账的人员数据中已存在如下代码“n1 ”，该代码不能重复使用。"},
        {"empty name", Row("N2", ""), "第3行：姓名不能为空。"},
        {"refused by the table", Row("N2", "乙").replaceInStrings("13900000000", QString(51, '1')),
         "第3行：电话不能超过50个字符。"},
        {"blank code", Row("  ", "乙"), "第3行：人员代码不能为空。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        const long before = Persons();
        const int result = Import({Heading(), Row("N0", "零"), Row("N1", "甲"), c.bad});
        EXPECT_TRUE(stayedOpen);
        EXPECT_NE(result, platform::IDOK);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].text.toStdString(), c.message);
        EXPECT_EQ(shown[1].icon, platform::MsgIcon::None);
        EXPECT_EQ(Persons(), before);
    }
}

TEST_F(ImportPreview, AnUnknownDepartmentAtWriteTimeIsNamedWithItsRow) {
    const QVector<personimport::PersonRow> rows = {
        {"N1", "甲", "", "会计系", "", "", "", "", ""},
        {"N2", "乙", "", "无此部门", "", "", "", "", ""}};
    const long before = Persons();
    QString refusal;
    EXPECT_FALSE(personimport::WritePersons(Connection(), rows, refusal));
    EXPECT_EQ(refusal, "第2行：套账数据中不存在如下部门“无此部门”。");
    EXPECT_EQ(Persons(), before);
}

TEST_F(ImportPreview, MissingDepartmentsAreOfferedOnceAsFirstTypedAndAddedUnderTheRoot) {
    Connection()->Execute("UPDATE Department SET sName='IT部' WHERE nID=3", nullptr, db::adCmdText);
    QStringList offered;
    AnswerDepartments([&](CImportPersonAddDepartmentDlg_PsA& d) {
        offered = d.m_arDepartName;
        EXPECT_EQ(d.windowTitle(), "新增部门");
        EXPECT_EQ(d.m_grid.GetCellValue(0, 1), "新增部门名称");
        EXPECT_EQ(d.m_grid.GetCellValue(0, 2), "指定部门代码");
        EXPECT_EQ(d.m_grid.GetCellValue(2, 1), "Dorm B");
        for (int row = 1; row < d.m_grid.GetRows(); ++row)
            d.m_grid.SetCellValue(row, 2, QString("9%1").arg(row));
        d.accept();
    });
    CGradeDbTreeCtrl tree(QStringLiteral("Department"));
    tree.m_strTable = QStringLiteral("Department");
    tree.m_pConnection = Connection();
    tree.m_pRecordset = db::CreateRecordset();
    tree.CreateTree();
    const long before = Departments();
    const int result = Import({Heading(), Row("N1", "甲", " 学生处 "), Row("N2", "乙", "Dorm B"),
                               Row("N3", "丙", "学生处"), Row("N4", "丁", "dorm b  "),
                               Row("N5", "戊", " it部 "), Row("N6", "己", "会计系")});
    EXPECT_EQ(result, platform::IDOK);
    EXPECT_EQ(departmentDialogs, 1);
    EXPECT_EQ(offered, (QStringList{"学生处", "Dorm B"}));
    EXPECT_EQ(Departments(), before + 2);
    const long added = Value("SELECT nID FROM Department WHERE sName='学生处'").ToInt32();
    EXPECT_EQ(Value("SELECT sCode FROM Department WHERE sName='学生处'").ToString(), "91");
    EXPECT_EQ(Value("SELECT sGrade FROM Department WHERE sName='Dorm B'").ToString().size(), 2);
    for (const char* code : {"N1", "N3"})
        EXPECT_EQ(
            Value(QString("SELECT nDepartID FROM Person WHERE sCode='%1'").arg(code)).ToInt32(),
            added);
    EXPECT_EQ(Value("SELECT nDepartID FROM Person WHERE sCode='N5'").ToInt32(), 3);
    // every live department tree shows the new departments under the root
    QTreeWidgetItem* item = tree.FindItemByID(added);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text(0), "91 - 学生处");
    EXPECT_EQ(tree.GetItemID(item->parent()), 1);
}

TEST_F(ImportPreview, CancelledDepartmentsWriteNothingAndThePreviewStaysOpen) {
    AnswerDepartments([](CImportPersonAddDepartmentDlg_PsA& d) {
        d.m_grid.SetCellValue(1, 2, "91");
        d.reject();
    });
    const long persons = Persons(), departments = Departments();
    const int result = Import({Heading(), Row("N1", "甲", "学生处")});
    EXPECT_EQ(departmentDialogs, 1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_NE(result, platform::IDOK);
    EXPECT_EQ(Texts(), QStringList{"是否开始导入数据？"});
    EXPECT_EQ(Persons(), persons);
    EXPECT_EQ(Departments(), departments);
}

TEST_F(ImportPreview, DepartmentsAddedStayWhenThePersonImportIsRefused) {
    AnswerDepartments([](CImportPersonAddDepartmentDlg_PsA& d) {
        d.m_grid.SetCellValue(1, 2, "91");
        d.accept();
    });
    const long persons = Persons(), departments = Departments();
    Import({Heading(), Row("N1", "甲", "学生处"), Row("2005001", "乙")});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Texts().last(),
              "第2行：套账的人员数据中已存在如下代码“2005001”，该代码不能重复使用。");
    EXPECT_EQ(Persons(), persons);
    EXPECT_EQ(Departments(), departments + 1);

    // the next attempt finds it as existing
    AnswerDepartments([](auto&) { FAIL() << "the department exists now"; });
    EXPECT_EQ(Import({Heading(), Row("N1", "甲", "学生处")}), platform::IDOK);
    EXPECT_EQ(departmentDialogs, 0);
}

TEST_F(ImportPreview, ARefusedDepartmentIsNamedByItsRowAndNoneIsAdded) {
    struct Case {
        const char* name;
        QString code1, code2;
        const char* message;
    };
    for (const Case& c :
         {Case{"empty code", "91", "", "第 2 行：部门代码不能为空。"},
          Case{"code in use", "91", "01", "第 2 行：部门代码“01”已经存在，不能重复使用。"},
          Case{"one code twice", "91", "91", "第 2 行：部门代码“91”已经存在，不能重复使用。"}}) {
        SCOPED_TRACE(c.name);
        shown.clear();
        bool stayed = false;
        int focusRow = -1;
        QStringList messages;
        AnswerDepartments([&](CImportPersonAddDepartmentDlg_PsA& d) {
            d.m_grid.SetCellValue(1, 2, c.code1);
            d.m_grid.SetCellValue(2, 2, c.code2);
            d.accept();
            stayed = d.isVisible();
            focusRow = d.m_grid.GetFocusRow();
            d.reject();
        });
        const long departments = Departments();
        Import({Heading(), Row("N1", "甲", "学生处"), Row("N2", "乙", "宿管科")});
        EXPECT_TRUE(stayed);
        EXPECT_EQ(focusRow, 2);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[1].text.toStdString(), c.message);
        EXPECT_EQ(Departments(), departments);
    }
}

TEST_F(ImportPreview, ADataSetWithoutARootDepartmentIsToldSoAndNothingIsWritten) {
    Connection()->Execute("DELETE FROM Department WHERE sGrade=''", nullptr, db::adCmdText);
    AnswerDepartments([](auto&) { FAIL() << "nothing to add under"; });
    const long persons = Persons();
    Import({Heading(), Row("N1", "甲", "学生处")});
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Texts(), (QStringList{"是否开始导入数据？", "套账数据中没有根部门，无法导入人员。"}));
    EXPECT_EQ(Persons(), persons);
    QString refusal;
    EXPECT_FALSE(personimport::WritePersons(Connection(),
                                            {{"N1", "甲", "", "", "", "", "", "", ""}}, refusal));
    EXPECT_EQ(refusal, "套账数据中没有根部门，无法导入人员。");
    EXPECT_EQ(Persons(), persons);

    CImportPersonAddDepartmentDlg_PsA departments;
    departments.m_arDepartName = QStringList{"学生处"};
    shown.clear();
    Run(departments, [&] {
        departments.m_grid.SetCellValue(1, 2, "91");
        departments.accept();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Texts(), QStringList{"套账数据中没有根部门，无法添加部门。"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Department WHERE sName='学生处'"), 0);
}

TEST_F(ImportPreview, AnotherDeskWritingRefusesTheImportOnceAndWritesNothing) {
    const int previousTimeout = db::BusyTimeoutMs();
    db::SetBusyTimeoutMs(200);
    const QString path = DataSetName();
    Connection()->Close();
    ASSERT_TRUE(OpenDataSet(Connection()));
    const long before = Persons();
    QString refusal = QStringLiteral("stale");
    {
        testing_support::OtherDesk other(path);
        ASSERT_TRUE(other.Holding());
        EXPECT_FALSE(personimport::WritePersons(
            Connection(), {{"N1", "甲", "", "", "", "", "", "", ""}}, refusal));
    }
    db::SetBusyTimeoutMs(previousTimeout);
    EXPECT_EQ(refusal, QString());
    EXPECT_EQ(Texts(), QStringList{BusyDataSetText()});
    EXPECT_EQ(Persons(), before);
    EXPECT_EQ(Connection()->TransactionLevel(), 0);
}

// Writing thousands of persons takes a while: the wait cursor shows for the write and is gone
// when it ends, whether it wrote, was refused or waited in vain for another desk.
TEST_F(ImportPreview, TheWaitCursorShowsForTheWriteAndGoesWhateverItsEnd) {
    std::vector<bool> waitingAtBox;
    platform::MessagePresenter answer;
    answer = platform::SetMessagePresenter([&](const platform::MessageRequest& r) {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        waitingAtBox.push_back(cursor && cursor->shape() == Qt::WaitCursor);
        return answer(r);
    });
    const int previousTimeout = db::BusyTimeoutMs();
    db::SetBusyTimeoutMs(200);
    Connection()->Close();
    ASSERT_TRUE(OpenDataSet(Connection()));
    struct Case {
        const char* name;
        QStringList row;
        bool otherDeskWriting;
        std::vector<bool> waitingAtBox; // the question, then the box after or during the write
    };
    const Case cases[] = {
        {"written", Row("N1", "甲"), false, {false, false}},
        {"refused", Row("", "乙"), false, {false, false}},
        {"another desk writing", Row("N2", "丙"), true, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        waitingAtBox.clear();
        std::optional<testing_support::OtherDesk> other;
        if (c.otherDeskWriting) {
            other.emplace(DataSetName());
            ASSERT_TRUE(other->Holding());
        }
        Import({Heading(), c.row});
        other.reset();
        EXPECT_EQ(waitingAtBox, c.waitingAtBox);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    db::SetBusyTimeoutMs(previousTimeout);
    platform::SetMessagePresenter(answer);
}
