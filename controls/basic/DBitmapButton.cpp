#include "controls/basic/DBitmapButton.h"

#include "controls/basic/Draw3d.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The masked copy of the Windows way: the mask is ORed onto the target (SRCPAINT), then the
// image ANDed (SRCAND), channel by channel. White mask pixels keep the image, black ones the
// background under it.
void DrawMasked(QImage& target, const QImage& image, const QImage& mask, QPoint at) {
    for (int y = 0; y < image.height(); ++y) {
        const int ty = at.y() + y;
        if (ty < 0 || ty >= target.height())
            continue;
        auto* dst = reinterpret_cast<QRgb*>(target.scanLine(ty));
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const QRgb* msk =
            y < mask.height() ? reinterpret_cast<const QRgb*>(mask.constScanLine(y)) : nullptr;
        for (int x = 0; x < image.width(); ++x) {
            const int tx = at.x() + x;
            if (tx < 0 || tx >= target.width())
                continue;
            QRgb pixel = dst[tx];
            if (msk && x < mask.width())
                pixel |= msk[x];
            dst[tx] = (pixel & src[x]) | 0xFF000000u;
        }
    }
}

QImage Opaque(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

DBitmapButton::DBitmapButton(QWidget* parent) : QWidget(parent), m_font(QApplication::font()) {
    setMouseTracking(true);
}

DBitmapButton::~DBitmapButton() = default;

bool DBitmapButton::Create(const QString& caption, QWidget* parent, const QRect& rect, int nID) {
    setParent(parent);
    m_nID = nID;
    setGeometry(rect);
    SetWindowText(caption);
    show();
    return true;
}

void DBitmapButton::SetWindowText(const QString& caption) {
    m_caption = caption;
    if (m_autoSize)
        SizeToContent();
    update();
}

void DBitmapButton::SetBitmap(const QPixmap& normal, const QPixmap& normalMask,
                              const QPixmap& disabled, const QPixmap& disabledMask,
                              const QPixmap* background) {
    m_normal = normal;
    m_normalMask = normalMask;
    m_disabled = disabled;
    m_disabledMask = disabledMask;
    m_pBackground = background;
    SizeToContent();
    update();
}

void DBitmapButton::SetBitmap(const QPixmap& normal, const QPixmap& normalMask,
                              const QPixmap& disabled, const QPixmap& disabledMask,
                              COLORREF backColour) {
    m_backColour = backColour;
    m_hasBackColour = true;
    SetBitmap(normal, normalMask, disabled, disabledMask, m_pBackground);
}

void DBitmapButton::SetBitmap(const QPixmap& normal, const QPixmap& disabled,
                              const QPixmap& hover) {
    m_normal = normal;
    m_disabled = disabled;
    m_hover = hover;
    SizeToContent();
    update();
}

QPixmap DBitmapButton::UpdateNormalBitmap(const QPixmap& bitmap) {
    QPixmap previous = m_normal;
    m_normal = bitmap;
    update();
    return previous;
}

void DBitmapButton::SetBkColor(COLORREF colour) {
    m_backColour = colour;
    m_hasBackColour = true;
    update();
}

void DBitmapButton::SetLogFont(const QFont& font) {
    m_font = font;
    if (m_autoSize)
        SizeToContent();
    update();
}

void DBitmapButton::SetTextShow(int mode) {
    m_textMode = mode;
    SizeToContent();
    update();
}

void DBitmapButton::SetSideDist(int d, unsigned char which) {
    int* margins[8] = {&m_bitmapLeft, &m_bitmapRight, &m_bitmapTop, &m_bitmapBottom,
                       &m_textLeft,   &m_textRight,   &m_textTop,   &m_textBottom};
    for (int bit = 0; bit < 8; ++bit)
        if (which & (1u << bit))
            *margins[bit] = d;
    SizeToContent();
    update();
}

void DBitmapButton::SetAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    if (autoSize)
        SizeToContent();
}

void DBitmapButton::SetWindowRect(QSize size) {
    m_autoSize = false;
    resize(size);
}

void DBitmapButton::MoveWindowPos(int x, int y) {
    move(x, y);
}

void DBitmapButton::StringFiltrate(QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (++i >= text.size())
                break;
        }
        out += text[i];
    }
    text = out;
}

QSize DBitmapButton::CaptionSize() const {
    QString caption = m_caption;
    StringFiltrate(caption);
    if (m_textMode == kTextNone || caption.isEmpty())
        return QSize(0, 0);
    QFontMetrics metrics(m_font);
    return QSize(metrics.horizontalAdvance(caption), metrics.height());
}

QSize DBitmapButton::ContentSize() const {
    const QSize text = CaptionSize();
    if (!m_normal.isNull()) {
        const QSize bitmap = m_normal.size();
        if (m_textMode == kTextNone)
            return QSize(m_bitmapLeft + m_bitmapRight + bitmap.width(),
                         m_bitmapTop + m_bitmapBottom + bitmap.height());
        return QSize(std::max(text.width() + m_textLeft + m_textRight,
                              bitmap.width() + m_bitmapLeft + m_bitmapRight),
                     m_bitmapTop + m_textBottom + text.height() + bitmap.height());
    }
    return QSize(text.width() + m_textLeft + m_textRight, text.height() + m_textTop + m_textBottom);
}

void DBitmapButton::SizeToContent() {
    if (m_autoSize)
        resize(ContentSize());
}

void DBitmapButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_autoSize && size() != ContentSize())
        resize(ContentSize());
}

QPoint DBitmapButton::BitmapPos() const {
    const QSize bitmap = NormalBitmapSize();
    const int w = width(), h = height();
    const int x = m_bitmapLeft + (w - m_bitmapRight - m_bitmapLeft - bitmap.width()) / 2;
    if (m_textMode == kTextNone)
        return QPoint(x, m_bitmapTop + (h - m_bitmapTop - bitmap.height()) / 2);
    if (m_textMode == kTextBelow)
        return QPoint(
            x, m_bitmapTop +
                   (h - m_textBottom - m_bitmapTop - CaptionSize().height() - bitmap.height()) / 2);
    return QPoint(w, h);
}

QPoint DBitmapButton::CaptionPos() const {
    if (m_textMode != kTextBelow)
        return QPoint(width(), height());
    const QSize text = CaptionSize();
    if (m_normal.isNull()) // no bitmap: the caption takes the middle
        return QPoint((width() - text.width()) / 2 + 1, (height() - text.height()) / 2);
    return QPoint((width() - text.width()) / 2 + 1, BitmapPos().y() + m_normal.height());
}

void DBitmapButton::DrawCaption(QPainter& painter, QPoint at, COLORREF colour) const {
    QString shown = m_caption;
    StringFiltrate(shown);
    if (shown.isEmpty() || m_textMode == kTextNone)
        return;
    QFontMetrics metrics(m_font);
    painter.setPen(ToQColor(colour));
    painter.drawText(QRect(at, QSize(metrics.horizontalAdvance(shown) + 1, metrics.height())),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    // Underline the character after each "&" that is not the caption's last character.
    int shownIndex = 0;
    for (int i = 0; i < m_caption.size(); ++i) {
        if (m_caption[i] != QLatin1Char('&')) {
            ++shownIndex;
            continue;
        }
        if (i + 1 >= m_caption.size())
            break;
        const int left = at.x() + metrics.horizontalAdvance(shown.left(shownIndex));
        const int right = at.x() + metrics.horizontalAdvance(shown.left(shownIndex + 1));
        painter.fillRect(left, at.y() + metrics.height() - 1, right - left, 1, ToQColor(colour));
        ++i; // the character after the mark is shown
        ++shownIndex;
    }
}

void DBitmapButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(m_font);
    enum Look { Normal, Hover, Pressed } look = Normal;
    COLORREF textColour;
    QPixmap image, mask;
    if (!isEnabled()) {
        textColour = kDisabledTextColour;
        image = m_disabled;
        mask = m_disabledMask;
    } else {
        textColour = m_over ? m_mouseInTextColour : m_textColour;
        if (m_over && !m_hover.isNull()) {
            image = m_hover; // always opaque
        } else {
            image = m_normal;
            mask = m_normalMask;
        }
        look = m_over ? (m_pressed ? Pressed : Hover) : Normal;
    }

    if (!image.isNull()) {
        QImage buffer(size(), QImage::Format_RGB32);
        buffer.fill(m_hasBackColour ? ToQColor(m_backColour) : palette().color(QPalette::Button));
        if (m_pBackground && !m_pBackground->isNull() && !mask.isNull()) {
            // Tiles line up with the same picture tiled over the parent from its origin.
            QPainter tiles(&buffer);
            const int tw = m_pBackground->width(), th = m_pBackground->height();
            for (int y = -(this->y() % th); y < height(); y += th)
                for (int x = -(this->x() % tw); x < width(); x += tw)
                    tiles.drawPixmap(x, y, *m_pBackground);
        }
        QPoint at = BitmapPos();
        if (m_rim && look == Hover)
            at -= QPoint(1, 1);
        else if (m_rim && look == Pressed)
            at += QPoint(1, 1);
        if (!mask.isNull()) {
            DrawMasked(buffer, Opaque(image), Opaque(mask), at);
        } else {
            QPainter copy(&buffer);
            copy.drawImage(at, Opaque(image));
        }
        painter.drawImage(0, 0, buffer);
    }

    QPoint caption = CaptionPos();
    if (m_rim) {
        const QPalette& pal = palette();
        const QRect edge(0, 0, width(), height());
        if (look == Pressed) {
            vqcontrol::Draw3dRect(painter, edge, pal.color(QPalette::Shadow),
                                  pal.color(QPalette::Light));
            vqcontrol::Draw3dRect(painter, edge.adjusted(1, 1, -1, -1), pal.color(QPalette::Dark),
                                  pal.color(QPalette::Midlight));
            caption += QPoint(1, 1);
        } else if (look == Hover) {
            vqcontrol::Draw3dRect(painter, edge, pal.color(QPalette::Light),
                                  pal.color(QPalette::Shadow));
            vqcontrol::Draw3dRect(painter, edge.adjusted(1, 1, -1, -1),
                                  pal.color(QPalette::Midlight), pal.color(QPalette::Dark));
            caption -= QPoint(1, 1);
        }
    }
    if (m_textMode != kTextNone)
        DrawCaption(painter, caption, textColour);
}

void DBitmapButton::SetOver(bool over) {
    if (m_over == over)
        return;
    m_over = over;
    if (m_rim || m_textColour != m_mouseInTextColour || !m_hover.isNull())
        repaint();
}

void DBitmapButton::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    if (isEnabled())
        SetOver(true);
}

void DBitmapButton::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (!m_pressed)
        SetOver(false);
}

void DBitmapButton::mouseMoveEvent(QMouseEvent* event) {
    SetOver(rect().contains(event->position().toPoint()));
}

void DBitmapButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_over = true;
    repaint();
}

void DBitmapButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const bool wasPressed = m_pressed;
    const bool wasOver = m_over && rect().contains(event->position().toPoint());
    m_pressed = false;
    m_over = rect().contains(event->position().toPoint());
    repaint();
    // Only a press on the button released over it is a click.
    if (wasPressed && wasOver && m_pInterface)
        m_pInterface->On_BitmapButton_Click(static_cast<unsigned>(m_nID));
}

void DBitmapButton::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        m_over = false;
        m_pressed = false;
        update();
    } else if (event->type() == QEvent::FontChange) {
        update();
    }
}
