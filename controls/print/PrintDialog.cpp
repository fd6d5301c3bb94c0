/*
 * Holds the printer in use and answers for its paper, and provides the steps that create, copy and
 * set up a printer. Paper data is read from the QPrinter at each call, so it follows changes to
 * the layout. Two hooks shared by the whole program, empty at start, replace the default printer
 * and the setup dialog when they are set.
 */
#include "controls/print/PrintDialog.h"

#include <QPrintDialog>
#include <QPrinterInfo>

namespace VQPrint {

namespace {
PrinterFactory g_factory;
PrintSetupRunner g_setupRunner;
} // namespace

CPrintDialog::CPrintDialog(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {
    m_printer->setFullPage(true);
}

// Refills one record per call and hands out its address, so a later call overwrites what an
// earlier pointer shows, and writing to it does not change the printer. The pointer is valid only
// as long as this object.
DEVMODE* CPrintDialog::GetDevMode() const {
    m_devMode = DevModeFromLayout(m_printer->pageLayout());
    return &m_devMode;
}

QSize CPrintDialog::GetPrintableMm() const {
    // The printer's margins stand although the engine draws from the paper's corner.
    const QPageLayout layout = m_printer->pageLayout();
    const QRectF r = layout.fullRect(QPageLayout::Millimeter)
                         .marginsRemoved(layout.margins(QPageLayout::Millimeter));
    return QSize(static_cast<int>(r.width()), static_cast<int>(r.height()));
}

void SetDefaultPrinterFactory(PrinterFactory factory) {
    g_factory = std::move(factory);
}

std::unique_ptr<QPrinter> MakeDefaultPrinter() {
    if (g_factory)
        return g_factory();
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    auto pdf = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pdf->setOutputFormat(QPrinter::PdfFormat);
    pdf->setPageSize(QPageSize(QPageSize::A4));
    return pdf;
}

void SetPrintSetupRunner(PrintSetupRunner runner) {
    g_setupRunner = std::move(runner);
}

bool RunPrintSetup(QPrinter& printer, QWidget* parent) {
    if (g_setupRunner)
        return g_setupRunner(printer, parent);
    QPrintDialog dialog(&printer, parent);
    // Selection and page range are off because PrintOn sends every built page.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

// QPrinter cannot be copied, so the settings are carried over one by one; those not named here
// start at Qt's defaults.
std::unique_ptr<QPrinter> CopyPrinter(const QPrinter& from) {
    auto to = std::make_unique<QPrinter>(QPrinter::HighResolution);
    to->setOutputFormat(from.outputFormat());
    if (from.outputFormat() == QPrinter::NativeFormat)
        to->setPrinterName(from.printerName());
    to->setOutputFileName(from.outputFileName());
    to->setResolution(from.resolution());
    to->setPageLayout(from.pageLayout());
    to->setFullPage(true);
    return to;
}

} // namespace VQPrint
