#include "outside/excel/ExcelApp.h"

#include "outside/excel/CompoundFile.h"

#include <QFile>
#include <cmath>
#include <freexl.h>

namespace {

// A number as the spreadsheet shows it with up to 15 significant digits, but never with an
// exponent: a long run of digits (a telephone or identity number typed as a number) stays a
// run of digits.
QString NumberText(double v) {
    if (!std::isfinite(v))
        return QString();
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    const int whole = v == 0 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
    if (whole > 15 && whole <= 18) {
        // Beyond 15 significant digits the spreadsheet shows zeros, as it stored none.
        qint64 unit = 1;
        for (int i = 15; i < whole; ++i)
            unit *= 10;
        return QString::number(static_cast<qint64>(std::llround(v / unit)) * unit);
    }
    const int decimals = std::max(0, 15 - whole);
    QString text = QString::number(v, 'f', decimals);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace

BExcelApp::BExcelApp() = default;

BExcelApp::~BExcelApp() {
    Quit();
}

bool BExcelApp::Create() {
    return freexl_version() != nullptr;
}

bool BExcelApp::Open(const QString& path) {
    Quit();
    m_strError.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_strError = QStringLiteral("文件不存在或无法读取");
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    QByteArray workbook;
    switch (excel::ReadContainerStream(bytes, QStringLiteral("Workbook"), workbook)) {
    case excel::ContainerError::None:
        break;
    case excel::ContainerError::NotContainer:
    case excel::ContainerError::NoStream:
        m_strError = QStringLiteral("不是Excel 97-2003工作簿(.xls)");
        return false;
    case excel::ContainerError::Damaged:
        m_strError = QStringLiteral("文件已损坏");
        return false;
    }
    excel::SheetLayout layout;
    switch (excel::ReadSheetLayout(workbook, layout)) {
    case excel::LayoutError::None:
        break;
    case excel::LayoutError::NotBiff8:
        m_strError = QStringLiteral("不是Excel 97-2003工作簿(.xls)");
        return false;
    case excel::LayoutError::Damaged:
        m_strError = QStringLiteral("文件已损坏");
        return false;
    }
    if (layout.encrypted) {
        m_strError = QStringLiteral("文件已加密");
        return false;
    }

    const void* handle = nullptr;
    const QByteArray native = QFile::encodeName(path);
    unsigned rows = 0;
    unsigned short cols = 0;
    if (freexl_open(native.constData(), &handle) != FREEXL_OK ||
        freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        m_strError = QStringLiteral("文件已损坏");
        return false;
    }
    m_handle = handle;
    m_layout = std::move(layout);
    m_nRows = rows;
    m_nCols = cols;
    return true;
}

void BExcelApp::GetUsedCells(int& firstRow, int& firstCol, int& lastRow, int& lastCol) const {
    if (!m_handle || !m_layout.hasCells) {
        firstRow = firstCol = lastRow = lastCol = 1;
        return;
    }
    firstRow = m_layout.firstRow + 1;
    firstCol = m_layout.firstCol + 1;
    lastRow = m_layout.lastRow + 1;
    lastCol = m_layout.lastCol + 1;
}

double BExcelApp::GetColWidth(int col) const {
    const auto it = m_layout.colWidths.constFind(col - 1);
    if (it == m_layout.colWidths.constEnd())
        return kStandardColWidth;
    if (*it == 0)
        return 0;
    // The stored width counts the cell padding (5 pixels of a 7-pixel digit) in 1/256 of a
    // character; the spreadsheet shows it without, to two decimals.
    const double pixels = std::trunc(*it / 256.0 * 7 + 0.5);
    return std::max(0.0, std::round((pixels - 5) / 7 * 100) / 100);
}

QString BExcelApp::GetCellText(int row, int col) const {
    if (!m_handle || row < 1 || col < 1 || static_cast<unsigned>(row) > m_nRows || col > m_nCols)
        return QString();
    FreeXL_CellValue value;
    if (freexl_get_cell_value(m_handle, row - 1, static_cast<unsigned short>(col - 1), &value) !=
        FREEXL_OK)
        return QString();
    switch (value.type) {
    case FREEXL_CELL_INT:
        return QString::number(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return NumberText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(value.value.text_value);
    default:
        return QString();
    }
}

int BExcelApp::GetCellHorzAlign(int row, int col) const {
    return m_handle ? m_layout.AlignOf(row - 1, col - 1) : excel::kAlignGeneral;
}

void BExcelApp::Quit() {
    if (m_handle)
        freexl_close(m_handle);
    m_handle = nullptr;
    m_layout = excel::SheetLayout();
    m_nRows = 0;
    m_nCols = 0;
}
