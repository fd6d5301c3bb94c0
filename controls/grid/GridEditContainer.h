#pragma once
// The grid's in-place editor container: a child window over the focus cell (cell mode) or
// the shown part of the focus row (row mode) holding one item per scrollable column. It turns
// what the editors report into calls of the grid and keeps the grid's own writes quiet.
#include "controls/grid/GridEditVess.h"
#include "controls/grid/GridVessItem.h"
#include "controls/grid/GridVessSink.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QPainter;

class CGridEditVess : public QObject, public IGridEditVess, public IGridVessSink {
public:
    ~CGridEditVess() override;

    void Create(CCorvaneGrid* grid) override;
    QWidget* Window() override { return m_window; }
    void ApplyFont(const QFont& font) override;
    void RebuildItems() override;
    void RecreateItem(int col) override;
    void LayoutItems() override;
    void Move(const CRect& rowRect, const CRect& visibleRect) override;
    void SetItemReadOnly(int col, bool readOnly) override;
    bool GetItemText(int col, QString& text) const override;
    void SetItemText(int col, const QString& text) override;
    void SetItemDropList(int col, const QStringList& items) override;
    void SetItemButtonSign(int col, short sign) override;
    void FocusItem() override;
    bool IsShown() const override;
    void Repaint() override;

    void OnVessKeyDown(unsigned vk, bool shift) override;
    void OnVessKillFocus(QWidget* newFocus) override;
    void OnVessClick(int id) override;
    void OnVessUpdate(int id) override;
    void OnVessButton() override;

    // The item of a scrollable column (null for a fixed or unknown column).
    CGridVessItem* Item(int col) const;
    int PendingCol() const { return m_nPendingCol; }
    CRect RowRect() const { return m_rcRow; }
    CRect WindowRect() const { return m_rcWindow; }
    void Paint(QPainter& p);

private:
    std::unique_ptr<CGridVessItem> MakeItem(int col) const;

    CCorvaneGrid* m_pGrid = nullptr;
    QPointer<QWidget> m_window;
    std::vector<std::unique_ptr<CGridVessItem>> m_items; // item i serves column fixed + i
    CRect m_rcWindow;
    CRect m_rcRow;
    int m_nPendingCol = -1;
    bool m_bQuiet = false;
};
