#pragma once
#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

class QPainter;

class CZTTabCtrl;

class IZTTabCtrl {
public:
    virtual ~IZTTabCtrl() = default;
    virtual void On_ZTTabCtrl_Selchange(CZTTabCtrl* pTab, int nNewItem, int nOldItem) {
        (void)pTab, (void)nNewItem, (void)nOldItem;
    }
    // Returning true lets the strip remove the tab.
    virtual bool On_ZTTabCtrl_CloseItem(CZTTabCtrl* pTab, int nItem) {
        (void)pTab, (void)nItem;
        return true;
    }
};

class CZTTabCtrl : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 24;

    explicit CZTTabCtrl(QWidget* parent = nullptr);
    ~CZTTabCtrl() override;

    // The two background strips, first and second: the selected tab is drawn on the first,
    // the others and the free strip on the second. Not owned.
    const QPixmap* m_pBmpSelected = nullptr;
    const QPixmap* m_pBmpNormal = nullptr;

    IZTTabCtrl* SetInterface(IZTTabCtrl* pInterface);
    // Ctrl+Tab and Ctrl+Shift+Tab select the next and the previous tab (wrapping) from
    // anywhere in the strip's window. For one strip per window: a page's own strip inside it
    // would make the keys ambiguous.
    void EnableWindowKeys();

    int AddItem(const QString& text);
    bool DeleteItem(int index);
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    QString GetItemText(int index) const;
    void ShowItemCloseButton(int index, bool show);
    void SetItemData(int index, quintptr data);
    quintptr GetItemData(int index) const;

    int GetCurSel() const { return m_cur; }
    // Selects a tab and reports the new and the previous index (also when they are equal).
    int SetCurSel(int index);

    // Geometry, for painting, hit tests and tests. Tabs before the first shown one lie left
    // of the strip; tabs past TabArea() are out of sight until the strip scrolls.
    QRect ItemRect(int index) const;
    QRect CloseButtonRect(int index) const;
    int HitTest(const QPoint& pt) const;

    // When the tabs do not fit, two scroll buttons stand at the right end of the strip.
    bool HasScrollButtons() const;
    QRect TabArea() const;
    QRect ScrollLeftRect() const;
    QRect ScrollRightRect() const;
    int GetFirstVisible() const { return m_first; }
    bool IsItemVisible(int index) const; // wholly inside TabArea()
    void EnsureVisible(int index);
    // One tab to the left (negative) or right; false when the strip is already at that end.
    bool Scroll(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Item {
        QString text;
        quintptr data = 0;
        bool closeButton = true;
    };
    int ItemWidth(int index) const;
    int TotalWidth() const;
    int LastFirst() const; // the largest first tab that still fills the strip
    void CloseItem(int index);
    void PaintScrollButton(QPainter& p, const QRect& r, bool right, bool enabled);
    void SelectNeighbour(int step);
    void Refit();

    IZTTabCtrl* m_pInterface = nullptr;
    QVector<Item> m_items;
    int m_cur = -1;
    int m_first = 0; // the first tab shown at the left edge
    int m_wheel = 0; // wheel rotation not yet turned into whole steps
    bool m_bWindowKeys = false;
    int m_hotClose = -1;
    int m_pressedClose = -1;
};
