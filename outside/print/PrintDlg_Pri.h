#pragma once
// The print dialog of the list pages: a grid's rows and columns under a title, previewed,
// zoomed, paged, printed or written to a PDF file.
#include <QDialog>
#include <QString>

class CCorvaneGrid;
class QComboBox;
class QLabel;

namespace VQPrint {
class CPrintCtrl;
}

class CPrintDlg_Pri : public QDialog {
    Q_OBJECT
public:
    explicit CPrintDlg_Pri(QWidget* pParent = nullptr);
    ~CPrintDlg_Pri() override;

    // Lays the grid out under the title. bLandscape turns the paper; the two notes stand
    // under the title at the left and the right edge (empty: none). False without a printer.
    bool CreateGridPrint(CCorvaneGrid* pGrid, const QString& strTitle, bool bLandscape,
                         const QString& strLeftNote, const QString& strRightNote);
    // 1 (IDOK) or 2 (IDCANCEL).
    int DoModal();

    VQPrint::CPrintCtrl* GetPrintCtrl() const { return m_pPrint; }
    // Writes the pages to a PDF file; false (with a message) when it cannot be written.
    bool WritePdf(const QString& path);

    void OnPrint();
    void OnPdf();
    void OnPrintSetup();
    void OnZoom(int index);
    void OnPrevPage();
    void OnNextPage();
    int CurrentPage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Relayout();
    void ShowPage(int index);
    void UpdatePageLabel();

    VQPrint::CPrintCtrl* m_pPrint;
    QComboBox* m_pZoom;
    QLabel* m_pPageLabel;
    QString m_strTitle;
};
