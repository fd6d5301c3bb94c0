#pragma once
// Makes one certificate of one charge item for every stay handed in, all with the amount the
// user types. Rows are stored one by one in grid order; the first refusal stops the run and
// the rows before it stay stored.
#include "charges/editors/CertBatchRecord.h"
#include "controls/grid/CorvaneGrid.h"
#include "estate/BasePopDialog.h"

#include <list>

class QLineEdit;

class CLevyxCertBatchAddDlg_CCA : public CBasePopDialog {
    Q_OBJECT
public:
    enum { IDD = 3001, IDC_MONEY = 3003, IDC_GRID = 3004 };

    explicit CLevyxCertBatchAddDlg_CCA(QWidget* pParent = nullptr);
    ~CLevyxCertBatchAddDlg_CCA() override;

    long m_nItemID = -1;
    // The stays in the order they are shown and stored; held by value, so nothing is left
    // to free whether or not the dialog ever opens. The set-up moves them into the grid.
    std::list<CertBatchRecord> m_listRecord;

    CCorvaneGrid m_grid;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(bool bSaveAndValidate) override;
    bool Save() override;

private:
    QString m_strMoney;
    QLineEdit* m_pMoney;
};
