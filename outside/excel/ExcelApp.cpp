#include "outside/excel/ExcelApp.h"

#include "outside/excel/CompoundFile.h"
#include "platform/FileNames.h"

#include <QFile>
#include <QHash>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString& NotWorkbook() {
    static const QString text = QStringLiteral("不是Excel 97-2003工作簿(.xls)");
    return text;
}

QString NotAFile(unsigned mode) {
    const QString kind = S_ISDIR(mode)                    ? QStringLiteral("文件夹")
                         : S_ISFIFO(mode)                 ? QStringLiteral("命名管道")
                         : S_ISCHR(mode) || S_ISBLK(mode) ? QStringLiteral("设备")
                         : S_ISSOCK(mode)                 ? QStringLiteral("套接字")
                                                          : QStringLiteral("特殊文件");
    return QStringLiteral("不是文件，而是一个%1").arg(kind);
}

// The file's bytes. Opened without waiting, so that a FIFO or device named like a workbook
// is refused at once instead of blocking the reader.
bool ReadRegularFile(const QString& path, QByteArray& bytes, QString& error) {
    const QByteArray native = platform::FileNameToSystem(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QStringLiteral("文件不存在或无法读取");
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = NotAFile(st.st_mode);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        error = QStringLiteral("文件不存在或无法读取");
        return false;
    }
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("文件不存在或无法读取");
        return false;
    }
    return true;
}

QString ErrorText(uint8_t code) {
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    default:
        return QStringLiteral("#N/A");
    }
}

} // namespace

BExcelApp::BExcelApp() = default;

BExcelApp::~BExcelApp() {
    Quit();
}

bool BExcelApp::Create() {
    return true;
}

bool BExcelApp::Open(const QString& path) {
    Quit();
    m_strError.clear();
    QByteArray bytes;
    if (!ReadRegularFile(path, bytes, m_strError))
        return false;

    // BIFF8 lives in the stream "Workbook"; a few writers put it under the older name "Book",
    // which then says nothing of the version: its first record does.
    QByteArray stream;
    bool namedWorkbook = true;
    excel::ContainerError found =
        excel::ReadContainerStream(bytes, QStringLiteral("Workbook"), stream);
    if (found == excel::ContainerError::NoStream) {
        namedWorkbook = false;
        found = excel::ReadContainerStream(bytes, QStringLiteral("Book"), stream);
    }
    bytes = QByteArray();
    switch (found) {
    case excel::ContainerError::None:
        break;
    case excel::ContainerError::NotContainer:
    case excel::ContainerError::NoStream:
        m_strError = NotWorkbook();
        return false;
    case excel::ContainerError::Damaged:
        m_strError = QStringLiteral("文件已损坏");
        return false;
    }
    excel::Workbook book;
    switch (excel::ReadWorkbook(stream, namedWorkbook, book)) {
    case excel::ReadError::None:
        break;
    case excel::ReadError::NotBiff8:
        m_strError = NotWorkbook();
        return false;
    case excel::ReadError::Damaged:
        m_strError = QStringLiteral("文件已损坏");
        return false;
    }
    if (book.encrypted) {
        m_strError = QStringLiteral("文件已加密");
        return false;
    }

    // Each number format is read once, however many cell formats share it.
    QHash<int, excel::NumberFormat> formats;
    m_xfFormats.reserve(book.xfFormats.size());
    for (const uint16_t index : book.xfFormats) {
        auto it = formats.find(index);
        if (it == formats.end()) {
            const auto own = book.formatCodes.constFind(index);
            it = formats.insert(index, excel::NumberFormat(own != book.formatCodes.constEnd()
                                                               ? *own
                                                               : excel::BuiltInFormatCode(index)));
        }
        m_xfFormats.push_back(*it);
    }
    m_book = std::move(book);
    m_open = true;
    return true;
}

void BExcelApp::GetUsedCells(int& firstRow, int& firstCol, int& lastRow, int& lastCol) const {
    if (!m_open || !m_book.hasCells) {
        firstRow = firstCol = lastRow = lastCol = 1;
        return;
    }
    firstRow = m_book.firstRow + 1;
    firstCol = m_book.firstCol + 1;
    lastRow = m_book.lastRow + 1;
    lastCol = m_book.lastCol + 1;
}

double BExcelApp::GetColWidth(int col) const {
    const auto it = m_book.colWidths.constFind(col - 1);
    if (it == m_book.colWidths.constEnd())
        return kStandardColWidth;
    if (*it == 0)
        return 0;
    // The stored width counts the cell padding (5 pixels of a 7-pixel digit) in 1/256 of a
    // character; the spreadsheet shows it without, to two decimals.
    const double pixels = std::trunc(*it / 256.0 * 7 + 0.5);
    return std::max(0.0, std::round((pixels - 5) / 7 * 100) / 100);
}

QString BExcelApp::GetCellText(int row, int col) const {
    const excel::Cell* cell = m_open ? m_book.Find(row - 1, col - 1) : nullptr;
    if (!cell)
        return QString();
    static const excel::NumberFormat kGeneral;
    const excel::NumberFormat& format =
        cell->xf < m_xfFormats.size() ? m_xfFormats[cell->xf] : kGeneral;
    switch (cell->kind) {
    case excel::Cell::Number:
        return format.FormatNumber(cell->number, m_book.date1904);
    case excel::Cell::Text:
        return cell->text < m_book.texts.size() ? format.FormatText(m_book.texts[cell->text])
                                                : QString();
    case excel::Cell::Bool:
        return cell->code ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case excel::Cell::Error:
        return ErrorText(cell->code);
    case excel::Cell::Blank:
        break;
    }
    return QString();
}

int BExcelApp::GetCellHorzAlign(int row, int col) const {
    const excel::Cell* cell = m_open ? m_book.Find(row - 1, col - 1) : nullptr;
    return cell ? m_book.AlignOf(*cell) : excel::kAlignGeneral;
}

void BExcelApp::Quit() {
    m_open = false;
    m_book = excel::Workbook();
    m_xfFormats.clear();
}
