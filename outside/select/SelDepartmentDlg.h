#pragma once
// Picks one department of the grade-coded Department tree. After IDOK m_nSelID, m_strSelCode
// and m_strSelName hold the chosen node; the root has an empty code and its name.
#include "foundation/core/SelGradeTreeDlg.h"

class CSelDepartmentDlg : public CSelGradeTreeDlg {
    Q_OBJECT
public:
    explicit CSelDepartmentDlg(db::ConnectionPtr& conn, QWidget* parent = nullptr);
    ~CSelDepartmentDlg() override;

protected:
    void OnOK() override;
};
