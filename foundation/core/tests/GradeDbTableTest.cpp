// Grade codes of the department tree: the next code under a parent, moves, deletes with
// back-fill, a random run against a model, and failures that roll an operation back.
#include "foundation/core/GradeDbTable.h"

#include "data/DataSetMaker.h"
#include "platform/db/Db.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <type_traits>

static_assert(!std::is_copy_constructible_v<CGradeDbTable>);
static_assert(!std::is_copy_assignable_v<CGradeDbTable>);

namespace {

// The digits of a step in counting order, which is also their character order, so sorting steps as
// texts sorts them by value.
const QString kSymbols = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

// Writes n as two base-36 digits: 7 gives 07, 36 gives 10, and 100 = 2 * 36 + 28 gives 2S. n must
// lie between 0 and 1295, or the first index runs past the symbols.
QString Step(int n) {
    return QString(kSymbols[n / 36]) + kSymbols[n % 36];
}

// Holds a data set whose Department table is the tree under test. The helpers read and write that
// table by plain SQL, so what they report does not depend on the class being tested.
class GradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("grade.hdb"));
        datasets::CreateDataSet(path, 510); // the root department 1 with grade ''
        conn_ = db::CreateConnection();
        conn_->Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0; Data Source=%1; "
                                   "Jet OLEDB:Database Password=%2")
                        .arg(path, db::DatabasePassword()));
        table_.m_strTable = QStringLiteral("Department");
    }

    // A row written directly, outside the class.
    long Insert(const QString& grade, const QString& code = QString()) {
        conn_->Execute(QStringLiteral("INSERT INTO Department (sCode, sName, sGrade) VALUES "
                                      "(%1, 'n', '%2')")
                           .arg(code.isEmpty() ? QStringLiteral("NULL") : "'" + code + "'", grade));
        // The new id is found again by its grade, so the grade must not be in the table before the
        // insert.
        return IdOf(grade);
    }
    long IdOf(const QString& grade) {
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QStringLiteral("SELECT nID FROM Department WHERE sGrade='%1'").arg(grade), conn_);
        // -1 says that no row has this grade. Ids taken from the table are compared with it or
        // passed on, so a missing row does not throw here.
        const long id = rs->adoEOF ? -1 : rs->GetCollect("nID").ToInt32();
        rs->Close();
        return id;
    }
    QString GradeOf(long id) {
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QStringLiteral("SELECT sGrade FROM Department WHERE nID=%1").arg(id), conn_);
        // The marker keeps a missing row apart from the root, whose grade is the empty text.
        const QString grade = rs->adoEOF ? QStringLiteral("<none>") : rs->GetCollect(0).ToString();
        rs->Close();
        return grade;
    }
    // id -> grade of every row.
    QMap<long, QString> Rows() {
        QMap<long, QString> rows;
        db::RecordsetPtr rs = db::CreateRecordset();
        rs->Open(QStringLiteral("SELECT nID, sGrade, sCode, sName FROM Department"), conn_);
        // Each value is grade|code|name in one text, so comparing two maps also catches a changed
        // code or name. ExpectValidTree takes the grade back as the first section.
        for (; !rs->adoEOF; rs->MoveNext())
            rows.insert(rs->GetCollect(0).ToInt32(), rs->GetCollect(1).ToString() + "|" +
                                                         rs->GetCollect(2).ToString() + "|" +
                                                         rs->GetCollect(3).ToString());
        rs->Close();
        return rows;
    }

    // One root; every other code is its parent's code and a step of 0-9A-Z; the steps
    // under each parent run from 00 without gaps.
    void ExpectValidTree() {
        QMap<QString, QStringList> children;
        int roots = 0;
        const QMap<long, QString> rows = Rows();
        for (const QString& row : rows) {
            const QString grade = row.section(QLatin1Char('|'), 0, 0);
            if (grade.isEmpty()) {
                ++roots;
                continue;
            }
            // With an odd length the split below would fall in the middle of a step. ASSERT ends
            // this helper only; the calling test goes on.
            ASSERT_EQ(grade.size() % 2, 0) << grade.toStdString();
            for (QChar c : grade)
                ASSERT_TRUE(kSymbols.contains(c)) << grade.toStdString();
            // Files 000100 as step 00 under 0001, and a top-level 00 under the empty grade of the
            // root.
            children[grade.left(grade.size() - 2)].append(grade.right(2));
        }
        EXPECT_EQ(roots, 1);
        // The full set is needed before parents are looked up, because the rows are ordered by id
        // and a child may come before its parent.
        QSet<QString> grades;
        for (const QString& row : rows)
            grades.insert(row.section(QLatin1Char('|'), 0, 0));
        for (auto it = children.begin(); it != children.end(); ++it) {
            EXPECT_TRUE(grades.contains(it.key())) << "no parent " << it.key().toStdString();
            QStringList steps = it.value();
            // Once sorted, the steps must read 00, 01, 02 and so on. Comparing position by
            // position catches gaps and duplicates alike: 00, 02 and 00, 00 both fail at i = 1.
            steps.sort();
            for (int i = 0; i < steps.size(); ++i)
                EXPECT_EQ(steps[i], Step(i)) << "under '" << it.key().toStdString() << "'";
        }
    }

    // Plants a trigger through the SQLite handle that aborts the update giving a row this grade,
    // so an operation fails at a chosen point after its earlier statements have run. ABORT undoes
    // only the failing statement; taking back the earlier ones needs the rollback that the test
    // looks for.
    void InjectFailureWhenAGradeBecomes(const char* grade) {
        const QByteArray sql = QByteArray("CREATE TRIGGER injected BEFORE UPDATE OF sGrade ON "
                                          "Department WHEN NEW.sGrade='") +
                               grade + "' BEGIN SELECT RAISE(ABORT, 'injected failure'); END";
        ASSERT_EQ(sqlite3_exec(conn_->Handle(), sql.constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }

    // Members are destroyed in reverse order, so the table object and the connection go before the
    // folder with the file.
    QTemporaryDir dir_;
    db::ConnectionPtr conn_;
    // Receives conn_ before SetUp assigns it and works on the connection assigned later, so conn_
    // must stay declared above it.
    CGradeDbTable table_{conn_};
};

struct NextCase {
    const char* name;
    QStringList existing; // child steps already under the parent
    CGradeDbTable::Error result;
    const char* step; // the new child's step when done
};

} // namespace

// A new child gets the highest existing step plus one, not the first gap: after 00, 01, 07 comes
// 08, and after 0Z comes 10. Once ZZ is in use the parent counts as full, even with lower steps
// free.
TEST_F(GradeTest, NextChildCodeCountsInBase36) {
    const NextCase cases[] = {
        {"first child", {}, CGradeDbTable::GradeOK, "00"},
        {"after the highest, gaps ignored", {"00", "01", "07"}, CGradeDbTable::GradeOK, "08"},
        {"digit to letter", {"09"}, CGradeDbTable::GradeOK, "0A"},
        {"carry", {"0Z"}, CGradeDbTable::GradeOK, "10"},
        {"last free step", {"ZY"}, CGradeDbTable::GradeOK, "ZZ"},
        {"lower case highest step", {"0a"}, CGradeDbTable::GradeOK, "0B"},
        {"full even with lower steps free", {"00", "ZZ"}, CGradeDbTable::GradeParentFull, ""},
    };
    int n = 0;
    for (const NextCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The parents become 2S, 2T, 2U and so on, so the children of one case do not count in
        // another.
        const QString parent = Step(100 + n++); // a top-level row of its own per case
        const long parentID = Insert(parent);
        for (const QString& step : c.existing)
            Insert(parent + step);
        // Taken after the setup rows, so a refused AddNew must leave exactly this state.
        const auto before = Rows();
        long id = -1;
        QString grade = QStringLiteral("unchanged");
        // n has already been raised here, so the codes run c1, c2 and so on and do not collide
        // between cases.
        EXPECT_EQ(
            table_.AddNew(QStringLiteral("c%1").arg(n), QStringLiteral("新"), parentID, id, grade),
            c.result);
        if (c.result == CGradeDbTable::GradeOK) {
            EXPECT_EQ(grade, parent + QString::fromLatin1(c.step));
            EXPECT_EQ(GradeOf(id), grade);
        } else {
            EXPECT_EQ(grade, QStringLiteral("unchanged"));
            EXPECT_EQ(Rows(), before);
        }
    }
}

TEST_F(GradeTest, AddNewRefusesAMissingParentAndAUsedCodeButNotASecondEmptyCode) {
    long id = -1;
    QString grade;
    ASSERT_EQ(table_.AddNew(QStringLiteral("A"), QStringLiteral("甲"), 1, id, grade),
              CGradeDbTable::GradeOK);
    EXPECT_EQ(grade, QStringLiteral("00"));
    const auto before = Rows();
    EXPECT_EQ(table_.AddNew(QStringLiteral("B"), QStringLiteral("乙"), 99, id, grade),
              CGradeDbTable::GradeNoParent);
    EXPECT_EQ(table_.AddNew(QStringLiteral("A"), QStringLiteral("乙"), 1, id, grade),
              CGradeDbTable::GradeCodeUsed);
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(table_.AddNew(QString(), QStringLiteral("丙"), 1, id, grade), CGradeDbTable::GradeOK);
    EXPECT_EQ(table_.AddNew(QString(), QStringLiteral("丁"), 1, id, grade), CGradeDbTable::GradeOK);
    // Refusals as well as successes must leave no transaction open on the connection.
    EXPECT_EQ(conn_->TransactionLevel(), 0);
    ExpectValidTree();
}

TEST_F(GradeTest, DeleteTakesTheSubtreeAndTheLastSiblingTakesTheFreedCode) {
    for (const char* g : {"00", "0000", "0001", "000100", "0002", "0003", "000300"})
        Insert(QString::fromLatin1(g));
    // Ids are noted before the delete because they stay with their rows, while the grades change
    // when rows move.
    const long third = IdOf(QStringLiteral("0003"));
    const long below = IdOf(QStringLiteral("000300"));
    ASSERT_EQ(table_.Delete(IdOf(QStringLiteral("0001"))), CGradeDbTable::GradeOK);
    EXPECT_EQ(IdOf(QStringLiteral("000100")), below); // 0003 and its subtree moved up
    EXPECT_EQ(GradeOf(third), QStringLiteral("0001"));
    EXPECT_EQ(IdOf(QStringLiteral("0002")) > 0, true);
    // Seven inserted rows and the root make eight; the delete took 0001 and 000100.
    EXPECT_EQ(Rows().size(), 6);
    ExpectValidTree();

    // The last sibling: nothing moves. A gone id: nothing changes.
    ASSERT_EQ(table_.Delete(IdOf(QStringLiteral("0002"))), CGradeDbTable::GradeOK);
    EXPECT_EQ(GradeOf(third), QStringLiteral("0001"));
    const auto before = Rows();
    EXPECT_EQ(table_.Delete(999), CGradeDbTable::GradeOK);
    EXPECT_EQ(Rows(), before);
    ExpectValidTree();
}

// The root's grade is the empty text, with which every other grade begins, so its subtree is the
// whole table.
TEST_F(GradeTest, DeletingTheRootEmptiesTheTable) {
    Insert(QStringLiteral("00"));
    Insert(QStringLiteral("0000"));
    EXPECT_EQ(table_.Delete(1), CGradeDbTable::GradeOK);
    EXPECT_TRUE(Rows().isEmpty());
    // A table without a root: adding under it is refused, editing does not fail.
    long id = -1;
    QString grade;
    EXPECT_EQ(table_.AddNew(QStringLiteral("A"), QStringLiteral("甲"), 1, id, grade),
              CGradeDbTable::GradeNoParent);
    // Written directly, because AddNew has just refused to work without a parent row.
    const long orphan = Insert(QStringLiteral("05"));
    EXPECT_EQ(table_.Edit(orphan, QStringLiteral("X"), QStringLiteral("孤"), 1, grade),
              CGradeDbTable::GradeNoParent);
    EXPECT_EQ(table_.Delete(orphan), CGradeDbTable::GradeOK);
}

TEST_F(GradeTest, EditMovesSubtreesAndRefusesWhatWouldBreakTheTree) {
    const long a = Insert(QStringLiteral("00"), QStringLiteral("A"));
    const long b = Insert(QStringLiteral("01"), QStringLiteral("B"));
    const long c = Insert(QStringLiteral("02"), QStringLiteral("C"));
    const long b1 = Insert(QStringLiteral("0100"), QStringLiteral("B1"));
    QString grade;
    const auto before = Rows();
    // b1 has grade 0100 and so lies below b with 01; the move would cut the branch off from the
    // root.
    EXPECT_EQ(table_.Edit(b, QStringLiteral("B"), QStringLiteral("乙"), b1, grade),
              CGradeDbTable::GradeIntoOwnSubtree);
    EXPECT_EQ(table_.Edit(b, QStringLiteral("B"), QStringLiteral("乙"), b, grade),
              CGradeDbTable::GradeIntoOwnSubtree);
    EXPECT_EQ(table_.Edit(b, QStringLiteral("B"), QStringLiteral("乙"), 99, grade),
              CGradeDbTable::GradeNoParent);
    EXPECT_EQ(table_.Edit(99, QStringLiteral("Z"), QStringLiteral("乙"), 1, grade),
              CGradeDbTable::GradeNoRow);
    EXPECT_EQ(table_.Edit(b, QStringLiteral("a"), QStringLiteral("乙"), 1, grade),
              CGradeDbTable::GradeCodeUsed); // codes compare without regard to case
    EXPECT_EQ(Rows(), before);

    // The same parent: only code and name change.
    ASSERT_EQ(table_.Edit(b, QStringLiteral("B2"), QStringLiteral("乙"), 1, grade),
              CGradeDbTable::GradeOK);
    EXPECT_EQ(grade, QStringLiteral("01"));

    // 01 under 02 (no children): 0200; then the last sibling 02 takes 01, and with it the
    // moved row becomes 0100.
    ASSERT_EQ(table_.Edit(b, QStringLiteral("B2"), QStringLiteral("乙"), c, grade),
              CGradeDbTable::GradeOK);
    // Edit reports the code given at the move, 0200, although the back-fill has since made it
    // 0100. A caller that needs the final code has to read the row again.
    EXPECT_EQ(grade, QStringLiteral("0200"));
    EXPECT_EQ(GradeOf(c), QStringLiteral("01"));
    EXPECT_EQ(GradeOf(b), QStringLiteral("0100"));
    EXPECT_EQ(GradeOf(b1), QStringLiteral("010000"));
    EXPECT_EQ(GradeOf(a), QStringLiteral("00"));
    ExpectValidTree();

    // Up to the root again: the next free code there.
    ASSERT_EQ(table_.Edit(b1, QStringLiteral("B1"), QStringLiteral("丙"), 1, grade),
              CGradeDbTable::GradeOK);
    // The top level holds 00 and 01 at this point, so the next step is 02.
    EXPECT_EQ(grade, QStringLiteral("02"));
    ExpectValidTree();
}

// Performs 250 random operations and repeats each one in a map from id to parent id. The model
// knows no grades, only which row stands under which, and the grades read back must describe the
// same tree.
TEST_F(GradeTest, ARandomRunKeepsTheTreeAsAModelOfParentsSays) {
    // The seed is fixed and the standard defines the generator's sequence, so a failure can be
    // repeated at the same step.
    std::mt19937 random(20060309);
    QHash<long, long> parentOf; // the model: id -> parent id
    const long root = 1;
    auto pick = [&](bool withRoot) {
        QList<long> ids = parentOf.keys();
        if (withRoot)
            ids.append(root);
        // The keys of a QHash come in no dependable order; unsorted, the same random numbers could
        // pick different rows from run to run.
        std::sort(ids.begin(), ids.end());
        return ids.isEmpty() ? -1 : ids[random() % ids.size()];
    };
    auto inSubtree = [&](long id, long top) {
        // Climbs from id towards the root. A row counts as part of its own subtree, which matches
        // Edit refusing to put a row under itself; an id the model does not know leads to -1 and
        // ends the climb.
        for (long n = id; n != root && n != -1; n = parentOf.value(n, -1))
            if (n == top)
                return true;
        return false;
    };
    for (int step = 0; step < 250; ++step) {
        SCOPED_TRACE(step);
        const int op = random() % 10;
        QString grade;
        // About half of the steps add a row, and all do while fewer than three exist, so Edit and
        // Delete always have a row to pick.
        if (op < 5 || parentOf.size() < 3) {
            const long parent = pick(true);
            long id = -1;
            ASSERT_EQ(table_.AddNew(QStringLiteral("c%1").arg(step), QStringLiteral("n"), parent,
                                    id, grade),
                      CGradeDbTable::GradeOK);
            parentOf.insert(id, parent);
        } else if (op < 8) {
            const long id = pick(false);
            const long parent = pick(true);
            const CGradeDbTable::Error result = table_.Edit(id, QStringLiteral("m%1").arg(step),
                                                            QStringLiteral("n"), parent, grade);
            if (inSubtree(parent, id)) {
                ASSERT_EQ(result, CGradeDbTable::GradeIntoOwnSubtree);
            } else {
                ASSERT_EQ(result, CGradeDbTable::GradeOK);
                parentOf[id] = parent;
            }
        } else {
            const long id = pick(false);
            ASSERT_EQ(table_.Delete(id), CGradeDbTable::GradeOK);
            // Collected first and removed afterwards: inSubtree climbs through parentOf, and a
            // parent removed too early would hide the rows below it.
            QList<long> gone;
            for (const long n : parentOf.keys())
                if (inSubtree(n, id))
                    gone.append(n);
            for (const long n : gone)
                parentOf.remove(n);
        }
        // Checked after each operation, so the traced step number names the operation that broke
        // the tree.
        ExpectValidTree();
        // Every row stands under the parent the model says.
        const QMap<long, QString> rows = Rows();
        // The extra row is the root, which the model leaves out.
        ASSERT_EQ(rows.size(), parentOf.size() + 1);
        for (auto it = parentOf.begin(); it != parentOf.end(); ++it) {
            const QString grade = rows.value(it.key()).section(QLatin1Char('|'), 0, 0);
            const QString parentGrade = rows.value(it.value()).section(QLatin1Char('|'), 0, 0);
            ASSERT_EQ(grade.left(grade.size() - 2), parentGrade) << it.key();
        }
    }
}

TEST_F(GradeTest, AFailureHalfWayRollsTheWholeOperationBack) {
    for (const char* g : {"00", "01", "0100", "02", "0200"})
        Insert(QString::fromLatin1(g));
    const auto before = Rows();
    // The back-fill of a delete fails after the subtree is gone.
    InjectFailureWhenAGradeBecomes("0100");
    // Once 01 and 0100 are deleted, 02 takes 01 and its child 0200 would become 0100, where the
    // trigger fires.
    EXPECT_THROW(table_.Delete(IdOf(QStringLiteral("01"))), db::ComError);
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(conn_->TransactionLevel(), 0);

    // A move fails in its back-fill, inside a caller's transaction: only the move is undone.
    conn_->BeginTrans();
    // This write comes before the failing move in the same transaction. If it survives the commit,
    // the move was undone alone and the caller's work was kept.
    conn_->Execute(QStringLiteral("UPDATE Department SET sName='caller' WHERE nID=1"));
    QString grade;
    // 01 goes under 00 as 0000 and its child becomes 000000. Then the last sibling 02 takes the
    // freed 01, its child 0200 would become 0100, and the same trigger fires.
    EXPECT_THROW(table_.Edit(IdOf(QStringLiteral("01")), QStringLiteral("X"), QStringLiteral("x"),
                             IdOf(QStringLiteral("00")), grade),
                 db::ComError);
    EXPECT_EQ(conn_->TransactionLevel(), 1);
    conn_->CommitTrans();
    QMap<long, QString> expected = before;
    // The root has neither grade nor code, so its packed text is two bars and the new name. All
    // other rows must equal the snapshot.
    expected[1] = QStringLiteral("||caller");
    EXPECT_EQ(Rows(), expected);
    ExpectValidTree();
}
