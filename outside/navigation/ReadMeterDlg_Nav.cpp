/*
 * A modal window that lists the meter readings of one month and meter type and lets the user add,
 * edit, batch-enter and delete them. The constructor builds the controls; DoModal checks the
 * right, fills the meter types, loads the grid and then connects the filters. Toolbar clicks are
 * routed by ID to a handler, which runs an editor or a table operation and reloads the grid from
 * the database. The reading's ID travels as row data, linking the selected row to its record.
 */
#include "outside/navigation/ReadMeterDlg_Nav.h"

#include "estate/FrameColours.h"
#include "estate/editors/EstateChoosers.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ToolbarImage.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "meters/MeterReads.h"
#include "meters/ReadMeterAddBatchDlg_MetA.h"
#include "meters/ReadMeterAeDlg_MetA.h"
#include "meters/RoomCFDlg_MetA.h"
#include "outside/database/ReadMeterPeriodTable.h"
#include "outside/database/ReadMeterTable.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace {
constexpr int kFilterHeight = 34;
} // namespace

// The three inputs start without a parent; adding them to the filter's layout makes them children
// of m_pFilter, which deletes them.
CReadMeterDlg_Nav::CReadMeterDlg_Nav(QWidget* pParent)
    : QDialog(pParent), m_pFilter(new QWidget(this)), m_pYear(new QSpinBox),
      m_pMonth(new QComboBox), m_pMeterType(new QComboBox) {
    setWindowTitle(QStringLiteral("抄表"));
    m_toolbar.Create(this, 0, 0, 0, BSimulateToolbar::kHeight, 100);
    m_toolbar.SetInterface(this);
    CZTVariant& state = ZTGetVariant();
    m_toolbar.SetBackBitmap(state.m_bmpToolbarBack.get());
    m_toolbar.SetImageList(&state.m_ilToolbar);
    m_toolbar.SetBackColor(kToolbarBackColour);
    m_toolbar.AddItem(QStringLiteral("添加"), ID_ADD, ToolbarImage::Add, kItemBlue);
    m_toolbar.AddItem(QStringLiteral("修改"), ID_EDIT, ToolbarImage::Edit, kItemBlue);
    m_toolbar.AddItem(QStringLiteral("批量录入"), ID_BATCH, ToolbarImage::SelectAll, kItemBlue);
    m_toolbar.AddItem(QStringLiteral("删除"), ID_DELETE, ToolbarImage::Delete, kItemBlue);
    m_toolbar.AddSeparatorItem();
    m_toolbar.AddItem(QStringLiteral("计费模板"), ID_TEMPLATES, ToolbarImage::Calculator, kItemRed);
    m_toolbar.AddItem(QStringLiteral("关闭"), ID_CLOSE, ToolbarImage::Close, kItemBlue);

    auto* filter = new QHBoxLayout(m_pFilter);
    filter->setContentsMargins(8, 4, 8, 4);
    filter->addWidget(new QLabel(QStringLiteral("读取年月")));
    m_pYear->setRange(1900, 9999);
    m_pYear->setSuffix(QStringLiteral(" 年"));
    filter->addWidget(m_pYear);
    // The month number is stored as item data, and the queries read that rather than the
    // zero-based index.
    for (int month = 1; month <= 12; ++month)
        m_pMonth->addItem(QStringLiteral("%1 月").arg(month), month);
    filter->addWidget(m_pMonth);
    filter->addSpacing(16);
    filter->addWidget(new QLabel(QStringLiteral("仪表类型")));
    m_pMeterType->setMinimumWidth(120);
    filter->addWidget(m_pMeterType);
    filter->addStretch(1);

    m_grid.setParent(this);
    m_grid.CreateData();
    m_grid.SetInterface(this);
    m_grid.SetSingleSelect(true);
    m_grid.SetRows(1);
    m_grid.SetCols(6);
    m_grid.SetFixRows(1);
    m_grid.SetFixCols(1);
    m_grid.SetColWidth(0, 20);
    const char16_t* headers[] = {u"房间号", u"上次读取年月", u"上次读数", u"本次读数", u"走表量"};
    const short widths[] = {110, 110, 120, 120, 120};
    // Column 0 is the fixed strip, so col - 1 indexes both arrays. A new column needs an entry in
    // each and a larger SetCols count.
    for (int col = COL_ROOM; col <= COL_DIFFERENCE; ++col) {
        m_grid.SetCellValue(0, col, QString::fromUtf16(headers[col - 1]));
        m_grid.SetColWidth(col, widths[col - 1]);
    }
    // Alignment 2 is right, so the digits of the readings line up.
    for (int col = COL_PREV_VALUE; col <= COL_DIFFERENCE; ++col)
        m_grid.SetColAlignment(col, 2);

    const QDate today = QDate::currentDate();
    m_pYear->setValue(today.year());
    // The list index starts at 0: December is index 11.
    m_pMonth->setCurrentIndex(today.month() - 1);
    resize(680, 480);
}

CReadMeterDlg_Nav::~CReadMeterDlg_Nav() = default;

// Returns IDCANCEL on both paths, so the result does not tell a refused right from a closed
// window.
int CReadMeterDlg_Nav::DoModal() {
    CZTVariant& state = ZTGetVariant();
    if (!ZTF::IsPurview(state.m_pConnection, state.m_nOperatorID, kRight)) {
        platform::MessageBox(this, QStringLiteral("您没有查看物品的权限。"));
        return platform::IDCANCEL;
    }
    m_pMeterType->clear();
    WalkSharedQuery(
        QStringLiteral("SELECT * FROM MeterType ORDER BY nID"), [this](const db::RecordsetPtr& rs) {
            m_pMeterType->addItem(GetCollectStr(rs, "sName"), rs->GetCollect("nID").ToInt32());
        });
    // The grid is loaded once here and the signals are connected afterwards; otherwise filling the
    // meter types would already trigger reloads with a half-filled list.
    ReloadGrid();
    connect(m_pYear, &QSpinBox::valueChanged, this, [this] { ReloadGrid(); });
    connect(m_pMonth, &QComboBox::currentIndexChanged, this, [this] { ReloadGrid(); });
    connect(m_pMeterType, &QComboBox::currentIndexChanged, this, [this] { ReloadGrid(); });
    exec();
    return platform::IDCANCEL;
}

void CReadMeterDlg_Nav::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int top = BSimulateToolbar::kHeight;
    m_toolbar.setGeometry(0, 0, width(), top);
    m_pFilter->setGeometry(0, top, width(), kFilterHeight);
    m_grid.setGeometry(0, top + kFilterHeight, width(), height() - top - kFilterHeight);
}

// -1 when no type is selected. OnAdd and OnBatch refuse anything below 1, while ReloadGrid puts
// the value into its query as it is.
long CReadMeterDlg_Nav::MeterTypeID() const {
    return m_pMeterType->currentIndex() < 0 ? -1 : m_pMeterType->currentData().toInt();
}

// Gives the ID that ReloadGrid stored with the focused row, or -1 when the focus is on the header
// or on no row.
long CReadMeterDlg_Nav::SelectedReading() const {
    const int row = m_grid.GetFocusRow();
    return row >= m_grid.GetFixRows() ? static_cast<long>(m_grid.GetRowData(row)) : -1;
}

void CReadMeterDlg_Nav::ReloadGrid(long nSelID) {
    // Cuts the grid back to the header, so that rows of the former filter do not stay ahead of the
    // new ones.
    m_grid.SetRows(m_grid.GetFixRows());
    // The inner join on the period applies the year and month. The left joins keep a reading in
    // the list even when its room, building or district is not found.
    const QString sql =
        QStringLiteral(
            "SELECT v_ReadMeterEx.*, Room.sCode FROM (((v_ReadMeterEx INNER JOIN ReadMeterPeriod "
            "ON v_ReadMeterEx.nPeriodID=ReadMeterPeriod.nID) LEFT JOIN Room ON "
            "v_ReadMeterEx.nRoomID=Room.nID) LEFT JOIN Building ON Room.nBuildingID=Building.nID) "
            "LEFT JOIN District ON Building.nDistrictID=District.nID WHERE "
            "ReadMeterPeriod.nYear=%1 "
            "AND ReadMeterPeriod.nMonth=%2 AND v_ReadMeterEx.nMeterTypeID=%3 ORDER BY "
            "District.sCode, Building.sCode, Room.sCode")
            .arg(m_pYear->value())
            .arg(m_pMonth->currentData().toInt())
            .arg(MeterTypeID());
    int selRow = -1;
    WalkSharedQuery(sql, [&](const db::RecordsetPtr& rs) {
        // Taken before AddRow, when the count equals the index of the row to come: with only the
        // header it is 1.
        const int row = m_grid.GetRows();
        m_grid.AddRow();
        const long id = rs->GetCollect("nID").ToInt32();
        m_grid.SetRowData(row, static_cast<quintptr>(id));
        const QString value = ReadingText(rs, "decValue");
        const QString prev = ReadingText(rs, "decPrevValue");
        m_grid.SetCellValue(row, COL_ROOM, GetCollectStr(rs, "sCode"));
        // A null year leaves the previous-period cell blank, and the month is not read then.
        const db::Variant year = rs->GetCollect("nPrevYear");
        if (!year.IsNull())
            m_grid.SetCellValue(
                row, COL_PREV_PERIOD,
                PrevPeriodText(year.ToInt32(), rs->GetCollect("nPrevMonth").ToInt32()));
        m_grid.SetCellValue(row, COL_PREV_VALUE, prev);
        m_grid.SetCellValue(row, COL_VALUE, value);
        m_grid.SetCellValue(row, COL_DIFFERENCE, MeterDifferenceText(value, prev));
        if (id == nSelID)
            selRow = row;
    });
    // Still -1 when the wanted reading is not in the current filter; no row is selected in that
    // case.
    if (selRow > 0) {
        m_grid.SetFocusRow(selRow);
        m_grid.SetRowSelect(selRow);
        m_grid.VisibleRow(selRow);
    }
    m_grid.ReDraw();
}

// Gets the ID of the period for the chosen year and month, or -1 after a failure. Callers stop on
// anything below 1.
long CReadMeterDlg_Nav::ObtainPeriod() {
    CReadMeterPeriodTable table(ZTGetVariant().m_pConnection);
    long id = -1;
    if (OrFatal(
            [&] { return table.Obtain(id, m_pYear->value(), m_pMonth->currentData().toInt()); }))
        return id;
    if (!table.GetError().isEmpty()) // empty: another user was writing, as already said
        platform::MessageBox(this, table.GetError());
    return -1;
}

// Counterpart of ObtainPeriod, called after the editor closes whether or not it saved. Without it,
// a cancelled entry could leave a period that no reading uses.
void CReadMeterDlg_Nav::DropUnusedPeriod(long nPeriodID) {
    CReadMeterPeriodTable table(ZTGetVariant().m_pConnection);
    OrFatal([&] { return table.DeleteIfUnused(nPeriodID); });
}

void CReadMeterDlg_Nav::OnAdd() {
    if (MeterTypeID() < 1) {
        platform::MessageBox(this, QStringLiteral("请先选择仪表类型。"));
        return;
    }
    // The editor needs the period's ID, so the period is obtained before there is a reading for
    // it.
    const long period = ObtainPeriod();
    if (period < 1)
        return;
    CReadMeterAeDlg_MetA editor;
    editor.m_nPeriodID = period;
    editor.m_nMeterTypeID = MeterTypeID();
    editor.DoModal();
    DropUnusedPeriod(period);
    // Passing the editor's ID lets the reload select that reading, if the filter shows it.
    if (editor.IsSavedDataChange())
        ReloadGrid(editor.m_nID);
}

void CReadMeterDlg_Nav::OnEdit() {
    const long id = SelectedReading();
    if (id < 1) {
        platform::MessageBox(this, QStringLiteral("请在表格中选择需要修改的记录。"));
        return;
    }
    CReadMeterAeDlg_MetA editor;
    editor.m_nID = id;
    editor.DoModal();
    if (editor.IsSavedDataChange())
        ReloadGrid(id);
}

void CReadMeterDlg_Nav::OnBatch() {
    if (MeterTypeID() < 1) {
        platform::MessageBox(this, QStringLiteral("请先选择仪表类型。"));
        return;
    }
    // Building and rooms are settled before ObtainPeriod, so a cancelled choice or a building
    // without rooms returns without having touched the periods.
    CSelBuildingDlg_HsA chooser(ZTGetVariant().m_pConnection);
    if (chooser.DoModal() != platform::IDOK)
        return;
    QVector<long> rooms;
    WalkSharedQuery(
        QStringLiteral("SELECT nID FROM Room WHERE nBuildingID=%1 ORDER BY sCode")
            .arg(chooser.GetSelID()),
        [&](const db::RecordsetPtr& rs) { rooms.append(rs->GetCollect("nID").ToInt32()); });
    if (rooms.isEmpty()) {
        platform::MessageBox(this, QStringLiteral("该大楼还没有房间。"));
        return;
    }
    const long period = ObtainPeriod();
    if (period < 1)
        return;
    CReadMeterAddBatchDlg_MetA editor;
    editor.m_nPeriodID = period;
    editor.m_nMeterTypeID = MeterTypeID();
    editor.m_arRoomID = rooms;
    editor.DoModal();
    DropUnusedPeriod(period);
    // SelectedReading is evaluated before ReloadGrid empties the grid, so the row selected until
    // now is selected again.
    if (editor.IsSavedDataChange())
        ReloadGrid(SelectedReading());
}

void CReadMeterDlg_Nav::OnDelete() {
    const long id = SelectedReading();
    if (id < 1) {
        platform::MessageBox(this, QStringLiteral("请在表格中选择需要删除的记录。"));
        return;
    }
    if (platform::MessageBox(this, QStringLiteral("是否删除选择的数据？"), QString(),
                             platform::MsgIcon::Question,
                             platform::MsgButtons::YesNo) != platform::IDYES)
        return;
    CReadMeterTable table(ZTGetVariant().m_pConnection);
    // A message appears only when the deletion failed and left an error text. The reload follows
    // in either case, so the grid shows what the database holds.
    if (!OrFatal([&] { return table.Delete(id); }) && !table.GetError().isEmpty())
        platform::MessageBox(this, table.GetError());
    ReloadGrid();
}

void CReadMeterDlg_Nav::OnTemplates() {
    CRoomCFDlg_MetA templates(this);
    templates.DoModal();
}

void CReadMeterDlg_Nav::On_SimulateToolbar_ClickItem(BSimulateToolbar* pToolbar, int,
                                                     unsigned nID) {
    // Clicks from any other toolbar are ignored, since the IDs are meant for this one.
    if (pToolbar != &m_toolbar)
        return;
    switch (nID) {
    case ID_ADD:
        OnAdd();
        break;
    case ID_EDIT:
        OnEdit();
        break;
    case ID_BATCH:
        OnBatch();
        break;
    case ID_DELETE:
        OnDelete();
        break;
    case ID_TEMPLATES:
        OnTemplates();
        break;
    case ID_CLOSE:
        // Ends the exec() loop in DoModal.
        reject();
        break;
    default:
        break;
    }
}

void CReadMeterDlg_Nav::OnGridDblClk(int, int nFocusRow) {
    // A double click on the header does nothing. OnEdit does not take the row; it asks the grid
    // for the focused one again.
    if (nFocusRow >= m_grid.GetFixRows())
        OnEdit();
}
