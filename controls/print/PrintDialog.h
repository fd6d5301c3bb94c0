#pragma once
// The control's printer settings: the printer (a system printer through CUPS, or PDF output on
// a machine without one) and the paper record read from it.
#include "controls/print/PaperTable.h"

#include <QPrinter>
#include <functional>
#include <memory>

class QWidget;

namespace VQPrint {

class CPrintDialog {
public:
    explicit CPrintDialog(std::unique_ptr<QPrinter> printer);

    QPrinter* GetPrinter() const { return m_printer.get(); }
    // The paper record of the printer's current layout, read afresh.
    DEVMODE* GetDevMode() const;
    // Printable size in whole millimetres.
    QSize GetPrintableMm() const;

private:
    std::unique_ptr<QPrinter> m_printer;
    mutable DEVMODE m_devMode;
};

// Where the default printer comes from; tests give a PDF printer. An empty function restores
// the system's default printer (or PDF output when the system has none). A factory returning
// nothing means there is no printer.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void SetDefaultPrinterFactory(PrinterFactory factory);
std::unique_ptr<QPrinter> MakeDefaultPrinter();

// Lets the user choose a printer and paper on a new printer that starts from the current one;
// true when confirmed. Tests replace the dialog; an empty function restores it.
using PrintSetupRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
void SetPrintSetupRunner(PrintSetupRunner runner);
bool RunPrintSetup(QPrinter& printer, QWidget* parent);

// A printer with the same printer, output and layout as another.
std::unique_ptr<QPrinter> CopyPrinter(const QPrinter& from);

} // namespace VQPrint
