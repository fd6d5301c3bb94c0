#pragma once
// The ground of the residence editor tests: a copy of the example data set (every right for
// operator 1), helpers that name a record in a lookup edit as leaving it does, and a stay's
// row as text to compare it whole.
#include "estate/editors/tests/EditorRun.h"
#include "estate/editors/tests/EstateFixture.h"
#include "foundation/core/ZTF.h"
#include "foundation/domainctrl/HostivaQueryEdit.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

class ResidenceFixture : public EstateFixture {
protected:
    // Types the text and leaves the edit: the exact lookup names the record.
    static void Name(CHostivaQueryEdit& edit, const QString& text) {
        edit.setText(text);
        edit.QueryOnly();
    }

    // Replaces the edit's text by typing, as the user does.
    static void Type(CHostivaQueryEdit& edit, const QString& text) {
        edit.selectAll();
        QTest::keyClicks(&edit, text);
    }

    // Every column of a row, joined: equal texts mean an unchanged row.
    QString RowText(const QString& sql) {
        db::RecordsetPtr rs = Connection()->Execute(sql, nullptr, db::adCmdText);
        QStringList values;
        if (!rs->IsEOF())
            for (int i = 0; i < static_cast<int>(rs->GetFields()->GetCount()); ++i)
                values << rs->GetCollect(i).ToString();
        rs->Close();
        return values.join(QLatin1Char('|'));
    }
    // SQL for the day of a date column as "yyyy-MM-dd", in the data set's own dialect.
    static QString Day(const char* column) {
        return QString::fromLatin1(OnServer() ? "to_char(%1, 'YYYY-MM-DD')" : "substr(%1, 1, 10)")
            .arg(QLatin1String(column));
    }
    QString StayRow(long nID) {
        return RowText(QString("SELECT * FROM InOut WHERE nID=%1").arg(nID));
    }
    long OpenStays(const QString& where = QStringLiteral("1=1")) {
        return Count("SELECT COUNT(*) FROM InOut WHERE dtOut IS NULL AND " + where);
    }
    long Stays() { return Count("SELECT COUNT(*) FROM InOut"); }
};

// Answers the next modal dialog of type D (a chooser run from an editor's button).
template <class D> void AnswerModal(std::function<void(D&)> answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
        if (dialog->isVisible())
            dialog->done(99);
    });
}

// Focuses the chooser's row of a record and confirms it.
template <class Chooser> void ConfirmRowOf(Chooser& chooser, long id) {
    for (int row = 1; row < chooser.m_grid.GetRows(); ++row)
        if (static_cast<long>(chooser.m_grid.GetRowData(row)) == id)
            chooser.m_grid.SetFocusRow(row);
    chooser.accept();
}
