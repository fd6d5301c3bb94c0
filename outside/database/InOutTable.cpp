/*
 * Records who occupies which bed and for which days. AddIn and EditIn share WriteIn, which gathers
 * the values in a Stay and has CheckPlace test room, person and bed; CommonOut enters the
 * move-out. Both paths end their checks in CheckBedFree, which compares the stay with the other
 * records of the same bed. Writes happen inside a WriteScope and are rolled back unless Commit is
 * reached.
 */
#include "outside/database/InOutTable.h"

namespace {

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// Drops the time of day, so stays are compared by whole days; a missing date gives nullopt.
std::optional<QDate> DayOf(const db::Variant& value) {
    if (value.IsNull() || value.IsEmpty())
        return std::nullopt;
    return db::WallClockOfOleDate(value.ToDate()).first;
}

} // namespace

int CInOutTable::AddIn(long& nID, QDateTime dtIn, long nRoomID, long nPersonID, short nBed,
                       short nInType, QString sInRemark) {
    return WriteIn(nID, true, dtIn, nRoomID, nPersonID, nBed, nInType, sInRemark);
}

int CInOutTable::EditIn(long nID, QDateTime dtIn, long nRoomID, long nPersonID, short nBed,
                        QString sInRemark) {
    // The 0 for nInType is not stored, since WriteIn sets that column just for new rows.
    return WriteIn(nID, false, dtIn, nRoomID, nPersonID, nBed, 0, sInRemark);
}

int CInOutTable::WriteIn(long& nID, bool adding, const QDateTime& dtIn, long nRoomID,
                         long nPersonID, short nBed, short nInType, const QString& sInRemark) {
    WriteScope scope(*this);
    db::RecordsetPtr rs = OpenTarget("InOut", adding, nID, QStringLiteral("住宿记录"));
    if (!rs || !CheckWidth(5, QStringLiteral("入住备注"), rs, "sInRemark", sInRemark) ||
        !RequireDate(3, QStringLiteral("入住日期"), dtIn))
        return 0;
    Stay stay{nRoomID, nPersonID, nBed, dtIn.date(), std::nullopt};
    if (!adding) {
        // An edit keeps the stored move-out, so the new move-in day is checked against it and the
        // bed is tested for the closed period. Moving in and out on the same day is accepted.
        stay.out = DayOf(rs->GetCollect("dtOut"));
        if (stay.out && *stay.out < stay.in)
            return Refuse(3, QStringLiteral("入住日期不能晚于迁出日期（%1）。")
                                 .arg(stay.out->toString(kDayFormat)));
    }
    if (!CheckPlace(adding ? -1 : nID, stay))
        return 0;
    rs->PutCollect("dtIn", db::Variant(dtIn));
    PutID(rs, "nRoomID", nRoomID);
    PutID(rs, "nPersonID", nPersonID);
    rs->PutCollect("nBed", db::Variant(nBed));
    PutText(rs, "sInRemark", sInRemark);
    // A new stay starts with dtOut NULL, which CheckBedFree reads as still occupied. An edit
    // leaves both columns as they were.
    if (adding) {
        rs->PutCollect("nInType", db::Variant(static_cast<int>(nInType)));
        rs->PutCollect("dtOut", db::Variant::Null());
    }
    Store(rs, adding, nID);
    scope.Commit();
    return 1;
}

int CInOutTable::CommonOut(long nID, QDateTime dtOut, QString sOutRemark) {
    WriteScope scope(*this);
    if (nID < 1)
        return Refuse(0, QStringLiteral("请选择要迁出的住宿记录。"));
    db::RecordsetPtr rs = OpenTarget("InOut", false, nID, QStringLiteral("住宿记录"));
    if (!rs || !CheckWidth(5, QStringLiteral("迁出备注"), rs, "sOutRemark", sOutRemark) ||
        !RequireDate(3, QStringLiteral("迁出日期"), dtOut))
        return 0;
    // Without a stored move-in day there is nothing to compare; the move-out day then stands in
    // for it in the Stay below.
    const std::optional<QDate> in = DayOf(rs->GetCollect("dtIn"));
    if (in && dtOut.date() < *in)
        return Refuse(
            3, QStringLiteral("迁出日期不能早于入住日期（%1）。").arg(in->toString(kDayFormat)));
    const Stay stay{
        GetID(rs, "nRoomID"), GetID(rs, "nPersonID"),
        static_cast<short>(rs->GetCollect("nBed").IsNull() ? -1 : rs->GetCollect("nBed").ToInt16()),
        in.value_or(dtOut.date()), dtOut.date()};
    // Moving a move-out later must not run into the next stay of the bed.
    if (!CheckBedFree(nID, stay))
        return 0;
    rs->PutCollect("dtOut", db::Variant(dtOut));
    PutText(rs, "sOutRemark", sOutRemark);
    rs->PutCollect("nOutType", db::Variant(1));
    Store(rs, false, nID);
    scope.Commit();
    return 1;
}

bool CInOutTable::CheckPlace(long stayID, const Stay& stay) {
    // Each record is read once: its presence and the values the checks need.
    db::RecordsetPtr room = RequireRecord(1, QStringLiteral("入住房间"), "Room", stay.room);
    if (!room)
        return false;
    db::RecordsetPtr person = RequireRecord(2, QStringLiteral("入住人员"), "Person", stay.person);
    if (!person) {
        room->Close();
        return false;
    }
    // The values are taken out before the recordsets close, because the refusals below still need
    // them for their texts.
    const db::Variant left = person->GetCollect("bCancellation");
    const db::Variant personSex = person->GetCollect("nSex");
    const QString name = person->GetCollect("sName").ToString();
    person->Close();
    const db::Variant beds = room->GetCollect("nBeds");
    const db::Variant kind = room->GetCollect("nSex");
    const QString number = room->GetCollect("sCode").ToString();
    room->Close();
    // Applies to open stays only, so a finished stay of someone who has since left can still be
    // corrected.
    if (!stay.out && !left.IsNull() && left.ToBool()) {
        Refuse(2, QStringLiteral("人员“%1”已经离职，不能入住。").arg(name));
        return false;
    }

    if (stay.bed < 0) {
        Refuse(4, QStringLiteral("请选择床位。"));
        return false;
    }
    // Beds count from 0 but are shown from 1: with 4 beds, 0 to 3 pass and 4 is refused as bed 5.
    // An unset bed count is taken as 0, which refuses any bed.
    const int bedCount = beds.IsNull() ? 0 : beds.ToInt32();
    if (stay.bed >= bedCount) {
        Refuse(4, QStringLiteral("房间%1只有%2个床位，没有%3号床位。")
                      .arg(number)
                      .arg(bedCount)
                      .arg(stay.bed + 1));
        return false;
    }
    if (!kind.IsNull() && !personSex.IsNull()) {
        const int k = kind.ToInt32();
        const int s = personSex.ToInt32();
        // Only the two opposite pairs are refused; other values, or a NULL on either side, let the
        // person in.
        if ((k == 0 && s == 1) || (k == 1 && s == 0)) {
            Refuse(
                1,
                k == 0
                    ? QStringLiteral("房间%1是男性宿舍，女性人员“%2”不能入住。").arg(number, name)
                    : QStringLiteral("房间%1是女性宿舍，男性人员“%2”不能入住。").arg(number, name));
            return false;
        }
    }
    return CheckBedFree(stayID, stay);
}

// Returns true when no other stay of the bed overlaps this one. stayID leaves the record being
// changed out of the comparison; -1 for a new stay leaves none out.
bool CInOutTable::CheckBedFree(long stayID, const Stay& stay) {
    db::RecordsetPtr rs = Query(QStringLiteral("SELECT dtIn, dtOut FROM InOut "
                                               "WHERE nRoomID=%1 AND nBed=%2 AND nID<>%3")
                                    .arg(stay.room)
                                    .arg(stay.bed)
                                    .arg(stayID));
    for (; !rs->adoEOF; rs->MoveNext()) {
        const std::optional<QDate> in = DayOf(rs->GetCollect("dtIn"));
        const std::optional<QDate> out = DayOf(rs->GetCollect("dtOut"));
        // The move-out day is not occupied, so the next stay may begin on it: a stay from the 1st
        // to the 5th does not overlap one starting on the 5th, but does overlap one starting on
        // the 4th. A missing move-in counts as earlier and a missing move-out as still running.
        const bool overlaps = (!stay.out || !in || *in < *stay.out) && (!out || *out > stay.in);
        if (!overlaps)
            continue;
        rs->Close();
        if (!out)
            Refuse(4, QStringLiteral("该床位已有人入住。"));
        else
            Refuse(4,
                   QStringLiteral("该床位在%1至%2已有住宿记录，与本次的日期重叠。")
                       .arg(in ? in->toString(kDayFormat) : QString(), out->toString(kDayFormat)));
        return false;
    }
    rs->Close();
    return true;
}
