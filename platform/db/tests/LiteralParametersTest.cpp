// Values compared with are taken out of a statement as parameters only where the statement
// means the same and names its results the same either way.
#include "DataSetFixture.h"

#include "platform/db/LiteralParameters.h"

namespace {

struct Case {
    const char* sql;
    const char* expected; // nullptr: stays as written
    QStringList values;
};

QString Shown(const db::LiteralValue& v) {
    return v.text ? QStringLiteral("'%1'").arg(QString::fromUtf8(v.utf8))
                  : QString::number(v.integer);
}

const Case kCases[] = {
    {"SELECT nID FROM Person WHERE nID<>-1 AND sCode='P''1'",
     "SELECT nID FROM Person WHERE nID<>-1 AND sCode=?",
     {QStringLiteral("'P'1'")}},
    {"SELECT * FROM Department WHERE nID=5",
     "SELECT * FROM Department WHERE nID=?",
     {QStringLiteral("5")}},
    {"SELECT * FROM A AS x WHERE x.nID >= 2 AND [sName] <> '张三'",
     "SELECT * FROM A AS x WHERE x.nID >= ? AND [sName] <> ?",
     {QStringLiteral("2"), QStringLiteral("'张三'")}},
    {"SELECT * FROM LevyxBill WHERE dtBill<'2006-03-09 00:00:00'",
     "SELECT * FROM LevyxBill WHERE dtBill<?",
     {QStringLiteral("'2006-03-09 00:00:00'")}},
    {"SELECT * FROM Person WHERE nJobID IN (SELECT nID FROM Job WHERE sName='a')",
     "SELECT * FROM Person WHERE nJobID IN (SELECT nID FROM Job WHERE sName=?)",
     {QStringLiteral("'a'")}},
    {"SELECT (SELECT COUNT(*) FROM InOut WHERE nID=12) AS nStays, nID FROM Person WHERE "
     "nSex=1",
     "SELECT (SELECT COUNT(*) FROM InOut WHERE nID=?) AS nStays, nID FROM Person WHERE "
     "nSex=?",
     {QStringLiteral("12"), QStringLiteral("1")}},
    {"UPDATE Person SET sName='x' WHERE nID=3",
     "UPDATE Person SET sName=? WHERE nID=?",
     {QStringLiteral("'x'"), QStringLiteral("3")}},
    {"DELETE FROM Person WHERE nID=3", "DELETE FROM Person WHERE nID=?", {QStringLiteral("3")}},
    // A result without a name of its own is named after its text.
    {"SELECT nSex=0, (SELECT COUNT(*) FROM InOut WHERE nID=12) FROM Person WHERE nID=4",
     "SELECT nSex=0, (SELECT COUNT(*) FROM InOut WHERE nID=12) FROM Person WHERE nID=?",
     {QStringLiteral("4")}},
    // Constants compared with constants are folded by SQLite; LIKE patterns, lists and
    // positions (ORDER BY 1) mean more than their value.
    {"SELECT * FROM Person WHERE 1=0", nullptr, {}},
    {"SELECT * FROM Person WHERE LEN(sName)=3 OR sName LIKE 'a%' OR nID IN (1, 2) ORDER BY 1",
     nullptr,
     {}},
    // Numbers other than small whole ones and blobs stay.
    {"SELECT * FROM DecimalProbe WHERE decV=1.5 OR decV=1234567890 OR decV=X'00'", nullptr, {}},
    // A text joined with + (a + 'x' joins texts), dates and texts in double quotes stay.
    {"SELECT * FROM Person WHERE sName=\"x\" OR sCode='P' + sName OR dtIn=#2006-01-01#",
     nullptr,
     {}},
    {"INSERT INTO Person (sCode) SELECT sCode FROM Person WHERE nID=1", nullptr, {}},
    {"CREATE TABLE T (a INTEGER DEFAULT 1 CHECK (a=1))", nullptr, {}},
};

} // namespace

TEST(LiteralParametersTest, OnlyValuesAColumnIsComparedWithBecomeParameters) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.sql);
        const db::ParameterizedSql p = db::ParameterizeLiterals(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, c.expected ? QString::fromUtf8(c.expected) : QString());
        QStringList values;
        for (const db::LiteralValue& v : p.values)
            values << Shown(v);
        EXPECT_EQ(values, c.values);
    }
}

namespace {

QStringList Shown(const db::ParameterizedSql& p) {
    QStringList shown{p.sql};
    for (const db::LiteralValue& v : p.values)
        shown << Shown(v);
    return shown;
}

// The text with what every single-quoted literal holds replaced by inner.
QString WithLiterals(const QString& sql, const QString& inner) {
    std::vector<db::QuotedLiteral> literals;
    EXPECT_TRUE(db::FindQuotedLiterals(sql, literals));
    QString out = sql;
    for (auto l = literals.rbegin(); l != literals.rend(); ++l)
        out.replace(l->start + 1, l->length - 2, inner);
    return out;
}

} // namespace

// Texts that differ only in what their single-quoted literals hold are taken apart alike, so
// that the first of them serves the others; quotes inside names, double-quoted texts and
// dates are no literals.
TEST(LiteralParametersTest, ATextOfAShapeMetBeforeIsTakenApartAsItselfWouldBe) {
    std::vector<QString> texts;
    for (const Case& c : kCases)
        texts.push_back(QString::fromUtf8(c.sql));
    texts.push_back(QStringLiteral("SELECT * FROM [it's] WHERE sName='x' AND s2=\"it's\" AND "
                                   "d=#2006-01-01# AND `a'b`=1 AND c<>'y' AND nID=7"));
    texts.push_back(QStringLiteral("SELECT EXISTS(SELECT nID FROM Person WHERE nID<>-1 AND "
                                   "sCode='P1') AS bFound0, EXISTS(SELECT nID FROM Job WHERE "
                                   "nID=3) AS bFound1"));
    const QString inners[] = {QString(), QStringLiteral("x''y"), QStringLiteral("a=b OR 1"),
                              QStringLiteral("[#\"`"), QStringLiteral("张三")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        db::LiteralTemplate shape;
        db::ParameterizeLiterals(text, &shape);
        ASSERT_TRUE(shape.valid);
        std::vector<db::QuotedLiteral> first;
        ASSERT_TRUE(db::FindQuotedLiterals(text, first));
        for (const QString& inner : inners) {
            const QString other = WithLiterals(text, inner);
            SCOPED_TRACE(other.toStdString());
            std::vector<db::QuotedLiteral> literals;
            ASSERT_TRUE(db::FindQuotedLiterals(other, literals));
            EXPECT_EQ(db::LiteralShape(other, literals), db::LiteralShape(text, first));
            EXPECT_EQ(Shown(db::ApplyLiteralTemplate(shape, other, literals)),
                      Shown(db::ParameterizeLiterals(other)));
        }
    }
    std::vector<db::QuotedLiteral> literals;
    for (const char* open : {"SELECT 'a", "SELECT [a", "SELECT #2006", "SELECT \"a", "SELECT `a"})
        EXPECT_FALSE(db::FindQuotedLiterals(QString::fromUtf8(open), literals)) << open;
}

// Texts that differ in their values share one statement and each reads its own rows; a
// result named after its text keeps the name.
TEST_F(DataSetTest, TextsDifferingInTheirValuesReadTheirOwnRows) {
    const struct {
        const char* code;
        QString name; // empty: no such person
    } people[] = {{"P001", QStringLiteral("张三")},
                  {"P002", QStringLiteral("李四")},
                  {"p003", QStringLiteral("王五")}, // texts compare without case
                  {"P0'4", QString()}};
    for (int round = 0; round < 3; ++round)
        for (const auto& person : people) {
            QString code = QString::fromLatin1(person.code);
            code.replace(u'\'', QStringLiteral("''"));
            db::RecordsetPtr rs = Query(
                QStringLiteral("SELECT sName, nSex=0 FROM Person WHERE nID<>-1 AND sCode='%1'")
                    .arg(code));
            ASSERT_EQ(bool(rs->adoEOF), person.name.isEmpty()) << person.code;
            if (!person.name.isEmpty()) {
                EXPECT_EQ(rs->GetCollect("sName").ToString(), person.name);
            }
            // Named as Jet names an unnamed result, whatever values the text holds.
            EXPECT_EQ(rs->GetFields()->GetItem(1)->GetName(), QStringLiteral("Expr1000"));
        }
}
