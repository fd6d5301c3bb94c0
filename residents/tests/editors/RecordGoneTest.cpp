// What every editor does when the record it is given no longer exists: most say "无法修改，数据
// 已被删除。" in a plain box and close; the move-out editor says "入住信息不存在。" and stays
// open on nothing; the whole-room move-in says "房间不存在。" and closes; the person leaving
// opens empty, as for a person who has not left.
#include "charges/editors/LevyxAcceptAeDlg_CCA.h"
#include "charges/editors/LevyxItemAeDlg_CCA.h"
#include "estate/editors/BuildingAeDlg_HsA.h"
#include "estate/editors/DistrictAeDlg_HsA.h"
#include "estate/editors/RoomAeDlg_HsA.h"
#include "meters/CFDetAeDlg.h"
#include "meters/ReadMeterAeDlg_MetA.h"
#include "residents/persons/ClassAeDlg_PsA.h"
#include "residents/persons/DepartmentAeDlg_PsA.h"
#include "residents/persons/JobAeDlg_PsA.h"
#include "residents/persons/PersonAeDlg_PsA.h"
#include "residents/persons/PersonCancellationAeDlg_PsA.h"
#include "residents/residence/MoveInAeDlg_PsA.h"
#include "residents/residence/MoveOutAeDlg_PsA.h"
#include "residents/residence/RoomMoveInDlg_PsA.h"
#include "residents/tests/residence/ResidenceFixture.h"

#include <memory>

namespace {

constexpr long kGone = 999999;

template <class Editor> std::function<std::unique_ptr<CBasePopDialog>()> OnGoneRecord() {
    return [] {
        auto editor = std::make_unique<Editor>();
        editor->m_nID = kGone;
        return editor;
    };
}

struct Editor {
    const char* name;
    std::function<std::unique_ptr<CBasePopDialog>()> open;
    const char* said; // nullptr: nothing
    bool staysOpen;
};

} // namespace

using RecordGone = ResidenceFixture;

TEST_F(RecordGone, IsSaidInAPlainBoxAndTheEditorClosesOrStaysAsItsRuleSays) {
    const char* deleted = "无法修改，数据已被删除。";
    const std::vector<Editor> editors = {
        {"move-in", OnGoneRecord<CMoveInAeDlg_PsA>(), deleted, false},
        {"move-out", OnGoneRecord<CMoveOutAeDlg_PsA>(), "入住信息不存在。", true},
        {"whole-room move-in",
         [] {
             auto editor = std::make_unique<CRoomMoveInDlg_PsA>();
             editor->m_nRoomID = kGone;
             return editor;
         },
         "房间不存在。", false},
        {"district", OnGoneRecord<CDistrictAeDlg_HsA>(), deleted, false},
        {"building", OnGoneRecord<CBuildingAeDlg_HsA>(), deleted, false},
        {"room", OnGoneRecord<CRoomAeDlg_HsA>(), deleted, false},
        {"person", OnGoneRecord<CPersonAeDlg_PsA>(), deleted, false},
        {"department", OnGoneRecord<CDepartmentAeDlg_PsA>(), deleted, false},
        {"class", OnGoneRecord<CClassAeDlg_PsA>(), deleted, false},
        {"job", OnGoneRecord<CJobAeDlg_PsA>(), deleted, false},
        {"person leaving", OnGoneRecord<CPersonCancellationAeDlg_PsA>(), nullptr, true},
        {"meter reading", OnGoneRecord<CReadMeterAeDlg_MetA>(), deleted, false},
        {"room template variable", OnGoneRecord<CRoomCFDetAeDlg_MetA>(), deleted, false},
        {"person template variable", OnGoneRecord<CPersonCFDetAeDlg_MetA>(), deleted, false},
        {"charge item", OnGoneRecord<CLevyxItemAeDlg_CCA>(), deleted, false},
        {"bill", OnGoneRecord<CLevyxAcceptAeDlg_CCA>(), deleted, false},
    };
    for (const Editor& e : editors) {
        SCOPED_TRACE(e.name);
        shown.clear();
        std::unique_ptr<CBasePopDialog> editor = e.open();
        const EditorRun run = RunEditor(*editor, [] {});
        EXPECT_EQ(Texts().join(" | ").toStdString(), e.said ? e.said : "");
        for (const ShownMessage& m : shown) {
            EXPECT_EQ(m.icon, platform::MsgIcon::None);
            EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
        }
        EXPECT_EQ(run.stayedOpen, e.staysOpen);
        if (!e.staysOpen) {
            EXPECT_EQ(run.result, platform::IDCANCEL);
        }
        EXPECT_FALSE(editor->IsSavedDataChange());
    }
}
