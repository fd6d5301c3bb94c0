#pragma once
// Departments form a tree kept by grade codes (CGradeDbTable). Fields: 1 code, 2 name,
// 3 parent. A parent id below 1 places the department under the root.
#include "outside/database/BaseTable.h"

class CDepartmentTable : public CBaseTable {
public:
    using CBaseTable::CBaseTable;

    int Add(long& nID, QString sCode, QString sName, long nParentID);
    // Moving a department moves its whole subtree; it can never go below itself.
    int Edit(long nID, QString sCode, QString sName, long nParentID);
    // Deletes the department with the departments below it. Refused for the root and while
    // any of them has persons or classes.
    int Delete(long nID);

private:
    int Write(long& nID, bool adding, QString sCode, QString sName, long nParentID);
};
