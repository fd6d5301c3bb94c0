#include "outside/print/PrintDlg_Pri.h"

#include "controls/print/GridPrintObject.h"
#include "controls/print/PrintCtrl.h"
#include "controls/print/PrintJob.h"
#include "outside/gridtable/GridTable.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Lengths in the control's default unit, hundredths of a millimetre.
constexpr int kSideMargin = 1500;
constexpr int kTopMargin = 1500;
constexpr int kBottomMargin = 1800;
constexpr int kTitleY = 1200;
constexpr int kFooterY = 800;
constexpr double kUnitsPerScreenPixel = 2540.0 / 96;

const int kZoomRates[] = {0, 50, 75, 100, 150, 200};

} // namespace

CPrintDlg_Pri::CPrintDlg_Pri(QWidget* pParent)
    : QDialog(pParent), m_pPrint(new VQPrint::CPrintCtrl(this)), m_pZoom(new QComboBox(this)),
      m_pPageLabel(new QLabel(this)) {
    setWindowTitle(QStringLiteral("打印预览"));
    auto* bar = new QHBoxLayout;
    auto addButton = [&](const QString& text, const char* icon, void (CPrintDlg_Pri::*slot)()) {
        auto* button = new QPushButton(QIcon::fromTheme(QLatin1String(icon)), text, this);
        connect(button, &QPushButton::clicked, this, slot);
        bar->addWidget(button);
        return button;
    };
    addButton(QStringLiteral("打印"), "document-print", &CPrintDlg_Pri::OnPrint);
    addButton(QStringLiteral("输出PDF"), "document-export", &CPrintDlg_Pri::OnPdf);
    addButton(QStringLiteral("打印设置"), "document-properties", &CPrintDlg_Pri::OnPrintSetup);
    m_pZoom->addItem(QStringLiteral("适合页面"));
    for (int rate : kZoomRates)
        if (rate > 0)
            m_pZoom->addItem(QStringLiteral("%1%").arg(rate));
    connect(m_pZoom, &QComboBox::currentIndexChanged, this, &CPrintDlg_Pri::OnZoom);
    bar->addWidget(m_pZoom);
    addButton(QStringLiteral("上一页"), "go-previous", &CPrintDlg_Pri::OnPrevPage);
    addButton(QStringLiteral("下一页"), "go-next", &CPrintDlg_Pri::OnNextPage);
    bar->addWidget(m_pPageLabel);
    bar->addStretch();
    addButton(QStringLiteral("关闭"), "window-close", &CPrintDlg_Pri::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_pPrint, 1);
    m_pPrint->viewport()->installEventFilter(this);
    connect(m_pPrint->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CPrintDlg_Pri::UpdatePageLabel);
    resize(900, 700);
}

CPrintDlg_Pri::~CPrintDlg_Pri() = default;

bool CPrintDlg_Pri::CreateGridPrint(CCorvaneGrid* pGrid, const QString& strTitle, bool bLandscape,
                                    const QString& strLeftNote, const QString& strRightNote) {
    if (!pGrid)
        return false;
    m_strTitle = strTitle;
    if (!strTitle.isEmpty())
        setWindowTitle(strTitle + QStringLiteral(" - 打印预览"));
    if (!m_pPrint->GetPrintDialog() && m_pPrint->CreatePrinterDeviceDefaults() == 0) {
        platform::MessageBox(this, QStringLiteral("没有可用的打印机。"), QString(),
                             platform::MsgIcon::Warning);
        return false;
    }
    if (bLandscape)
        m_pPrint->GetPrinter()->setPageOrientation(QPageLayout::Landscape);

    const GridTable table = ReadGridTable(*pGrid);
    const QSize paper = m_pPrint->GetPaperSize();

    int y = kTitleY;
    VQPrint::CSingleTextPtObj* title = m_pPrint->AddSingleTextPtObj(0, y, strTitle, 0, 4);
    title->SetFontNum(160);
    title->SetFontWeight(700);
    y += 900;
    if (!strLeftNote.isEmpty() || !strRightNote.isEmpty()) {
        m_pPrint->AddSingleTextPtObj(kSideMargin, y, strLeftNote, 1, 4);
        m_pPrint->AddSingleTextPtObj(kSideMargin, y, strRightNote, 2, 4);
        y += 600;
    }

    VQPrint::CGridACPtObj* grid = m_pPrint->AddGrid(0, y, kTopMargin, kBottomMargin, 0);
    const int cols = static_cast<int>(table.columns.size());
    grid->SetCols(cols);
    double total = 0;
    for (int w : table.widths)
        total += w * kUnitsPerScreenPixel;
    const double room = paper.width() - 2.0 * kSideMargin;
    const double scale = total > room && total > 0 ? room / total : 1.0;
    for (int c = 0; c < cols; ++c)
        grid->SetColWidth(c, table.widths[c] * kUnitsPerScreenPixel * scale);
    // The header is the page head: it repeats on every page. Columns and cells keep the
    // alignment they have on the screen.
    auto fill = [&](const std::vector<QStringList>& texts, const std::vector<QByteArray>& aligns,
                    short nTable) {
        grid->SetRows(static_cast<int>(texts.size()), nTable);
        for (int c = 0; c < cols; ++c)
            grid->SetColHorzAlignment(c, static_cast<unsigned char>(table.columnAlign[c]), nTable);
        for (size_t r = 0; r < texts.size(); ++r) {
            const int row = static_cast<int>(r);
            for (int c = 0; c < cols; ++c) {
                grid->SetCellValue(row, c, texts[r][c], nTable);
                if (aligns[r][c] != table.columnAlign[c])
                    grid->SetCellHorzAlignment(row, c, static_cast<unsigned char>(aligns[r][c]),
                                               nTable);
            }
        }
    };
    fill(table.head, table.headAlign, 3);
    for (size_t r = 0; r < table.head.size(); ++r)
        grid->SetRowFontWeight(static_cast<int>(r), 700, 3);
    fill(table.body, table.bodyAlign, 0);

    m_pPrint->AddFormatTextPtObj(0, kFooterY, QStringLiteral("第%P页 共%A页"), 0, 5);
    Relayout();
    return true;
}

void CPrintDlg_Pri::Relayout() {
    m_pPrint->UpdatePages();
    OnZoom(m_pZoom->currentIndex());
}

int CPrintDlg_Pri::DoModal() {
    // The fit zoom needs the window's final size.
    QTimer::singleShot(0, this, [this] { OnZoom(m_pZoom->currentIndex()); });
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CPrintDlg_Pri::OnZoom(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kZoomRates)))
        return;
    m_pPrint->SetRate(kZoomRates[index]);
    UpdatePageLabel();
}

int CPrintDlg_Pri::CurrentPage() const {
    const int step = m_pPrint->GetPreviewPageHeight() + 8;
    const int pages = static_cast<int>(m_pPrint->GetPageList().size());
    if (step <= 0 || pages == 0)
        return 0;
    const int page = (m_pPrint->verticalScrollBar()->value() + step / 2) / step;
    return std::clamp(page, 0, pages - 1);
}

void CPrintDlg_Pri::ShowPage(int index) {
    const int pages = static_cast<int>(m_pPrint->GetPageList().size());
    if (pages == 0)
        return;
    index = std::clamp(index, 0, pages - 1);
    m_pPrint->verticalScrollBar()->setValue(index * (m_pPrint->GetPreviewPageHeight() + 8));
    UpdatePageLabel();
}

void CPrintDlg_Pri::OnPrevPage() {
    ShowPage(CurrentPage() - 1);
}

void CPrintDlg_Pri::OnNextPage() {
    ShowPage(CurrentPage() + 1);
}

void CPrintDlg_Pri::UpdatePageLabel() {
    m_pPageLabel->setText(
        QStringLiteral("第%1页 共%2页").arg(CurrentPage() + 1).arg(m_pPrint->GetPageList().size()));
}

void CPrintDlg_Pri::OnPrint() {
    QPrinter* printer = m_pPrint->GetPrinter();
    if (!printer)
        return;
    // Without a system printer the output is a PDF file, which needs a name.
    if (printer->outputFormat() == QPrinter::PdfFormat && printer->outputFileName().isEmpty()) {
        OnPdf();
        return;
    }
    m_pPrint->Print();
}

void CPrintDlg_Pri::OnPdf() {
    QString path = platform::GetSaveFileName(
        this, QStringLiteral("输出PDF"),
        (m_strTitle.isEmpty() ? QStringLiteral("打印") : m_strTitle) + QStringLiteral(".pdf"),
        QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    WritePdf(path);
}

bool CPrintDlg_Pri::WritePdf(const QString& path) {
    QPrinter* printer = m_pPrint->GetPrinter();
    if (!printer)
        return false;
    const QPrinter::OutputFormat format = printer->outputFormat();
    const QString name = printer->printerName();
    const QString file = printer->outputFileName();
    const QPageLayout layout = printer->pageLayout();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setPageLayout(layout);
    printer->setOutputFileName(path);
    VQPrint::PrinterJob job(printer);
    const bool written = m_pPrint->PrintOn(job);
    printer->setOutputFileName(file);
    printer->setOutputFormat(format);
    if (format == QPrinter::NativeFormat)
        printer->setPrinterName(name);
    printer->setPageLayout(layout);
    return written;
}

void CPrintDlg_Pri::OnPrintSetup() {
    m_pPrint->PrintSetup();
    OnZoom(m_pZoom->currentIndex());
}

bool CPrintDlg_Pri::eventFilter(QObject* watched, QEvent* event) {
    // The fit zoom follows the preview's size.
    if (watched == m_pPrint->viewport() && event->type() == QEvent::Resize &&
        m_pZoom->currentIndex() == 0 && m_pPrint->GetPrintDialog())
        QTimer::singleShot(0, this, [this] { OnZoom(0); });
    return QDialog::eventFilter(watched, event);
}
