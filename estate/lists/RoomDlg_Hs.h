#pragma once
// The rooms page (page type 4): the rooms of the district or building chosen in the tree,
// with the batch add of rooms.
#include "estate/lists/EstateTreePage.h"

class CRoomDlg_Hs : public CEstateTreePage {
    Q_OBJECT
public:
    enum { IDD = 22002, kPageType = 4, ID_BATCHADD = 201 };

    explicit CRoomDlg_Hs(QWidget* pParent = nullptr);
    ~CRoomDlg_Hs() override;

    bool QueryOfNode(short nType, long nID, QString& sql) const override;
    QString GridTitle() override { return QStringLiteral("房间资料") + NodeTitle(); }
    // The beds column goes out as a number without decimals.
    std::optional<QMap<int, int>> ExportColumnMap() const override {
        return QMap<int, int>{{2, 0}};
    }

    void OnTBAdd() override;
    void OnTBEdit() override;
    void OnTBDelete() override;
    void OnTBBatchAdd();
    void On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                      unsigned nID) override;

protected:
    bool OnInitDialog() override;
};
