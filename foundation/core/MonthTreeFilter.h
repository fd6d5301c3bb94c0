#pragma once
// A small child dialog inside a page: a tree "月历" of years, newest first, each with its
// twelve months; picking a month tells the owner which one.
#include "foundation/core/TreeCtrl.h"

#include <QDialog>

class CMonthTreeFilter;

class IMonthTreeFilter {
public:
    virtual ~IMonthTreeFilter() = default;
    virtual void On_MonthTreeFilter_SelchangedTree(CMonthTreeFilter* filter, int year, int month) {
        (void)filter, (void)year, (void)month;
    }
};

struct MonthItemData {
    long nYear = 0;
    short nMonth = 0; // 0 on a year item, 1 to 12 on a month item
};

class CMonthTreeFilter : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 20015;
    explicit CMonthTreeFilter(QWidget* parent = nullptr);
    ~CMonthTreeFilter() override;

    // Creates the filter as a hidden child of parent; the owner shows and places it.
    bool Create(QWidget* parent);
    // Returns the callback it was given (null: none).
    IMonthTreeFilter* SetInterface(IMonthTreeFilter* callback);
    // Years from high down to low under the root, once: later calls change nothing.
    void SetYearBound(int lowYear, int highYear);
    // One year with its months under the root, after the given year item (null: at the end).
    void InsertYear(int year, QTreeWidgetItem* insertAfter = nullptr);
    // Selects that month, which is reported like a click; nothing for a year or month not
    // in the tree.
    void SelectMonth(int year, int month);

    CTreeCtrl m_tree;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnSelchangedTree(QTreeWidgetItem* item);
    IMonthTreeFilter* m_pInterface = nullptr;
};
