/*
 * Chooses the output columns first, then reads header and body through that one list, so texts,
 * widths and alignments share the same column positions.
 */
#include "outside/gridtable/GridTable.h"

#include "controls/grid/CorvaneGrid.h"

GridTable ReadGridTable(CCorvaneGrid& grid) {
    GridTable table;
    const int rows = grid.GetRows();
    // With more fixed rows than rows, everything is header and the body stays empty.
    const int fixedRows = std::min(grid.GetFixRows(), rows);
    for (int c = 0; c < grid.GetCols(); ++c) {
        if (grid.IsColHide(c) || grid.GetColWidth(c) <= 0)
            continue;
        if (c < grid.GetFixCols()) {
            bool hasText = false;
            // The scan includes the header rows and stops at the first text, so a fixed column
            // with just a heading is kept.
            for (int r = 0; r < rows && !hasText; ++r)
                hasText = !grid.GetCellValue(r, c).isEmpty();
            if (!hasText)
                continue; // a row-header strip
        }
        table.columns.push_back(c);
        table.widths.push_back(grid.GetColWidth(c));
        table.columnAlign.append(static_cast<char>(grid.GetColAlignment(c)));
    }
    auto rowTexts = [&](int r) {
        QStringList texts;
        for (int c : table.columns)
            texts << grid.GetCellValue(r, c);
        return texts;
    };
    auto rowAligns = [&](int r) {
        QByteArray aligns;
        for (int c : table.columns)
            aligns.append(static_cast<char>(grid.GetCellHorAlignment(r, c)));
        return aligns;
    };
    // Texts and alignments are pushed in pairs, which keeps both lists parallel.
    for (int r = 0; r < fixedRows; ++r) {
        table.head.push_back(rowTexts(r));
        table.headAlign.push_back(rowAligns(r));
    }
    for (int r = fixedRows; r < rows; ++r) {
        table.body.push_back(rowTexts(r));
        table.bodyAlign.push_back(rowAligns(r));
    }
    return table;
}
