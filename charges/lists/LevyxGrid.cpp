#include "charges/lists/LevyxGrid.h"

#include "charges/editors/ChargeData.h"
#include "estate/BasePageDialog.h"
#include "foundation/core/FieldHelpers.h"
#include "outside/export/ExportExcel.h"
#include "outside/print/PrintDlg_Pri.h"
#include "platform/MessageBox.h"

#include "platform/db/OleDate.h"

#include <cmath>

namespace {

// "YYYY-MM-DD HH:MM:SS" of a date value, written straight from its day count: every date cell
// of a list passes here, and a local-time conversion would consult the time zone each time.
QString StoredText(db::DATE date) {
    if (date < 0)
        return db::StorageTextOfDate(date); // before 1899 the fraction runs backwards
    constexpr qint64 kMsPerDay = 86400000;
    qint64 days = static_cast<qint64>(date);
    qint64 ms = std::llround((date - static_cast<double>(days)) * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++days;
    }
    // Civil date from days since 1970-01-01 (H. Hinnant's algorithm).
    const qint64 z = days - 25569 + 719468;
    const qint64 era = z / 146097;
    const qint64 doe = z - era * 146097;
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    if (year > 9999)
        return db::StorageTextOfDate(date);
    const int seconds = static_cast<int>(ms / 1000);
    char16_t text[19];
    auto put = [&text](int at, int value, int digits) {
        for (int k = digits - 1; k >= 0; --k, value /= 10)
            text[at + k] = char16_t(u'0' + value % 10);
    };
    put(0, year, 4);
    text[4] = text[7] = u'-';
    put(5, month, 2);
    put(8, day, 2);
    text[10] = u' ';
    put(11, seconds / 3600, 2);
    text[13] = text[16] = u':';
    put(14, seconds / 60 % 60, 2);
    put(17, seconds % 60, 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

} // namespace

QString DateCellText(const db::Variant& value, const char* format) {
    if (value.IsNull() || value.vt() == db::VT_EMPTY)
        return QString();
    QString stored = StoredText(value.ToDate());
    if (qstrcmp(format, "%Y-%m-%d") == 0) {
        stored.truncate(10);
        return stored;
    }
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

namespace {

QString DecimalText(const db::Variant& value) {
    if (value.IsNull() || value.vt() == db::VT_EMPTY)
        return QString();
    return DecimalToStr(value.ToDecimal(), -1, false, true);
}

} // namespace

QString GetCollectDateStr(const db::RecordsetPtr& rs, const char* field, const char* format) {
    return DateCellText(rs->GetCollect(field), format);
}

void LoadLevyxGrid(CCorvaneGrid& grid, const QString& sql, const char* idField,
                   const std::vector<ChargeColumn>& columns, long nSelID) {
    const int fixed = grid.GetFixRows();
    grid.SetRows(fixed);
    CZTVariant& state = ZTGetVariant();
    OrFatal([&] {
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
                    text = DateCellText(value, "%Y-%m-%d");
                    break;
                case ChargeColumn::Time:
                    text = DateCellText(value, "%H:%M");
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
    CExportExcel exporter(grid.window());
    exporter.CreateExcelFileAndExportGrid(&grid, title, nullptr, QString());
}
