#include "charges/editors/BillWriter.h"
#include "charges/editors/LevyxAcceptAeDlg_CCA.h"
#include "charges/editors/LevyxCertPickDlg_CCA.h"
#include "charges/editors/tests/ChargeFixture.h"
#include "estate/editors/tests/EditorRun.h"
#include "estate/lists/tests/PageRun.h"
#include "platform/WallClock.h"
#include "platform/testing/ScopedTimeZone.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>

namespace {

// Person 1 (2005001 朱伟超) lives in room 1 (A101) in stay 1 and lived there before in a
// second stay; person 7 shares the room in stay 8.
class BillEditor : public ChargeFixture {
protected:
    void SetUp() override {
        ChargeFixture::SetUp();
        // Without the test server the server run skips: nothing to set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        earlier = AddStay(1, 1, 0, "2005-03-01", "2005-06-30");
        rent = AddCert(1, 1, "1200");        // shown 1,200.00
        water = AddCert(2, earlier, "35.5"); // shown 35.50
        power = AddCert(3, 1, "0.25");
        neighbour = AddCert(1, 8, "1200");
    }

    static void Choose(CHostivaQueryEdit& edit, const QString& text) {
        edit.setText(text);
        edit.QueryOnly(); // leaving the edit looks the text up exactly
    }
    static void ChoosePair(CLevyxAcceptAeDlg_CCA& editor) {
        Choose(editor.PersonEdit(), "2005001");
        Choose(editor.RoomEdit(), "A101");
    }
    // The lines in the order the data set gives them.
    static QStringList Lines(CLevyxAcceptAeDlg_CCA& editor) {
        QStringList lines;
        for (int row = 1; row < editor.m_grid.GetRows(); ++row)
            lines << editor.m_grid.GetCellValue(row, 1) + "=" + editor.m_grid.GetCellValue(row, 2);
        return lines;
    }
    static QStringList Sorted(QStringList lines) {
        lines.sort();
        return lines;
    }
    // Only the rent and the water certificate: rent on the first line, water on the second.
    void KeepRentAndWater() {
        Connection()->Execute(QString("DELETE FROM LevyxCert WHERE nID=%1").arg(power));
    }
    static QString Total(CLevyxAcceptAeDlg_CCA& editor) {
        return qobject_cast<QLineEdit*>(editor.GetDlgItem(CLevyxAcceptAeDlg_CCA::IDC_TOTAL))
            ->text();
    }
    // A stored bill of person 1 in room 1 with the given certificates.
    long StoredBill(std::vector<long> certs, const QString& remark = {}) {
        BillDraft draft;
        draft.dtBill = platform::WallClock(QDate(2006, 3, 15), QTime(9, 30));
        draft.nPersonID = 1;
        draft.nRoomID = 1;
        draft.sRemark = remark;
        for (long cert : certs)
            draft.lines.push_back({cert, Value(QString("SELECT decMoney FROM LevyxCert WHERE "
                                                       "nID=%1")
                                                   .arg(cert))
                                             .ToString()});
        QString refusal;
        EXPECT_TRUE(WriteBill(Connection(), draft, refusal)) << refusal.toStdString();
        return draft.nID;
    }
    static QDateEdit* DateEdit(CLevyxAcceptAeDlg_CCA& editor) {
        return qobject_cast<QDateEdit*>(editor.GetDlgItem(CLevyxAcceptAeDlg_CCA::IDC_DATE));
    }
    static QTimeEdit* TimeEdit(CLevyxAcceptAeDlg_CCA& editor) {
        return qobject_cast<QTimeEdit*>(editor.GetDlgItem(CLevyxAcceptAeDlg_CCA::IDC_TIME));
    }
    QString StoredTime(long bill) {
        return Value(QString("SELECT dtBill FROM LevyxBill WHERE nID=%1").arg(bill)).ToString();
    }
    long LinesOf(long bill) {
        return Count(QString("SELECT COUNT(*) FROM LevyxDet WHERE nBillID=%1").arg(bill));
    }

    long earlier = -1, rent = -1, water = -1, power = -1, neighbour = -1;
};

} // namespace

TEST_F(BillEditor, ChoosingPersonThenRoomTakesEveryOpenCertificateOfThePairWithItsSum) {
    CLevyxAcceptAeDlg_CCA editor;
    QStringList lines, retyped;
    QString total, retypedTotal, caption;
    RunEditor(editor, [&] {
        caption = editor.m_strCaption;
        ChoosePair(editor);
        lines = Lines(editor);
        total = Total(editor);
        // Retyping, before a match is chosen again.
        editor.PersonEdit().setText("朱");
        emit editor.PersonEdit().textEdited("朱");
        retyped = Lines(editor);
        retypedTotal = Total(editor);
    });
    EXPECT_EQ(caption, "新增收费");
    EXPECT_EQ(editor.windowTitle(), "费用收取");
    EXPECT_EQ(Sorted(lines), Sorted({"住宿费=1,200.00", "水费=35.50", "电费=0.25"}));
    EXPECT_EQ(total, "1235.75");
    EXPECT_TRUE(retyped.isEmpty());
    EXPECT_EQ(retypedTotal, "0.00");
}

TEST_F(BillEditor, PickerOkTakesTheTicksAndCancelKeepsThePreviousChoice) {
    CLevyxAcceptAeDlg_CCA editor;
    QStringList afterOk, afterCancel, listed;
    QString total;
    RunEditor(editor, [&] {
        ChoosePair(editor);
        WhenModal<CLevyxCertPickDlg_CCA>([&](CLevyxCertPickDlg_CCA& picker) {
            for (int row = 1; row < picker.m_grid.GetRows(); ++row) {
                listed << picker.m_grid.GetCellValue(row, 2) +
                              (picker.m_grid.GetCellCheck(row, 1) ? "+" : "-");
                if (static_cast<long>(picker.m_grid.GetRowData(row)) == water)
                    picker.m_grid.SetCellCheck(row, 1, false);
            }
            picker.accept();
        });
        editor.OnButtonCheckCert();
        afterOk = Lines(editor);
        total = Total(editor);
        WhenModal<CLevyxCertPickDlg_CCA>([&](CLevyxCertPickDlg_CCA& picker) {
            for (int row = 1; row < picker.m_grid.GetRows(); ++row)
                picker.m_grid.SetCellCheck(row, 1, true);
            picker.reject();
        });
        editor.OnButtonCheckCert();
        afterCancel = Lines(editor);
    });
    EXPECT_EQ(Sorted(listed), Sorted({"住宿费+", "水费+", "电费+"}));
    EXPECT_EQ(Sorted(afterOk), Sorted({"住宿费=1,200.00", "电费=0.25"}));
    EXPECT_EQ(total, "1200.25");
    EXPECT_EQ(afterCancel, afterOk);
}

TEST_F(BillEditor, NewBillStoresLinesCollectsCertificatesAndTotalsExactly) {
    CLevyxAcceptAeDlg_CCA editor;
    const EditorRun run = RunEditor(editor, [&] {
        qobject_cast<QDateEdit*>(editor.GetDlgItem(CLevyxAcceptAeDlg_CCA::IDC_DATE))
            ->setDate(QDate(2006, 3, 31));
        qobject_cast<QTimeEdit*>(editor.GetDlgItem(CLevyxAcceptAeDlg_CCA::IDC_TIME))
            ->setTime(QTime(23, 59, 10));
        SetText(editor, CLevyxAcceptAeDlg_CCA::IDC_REMARK, "现金");
        ChoosePair(editor);
        editor.OnTBSave_x();
    });
    ASSERT_EQ(run.result, platform::IDOK);
    EXPECT_TRUE(shown.empty()) << Texts().join('\n').toStdString();
    ASSERT_GT(editor.m_nID, 0);
    const QString bill = QString::number(editor.m_nID);
    EXPECT_EQ(Value("SELECT dtBill FROM LevyxBill WHERE nID=" + bill).ToDateTime(),
              platform::WallClock(QDate(2006, 3, 31), QTime(23, 59, 10)));
    EXPECT_EQ(Value("SELECT sRemark FROM LevyxBill WHERE nID=" + bill).ToString(), "现金");
    EXPECT_EQ(Value("SELECT decTotalMoney FROM LevyxBill WHERE nID=" + bill).ToString(), "1235.75");
    EXPECT_EQ(LinesOf(editor.m_nID), 3);
    EXPECT_EQ(Value(QString("SELECT decMoney FROM LevyxDet WHERE nCertID=%1").arg(rent)).ToString(),
              "1200.00");
    for (long cert : {rent, water, power})
        EXPECT_TRUE(IsCollected(cert)) << cert;
    EXPECT_FALSE(IsCollected(neighbour));
}

TEST_F(BillEditor, RefusedSecondLineLeavesNothingNotEvenTheBillRow) {
    KeepRentAndWater();
    CLevyxAcceptAeDlg_CCA editor;
    QStringList lines;
    const EditorRun run = RunEditor(editor, [&] {
        ChoosePair(editor);
        lines = Lines(editor);
        // Meanwhile the earlier stay is booked to another room: its certificate no longer
        // belongs to this pair, and the table library refuses its line.
        Connection()->Execute(QString("UPDATE InOut SET nRoomID=2 WHERE nID=%1").arg(earlier));
        editor.OnTBSave_x();
    });
    EXPECT_EQ(lines, (QStringList{"住宿费=1,200.00", "水费=35.50"}));
    EXPECT_TRUE(run.stayedOpen);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith("第2行：")) << shown[0].text.toStdString();
    EXPECT_TRUE(shown[0].text.contains("不属于本收费单")) << shown[0].text.toStdString();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxBill"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxDet"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxCert WHERE bAcceptFinish<>0"), 0);
    EXPECT_FALSE(editor.IsSavedDataChange());
}

TEST_F(BillEditor, CertificateCollectedMeanwhileIsRefusedWithItsRow) {
    KeepRentAndWater();
    CLevyxAcceptAeDlg_CCA editor;
    long other = -1;
    const EditorRun run = RunEditor(editor, [&] {
        ChoosePair(editor);
        other = StoredBill({water}); // another operator was quicker
        editor.OnTBSave_x();
    });
    EXPECT_TRUE(run.stayedOpen);
    EXPECT_EQ(Texts(), QStringList{"第2行：该收费凭证已在其他收费单中收取。"});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxBill"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM LevyxDet"), 1);
    EXPECT_EQ(LinesOf(other), 1);
    EXPECT_FALSE(IsCollected(rent));
}

TEST_F(BillEditor, ExistingBillShowsItsLinesAndTheirCertificatesTickedInThePicker) {
    const long bill = StoredBill({rent}, "首期");
    CLevyxAcceptAeDlg_CCA editor;
    editor.m_nID = bill;
    QStringList lines, listed;
    QString person, room, remark, caption;
    bool readOnly = false;
    RunEditor(editor, [&] {
        caption = editor.m_strCaption;
        lines = Lines(editor);
        person = editor.PersonEdit().text();
        room = editor.RoomEdit().text();
        readOnly = editor.PersonEdit().isReadOnly() && editor.RoomEdit().isReadOnly();
        remark = Text(editor, CLevyxAcceptAeDlg_CCA::IDC_REMARK);
        WhenModal<CLevyxCertPickDlg_CCA>([&](CLevyxCertPickDlg_CCA& picker) {
            for (int row = 1; row < picker.m_grid.GetRows(); ++row)
                listed << picker.m_grid.GetCellValue(row, 2) +
                              (picker.m_grid.GetCellCheck(row, 1) ? "+" : "-");
            picker.reject();
        });
        editor.OnButtonCheckCert();
    });
    EXPECT_EQ(caption, "修改收费单");
    EXPECT_EQ(lines, QStringList{"住宿费=1,200.00"});
    EXPECT_EQ(person, "2005001 - 朱伟超");
    EXPECT_EQ(room, "A101");
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(remark, "首期");
    EXPECT_EQ(Sorted(listed), Sorted({"住宿费+", "水费-", "电费-"}));
}

TEST_F(BillEditor, EditedBillDropsUntickedLinesReopensTheirCertificatesAndStoresDateAndRemark) {
    const long bill = StoredBill({rent, water}, "首期");
    CLevyxAcceptAeDlg_CCA editor;
    editor.m_nID = bill;
    const EditorRun run = RunEditor(editor, [&] {
        WhenModal<CLevyxCertPickDlg_CCA>([&](CLevyxCertPickDlg_CCA& picker) {
            for (int row = 1; row < picker.m_grid.GetRows(); ++row) {
                const long cert = static_cast<long>(picker.m_grid.GetRowData(row));
                picker.m_grid.SetCellCheck(row, 1, cert != water); // untick water, tick power
            }
            picker.accept();
        });
        editor.OnButtonCheckCert();
        qobject_cast<QDateEdit*>(editor.GetDlgItem(CLevyxAcceptAeDlg_CCA::IDC_DATE))
            ->setDate(QDate(2006, 4, 2));
        SetText(editor, CLevyxAcceptAeDlg_CCA::IDC_REMARK, "补交电费");
        editor.OnTBSave_x();
    });
    ASSERT_EQ(run.result, platform::IDOK);
    EXPECT_TRUE(shown.empty()) << Texts().join('\n').toStdString();
    EXPECT_EQ(editor.m_nID, bill);
    EXPECT_EQ(LinesOf(bill), 2);
    EXPECT_TRUE(IsCollected(rent));
    EXPECT_TRUE(IsCollected(power));
    EXPECT_FALSE(IsCollected(water)); // open again: a later bill can take it
    const QString id = QString::number(bill);
    EXPECT_EQ(Value("SELECT decTotalMoney FROM LevyxBill WHERE nID=" + id).ToString(), "1200.25");
    EXPECT_EQ(Value("SELECT dtBill FROM LevyxBill WHERE nID=" + id).ToDateTime(),
              platform::WallClock(QDate(2006, 4, 2), QTime(9, 30)));
    EXPECT_EQ(Value("SELECT sRemark FROM LevyxBill WHERE nID=" + id).ToString(), "补交电费");
}

// In Berlin the clocks go from 02:00 to 03:00 on 31 March 2024; a payment made in that hour by
// a clock that was not put forward is still a time the data set keeps as it reads.
TEST_F(BillEditor, PaymentTimeInTheHourDaylightSavingSkipsIsStoredAsTyped) {
    const ScopedTimeZone zone("Europe/Berlin");
    ASSERT_TRUE(ZoneSkips(QDate(2024, 3, 31), QTime(2, 30))) << "tzdata missing?";
    CLevyxAcceptAeDlg_CCA editor;
    const EditorRun run = RunEditor(editor, [&] {
        DateEdit(editor)->setDate(QDate(2024, 3, 31));
        TimeEdit(editor)->setTime(QTime(2, 30));
        ChoosePair(editor);
        editor.OnTBSave_x();
    });
    EXPECT_EQ(Texts(), QStringList{});
    ASSERT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(StoredTime(editor.m_nID), "2024-03-31 02:30:00");
}

TEST_F(BillEditor, BillStoredInTheHourDaylightSavingSkipsTakesAChangedRemarkAndKeepsItsTime) {
    const ScopedTimeZone zone("Europe/Berlin");
    const long bill = StoredBill({rent}, "首期");
    Connection()->Execute(
        QString("UPDATE LevyxBill SET dtBill='2024-03-31 02:30:00' WHERE nID=%1").arg(bill));
    CLevyxAcceptAeDlg_CCA editor;
    editor.m_nID = bill;
    QDate date;
    QTime time;
    const EditorRun run = RunEditor(editor, [&] {
        date = DateEdit(editor)->date();
        time = TimeEdit(editor)->time();
        SetText(editor, CLevyxAcceptAeDlg_CCA::IDC_REMARK, "现金");
        editor.OnTBSave_x();
    });
    EXPECT_EQ(date, QDate(2024, 3, 31));
    EXPECT_EQ(time, QTime(2, 30));
    EXPECT_EQ(Texts(), QStringList{});
    ASSERT_EQ(run.result, platform::IDOK);
    EXPECT_EQ(StoredTime(bill), "2024-03-31 02:30:00");
    EXPECT_EQ(Value(QString("SELECT sRemark FROM LevyxBill WHERE nID=%1").arg(bill)).ToString(),
              "现金");
}

TEST_F(BillEditor, GoneBillSaysSoAndEndsCancelled) {
    CLevyxAcceptAeDlg_CCA editor;
    editor.m_nID = 42;
    bool loopRan = false;
    const EditorRun run = RunEditor(editor, [&] { loopRan = true; });
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(run.result, platform::IDCANCEL);
    EXPECT_EQ(Texts(), QStringList{"无法修改，数据已被删除。"});
}

TEST(BillLineMoney, ShownSeparatorsAreStrippedAndTheDigitsKept) {
    EXPECT_EQ(BillLineMoney("1,234,567.89"), "1234567.89");
    EXPECT_EQ(BillLineMoney(" 0.25 "), "0.25");
    EXPECT_EQ(BillLineMoney("98765432109876.54"), "98765432109876.54");
}
