#pragma once
// A grid control's contents as texts: the columns to output, the header (fixed rows) and the
// body (the other rows).
#include <QStringList>
#include <vector>

class CCorvaneGrid;

struct GridTable {
    std::vector<int> columns; // grid column of each output column
    std::vector<int> widths;  // its width in screen pixels
    std::vector<QStringList> head;
    std::vector<QStringList> body;
};

// Hidden columns and fixed columns without any text are left out.
GridTable ReadGridTable(CCorvaneGrid& grid);
