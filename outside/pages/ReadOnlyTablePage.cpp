/*
 * Turns any query into a table: OnInitDialog creates the label and the grid, then Requery runs the
 * SQL and builds headings and rows from whatever fields come back. Until OnInitDialog has run both
 * widgets are missing, so SetTitle and UpdateSize test for them, while Requery needs the grid to
 * exist. The recordset is shared with other code, so it is closed as soon as the rows are read.
 */
#include "outside/pages/ReadOnlyTablePage.h"

#include "foundation/core/ComErrorMessage.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "platform/db/Field.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
constexpr int kGridId = 1001;
constexpr int kMinColWidth = 60;
constexpr int kMaxColWidth = 260;
} // namespace

CReadOnlyTablePage::CReadOnlyTablePage(int nPageType, QString title, QString sql, QWidget* pParent)
    : CBasePageDialog(0, pParent, nPageType), m_strTitle(std::move(title)),
      m_strSQL(std::move(sql)) {}

CReadOnlyTablePage::~CReadOnlyTablePage() = default;

bool CReadOnlyTablePage::OnInitDialog() {
    CBasePageDialog::OnInitDialog();
    AddToolbarButton(6);
    m_pTitle = new QLabel(m_strTitle, this);
    m_pTitle->setObjectName(QStringLiteral("title"));
    QFont font = m_pTitle->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    m_pTitle->setFont(font);
    m_pGrid = new CCorvaneGrid(this);
    m_pGrid->setObjectName(QStringLiteral("grid"));
    m_pGrid->SetDlgCtrlID(kGridId);
    Controls().Bind(kGridId, m_pGrid);
    m_pGrid->CreateData();
    m_pGrid->SetAllowEdit(false);
    m_pGrid->SetAllowAdjustColWidth(true);
    m_pGrid->SetInterface(this);
    Requery(m_strSQL);
    return true;
}

void CReadOnlyTablePage::Requery(const QString& sql) {
    m_strSQL = sql;
    CCorvaneGrid* grid = m_pGrid;
    const QFontMetrics fm(grid->font());
    db::RecordsetPtr& rs = ZTGetVariant().m_pRecordset;
    try {
        rs->Open(sql, ZTGetVariant().m_pConnection, db::adOpenStatic, db::adLockOptimistic,
                 db::adCmdText);
        const db::FieldsPtr fields = rs->GetFields();
        const int cols = static_cast<int>(fields->GetCount());
        // The grid shrinks to its heading row, which drops the rows of an earlier query. The extra
        // column on the left holds the row numbers, so field c is in column c + 1.
        grid->SetRows(1);
        grid->SetCols(cols + 1);
        grid->SetFixRows(1);
        grid->SetFixCols(1);
        grid->SetColWidth(0, 40);
        QStringList names;
        for (int c = 0; c < cols; ++c) {
            names << fields->GetItem(c)->GetName();
            grid->SetCellValue(0, c + 1, names.back());
            // The first width follows the heading: a text of 20 pixels gives 44 and is raised to
            // 60, one of 300 gives 324 and is cut to 260.
            grid->SetColWidth(
                c + 1, static_cast<short>(qBound(
                           kMinColWidth, fm.horizontalAdvance(names.back()) + 24, kMaxColWidth)));
        }
        int row = 1;
        // Row 0 is the heading, so the first record goes to row 1 and the grid needs row + 1 rows.
        // An empty result leaves the heading alone.
        for (; !rs->adoEOF; rs->MoveNext(), ++row) {
            grid->SetRows(row + 1);
            grid->SetCellValue(row, 0, QString::number(row));
            for (int c = 0; c < cols; ++c) {
                // Values are fetched by field name, so the aliases within one query must differ.
                const QString text = GetCollectStr(rs, names[c].toUtf8().constData());
                grid->SetCellValue(row, c + 1, text);
                // Columns only grow here: a text of 100 pixels widens a column from 60 to 116, and
                // a shorter one later leaves it so.
                const int want = qMin(fm.horizontalAdvance(text) + 16, kMaxColWidth);
                if (want > grid->GetColWidth(c + 1))
                    grid->SetColWidth(c + 1, static_cast<short>(want));
            }
        }
        rs->Close();
    } catch (const db::ComError& e) {
        FatalComError(e);
    }
    grid->ReDraw();
}

void CReadOnlyTablePage::SetTitle(const QString& title) {
    m_strTitle = title;
    // Before the label exists the text is only stored; OnInitDialog then creates the label with
    // it.
    if (m_pTitle)
        m_pTitle->setText(title);
}

void CReadOnlyTablePage::UpdateSize(int cx, int cy) {
    const int h = m_wndToolbar.height();
    m_wndToolbar.setGeometry(1, 1, cx - 2, h);
    if (m_pTitle)
        m_pTitle->setGeometry(10, h + 2, cx - 20, kTitleHeight - 4);
    // The grid takes what toolbar and title leave: with a toolbar of 30 and a page height of 500
    // it starts at 58 and is 442 high.
    if (m_pGrid)
        m_pGrid->setGeometry(0, h + kTitleHeight, cx, cy - h - kTitleHeight);
}
