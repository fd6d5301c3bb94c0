#pragma once
// The buildings page (page type 3): the buildings of the district chosen in the tree.
#include "estate/lists/EstateTreePage.h"

class CBuildingDlg_Hs : public CEstateTreePage {
    Q_OBJECT
public:
    enum { IDD = 22001, kPageType = 3 };

    explicit CBuildingDlg_Hs(QWidget* pParent = nullptr);
    ~CBuildingDlg_Hs() override;

    bool QueryOfNode(short nType, long nID, QString& sql) const override;
    QString GridTitle() override { return QStringLiteral("大楼资料") + NodeTitle(); }

    void OnTBAdd() override;
    void OnTBEdit() override;
    void OnTBDelete() override;

protected:
    bool OnInitDialog() override;
};
