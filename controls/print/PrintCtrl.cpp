/*
 * Turns print objects into pages and sends those pages to a printer. The Add calls convert the
 * caller's units to micrometres and store the object; CreatePrinterDeviceDefaults then supplies
 * the printer settings, works out the zoom and builds the pages, and Print walks the built pages.
 * Pages depend on both the objects and the settings, so a change of printer clears them first and
 * builds them again.
 */
#include "controls/print/PrintCtrl.h"

#include "controls/print/GridPrintObject.h"
#include "controls/print/PrintDialog.h"
#include "controls/print/PrintJob.h"
#include "controls/print/PrintPage.h"
#include "platform/MessageBox.h"

namespace VQPrint {

CPrintCtrl::CPrintCtrl(QWidget* parent) : QAbstractScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &CPrintCtrl::OnVScroll);
    connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &CPrintCtrl::OnHScroll);
}

CPrintCtrl::~CPrintCtrl() {
    // Pages go before the dialog, because each one was given the address of m_pPrintDialog.
    m_pages.clear();
    m_objects.clear();
    delete m_pPrintDialog;
}

void CPrintCtrl::SetImportUnit(int unit) {
    // The unit is a divisor when micrometres are converted back, so zero must not get in. Objects
    // already added keep the micrometres worked out with the old unit.
    if (unit >= 1)
        m_nImportUnit = unit;
}

int CPrintCtrl::UnitValueToPrintMilli(double value) const {
    // With the default unit of 10 micrometres, 2100 becomes 21000, which is 21 mm.
    return Round(m_nImportUnit * value);
}

double CPrintCtrl::PrintMilliToUnitValue(int micrometres) const {
    return static_cast<double>(micrometres) / m_nImportUnit;
}

DEVMODE* CPrintCtrl::GetDevMode() const {
    return m_pPrintDialog ? m_pPrintDialog->GetDevMode() : nullptr;
}

QPrinter* CPrintCtrl::GetPrinter() const {
    return m_pPrintDialog ? m_pPrintDialog->GetPrinter() : nullptr;
}

QSize CPrintCtrl::GetPaperSize() const {
    double w = 0, h = 0;
    // Without a printer the record is null and the size falls back to A4: 210 x 297 mm at unit 10
    // gives 21000 x 29700.
    GetDevModePaperSize(GetDevMode(), w, h);
    return QSize(static_cast<int>(w * 1000 / m_nImportUnit),
                 static_cast<int>(h * 1000 / m_nImportUnit));
}

QSize CPrintCtrl::GetPaperPrintSize() const {
    if (!m_pPrintDialog)
        return QSize();
    const QSize mm = m_pPrintDialog->GetPrintableMm();
    return QSize(mm.width() * 1000 / m_nImportUnit, mm.height() * 1000 / m_nImportUnit);
}

// Takes ownership and returns a plain pointer for further settings, which the caller must not
// delete. It stays valid while m_objects grows, since only the unique_ptr moves.
template <class T> T* CPrintCtrl::Adopt(std::unique_ptr<T> object) {
    object->m_pOwner = this;
    object->m_nBasePage = 0;
    T* raw = object.get();
    m_objects.push_back(std::move(object));
    return raw;
}

CSingleTextPtObj* CPrintCtrl::AddSingleTextPtObj(int x, int y, const QString& text, short alignment,
                                                 short anchor) {
    auto object = std::make_unique<CSingleTextPtObj>();
    object->m_nX = UnitValueToPrintMilli(x);
    object->m_nY = UnitValueToPrintMilli(y);
    object->m_strText = text;
    object->m_nHorzAlign = alignment;
    object->m_nVertAnchor = anchor;
    return Adopt(std::move(object));
}

CRectSingleTextPtObj* CPrintCtrl::AddRectSingleTextPtObj(int x, int y, int width, int height,
                                                         const QString& text) {
    auto object = std::make_unique<CRectSingleTextPtObj>();
    object->m_nX = UnitValueToPrintMilli(x);
    object->m_nY = UnitValueToPrintMilli(y);
    object->m_nWidth = UnitValueToPrintMilli(width);
    object->m_nHeight = UnitValueToPrintMilli(height);
    object->m_strText = text;
    return Adopt(std::move(object));
}

CFormatTextPtObj* CPrintCtrl::AddFormatTextPtObj(int x, int y, const QString& templ,
                                                 short alignment, short anchor) {
    auto object = std::make_unique<CFormatTextPtObj>();
    object->m_nX = UnitValueToPrintMilli(x);
    object->m_nY = UnitValueToPrintMilli(y);
    object->m_nHorzAlign = alignment;
    object->m_nVertAnchor = anchor;
    object->m_bEveryPage = true;
    object->Format(templ);
    return Adopt(std::move(object));
}

CGridACPtObj* CPrintCtrl::AddGrid(int x, int y, int top, int bottom, short alignment) {
    auto object =
        std::make_unique<CGridACPtObj>(UnitValueToPrintMilli(top), UnitValueToPrintMilli(bottom));
    object->m_nXOffset = UnitValueToPrintMilli(x);
    object->m_nY = UnitValueToPrintMilli(y);
    object->m_nHorzAlign = alignment;
    return Adopt(std::move(object));
}

int CPrintCtrl::CreatePrinterDeviceDefaults() {
    // The new printer is fetched before anything is dropped, so a failure leaves the current pages
    // and settings as they were.
    std::unique_ptr<QPrinter> printer = MakeDefaultPrinter();
    if (!printer)
        return 0;
    m_pages.clear();
    delete m_pPrintDialog;
    m_pPrintDialog = new CPrintDialog(std::move(printer));
    // The order matters: the zoom needs the new printer's paper, the preview size and the page
    // scales need the zoom, and the scroll ranges need the page count and size.
    MakeFactRate();
    MakePreviewSize();
    BuildPages();
    AdjustScrollbar();
    return 1;
}

// Appends to m_pages, so callers clear it first. All pages exist before any object joins, because
// one object can reach over several.
void CPrintCtrl::BuildPages() {
    const int n = GetPages();
    for (int i = 0; i < n; ++i) {
        m_pages.push_back(std::make_unique<CPrintPage>(&m_pPrintDialog, i));
        m_pages.back()->SetScale(m_nFactRate / 100.0);
    }
    for (const auto& object : m_objects)
        object->JoinPage(m_pages, 1000);
}

void CPrintCtrl::UpdatePages() {
    if (!m_pPrintDialog)
        return;
    m_pages.clear();
    BuildPages();
    AdjustScrollbar();
}

int CPrintCtrl::GetPages() const {
    // Starts at 1, so a document without objects still has one page. Bounds are zero-based: a last
    // index of 3 means 4 pages.
    int pages = 1;
    for (const auto& object : m_objects) {
        int first = 0, last = 0;
        object->GetExistPageBound(first, last);
        pages = std::max(pages, last + 1);
    }
    return pages;
}

void CPrintCtrl::Print() {
    if (!m_pPrintDialog)
        return;
    PrinterJob job(m_pPrintDialog->GetPrinter());
    PrintOn(job);
}

bool CPrintCtrl::PrintOn(PrintJob& job) {
    if (!job.StartDoc(QStringLiteral("我的打印文档"))) {
        platform::MessageBox(this, QStringLiteral("打印失败，初始化文档错误。"));
        return false;
    }
    // Only pages that were built can be printed; an object added since shows after the next
    // rebuild, on paper as in the preview.
    for (const auto& page : m_pages) {
        if (!job.StartPage()) {
            // A started document ends in one of two ways: AbortDoc once a page is refused, EndDoc
            // after the last page.
            job.AbortDoc();
            return false;
        }
        page->DrawPrinting(job.Device());
        if (!job.EndPage()) {
            job.AbortDoc();
            return false;
        }
    }
    job.EndDoc();
    return true;
}

void CPrintCtrl::PrintSetup() {
    if (!m_pPrintDialog)
        return;
    // Setup works on a copy, so cancelling leaves the printer in use unchanged.
    std::unique_ptr<QPrinter> candidate = CopyPrinter(*m_pPrintDialog->GetPrinter());
    if (!RunPrintSetup(*candidate, this))
        return;
    m_pages.clear();
    delete m_pPrintDialog;
    m_pPrintDialog = new CPrintDialog(std::move(candidate));
    // Applies the stored zoom setting to the new paper before UpdatePages, whose pages take their
    // scale from m_nFactRate.
    SetRate(m_nRate);
    UpdatePages();
}

} // namespace VQPrint
