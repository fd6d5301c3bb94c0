// Departments, classes, jobs and persons: what is stored, and the rules that refuse a write.
#include "TableFixture.h"

#include "outside/database/ClassTable.h"
#include "outside/database/DepartmentTable.h"
#include "outside/database/JobTable.h"
#include "outside/database/PersonTable.h"
#include "platform/WallClock.h"

namespace {

auto AddPerson(const char* code, const char* name, short sex, long depart, long job) {
    return With<CPersonTable>([=](auto& t) {
        long id = -1;
        return t.Add(id, QString::fromUtf8(code), QString::fromUtf8(name), sex, depart, job,
                     QString(), QString(), QString(), QString());
    });
}

} // namespace

TEST_F(TableTest, StaffWritesAreRefusedOnTheFieldAndChangeNoRow) {
    ExpectRefusals({
        {"department code empty", With<CDepartmentTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QString(), QStringLiteral("财务处"), -1);
         }),
         1001, "部门代码不能为空"},
        {"department name of another", With<CDepartmentTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("03"), QStringLiteral("教务处"), -1);
         }),
         1002, "部门名称“教务处”已经存在"},
        {"department under a gone parent", With<CDepartmentTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("03"), QStringLiteral("财务处"), 99);
         }),
         1003, "上级部门不存在"},
        {"department under its own child", With<CDepartmentTable>([](auto& t) {
             return t.Edit(3, QStringLiteral("02"), QStringLiteral("后勤处"), 4);
         }),
         1003, "不能是该部门本身或它的下级部门"},
        {"department under itself", With<CDepartmentTable>([](auto& t) {
             return t.Edit(3, QStringLiteral("02"), QStringLiteral("后勤处"), 3);
         }),
         1003, "不能是该部门本身"},
        {"class name used in its department", With<CClassTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("一班"), 2, QString());
         }),
         1001, "已经存在"},
        {"class without department", With<CClassTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("二班"), -1, QString());
         }),
         1002, "请选择所属部门"},
        {"job code of another, other case", With<CJobTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("j01"), QStringLiteral("辅导员"));
         }),
         1001, "职位代码“j01”已经存在"},
        {"job name empty", With<CJobTable>([](auto& t) {
             long id = -1;
             return t.Add(id, QStringLiteral("J02"), QStringLiteral(" "));
         }),
         1002, "职位名称不能为空"},
        {"person code empty", AddPerson("", "孙八", 0, 2, -1), 1001, "人员代码不能为空"},
        {"person code of another", AddPerson("p001", "孙八", 0, 2, -1), 1001, "已经存在"},
        {"person name empty", AddPerson("P009", "", 0, 2, -1), 1002, "姓名不能为空"},
        {"person without department", AddPerson("P009", "孙八", 0, -1, -1), 1003, "请选择所属部门"},
        {"person of a gone job", AddPerson("P009", "孙八", 0, 2, 99), 1005, "职位不存在"},
        {"person of no known sex", AddPerson("P009", "孙八", 2, 2, -1), 1004, "性别无效"},
        // What a caller found in its own transaction vouches for nothing outside one, nor for
        // a change.
        {"person code of another, trusted without a transaction", With<CPersonTable>([](auto& t) {
             t.TrustCallerRowChecks(true);
             long id = -1;
             return t.Add(id, QStringLiteral("p001"), QStringLiteral("孙八"), 0, 2, 99, QString(),
                          QString(), QString(), QString());
         }),
         1001, "已经存在"},
        {"person changed to the code of another, trusted",
         [](db::ConnectionPtr& connection) {
             connection->BeginTrans();
             const Outcome outcome = Attempt<CPersonTable>(connection, [](auto& t) {
                 t.TrustCallerRowChecks(true);
                 return t.Edit(2, QStringLiteral("p001"), QStringLiteral("李四"), 1, 2, -1,
                               QString(), QString(), QString(), QString());
             });
             connection->RollbackTrans();
             return outcome;
         },
         1001, "已经存在"},
        {"leaving while still living in a room", With<CPersonTable>([](auto& t) {
             return t.CancelLation(1, platform::WallClock(QDate(2006, 5, 1)), QString());
         }),
         0, "请先办理迁出"},
        {"undoing a leaving that never was",
         With<CPersonTable>([](auto& t) { return t.CancelCancelLation(4); }), 0, "没有离职"},
        {"leaving of a gone person", With<CPersonTable>([](auto& t) {
             return t.CancelLation(99, platform::WallClock(QDate(2006, 5, 1)), QString());
         }),
         0, "不存在"},
    });
}

TEST_F(TableTest, DepartmentsTakeTheirGradeCodeAndMoveWithTheirSubtree) {
    CDepartmentTable table(conn_);
    long id = -1;
    ASSERT_EQ(table.Add(id, QStringLiteral("03"), QStringLiteral("财务处"), -1), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT sGrade FROM Department WHERE nID=%1").arg(id)),
              QStringLiteral("02"));
    // 后勤处 (01) with 食堂 (0100) moves under 财务处; 财务处, the last, takes 01.
    ASSERT_EQ(table.Edit(3, QStringLiteral("02"), QStringLiteral("后勤处"), id), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT sGrade FROM Department WHERE nID=%1").arg(id)),
              QStringLiteral("01"));
    EXPECT_EQ(Value(QStringLiteral("SELECT sGrade FROM Department WHERE nID=3")),
              QStringLiteral("0100"));
    EXPECT_EQ(Value(QStringLiteral("SELECT sGrade FROM Department WHERE nID=4")),
              QStringLiteral("010000"));
}

TEST_F(TableTest, PersonAddStoresNoJobAsNullAndLeavingIsSetAndCleared) {
    CPersonTable table(conn_);
    long id = -1;
    ASSERT_EQ(table.Add(id, QStringLiteral("P009"), QStringLiteral("孙八"), -1, 3, -1,
                        QStringLiteral("123"), QStringLiteral("ID9"), QStringLiteral("杭州"),
                        QString()),
              1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Person WHERE nID=%1 AND nJobID IS NULL AND "
                                   "nSex=-1 AND sIdentCode='ID9' AND sNative='杭州'")
                        .arg(id)),
              1);
    ASSERT_EQ(
        table.CancelLation(id, platform::WallClock(QDate(2006, 5, 1)), QStringLiteral("毕业")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Person WHERE nID=%1 AND bCancellation<>0 AND "
                                   "dtCancellation=#2006-05-01# AND sCancellationRemark='毕业'")
                        .arg(id)),
              1);
    ASSERT_EQ(table.CancelCancelLation(id), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Person WHERE nID=%1 AND bCancellation=0 AND "
                                   "dtCancellation IS NULL AND sCancellationRemark IS NULL")
                        .arg(id)),
              1);
}

TEST_F(TableTest, StaffDeletesAreRefusedWhileTheRecordIsInUse) {
    Exec(QStringLiteral("INSERT INTO Department (nID, sCode, sName, sGrade) VALUES "
                        "(5, '03', '图书馆', '02')"));
    Exec(QStringLiteral("INSERT INTO Department (nID, sCode, sName, sGrade) VALUES "
                        "(6, '0301', '阅览室', '0200')"));
    Exec(QStringLiteral("INSERT INTO Class (nID, sName, nDepartID) VALUES (2, '二班', 6)"));
    Exec(QStringLiteral("UPDATE Person SET nJobID=1 WHERE nID=4"));
    ExpectRefusals({
        {"person living in a room", With<CPersonTable>([](auto& t) { return t.Delete(1); }), 0,
         "有入住记录"},
        {"person who has moved out", With<CPersonTable>([](auto& t) { return t.Delete(2); }), 0,
         "有入住记录"},
        {"person gone", With<CPersonTable>([](auto& t) { return t.Delete(99); }), 0, "不存在"},
        {"the root department", With<CDepartmentTable>([](auto& t) { return t.Delete(1); }), 0,
         "根部门不能删除"},
        {"department with persons below it",
         With<CDepartmentTable>([](auto& t) { return t.Delete(3); }), 0, "还有人员"},
        {"department with a class below it",
         With<CDepartmentTable>([](auto& t) { return t.Delete(5); }), 0, "还有班级"},
        {"department gone", With<CDepartmentTable>([](auto& t) { return t.Delete(99); }), 0,
         "不存在"},
        {"job a person holds", With<CJobTable>([](auto& t) { return t.Delete(1); }), 0, "担任"},
        {"class gone", With<CClassTable>([](auto& t) { return t.Delete(99); }), 0, "不存在"},
    });
}

TEST_F(TableTest, DeletingADepartmentTakesItsSubtreeAndTheLastSiblingTakesItsCode) {
    // 后勤处 (01) with 食堂 (0100) is emptied of its persons; 图书馆 (02), the last, takes 01.
    Exec(QStringLiteral("INSERT INTO Department (nID, sCode, sName, sGrade) VALUES "
                        "(5, '03', '图书馆', '02')"));
    Exec(QStringLiteral("INSERT INTO Department (nID, sCode, sName, sGrade) VALUES "
                        "(6, '0301', '阅览室', '0200')"));
    Exec(QStringLiteral("UPDATE Person SET nDepartID=2 WHERE nDepartID IN (3, 4)"));
    CDepartmentTable departments(conn_);
    ASSERT_EQ(departments.Delete(3), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Department WHERE nID IN (3, 4)")), 0);
    EXPECT_EQ(Value(QStringLiteral("SELECT sGrade FROM Department WHERE nID=5")), "01");
    EXPECT_EQ(Value(QStringLiteral("SELECT sGrade FROM Department WHERE nID=6")), "0100");

    CPersonTable persons(conn_);
    ASSERT_EQ(persons.Delete(4), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Person WHERE nID=4")), 0);
    CClassTable classes(conn_);
    ASSERT_EQ(classes.Delete(1), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Class")), 0);
    CJobTable jobs(conn_);
    ASSERT_EQ(jobs.Delete(1), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Job")), 0);
}
