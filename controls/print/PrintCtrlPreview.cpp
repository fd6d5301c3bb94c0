// The preview side of the print control: zoom, preview page sizes, painting and scrolling.
#include "controls/print/PainterDevice.h"
#include "controls/print/PrintCtrl.h"
#include "controls/print/PrintPage.h"
#include "controls/print/ScreenDpi.h"

#include <QPainter>
#include <QScrollBar>

namespace VQPrint {

void CPrintCtrl::PaperInches(double& width, double& height) const {
    GetDevModePaperSize(GetDevMode(), width, height);
    width /= 25.4;
    height /= 25.4;
}

// A positive percent is a fixed zoom, 0 fits the paper to the viewport, and a negative value keeps
// the zoom in force. The setting is stored even without a printer and is applied when one is set
// up.
void CPrintCtrl::SetRate(int percent) {
    m_nRate = percent;
    if (!m_pPrintDialog)
        return;
    MakeFactRate();
    MakePreviewSize();
    for (const auto& page : m_pages)
        page->SetScale(m_nFactRate / 100.0);
    AdjustScrollbar();
    viewport()->update();
}

void CPrintCtrl::MakeFactRate() {
    if (m_nRate > 0) {
        m_nFactRate = m_nRate;
        return;
    }
    if (m_nRate < 0)
        return;
    const QSize client = viewport()->size();
    const int availW = (client.width() - (m_nColumns - 1) * m_nHorzGap - 24) / m_nColumns;
    const int availH = (client.height() - (m_nRows - 1) * m_nVertGap - 24) / m_nRows;
    double w = 0, h = 0;
    PaperInches(w, h);
    const QSize dpi = ScreenDpi();
    const double fullW = dpi.width() * w;
    const double fullH = dpi.height() * h;
    // Neither side counts as less than a tenth of full size, which keeps the fitted zoom from
    // going below about 10 percent.
    const double spaceW = std::max<double>(availW, 0.1 * fullW);
    const double spaceH = std::max<double>(availH, 0.1 * fullH);
    // The tighter side decides. At 96 dpi A4 is about 794 x 1123 pixels; with 800 x 600 available,
    // 800/600 exceeds 794/1123, so the height gives 600/1123, or 53 percent.
    if (spaceW / spaceH <= (0.1 * fullW) / (0.1 * fullH))
        m_nFactRate = Round(100 * spaceW / fullW);
    else
        m_nFactRate = Round(100 * spaceH / fullH);
}

void CPrintCtrl::MakePreviewSize() {
    double w = 0, h = 0;
    PaperInches(w, h);
    const QSize dpi = ScreenDpi();
    // Uses m_nFactRate, so MakeFactRate has to run first. A4 at 96 dpi and 50 percent gives 396 x
    // 561 pixels, fractions cut off.
    m_nPreviewWidth = static_cast<int>(dpi.width() * m_nFactRate / 100.0 * w);
    m_nPreviewHeight = static_cast<int>(dpi.height() * m_nFactRate / 100.0 * h);
}

void CPrintCtrl::AdjustScrollbar() {
    const int pages = static_cast<int>(m_pages.size());
    // Rounds up so that a part-filled last row counts: 5 pages in 2 columns make 3 rows.
    const int rows = (pages + m_nColumns - 1) / m_nColumns;
    const int totalW = m_nColumns * m_nPreviewWidth + (m_nColumns - 1) * m_nHorzGap + 24;
    const int totalH = rows * m_nPreviewHeight + (rows - 1) * m_nVertGap + 24;
    const QSize client = viewport()->size();
    m_bHorzBar = totalW >= client.width();
    horizontalScrollBar()->setRange(0, std::max(0, totalW - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
    // Both bars go back to 0 here, so a zoom, rebuild or resize returns the view to the top left.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setRange(0, std::max(0, totalH - client.height()));
    verticalScrollBar()->setPageStep(client.height());
    verticalScrollBar()->setValue(0);
}

void CPrintCtrl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    AdjustScrollbar();
}

void CPrintCtrl::scrollContentsBy(int, int) {
    // paintEvent reads the bar values afresh, so a full repaint replaces shifting the pixels by
    // the deltas.
    viewport()->update();
}

namespace {

void Scroll(QScrollBar* bar, int action) {
    // While actionTriggered is being emitted, value() is still the old position; the slider
    // position set below is the one Qt then takes over.
    int pos = bar->value();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        pos += 10;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        pos -= 10;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        pos += 50;
        break;
    case QAbstractSlider::SliderPageStepSub:
        pos -= 50;
        break;
    case QAbstractSlider::SliderMove:
        pos = bar->sliderPosition();
        break;
    default:
        // Jumps to either end keep the position Qt has already chosen.
        return;
    }
    bar->setSliderPosition(std::clamp(pos, bar->minimum(), bar->maximum()));
}

} // namespace

void CPrintCtrl::OnVScroll(int action) {
    Scroll(verticalScrollBar(), action);
    viewport()->update();
}

void CPrintCtrl::OnHScroll(int action) {
    Scroll(horizontalScrollBar(), action);
    viewport()->update();
}

void CPrintCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QSize client = viewport()->size();
    painter.fillRect(QRect(QPoint(0, 0), client), palette().color(QPalette::Dark));
    if (!m_pPrintDialog)
        return;
    const QSize dpi = ScreenDpi();
    PainterDevice device(&painter, dpi.width(), dpi.height());
    // With a horizontal bar the row starts 12 pixels in, shifted by the scroll; otherwise it is
    // centred: a single 396-pixel page in a 1000-pixel viewport starts at 302.
    const int x0 =
        m_bHorzBar
            ? 12 - horizontalScrollBar()->value()
            : (client.width() - (m_nColumns - 1) * m_nHorzGap - m_nColumns * m_nPreviewWidth) / 2;
    int x = x0;
    int y = 12 - verticalScrollBar()->value();
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_pages[i]->Draw(&device, x, y, client.width(), client.height());
        if ((i + 1) % m_nColumns == 0) {
            y += m_nPreviewHeight + m_nVertGap;
            x = x0;
        } else {
            x += m_nPreviewWidth + m_nHorzGap;
        }
    }
}

} // namespace VQPrint
