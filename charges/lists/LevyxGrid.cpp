#include "charges/lists/LevyxGrid.h"

#include "charges/editors/ChargeData.h"
#include "foundation/core/FieldHelpers.h"
#include "outside/export/ExportExcel.h"
#include "outside/print/PrintDlg_Pri.h"
#include "platform/MessageBox.h"

#include <QDateTime>

namespace {

QString QtDateFormat(const char* format) {
    QString qt;
    for (const char* p = format; *p; ++p) {
        if (*p != '%' || !p[1]) {
            qt += QLatin1Char(*p);
            continue;
        }
        switch (*++p) {
        case 'Y':
            qt += QStringLiteral("yyyy");
            break;
        case 'm':
            qt += QStringLiteral("MM");
            break;
        case 'd':
            qt += QStringLiteral("dd");
            break;
        case 'H':
            qt += QStringLiteral("HH");
            break;
        case 'M':
            qt += QStringLiteral("mm");
            break;
        case 'S':
            qt += QStringLiteral("ss");
            break;
        default:
            qt += QLatin1Char(*p);
            break;
        }
    }
    return qt;
}

QString DateText(const db::Variant& value, const QString& format) {
    if (value.IsNull() || value.vt() == db::VT_EMPTY)
        return QString();
    return value.ToDateTime().toString(format);
}

QString DecimalText(const db::Variant& value) {
    if (value.IsNull() || value.vt() == db::VT_EMPTY)
        return QString();
    return DecimalToStr(value.ToDecimal(), -1, false, true);
}

} // namespace

QString GetCollectDateStr(const db::RecordsetPtr& rs, const char* field, const char* format) {
    return DateText(rs->GetCollect(field), QtDateFormat(format));
}

void SetUpLevyxGrid(CCorvaneGrid& grid, const std::vector<LevyxColumn>& columns,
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
        const LevyxColumn& column = columns[col - 1];
        if (column.width > 0)
            grid.SetColWidth(col, column.width);
        grid.SetCellValue(0, col, QString::fromUtf16(column.header));
        if (column.align != 0xff)
            grid.SetColAlignment(col, column.align);
    }
}

void LoadLevyxGrid(CCorvaneGrid& grid, const QString& sql, const char* idField,
                   const std::vector<LevyxColumn>& columns, long nSelID) {
    const int fixed = grid.GetFixRows();
    grid.SetRows(fixed);
    CZTVariant& state = ZTGetVariant();
    ChargeDbWork([&] {
        db::RecordsetPtr& rs = state.m_pRecordset;
        rs->Open(sql, state.m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        grid.SetRows(fixed + static_cast<int>(rs->GetRecordCount()));
        // Columns by position: a name is looked up once per query, not once per cell.
        const db::FieldsPtr fields = rs->GetFields();
        auto indexOf = [&](const char* name) {
            for (int i = 0; i < fields->GetCount(); ++i)
                if (fields->GetItem(i)->GetName().compare(QLatin1String(name),
                                                          Qt::CaseInsensitive) == 0)
                    return i;
            return -1;
        };
        const int idIndex = indexOf(idField);
        std::vector<int> indexes;
        for (const LevyxColumn& column : columns)
            indexes.push_back(indexOf(column.field));
        const QString dateFormat = QtDateFormat("%Y-%m-%d");
        const QString timeFormat = QtDateFormat("%H:%M");
        for (int row = fixed; !rs->IsEOF(); rs->MoveNext(), ++row) {
            const long id = rs->GetCollect(idIndex).ToInt32();
            grid.SetRowData(row, static_cast<quintptr>(id));
            for (std::size_t c = 0; c < columns.size(); ++c) {
                db::Variant value = rs->GetCollect(indexes[c]);
                QString text;
                switch (columns[c].kind) {
                case LevyxColumn::Date:
                    text = DateText(value, dateFormat);
                    break;
                case LevyxColumn::Time:
                    text = DateText(value, timeFormat);
                    break;
                case LevyxColumn::Money:
                    text = DecimalText(value);
                    break;
                case LevyxColumn::Done:
                    text = !value.IsNull() && value.ToBool() ? QStringLiteral("√") : QString();
                    break;
                case LevyxColumn::Text:
                    text = value.IsNull() ? QString() : std::move(value).ToString();
                    break;
                }
                grid.SetCellValue(row, static_cast<int>(c) + 1, text);
            }
            if (id == nSelID) {
                grid.SetFocusRow(row);
                grid.SetRowSelect(row);
                grid.VisibleRow(row);
            }
        }
        rs->Close();
    });
    grid.ReDraw();
}

long FocusRecord(const CCorvaneGrid& grid, int& row) {
    row = grid.GetFocusRow();
    if (row < 1 || row < grid.GetFixRows() || row >= grid.GetRows())
        return -1;
    return static_cast<long>(grid.GetRowData(row));
}

void ShowNoRowToEdit(QWidget* page) {
    platform::MessageBox(page, QStringLiteral("请在表格中选择需要修改的记录。"), QString(),
                         platform::MsgIcon::Information);
}

void ShowNoRowToDelete(QWidget* page) {
    platform::MessageBox(page, QStringLiteral("请在表格中选择需要删除的记录。"), QString(),
                         platform::MsgIcon::Information);
}

bool AskDelete(QWidget* page) {
    return platform::MessageBox(page, QStringLiteral("是否删除选择的数据？"), QString(),
                                platform::MsgIcon::Question,
                                platform::MsgButtons::YesNo) == platform::IDYES;
}

void PrintLevyxGrid(CCorvaneGrid& grid, const QString& title) {
    CPrintDlg_Pri dialog(nullptr);
    if (dialog.CreateGridPrint(&grid, title, false, QString(), QString()))
        dialog.DoModal();
}

void ExportLevyxGrid(CCorvaneGrid& grid, const QString& title) {
    CExportExcel exporter;
    exporter.CreateExcelFileAndExportGrid(&grid, title, nullptr, QString());
}
