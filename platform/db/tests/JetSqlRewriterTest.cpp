#include "platform/db/JetSqlRewriter.h"
#include "platform/db/ComError.h"

#include <gtest/gtest.h>

using db::jet::RewriteToSqlite;

namespace {
struct RewriteCase {
    const char* name;
    const char* jet;
    const char* sqlite;
};
} // namespace

TEST(JetSqlRewriter, RewritesWhatSqliteLacksAndNothingInsideLiterals) {
    const RewriteCase cases[] = {
        {"date literal in full form", "SELECT * FROM T WHERE dtIn < #2006-03-09#",
         "SELECT * FROM T WHERE dtIn < '2006-03-09 00:00:00'"},
        {"date with time", "WHERE d=#2006-03-09 14:05#", "WHERE d='2006-03-09 14:05:00'"},
        {"month/day/year date", "WHERE d>=#3/9/2006#", "WHERE d>='2006-03-09 00:00:00'"},
        {"LEFT call", "WHERE left(sGrade, 2)='01'", "WHERE JETLEFT(sGrade, 2)='01'"},
        {"RIGHT call with a blank", "WHERE Right (s,1)='x'", "WHERE JETRIGHT (s,1)='x'"},
        {"LEFT JOIN stays", "FROM (A LEFT JOIN B ON A.n=B.n)", "FROM (A LEFT JOIN B ON A.n=B.n)"},
        {"TOP moves to LIMIT", "SELECT TOP 1 * FROM T ORDER BY n DESC",
         "SELECT * FROM T ORDER BY n DESC LIMIT 1"},
        {"TOP in a sub-query", "SELECT * FROM T WHERE n IN (SELECT TOP 2 n FROM U) AND m=1",
         "SELECT * FROM T WHERE n IN (SELECT n FROM U LIMIT 2) AND m=1"},
        {"+ joining texts", "SELECT sCode + ' - ' + sName AS s FROM T",
         "SELECT (sCode) || (' - ') || (sName) AS s FROM T"},
        {"+ joining a call", "SELECT 'No.' + LEFT(s, 2) FROM T",
         "SELECT ('No.') || (JETLEFT(s, 2)) AS Expr1000 FROM T"},
        {"+ of numbers stays", "SELECT InOut.nBed+1 AS n FROM InOut",
         "SELECT InOut.nBed+1 AS n FROM InOut"},
        {"double-quoted text", "WHERE s=\"it's\"", "WHERE s='it''s'"},
        {"literal with everything", "WHERE s='a''b #1# [x] left(y) -- z /* w'",
         "WHERE s='a''b #1# [x] left(y) -- z /* w'"},
        {"no comments outside literals", "SELECT 5--1 FROM T", "SELECT 5- -1 AS Expr1000 FROM T"},
        {"trailing semicolon dropped", "DELETE FROM T;", "DELETE FROM T"},
        {"bracketed names untouched", "SELECT [left] FROM [my table]",
         "SELECT [left] FROM [my table]"},
        {"long decimal as the digits it is stored as",
         "INSERT INTO T (d) VALUES (123456789012345678901234.56780)",
         "INSERT INTO T (d) VALUES "
         "(X'3132333435363738393031323334353637383930313233342e35363738')"},
        {"signed long decimal compared with =", "WHERE d = -123456789012345678901234.5678",
         "WHERE d = X'2d3132333435363738393031323334353637383930313233342e35363738'"},
        {"long whole number without its fraction", "SET d=12345678901234567.000 WHERE n=1",
         "SET d=12345678901234567 WHERE n=1"},
        {"short decimals and a forced double untouched", "SELECT a*1.0/b FROM T WHERE d=12.50",
         "SELECT a*1.0/b AS Expr1000 FROM T WHERE d=12.50"},
        {"subtraction of a short number", "SELECT 5-1 FROM T", "SELECT 5-1 AS Expr1000 FROM T"},
    };
    for (const RewriteCase& c : cases)
        EXPECT_EQ(RewriteToSqlite(QString::fromUtf8(c.jet)).simplified().toStdString(),
                  QString::fromUtf8(c.sqlite).simplified().toStdString())
            << c.name;
}

TEST(JetSqlRewriter, RefusesWhatJetRefuses) {
    for (const char* jet :
         {"SELECT 1; DROP TABLE T", "WHERE s='open", "WHERE d=#2006-13-01#", "WHERE d=#2006-01-01",
          "SELECT [open FROM T", "SELECT TOP x * FROM T",
          // Long decimals where SQLite would take them as doubles.
          "WHERE d > 123456789012345678901234.5678", "WHERE 123456789012345678901234.5678 <= d",
          "SELECT d + 123456789012345678901234.5678 FROM T",
          "SELECT n - 123456789012345678901234.5678 FROM T",
          "WHERE d BETWEEN 1 AND 123456789012345678901234.5678",
          "WHERE d BETWEEN -123456789012345678901234.5678 AND 0"}) {
        try {
            RewriteToSqlite(QString::fromUtf8(jet));
            ADD_FAILURE() << "accepted: " << jet;
        } catch (const db::ComError& e) {
            EXPECT_EQ(e.Error(), db::DB_E_ERRORSINCOMMAND) << jet;
            EXPECT_FALSE(e.Description().isEmpty());
        }
    }
}

TEST(JetSqlRewriter, ServerFormKeepsLeftAndRightAndFoldsBracketedNames) {
    const RewriteCase cases[] = {
        {"date literal as on a file", "WHERE dtIn < #2006-03-09#",
         "WHERE dtIn < '2006-03-09 00:00:00'"},
        {"LEFT and RIGHT are the server's own", "WHERE left(sGrade, 2)='01' AND RIGHT(s,1)='x'",
         "WHERE left(sGrade, 2)='01' AND RIGHT(s,1)='x'"},
        {"TOP moves to LIMIT", "SELECT TOP 1 * FROM T", "SELECT * FROM T LIMIT 1"},
        {"+ joining texts", "SELECT sCode + '-' + sName FROM T",
         "SELECT (sCode) || ('-') || (sName) AS \"Expr1000\" FROM T"},
        {"plain bracketed names lose the brackets", "SELECT [sCode] FROM [Room]",
         "SELECT sCode FROM Room"},
        {"other bracketed names quoted in folded case", "SELECT n AS [Beds Free] FROM T",
         "SELECT n AS \"beds free\" FROM T"},
        {"a quote inside a bracketed name", "SELECT n AS [a\"b] FROM T",
         "SELECT n AS \"a\"\"b\" FROM T"},
        {"flags compare as numbers", "WHERE bTarget = True OR bX = FALSE",
         "WHERE bTarget = 1 OR bX = 0"},
        {"NOW is the catalog's", "SELECT NOW() FROM T", "SELECT jet_now() AS \"Expr1000\" FROM T"},
        {"literals untouched", "WHERE s='[x] True NOW left(' AND t=\"a\"",
         "WHERE s='[x] True NOW left(' AND t='a'"},
    };
    for (const RewriteCase& c : cases)
        EXPECT_EQ(db::jet::RewriteToServer(QString::fromUtf8(c.jet)).simplified().toStdString(),
                  QString::fromUtf8(c.sqlite).simplified().toStdString())
            << c.name;
}

namespace {
// The declared types the rewrite reads, as a data set's Person and Charge tables have them.
const std::vector<db::jet::SchemaColumn>* FakeSchema(const QString& table) {
    static const std::vector<db::jet::SchemaColumn> person = {
        {QStringLiteral("nID"), "INTEGER", true}, {QStringLiteral("sCode"), "TEXT(20)"},
        {QStringLiteral("sName"), "VARCHAR(50)"}, {QStringLiteral("bCancellation"), "BIT"},
        {QStringLiteral("dtIn"), "DATETIME"},     {QStringLiteral("decMoney"), "DECIMAL(18,2)"}};
    return table.compare(QLatin1String("Person"), Qt::CaseInsensitive) == 0 ? &person : nullptr;
}
} // namespace

TEST(JetSqlRewriter, RewritesJetOperatorsByTheTypesOfTheirOperands) {
    const struct {
        const char* name;
        const char* jet;
        const char* file;
        const char* server;
    } cases[] = {
        {"a lookup edit's LIKE has no escape character on the server",
         "SELECT nID FROM Person WHERE (bCancellation IS NULL OR bCancellation=0) AND "
         "(sCode LIKE '%x\\%' OR sName LIKE '%x\\%') ORDER BY sCode",
         "SELECT nID FROM Person WHERE (bCancellation IS NULL OR bCancellation=0) AND "
         "(sCode LIKE '%x\\%' OR sName LIKE '%x\\%') ORDER BY sCode",
         "SELECT nID FROM Person WHERE (bCancellation IS NULL OR bCancellation=0) AND "
         "(sCode LIKE '%x\\%' ESCAPE '' OR sName LIKE '%x\\%' ESCAPE '') ORDER BY sCode NULLS "
         "FIRST"},
        {"+ of two text columns joins", "SELECT sCode + sName AS s FROM Person",
         "SELECT (sCode) || (sName) AS s FROM Person",
         "SELECT (sCode) || (sName) AS s FROM Person"},
        {"a bare flag is a condition", "SELECT nID FROM Person WHERE NOT bCancellation",
         "SELECT nID FROM Person WHERE NOT (COALESCE(bCancellation, 0) <> 0)",
         "SELECT nID FROM Person WHERE NOT (COALESCE(bCancellation, 0) <> 0)"},
        {"a date plus days", "SELECT dtIn + 1 AS d FROM Person",
         "SELECT JETDATEADD(dtIn , 1) AS d FROM Person",
         "SELECT ((dtIn ) + ( 1) * interval '1 day')::timestamp(0) AS d FROM Person"},
        {"an exact sum and an order by value", "SELECT SUM(decMoney) FROM Person ORDER BY decMoney",
         "SELECT JETDECSUM(JETDECOL(decMoney, 2)) AS Expr1000 FROM Person ORDER BY "
         "JETDECKEY(decMoney)",
         "SELECT SUM(decMoney) AS \"Expr1000\" FROM Person ORDER BY decMoney NULLS FIRST"},
        {"a key that is never NULL keeps the order its index gives on the server",
         "SELECT sCode FROM Person ORDER BY nID DESC, dtIn DESC",
         "SELECT sCode FROM Person ORDER BY nID DESC, dtIn DESC",
         "SELECT sCode FROM Person ORDER BY nID DESC, dtIn DESC NULLS LAST"},
        {"a written text checked for its size on a file",
         "UPDATE Person SET sCode = 'x' WHERE nID = 1",
         "UPDATE Person SET sCode = JETFITTEXT('x', 20) WHERE nID = 1",
         "UPDATE Person SET sCode = 'x' WHERE nID = 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RewriteToSqlite(QString::fromUtf8(c.jet), FakeSchema).simplified().toStdString(),
                  QString::fromUtf8(c.file).simplified().toStdString())
            << c.name;
        EXPECT_EQ(db::jet::RewriteToServer(QString::fromUtf8(c.jet), FakeSchema)
                      .simplified()
                      .toStdString(),
                  QString::fromUtf8(c.server).simplified().toStdString())
            << c.name;
    }
}
