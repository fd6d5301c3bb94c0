#include "residents/residence/ResidenceShared.h"

#include "estate/editors/EstateRecord.h"
#include "foundation/core/FieldHelpers.h"
#include "foundation/core/ZTF.h"
#include "foundation/core/ZTVariant.h"
#include "platform/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>

namespace {

const QString kPersonColumns = QStringLiteral(
    "SELECT nID, sCode, sName, IIF(nSex=0, '(男)' , IIF(nSex=1, '(女)', '')) AS sSex FROM Person "
    "WHERE (bCancellation IS NULL OR bCancellation=0) AND ");
const QString kStayColumns = QStringLiteral(
    "SELECT InOut.nID, InOut.nBed, %1 FROM (InOut LEFT JOIN Person ON "
    "InOut.nPersonID=Person.nID) LEFT JOIN Room ON InOut.nRoomID=Room.nID WHERE dtOut IS NULL "
    "AND ");
const QString kStayPersonColumns =
    kStayColumns.arg(QStringLiteral("Person.sCode, Person.sName, Room.sCode AS sRoom"));
const QString kStayRoomColumns = kStayColumns.arg(QStringLiteral(
    "Person.sCode AS sPersonCode, Person.sName AS sPersonName, Room.sCode AS sRoom"));

void AddFields(CHostivaQueryEdit& edit, std::initializer_list<const char*> fields) {
    for (const char* field : fields)
        edit.AddField(QLatin1String(field));
}

void SetUpRooms(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner, bool withSex) {
    edit.CreateButton();
    edit.SetInterface(owner);
    const QString columns =
        withSex ? QStringLiteral("SELECT nID, sCode, nBeds, IIF(nSex=0, '(男)' , IIF(nSex=1, "
                                 "'(女)', '')) AS sSex FROM Room WHERE ")
                : QStringLiteral("SELECT nID, sCode, nBeds FROM Room WHERE ");
    edit.SetSQL(columns + QStringLiteral("sCode LIKE '%[Q]%'"));
    edit.SetSQLOnly(columns + QStringLiteral("sCode='[Q]'"));
    if (withSex) {
        AddFields(edit, {"sCode", "nBeds", "sSex"});
        edit.SetTextFormat(QStringLiteral("[sCode][sSex]"), true);
    } else {
        AddFields(edit, {"sCode", "nBeds"});
        edit.SetTextFormat(QStringLiteral("[sCode]"), true);
    }
}

} // namespace

bool IsResidenceEditPurview(QWidget* parent) {
    CZTVariant& state = ZTGetVariant();
    if (ZTF::IsPurview(state.m_pConnection, state.m_nOperatorID, 2))
        return true;
    platform::MessageBox(parent, QStringLiteral("您没有入住/迁出记录的编辑权限。"));
    return false;
}

void ReadSharedRows(const QString& sql, const std::function<void(const db::RecordsetPtr&)>& read) {
    CZTVariant& state = ZTGetVariant();
    db::RecordsetPtr& rs = state.m_pRecordset;
    OrFatal([&] {
        rs->Open(sql, state.m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        for (; !rs->IsEOF(); rs->MoveNext())
            read(rs);
        rs->Close();
    });
}

bool ReadSharedRow(const QString& sql, const std::function<void(const db::RecordsetPtr&)>& read) {
    CZTVariant& state = ZTGetVariant();
    db::RecordsetPtr& rs = state.m_pRecordset;
    return OrFatal([&] {
        rs->Open(sql, state.m_pConnection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
        const bool found = !rs->IsEOF();
        if (found)
            read(rs);
        rs->Close();
        return found;
    });
}

short ShortOf(const db::RecordsetPtr& rs, const char* field, short fallback) {
    const db::Variant v = rs->GetCollect(field);
    return v.IsNull() || v.IsEmpty() ? fallback : v.ToInt16();
}

long LongOf(const db::RecordsetPtr& rs, const char* field, long fallback) {
    const db::Variant v = rs->GetCollect(field);
    return v.IsNull() || v.IsEmpty() ? fallback : v.ToInt32();
}

QString SexSuffix(short nSex) {
    if (nSex == 0)
        return QStringLiteral("(男)");
    if (nSex == 1)
        return QStringLiteral("(女)");
    return QString();
}

void SetUpPersonLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner) {
    edit.CreateButton();
    edit.SetInterface(owner);
    edit.SetSQL(kPersonColumns +
                QStringLiteral("(sCode LIKE '%[Q]%' OR sName LIKE '%[Q]%') ORDER BY sCode"));
    edit.SetSQLOnly(kPersonColumns + QStringLiteral("(sCode='[Q]' OR sName='[Q]') ORDER BY sCode"));
    AddFields(edit, {"sCode", "sName", "sSex"});
    edit.SetTextFormat(QStringLiteral("[sCode] - [sName]"), true);
    edit.SetPopListTextFormat(QStringLiteral("[sCode] - [sName][sSex]"));
}

void SetUpRoomLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner) {
    SetUpRooms(edit, owner, true);
}

void SetUpPlainRoomLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner) {
    SetUpRooms(edit, owner, false);
}

void SetUpStayPersonLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner) {
    edit.CreateButton();
    edit.SetInterface(owner);
    edit.SetSQL(kStayPersonColumns +
                QStringLiteral("(Person.sCode LIKE '%[Q]%' OR Person.sName LIKE '%[Q]%')"));
    edit.SetSQLOnly(kStayPersonColumns +
                    QStringLiteral("(Person.sCode='[Q]' OR Person.sName='[Q]')"));
    AddFields(edit, {"sCode", "sName", "sRoom", "nBed"});
    edit.SetPopListTextFormat(QStringLiteral("[sCode] - [sName] ([sRoom])"));
    edit.SetTextFormat(QStringLiteral("[sCode] - [sName]"), false);
}

void SetUpStayRoomLookup(CHostivaQueryEdit& edit, IHostivaQueryEdit* owner) {
    edit.CreateButton();
    edit.SetInterface(owner);
    edit.SetSQL(kStayRoomColumns + QStringLiteral("Room.sCode LIKE '%[Q]%'"));
    edit.SetSQLOnly(kStayRoomColumns + QStringLiteral("Room.sCode='[Q]'"));
    AddFields(edit, {"sPersonCode", "sPersonName", "sRoom", "nBed"});
    edit.SetPopListTextFormat(QStringLiteral("[sRoom] ([sPersonName])"));
    edit.SetTextFormat(QStringLiteral("[sRoom]"), false);
}

bool ConfirmOtherResidence(QWidget* parent, long nPersonID, long exceptStay) {
    QString sql = QStringLiteral(
                      "SELECT Person.sName, Room.sCode AS sRoom, nBed FROM (InOut LEFT JOIN Person "
                      "ON InOut.nPersonID=Person.nID) LEFT JOIN Room ON InOut.nRoomID=Room.nID "
                      "WHERE dtOut IS NULL AND nPersonID=%1")
                      .arg(nPersonID);
    if (exceptStay > 0)
        sql += QStringLiteral(" AND InOut.nID<>%1").arg(exceptStay);
    QString name, room;
    short bed = -1;
    const bool held = ReadSharedRow(sql, [&](const db::RecordsetPtr& rs) {
        name = GetCollectStr(rs, "sName");
        room = GetCollectStr(rs, "sRoom");
        bed = ShortOf(rs, "nBed");
    });
    if (!held)
        return true;
    const QString question =
        QStringLiteral("人员“%1”已经入住在房间 %2 %3号床位，是否重复入住到新的房间？")
            .arg(name, room)
            .arg(bed + 1);
    return platform::MessageBox(parent, question, QString(), platform::MsgIcon::Question,
                                platform::MsgButtons::YesNo, platform::IDNO) == platform::IDYES;
}

void SetTextIfChanged(QLineEdit& edit, const QString& text) {
    if (edit.text() != text)
        edit.setText(text);
}

QStringList PlainBedEntries(int nBeds) {
    QStringList entries;
    for (int i = 0; i < nBeds; ++i)
        entries << QString::number(i + 1);
    return entries;
}

QStringList OccupiedBedEntries(long nRoomID, int nBeds) {
    QMap<short, QString> occupants;
    ReadSharedRows(QStringLiteral("SELECT InOut.*, Person.sName AS sPerson FROM InOut LEFT JOIN "
                                  "Person ON InOut.nPersonID=Person.nID WHERE dtOut IS NULL AND "
                                  "nRoomID=%1")
                       .arg(nRoomID),
                   [&](const db::RecordsetPtr& rs) {
                       occupants[ShortOf(rs, "nBed")] = GetCollectStr(rs, "sPerson");
                   });
    QStringList entries = PlainBedEntries(nBeds);
    for (int i = 0; i < nBeds; ++i) {
        const auto it = occupants.constFind(static_cast<short>(i));
        if (it != occupants.constEnd())
            entries[i] = QStringLiteral("%1 - %2").arg(i + 1).arg(*it);
    }
    return entries;
}

void FillBedList(QComboBox& box, const QStringList& entries, int nSelBed) {
    box.clear();
    box.addItems(entries);
    box.setCurrentIndex(nSelBed >= 0 && nSelBed < entries.size() ? nSelBed : -1);
}
