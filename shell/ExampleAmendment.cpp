#include "shell/ExampleAmendment.h"

#include "foundation/core/DatabaseWork.h"
#include "platform/IniFile.h"

namespace {

const QString kWaitingRow = QStringLiteral("SELECT * FROM System WHERE sKey = 'AmendExample'");
const QDate kNoDate(2000, 1, 1);

void Open(db::RecordsetPtr& rs, const QString& sql, db::ConnectionPtr& connection) {
    rs->Open(sql, connection, db::adOpenStatic, db::adLockOptimistic, db::adCmdText);
}

QDate DateOf(const db::Variant& value) {
    return value.IsNull() || value.IsEmpty() ? kNoDate
                                             : db::WallClockOfOleDate(value.ToDate()).first;
}

// By calendar days on the stored wall-clock time: through local time, a stay at 02:30 on
// the day daylight saving starts would move by an hour.
void ShiftField(db::RecordsetPtr& rs, const char* field, int days) {
    const db::Variant value = rs->GetCollect(field);
    if (!value.IsNull())
        rs->PutCollect(field, db::Variant::FromDate(db::AddCalendarDays(value.ToDate(), days)));
}

} // namespace

void AmendExampleData(const QString& exampleIniPath, db::ConnectionPtr& connection,
                      db::RecordsetPtr& rs, const QDateTime& now) {
    if (platform::IniFile(exampleIniPath)
            .GetInt(QStringLiteral("ExampleData"), QStringLiteral("AmendExample"), 1) == 0)
        return;
    // Another user writing at start-up leaves the amendment for the next start.
    OrFatalOn(connection, [&] {
        Open(rs, kWaitingRow, connection);
        const bool waiting = !rs->adoEOF;
        rs->Close();
        if (!waiting)
            return;
        connection->BeginTrans();

        // Every marker row goes, so that the amendment can never run a second time.
        Open(rs, kWaitingRow, connection);
        while (!rs->adoEOF) {
            rs->Delete();
            rs->MoveNext();
        }
        rs->Close();

        int shift = 0;
        Open(rs, QStringLiteral("SELECT MAX(dtIn) AS dtMaxIn, MAX(dtOut) AS dtMaxOut FROM InOut"),
             connection);
        if (!rs->adoEOF) {
            const QDate latest =
                std::max(DateOf(rs->GetCollect("dtMaxIn")), DateOf(rs->GetCollect("dtMaxOut")));
            const QDate today = now.date();
            if (today > latest)
                shift = static_cast<int>(latest.daysTo(today));
        }
        rs->Close();

        if (shift > 0) {
            Open(rs, QStringLiteral("SELECT * FROM InOut"), connection);
            for (; !rs->adoEOF; rs->MoveNext()) {
                ShiftField(rs, "dtIn", shift);
                ShiftField(rs, "dtOut", shift);
                rs->Update();
            }
            rs->Close();
        }
        connection->CommitTrans();
    });
}
