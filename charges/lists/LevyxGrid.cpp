#include "charges/lists/LevyxGrid.h"

#include "charges/editors/ChargeData.h"
#include "estate/BasePageDialog.h"
#include "foundation/core/FieldHelpers.h"
#include "outside/export/ExportExcel.h"
#include "outside/print/PrintDlg_Pri.h"
#include "platform/MessageBox.h"

#include "platform/db/OleDate.h"

namespace {

// A date value written in a strftime format ("%Y-%m-%d", "%H:%M"). Taken from the stored
// text form: a local-time conversion would consult the time zone for every cell.
QString DateText(const db::Variant& value, const char* format) {
    if (value.IsNull() || value.vt() == db::VT_EMPTY)
        return QString();
    const QString stored = db::StorageTextOfDate(value.ToDate()); // YYYY-MM-DD HH:MM:SS
    if (qstrcmp(format, "%Y-%m-%d") == 0)
        return stored.left(10);
    QString text;
    for (const char* p = format; *p; ++p) {
        if (*p != '%' || !p[1]) {
            text += QLatin1Char(*p);
            continue;
        }
        switch (*++p) {
        case 'Y':
            text += QStringView(stored).mid(0, 4);
            break;
        case 'm':
            text += QStringView(stored).mid(5, 2);
            break;
        case 'd':
            text += QStringView(stored).mid(8, 2);
            break;
        case 'H':
            text += QStringView(stored).mid(11, 2);
            break;
        case 'M':
            text += QStringView(stored).mid(14, 2);
            break;
        case 'S':
            text += QStringView(stored).mid(17, 2);
            break;
        default:
            text += QLatin1Char(*p);
            break;
        }
    }
    return text;
}

QString DecimalText(const db::Variant& value) {
    if (value.IsNull() || value.vt() == db::VT_EMPTY)
        return QString();
    return DecimalToStr(value.ToDecimal(), -1, false, true);
}

} // namespace

QString GetCollectDateStr(const db::RecordsetPtr& rs, const char* field, const char* format) {
    return DateText(rs->GetCollect(field), format);
}

void LoadLevyxGrid(CCorvaneGrid& grid, const QString& sql, const char* idField,
                   const std::vector<ChargeColumn>& columns, long nSelID) {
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
        for (const ChargeColumn& column : columns)
            indexes.push_back(indexOf(column.field));
        for (int row = fixed; !rs->IsEOF(); rs->MoveNext(), ++row) {
            const long id = rs->GetCollect(idIndex).ToInt32();
            grid.SetRowData(row, static_cast<quintptr>(id));
            for (std::size_t c = 0; c < columns.size(); ++c) {
                db::Variant value = rs->GetCollect(indexes[c]);
                QString text;
                switch (columns[c].kind) {
                case ChargeColumn::Date:
                    text = DateText(value, "%Y-%m-%d");
                    break;
                case ChargeColumn::Time:
                    text = DateText(value, "%H:%M");
                    break;
                case ChargeColumn::Money:
                    text = DecimalText(value);
                    break;
                case ChargeColumn::Done:
                    text = !value.IsNull() && value.ToBool() ? QStringLiteral("√") : QString();
                    break;
                case ChargeColumn::Text:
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

void AddRecordToolbar(CBasePageDialog& page) {
    for (unsigned id : {1u, 2u, 3u})
        page.AddToolbarButton(id);
    page.m_wndToolbar.AddSeparatorItem();
    page.AddToolbarButton(4);
    page.AddToolbarButton(20);
    page.m_wndToolbar.AddSeparatorItem();
    page.AddToolbarButton(6);
}

long FocusRecord(CCorvaneGrid& grid, int& row) {
    row = grid.GetFocusRow();
    if (row < 1 || row < grid.GetFixRows() || row >= grid.GetRows())
        return -1;
    return static_cast<long>(grid.GetRowData(row));
}

long RecordToEdit(QWidget* page, CCorvaneGrid& grid) {
    int row = 0;
    const long id = FocusRecord(grid, row);
    if (id < 0)
        platform::MessageBox(page, QStringLiteral("请在表格中选择需要修改的记录。"), QString(),
                             platform::MsgIcon::Information);
    return id;
}

long RecordToDelete(QWidget* page, CCorvaneGrid& grid, int& row) {
    const long id = FocusRecord(grid, row);
    if (id < 0) {
        platform::MessageBox(page, QStringLiteral("请在表格中选择需要删除的记录。"), QString(),
                             platform::MsgIcon::Information);
        return -1;
    }
    const int answer =
        platform::MessageBox(page, QStringLiteral("是否删除选择的数据？"), QString(),
                             platform::MsgIcon::Question, platform::MsgButtons::YesNo);
    return answer == platform::IDYES ? id : -1;
}

void RemoveDeletedRow(CCorvaneGrid& grid, int row) {
    grid.RemoveRow(row);
    grid.ReDraw();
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
