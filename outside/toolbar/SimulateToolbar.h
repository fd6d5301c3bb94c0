#pragma once
#include "platform/Colour.h"

#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

class CImageList;
class BSimulateToolbar;

class IBSimulateToolbar {
public:
    virtual ~IBSimulateToolbar() = default;
    virtual void On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int nIndex,
                                              unsigned nID) {
        (void)pToolbar, (void)nIndex, (void)nID;
    }
};

class BSimulateToolbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 51;

    BSimulateToolbar();
    ~BSimulateToolbar() override;

    // Makes the strip a visible child of `parent` at the given rectangle with a control id.
    bool Create(QWidget* parent, int x, int y, int width, int height, int nID);
    int GetDlgCtrlID() const { return m_nID; }

    IBSimulateToolbar* SetInterface(IBSimulateToolbar* pInterface);
    void SetBackBitmap(const QPixmap* pBitmap);
    void SetImageList(const CImageList* pImageList);
    void SetBackColor(COLORREF colour);

    int AddItem(const QString& text, unsigned nID, int nImage, COLORREF colour);
    int AddSeparatorItem();

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The item under a point of the strip, or -1 (separators are no items to hit).
    int HitTest(const QPoint& pt) const;
    // The rectangle an item occupies (Windows meaning: right and bottom outside).
    QRect ItemRect(int index) const;
    unsigned ItemID(int index) const;
    QString ItemText(int index) const; // empty for a separator or no item

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Item {
        bool separator = false;
        QString text;
        unsigned id = 0;
        int image = -1;
        COLORREF colour = 0;
        int left = 0;
        int width = 0;
    };
    void Layout();
    void SetHot(int index);

    IBSimulateToolbar* m_pInterface = nullptr;
    const QPixmap* m_pBackBitmap = nullptr;
    const CImageList* m_pImageList = nullptr;
    COLORREF m_backColour = RGB(197, 219, 247);
    QVector<Item> m_items;
    int m_nID = 0;
    int m_hot = -1;
    int m_pressed = -1;
};
