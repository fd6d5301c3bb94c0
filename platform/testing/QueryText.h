#pragma once
// What a query yields, as one text that a test compares whole: the columns of a row joined by
// columnSeparator, the rows by ",", each value as the data layer gives it. The same on a file
// and on a server, where SQL's own ways of joining texts differ.
#include "platform/db/Db.h"

#include <QString>
#include <QStringList>

namespace testing_support {

inline QString JoinedRows(const db::ConnectionPtr& connection, const QString& sql,
                          QChar columnSeparator = u'|') {
    db::RecordsetPtr rs = db::CreateRecordset();
    rs->Open(sql, connection, db::adOpenStatic, db::adLockReadOnly, db::adCmdText);
    QStringList rows;
    for (; !rs->adoEOF; rs->MoveNext()) {
        QStringList values;
        for (long i = 0; i < rs->GetFields()->GetCount(); ++i)
            values << rs->GetCollect(int(i)).ToString();
        rows << values.join(columnSeparator);
    }
    rs->Close();
    return rows.join(u',');
}

} // namespace testing_support
