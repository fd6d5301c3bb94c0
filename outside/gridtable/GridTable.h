#pragma once
// A grid control's contents as texts: the columns to output, the header (fixed rows) and the
// body (the other rows).
#include <QByteArray>
#include <QStringList>
#include <vector>

class CCorvaneGrid;

struct GridTable {
    std::vector<int> columns; // grid column of each output column
    std::vector<int> widths;  // its width in screen pixels
    std::vector<QStringList> head;
    std::vector<QStringList> body;
    // Horizontal alignment as the grid draws it (0 centre, 1 left, 2 right): each output
    // column's own, and each cell's, parallel to head and body.
    QByteArray columnAlign;
    std::vector<QByteArray> headAlign;
    std::vector<QByteArray> bodyAlign;
};

// Hidden columns and fixed columns without any text are left out.
GridTable ReadGridTable(CCorvaneGrid& grid);
