#pragma once
// What the two owner-drawn maps share: a vertical scroll bar that shows only while the content
// is higher than the window, scrolling by 20 pixels a line and 100 a page, and painting through
// one 32-bit bitmap the size of the area to repaint. The wheel is left to the parent.
#include "foundation/domainctrl/DibSection.h"

#include <QAbstractScrollArea>
#include <QFont>

class QPainter;

class CMapScrollArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    // Scroll codes of OnVScroll.
    static constexpr unsigned SB_LINEUP = 0;
    static constexpr unsigned SB_LINEDOWN = 1;
    static constexpr unsigned SB_PAGEUP = 2;
    static constexpr unsigned SB_PAGEDOWN = 3;
    static constexpr unsigned SB_THUMBPOSITION = 4;
    static constexpr unsigned SB_THUMBTRACK = 5;
    static constexpr unsigned SB_TOP = 6;
    static constexpr unsigned SB_BOTTOM = 7;
    static constexpr unsigned SB_ENDSCROLL = 8;
    static constexpr int kLineStep = 20;
    static constexpr int kPageStep = 100;

    explicit CMapScrollArea(QWidget* parent = nullptr);

    int GetTopVisiblePos() const;
    void SetTopVisiblePos(int nPos);
    bool HasScrollBarStyle() const;
    void OnVScroll(unsigned nSBCode, unsigned nPos);
    virtual int ContentHeight() const = 0;
    // The client rectangle: the viewport's, without the scroll bar.
    QRect ClientRect() const { return viewport()->rect(); }

protected:
    void AutoScrollShow(int cx, int cy);
    void AutoScrollShow();
    void AdjustScrollInfo();
    // Paints the part `update` of the client area; the painter draws in client coordinates into
    // `buffer`, whose pixel (0, 0) is the update rectangle's top-left corner.
    virtual void Draw(QPainter& painter, const QRect& update, DibSection& buffer) = 0;
    void InvalidateRect(const QRect& rect) { viewport()->update(rect); }
    void InvalidateAll() { viewport()->update(); }

    // The client area took a new size (also when it is first shown).
    virtual void OnSize(int cx, int cy) = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    QFont m_font;
};
