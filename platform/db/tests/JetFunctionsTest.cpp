#include "DataSetFixture.h"

namespace {

struct FunctionCase {
    const char* expression;
    const char* result; // as text; "(null)" for NULL
};

class JetFunctions : public DataSetTest {
protected:
    QString Eval(const char* expression) {
        db::RecordsetPtr rs = Query(QStringLiteral("SELECT %1 AS r FROM Job WHERE nID=1")
                                        .arg(QString::fromUtf8(expression)));
        const db::Variant v = rs->GetCollect("r");
        return v.IsNull() ? QStringLiteral("(null)") : v.ToString();
    }
};

} // namespace

TEST_F(JetFunctions, CountCharactersAndReadStoredDates) {
    const FunctionCase cases[] = {
        {"LEN('人事科')", "3"},
        {"LEN(sName)", "3"}, // 工程师
        {"LEN('')", "0"},
        {"LEN(NULL)", "(null)"},
        {"LEFT('人事科A', 2)", "人事"},
        {"Left('ab', 5)", "ab"},
        {"RIGHT('人事科A', 2)", "科A"},
        {"MID('人事科A', 2, 2)", "事科"},
        {"MID('人事科A', 3)", "科A"},
        {"UCASE('abc')", "ABC"},
        {"LCASE('DEF')", "def"},
        {"YEAR(#2006-03-09 14:20#)", "2006"},
        {"MONTH('2006-03-09 14:20:00')", "3"},
        {"DAY(#2006-03-09#)", "9"},
        {"HOUR(#2006-03-09 14:20#) * 100 + MINUTE(#2006-03-09 14:20#)", "1420"},
        {"YEAR(NULL)", "(null)"},
        {"IIF(LEN(sName)>2, 'long', 'short')", "long"},
        {"'No.' + sCode + '-' + sName", "No.J1-工程师"},
    };
    for (const FunctionCase& c : cases)
        EXPECT_EQ(Eval(c.expression).toStdString(), c.result) << c.expression;
    EXPECT_EQ(Eval("NOW()").size(), 19);
    EXPECT_THROW(Eval("LEFT('abc', -1)"), db::ComError);
}

TEST_F(JetFunctions, BracketsInLikeAreOrdinaryCharacters) {
    conn_->Execute(QStringLiteral("UPDATE Job SET sName='A[Q]B' WHERE nID=1"));
    conn_->Execute(QStringLiteral("UPDATE Job SET sName='AQB' WHERE nID=2"));
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Job WHERE sName LIKE '%[Q]%'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Job WHERE sName LIKE 'a_q%'")), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT * FROM Job WHERE sName LIKE '%q%'")), 2);
}
