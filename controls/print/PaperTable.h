#pragma once
// Paper sizes by their Windows DMPAPER codes, and the printer settings record that carries a
// code, a size and an orientation between the printer and the print engine.
#include <QPageLayout>
#include <QPageSize>

namespace VQPrint {

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

// The fields of a Windows DEVMODE that the engine reads. Width and length are in tenths of a
// millimetre and describe the paper upright, as a driver reports them.
struct DEVMODE {
    short dmPaperSize = 9;
    short dmPaperWidth = 2100;
    short dmPaperLength = 2970;
    short dmOrientation = DMORIENT_PORTRAIT;
};

// The nominal upright size of a DMPAPER code 1..68 (48 and 49 are reserved); false for any
// other code.
bool PaperCodeSize(int code, double& widthMm, double& heightMm);

// Width and height in millimetres of the paper a DEVMODE describes, landscape exchanging them.
// A code the table does not hold (a custom size, a newer code) takes the size the printer
// reports in the record.
void GetDevModePaperSize(const DEVMODE* devMode, double& widthMm, double& heightMm);

// The record for a page layout of Qt's printing, and the page size a record names.
DEVMODE DevModeFromLayout(const QPageLayout& layout);
QPageSize PageSizeFromDevMode(const DEVMODE& devMode);

} // namespace VQPrint
