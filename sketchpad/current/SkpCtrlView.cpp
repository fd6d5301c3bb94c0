// The view side of the drawing control: the work area's size and scroll bars, painting, and
// saving the work area as an image file.
#include "platform/MessageBox.h"
#include "sketchpad/current/BSketchpadCtrl.h"
#include "sketchpad/current/SkpCreateTools.h"
#include "sketchpad/current/SkpGifImage.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QSaveFile>
#include <QScrollBar>
#include <algorithm>

namespace {
const QColor kOutsideGrey(168, 168, 168);
}

QPoint BSketchpadCtrl::ScrollPos() const {
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

SkpPoint BSketchpadCtrl::GetVisibleTopLeft() const {
    return SkpPoint(ScrollPos());
}

void BSketchpadCtrl::SetWorkSize(QSize size) {
    m_sizeWork = size;
    AutoScrollShow(viewport()->width(), viewport()->height());
    AdjustScrollInfo();
    InvalidateAll();
}

void BSketchpadCtrl::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    AutoScrollShow(viewport()->width(), viewport()->height());
    AdjustScrollInfo();
}

void BSketchpadCtrl::AutoScrollShow(int cx, int cy) {
    setHorizontalScrollBarPolicy(cx < m_sizeWork.width() ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(cy < m_sizeWork.height() ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
}

void BSketchpadCtrl::AdjustScrollInfo() {
    auto adjust = [](QScrollBar* bar, bool shown, int work, int client) {
        if (!shown) {
            bar->setValue(0);
            return;
        }
        // As the Windows bar with the range up to the work size and a page of the client:
        // the last position shows one pixel beyond the work area.
        bar->setPageStep(std::max(1, client));
        bar->setRange(0, std::max(0, work - client + 1));
    };
    adjust(horizontalScrollBar(), horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn,
           m_sizeWork.width(), viewport()->width());
    adjust(verticalScrollBar(), verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn,
           m_sizeWork.height(), viewport()->height());
}

void BSketchpadCtrl::OnHScroll(unsigned code, int thumb) {
    OnScroll(Qt::Horizontal, code, thumb);
}

void BSketchpadCtrl::OnVScroll(unsigned code, int thumb) {
    OnScroll(Qt::Vertical, code, thumb);
}

void BSketchpadCtrl::OnScroll(Qt::Orientation orientation, unsigned code, int thumb) {
    QScrollBar* bar = orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    int pos = bar->value();
    switch (code) {
    case SB_LINEUP:
        pos -= kLineStep;
        break;
    case SB_LINEDOWN:
        pos += kLineStep;
        break;
    case SB_PAGEUP:
        pos -= kPageStep;
        break;
    case SB_PAGEDOWN:
        pos += kPageStep;
        break;
    case SB_THUMBTRACK:
        pos = thumb;
        break;
    default:
        return;
    }
    pos = std::clamp(std::max(pos, 0), bar->minimum(), bar->maximum());
    // The bar's own step is overridden: lines and pages move by the control's amounts.
    bar->setSliderPosition(pos);
    bar->setValue(pos);
    InvalidateAll();
}

void BSketchpadCtrl::scrollContentsBy(int, int) {
    if (m_posEdit)
        m_edit.Move(EditRect(m_posEdit));
    InvalidateAll();
}

void BSketchpadCtrl::paintEvent(QPaintEvent*) {
    const QPoint scroll = ScrollPos();
    const QSize client = viewport()->size();
    const QSize visible(std::min(client.width() + scroll.x(), m_sizeWork.width()) - scroll.x(),
                        std::min(client.height() + scroll.y(), m_sizeWork.height()) - scroll.y());
    QImage buffer(client, QImage::Format_RGB32);
    buffer.fill(kOutsideGrey);
    {
        QPainter painter(&buffer);
        painter.setFont(m_font);
        Draw(&painter, scroll, visible);
    }
    QPainter screen(viewport());
    screen.drawImage(0, 0, buffer);
}

void BSketchpadCtrl::Draw(QPainter* dc, QPoint scroll, QSize visible) {
    dc->save();
    dc->setBackgroundMode(Qt::TransparentMode);
    if (visible.width() > 0 && visible.height() > 0)
        dc->fillRect(QRect(QPoint(0, 0), visible), Qt::white);
    if (!m_picture.IsEmpty())
        dc->drawImage(QRect(-scroll, m_sizeWork), m_picture.Image());
    if (m_nCreateState == CreateDragging && m_nCreateType != 0)
        SkpDrawCreateOutline(dc, m_ptDown - scroll, m_ptCurrent - scroll,
                             m_nCreateType == SKP_OBJ_LINE);
    for (POSITION pos = m_objList.GetHeadPosition(); pos; pos = pos->next)
        pos->obj->Draw(dc, scroll);
    if (m_posEdit)
        DrawEdit(dc, SkpPoint(scroll));
    if (!m_edit.IsOpen())
        m_selection.Draw(dc, scroll);
    dc->restore();
}

void BSketchpadCtrl::DrawEdit(QPainter* dc, SkpPoint scroll) {
    SkpRect rc;
    m_posEdit->obj->GetRectFrame(rc);
    rc -= scroll;
    CRect r;
    rc.ToIntRect(&r);
    SkpDrawEditFrame(dc, r.left, r.top, r.right, r.bottom);
}

bool BSketchpadCtrl::SaveBitmap(const QString& path) {
    const QByteArray format = SkpImageFormatOf(path);
    if (format.isEmpty()) {
        platform::MessageBox(this, QStringLiteral("图片格式不支持。"), QString(),
                             platform::MsgIcon::Stop);
        return false;
    }
    auto failed = [&] {
        platform::MessageBox(this, QStringLiteral("图片保存失败：%1").arg(path), QString(),
                             platform::MsgIcon::Stop);
        return false;
    };
    // A work area too large for memory is refused before anything is allocated: a failed
    // allocation is not reported everywhere (a sanitizer aborts, an overcommitting system
    // hands out memory it does not have).
    if (!SkpBitmapFitsMemory(m_sizeWork))
        return failed();
    QImage image(m_sizeWork, QImage::Format_RGB32);
    if (image.isNull())
        return failed();
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(m_font);
        Draw(&painter, QPoint(0, 0), m_sizeWork);
    }
    if (format != "GIF")
        return image.save(path, format.constData()) || failed();
    const QByteArray gif = SkpGifBytes(image);
    QSaveFile file(path);
    return (!gif.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size() &&
            file.commit()) ||
           failed();
}
