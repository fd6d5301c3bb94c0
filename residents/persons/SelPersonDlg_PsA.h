#pragma once
// Chooses one person who has not left: the department tree on the left, on the right the
// persons of the chosen department and of every department below it. After IDOK GetSelID
// gives the person's nID and GetCollect "sCode", "sName" and "nSex" ("男", "女" or empty)
// the texts shown.
#include "foundation/core/SelGradeTreeListDlg.h"

class CSelPersonDlg_PsA : public CSelGradeTreeListDlg {
    Q_OBJECT
public:
    explicit CSelPersonDlg_PsA(db::ConnectionPtr& conn);
    ~CSelPersonDlg_PsA() override;

    // The condition of the list under the department nID.
    static QString DepartmentWhere(long nID);

protected:
    bool OnInitDialog() override;
    void OnSelchangedGradeTree(long nID) override;
};
