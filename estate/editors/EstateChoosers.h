#pragma once
// Choosers of one district, building or room. After IDOK the caller reads the choice through
// GetSelID and GetCollect ("sCode", "sName"; for a room "sCode", "nBeds", "nSex").
#include "foundation/core/SelDerurTreeListDlg.h"
#include "foundation/core/SelListDlg.h"

// Every district by code.
class CSelDistrictDlg_HsA : public CSelListDlg {
    Q_OBJECT
public:
    explicit CSelDistrictDlg_HsA(db::ConnectionPtr& conn);
    ~CSelDistrictDlg_HsA() override;

protected:
    void OnOK() override;
};

// The buildings of the district chosen in the tree (all under the root).
class CSelBuildingDlg_HsA : public CSelDerurTreeListDlg {
    Q_OBJECT
public:
    explicit CSelBuildingDlg_HsA(db::ConnectionPtr& conn);
    ~CSelBuildingDlg_HsA() override;

protected:
    bool OnInitDialog() override;
    void OnSelChangedABC(short nType, long nID) override;
};

// The rooms of the district or building chosen in the tree (all under the root).
class CSelRoomDlg_HsA : public CSelDerurTreeListDlg {
    Q_OBJECT
public:
    explicit CSelRoomDlg_HsA(db::ConnectionPtr& conn);
    ~CSelRoomDlg_HsA() override;

protected:
    bool OnInitDialog() override;
    void OnSelChangedABC(short nType, long nID) override;
    void OnOK() override;
};
