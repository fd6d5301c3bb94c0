#pragma once
// The one schema of a data set, written for files, as a server catalog takes it: texts of
// size N case-blind (hv_text_N over citext, checked for their size), nID an identity, dates
// to the second, flags hv_bit (0 or 1, as in a file), each column's spelling kept in its
// comment (the server folds names). Before the tables come what the catalog needs: citext,
// the domains, and the Jet functions the server lacks (LEN, MID, UCASE, LCASE, YEAR ...
// SECOND, IIF, jet_now for NOW, and the jet_ functions the rewrite of Jet's operators calls).
#include <QString>
#include <QStringList>

namespace db {

// fileSchema: CREATE TABLE / ALTER TABLE ... ADD COLUMN / CREATE INDEX / CREATE VIEW text
// in the data layer's file types (VARCHAR(n) or TEXT(n) COLLATE NOCASE, INTEGER PRIMARY KEY
// AUTOINCREMENT, DATETIME, BIT, SMALLINT, INTEGER, DECIMAL(p,s), BLOB).
QString ServerSchemaOf(const QString& fileSchema);

// The functions a catalog holds for the Jet SQL (LEN ... SECOND, IIF, jet_now, the exact
// quotient and average of decimals jet_decdiv and jet_decavg, dates against texts and numbers
// jet_dateval and jet_dateserial, and Jet's \ and MOD jet_intdiv and jet_mod), one statement
// each; a session puts them into a catalog made before it had all of them.
QStringList ServerFunctionStatements();

} // namespace db
