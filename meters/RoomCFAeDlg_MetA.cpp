/*
 * Asks for a meter type and a name and stores them as a new template through CMeterRoomCFTable.
 * DoModal reads the type list before it starts the dialog's loop, so a preset m_nMeterTypeID has
 * to be in place before that call. The OK button leads to OnOK, which closes the dialog once the
 * table has accepted the row and otherwise leaves it open with the input intact.
 */
#include "meters/RoomCFAeDlg_MetA.h"

#include "estate/TableRefusal.h"
#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"
#include "meters/MeterReads.h"
#include "outside/database/MeterRoomCFTable.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CRoomCFAeDlg_MetA::CRoomCFAeDlg_MetA(QWidget* pParent)
    : QDialog(pParent), m_pMeterType(new QComboBox), m_pName(new QLineEdit) {
    setWindowTitle(QStringLiteral("房间费用模板"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("仪表类型"), m_pMeterType);
    form->addRow(QStringLiteral("模板名称"), m_pName);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRoomCFAeDlg_MetA::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_controls.Bind(IDC_METER_TYPE, m_pMeterType);
    m_controls.Bind(IDC_NAME, m_pName);
    m_pName->setMinimumWidth(200);
}

CRoomCFAeDlg_MetA::~CRoomCFAeDlg_MetA() = default;

int CRoomCFAeDlg_MetA::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CRoomCFAeDlg_MetA::OnInitDialog() {
    m_pMeterType->clear();
    WalkSharedQuery(QStringLiteral("SELECT * FROM MeterType ORDER BY nID"),
                    [this](const db::RecordsetPtr& rs) {
                        const long id = rs->GetCollect("nID").ToInt32();
                        m_pMeterType->addItem(GetCollectStr(rs, "sName"), static_cast<int>(id));
                        // The item just added is the last one, so its index is count() - 1.
                        if (id == m_nMeterTypeID)
                            m_pMeterType->setCurrentIndex(m_pMeterType->count() - 1);
                    });
    // A combo box selects its first item by itself when it is filled; without this reset, an
    // unknown preset such as -1 would look like a choice of the first type.
    if (m_pMeterType->findData(static_cast<int>(m_nMeterTypeID)) < 0)
        m_pMeterType->setCurrentIndex(-1);
}

void CRoomCFAeDlg_MetA::OnOK() {
    // With no type chosen, -1 goes to the table.
    const long type = m_pMeterType->currentIndex() < 0 ? -1 : m_pMeterType->currentData().toInt();
    CMeterRoomCFTable table(ZTGetVariant().m_pConnection);
    table.AttachErrorCtrlID(1, IDC_METER_TYPE);
    table.AttachErrorCtrlID(2, IDC_NAME);
    // The id is kept in a local variable, so a refused insert leaves both public ids as they were.
    long id = -1;
    if (!OrFatal([&] { return table.Add(id, type, m_pName->text()); })) {
        ShowTableRefusal(this, m_controls, &table, QString());
        return;
    }
    m_nMeterTypeID = type;
    m_nID = id;
    accept();
}
