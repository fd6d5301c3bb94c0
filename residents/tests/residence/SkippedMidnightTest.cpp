// Santiago's clocks skip midnight of 8 September 2024. A stay stored on that day is a day like
// any other: its editors open on it and save it again as it was.
#include "platform/testing/ScopedTimeZone.h"
#include "residents/residence/MoveInAeDlg_PsA.h"
#include "residents/residence/MoveOutAeDlg_PsA.h"
#include "residents/tests/residence/ResidenceFixture.h"

#include <QDateTimeEdit>
#include <functional>

namespace {

using SkippedMidnight = ResidenceFixture;

template <class Editor> QDate PickedDate(Editor& editor) {
    return qobject_cast<QDateTimeEdit*>(editor.GetDlgItem(Editor::IDC_DATE))->date();
}

// Opens the stay in the editor, changes its remark and saves.
template <class Editor> std::function<QDate(EditorRun&)> ChangeRemark(long stay) {
    return [stay](EditorRun& run) {
        Editor editor;
        editor.m_nID = stay;
        QDate date;
        run = RunEditor(editor, [&] {
            date = PickedDate(editor);
            SetText(editor, Editor::IDC_REMARK, QStringLiteral("换床"));
            editor.OnTBSave_x();
        });
        return date;
    };
}

} // namespace

TEST_F(SkippedMidnight, StayDatesOnADayWhoseMidnightTheZoneSkipsAreSavedAgainAsStored) {
    const ScopedTimeZone zone("America/Santiago");
    ASSERT_TRUE(ZoneSkips(QDate(2024, 9, 8), QTime(0, 0))) << "tzdata missing?";
    struct Case {
        const char* name;
        const char* dates; // of stay 8 (林刚, A101, open)
        std::function<QDate(EditorRun&)> edit;
        QString stored; // the stored day and remark
    };
    const Case cases[] = {
        {"move-in", "dtIn='2024-09-08 00:00:00'", ChangeRemark<CMoveInAeDlg_PsA>(8),
         "SELECT " + Day("dtIn") + ", sInRemark FROM InOut WHERE nID=8"},
        {"move-out", "dtIn='2024-09-01 00:00:00', dtOut='2024-09-08 00:00:00'",
         ChangeRemark<CMoveOutAeDlg_PsA>(8),
         "SELECT " + Day("dtOut") + ", sOutRemark FROM InOut WHERE nID=8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown.clear();
        Connection()->Execute(QStringLiteral("UPDATE InOut SET %1 WHERE nID=8").arg(c.dates));
        EditorRun run;
        EXPECT_EQ(c.edit(run), QDate(2024, 9, 8));
        EXPECT_EQ(Texts(), QStringList{});
        EXPECT_EQ(run.result, platform::IDOK);
        EXPECT_EQ(RowText(c.stored), "2024-09-08|换床");
    }
}
