#pragma once
// Pages of the estate opened as the main window opens them, and the modal dialogs they run
// answered from a timer.
#include "estate/BasePageDialog.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Answers the next modal dialog of type D once its loop runs; a dialog still open after the
// answer is closed.
template <class D> void WhenModal(std::function<void(D&)> answer, bool* seen = nullptr) {
    QTimer::singleShot(0, [answer, seen] {
        auto* dialog = dynamic_cast<D*>(QApplication::activeModalWidget());
        if (seen)
            *seen = dialog != nullptr;
        if (!dialog)
            return;
        answer(*dialog);
        if (dialog->isVisible())
            dialog->done(99);
    });
}

// The main window's side of a page: it takes the close request.
struct PageHost : QWidget, IPageHost {
    void OnClosePage(QWidget* page) override { closed = page; }
    QWidget* closed = nullptr;
};

// Creates a page as the main window does, as a hidden child of host placed below the tabs.
template <class Page> std::unique_ptr<Page> OpenPage(QWidget& host, int cx = 900, int cy = 600) {
    auto page = std::make_unique<Page>(nullptr);
    EXPECT_TRUE(page->Create(&host));
    page->MoveWindow(0, 24, cx, cy);
    return page;
}

// The row whose data is the record's id, or -1.
inline int RowOf(const CCorvaneGrid& grid, long id) {
    for (int row = grid.GetFixRows(); row < grid.GetRows(); ++row)
        if (static_cast<long>(grid.GetRowData(row)) == id)
            return row;
    return -1;
}
