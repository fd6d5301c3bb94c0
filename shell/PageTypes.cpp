/*
 * Pairs page type numbers with what opening them takes. A row either carries a right, a refusal
 * text, a tab title and a function that makes the page, or just a function that runs a modal
 * dialog. Two templates turn a class name into the plain function pointer a row stores. The main
 * window looks a row up by number and asks IsModal first, because the modal rows leave create
 * null.
 */
#include "shell/PageTypes.h"

#include "charges/lists/LevyxAcceptDlg_CC.h"
#include "charges/lists/LevyxItemDlg_CC.h"
#include "charges/lists/MakeLevyxCertDlg_CC.h"
#include "estate/lists/BuildingDlg_Hs.h"
#include "estate/lists/DistrictDlg_Hs.h"
#include "estate/lists/RoomDlg_Hs.h"
#include "outside/navigation/LayerEditDlg_Nav.h"
#include "outside/pages/DepartmentDlg_Ps.h"
#include "outside/pages/JobDlg_Ps.h"
#include "outside/pages/PersonDlg_Ps.h"
#include "outside/pages/PersonPages.h"
#include "outside/pages/RoomResideDlg_Ps.h"
#include "outside/pages/SystemPages.h"
#include "outside/pages/ThingPages.h"
#include "outside/setora/OperatorPasswordDlg_SysA.h"
#include "residents/residence/MoveInAeDlg_PsA.h"
#include "residents/residence/MoveOutAeDlg_PsA.h"

namespace {

template <class Page> CBasePageDialog* NewPage() {
    // The page comes back as a raw heap pointer without a parent, so the caller takes it over.
    return new Page(nullptr);
}

template <class Dialog> void RunModal() {
    // DoModal returns when the dialog is closed; its result is dropped, as runModal reports
    // nothing.
    Dialog dialog(nullptr);
    dialog.DoModal();
}

// The cast is unchecked: put this only in a row whose create makes a CRoomInOutListDlg_Ps.
void SelectRoom(CBasePageDialog* page, long nRoomID) {
    if (nRoomID != 0)
        static_cast<CRoomInOutListDlg_Ps*>(page)->SelectRoomByID(nRoomID);
}

constexpr const char16_t* kNoEstate = u"您没有查看房产资料的权限。";
constexpr const char16_t* kNoThing = u"您没有查看物品的权限。";
constexpr const char16_t* kNoStaff = u"您没有查看员工资料的权限。";
constexpr const char16_t* kNoInOut = u"您没有查看入住/迁出记录的权限。";

} // namespace

const std::vector<PageType>& StandardPageTypes() {
    // Built on the first call and kept until the program ends, so pointers to its rows stay valid.
    // Values go by position: row 506 needs its explicit nullptr for runModal to reach afterOpen.
    static const std::vector<PageType> table = {
        {1, 3, kNoEstate, u"宿舍分区", NewPage<CDistrictDlg_Hs>},
        {3, 3, kNoEstate, u"大楼", NewPage<CBuildingDlg_Hs>},
        {4, 3, kNoEstate, u"房间", NewPage<CRoomDlg_Hs>},
        {101, 11, kNoThing, u"物品设定", NewPage<CThingDlg_Tg>},
        {102, 11, kNoThing, u"为房间分配物品", NewPage<CRoomThingInOutDlg_Tg>},
        {501, 5, kNoStaff, u"员工资料", NewPage<CPersonDlg_Ps>},
        {503, 0, u"", u"", nullptr, RunModal<CMoveInAeDlg_PsA>},
        {504, 0, u"", u"", nullptr, RunModal<CMoveOutAeDlg_PsA>},
        {505, 1, kNoInOut, u"宿舍动态一览表", NewPage<CInOutListDlg_Ps>},
        {506, 1, kNoInOut, u"房间历史入住情况表", NewPage<CRoomInOutListDlg_Ps>, nullptr,
         SelectRoom},
        {507, 1, kNoInOut, u"房间使用情况表", NewPage<CRoomResideDlg_Ps>},
        {508, 1, kNoInOut, u"人员入住情况表", NewPage<CPersonResideDlg_Ps>},
        {509, 1, kNoInOut, u"入住记录查询", NewPage<CInDemandDlg_Ps>},
        {510, 1, kNoInOut, u"迁出记录查询", NewPage<COutDemandDlg_Ps>},
        {511, 5, kNoStaff, u"部门资料", NewPage<CDepartmentDlg_Ps>},
        {512, 5, kNoStaff, u"职位设置", NewPage<CJobDlg_Ps>},
        {701, 11, kNoThing, u"收费项目", NewPage<CLevyxItemDlg_CC>},
        {702, 11, kNoThing, u"生成收费凭证", NewPage<CMakeLevyxCertDlg_CC>},
        {703, 11, kNoThing, u"费用收取", NewPage<CLevyxAcceptDlg_CC>},
        {1100, 7, u"您没有查看套账用户的权限。", u"套账用户", NewPage<COperatorDlg_Sys>},
        {1101, 0, u"", u"", nullptr, RunModal<COperatorPasswordDlg_SysA>},
        {100001, 10, u"您没有编辑图层的权限。", u"图层管理", NewPage<CLayerEditDlg_Nav>},
    };
    return table;
}

const PageType* FindPageType(const std::vector<PageType>& table, int type) {
    // The first match wins, so a number listed twice would hide the later row.
    for (const PageType& row : table)
        if (row.type == type)
            return &row;
    return nullptr;
}
