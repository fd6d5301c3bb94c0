#pragma once
// Drawers for a navigation panel: titled bars, exactly one drawer open at a time; the bars of the
// open drawer and those before it stack at the top, the rest at the bottom, and the open
// drawer's window fills the space between. The drawer list shows items 43 pixels high, an icon
// and a text each, with the selected and the hovered item framed and tinted.
#include "foundation/domainctrl/BarImages.h"
#include "foundation/domainctrl/DibSection.h"
#include "platform/Colour.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class CImageList;
class CDrawerCtrl;
class CDrawerListCtrl;

class IDrawerCtrl {
public:
    virtual ~IDrawerCtrl() = default;
    virtual void On_DrawerCtrl_SelChanged(CDrawerCtrl* pCtrl, int nNewItem, int nOldItem) {
        (void)pCtrl, (void)nNewItem, (void)nOldItem;
    }
};

class CDrawerCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr COLORREF kFrameColour = RGB(141, 178, 227);
    static constexpr COLORREF kHoverTitleColour = RGB(0, 0, 255);
    static constexpr int kBand = 20;

    explicit CDrawerCtrl(QWidget* parent = nullptr);
    ~CDrawerCtrl() override;

    // The window becomes a child of the drawer control; it stays the host's.
    int AddItem(const QString& title, QWidget* window);
    // Selects a drawer (-1: none); numbers of no drawer change nothing.
    void SetSelectItem(int nItem);
    int GetSelectItem() const { return m_select; }
    int GetItemCount() const { return static_cast<int>(m_drawers.size()); }
    void SetItemData(int nItem, quintptr dwData);
    quintptr GetItemData(int nItem) const;
    IDrawerCtrl* SetInterface(IDrawerCtrl* pInterface);
    void SetBackImageLeft(const QPixmap& image) { m_bar.left = image; }
    void SetBackImageCenter(const QPixmap& image) { m_bar.centre = image; }
    void SetBackImageRight(const QPixmap& image) { m_bar.right = image; }

    int BarTop(int nItem) const;
    int DrawerAt(int y) const;
    int Hover() const { return m_hover; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Drawer {
        QString title;
        QPointer<QWidget> window;
        quintptr data = 0;
    };
    void AdjustSize(int cx, int cy);

    IDrawerCtrl* m_pInterface = nullptr;
    QVector<Drawer> m_drawers;
    int m_select = -1;
    int m_hover = -1;
    BarImages m_bar;
    QFont m_font;
};

class IDrawerListCtrl {
public:
    virtual ~IDrawerListCtrl() = default;
    // False keeps the old selection.
    virtual bool On_DrawerListCtrl_SelChanging(CDrawerListCtrl* pCtrl, int nNewItem, int nOldItem) {
        (void)pCtrl, (void)nNewItem, (void)nOldItem;
        return true;
    }
    virtual void On_DrawerListCtrl_SelChanged(CDrawerListCtrl* pCtrl, int nNewItem, int nOldItem) {
        (void)pCtrl, (void)nNewItem, (void)nOldItem;
    }
};

class CDrawerListCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 43;
    static constexpr COLORREF kFrameColour = RGB(49, 106, 197);
    static constexpr COLORREF kSelectTint = RGB(198, 214, 239);
    static constexpr COLORREF kHoverTint = RGB(227, 234, 254);

    explicit CDrawerListCtrl(QWidget* parent = nullptr);
    ~CDrawerListCtrl() override;

    int AddItem(const QString& text, int nImage);
    // The list stays the caller's.
    void SetImageList(const CImageList* pImageList);
    // A value below -1 counts as -1; numbers of no item change nothing.
    void SetSelectItem(int nItem);
    int GetSelectItem() const { return m_select; }
    int GetSelectedItem() const { return m_select; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    void SetItemData(int nItem, quintptr dwData);
    quintptr GetItemData(int nItem) const;
    IDrawerListCtrl* SetInterface(IDrawerListCtrl* pInterface);
    void CopyDIBSection(DibSection* pDst, int nDstX, int nDstY, int nWidth, int nHeight,
                        const DibSection* pSrc, int nSrcX, int nSrcY, std::uint32_t clrTransparent);
    void AlphaItem(DibSection* pBmp, const DibRect& rc, COLORREF clrTint);
    int Hover() const { return m_hover; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Item {
        QString text;
        int image = -1;
        quintptr data = 0;
    };
    bool CreateDIBSection(int nWidth, int nHeight, DibSection& bmp);
    void Draw(QPainter& painter, DibSection& buffer);
    int RowAt(int y) const;

    IDrawerListCtrl* m_pInterface = nullptr;
    int m_select = -1;
    int m_hover = -1;
    QVector<Item> m_items;
    QFont m_font;
    const CImageList* m_pImageList = nullptr;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
};
