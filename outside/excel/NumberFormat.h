#pragma once
// A cell's number format: the code of a FORMAT record (or of a built-in format) applied to a
// value, giving the text the spreadsheet shows in the cell. Format codes are written in the
// spreadsheet's locale-independent form ("#,##0.00", "yyyy-mm-dd", "[h]:mm"); the text uses
// "." and "," as a Chinese system shows them.
#include <QString>
#include <memory>

namespace excel {

class NumberFormat {
public:
    explicit NumberFormat(const QString& code = QString());

    // A number (a date or time is its serial day number) as the format shows it; date1904 is
    // the workbook's date system.
    QString FormatNumber(double value, bool date1904) const;
    // A text cell as the format shows it: as it stands unless the format has a text section.
    QString FormatText(const QString& text) const;

    struct Parsed;

private:
    std::shared_ptr<const Parsed> m_parsed; // shared by the copies: cells share their formats
};

// The code of a built-in format of the spreadsheet by its index; General for an index it has
// none for.
QString BuiltInFormatCode(int index);

// A number as the General format shows it in a cell of the standard width.
QString GeneralNumberText(double value);

} // namespace excel
