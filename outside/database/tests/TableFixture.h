#pragma once
// A data set of the current version in a temporary folder with a few rows of every table the
// table objects write (ids below), and the helpers the rule tables use.
#include "outside/database/BaseTable.h"
#include "platform/db/Db.h"
#include "platform/testing/TestServer.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Rows of the fixture:
// Districts 1 "01" 东区 (layer 2, linked to map object 1), 2 "02" 西区 (no buildings).
// Buildings 1 "A" 一号楼 in district 1, 2 "B" 二号楼 in district 2 (no rooms).
// Rooms of building 1: 1 A101 4 beds male, 2 A102 2 beds female, 3 A103 3 beds family,
// 4 A104 2 beds male (no stays or readings, linked to map object 1).
// Departments: 1 root (''), 2 "01" 教务处 (00), 3 "02" 后勤处 (01), 4 "0201" 食堂 (0100).
// Job 1 "J01" 教师. Class 1 一班 of department 2.
// Persons: 1 P001 张三 male, 2 P002 李四 female, 3 P003 王五 male who has left,
// 4 P004 赵六 sex not given, 5 P005 钱七 female.
// Stays: 1 P001 in A101 bed 0 from 2006-01-10, open; 2 P002 in A102 bed 0 2005-03-01 to
// 2005-06-30; 3 P005 in A102 bed 1 from 2006-02-01, open.
// Meter type 1 电表; periods 1 (2006-01), 2 (2006-02); reading 1: period 1, A101, 100.5.
// Room template 1 电费 with variables 1 单价 ("0.5") and 2 电费 ("[单价]*<当月走表量>",
// final result); person template 1 人员电费 without variables.
// Items 1 住宿费, 2 押金 (no certificates). Certificates: 1 item 1 stay 1 300.00 collected
// on bill 1 (line 1); 2 item 2 stay 1 50.00 open; 3 item 1 stay 3 280.00 open.
// Bill 1: 2006-02-05 10:30 P001 A101, total 300.00.

struct Outcome {
    int result;
    QString error;
    long ctrlID;
};

// Runs one write on a fresh table object whose fields 1 to 11 are attached to the controls
// 1001 to 1011.
template <class Table, class Write> Outcome Attempt(db::ConnectionPtr& connection, Write write) {
    Table table(connection);
    for (short field = 1; field <= 11; ++field)
        table.AttachErrorCtrlID(field, 1000 + field);
    const int result = write(table);
    return {result, table.GetError(), table.GetErrorCtrlID()};
}

// A write of Table as a case of a rule table.
template <class Table, class Write> std::function<Outcome(db::ConnectionPtr&)> With(Write write) {
    return [write](db::ConnectionPtr& connection) { return Attempt<Table>(connection, write); };
}

struct RefusalCase {
    const char* name;
    std::function<Outcome(db::ConnectionPtr&)> attempt;
    long ctrlID;          // 1000 + the refused field, 0 for none
    const char* textPart; // a part of the refusal text
};

// With HOSTIVA_TEST_BACKEND=server (the "server." run of ctest) the same data set is a
// catalog of the test server, made for each test; without the test server those runs skip.
class TableTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    static bool OnServer();

    // Each case must be refused with its control and a text holding its part, and leave
    // every row of the data set as it was.
    void ExpectRefusals(const std::vector<RefusalCase>& cases);

    // Every row of every table, as text.
    QString Snapshot();
    long Count(const QString& sql);
    // The first column of the first row sql yields, as text ("" for NULL or no row).
    QString Value(const QString& sql);
    void Exec(const QString& sql);
    // Another connection on the same data set, as another desk has it.
    db::ConnectionPtr OpenAnother();

    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<testing_server::ScopedCatalog> catalog_;
    db::ConnectionPtr conn_;

private:
    QString ServerSnapshot();
};
