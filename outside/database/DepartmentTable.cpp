/*
 * Checks department input and leaves the row changes to CGradeDbTable, which keeps the tree. Write
 * validates the texts, settles the parent and translates the tree's error code into a refusal on
 * the matching field; Delete first looks for persons and classes in the whole subtree. Both run
 * inside a WriteScope, so the tree's changes stay only when Commit is reached.
 */
#include "outside/database/DepartmentTable.h"

#include "foundation/core/GradeDbTable.h"

int CDepartmentTable::Add(long& nID, QString sCode, QString sName, long nParentID) {
    return Write(nID, true, std::move(sCode), std::move(sName), nParentID);
}

int CDepartmentTable::Edit(long nID, QString sCode, QString sName, long nParentID) {
    return Write(nID, false, std::move(sCode), std::move(sName), nParentID);
}

int CDepartmentTable::Write(long& nID, bool adding, QString sCode, QString sName, long nParentID) {
    WriteScope scope(*this);
    const long self = adding ? -1 : nID;
    if (!RequireText(1, QStringLiteral("部门代码"), sCode) ||
        !RequireText(2, QStringLiteral("部门名称"), sName))
        return 0;
    // OpenTarget is not used here, so the presence of the edited row needs its own check.
    if (!adding && !RequireRow(0, QStringLiteral("要修改的部门"), "Department", nID))
        return 0;
    // The tree writes the row; this recordset only tells the column widths.
    db::RecordsetPtr rs = EmptyRecordset("Department");
    // The outcome is kept in fits so that the recordset is closed whether or not the texts fit.
    const bool fits = CheckWidth(1, QStringLiteral("部门代码"), rs, "sCode", sCode) &&
                      CheckWidth(2, QStringLiteral("部门名称"), rs, "sName", sName);
    rs->Close();
    if (!fits || !CheckUnique(1, QStringLiteral("部门代码"), "Department", "sCode", sCode, self) ||
        !CheckUnique(2, QStringLiteral("部门名称"), "Department", "sName", sName, self))
        return 0;

    long parent = nParentID;
    // An id below 1 asks for the root, which is looked up; if there is none the write is refused.
    // A given id is checked for presence instead.
    if (parent < 1) {
        db::RecordsetPtr root = Query(QStringLiteral("SELECT nID FROM Department WHERE sGrade=''"));
        parent = root->adoEOF ? -1 : GetID(root, "nID");
        root->Close();
        if (parent < 1)
            return Refuse(3, QStringLiteral("部门资料中没有根部门，无法确定上级部门。"));
    } else if (!RequireRow(3, QStringLiteral("上级部门"), "Department", parent)) {
        return 0;
    }

    CGradeDbTable tree(Connection());
    tree.m_strTable = QStringLiteral("Department");
    QString grade;
    // AddNew gets a copy, and the caller's nID is set after Commit, so a refusal leaves it
    // unchanged.
    long id = nID;
    const CGradeDbTable::Error result = adding ? tree.AddNew(sCode, sName, parent, id, grade)
                                               : tree.Edit(nID, sCode, sName, parent, grade);
    switch (result) {
    case CGradeDbTable::GradeOK:
        break;
    case CGradeDbTable::GradeNoParent:
        return Refuse(3, QStringLiteral("上级部门不存在，可能已被删除。"));
    case CGradeDbTable::GradeParentFull:
        return Refuse(3, QStringLiteral("上级部门下的部门已达上限，不能再添加。"));
    case CGradeDbTable::GradeCodeUsed:
        return Refuse(1, QStringLiteral("部门代码“%1”已经存在，不能重复使用。").arg(sCode));
    case CGradeDbTable::GradeNoRow:
        return Refuse(0, QStringLiteral("要修改的部门不存在，可能已被删除。"));
    case CGradeDbTable::GradeIntoOwnSubtree:
        return Refuse(3, QStringLiteral("上级部门不能是该部门本身或它的下级部门。"));
    }
    scope.Commit();
    if (adding)
        nID = id;
    return 1;
}

int CDepartmentTable::Delete(long nID) {
    WriteScope scope(*this);
    if (!RequireRow(0, QStringLiteral("要删除的部门"), "Department", nID))
        return 0;
    db::RecordsetPtr rs = Record("Department", nID);
    const QString grade = rs->GetCollect("sGrade").ToString();
    rs->Close();
    // Has to come before the subtree condition is built: with a grade of length 0, LEFT(sGrade, 0)
    // would match the whole tree.
    if (grade.isEmpty())
        return Refuse(0, QStringLiteral("根部门不能删除。"));
    // A department's grade is the prefix of the grades below it. A grade of four characters is
    // compared with LEFT(sGrade, 4), which matches the department itself as well as its
    // descendants.
    const QString subtree =
        QStringLiteral("nDepartID IN (SELECT nID FROM Department WHERE LEFT(sGrade, %1)=%2)")
            .arg(grade.size())
            .arg(Literal(grade));
    if (!RefuseIfUsed(QStringLiteral("SELECT nID FROM Person WHERE ") + subtree,
                      QStringLiteral("该部门或其下级部门中还有人员，不能删除。")) ||
        !RefuseIfUsed(QStringLiteral("SELECT nID FROM Class WHERE ") + subtree,
                      QStringLiteral("该部门或其下级部门中还有班级，不能删除。")))
        return 0;
    CGradeDbTable tree(Connection());
    tree.m_strTable = QStringLiteral("Department");
    if (tree.Delete(nID) != CGradeDbTable::GradeOK)
        return Refuse(0, QStringLiteral("要删除的部门不存在，可能已被删除。"));
    scope.Commit();
    return 1;
}
