/*
 * Runs a print job by painting on a QPrinter through a device wrapped around one QPainter.
 * StartDoc must succeed before pages are drawn: until then Device returns null. EndDoc or AbortDoc
 * closes the job, and the destructor ends a painter left active.
 */
#include "controls/print/PrintJob.h"

#include "controls/print/PainterDevice.h"

#include <QPainter>
#include <QPrinter>

namespace VQPrint {

PrinterJob::PrinterJob(QPrinter* printer) : m_printer(printer) {}

PrinterJob::~PrinterJob() {
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool PrinterJob::StartDoc(const QString& documentName) {
    m_printer->setDocName(documentName);
    // Full page puts the origin at the corner of the paper instead of its printable area.
    m_printer->setFullPage(true);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer))
        return false;
    const int dpi = m_printer->resolution();
    m_device = std::make_unique<PainterDevice>(m_painter.get(), dpi, dpi);
    return true;
}

bool PrinterJob::StartPage() {
    // Qt starts the first page with the job; every later one is a new page.
    if (m_pages++ > 0)
        return m_printer->newPage();
    return true;
}

PrintDevice* PrinterJob::Device() {
    return m_device.get();
}

bool PrinterJob::EndPage() {
    return m_printer->printerState() != QPrinter::Error;
}

void PrinterJob::EndDoc() {
    // The device holds the painter's pointer, so it goes first.
    m_device.reset();
    m_painter->end();
}

void PrinterJob::AbortDoc() {
    m_device.reset();
    m_printer->abort();
    if (m_painter->isActive())
        m_painter->end();
}

} // namespace VQPrint
