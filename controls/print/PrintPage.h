#pragma once
// One printed page: the items the objects placed on it, drawn for the preview at its zoom or
// for the printer at the printer's resolution.
#include "controls/print/PrintObject.h"

#include <QPoint>

namespace VQPrint {

class CPrintPage {
public:
    // The page reads the control's current printer settings through the pointer's address, so
    // that it follows a replaced printer.
    CPrintPage(CPrintDialog* const* printDialog, int index);
    virtual ~CPrintPage();
    CPrintPage(const CPrintPage&) = delete;
    CPrintPage& operator=(const CPrintPage&) = delete;

    void SetScale(double zoom);
    // Preview: draws the frame and the items at (x, y) of a client area of that size.
    void Draw(PrintDevice* dc, int x, int y, int clientWidth, int clientHeight);
    // Printer: (0, 0) is the corner of the paper, zoom 1.
    void DrawPrinting(PrintDevice* dc);

    void AddItem(std::unique_ptr<CPrintPageItem> item);
    void RemoveAllItems();

    int GetIndex() const { return m_nIndex; }
    int GetPreviewWidth() const { return m_nWidth; }
    int GetPreviewHeight() const { return m_nHeight; }
    QPoint GetPreviewPos() const;
    double GetScale() const { return m_dZoom; }
    const std::vector<std::unique_ptr<CPrintPageItem>>& GetItems() const { return m_items; }

private:
    // Paper width and height in inches of the current printer settings.
    void PaperInches(double& width, double& height) const;

    int m_nIndex;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<std::unique_ptr<CPrintPageItem>> m_items;
    double m_dZoom = 1.0;
    CPrintDialog* const* m_ppPrintDialog;
};

} // namespace VQPrint
