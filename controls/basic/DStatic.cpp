#include "controls/basic/DStatic.h"

#include "controls/basic/Draw3d.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

void OpenThroughDesktop(const QString& text) {
    QDesktopServices::openUrl(QUrl::fromUserInput(text));
}

DStatic::LinkOpener& Opener() {
    static DStatic::LinkOpener opener = OpenThroughDesktop;
    return opener;
}

constexpr int kMaxFaceName = 31;

} // namespace

DStatic::LinkOpener DStatic::SetLinkOpener(LinkOpener opener) {
    LinkOpener previous = Opener();
    Opener() = opener ? std::move(opener) : LinkOpener(OpenThroughDesktop);
    return previous;
}

DStatic::DStatic(QWidget* parent)
    : QWidget(parent), m_textColour(FromQColor(palette().color(QPalette::WindowText))),
      m_defaultBack(FromQColor(palette().color(QPalette::Button))), m_font(QApplication::font()) {
    m_timer.setInterval(kFlashInterval);
    connect(&m_timer, &QTimer::timeout, this, &DStatic::OnTimer);
    // A static control without the notify style lets clicks through to its parent.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

DStatic::~DStatic() = default;

void DStatic::ModifyStyle(unsigned remove, unsigned add) {
    m_style = (m_style & ~remove) | add;
    setAttribute(Qt::WA_TransparentForMouseEvents, !(m_style & SS_NOTIFY));
    update();
}

void DStatic::Repaint() {
    update();
}

void DStatic::UpdateFrame() {
    const int frame = (m_sunken ? 1 : 0) + (m_border ? 1 : 0);
    setContentsMargins(frame, frame, frame, frame);
    update();
}

DStatic& DStatic::SetBkColor(COLORREF colour) {
    m_back = colour;
    m_hasBack = true;
    update();
    return *this;
}

DStatic& DStatic::SetTextColor(COLORREF colour) {
    m_textColour = colour;
    Repaint();
    return *this;
}

DStatic& DStatic::SetText(const QString& text) {
    m_text = text;
    update();
    return *this;
}

DStatic& DStatic::SetFontBold(bool bold) {
    m_font.setWeight(bold ? QFont::Bold : QFont::Normal);
    ReconstructFont();
    Repaint();
    return *this;
}

DStatic& DStatic::SetFontName(const QString& name) {
    m_font.setFamily(name.left(kMaxFaceName));
    ReconstructFont();
    Repaint();
    return *this;
}

DStatic& DStatic::SetFontUnderline(bool underline) {
    m_font.setUnderline(underline);
    ReconstructFont();
    Repaint();
    return *this;
}

DStatic& DStatic::SetFontItalic(bool italic) {
    m_font.setItalic(italic);
    ReconstructFont();
    Repaint();
    return *this;
}

DStatic& DStatic::SetFontSize(int points) {
    if (points > 0)
        m_font.setPointSize(points);
    ReconstructFont();
    Repaint();
    return *this;
}

DStatic& DStatic::SetSunken(bool sunken) {
    m_sunken = sunken;
    UpdateFrame();
    return *this;
}

DStatic& DStatic::SetBorder(bool border) {
    m_border = border;
    UpdateFrame();
    return *this;
}

DStatic& DStatic::SetTransparent(bool transparent) {
    m_transparent = transparent;
    Repaint();
    return *this;
}

DStatic& DStatic::FlashText(bool flash) {
    m_timer.stop();
    if (flash) {
        m_flashPhase = false;
        m_timer.start();
        m_flashMode = FlashTextMode;
    } else {
        m_flashMode = FlashNone;
    }
    update();
    return *this;
}

DStatic& DStatic::FlashBackground(bool flash) {
    m_timer.stop();
    if (flash) {
        m_flashPhase = false;
        m_timer.start();
        m_flashMode = FlashBackgroundMode;
    }
    return *this;
}

DStatic& DStatic::SetLink(bool link, bool hyperlink) {
    m_link = link;
    m_hyperlink = hyperlink;
    ModifyStyle(link ? 0 : SS_NOTIFY, link ? SS_NOTIFY : 0);
    return *this;
}

DStatic& DStatic::SetLinkCursor(const QCursor* cursor) {
    if (cursor)
        setCursor(*cursor);
    else
        unsetCursor();
    return *this;
}

DStatic& DStatic::SetFont3D(bool on, Type3D type) {
    m_3d = on;
    m_type3d = type;
    Repaint();
    return *this;
}

DStatic& DStatic::SetRotationAngle(unsigned degrees, bool rotate) {
    m_angle = static_cast<int>(degrees % 360);
    m_rotate = rotate;
    ReconstructFont();
    Repaint();
    return *this;
}

DStatic& DStatic::SetText3DHiliteColor(COLORREF colour) {
    m_hiliteColour = colour;
    Repaint();
    return *this;
}

void DStatic::OnTimer() {
    m_flashPhase = !m_flashPhase;
    repaint();
}

void DStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame(0, 0, width(), height());
    if (m_border) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    if (m_sunken) {
        const QRect edge = m_border ? frame.adjusted(1, 1, -1, -1) : frame;
        vqcontrol::Draw3dRect(painter, edge, palette().color(QPalette::Dark),
                              palette().color(QPalette::Light));
    }
    const QRect client = contentsRect();
    painter.setClipRect(client);
    const COLORREF back = m_hasBack ? m_back : m_defaultBack;
    if (!m_transparent)
        painter.fillRect(client, ToQColor(back));

    COLORREF textColour = m_textColour;
    if (!m_flashPhase && m_flashMode == FlashTextMode)
        textColour = m_hasBack ? m_back : RGB(0, 0, 0);
    painter.setFont(m_font);

    if (m_rotate) {
        // The font's escapement turns counter-clockwise; the painter turns clockwise.
        painter.translate(client.center().x() + 1, client.center().y() + 1);
        painter.rotate(-m_angle);
        painter.setPen(ToQColor(textColour));
        painter.drawText(0, 0, m_text);
        return;
    }

    int flags = 0;
    if (!(m_style & SS_TYPEMASK))
        flags |= Qt::TextWordWrap;
    if (m_style & SS_RIGHT)
        flags |= Qt::AlignRight;
    if (m_style & SS_CENTER)
        flags |= Qt::AlignHCenter;
    if (m_style & SS_CENTERIMAGE) {
        flags = (flags & ~Qt::AlignRight) | Qt::AlignHCenter;
        if (!m_text.contains(QLatin1String("\r\n")))
            flags = (flags & ~Qt::TextWordWrap) | Qt::AlignVCenter | Qt::TextSingleLine;
    }
    if (!(flags & Qt::AlignVCenter))
        flags |= Qt::AlignTop;
    if (!(flags & (Qt::AlignRight | Qt::AlignHCenter)))
        flags |= Qt::AlignLeft;
    QString text = m_text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    painter.setPen(ToQColor(textColour));
    painter.drawText(client, flags, text);
    if (m_3d) {
        const QPoint offset = m_type3d == Raised ? QPoint(-1, -1) : QPoint(1, 1);
        painter.setPen(ToQColor(m_hiliteColour));
        painter.drawText(client.translated(offset), flags, text);
    }
}

void DStatic::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (m_hyperlink)
            Opener()(m_text);
        else
            emit Notify(m_nID, kNotifyClick);
    }
    QWidget::mousePressEvent(event);
}

void DStatic::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        m_defaultBack = FromQColor(palette().color(QPalette::Button));
        update();
    }
}
