#include "estate/editors/EstateRecord.h"

#include "estate/BasePopDialog.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTVariant.h"

bool ReadEstateRecord(const char* table, long nID,
                      const std::function<void(const db::RecordsetPtr&)>& read) {
    CZTVariant& state = ZTGetVariant();
    db::RecordsetPtr& rs = state.m_pRecordset;
    return OrFatal([&] {
        rs->Open(QStringLiteral("SELECT * FROM %1 WHERE nID=%2").arg(QLatin1String(table)).arg(nID),
                 state.m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        const bool found = !rs->IsEOF();
        if (found)
            read(rs);
        rs->Close();
        return found;
    });
}

bool ReadEditedRecord(CBasePopDialog& editor, const char* table, long nID,
                      const std::function<void(const db::RecordsetPtr&)>& read) {
    if (ReadEstateRecord(table, nID, read))
        return true;
    platform::MessageBox(&editor, QStringLiteral("无法修改，数据已被删除。"));
    editor.EndDialog(platform::IDCANCEL);
    return false;
}

QString CodeAndName(const db::RecordsetPtr& rs) {
    return GetCollectStr(rs, "sCode") + QStringLiteral(" - ") + GetCollectStr(rs, "sName");
}

void SetUpEstateLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner, const char* table) {
    const QString name = QLatin1String(table);
    edit.CreateButton();
    edit.SetInterface(owner);
    edit.SetSQL(QStringLiteral("SELECT * FROM ") + name +
                QStringLiteral(" WHERE sCode LIKE '%[Q]%' OR sName LIKE '%[Q]%' ORDER BY sCode"));
    edit.SetSQLOnly(QStringLiteral("SELECT * FROM ") + name +
                    QStringLiteral(" WHERE sCode='[Q]' OR sName='[Q]'"));
    edit.AddField(QStringLiteral("sCode"));
    edit.AddField(QStringLiteral("sName"));
    edit.SetTextFormat(QStringLiteral("[sCode] - [sName]"), true);
}

void PresetEstateLookup(CHostivaQueryEdit& edit, const char* table, long& nID, QString& text) {
    if (nID <= 0)
        return;
    const bool found = ReadEstateRecord(table, nID, [&](const db::RecordsetPtr& rs) {
        text = CodeAndName(rs);
        edit.SetSelID(nID, text);
    });
    if (!found)
        nID = -1;
}

void TakeChosenRecord(const CSelListData& chooser, CHostivaQueryEdit& edit, long& nID,
                      QString& text) {
    nID = chooser.GetSelID();
    text = chooser.GetCollect("sCode") + QStringLiteral(" - ") + chooser.GetCollect("sName");
    edit.SetSelID(nID, text);
}
