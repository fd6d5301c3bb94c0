#include "platform/db/JetSqlTyped.h"

#include "platform/db/ColumnTypes.h"
#include "platform/db/JetSqlParse.h"

namespace db::jet {

namespace {

enum class Type { Unknown, Text, Integer, Double, Numeral, Decimal, Date, Flag, Condition, Null };

struct Typed {
    Type type = Type::Unknown;
    int scale = 0;         // Decimal, Numeral
    int precision = 0;     // Decimal column
    long size = 0;         // Text column: its size; 0 for a memo
    bool computed = false; // a decimal in the exact form computations carry (file)
};

Typed TypeOfDeclared(const QByteArray& declared) {
    ColumnInfo c;
    ApplyDeclaredType(c, declared.constData());
    Typed t;
    switch (c.type) {
    case adVarWChar:
    case adWChar:
        t.type = Type::Text;
        t.size = c.definedSize;
        break;
    case adLongVarWChar:
        t.type = Type::Text;
        break;
    case adBoolean:
        t.type = Type::Flag;
        break;
    case adDate:
        t.type = Type::Date;
        break;
    case adNumeric:
        t.type = Type::Decimal;
        t.scale = c.scale;
        t.precision = c.precision;
        break;
    case adSmallInt:
    case adInteger:
    case adUnsignedTinyInt:
        t.type = Type::Integer;
        break;
    case adDouble:
        t.type = Type::Double;
        break;
    default:
        break;
    }
    return t;
}

bool IsNumberish(Type t) {
    return t == Type::Integer || t == Type::Numeral || t == Type::Double || t == Type::Decimal ||
           t == Type::Flag || t == Type::Unknown || t == Type::Null;
}

class Typer {
public:
    Typer(const TokenEdits& edits, Dialect dialect, const SchemaLookup& schema, Statement& st)
        : e_(edits), dialect_(dialect), schema_(schema), st_(st), types_(st.nodes.size()) {}

    TypedEdits Run() {
        switch (st_.kind) {
        case StatementKind::Select:
            VisitSelect(0);
            break;
        case StatementKind::Insert:
            for (int v : st_.values)
                Visit(v);
            if (st_.insertSelect >= 0)
                VisitSelect(st_.insertSelect);
            CheckWrittenValues();
            break;
        case StatementKind::Update:
            for (int v : st_.values)
                Visit(v);
            VisitConditions(0);
            CheckWrittenValues();
            break;
        case StatementKind::Delete:
            VisitConditions(0);
            break;
        }
        return out_;
    }

private:
    bool File() const { return dialect_ == Dialect::File; }
    Node& N(int i) { return st_.nodes[size_t(i)]; }
    const Typed& T(int i) const { return types_[size_t(i)]; }

    void Wrap(int node, const QString& head, const QString& tail) {
        e_.before[N(node).first].prepend(head);
        e_.after[N(node).last].append(tail);
    }

    // The type of a column the select (or one it stands in) can see; an alias of the select
    // list stands for its item.
    Typed ColumnType(int scope, const QString& qualifier, const QString& name) {
        for (int s = scope; s >= 0; s = st_.selects[size_t(s)].parent) {
            const Select& select = st_.selects[size_t(s)];
            for (const FromTable& from : select.from) {
                if (!qualifier.isEmpty() && from.alias.compare(qualifier, Qt::CaseInsensitive) != 0)
                    continue;
                if (from.table.isEmpty()) {
                    if (!qualifier.isEmpty())
                        return Typed();
                    continue;
                }
                if (!schema_)
                    return Typed();
                const std::vector<SchemaColumn>* columns = schema_(from.table);
                if (!columns)
                    continue;
                for (const SchemaColumn& c : *columns)
                    if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                        return TypeOfDeclared(c.type);
            }
            if (qualifier.isEmpty())
                for (const SelectItem& item : select.items)
                    if (item.named && item.alias.compare(name, Qt::CaseInsensitive) == 0)
                        return T(item.node);
        }
        return Typed();
    }

    void VisitSelect(int s) {
        Select& select = st_.selects[size_t(s)];
        int unnamed = 0;
        for (const SelectItem& item : select.items)
            Visit(item.node);
        VisitConditions(s);
        for (int g : select.groupBy)
            Visit(g);
        for (const OrderTerm& term : select.orderBy) {
            Visit(term.node);
            if (File() && T(term.node).type == Type::Decimal)
                Wrap(term.node, QStringLiteral("JETDECKEY("), QStringLiteral(")"));
            // NULLs first in ascending order and last in descending order, as on a file; the
            // server's default is the other way round.
            if (!File() && !NeverNull(s, term.node))
                e_.after[term.last].append(
                    QString::fromLatin1(term.descending ? " NULLS LAST" : " NULLS FIRST"));
        }
        for (const SelectItem& item : select.items) {
            const NodeKind kind = N(item.node).kind;
            if (kind == NodeKind::Column || kind == NodeKind::Star)
                continue;
            // The server would give a number of such an item as numeric (an exact decimal).
            if (!File() && T(item.node).type == Type::Double)
                Wrap(item.node, QStringLiteral("CAST(("), QStringLiteral(") AS double precision)"));
            if (!item.named) {
                const QString name = QStringLiteral("Expr%1").arg(1000 + unnamed++);
                e_.after[item.last].append(File() ? QStringLiteral(" AS ") + name
                                                  : QStringLiteral(" AS \"%1\"").arg(name));
            }
        }
        if (select.next >= 0)
            VisitSelect(select.next);
    }

    // Whether an ORDER BY term is a column declared NOT NULL of a table its select reads
    // without an outer join (a server's keys, whose order the key's index keeps giving).
    bool NeverNull(int s, int node) {
        const Select& select = st_.selects[size_t(s)];
        if (!schema_ || select.outerJoin || select.next >= 0)
            return false;
        for (const Select& other : st_.selects)
            if (other.next == s)
                return false; // the order of a UNION's rows
        const Node& n = N(node);
        if (n.kind != NodeKind::Column)
            return false;
        if (n.qualifier.isEmpty())
            for (const SelectItem& item : select.items)
                if (item.named && item.alias.compare(n.name, Qt::CaseInsensitive) == 0)
                    return item.node != node && NeverNull(s, item.node);
        for (const FromTable& from : select.from) {
            if (!n.qualifier.isEmpty() && from.alias.compare(n.qualifier, Qt::CaseInsensitive) != 0)
                continue;
            if (from.table.isEmpty())
                return false;
            if (const std::vector<SchemaColumn>* columns = schema_(from.table))
                for (const SchemaColumn& c : *columns)
                    if (c.name.compare(n.name, Qt::CaseInsensitive) == 0)
                        return c.notNull;
        }
        return false;
    }

    void VisitConditions(int s) {
        const std::vector<int> conditions = st_.selects[size_t(s)].conditions;
        for (int c : conditions) {
            Visit(c);
            AsCondition(c);
        }
    }

    // A flag standing as a condition is true when it holds a value other than 0.
    void AsCondition(int node) {
        if (T(node).type == Type::Flag)
            Wrap(node, QStringLiteral("(COALESCE("), QStringLiteral(", 0) <> 0)"));
    }

    // On a file, a decimal operand of an exact computation in the form that carries its
    // scale: a column's value at its scale, a literal as its exact text.
    void AsDecimalOperand(int node) {
        if (!File())
            return;
        const Typed& t = T(node);
        Node& n = N(node);
        if (t.type == Type::Decimal && !t.computed) {
            Wrap(node, QStringLiteral("JETDECOL("), QStringLiteral(", %1)").arg(t.scale));
        } else if (n.kind == NodeKind::Number && t.type == Type::Numeral) {
            QString text;
            for (size_t i = n.first; i <= n.last; ++i)
                if (e_.tokens[i].kind != TokenKind::Space)
                    text += e_.tokens[i].text;
            for (size_t i = n.first; i < n.last; ++i)
                e_.replaced[i] = QString();
            e_.replaced[n.last] = QuoteSqlString(text);
        }
    }

    void MarkExact(int node) {
        if (N(node).kind == NodeKind::Number)
            out_.exact.insert(N(node).last);
    }

    Typed NumberType(const Node& n) const {
        const QStringView text = e_.tokens[n.last].text;
        Typed t;
        if (text.contains(u'e') || text.contains(u'E')) {
            t.type = Type::Double;
        } else if (const qsizetype dot = text.indexOf(u'.'); dot >= 0) {
            t.type = Type::Numeral;
            t.scale = int(std::min<qsizetype>(text.size() - dot - 1, 28));
        } else {
            t.type = Type::Integer;
        }
        return t;
    }

    void Visit(int node) {
        Typed t;
        Node& n = N(node);
        switch (n.kind) {
        case NodeKind::Number:
            t = NumberType(n);
            break;
        case NodeKind::String:
            t.type = Type::Text;
            break;
        case NodeKind::Date:
            t.type = Type::Date;
            break;
        case NodeKind::Null:
            t.type = Type::Null;
            break;
        case NodeKind::Boolean:
            t.type = Type::Integer;
            break;
        case NodeKind::Param:
        case NodeKind::Star:
            break;
        case NodeKind::Column:
            t = ColumnType(n.scope, n.qualifier, n.name);
            break;
        case NodeKind::Call:
            t = VisitCall(node);
            break;
        case NodeKind::Unary:
            Visit(n.kids[0]);
            t = T(n.kids[0]);
            if (IsSymbol(e_.tokens[n.op], u"-") && t.type == Type::Decimal && File()) {
                AsDecimalOperand(n.kids[0]);
                e_.replaced[n.op] = QStringLiteral("JETDECNEG(");
                e_.after[n.last].append(u')');
                t.computed = true;
            }
            break;
        case NodeKind::Binary:
            t = VisitBinary(node);
            break;
        case NodeKind::Compare:
            VisitCompare(node);
            t.type = Type::Condition;
            break;
        case NodeKind::Like:
            Visit(n.kids[0]);
            Visit(n.kids[1]);
            if (!File())
                e_.after[n.last].append(QStringLiteral(" ESCAPE ''"));
            t.type = Type::Condition;
            break;
        case NodeKind::Between:
            VisitBetween(node);
            t.type = Type::Condition;
            break;
        case NodeKind::In:
            VisitIn(node);
            t.type = Type::Condition;
            break;
        case NodeKind::IsNull:
            Visit(n.kids[0]);
            t.type = Type::Condition;
            break;
        case NodeKind::Not:
        case NodeKind::Logic:
            for (int k : n.kids) {
                Visit(k);
                AsCondition(k);
            }
            t.type = Type::Condition;
            break;
        case NodeKind::Paren:
            Visit(n.kids[0]);
            t = T(n.kids[0]);
            break;
        case NodeKind::Subquery: {
            VisitSelect(n.select);
            const Select& s = st_.selects[size_t(n.select)];
            if (s.items.size() == 1)
                t = T(s.items[0].node);
            break;
        }
        case NodeKind::Exists:
            VisitSelect(n.select);
            t.type = Type::Condition;
            break;
        case NodeKind::Case:
            t = VisitCase(node);
            break;
        }
        types_[size_t(node)] = t;
    }

    Typed VisitCall(int node) {
        // Copied: visiting the arguments may add nodes' edits, never nodes.
        const std::vector<int> kids = N(node).kids;
        for (int k : kids)
            Visit(k);
        const QString name = N(node).name;
        Typed t;
        auto any = [&](std::initializer_list<const char*> names) {
            for (const char* n : names)
                if (name == QLatin1String(n))
                    return true;
            return false;
        };
        if (any({"COUNT", "LEN", "YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"})) {
            t.type = Type::Integer;
        } else if (any({"LEFT", "RIGHT", "MID", "UCASE", "LCASE", "TRIM", "LTRIM", "RTRIM"})) {
            t.type = Type::Text;
        } else if (name == QLatin1String("NOW")) {
            t.type = Type::Date;
        } else if (any({"SUM", "MIN", "MAX", "AVG"}) && kids.size() == 1) {
            const Typed arg = T(kids[0]);
            if (arg.type == Type::Decimal) {
                if (File()) {
                    AsDecimalOperand(kids[0]);
                    e_.replaced[N(node).op] = QStringLiteral("JETDEC") + name;
                } else if (name == QLatin1String("AVG")) {
                    e_.replaced[N(node).op] = QStringLiteral("jet_decavg");
                }
                t = arg;
                t.computed = true;
            } else if (name == QLatin1String("AVG")) {
                t.type = Type::Double;
            } else if (name == QLatin1String("SUM") && arg.type == Type::Numeral) {
                t.type = Type::Double;
            } else if (arg.type != Type::Flag) {
                t = arg;
                t.size = 0;
            }
        } else if (name == QLatin1String("IIF") && kids.size() == 3) {
            const Typed a = T(kids[1]), b = T(kids[2]);
            if (a.type == b.type && a.type != Type::Decimal)
                t.type = a.type;
        }
        return t;
    }

    Typed VisitBinary(int node) {
        const int left = N(node).kids[0], right = N(node).kids[1];
        Visit(left);
        Visit(right);
        const size_t op = N(node).op;
        const QStringView symbol = e_.tokens[op].text;
        const Typed a = T(left), b = T(right);
        Typed t;
        if (symbol == u"&") {
            Ampersand(node, left, right);
            t.type = Type::Text;
            return t;
        }
        if (symbol == u"||") {
            t.type = Type::Text;
            return t;
        }
        const bool plus = symbol == u"+", minus = symbol == u"-";
        if (plus)
            out_.decided.insert(op);
        if (plus && (a.type == Type::Text || b.type == Type::Text)) {
            e_.replaced[op] = QStringLiteral("||");
            if (!IsTextJoin(left))
                Wrap(left, QStringLiteral("("), QStringLiteral(")"));
            Wrap(right, QStringLiteral("("), QStringLiteral(")"));
            t.type = Type::Text;
            return t;
        }
        const bool daysA = a.type != Type::Date && IsNumberish(a.type) && a.type != Type::Null;
        const bool daysB = b.type != Type::Date && IsNumberish(b.type) && b.type != Type::Null;
        if ((plus || minus) && a.type == Type::Date && daysB) {
            DateAdd(node, minus);
            t.type = Type::Date;
            return t;
        }
        if (plus && daysA && b.type == Type::Date) {
            DaysAdd(node);
            t.type = Type::Date;
            return t;
        }
        if (minus && a.type == Type::Date && b.type == Type::Date) {
            if (File())
                FunctionOf(node, QStringLiteral("JETDATEDIFF("), op, QStringLiteral(")"));
            else
                FunctionOf(node, QStringLiteral("(date_part('epoch', ("), op,
                           QStringLiteral(")) / 86400)"), QStringLiteral(") - ("));
            t.type = Type::Double;
            return t;
        }
        const bool times = symbol == u"*", divide = symbol == u"/";
        const bool decimal = (a.type == Type::Decimal || b.type == Type::Decimal) &&
                             IsNumberish(a.type) && IsNumberish(b.type) && a.type != Type::Double &&
                             b.type != Type::Double;
        if (decimal && (plus || minus || times || divide)) {
            const char* file = plus    ? "JETDECADD("
                               : minus ? "JETDECSUB("
                               : times ? "JETDECMUL("
                                       : "JETDECDIV(";
            if (File()) {
                AsDecimalOperand(left);
                AsDecimalOperand(right);
                FunctionOf(node, QString::fromLatin1(file), op, QStringLiteral(")"));
            } else if (divide) {
                FunctionOf(node, QStringLiteral("jet_decdiv("), op, QStringLiteral(")"));
            }
            t.type = Type::Decimal;
            t.computed = true;
            return t;
        }
        if (divide && IsPlainNumber(left) && IsPlainNumber(right)) {
            // Jet's / keeps the fraction, of whole numbers too (\ is its whole-number division).
            if (File())
                FunctionOf(node, QStringLiteral("JETDIV("), op, QStringLiteral(")"));
            else
                Wrap(left, QStringLiteral("CAST(("), QStringLiteral(") AS double precision)"));
            t.type = Type::Double;
            return t;
        }
        if (symbol == u"\\" || IsWord(e_.tokens[op], QLatin1String("MOD"))) {
            const bool modulo = symbol != u"\\";
            FunctionOf(node,
                       QString::fromLatin1(File() ? (modulo ? "JETMOD(" : "JETINTDIV(")
                                                  : (modulo ? "jet_mod(" : "jet_intdiv(")),
                       op, QStringLiteral(")"));
            t.type = Type::Integer;
            return t;
        }
        if (plus || minus || times || divide) {
            if (a.type == Type::Integer && b.type == Type::Integer)
                t.type = Type::Integer;
            else if ((a.type == Type::Double || a.type == Type::Numeral ||
                      a.type == Type::Integer) &&
                     (b.type == Type::Double || b.type == Type::Numeral || b.type == Type::Integer))
                t.type = Type::Double;
        }
        return t;
    }

    // A number that is no decimal (a file binds the numbers a text compares with as
    // parameters).
    bool IsPlainNumber(int node) {
        const Type t = T(node).type;
        return t == Type::Integer || t == Type::Double || t == Type::Numeral || t == Type::Flag ||
               t == Type::Null || (t == Type::Unknown && N(node).kind == NodeKind::Param);
    }

    bool IsNumber(int node) const {
        const Type t = T(node).type;
        return t == Type::Integer || t == Type::Double || t == Type::Numeral || t == Type::Decimal;
    }

    bool IsTextJoin(int node) {
        const Node& n = N(node);
        return n.kind == NodeKind::Binary && e_.replaced[n.op] &&
               *e_.replaced[n.op] == QLatin1String("||");
    }

    // head left <between> right tail, the operator replaced.
    void FunctionOf(int node, const QString& head, size_t op, const QString& tail,
                    const QString& between = QStringLiteral(", ")) {
        e_.before[N(node).first].prepend(head);
        e_.replaced[op] = between;
        e_.after[N(node).last].append(tail);
    }

    void DateAdd(int node, bool minus) {
        const size_t op = N(node).op;
        if (File()) {
            FunctionOf(node, QStringLiteral("JETDATEADD("), op,
                       QString::fromLatin1(minus ? "))" : ")"),
                       QString::fromLatin1(minus ? ", -(" : ", "));
            return;
        }
        FunctionOf(node, QStringLiteral("(("), op,
                   QStringLiteral(") * interval '1 day')::timestamp(0)"),
                   QString::fromLatin1(minus ? ") - (" : ") + ("));
    }

    void DaysAdd(int node) {
        const size_t op = N(node).op;
        if (File()) {
            FunctionOf(node, QStringLiteral("JETDAYSADD("), op, QStringLiteral(")"));
            return;
        }
        FunctionOf(node, QStringLiteral("((("), op, QStringLiteral("))::timestamp(0)"),
                   QStringLiteral(") * interval '1 day') + ("));
    }

    void Ampersand(int node, int left, int right) {
        const size_t op = N(node).op;
        if (File()) {
            for (int k : {left, right})
                if (T(k).type == Type::Decimal && !T(k).computed)
                    AsDecimalOperand(k);
            FunctionOf(node, QStringLiteral("JETAMP("), op, QStringLiteral(")"));
            return;
        }
        for (int k : {left, right})
            Wrap(k, QStringLiteral("("), QStringLiteral(")::text"));
        FunctionOf(node, QStringLiteral("(SELECT string_agg(v, '' ORDER BY k) FROM unnest(ARRAY["),
                   op, QStringLiteral("]) WITH ORDINALITY AS u(v, k))"));
    }

    // A text or a parameter that a date is compared with is read as a date.
    void AsDateOperand(int node) {
        const NodeKind kind = N(node).kind;
        if (kind == NodeKind::String || kind == NodeKind::Param)
            Wrap(node, QString::fromLatin1(File() ? "JETDATEVAL(" : "jet_dateval("),
                 QStringLiteral(")"));
    }

    // A date compared with a number is compared as its days since 1899-12-30; a text or a
    // parameter beside them as the date it stands for.
    void AsSerial(int node) {
        const QString serial = QString::fromLatin1(File() ? "JETDATESERIAL(" : "jet_dateserial(");
        const NodeKind kind = N(node).kind;
        if (T(node).type == Type::Date)
            Wrap(node, serial, QStringLiteral(")"));
        else if (kind == NodeKind::String || kind == NodeKind::Param)
            Wrap(node, serial + QString::fromLatin1(File() ? "JETDATEVAL(" : "jet_dateval("),
                 QStringLiteral("))"));
    }

    // The operands compared with a date: as dates, or all as serials when one is a number.
    void CompareWithDate(int date, const std::vector<int>& others) {
        bool number = false;
        for (int k : others)
            number = number || IsNumber(k);
        if (number)
            AsSerial(date);
        for (int k : others) {
            if (number)
                AsSerial(k);
            else
                AsDateOperand(k);
        }
    }

    void VisitCompare(int node) {
        const int left = N(node).kids[0], right = N(node).kids[1];
        Visit(left);
        Visit(right);
        const Typed a = T(left), b = T(right);
        if (a.type == Type::Date)
            CompareWithDate(left, {right});
        else if (b.type == Type::Date)
            CompareWithDate(right, {left});
        if (!File() || (a.type != Type::Decimal && b.type != Type::Decimal) ||
            !IsNumberish(a.type) || !IsNumberish(b.type))
            return;
        const size_t op = N(node).op;
        const QStringView symbol = e_.tokens[op].text;
        const bool order = symbol != u"=" && symbol != u"<>" && symbol != u"!=";
        MarkExact(left);
        MarkExact(right);
        if (!order && !a.computed && !b.computed)
            return; // equal values are stored alike
        FunctionOf(node, QStringLiteral("JETDECCMP("), op,
                   QStringLiteral(") %1 0").arg(symbol.toString()));
    }

    void VisitBetween(int node) {
        const std::vector<int> kids = N(node).kids;
        for (int k : kids)
            Visit(k);
        if (T(kids[0]).type == Type::Date)
            CompareWithDate(kids[0], {kids[1], kids[2]});
        if (!File() || T(kids[0]).type != Type::Decimal || !IsNumberish(T(kids[1]).type) ||
            !IsNumberish(T(kids[2]).type))
            return;
        for (int k : kids)
            MarkExact(k);
        Node& n = N(node);
        e_.before[n.first].prepend(QStringLiteral("JETDECBETWEEN("));
        if (n.op3 != kNoToken) {
            e_.replaced[n.op3] = QString();
            e_.before[n.first].prepend(QStringLiteral("NOT "));
        }
        e_.replaced[n.op] = QStringLiteral(", ");
        e_.replaced[n.op2] = QStringLiteral(", ");
        e_.after[n.last].append(u')');
    }

    void VisitIn(int node) {
        const std::vector<int> kids = N(node).kids;
        for (int k : kids)
            Visit(k);
        if (N(node).select >= 0)
            VisitSelect(N(node).select);
        if (T(kids[0]).type == Type::Date)
            CompareWithDate(kids[0], std::vector<int>(kids.begin() + 1, kids.end()));
    }

    Typed VisitCase(int node) {
        const Node n = N(node);
        for (int k : n.kids)
            Visit(k);
        const size_t base = n.caseHasBase ? 1 : 0;
        std::vector<int> results;
        for (size_t i = base; i + 1 < n.kids.size(); i += 2) {
            if (!n.caseHasBase)
                AsCondition(n.kids[i]);
            results.push_back(n.kids[i + 1]);
        }
        if ((n.kids.size() - base) % 2 == 1)
            results.push_back(n.kids.back());
        Typed t;
        if (!results.empty()) {
            t.type = T(results[0]).type;
            for (int r : results)
                if (T(r).type != t.type)
                    return Typed();
            if (t.type == Type::Decimal)
                return Typed();
        }
        return t;
    }

    // A value an INSERT or UPDATE writes into a column, as the field takes it (file).
    void CheckWrittenValues() {
        if (!File() || !schema_)
            return;
        const std::vector<SchemaColumn>* columns = schema_(st_.table);
        if (!columns)
            return;
        std::vector<int> values = st_.values;
        if (st_.insertSelect >= 0) {
            for (const SelectItem& item : st_.selects[size_t(st_.insertSelect)].items) {
                if (N(item.node).kind == NodeKind::Star)
                    return;
                values.push_back(item.node);
            }
        }
        for (size_t i = 0; i < values.size(); ++i) {
            std::optional<Typed> column;
            if (st_.columns.empty()) {
                if (i < columns->size())
                    column = TypeOfDeclared((*columns)[i].type);
            } else if (i < st_.columns.size()) {
                for (const SchemaColumn& c : *columns)
                    if (c.name.compare(st_.columns[i], Qt::CaseInsensitive) == 0)
                        column = TypeOfDeclared(c.type);
            }
            if (!column)
                continue;
            // A column of a type that always fits (an upgrade's copies) is written as it is.
            const Typed& value = T(values[i]);
            if (N(values[i]).kind == NodeKind::Column && value.type == column->type &&
                ((value.type == Type::Text && value.size > 0 && value.size <= column->size) ||
                 (value.type == Type::Decimal && value.scale == column->scale &&
                  value.precision <= column->precision)))
                continue;
            if (column->type == Type::Text && column->size > 0) {
                Wrap(values[i], QStringLiteral("JETFITTEXT("),
                     QStringLiteral(", %1)").arg(column->size));
            } else if (column->type == Type::Decimal) {
                MarkExact(values[i]);
                Wrap(values[i], QStringLiteral("JETFITDEC("),
                     QStringLiteral(", %1, %2)").arg(column->precision).arg(column->scale));
            }
        }
    }

    const TokenEdits& e_;
    Dialect dialect_;
    const SchemaLookup& schema_;
    Statement& st_;
    std::vector<Typed> types_;
    TypedEdits out_;
};

} // namespace

TypedEdits RewriteTyped(const TokenEdits& edits, Dialect dialect, const SchemaLookup& schema) {
    std::optional<Statement> st = ParseStatement(edits.tokens);
    if (!st)
        return TypedEdits();
    return Typer(edits, dialect, schema, *st).Run();
}

} // namespace db::jet
