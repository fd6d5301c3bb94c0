#pragma once
// The data side of the person import: which departments named in the rows the data set
// lacks, and the write of all rows in one transaction on the shared connection.
#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace personimport {

// One preview row, as the preview grid holds it.
struct PersonRow {
    QString code, name, sex, depart, job, tel, native, ident, remark;
};

// The root department's nID; -1 when the data set has none.
long RootDepartmentID(db::ConnectionPtr& connection);

// The departments the rows name that no department but the root bears, trimmed, each once
// (compared as the data set compares texts), in the order of first appearance.
QStringList MissingDepartments(db::ConnectionPtr& connection, const QVector<PersonRow>& rows);

// "男" gives 0, "女" 1, anything else -1.
short SexOf(const QString& text);

// Writes every row as a new person in one transaction. Empty when all were written;
// otherwise the message naming the refused row ("第%d行：…"), and nothing was written.
// A database error ends the process after its message.
QString WritePersons(db::ConnectionPtr& connection, const QVector<PersonRow>& rows);

} // namespace personimport
