#pragma once
// A print control on a PDF printer of a known paper, at a fixed 96-dpi screen, so that page
// and preview figures do not depend on the machine.
#include "controls/print/PrintCtrl.h"
#include "controls/print/PrintDialog.h"
#include "controls/print/ScreenDpi.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace printtest {
using namespace VQPrint;

inline std::unique_ptr<QPrinter> PdfPrinter(QPageSize::PageSizeId size = QPageSize::A4,
                                            QPageLayout::Orientation o = QPageLayout::Portrait) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(600);
    printer->setPageSize(QPageSize(size));
    printer->setPageOrientation(o);
    return printer;
}

class PrintFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SetScreenDpiOverride(QSize(96, 96));
        SetDefaultPrinterFactory([this] { return PdfPrinter(paper, orientation); });
    }
    void TearDown() override {
        SetDefaultPrinterFactory({});
        SetPrintSetupRunner({});
        SetScreenDpiOverride(QSize());
    }

    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

} // namespace printtest
