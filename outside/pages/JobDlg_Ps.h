#pragma once
// The jobs page (page type 512): every job by code, with its editor and its deletion.
#include "estate/lists/EstatePageDialog.h"

class CJobDlg_Ps : public CEstatePageDialog {
    Q_OBJECT
public:
    enum { IDD = 22512, kPageType = 512 };

    explicit CJobDlg_Ps(QWidget* pParent = nullptr);
    ~CJobDlg_Ps() override;

    bool IsEditPurview() override;
    void UpdateGrid(long nSelID) override;
    QString GridTitle() override { return QStringLiteral("职位设置"); }

    void OnTBAdd() override;
    void OnTBEdit() override;
    void OnTBDelete() override;

    // A double click edits the row.
    void OnGridDblClk(int nID, int nFocusRow) override;

protected:
    bool OnInitDialog() override;
};
