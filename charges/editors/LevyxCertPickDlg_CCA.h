#pragma once
// The certificate picker of the bill editor: the open certificates of one person in one room
// and those already on the bill, each with a tick; OK takes the ticked ones.
#include "controls/grid/CorvaneGrid.h"
#include "foundation/core/FoundationDialog.h"

#include <set>

class CLevyxCertPickDlg_CCA : public CFoundationDialog {
    Q_OBJECT
public:
    enum { IDD = 3003, IDC_GRID = 3004 };

    explicit CLevyxCertPickDlg_CCA(QWidget* pParent = nullptr);
    ~CLevyxCertPickDlg_CCA() override;

    long m_nBillID = -1;
    std::set<long> m_setCertID;
    long m_nPersonID = -1;
    long m_nRoomID = -1;
    CCorvaneGrid m_grid;

    void UpdateGrid();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};
