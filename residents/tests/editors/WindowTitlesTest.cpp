// The title every editor and chooser shows while it is open: a Chinese text that names what the
// window does. Three meter windows and the table viewer keep "Dialog", the title their
// templates are given.
#include "charges/editors/LevyxAcceptAeDlg_CCA.h"
#include "charges/editors/LevyxCertBatchAddDlg_CCA.h"
#include "charges/editors/LevyxCertPickDlg_CCA.h"
#include "charges/editors/LevyxItemAeDlg_CCA.h"
#include "estate/editors/BatchAddRoomDlg_HsA.h"
#include "estate/editors/BuildingAeDlg_HsA.h"
#include "estate/editors/DistrictAeDlg_HsA.h"
#include "estate/editors/EstateChoosers.h"
#include "estate/editors/RoomAeDlg_HsA.h"
#include "foundation/core/GridBoxDlg.h"
#include "meters/CFDetAeDlg.h"
#include "meters/ReadMeterAddBatchDlg_MetA.h"
#include "meters/ReadMeterAeDlg_MetA.h"
#include "meters/RoomCFAeDlg_MetA.h"
#include "meters/RoomCFDlg_MetA.h"
#include "outside/select/SelDepartmentDlg.h"
#include "outside/select/SelJobDlg.h"
#include "outside/select/SelLevyxItemDlg.h"
#include "outside/select/SelResidePersonDlg.h"
#include "outside/select/SelResideRoomDlg.h"
#include "residents/import/ImportPersonAddDepartmentDlg_PsA.h"
#include "residents/import/ImportPersonDlg_PsA.h"
#include "residents/import/ImportPersonPreviewDlg_PsA.h"
#include "residents/persons/ClassAeDlg_PsA.h"
#include "residents/persons/DepartmentAeDlg_PsA.h"
#include "residents/persons/JobAeDlg_PsA.h"
#include "residents/persons/PersonAeDlg_PsA.h"
#include "residents/persons/PersonCancellationAeDlg_PsA.h"
#include "residents/persons/SelPersonDlg_PsA.h"
#include "residents/residence/MoveExchangeAeDlg_PsA.h"
#include "residents/residence/MoveInAeDlg_PsA.h"
#include "residents/residence/MoveOutAeDlg_PsA.h"
#include "residents/residence/RoomMoveInDlg_PsA.h"
#include "residents/tests/residence/ResidenceFixture.h"

namespace {

// The title while the dialog runs, read once it is open; the dialog is then closed.
template <class Dialog> QString OpenTitle(Dialog& dialog) {
    QString title = QStringLiteral("(never opened)");
    QTimer::singleShot(0, &dialog, [&] {
        title = dialog.windowTitle();
        dialog.done(99);
    });
    if constexpr (requires { dialog.DoModal(); })
        dialog.DoModal();
    else
        dialog.exec();
    return title;
}

template <class Dialog> std::function<QString()> Opened() {
    return [] {
        Dialog dialog;
        return OpenTitle(dialog);
    };
}
template <class Chooser> std::function<QString()> OpenedOn() {
    return [] {
        Chooser chooser(ZTGetVariant().m_pConnection);
        return OpenTitle(chooser);
    };
}

struct Window {
    const char* name;
    std::function<QString()> title;
    const char* expected;
};

} // namespace

using WindowTitles = ResidenceFixture;

TEST_F(WindowTitles, NameWhatEachEditorAndChooserDoes) {
    const std::vector<Window> windows = {
        {"district editor", Opened<CDistrictAeDlg_HsA>(), "宿舍分区资料"},
        {"building editor", Opened<CBuildingAeDlg_HsA>(), "大楼资料"},
        {"room editor", Opened<CRoomAeDlg_HsA>(), "房间资料"},
        {"batch of rooms", Opened<CBatchAddRoomDlg_HsA>(), "批量添加房间"},
        {"district chooser", OpenedOn<CSelDistrictDlg_HsA>(), "选择分区"},
        {"building chooser", OpenedOn<CSelBuildingDlg_HsA>(), "选择大楼"},
        {"room chooser", OpenedOn<CSelRoomDlg_HsA>(), "选择房间"},
        {"move-in", Opened<CMoveInAeDlg_PsA>(), "人员入住"},
        {"move-out", Opened<CMoveOutAeDlg_PsA>(), "人员迁出"},
        {"transfer", Opened<CMoveExchangeAeDlg_PsA>(), "人员宿舍调动"},
        {"whole-room move-in",
         [] {
             CRoomMoveInDlg_PsA dialog;
             dialog.m_nRoomID = 27;
             return OpenTitle(dialog);
         },
         "房间人员入住"},
        {"person editor", Opened<CPersonAeDlg_PsA>(), "员工资料"},
        {"department editor", Opened<CDepartmentAeDlg_PsA>(), "部门资料"},
        // These two show the band's add or edit caption as their title.
        {"class editor", Opened<CClassAeDlg_PsA>(), "添加新班级"},
        {"job editor", Opened<CJobAeDlg_PsA>(), "添加新职位"},
        {"person leaving", Opened<CPersonCancellationAeDlg_PsA>(), "员工离职"},
        {"person chooser", OpenedOn<CSelPersonDlg_PsA>(), "选择人员"},
        {"import of persons", Opened<CImportPersonDlg_PsA>(), "导入人员资料"},
        {"import preview", [] { return CImportPersonPreviewDlg_PsA().windowTitle(); },
         "导入人员资料"},
        {"departments of an import", Opened<CImportPersonAddDepartmentDlg_PsA>(), "新增部门"},
        {"meter reading", Opened<CReadMeterAeDlg_MetA>(), "Dialog"},
        {"batch of readings", Opened<CReadMeterAddBatchDlg_MetA>(), "Dialog"},
        {"room template variable", Opened<CRoomCFDetAeDlg_MetA>(), "Dialog"},
        {"person template variable", Opened<CPersonCFDetAeDlg_MetA>(), "人员计费模板项目"},
        {"charging templates", Opened<CRoomCFDlg_MetA>(), "计费模板"},
        {"new charging template", Opened<CRoomCFAeDlg_MetA>(), "房间费用模板"},
        {"charge item", Opened<CLevyxItemAeDlg_CCA>(), "收费项目"},
        {"bill", Opened<CLevyxAcceptAeDlg_CCA>(), "费用收取"},
        {"certificate picker", Opened<CLevyxCertPickDlg_CCA>(), "选取收费项目凭证"},
        {"batch of certificates", Opened<CLevyxCertBatchAddDlg_CCA>(), "生成收费凭证"},
        {"department chooser", OpenedOn<CSelDepartmentDlg>(), "选择部门"},
        {"job chooser", OpenedOn<CSelJobDlg>(), "选择职位"},
        {"resident chooser", OpenedOn<CSelResidePersonDlg>(), "选择住宿人员"},
        {"residence room chooser", OpenedOn<CSelResideRoomDlg>(), "选择住宿房间"},
        {"charge item chooser", OpenedOn<CSelLevyxItemDlg>(), "选择收费项目"},
        {"table viewer", Opened<CGridBoxDlg>(), "Dialog"},
    };
    for (const Window& window : windows) {
        SCOPED_TRACE(window.name);
        EXPECT_EQ(window.title().toStdString(), window.expected);
    }
    EXPECT_EQ(Texts().join(" | ").toStdString(), "");
}
