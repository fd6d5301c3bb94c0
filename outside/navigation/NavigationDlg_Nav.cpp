#include "outside/navigation/NavigationDlg_Nav.h"

#include "foundation/core/ComErrorMessage.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "outside/navigation/PageOpener.h"
#include "outside/navigation/ReadMeterDlg_Nav.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {
// Three columns hold every entry at the main window's default size, the room-history entry
// with its room list beside it included.
constexpr int kColumns = 3;
} // namespace

CNavigationDlg_Nav::CNavigationDlg_Nav(QWidget* pParent) : CBasePageDialog(0, pParent, kPageType) {}

CNavigationDlg_Nav::~CNavigationDlg_Nav() = default;

bool CNavigationDlg_Nav::OnInitDialog() {
    CBasePageDialog::OnInitDialog();
    m_wndToolbar.hide();

    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("navigationBody"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(6);
    auto* caption = new QLabel(QStringLiteral("导航"), body);
    QFont big = caption->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.5);
    caption->setFont(big);
    layout->addWidget(caption);

    QGroupBox* box = nullptr;
    QGridLayout* grid = nullptr;
    QString group;
    std::vector<QGridLayout*> grids;
    std::vector<QWidget*> cells;
    int index = 0;
    // A grid gives no spacing to an empty column: a short last row is filled with blanks so
    // that a group of one or two entries has the columns of the others.
    const auto fillRow = [&] {
        for (; grid && index % kColumns != 0; ++index)
            grid->addWidget(new QWidget(box), index / kColumns, index % kColumns);
    };
    for (const NavigationEntry& entry : kNavigationEntries) {
        const QString name = QString::fromUtf16(entry.group);
        if (!box || name != group) {
            fillRow();
            group = name;
            box = new QGroupBox(group, body);
            grid = new QGridLayout(box);
            grid->setHorizontalSpacing(12);
            grids.push_back(grid);
            layout->addWidget(box);
            index = 0;
        }
        auto* button = new QPushButton(QString::fromUtf16(entry.text), box);
        button->setObjectName(QStringLiteral("nav_%1").arg(entry.pageType));
        button->setAutoDefault(false);
        const int type = entry.pageType;
        connect(button, &QPushButton::clicked, this, [this, type] { OpenEntry(type); });
        QWidget* cell = button;
        if (type == kRoomHistoryType) {
            // This entry takes a room: the list beside it, "全部房间" for no room.
            cell = new QWidget(box);
            cell->setObjectName(QStringLiteral("nav_cell_%1").arg(type));
            auto* row = new QHBoxLayout(cell);
            row->setContentsMargins(0, 0, 0, 0);
            m_pRoom = new QComboBox(cell);
            m_pRoom->setObjectName(QStringLiteral("nav_room"));
            m_pRoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            row->addWidget(button, 1);
            row->addWidget(m_pRoom);
        }
        grid->addWidget(cell, index / kColumns, index % kColumns);
        cells.push_back(cell);
        ++index;
    }
    fillRow();
    layout->addStretch(1);
    FillRooms();

    // One column width for every group, wide enough for the widest entry: the columns of
    // all groups line up, and a narrow window scrolls instead of cutting a text.
    int width = 0;
    for (QWidget* cell : cells)
        width = std::max(width, cell->sizeHint().width());
    for (QWidget* cell : cells)
        cell->setSizePolicy(QSizePolicy::Ignored, cell->sizePolicy().verticalPolicy());
    for (QGridLayout* g : grids)
        for (int c = 0; c < kColumns; ++c) {
            g->setColumnMinimumWidth(c, width);
            g->setColumnStretch(c, 1);
        }

    m_pScroll = new QScrollArea(this);
    m_pScroll->setFrameShape(QFrame::NoFrame);
    m_pScroll->setWidgetResizable(true);
    m_pScroll->setWidget(body);
    return true;
}

void CNavigationDlg_Nav::FillRooms() {
    m_pRoom->clear();
    m_pRoom->addItem(QStringLiteral("全部房间"), 0);
    db::RecordsetPtr& rs = ZTGetVariant().m_pRecordset;
    try {
        rs->Open(QStringLiteral("SELECT nID, sCode FROM Room ORDER BY sCode"),
                 ZTGetVariant().m_pConnection, db::adOpenStatic, db::adLockOptimistic,
                 db::adCmdText);
        for (; !rs->adoEOF; rs->MoveNext())
            m_pRoom->addItem(GetCollectStr(rs, "sCode"), rs->GetCollect("nID").ToInt32());
        rs->Close();
    } catch (const db::ComError& e) {
        FatalComError(e);
    }
}

QPushButton* CNavigationDlg_Nav::EntryButton(int pageType) const {
    return findChild<QPushButton*>(QStringLiteral("nav_%1").arg(pageType));
}

void CNavigationDlg_Nav::OpenEntry(int pageType) {
    if (pageType == kReadMeterEntry) {
        CReadMeterDlg_Nav readings(this);
        readings.DoModal();
        return;
    }
    long room = 0;
    if (pageType == kRoomHistoryType && m_pRoom)
        room = m_pRoom->currentData().toInt();
    SendOpenPage(this, pageType, room);
}

void CNavigationDlg_Nav::UpdateSize(int cx, int cy) {
    if (m_pScroll)
        m_pScroll->setGeometry(0, 0, cx, cy);
}
