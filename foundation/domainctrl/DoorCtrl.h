#pragma once
// Doors for a side panel: titled bars stacked one below the other, each owning a work window
// shown under its bar; a click on a bar opens or closes the door and moves the doors below it.
// The door list is a plain list of text items, 19 pixels a row, that reports the released row.
#include "foundation/domainctrl/BarImages.h"
#include "platform/Colour.h"

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

class CDoorCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr COLORREF kFrameColour = RGB(141, 178, 227);
    static constexpr COLORREF kHoverTitleColour = RGB(0, 0, 255);
    static constexpr int kBand = 20;

    explicit CDoorCtrl(QWidget* parent = nullptr);
    ~CDoorCtrl() override;

    // The work window becomes a child of the door control; it stays the host's.
    int AddItem(const QString& title, QWidget* work);
    QWidget* GetItemWnd(int nItem) const;
    int GetItemCount() const { return static_cast<int>(m_doors.size()); }
    int GetItemOpen(int nItem) const;
    int GetItemWorkHeight(int nItem) const;
    void SetItemWorkHeight(int nItem, int nHeight);
    void SetBackImageLeft(const QPixmap& image) { m_bar.left = image; }
    void SetBackImageCenter(const QPixmap& image) { m_bar.centre = image; }
    void SetBackImageRight(const QPixmap& image) { m_bar.right = image; }
    void SetOpenIcon(const QPixmap& image) { m_openIcon = image; }
    void SetCloseIcon(const QPixmap& image) { m_closeIcon = image; }

    int Hover() const { return m_hover; }
    // The top of door i's bar as painted, and the door whose band holds y (-1 for none).
    int BarTop(int nItem) const;
    int DoorAt(int y) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Door {
        QString title;
        QPointer<QWidget> work;
        bool open = true;
    };
    int OpenHeight(const Door& door) const;

    int m_hover = -1;
    QVector<Door> m_doors;
    BarImages m_bar;
    QPixmap m_openIcon, m_closeIcon;
    QFont m_font;
};

class CDoorListCtrl;

class IDoorListCtrl {
public:
    virtual ~IDoorListCtrl() = default;
    virtual void On_DoorListCtrl_ClickItem(CDoorListCtrl* pCtrl, int nItem) {
        (void)pCtrl, (void)nItem;
    }
};

class CDoorListCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 19;
    static constexpr COLORREF kHoverFill = RGB(227, 234, 254);
    static constexpr COLORREF kHoverBorder = RGB(49, 106, 197);

    explicit CDoorListCtrl(QWidget* parent = nullptr);
    ~CDoorListCtrl() override;

    int AddItem(const QString& text);
    void SetItemData(int nItem, quintptr dwData);
    quintptr GetItemData(int nItem) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    int GetAllItemsHeight() const { return GetItemCount() * kRowHeight; }
    IDoorListCtrl* SetInterface(IDoorListCtrl* pInterface);
    int Hover() const { return m_hover; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Item {
        QString text;
        quintptr data = 0;
    };
    IDoorListCtrl* m_pInterface = nullptr;
    int m_hover = -1;
    QFont m_font;
    QVector<Item> m_items;
};
