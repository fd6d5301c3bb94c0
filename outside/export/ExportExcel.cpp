/*
 * Writes a grid to an .xlsx workbook with libxlsxwriter: a title row, the heading rows, then the
 * body. CreateExcelFileAndExportGrid asks the user for the path and reports a failed write, while
 * WriteWorkbook does the work without any dialog. It takes the grid's content as a GridTable
 * first, then creates book, sheet and formats, and fills the rows from top to bottom. The column
 * map selects the columns written as numbers and gives their decimals. The file is complete only
 * once workbook_close has succeeded.
 */
#include "outside/export/ExportExcel.h"

#include "outside/gridtable/GridTable.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <xlsxwriter.h>

namespace {

constexpr double kPixelsPerCharacter = 7.0; // Excel's column unit at its default font

QByteArray Utf8(const QString& s) {
    return s.toUtf8();
}

// The formats belong to the workbook, so these pointers are valid only until workbook_close.
struct Formats {
    lxw_format* title;
    lxw_format* head;
    lxw_format* text;
    QMap<int, lxw_format*> numbers; // by decimals
};

Formats MakeFormats(lxw_workbook* book, const QMap<int, int>* columnMap) {
    Formats f{};
    f.title = workbook_add_format(book);
    format_set_bold(f.title);
    format_set_font_size(f.title, 14);
    // Horizontal and vertical alignment are separate properties, so the second call does not undo
    // the first.
    format_set_align(f.title, LXW_ALIGN_CENTER);
    format_set_align(f.title, LXW_ALIGN_VERTICAL_CENTER);
    f.head = workbook_add_format(book);
    format_set_bold(f.head);
    format_set_border(f.head, LXW_BORDER_THIN);
    format_set_align(f.head, LXW_ALIGN_CENTER);
    format_set_bg_color(f.head, 0xDDDDDD);
    f.text = workbook_add_format(book);
    format_set_border(f.text, LXW_BORDER_THIN);
    if (columnMap) {
        // Columns with equal decimals share one format: a map with the values 2, 2 and 0 makes
        // two, "0.00" and "0".
        for (int decimals : *columnMap) {
            if (f.numbers.contains(decimals))
                continue;
            lxw_format* number = workbook_add_format(book);
            format_set_border(number, LXW_BORDER_THIN);
            // Zero or negative decimals give whole numbers, and more than 15 are cut to 15. The
            // format is still filed under the uncut value, which is what WriteWorkbook looks up.
            const QByteArray pattern =
                decimals > 0 ? "0." + QByteArray(std::min(decimals, 15), '0') : "0";
            format_set_num_format(number, pattern.constData());
            f.numbers.insert(decimals, number);
        }
    }
    return f;
}

} // namespace

// Makes a sheet name that Excel accepts: "A/B: list" becomes "A_B_ list". Line breaks and runs of
// blanks are first reduced to single spaces. The result can be empty, which WriteWorkbook handles.
QString CExportExcel::SheetName(const QString& title) {
    QString name;
    for (const QChar ch : title.simplified())
        name += QStringLiteral("[]:*?/\\").contains(ch) ? QChar(u'_') : ch;
    // At most 31 characters, and no apostrophe at either end.
    QList<uint> chars = name.toUcs4();
    // The cut is made on whole code points, so a character stored as two UTF-16 units is not
    // split.
    if (chars.size() > 31)
        chars.resize(31);
    name = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), chars.size());
    // Takes off one apostrophe per turn, because trimming may bring another to the edge: "' 'A'"
    // turns into "'A'", then "A'", then "A". An empty name ends the loop.
    while (name.startsWith(u'\'') || name.endsWith(u'\''))
        name = (name.startsWith(u'\'') ? name.mid(1) : name.chopped(1)).trimmed();
    return name;
}

bool CExportExcel::WriteWorkbook(CCorvaneGrid& grid, const QString& title,
                                 const QMap<int, int>* columnMap, const QString& path,
                                 QString* error) {
    const GridTable table = ReadGridTable(grid);
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book) {
        if (error)
            *error = QStringLiteral("无法创建文件。");
        return false;
    }
    // Held in a variable so that the pointer passed below stays valid. With an empty name, nullptr
    // lets the library choose its default sheet name.
    const QByteArray sheetName = Utf8(SheetName(title));
    lxw_worksheet* sheet =
        workbook_add_worksheet(book, sheetName.isEmpty() ? nullptr : sheetName.constData());
    if (!sheet) {
        // Closing frees the book and may write a file, so the removal has to come after it.
        workbook_close(book);
        QFile::remove(path);
        if (error)
            *error = QStringLiteral("无法创建工作表。");
        return false;
    }
    const Formats formats = MakeFormats(book, columnMap);
    // This count drives the loops below, so each heading and body row needs at least that many
    // texts, and widths as many entries.
    const int cols = static_cast<int>(table.columns.size());

    lxw_row_t row = 0;
    // The library refuses to merge a single cell, so a table of one column, or none, gets a plain
    // title cell.
    if (cols > 1)
        worksheet_merge_range(sheet, 0, 0, 0, static_cast<lxw_col_t>(cols - 1),
                              Utf8(title).constData(), formats.title);
    else
        worksheet_write_string(sheet, 0, 0, Utf8(title).constData(), formats.title);
    worksheet_set_row(sheet, 0, 24, nullptr);
    ++row;
    for (const QStringList& texts : table.head) {
        for (int c = 0; c < cols; ++c)
            worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c),
                                   Utf8(texts[c]).constData(), formats.head);
        ++row;
    }
    for (const QStringList& texts : table.body) {
        for (int c = 0; c < cols; ++c) {
            const auto col = static_cast<lxw_col_t>(c);
            const QString text = texts[c].trimmed();
            // Only mapped columns become numbers. Digits elsewhere stay text, so a long identity
            // number keeps all its digits and its leading zeros.
            if (columnMap && columnMap->contains(table.columns[c])) {
                bool ok = false;
                const double value = text.toDouble(&ok);
                lxw_format* number = formats.numbers.value(columnMap->value(table.columns[c]));
                // What does not parse, such as an empty text or "1,234", is written as text below.
                // With 2 decimals, " 12.50 " is stored as 12.5 and shown as 12.50.
                if (ok) {
                    worksheet_write_number(sheet, row, col, value, number);
                    continue;
                }
            }
            // The blank cell is written for its border; left out, it would be a gap in the table's
            // lines. Texts keep their outer blanks, as trimming served only the number test.
            if (texts[c].isEmpty())
                worksheet_write_blank(sheet, row, col, formats.text);
            else
                worksheet_write_string(sheet, row, col, Utf8(texts[c]).constData(), formats.text);
        }
        ++row;
    }
    // Grid widths are in pixels, the sheet's in characters: 140 pixels become 20.
    for (int c = 0; c < cols; ++c)
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             table.widths[c] / kPixelsPerCharacter, nullptr);

    // The library writes the file here and frees the book whatever the result, so book, sheet and
    // formats must not be used afterwards. A path that cannot be written shows up at this point.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

// Returns false for a missing grid, a cancelled dialog and a failed write alike; only the last
// shows a message.
bool CExportExcel::CreateExcelFileAndExportGrid(CCorvaneGrid* pGrid, const QString& strTitle,
                                                const QMap<int, int>* pColumnMap,
                                                const QString& strFileName) {
    if (!pGrid)
        return false;
    // The proposal is the given file name, else the title, else a fixed word, so the dialog does
    // not start with an empty name.
    QString proposed = strFileName.isEmpty() ? strTitle : strFileName;
    if (proposed.isEmpty())
        proposed = QStringLiteral("导出");
    if (!proposed.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        proposed += QStringLiteral(".xlsx");
    QString path = platform::GetSaveFileName(m_pParent, QStringLiteral("导出到Excel"), proposed,
                                             QStringLiteral("Excel 工作簿 (*.xlsx)"));
    if (path.isEmpty())
        return false;
    // Checked again because the user may have typed another name: "list" becomes "list.xlsx", and
    // "list.xls" becomes "list.xls.xlsx".
    if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    QString error;
    if (!WriteWorkbook(*pGrid, strTitle, pColumnMap, path, &error)) {
        platform::MessageBox(m_pParent,
                             QStringLiteral("导出失败，无法写入文件“%1”：%2").arg(path, error),
                             QString(), platform::MsgIcon::Stop);
        return false;
    }
    return true;
}
