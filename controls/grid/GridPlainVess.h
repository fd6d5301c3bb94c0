#pragma once
// The simplest editor container: one plain line edit per scrollable column, laid over the
// focus row (row mode) or the focus cell (cell mode). It routes navigation keys, clicks,
// edits and focus loss to the grid the way every container does.
#include "controls/grid/GridEditVess.h"

#include <QObject>
#include <QPointer>
#include <vector>

class QLineEdit;
class QWidget;

class CGridPlainVess : public QObject, public IGridEditVess {
public:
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
    void FocusItem() override;
    bool IsShown() const override;
    void Repaint() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* Item(int col) const;
    int ColOf(QObject* editor) const;

    CCorvaneGrid* m_grid = nullptr;
    QPointer<QWidget> m_window;
    std::vector<QLineEdit*> m_items; // item i serves column fixed columns + i
    CRect m_rowRect;
    CRect m_visible;
};
