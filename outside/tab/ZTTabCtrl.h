#pragma once
#include <QPixmap>
#include <QString>
#include <QVector>
#include <QWidget>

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

    // Geometry, for painting, hit tests and tests.
    QRect ItemRect(int index) const;
    QRect CloseButtonRect(int index) const;
    int HitTest(const QPoint& pt) const;

protected:
    void paintEvent(QPaintEvent* event) override;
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
    void CloseItem(int index);

    IZTTabCtrl* m_pInterface = nullptr;
    QVector<Item> m_items;
    int m_cur = -1;
    int m_hotClose = -1;
    int m_pressedClose = -1;
};
