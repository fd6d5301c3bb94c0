#pragma once
// The SQLite functions the rewrite of Jet's operators calls on a file (JetSqlTyped.h):
//   JETDECOL(v, scale)           a decimal column's value at its scale, as a blob of its digits
//   JETDECADD/SUB/MUL/DIV(a, b), JETDECNEG(a)   exact decimal arithmetic (blobs of digits)
//   JETDECCMP(a, b), JETDECBETWEEN(v, lo, hi), JETDECKEY(v)   comparing and ordering by value
//   JETDECSUM/MIN/MAX/AVG(v)     exact aggregates
//   JETFITTEXT(v, n), JETFITDEC(v, p, s)   a value written by SQL, refused as the field does
//   JETDATEVAL(v), JETDATEADD(d, days), JETDAYSADD(days, d),
//                                JETDATEDIFF(a, b)   dates against texts and numbers
//   JETDATESERIAL(d)             a date as its days since 1899-12-30, compared with a number
//   JETDIV(a, b), JETINTDIV(a, b), JETMOD(a, b)   Jet's /, \ and MOD of numbers other than
//                                decimals; a zero divisor is refused
//   JETAMP(v, ...)               Jet's &
// Values arrive in any stored form (whole number, double, digits in a blob or text).
struct sqlite3;

namespace db::jet {

int RegisterJetValueFunctions(sqlite3* db);

} // namespace db::jet
