#pragma once
// The print control: owns the print objects its factories make, the printer settings and the
// pages built from the objects; shows the pages as a zoomable, scrollable preview and prints
// them.
#include "controls/print/PaperTable.h"
#include "controls/print/PrintObject.h"
#include "controls/print/TextObjects.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QString>

class QPrinter;

namespace VQPrint {

class CGridACPtObj;
class PrintJob;

class CPrintCtrl : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CPrintCtrl(QWidget* parent = nullptr);
    ~CPrintCtrl() override;

    // Micrometres per caller unit; a unit below 1 is refused (the old one stays).
    void SetImportUnit(int unit);
    int GetImportUnit() const { return m_nImportUnit; }
    double PrintMilliToUnitValue(int micrometres) const;
    static double GetMapModeMetricValue() { return 0.01; }
    static double GetMapModeEnglishValue() { return 1.0 / 2540; }

    // The paper record of the current printer; null before a printer is set up.
    DEVMODE* GetDevMode() const;
    QSize GetPaperSize() const;
    QSize GetPaperPrintSize() const;

    CSingleTextPtObj* AddSingleTextPtObj(int x, int y, const QString& text, short alignment,
                                         short anchor);
    CRectSingleTextPtObj* AddRectSingleTextPtObj(int x, int y, int width, int height,
                                                 const QString& text);
    CFormatTextPtObj* AddFormatTextPtObj(int x, int y, const QString& templ, short alignment,
                                         short anchor);
    CGridACPtObj* AddGrid(int x, int y, int top, int bottom, short alignment);

    // Takes the default printer (PDF output where the system has none); 0 without a printer.
    int CreatePrinterDeviceDefaults();
    void UpdatePages();
    int GetPages() const;
    void Print();
    // Prints every page on a job; false when the job could not start or a page was refused.
    bool PrintOn(PrintJob& job);
    void PrintSetup();
    void SetRate(int percent);
    void SetRate(int, int) {}
    int GetFactRate() const { return m_nFactRate; }

    CPrintDialog* GetPrintDialog() const { return m_pPrintDialog; }
    QPrinter* GetPrinter() const;
    const PageList& GetPageList() const { return m_pages; }
    int GetPreviewPageWidth() const { return m_nPreviewWidth; }
    int GetPreviewPageHeight() const { return m_nPreviewHeight; }

    void OnVScroll(int action);
    void OnHScroll(int action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class CGridACPtObj;

    int UnitValueToPrintMilli(double value) const;
    double GetImportUnitEnglish() const { return m_nImportUnit / 25400.0; }
    void PaperInches(double& width, double& height) const;
    void MakeFactRate();
    void MakePreviewSize();
    void AdjustScrollbar();
    void BuildPages();
    template <class T> T* Adopt(std::unique_ptr<T> object);

    int m_nPreviewWidth = 0;
    int m_nPreviewHeight = 0;
    int m_nVertGap = 8;
    int m_nHorzGap = 8;
    int m_nColumns = 1;
    int m_nRows = 1;
    int m_nRate = 100;
    int m_nFactRate = 10;
    int m_nImportUnit = 10;
    bool m_bHorzBar = false;
    CPrintDialog* m_pPrintDialog = nullptr;
    std::vector<std::unique_ptr<CPrintObject>> m_objects;
    PageList m_pages;
};

} // namespace VQPrint
