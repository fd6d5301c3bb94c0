/*
 * Declares a page whose reload needs no stored SQL, unlike the tree pages: UpdateGrid depends only
 * on the record to select, not on a chosen node.
 */
#pragma once
// The districts page (page type 1): every district by code.
#include "estate/lists/EstatePageDialog.h"

class CDistrictDlg_Hs : public CEstatePageDialog {
    Q_OBJECT
public:
    enum { IDD = 22000, kPageType = 1 };

    explicit CDistrictDlg_Hs(QWidget* pParent = nullptr);
    ~CDistrictDlg_Hs() override;

    void UpdateGrid(long nSelID) override;
    QString GridTitle() override { return QStringLiteral("分区资料"); }

    void OnTBAdd() override;
    void OnTBEdit() override;
    void OnTBDelete() override;

protected:
    bool OnInitDialog() override;
};
