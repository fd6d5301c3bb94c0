#pragma once
// The owner-drawn list that drops down under a lookup edit. It is shown without taking the
// activation or the keyboard focus from the edit: the edit keeps the focus and moves the
// highlight, while the list holds the mouse capture, reports a click on a line and hides on
// any click.
#include "platform/Colour.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class CZTPopListCtrl;

class IZTPopListCtrl {
public:
    virtual ~IZTPopListCtrl() = default;
    // The button was released over line nItem (before the list hides).
    virtual void On_ZTPopListCtrl_SelItem(CZTPopListCtrl* pList, int nItem) {
        (void)pList, (void)nItem;
    }
    // The list has been hidden, for whatever reason.
    virtual void On_ZTPopListCtrl_Hide(CZTPopListCtrl* pList) { (void)pList; }
    // The button was pressed outside the list (before the list hides).
    virtual void On_ZTPopListCtrl_CancelSel(CZTPopListCtrl* pList) { (void)pList; }
};

class CZTPopListCtrl : public QWidget {
    Q_OBJECT
public:
    using DWORD = std::uint32_t;
    static constexpr int kLineHeight = 16;
    static constexpr int kMaxClientHeight = 200;
    static constexpr COLORREF kHitFill = RGB(198, 214, 239);
    static constexpr COLORREF kHitFrame = RGB(49, 106, 197);

    CZTPopListCtrl();
    ~CZTPopListCtrl() override;

    // Makes the hidden pop-up window of cx by cy pixels. `owner` only ties the window to the
    // owner's dialog, so that a modal dialog does not block the list's mouse input.
    void Create(int cx, int cy, QWidget* owner = nullptr);
    // Shows the list at (x, y) in screen coordinates, its left edge at x (or its right edge
    // when !bAlignLeft), without activation, and takes the mouse capture.
    void Show(int x, int y, bool bAlignLeft);

    int AddString(const QString& text);
    void ResetContent();
    QString GetItemText(int nItem) const;
    void SetItemData(int nItem, DWORD dwData);
    DWORD GetItemData(int nItem) const;
    void SetHitItem(int nItem);
    int GetHitItem() const { return m_nHitItem; }
    int GetCount() const { return static_cast<int>(m_arrItem.size()); }
    void SetData(DWORD dwData) { m_dwData = dwData; }
    DWORD GetData() const { return m_dwData; }
    IZTPopListCtrl* SetInterface(IZTPopListCtrl* pInterface);

    // The line under a point of the widget, or -1.
    int ItemFromPoint(const QPoint& pt) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct PopListItem {
        QString strText;
        DWORD dwData = 0;
    };
    QRect ClientRect() const;
    bool InClient(const QPoint& pt) const;

    IZTPopListCtrl* m_pInterface = nullptr;
    int m_nHitItem = -1;
    std::vector<std::unique_ptr<PopListItem>> m_arrItem;
    DWORD m_dwData = 0;
};
