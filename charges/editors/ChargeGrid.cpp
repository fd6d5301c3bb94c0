#include "charges/editors/ChargeGrid.h"

void SetUpChargeGrid(CCorvaneGrid& grid, const std::vector<ChargeColumn>& columns,
                     bool singleSelect) {
    grid.CreateData();
    if (singleSelect)
        grid.SetSingleSelect(true);
    grid.SetRows(1);
    const int cols = static_cast<int>(columns.size()) + 1;
    grid.SetCols(cols);
    grid.SetFixRows(1);
    grid.SetFixCols(1);
    grid.SetColWidth(0, 20);
    for (int col = 1; col < cols; ++col) {
        const ChargeColumn& column = columns[col - 1];
        if (column.width > 0)
            grid.SetColWidth(col, column.width);
        grid.SetCellValue(0, col, QString::fromUtf16(column.header));
        if (column.align != 0xff)
            grid.SetColAlignment(col, column.align);
    }
}
