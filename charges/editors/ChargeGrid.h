#pragma once
// The grids of the charge editors and pages: one fixed header row, a fixed column 0 of 20
// pixels, then the columns, each with its header, width, alignment and (for the pages'
// lists) the field it shows.
#include "controls/grid/CorvaneGrid.h"

#include <vector>

struct ChargeColumn {
    enum Kind { Text, Date, Time, Money, Done };
    const char16_t* header;
    short width; // 0: the grid's default
    const char* field = nullptr;
    Kind kind = Text;
    unsigned char align = 0xff; // 0 centred, 1 left, 2 right; 0xff: the grid's default
};

void SetUpChargeGrid(CCorvaneGrid& grid, const std::vector<ChargeColumn>& columns,
                     bool singleSelect);
