/*
 * Gives a tab page its toolbar, layout, column-width storage and orderly end. Create reparents the
 * page and runs OnInitDialog, which builds the toolbar and sets m_bInitDialog; before that flag is
 * set, size changes cause no layout. Toolbar clicks are mapped by id to the OnTB handlers, and the
 * exit handler asks the parent to close the page through a queued call. Widths loaded for a grid
 * are kept as a baseline, and DestroyWindow writes them back only where they differ, so it has to
 * run while the grids still exist.
 */
#include "estate/BasePageDialog.h"

#include "estate/FrameColours.h"
#include "estate/TableRefusal.h"
#include "foundation/core/ZTVariant.h"
#include "outside/database/BaseTable.h"
#include "platform/IniFile.h"
#include "platform/MessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QResizeEvent>
#include <algorithm>

namespace {
constexpr int kToolbarId = 100;
constexpr int kMinWidth = 20;
constexpr int kMaxWidth = 600;
constexpr int kValueChars = 2047;
} // namespace

// Reads widths from left to right until the text ends or a character that is neither space nor
// comma follows a number. "80, 120" gives 80 and 120, while "80;90" gives just 80. Blank text
// gives an empty list, which leaves the grid's own widths in place.
QVector<int> ParseGridColsWidth(const QString& text) {
    QVector<int> widths;
    const QString value = text.trimmed();
    if (value.isEmpty())
        return widths;
    int i = 0;
    const int n = static_cast<int>(value.size());
    for (;;) {
        // One number: an optional sign and digits; no digits reads as 0.
        bool negative = false;
        if (i < n && (value[i] == '+' || value[i] == '-'))
            negative = value[i++] == '-';
        long long number = 0;
        while (i < n && value[i].isDigit() && value[i].unicode() < 128) {
            // Capped at 1000000 on each digit, so a long run of digits cannot overflow; the clamp
            // below brings the result into range anyway.
            number = qMin<long long>(number * 10 + (value[i].unicode() - '0'), 1000000);
            ++i;
        }
        if (negative)
            number = -number;
        // Out-of-range numbers are pulled to the nearest limit, not dropped, so later widths keep
        // their column: 5 and -30 become 20, and 900 becomes 600.
        widths.push_back(static_cast<int>(std::clamp<long long>(number, kMinWidth, kMaxWidth)));
        if (i >= n)
            break;
        if (value[i] != ' ' && value[i] != ',')
            break;
        while (i < n && value[i] == ' ')
            ++i;
        // One comma at most is taken per separator. In "80,,90" the second comma is then read as a
        // number without digits, giving 80, 20, 90. A trailing comma adds nothing, because the
        // text ends before another number is read.
        if (i < n && value[i] == ',')
            ++i;
        while (i < n && value[i] == ' ')
            ++i;
        if (i >= n)
            break;
    }
    return widths;
}

CBasePageDialog::CBasePageDialog(int nIDTemplate, QWidget* pParent, int nPageType)
    : QDialog(pParent), m_nPageType(nPageType), m_nIDTemplate(nIDTemplate) {
    // QDialog would otherwise make itself a top-level window; a page has to be a plain child
    // widget.
    setWindowFlags(Qt::Widget);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(kPageBackColour));
    setPalette(pal);
}

// The main window ends a page with DestroyWindow before deleting it; by the time this base
// destructor runs the derived page's grids are gone, so nothing is read from them here.
CBasePageDialog::~CBasePageDialog() = default;

bool CBasePageDialog::Create(QWidget* pParent) {
    m_wndToolbar.SetImageList(&ZTGetVariant().m_ilToolbar);
    setParent(pParent, Qt::Widget);
    hide();
    return OnInitDialog();
}

bool CBasePageDialog::OnInitDialog() {
    m_wndToolbar.Create(this, 0, 0, 0, kToolbarHeight, kToolbarId);
    m_wndToolbar.SetInterface(this);
    m_wndToolbar.SetBackBitmap(ZTGetVariant().m_bmpToolbarBack.get());
    m_wndToolbar.SetBackColor(kToolbarBackColour);
    // From here on resizeEvent and MoveWindow call UpdateSize, which relies on the toolbar having
    // been created.
    m_bInitDialog = true;
    return true;
}

void CBasePageDialog::AddToolbarButton(unsigned nID) {
    // An id not found in kPageToolbarItems adds no button.
    if (const ToolbarItem* item = FindToolbarItem(nID, kPageToolbarItems))
        m_wndToolbar.AddItem(QString::fromUtf16(item->text), item->id, item->image, item->colour);
}

void CBasePageDialog::On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int, unsigned nID) {
    if (pToolbar != &m_wndToolbar)
        return;
    switch (nID) {
    case 1:
        OnTBAdd();
        break;
    case 2:
        OnTBEdit();
        break;
    case 3:
        OnTBDelete();
        break;
    case 4:
        OnTBPrint();
        break;
    case 5:
        OnTBView();
        break;
    case 6:
        OnTBExit();
        break;
    case 7:
        OnTBSave();
        break;
    case 20:
        OnTBExport();
        break;
    default:
        break;
    }
}

void CBasePageDialog::OnTBExit() {
    // Posted: the main window closes the page after the toolbar's click handling has returned.
    QPointer<CBasePageDialog> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            // The parent is looked up when the queued call runs. If it does not implement
            // IPageHost, the request has no effect.
            if (auto* host = dynamic_cast<IPageHost*>(self->parentWidget()))
                host->OnClosePage(self);
        },
        Qt::QueuedConnection);
}

void CBasePageDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (m_bInitDialog)
        UpdateSize(event->size().width(), event->size().height());
}

void CBasePageDialog::MoveWindow(int x, int y, int cx, int cy) {
    setGeometry(x, y, cx, cy);
    // A visible page is laid out by resizeEvent instead.
    if (!isVisible() && m_bInitDialog)
        UpdateSize(cx, cy);
}

// Places the toolbar, grid and tree for m_nLayout; the tree keeps its current width and the
// toolbar its height. In layout 2 with a 1000 by 700 page, a 200 wide tree and a 51 high toolbar,
// the toolbar starts at x 206 and is 794 wide, and the grid sits below it at y 53, 794 by 647. Any
// value other than 1 to 3 moves nothing.
void CBasePageDialog::UpdateSize(int cx, int cy) {
    const int h = m_wndToolbar.height();
    const int tw = m_pTree ? m_pTree->width() : 0;
    switch (m_nLayout) {
    case 1:
        m_wndToolbar.setGeometry(1, 1, cx - 2, h);
        if (m_pGrid)
            m_pGrid->setGeometry(0, h + 1, cx, cy - h - 1);
        break;
    case 2:
        m_wndToolbar.setGeometry(tw + 6, 1, cx - tw - 6, h);
        if (m_pTree)
            m_pTree->setGeometry(1, 1, tw, cy - 2);
        if (m_pGrid)
            m_pGrid->setGeometry(tw + 6, h + 2, cx - tw - 6, cy - h - 2);
        break;
    case 3:
        m_wndToolbar.setGeometry(0, 1, cx, h);
        if (m_pTree)
            m_pTree->setGeometry(1, h + 2, cx - 2, cy - h - 3);
        break;
    default:
        break;
    }
}

void CBasePageDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        // Accepting the key keeps it from QDialog's default-button and reject handling, and from
        // travelling on to the parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CBasePageDialog::closeEvent(QCloseEvent* event) {
    // A page is not closed by Qt's close event; it ends through OnTBExit and the host.
    event->ignore();
}

QString CBasePageDialog::IniPath() const {
    // No separator is added, so m_strAppPath has to end with one.
    return ZTGetVariant().m_strAppPath + QStringLiteral("GridColsWidth.ini");
}

// Call this once the grid has its columns, since both loops below depend on GetCols. The grid
// pointer is kept, not owned, and is used again when the widths are saved.
void CBasePageDialog::LoadGridColsWidth(CCorvaneGrid* grid, const QString& section) {
    auto info = std::make_unique<GridColsWidthInfo>();
    info->section = section;
    info->grid = grid;
    grid->SetAllowAdjustColWidth(true);
    const QString value = platform::IniFile(IniPath()).GetString(section, QStringLiteral("Value"),
                                                                 QString(), kValueChars + 1);
    info->widths = ParseGridColsWidth(value);
    for (int col = 0; col < info->widths.size() && col < grid->GetCols(); ++col)
        grid->SetColWidth(col, static_cast<short>(info->widths[col]));
    // Columns without a stored width enter the baseline at their present width, so they do not
    // count as changed later. Surplus stored widths stay in the list: five stored for a
    // three-column grid makes the counts differ, and the save then writes three.
    for (int col = static_cast<int>(info->widths.size()); col < grid->GetCols(); ++col)
        info->widths.push_back(grid->GetColWidth(col));
    m_arrGridColsWidth.push_back(std::move(info));
}

void CBasePageDialog::SaveGridColsWidth() {
    for (const auto& info : m_arrGridColsWidth) {
        CCorvaneGrid* grid = info->grid;
        bool changed = grid->GetCols() != info->widths.size();
        for (int col = 0; !changed && col < grid->GetCols(); ++col)
            changed = grid->GetColWidth(col) != info->widths[col];
        if (!changed)
            continue;
        QStringList parts;
        for (int col = 0; col < grid->GetCols(); ++col)
            parts << QString::number(grid->GetColWidth(col));
        platform::IniFile(IniPath()).WriteString(info->section, QStringLiteral("Value"),
                                                 parts.join(','));
    }
    // The list holds raw grid pointers, so it is emptied once they have been used.
    m_arrGridColsWidth.clear();
}

void CBasePageDialog::DestroyWindow() {
    if (m_bDestroyed)
        return;
    // Set before the work, so a repeated call returns at once. The widget itself is only hidden;
    // deleting it is left to the caller.
    m_bDestroyed = true;
    SaveGridColsWidth();
    hide();
}

void CBasePageDialog::ShowTableOperateError(CBaseTable* pTable, const QString& prefix) {
    ShowTableRefusal(this, m_controls, pTable, prefix);
}
