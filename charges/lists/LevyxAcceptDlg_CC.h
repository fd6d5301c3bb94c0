#pragma once
// The charge bills page (page type 703): the bills of the month picked in the month tree;
// bills are added and changed through the bill editor, deleted with their lines while their
// certificates open again, all in one transaction; the month's list printed or exported.
#include "charges/lists/LevyxListPage.h"
#include "foundation/core/MonthTreeFilter.h"

class CLevyxAcceptDlg_CC : public CLevyxListPage, public IMonthTreeFilter {
    Q_OBJECT
public:
    enum { IDD = 24504, kPageType = 703 };

    explicit CLevyxAcceptDlg_CC(QWidget* pParent = nullptr);
    ~CLevyxAcceptDlg_CC() override;

    void UpdateSize(int cx, int cy) override;
    void OnTBAdd() override;
    void OnTBEdit() override;
    void OnTBDelete() override;
    void OnTBPrint() override;
    void OnTBExport() override;
    void On_MonthTreeFilter_SelchangedTree(CMonthTreeFilter* pFilter, int nYear,
                                           int nMonth) override;

    CMonthTreeFilter m_monthFilter;

protected:
    bool OnInitDialog() override;
    void UpdateGrid(long nSelID) override;

private:
    QString m_strSQL;
    int m_nYear = 0;
    int m_nMonth = 0;
};
