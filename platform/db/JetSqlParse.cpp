#include "platform/db/JetSqlParse.h"

namespace db::jet {

namespace {

struct Unparsed {};

bool IsKeyword(const Token& t) {
    return IsAnyWord(
        t, {QLatin1String("SELECT"),   QLatin1String("FROM"),   QLatin1String("WHERE"),
            QLatin1String("GROUP"),    QLatin1String("BY"),     QLatin1String("HAVING"),
            QLatin1String("ORDER"),    QLatin1String("UNION"),  QLatin1String("ALL"),
            QLatin1String("DISTINCT"), QLatin1String("AS"),     QLatin1String("ON"),
            QLatin1String("JOIN"),     QLatin1String("INNER"),  QLatin1String("OUTER"),
            QLatin1String("CROSS"),    QLatin1String("AND"),    QLatin1String("OR"),
            QLatin1String("NOT"),      QLatin1String("IN"),     QLatin1String("IS"),
            QLatin1String("NULL"),     QLatin1String("LIKE"),   QLatin1String("BETWEEN"),
            QLatin1String("CASE"),     QLatin1String("WHEN"),   QLatin1String("THEN"),
            QLatin1String("ELSE"),     QLatin1String("END"),    QLatin1String("EXISTS"),
            QLatin1String("INTO"),     QLatin1String("VALUES"), QLatin1String("SET"),
            QLatin1String("ASC"),      QLatin1String("DESC"),   QLatin1String("TOP"),
            QLatin1String("LIMIT"),    QLatin1String("ESCAPE"), QLatin1String("DISTINCTROW"),
            QLatin1String("PERCENT")});
}

QString NameOf(const Token& t) {
    if (t.kind == TokenKind::QuotedName)
        return t.text.mid(1, t.text.size() - 2).toString();
    return t.text.toString();
}

class Parser {
public:
    explicit Parser(const std::vector<Token>& tokens) : tokens_(tokens) {
        for (size_t i = 0; i < tokens.size(); ++i)
            if (tokens[i].kind != TokenKind::Space)
                solid_.push_back(i);
    }

    Statement Run() {
        if (IsWordAt(0, "SELECT")) {
            st_.kind = StatementKind::Select;
            ParseSelect(-1);
        } else if (IsWordAt(0, "INSERT")) {
            ParseInsert();
        } else if (IsWordAt(0, "UPDATE")) {
            ParseUpdate();
        } else if (IsWordAt(0, "DELETE")) {
            ParseDelete();
        } else {
            throw Unparsed{};
        }
        if (pos_ != solid_.size())
            throw Unparsed{};
        return std::move(st_);
    }

private:
    // The token at solid position p (past the end: none).
    const Token* At(size_t p) const { return p < solid_.size() ? &tokens_[solid_[p]] : nullptr; }
    bool IsWordAt(size_t offset, const char* word) const {
        const Token* t = At(pos_ + offset);
        return t && IsWord(*t, QLatin1String(word));
    }
    bool IsSymbolAt(size_t offset, QStringView symbol) const {
        const Token* t = At(pos_ + offset);
        return t && IsSymbol(*t, symbol);
    }
    size_t Index() const {
        if (pos_ >= solid_.size())
            throw Unparsed{};
        return solid_[pos_];
    }
    size_t Take() {
        const size_t i = Index();
        ++pos_;
        return i;
    }
    size_t Expect(const char* word) {
        if (!IsWordAt(0, word))
            throw Unparsed{};
        return Take();
    }
    size_t ExpectSymbol(QStringView symbol) {
        if (!IsSymbolAt(0, symbol))
            throw Unparsed{};
        return Take();
    }
    size_t LastTaken() const { return solid_[pos_ - 1]; }

    int Add(Node n) {
        st_.nodes.push_back(std::move(n));
        return int(st_.nodes.size() - 1);
    }
    Node& N(int i) { return st_.nodes[size_t(i)]; }

    // A name of a table: name, [name] or schema.name.
    QString TableName() {
        const Token* t = At(pos_);
        if (!t || (t->kind != TokenKind::Word && t->kind != TokenKind::QuotedName) ||
            (t->kind == TokenKind::Word && IsKeyword(*t)))
            throw Unparsed{};
        QString name = NameOf(tokens_[Take()]);
        if (IsSymbolAt(0, u".")) {
            Take();
            const Token* n = At(pos_);
            if (!n || (n->kind != TokenKind::Word && n->kind != TokenKind::QuotedName))
                throw Unparsed{};
            name = NameOf(tokens_[Take()]);
        }
        return name;
    }

    // An alias after AS, or a bare name that is no keyword.
    std::optional<QString> Alias() {
        if (IsWordAt(0, "AS")) {
            Take();
            const Token* t = At(pos_);
            if (!t || (t->kind != TokenKind::Word && t->kind != TokenKind::QuotedName &&
                       t->kind != TokenKind::String))
                throw Unparsed{};
            Take();
            return t->kind == TokenKind::String ? StringLiteralValue(t->text) : NameOf(*t);
        }
        const Token* t = At(pos_);
        if (t && (t->kind == TokenKind::QuotedName ||
                  (t->kind == TokenKind::Word && !IsKeyword(*t) &&
                   !IsWord(*t, QLatin1String("LEFT")) && !IsWord(*t, QLatin1String("RIGHT"))))) {
            Take();
            return NameOf(*t);
        }
        return std::nullopt;
    }

    int NewSelect(int parent) {
        Select s;
        s.parent = parent;
        st_.selects.push_back(s);
        return int(st_.selects.size() - 1);
    }
    Select& S(int i) { return st_.selects[size_t(i)]; }
    // An expression into a list of the select (parsing it may add selects, moving them).
    void ParseInto(int self, std::vector<int> Select::*list) {
        const int expr = ParseExpr();
        (S(self).*list).push_back(expr);
    }

    int ParseSelect(int parent) {
        const int self = NewSelect(parent);
        const int saved = scope_;
        scope_ = self;
        Expect("SELECT");
        while (IsWordAt(0, "DISTINCT") || IsWordAt(0, "ALL") || IsWordAt(0, "DISTINCTROW"))
            Take();
        if (IsWordAt(0, "TOP")) {
            Take();
            Take(); // the count
            if (IsWordAt(0, "PERCENT"))
                Take();
        }
        for (;;) {
            SelectItem item;
            item.node = ParseExpr();
            if (std::optional<QString> alias = Alias()) {
                item.named = true;
                item.alias = *alias;
            }
            item.last = LastTaken();
            S(self).items.push_back(item);
            if (!IsSymbolAt(0, u","))
                break;
            Take();
        }
        if (IsWordAt(0, "FROM")) {
            Take();
            for (;;) {
                ParseJoinChain(self);
                if (!IsSymbolAt(0, u","))
                    break;
                Take();
            }
        }
        if (IsWordAt(0, "WHERE")) {
            Take();
            ParseInto(self, &Select::conditions);
        }
        if (IsWordAt(0, "GROUP")) {
            Take();
            Expect("BY");
            ParseInto(self, &Select::groupBy);
            while (IsSymbolAt(0, u",")) {
                Take();
                ParseInto(self, &Select::groupBy);
            }
        }
        if (IsWordAt(0, "HAVING")) {
            Take();
            ParseInto(self, &Select::conditions);
        }
        if (IsWordAt(0, "UNION")) {
            Take();
            if (IsWordAt(0, "ALL"))
                Take();
            const int next = ParseSelect(parent);
            S(self).next = next;
        }
        if (IsWordAt(0, "ORDER")) {
            Take();
            Expect("BY");
            for (;;) {
                OrderTerm term;
                term.node = ParseExpr();
                term.last = LastTaken();
                if (IsWordAt(0, "ASC") || IsWordAt(0, "DESC")) {
                    term.descending = IsWordAt(0, "DESC");
                    term.last = Take();
                }
                S(self).orderBy.push_back(term);
                if (!IsSymbolAt(0, u","))
                    break;
                Take();
            }
        }
        scope_ = saved;
        return self;
    }

    // table [AS alias] | (SELECT ...) [AS] alias | (join chain), then JOIN ... ON ... links.
    void ParseJoinChain(int self) {
        ParseFromPrimary(self);
        for (;;) {
            size_t k = 0;
            bool outer = false;
            while (IsWordAt(k, "LEFT") || IsWordAt(k, "RIGHT") || IsWordAt(k, "INNER") ||
                   IsWordAt(k, "OUTER") || IsWordAt(k, "CROSS") || IsWordAt(k, "FULL")) {
                outer = outer || IsWordAt(k, "LEFT") || IsWordAt(k, "RIGHT") ||
                        IsWordAt(k, "FULL") || IsWordAt(k, "OUTER");
                ++k;
            }
            if (!IsWordAt(k, "JOIN"))
                return;
            if (outer)
                S(self).outerJoin = true;
            pos_ += k + 1;
            ParseFromPrimary(self);
            if (IsWordAt(0, "ON")) {
                Take();
                ParseInto(self, &Select::conditions);
            }
        }
    }

    void ParseFromPrimary(int self) {
        if (IsSymbolAt(0, u"(")) {
            Take();
            if (IsWordAt(0, "SELECT")) {
                ParseSelect(self);
                ExpectSymbol(u")");
                std::optional<QString> alias = Alias();
                S(self).from.push_back({alias.value_or(QString()), QString()});
                return;
            }
            ParseJoinChain(self);
            ExpectSymbol(u")");
            return;
        }
        const QString table = TableName();
        const std::optional<QString> alias = Alias();
        S(self).from.push_back({alias.value_or(table), table});
    }

    void ParseInsert() {
        st_.kind = StatementKind::Insert;
        Expect("INSERT");
        Expect("INTO");
        st_.table = TableName();
        const int self = NewSelect(-1);
        S(self).from.push_back({st_.table, st_.table});
        scope_ = self;
        if (IsSymbolAt(0, u"(")) {
            Take();
            for (;;) {
                const Token* t = At(pos_);
                if (!t || (t->kind != TokenKind::Word && t->kind != TokenKind::QuotedName))
                    throw Unparsed{};
                st_.columns.push_back(NameOf(tokens_[Take()]));
                if (!IsSymbolAt(0, u","))
                    break;
                Take();
            }
            ExpectSymbol(u")");
        }
        if (IsWordAt(0, "VALUES")) {
            Take();
            ExpectSymbol(u"(");
            for (;;) {
                st_.values.push_back(ParseExpr());
                if (!IsSymbolAt(0, u","))
                    break;
                Take();
            }
            ExpectSymbol(u")");
            return;
        }
        st_.insertSelect = ParseSelect(-1);
    }

    void ParseUpdate() {
        st_.kind = StatementKind::Update;
        Expect("UPDATE");
        st_.table = TableName();
        const int self = NewSelect(-1);
        S(self).from.push_back({st_.table, st_.table});
        scope_ = self;
        Expect("SET");
        for (;;) {
            QString column = TableName(); // a column, perhaps qualified
            st_.columns.push_back(column);
            ExpectSymbol(u"=");
            st_.values.push_back(ParseExpr());
            if (!IsSymbolAt(0, u","))
                break;
            Take();
        }
        if (IsWordAt(0, "WHERE")) {
            Take();
            ParseInto(self, &Select::conditions);
        }
    }

    void ParseDelete() {
        st_.kind = StatementKind::Delete;
        Expect("DELETE");
        if (IsSymbolAt(0, u"*"))
            Take();
        Expect("FROM");
        st_.table = TableName();
        const int self = NewSelect(-1);
        S(self).from.push_back({st_.table, st_.table});
        scope_ = self;
        if (IsWordAt(0, "WHERE")) {
            Take();
            ParseInto(self, &Select::conditions);
        }
    }

    // Jet's order, loosest first: OR, AND, NOT, comparisons, &, + -, * / \ MOD, ^, signs.
    int ParseExpr() { return ParseOr(); }

    int Joined(NodeKind kind, int left, size_t op, int right) {
        Node n(kind);
        n.first = N(left).first;
        n.last = N(right).last;
        n.op = op;
        n.kids = {left, right};
        return Add(std::move(n));
    }

    int ParseOr() {
        int left = ParseAnd();
        while (IsWordAt(0, "OR")) {
            const size_t op = Take();
            left = Joined(NodeKind::Logic, left, op, ParseAnd());
        }
        return left;
    }

    int ParseAnd() {
        int left = ParseNot();
        while (IsWordAt(0, "AND")) {
            const size_t op = Take();
            left = Joined(NodeKind::Logic, left, op, ParseNot());
        }
        return left;
    }

    int ParseNot() {
        if (!IsWordAt(0, "NOT") || IsWordAt(1, "IN") || IsWordAt(1, "LIKE") ||
            IsWordAt(1, "BETWEEN"))
            return ParseComparison();
        Node n(NodeKind::Not);
        n.op = n.first = Take();
        const int operand = ParseNot();
        n.kids = {operand};
        n.last = N(operand).last;
        return Add(std::move(n));
    }

    int ParseComparison() {
        const int left = ParseConcat();
        const Token* t = At(pos_);
        if (!t)
            return left;
        static const QStringView compares[] = {u"=", u"<>", u"!=", u"<", u">", u"<=", u">="};
        for (QStringView c : compares)
            if (IsSymbol(*t, c)) {
                const size_t op = Take();
                return Joined(NodeKind::Compare, left, op, ParseConcat());
            }
        size_t negation = kNoToken;
        if (IsWordAt(0, "NOT") &&
            (IsWordAt(1, "LIKE") || IsWordAt(1, "BETWEEN") || IsWordAt(1, "IN")))
            negation = Take();
        if (IsWordAt(0, "LIKE")) {
            const size_t op = Take();
            const int n = Joined(NodeKind::Like, left, op, ParseConcat());
            N(n).op2 = negation;
            return n;
        }
        if (IsWordAt(0, "BETWEEN")) {
            Node n(NodeKind::Between);
            n.op = Take();
            n.op3 = negation;
            const int low = ParseConcat();
            n.op2 = Expect("AND");
            const int high = ParseConcat();
            n.kids = {left, low, high};
            n.first = N(left).first;
            n.last = N(high).last;
            return Add(std::move(n));
        }
        if (IsWordAt(0, "IN")) {
            Node n(NodeKind::In);
            n.op = Take();
            n.op3 = negation;
            ExpectSymbol(u"(");
            n.kids = {left};
            if (IsWordAt(0, "SELECT")) {
                n.select = ParseSelect(scope_);
            } else {
                for (;;) {
                    n.kids.push_back(ParseExpr());
                    if (!IsSymbolAt(0, u","))
                        break;
                    Take();
                }
            }
            n.last = ExpectSymbol(u")");
            n.first = N(left).first;
            return Add(std::move(n));
        }
        if (negation != kNoToken)
            throw Unparsed{};
        if (IsWordAt(0, "IS")) {
            Node n(NodeKind::IsNull);
            n.op = Take();
            if (IsWordAt(0, "NOT"))
                Take();
            n.last = Expect("NULL");
            n.first = N(left).first;
            n.kids = {left};
            return Add(std::move(n));
        }
        return left;
    }

    int ParseConcat() {
        int left = ParseAdditive();
        while (IsSymbolAt(0, u"&") || IsSymbolAt(0, u"||")) {
            const size_t op = Take();
            left = Joined(NodeKind::Binary, left, op, ParseAdditive());
        }
        return left;
    }

    int ParseAdditive() {
        int left = ParseMultiplicative();
        while (IsSymbolAt(0, u"+") || IsSymbolAt(0, u"-")) {
            const size_t op = Take();
            left = Joined(NodeKind::Binary, left, op, ParseMultiplicative());
        }
        return left;
    }

    int ParseMultiplicative() {
        int left = ParsePower();
        while (IsSymbolAt(0, u"*") || IsSymbolAt(0, u"/") || IsSymbolAt(0, u"\\") ||
               IsSymbolAt(0, u"%") || IsWordAt(0, "MOD")) {
            const size_t op = Take();
            left = Joined(NodeKind::Binary, left, op, ParsePower());
        }
        return left;
    }

    int ParsePower() {
        int left = ParseUnary();
        while (IsSymbolAt(0, u"^")) {
            const size_t op = Take();
            left = Joined(NodeKind::Binary, left, op, ParseUnary());
        }
        return left;
    }

    int ParseUnary() {
        if (IsSymbolAt(0, u"-") || IsSymbolAt(0, u"+")) {
            const size_t op = Take();
            const Token* next = At(pos_);
            if (next && next->kind == TokenKind::Number && IsSymbol(tokens_[op], u"-")) {
                Node n(NodeKind::Number);
                n.first = op;
                n.last = Take();
                return Add(std::move(n));
            }
            Node n(NodeKind::Unary);
            n.first = n.op = op;
            const int operand = ParseUnary();
            n.kids = {operand};
            n.last = N(operand).last;
            return Add(std::move(n));
        }
        return ParsePrimary();
    }

    int Leaf(NodeKind kind) {
        Node n(kind);
        n.first = n.last = Take();
        return Add(std::move(n));
    }

    int ParsePrimary() {
        const Token* t = At(pos_);
        if (!t)
            throw Unparsed{};
        switch (t->kind) {
        case TokenKind::Number:
            return Leaf(NodeKind::Number);
        case TokenKind::String:
            return Leaf(NodeKind::String);
        case TokenKind::Date:
            return Leaf(NodeKind::Date);
        case TokenKind::QuotedName:
            return ParseName();
        case TokenKind::Symbol:
            if (IsSymbol(*t, u"?"))
                return Leaf(NodeKind::Param);
            if (IsSymbol(*t, u"*"))
                return Leaf(NodeKind::Star);
            if (IsSymbol(*t, u"("))
                return ParseParen();
            throw Unparsed{};
        case TokenKind::Word:
            break;
        default:
            throw Unparsed{};
        }
        if (IsWord(*t, QLatin1String("NULL")))
            return Leaf(NodeKind::Null);
        if (IsWord(*t, QLatin1String("TRUE")) || IsWord(*t, QLatin1String("FALSE")))
            return Leaf(NodeKind::Boolean);
        if (IsWord(*t, QLatin1String("CASE")))
            return ParseCase();
        if (IsWord(*t, QLatin1String("EXISTS"))) {
            Node n(NodeKind::Exists);
            n.first = Take();
            ExpectSymbol(u"(");
            n.select = ParseSelect(scope_);
            n.last = ExpectSymbol(u")");
            return Add(std::move(n));
        }
        if (IsSymbolAt(1, u"("))
            return ParseCall();
        if (IsKeyword(*t))
            throw Unparsed{};
        return ParseName();
    }

    int ParseName() {
        Node n(NodeKind::Column);
        n.first = n.last = Take();
        n.name = NameOf(tokens_[n.first]);
        n.scope = scope_;
        if (IsSymbolAt(0, u".")) {
            Take();
            n.qualifier = n.name;
            const Token* t = At(pos_);
            if (t && IsSymbol(*t, u"*")) {
                n.kind = NodeKind::Star;
                n.last = Take();
                return Add(std::move(n));
            }
            if (!t || (t->kind != TokenKind::Word && t->kind != TokenKind::QuotedName))
                throw Unparsed{};
            n.last = Take();
            n.name = NameOf(tokens_[n.last]);
        }
        return Add(std::move(n));
    }

    int ParseCall() {
        Node n(NodeKind::Call);
        n.first = n.op = Take();
        n.name = tokens_[n.first].text.toString().toUpper();
        ExpectSymbol(u"(");
        if (IsSymbolAt(0, u")")) {
            n.last = Take();
            return Add(std::move(n));
        }
        if (IsWordAt(0, "DISTINCT"))
            Take();
        if (n.name == QLatin1String("CAST"))
            throw Unparsed{};
        for (;;) {
            n.kids.push_back(ParseExpr());
            if (!IsSymbolAt(0, u","))
                break;
            Take();
        }
        n.last = ExpectSymbol(u")");
        return Add(std::move(n));
    }

    int ParseParen() {
        const size_t open = Take();
        if (IsWordAt(0, "SELECT")) {
            Node n(NodeKind::Subquery);
            n.first = open;
            n.select = ParseSelect(scope_);
            n.last = ExpectSymbol(u")");
            return Add(std::move(n));
        }
        Node n(NodeKind::Paren);
        n.first = open;
        n.kids = {ParseExpr()};
        n.last = ExpectSymbol(u")");
        return Add(std::move(n));
    }

    int ParseCase() {
        Node n(NodeKind::Case);
        n.first = Take();
        if (!IsWordAt(0, "WHEN")) {
            n.caseHasBase = true;
            n.kids.push_back(ParseExpr());
        }
        while (IsWordAt(0, "WHEN")) {
            Take();
            n.kids.push_back(ParseExpr());
            Expect("THEN");
            n.kids.push_back(ParseExpr());
        }
        if (IsWordAt(0, "ELSE")) {
            Take();
            n.kids.push_back(ParseExpr());
        }
        n.last = Expect("END");
        return Add(std::move(n));
    }

    const std::vector<Token>& tokens_;
    std::vector<size_t> solid_;
    size_t pos_ = 0;
    int scope_ = -1;
    Statement st_;
};

} // namespace

std::optional<Statement> ParseStatement(const std::vector<Token>& tokens) {
    try {
        return Parser(tokens).Run();
    } catch (const Unparsed&) {
        return std::nullopt;
    }
}

} // namespace db::jet
