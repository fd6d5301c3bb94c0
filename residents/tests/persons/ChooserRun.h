#pragma once
// Runs a list chooser modally: act sees it open, then OK is pressed with the row of id focused
// (none: the chooser stays open and the test closes it).
#include "controls/grid/CorvaneGrid.h"

#include <QTimer>
#include <functional>
#include <vector>

template <class Chooser>
int ChooseRow(Chooser& chooser, long id, const std::function<void()>& act = {}) {
    QTimer::singleShot(0, &chooser, [&chooser, id, act] {
        if (act)
            act();
        for (int row = 1; row < chooser.m_grid.GetRows(); ++row)
            if (static_cast<long>(chooser.m_grid.GetRowData(row)) == id)
                chooser.m_grid.SetFocusRow(row);
        chooser.accept();
        if (chooser.isVisible())
            chooser.done(99);
    });
    return chooser.DoModal();
}

// The row data (record ids) of a grid, top to bottom.
inline std::vector<long> ListedIDs(const CCorvaneGrid& grid) {
    std::vector<long> ids;
    for (int row = 1; row < grid.GetRows(); ++row)
        ids.push_back(static_cast<long>(grid.GetRowData(row)));
    return ids;
}
