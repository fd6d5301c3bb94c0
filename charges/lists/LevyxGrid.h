#pragma once
// What the charge pages share: their grids (header, columns, a reload from one query with a
// record selected again), the date reader of their fields, the missing-row and delete
// questions, and print and export of the list shown.
#include "charges/editors/ChargeGrid.h"
#include "platform/db/Recordset.h"

#include <QString>
#include <vector>

class QWidget;

// The field of the current record as a date in a strftime format ("%Y-%m-%d", "%H:%M");
// NULL gives the empty string.
QString GetCollectDateStr(const db::RecordsetPtr& rs, const char* field, const char* format);
// The same for a value already read.
QString DateCellText(const db::Variant& value, const char* format);

// Refills the grid from sql, one row per record in the order the data set gives them, with
// idField as row data; the row of nSelID (-1: none) becomes the focus row, selected and
// scrolled into view.
void LoadLevyxGrid(CCorvaneGrid& grid, const QString& sql, const char* idField,
                   const std::vector<ChargeColumn>& columns, long nSelID);

class CBasePageDialog;

// The toolbar of a list page: 添加, 修改, 删除, then 打印 and 导出, then 关闭.
void AddRecordToolbar(CBasePageDialog& page);

// The record id of the focus row, or -1 when no data row has it.
long FocusRecord(CCorvaneGrid& grid, int& row);
// The focus row's record to change, or -1 after saying that no row is chosen.
long RecordToEdit(QWidget* page, CCorvaneGrid& grid);
// The focus row's record once the user confirmed its delete, or -1 (after saying that no row
// is chosen, or when the answer was No).
long RecordToDelete(QWidget* page, CCorvaneGrid& grid, int& row);
// The row of a deleted record goes at once, without a reload.
void RemoveDeletedRow(CCorvaneGrid& grid, int row);

// Print and export of the list shown, under its title, every cell as the grid shows it.
void PrintLevyxGrid(CCorvaneGrid& grid, const QString& title);
void ExportLevyxGrid(CCorvaneGrid& grid, const QString& title);
