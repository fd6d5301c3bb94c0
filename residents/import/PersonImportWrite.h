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

// Writes every row as a new person in one transaction. True when all were written;
// otherwise nothing was written and refusal holds the message naming the refused row
// ("第%d行：…"), or is empty when another user was writing to the data set (the user has been
// told). Any other database error ends the process after its message.
bool WritePersons(db::ConnectionPtr& connection, const QVector<PersonRow>& rows,
                  QString& refusal);

} // namespace personimport
