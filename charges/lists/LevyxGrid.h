#pragma once
// What the charge pages share: their grids (header, columns, a reload from one query with a
// record selected again), the date reader of their fields, the missing-row and delete
// questions, and print and export of the list shown.
#include "controls/grid/CorvaneGrid.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <vector>

class QWidget;

// The field of the current record as a date in a strftime format ("%Y-%m-%d", "%H:%M");
// NULL gives the empty string.
QString GetCollectDateStr(const db::RecordsetPtr& rs, const char* field, const char* format);

struct LevyxColumn {
    enum Kind { Text, Date, Time, Money, Done };
    const char16_t* header;
    short width; // 0: the grid's default
    const char* field;
    Kind kind = Text;
    unsigned char align = 0xff; // 0 centred, 1 left, 2 right; 0xff: the grid's default
};

// 1 fixed row, fixed column 0 of 20 px, then the columns.
void SetUpLevyxGrid(CCorvaneGrid& grid, const std::vector<LevyxColumn>& columns, bool singleSelect);

// Refills the grid from sql, one row per record in the order the data set gives them, with
// idField as row data; the row of nSelID (-1: none) becomes the focus row, selected and
// scrolled into view.
void LoadLevyxGrid(CCorvaneGrid& grid, const QString& sql, const char* idField,
                   const std::vector<LevyxColumn>& columns, long nSelID);

// The record id of the focus row, or -1 when no data row has it.
long FocusRecord(const CCorvaneGrid& grid, int& row);

void ShowNoRowToEdit(QWidget* page);
void ShowNoRowToDelete(QWidget* page);
bool AskDelete(QWidget* page);

// Print and export of the list shown, under its title, every cell as the grid shows it.
void PrintLevyxGrid(CCorvaneGrid& grid, const QString& title);
void ExportLevyxGrid(CCorvaneGrid& grid, const QString& title);
