#pragma once
// A created grid inside a shown window, painted into images on request.
#include "controls/grid/CorvaneGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class GridFixture : public ::testing::Test {
protected:
    // Client size of the grid; the data area is 4 pixels smaller with the frame on.
    void Make(int width, int height, int rows, int cols, int fixRows = 1, int fixCols = 1) {
        window = std::make_unique<QWidget>();
        window->resize(width + 20, height + 20);
        grid = new CCorvaneGrid(window.get());
        grid->setGeometry(10, 10, width, height);
        grid->CreateData();
        grid->SetCols(cols);
        grid->SetFixCols(fixCols);
        grid->SetFixRows(fixRows);
        grid->SetRows(rows);
    }
    void Show() {
        window->show();
        window->activateWindow();
    }
    QImage Picture() const {
        QImage image(grid->size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter p(&image);
        grid->Paint(p);
        return image;
    }
    int H() const { return grid->GetDefaultRowHeight(); }
    // The row height a grid gets from the application font.
    static int RowHeight() { return QFontMetrics(QApplication::font()).height() + 2; }

    std::unique_ptr<QWidget> window;
    CCorvaneGrid* grid = nullptr;
};

inline COLORREF PixelAt(const QImage& image, int x, int y) {
    return FromQColor(image.pixelColor(x, y));
}
