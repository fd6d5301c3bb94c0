/*
 * Holds the items of one page and draws them either in the preview or on the printer. The preview
 * needs SetScale first, which fixes the page's pixel size from the paper and the screen; Draw then
 * derives the items' zoom from that size. DrawPrinting uses the paper and the device's resolution
 * alone.
 */
#include "controls/print/PrintPage.h"

#include "controls/print/PrintDevice.h"
#include "controls/print/PrintDialog.h"
#include "controls/print/ScreenDpi.h"

#include <QPoint>
#include <algorithm>

namespace VQPrint {

CPrintPage::CPrintPage(CPrintDialog* const* printDialog, int index)
    : m_nIndex(index), m_ppPrintDialog(printDialog) {}

CPrintPage::~CPrintPage() {
    RemoveAllItems();
}

void CPrintPage::PaperInches(double& width, double& height) const {
    CPrintDialog* dialog = m_ppPrintDialog ? *m_ppPrintDialog : nullptr;
    GetDevModePaperSize(dialog ? dialog->GetDevMode() : nullptr, width, height);
    width /= 25.4;
    height /= 25.4;
}

QPoint CPrintPage::GetPreviewPos() const {
    return QPoint(m_nX, m_nY);
}

void CPrintPage::SetScale(double zoom) {
    m_dZoom = zoom;
    double w = 0, h = 0;
    PaperInches(w, h);
    const QSize dpi = ScreenDpi();
    // A4 at 96 dpi and zoom 1 is 793 by 1122 pixels, fractions cut off.
    m_nWidth = static_cast<int>(dpi.width() * w * zoom);
    m_nHeight = static_cast<int>(dpi.height() * h * zoom);
}

void CPrintPage::Draw(PrintDevice* dc, int x, int y, int clientWidth, int clientHeight) {
    m_nX = x;
    m_nY = y;
    // The frame uses client coordinates, so it is drawn before the origin moves to the page.
    dc->FramePage(RECT{x - 1, y - 1, x + m_nWidth + 1, y + m_nHeight + 1});
    dc->SetOrigin(x, y);
    double w = 0, h = 0;
    PaperInches(w, h);
    // Derived from the pixel height, so items fit the frame even when the device's resolution
    // differs from the screen's.
    const double zoom = m_nHeight / (dc->LogPixelsY() * h);
    const int visW = std::min(m_nWidth, clientWidth - x);
    const int visH = std::min(m_nHeight, clientHeight - y);
    // The clip is relative to the page: with y = -50 and a client height of 600, a tall page shows
    // rows 50 to 650.
    const int clipL = std::max(0, -x);
    const int clipT = std::max(0, -y);
    if (visW > clipL && visH > clipT) {
        for (const auto& item : m_items)
            item->Draw(dc, zoom, RECT{0, 0, m_nWidth, m_nHeight}, RECT{clipL, clipT, visW, visH});
    }
    dc->SetOrigin(0, 0);
}

void CPrintPage::DrawPrinting(PrintDevice* dc) {
    double w = 0, h = 0;
    PaperInches(w, h);
    const RECT page{0, 0, static_cast<int>(dc->LogPixelsX() * w),
                    static_cast<int>(dc->LogPixelsY() * h)};
    dc->SetOrigin(0, 0);
    for (const auto& item : m_items)
        item->Draw(dc, 1.0, page, RECT{});
}

void CPrintPage::AddItem(std::unique_ptr<CPrintPageItem> item) {
    m_items.push_back(std::move(item));
}

void CPrintPage::RemoveAllItems() {
    m_items.clear();
}

} // namespace VQPrint
