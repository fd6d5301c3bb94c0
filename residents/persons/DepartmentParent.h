#pragma once
// The parent a department editor starts with. Departments stand in a tree by grade codes: the
// parent of a row is the row whose code is the row's own less its last two characters, and
// the root (code '') has none.
#include <QString>

struct DepartmentParent {
    long nID = -1; // -1: no parent
    QString text;  // what the parent edit shows: "sCode - sName", empty for the root
};

// The parent of the department with this grade code: none for the root itself, the root (with
// an empty text) for a top-level department, otherwise the row by code. A parent row that
// is missing gives none.
DepartmentParent ParentOfGrade(const QString& grade);

// A preset parent id: that row (the root with an empty text); an id that names no row gives
// none.
DepartmentParent ParentOfID(long nID);
