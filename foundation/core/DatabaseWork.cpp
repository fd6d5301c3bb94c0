#include "foundation/core/DatabaseWork.h"

#include "foundation/core/ZTVariant.h"
#include "platform/MessageBox.h"
#include "platform/db/Recordset.h"

QString BusyDataSetText() {
    return QStringLiteral("其他用户正在写入数据集，本次操作没有完成。请稍后再试。");
}

db::ConnectionPtr& SharedConnection() {
    return ZTGetVariant().m_pConnection;
}

int TransactionLevelOf(const db::ConnectionPtr& connection) {
    if (!connection || connection->GetState() != db::adStateOpen)
        return 0;
    return connection->TransactionLevel();
}

void RefuseBusyDataSet(db::ConnectionPtr& connection, int transactionLevelBefore, QWidget* parent) {
    try {
        // Guards roll their own levels back while the error leaves them; work that began a
        // transaction by hand leaves it to us.
        while (TransactionLevelOf(connection) > transactionLevelBefore)
            connection->RollbackTrans();
        db::RecordsetPtr& shared = ZTGetVariant().m_pRecordset;
        if (shared && shared->GetState() == db::adStateOpen)
            shared->Close();
    } catch (const db::ComError& e) {
        FatalComError(e);
    }
    platform::MessageBox(parent, BusyDataSetText(), QString(), platform::MsgIcon::Warning);
}
