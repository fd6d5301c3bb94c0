#pragma once
// A print job as the control runs it: start, pages, end or abort. The printer's job is the
// real one; tests run the same sequence on a job of their own.
#include "controls/print/PrintDevice.h"

#include <QString>
#include <memory>

class QPrinter;
class QPainter;

namespace VQPrint {

class PrintJob {
public:
    virtual ~PrintJob() = default;
    virtual bool StartDoc(const QString& documentName) = 0;
    virtual bool StartPage() = 0;
    virtual PrintDevice* Device() = 0;
    // false: the printer refused the page.
    virtual bool EndPage() = 0;
    virtual void EndDoc() = 0;
    virtual void AbortDoc() = 0;
};

// The job of a QPrinter (a system printer or a PDF file).
class PrinterJob : public PrintJob {
public:
    explicit PrinterJob(QPrinter* printer);
    ~PrinterJob() override;

    bool StartDoc(const QString& documentName) override;
    bool StartPage() override;
    PrintDevice* Device() override;
    bool EndPage() override;
    void EndDoc() override;
    void AbortDoc() override;

private:
    QPrinter* m_printer;
    std::unique_ptr<QPainter> m_painter;
    std::unique_ptr<PrintDevice> m_device;
    int m_pages = 0;
};

} // namespace VQPrint
