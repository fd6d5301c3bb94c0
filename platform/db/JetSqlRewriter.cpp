#include "platform/db/JetSqlRewriter.h"

#include "platform/db/ColumnTypes.h"
#include "platform/db/ComError.h"
#include "platform/db/Decimal.h"
#include "platform/db/JetSqlTokenizer.h"
#include "platform/db/JetSqlTyped.h"
#include "platform/db/OleDate.h"

#include <QRegularExpression>
#include <array>
#include <optional>
#include <set>

namespace db::jet {

namespace {

[[noreturn]] void SyntaxError(const QString& what) {
    throw ComError(DB_E_ERRORSINCOMMAND, QStringLiteral("SQL 语句的语法错误：%1").arg(what));
}

// Words and operators that end the operand of an arithmetic or joining expression.
bool IsExpressionBoundary(const Token& t) {
    if (t.kind == TokenKind::Symbol) {
        static const std::array<QStringView, 9> stops = {u",",  u";",  u"=",  u"<", u">",
                                                         u"<>", u"<=", u">=", u"!="};
        for (QStringView s : stops)
            if (t.text == s)
                return true;
        return false;
    }
    if (t.kind != TokenKind::Word)
        return false;
    static const std::array<QLatin1String, 28> words = {
        QLatin1String("SELECT"),  QLatin1String("FROM"),     QLatin1String("WHERE"),
        QLatin1String("AND"),     QLatin1String("OR"),       QLatin1String("NOT"),
        QLatin1String("ON"),      QLatin1String("AS"),       QLatin1String("BY"),
        QLatin1String("HAVING"),  QLatin1String("WHEN"),     QLatin1String("THEN"),
        QLatin1String("ELSE"),    QLatin1String("END"),      QLatin1String("CASE"),
        QLatin1String("LIKE"),    QLatin1String("IS"),       QLatin1String("IN"),
        QLatin1String("BETWEEN"), QLatin1String("SET"),      QLatin1String("VALUES"),
        QLatin1String("JOIN"),    QLatin1String("ORDER"),    QLatin1String("GROUP"),
        QLatin1String("UNION"),   QLatin1String("DISTINCT"), QLatin1String("INTO"),
        QLatin1String("ASC")};
    for (QLatin1String w : words)
        if (t.text.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    return IsWord(t, QLatin1String("DESC"));
}

QString DateLiteral(QStringView token) {
    const std::optional<DATE> date = ParseSqlDateText(token.mid(1, token.size() - 2).toString());
    if (!date)
        SyntaxError(QStringLiteral("日期 %1 无效。").arg(token.toString()));
    return QuoteSqlString(StorageTextOfDate(*date));
}

// A [name] as the server takes it: a plain name unquoted, so that it folds like the
// unbracketed spelling of the same name; any other quoted, in the folded case.
QString ServerName(QStringView token) {
    const QString inner = token.mid(1, token.size() - 2).toString();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (plain.match(inner).hasMatch())
        return inner;
    QString folded = inner.toLower();
    folded.replace(u'"', QLatin1String("\"\""));
    return u'"' + folded + u'"';
}

class Rewriter {
public:
    Rewriter(std::vector<Token> tokens, Dialect dialect, const SchemaLookup& schema)
        : dialect_(dialect), schema_(schema), tokens_(std::move(tokens)), before_(tokens_.size()),
          after_(tokens_.size()), replaced_(tokens_.size()), depth_(tokens_.size()) {}

    QString Run() {
        ComputeDepths();
        CheckSingleStatement();
        const TypedEdits typed =
            RewriteTyped(TokenEdits{tokens_, before_, after_, replaced_}, dialect_, schema_);
        joined_ = typed.decided;
        exact_ = typed.exact;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            const Token& t = tokens_[i];
            if (t.kind == TokenKind::Date)
                replaced_[i] = DateLiteral(t.text);
            else if (t.kind == TokenKind::String && t.text.front() == u'"')
                replaced_[i] = QuoteSqlString(StringLiteralValue(t.text));
            else if (dialect_ == Dialect::Server)
                RewriteForServer(i);
            else if (IsWord(t, QLatin1String("LEFT")) || IsWord(t, QLatin1String("RIGHT")))
                RenameFunction(i);
            if (IsWord(t, QLatin1String("TOP")))
                MoveTopToLimit(i);
            else if (IsSymbol(t, u"+"))
                JoinTexts(i);
            else if (t.kind == TokenKind::Number && dialect_ == Dialect::File)
                ExactNumber(i);
        }
        return Emit();
    }

private:
    // The server has LEFT and RIGHT itself; flags are small integers as in a file; NOW is
    // the local time to the second, as the file's NOW gives it.
    void RewriteForServer(size_t i) {
        const Token& t = tokens_[i];
        if (t.kind == TokenKind::QuotedName)
            replaced_[i] = ServerName(t.text);
        else if (IsWord(t, QLatin1String("TRUE")))
            replaced_[i] = QStringLiteral("1");
        else if (IsWord(t, QLatin1String("FALSE")))
            replaced_[i] = QStringLiteral("0");
        else if (IsWord(t, QLatin1String("NOW")))
            replaced_[i] = QStringLiteral("jet_now");
    }

    void ComputeDepths() {
        int depth = 0;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (IsSymbol(tokens_[i], u")"))
                --depth;
            depth_[i] = depth;
            if (IsSymbol(tokens_[i], u"("))
                ++depth;
        }
    }

    void CheckSingleStatement() {
        for (size_t i = 0; i < tokens_.size(); ++i) {
            if (!IsSymbol(tokens_[i], u";"))
                continue;
            for (size_t j = i + 1; j < tokens_.size(); ++j)
                if (tokens_[j].kind != TokenKind::Space && !IsSymbol(tokens_[j], u";"))
                    SyntaxError(QStringLiteral("在 SQL 语句结尾之后找到字符。"));
            for (size_t j = i; j < tokens_.size(); ++j)
                replaced_[j] = QString(); // the trailing ';' themselves are dropped
            tokens_.resize(i);
            return;
        }
    }

    size_t NextSolid(size_t i) const {
        while (i < tokens_.size() && tokens_[i].kind == TokenKind::Space)
            ++i;
        return i;
    }
    long PrevSolid(long i) const {
        while (i >= 0 && tokens_[size_t(i)].kind == TokenKind::Space)
            --i;
        return i;
    }

    void RenameFunction(size_t i) {
        const size_t next = NextSolid(i + 1);
        if (next < tokens_.size() && IsSymbol(tokens_[next], u"("))
            replaced_[i] = QStringLiteral("JET") + tokens_[i].text.toString().toUpper();
    }

    void MoveTopToLimit(size_t i) {
        const long prev = PrevSolid(long(i) - 1);
        if (prev < 0)
            return;
        const Token& p = tokens_[size_t(prev)];
        if (!IsWord(p, QLatin1String("SELECT")) && !IsWord(p, QLatin1String("DISTINCT")))
            return;
        const size_t count = NextSolid(i + 1);
        if (count >= tokens_.size() || tokens_[count].kind != TokenKind::Number)
            SyntaxError(QStringLiteral("TOP 之后需要一个数目。"));
        replaced_[i] = QString();
        replaced_[count] = QString();
        const int depth = depth_[i];
        size_t end = count + 1;
        while (end < tokens_.size() && depth_[end] >= depth)
            ++end;
        const QString limit = QStringLiteral(" LIMIT ") + tokens_[count].text.toString();
        if (end < tokens_.size())
            before_[end] += limit;
        else
            tail_ += limit;
    }

    // A number literal in the form a DECIMAL of the same value is stored in (see StoredFormOf),
    // so that it stays exact and = finds the stored value. One with more than 15 significant
    // digits becomes a blob of its digits: it may be written into a field and compared with
    // =, <> or IN, and is refused in arithmetic and in comparisons of order, where SQLite
    // would take it as a double.
    void ExactNumber(size_t i) {
        const QStringView text = tokens_[i].text;
        if (replaced_[i] || text.contains(u'e') || text.contains(u'E'))
            return; // taken by TOP, or an exponent: a double
        const std::optional<Decimal> parsed = Decimal::Parse(text);
        if (!parsed || parsed->Normalized().SignificantDigits() <= kExactDoubleDigits)
            return; // beyond 96 bits a double, as Jet takes it; short ones SQLite reads exactly
        long sign = -1;
        const long prev = PrevSolid(long(i) - 1);
        if (prev >= 0 && IsSymbol(tokens_[size_t(prev)], u"-") && IsUnary(prev))
            sign = prev;
        const Decimal value(parsed->Hi32(), parsed->Lo64(), parsed->Scale(), sign >= 0);
        const StoredDecimal stored = StoredFormOf(value);
        if (stored.storage == SQLITE_INTEGER) {
            if (text.contains(u'.')) // SQLite would read 12345678901234567.0 as a double
                replaced_[i] =
                    QString::number(stored.integer < 0 ? -stored.integer : stored.integer);
            return;
        }
        const long before = sign >= 0 ? PrevSolid(sign - 1) : prev;
        const size_t after = NextSolid(i + 1);
        if (!exact_.count(i) && ((before >= 0 && RefusesLongNumberAfter(size_t(before))) ||
                                 (after < tokens_.size() && IsArithmeticOrOrder(tokens_[after]))))
            SyntaxError(QStringLiteral("数值 %1 的有效数字多于 15 位，只能写入字段或用 =、<>、IN "
                                       "比较，不能参加运算或大小比较。")
                            .arg(QString::fromLatin1(stored.digits)));
        if (sign >= 0)
            replaced_[size_t(sign)] = QString();
        replaced_[i] = QStringLiteral("X'") + QString::fromLatin1(stored.digits.toHex()) + u'\'';
    }

    // Whether the '-' at index i is a sign rather than a subtraction.
    bool IsUnary(long i) const {
        const long prev = PrevSolid(i - 1);
        if (prev < 0)
            return true;
        const Token& p = tokens_[size_t(prev)];
        if (p.kind == TokenKind::Symbol)
            return !IsSymbol(p, u")");
        return p.kind == TokenKind::Word && IsExpressionBoundary(p);
    }

    static bool IsArithmeticOrOrder(const Token& t) {
        static const std::array<QStringView, 12> symbols = {u"+", u"-", u"*", u"/", u"\\", u"^",
                                                            u"%", u"&", u"<", u">", u"<=", u">="};
        if (t.kind == TokenKind::Symbol) {
            for (QStringView s : symbols)
                if (t.text == s)
                    return true;
            return t.text == u"||";
        }
        return IsWord(t, QLatin1String("MOD"));
    }
    bool RefusesLongNumberAfter(size_t i) const {
        const Token& t = tokens_[i];
        if (IsArithmeticOrOrder(t) || IsWord(t, QLatin1String("BETWEEN")))
            return true;
        if (!IsWord(t, QLatin1String("AND")))
            return false;
        // The upper bound of a BETWEEN: the AND follows it at the same depth.
        for (long k = long(i) - 1; k >= 0; --k) {
            const Token& b = tokens_[size_t(k)];
            if (depth_[size_t(k)] < depth_[i])
                return false;
            if (depth_[size_t(k)] > depth_[i])
                continue;
            if (IsWord(b, QLatin1String("BETWEEN")))
                return true;
            if (IsWord(b, QLatin1String("AND")) || IsWord(b, QLatin1String("OR")) ||
                IsWord(b, QLatin1String("WHERE")) || IsWord(b, QLatin1String("ON")) ||
                IsWord(b, QLatin1String("HAVING")) || IsSymbol(b, u","))
                return false;
        }
        return false;
    }

    // The operands of the run of '+' around the one at plus, at its depth.
    void JoinTexts(size_t plus) {
        if (joined_.count(plus))
            return;
        const int depth = depth_[plus];
        long first = long(plus) - 1;
        while (first >= 0 && depth_[size_t(first)] >= depth &&
               !(depth_[size_t(first)] == depth && IsExpressionBoundary(tokens_[size_t(first)])))
            --first;
        size_t last = plus + 1;
        while (last < tokens_.size() && depth_[last] >= depth &&
               !(depth_[last] == depth && IsExpressionBoundary(tokens_[last])))
            ++last;
        // Split [first + 1, last) at its binary '+' of this depth.
        std::vector<std::pair<size_t, size_t>> operands;
        std::vector<size_t> pluses;
        size_t start = size_t(first + 1);
        for (size_t k = start; k < last; ++k) {
            if (depth_[k] == depth && IsSymbol(tokens_[k], u"+") && HasSolid(start, k)) {
                operands.push_back({start, k});
                pluses.push_back(k);
                start = k + 1;
            }
        }
        operands.push_back({start, last});
        bool text = false;
        for (auto [a, b] : operands)
            text = text || IsSingleString(a, b);
        for (size_t k : pluses)
            joined_.insert(k);
        if (!text)
            return;
        for (size_t k : pluses)
            replaced_[k] = QStringLiteral("||");
        for (auto [a, b] : operands) {
            const size_t s = NextSolid(a);
            long e = PrevSolid(long(b) - 1);
            if (s >= b || e < long(s))
                SyntaxError(QStringLiteral("+ 运算缺少操作数。"));
            before_[s].prepend(u'(');
            after_[size_t(e)].append(u')');
        }
    }

    bool HasSolid(size_t a, size_t b) const { return NextSolid(a) < b; }
    bool IsSingleString(size_t a, size_t b) const {
        const size_t s = NextSolid(a);
        return s < b && tokens_[s].kind == TokenKind::String && NextSolid(s + 1) >= b;
    }

    QString Emit() const {
        QString out;
        for (size_t i = 0; i < tokens_.size(); ++i) {
            out += before_[i];
            const QString text = replaced_[i] ? *replaced_[i] : tokens_[i].text.toString();
            // Jet has no comments: keep "--" and "/*" as two operators.
            if (!text.isEmpty() && !out.isEmpty() &&
                ((out.back() == u'-' && text.front() == u'-') ||
                 (out.back() == u'/' && text.front() == u'*')))
                out += u' ';
            out += text;
            out += after_[i];
        }
        return out + tail_;
    }

    Dialect dialect_;
    const SchemaLookup& schema_;
    std::vector<Token> tokens_;
    std::vector<QString> before_;
    std::vector<QString> after_;
    std::vector<std::optional<QString>> replaced_;
    std::vector<int> depth_;
    std::set<size_t> joined_; // '+' whose meaning is settled
    std::set<size_t> exact_;  // numbers an exact decimal function takes
    QString tail_;
};

} // namespace

QString RewriteToSqlite(QStringView jetSql, const SchemaLookup& schema) {
    return Rewriter(Tokenize(jetSql), Dialect::File, schema).Run();
}

QString RewriteToServer(QStringView jetSql, const SchemaLookup& schema) {
    return Rewriter(Tokenize(jetSql), Dialect::Server, schema).Run();
}

} // namespace db::jet
