/*
 * Parses an arithmetic text into nested lists of nodes and computes its value. SetExpression hands
 * the text to Parse, where __Analyse moves one shared Scan forward and opens a sub-list for each
 * parenthesis and each run of tighter operators; ParseFunction parses the arguments of min as
 * expressions of their own. Precedence thus lies in the nesting, and Compute just works each list
 * from left to right. Variables are stored by name and read from the table at compute time, so
 * values may change between computations without parsing again.
 */
#include "foundation/core/ExpressionCompute.h"

#include <charconv>
#include <cmath>
#include <cstring>

void ExpressionVariantTable::SetVariant(const char* name, double value) {
    m_values[name] = value;
}

void ExpressionVariantTable::RemoveVariant(const char* name) {
    m_values.erase(name);
}

void ExpressionVariantTable::Clear() {
    m_values.clear();
}

// An unknown name counts as 0, also when it was removed after an expression using it was parsed.
double ExpressionVariantTable::GetVariant(const char* name) const {
    auto it = m_values.find(name);
    return it == m_values.end() ? 0.0 : it->second;
}

// Finds the longest known name at the start of text: with "a" and "ab" in the table, "abc" matches
// "ab". An empty name never matches, as its length does not exceed 0.
bool ExpressionVariantTable::Analyse(const char* text, const char** end) const {
    size_t best = 0;
    for (const auto& [name, value] : m_values) {
        (void)value;
        if (name.size() > best && std::strncmp(text, name.c_str(), name.size()) == 0)
            best = name.size();
    }
    if (best == 0)
        return false;
    if (end)
        *end = text + best;
    return true;
}

namespace {

enum class Kind { Number, Function, Variable, Group, Operator };
enum class FunctionKind { Pi, Min };

// Unary minus is kept as its own operator character.
constexpr char kNegate = '~';
// Deeper nesting than this is refused rather than risking the stack.
constexpr int kMaxDepth = 200;

int PrecedenceOf(char op) {
    switch (op) {
    case '+':
    case '-':
        return 1;
    case '*':
    case '/':
        return 2;
    // Negation binds tighter than * and looser than ^, so "-2^2" is -(2^2) = -4.
    case kNegate:
        return 3;
    default: // '^'
        return 6;
    }
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with at most one point, then an optional exponent; false when no digit is there.
bool ReadNumber(const char*& p, double& value) {
    const char* start = p;
    const char* q = p;
    int digits = 0;
    while (IsDigit(*q))
        ++q, ++digits;
    if (*q == '.') {
        ++q;
        while (IsDigit(*q))
            ++q, ++digits;
    }
    if (digits == 0)
        return false;
    if (*q == 'e' || *q == 'E') {
        // The e belongs to the number only when a digit follows, with or without a sign between;
        // "2e" reads as 2 and leaves p on the e.
        const char* e = q + 1;
        if (*e == '+' || *e == '-')
            ++e;
        if (IsDigit(*e)) {
            while (IsDigit(*e))
                ++e;
            q = e;
        }
    }
    // from_chars takes no leading point; a text such as ".5" reads as "0.5".
    std::string text(start, q);
    if (text.front() == '.')
        text.insert(text.begin(), '0');
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // As the C library reads it: an overflow is infinite, an underflow 0.
        const size_t e = text.find_first_of("eE");
        // "1e999" becomes infinite and "1e-999" becomes 0, told apart by the sign of the exponent.
        value = e != std::string::npos && text[e + 1] == '-' ? 0.0 : HUGE_VAL;
    } else if (result.ec != std::errc()) {
        return false;
    }
    // The caller's position moves on success alone.
    p = q;
    return true;
}

} // namespace

// One element of a list; kind decides which of the other fields count. A finished list alternates
// operand and operator, beginning and ending with an operand.
struct ExpressionCompute::Node {
    Kind kind = Kind::Number;
    double number = 0;
    char op = 0;
    std::string name;
    Express group;
    FunctionKind function = FunctionKind::Pi;
    std::unique_ptr<ExpressionCompute> first, second; // the arguments of min

    bool IsOperand() const { return kind != Kind::Operator; }
    static Node Operator(char op) {
        Node n;
        n.kind = Kind::Operator;
        n.op = op;
        return n;
    }
};

// The reading state that all nested __Analyse calls of one expression share by reference, so a
// sub-list continues exactly where its parent stopped.
struct ExpressionCompute::Scan {
    const char* p;
    char terminator;
    int outer;      // nesting of the calls this expression is an argument of
    int parens = 0; // open parentheses
    // Calls and parentheses add up to one limit, because both deepen the recursion.
    bool TooDeep() const { return outer + parens >= kMaxDepth; }
};

ExpressionCompute::ExpressionCompute(ExpressionVariantTable* table) : m_pTable(table) {}

ExpressionCompute::~ExpressionCompute() {
    ReleaseExpress(m_express);
}

void ExpressionCompute::ReleaseExpress(Express& list) {
    list.clear();
}

// Returns 1 on success and 0 on failure, and sets end to the terminator only on success. Blanks
// are not skipped, so "1 + 2" is refused.
int ExpressionCompute::SetExpression(const char* text, const char** end, char terminator) {
    return Parse(text, end, terminator, 0);
}

int ExpressionCompute::Parse(const char* text, const char** end, char terminator, int depth) {
    // The old expression goes first, so after a refused text Compute gives 0 and not the former
    // result.
    ReleaseExpress(m_express);
    if (!text || *text == '\0' || *text == terminator)
        return 0;
    Scan scan{text, terminator, depth};
    Express parsed;
    // __Analyse also stops successfully at a stray ')'. Comparing with the terminator refuses "1)"
    // when the text should run to its end.
    if (!__Analyse(parsed, scan, 0, 0, false) || *scan.p != terminator)
        return 0;
    m_express = std::move(parsed);
    if (end)
        *end = scan.p;
    return 1;
}

// One node list. level: the precedence of its operators (0 before the first), enclosing: the
// level of the list it is part of. A run of higher operators becomes a group of its own.
bool ExpressionCompute::__Analyse(Express& list, Scan& scan, int level, int enclosing,
                                  bool parenthesised) const {
    const char*& p = scan.p;
    for (;;) {
        // Fetched anew on each pass, since adding to the list can move its nodes.
        const Node* last = list.empty() ? nullptr : &list.back();
        const bool operandAllowed = !last || !last->IsOperand();
        const char c = *p;

        // The end is valid just after an operand. In "(1+2*3" the sub-list for 2*3 ends well here,
        // but the parenthesised list around it then meets the same end and refuses.
        if (c == '\0' || (c == scan.terminator && scan.parens == 0))
            return !parenthesised && last && last->IsOperand();
        if (c == scan.terminator && c != ')')
            return false; // a terminator inside an open parenthesis

        if (IsDigit(c) || c == '.') {
            Node n;
            if (!operandAllowed || !ReadNumber(p, n.number))
                return false;
            list.push_back(std::move(n));
            continue;
        }
        // A minus counts as a sign only at the start of a list: "(-3)" is read, "2*-3" is refused
        // by the operator branch below.
        if (c == '-' && !last) {
            list.push_back(Node()); // 0, then the negation of what follows
            list.push_back(Node::Operator(kNegate));
            level = PrecedenceOf(kNegate);
            ++p;
            continue;
        }
        if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') {
            if (!last || !last->IsOperand())
                return false;
            const int f = PrecedenceOf(c);
            if (level == 0) {
                level = f;
            } else if (f <= enclosing) {
                // The operator is not consumed, so the caller meets it again and adds it to its
                // own list.
                return true; // the operator belongs to an enclosing list
            } else if (f > level) {
                // A tighter operator takes the last operand with it into a group. In "1+2*3-4" the
                // 2 moves into [2 * 3]; the minus is no tighter than the enclosing plus, so the
                // group ends and the outer list becomes 1 + [6] - 4 = 3.
                Node group;
                group.kind = Kind::Group;
                group.group.push_back(std::move(list.back()));
                group.group.push_back(Node::Operator(c));
                ++p;
                if (!__Analyse(group.group, scan, f, level, false))
                    return false;
                list.back() = std::move(group);
                continue;
            } else {
                // A looser or equal operator can stay in this list, because everything before it
                // is computed first: "2*3+4" is worked as 6 + 4 = 10.
                level = f;
            }
            list.push_back(Node::Operator(c));
            ++p;
            continue;
        }
        if (c == '(') {
            if (!operandAllowed || scan.TooDeep())
                return false;
            Node group;
            group.kind = Kind::Group;
            ++p;
            ++scan.parens;
            // Precedence starts afresh inside parentheses, hence both levels are 0.
            if (!__Analyse(group.group, scan, 0, 0, true))
                return false;
            --scan.parens;
            list.push_back(std::move(group));
            continue;
        }
        if (c == ')') {
            if (!last || !last->IsOperand())
                return false;
            // The list that opened the parenthesis consumes it. A group of tighter operators
            // leaves it for that list, and the outermost list leaves it for Parse to compare with
            // the terminator.
            if (parenthesised)
                ++p;
            return true;
        }
        if (!operandAllowed)
            return false;
        // Functions are tried before variables; a text that is neither is refused.
        switch (ParseFunction(list, scan)) {
        case Call::Parsed:
            continue;
        case Call::Invalid:
            return false;
        case Call::NoFunction:
            break;
        }
        const char* end = nullptr;
        if (!m_pTable || !m_pTable->Analyse(p, &end))
            return false;
        Node n;
        n.kind = Kind::Variable;
        n.name.assign(p, end);
        list.push_back(std::move(n));
        p = end;
    }
}

// PI() and min(a,b).
ExpressionCompute::Call ExpressionCompute::ParseFunction(Express& list, Scan& scan) const {
    // Takes everything up to the next parenthesis as the name, however far off it is. In "a*(b)"
    // that is "a*", which is no function, so the variable lookup gets its turn.
    const char* open = std::strchr(scan.p, '(');
    if (!open)
        return Call::NoFunction;
    const std::string name(scan.p, open);
    Node n;
    n.kind = Kind::Function;
    if (name == "PI") {
        n.function = FunctionKind::Pi;
        // PI takes no argument, so the closing parenthesis must follow at once.
        if (open[1] != ')')
            return Call::Invalid;
        scan.p = open + 2;
    } else if (name == "min") {
        n.function = FunctionKind::Min;
        n.first = std::make_unique<ExpressionCompute>();
        n.second = std::make_unique<ExpressionCompute>();
        const char* end = nullptr;
        const int nesting = scan.outer + scan.parens + 1;
        // The first argument ends at the comma and the second at the parenthesis; end carries the
        // position from one to the other. The order matters: the second part may use end only
        // after the first has succeeded.
        if (scan.TooDeep() || !n.first->Parse(open + 1, &end, ',', nesting) ||
            !n.second->Parse(end + 1, &end, ')', nesting))
            return Call::Invalid;
        scan.p = end + 1;
    } else {
        return Call::NoFunction;
    }
    list.push_back(std::move(n));
    return Call::Parsed;
}

double ExpressionCompute::Compute() const {
    return m_express.empty() ? 0.0 : __Compute(m_express);
}

double ExpressionCompute::__Compute(const Express& list) const {
    double value = OperandValue(list.front());
    // Operators stand at the odd places, each followed by its right operand. Equal operators
    // therefore group from the left: "2^3^2" is 8^2 = 64.
    for (size_t i = 1; i + 1 < list.size(); i += 2)
        value = OperatorValue(list[i].op, value, OperandValue(list[i + 1]));
    return value;
}

double ExpressionCompute::OperandValue(const Node& node) const {
    switch (node.kind) {
    case Kind::Number:
        return node.number;
    case Kind::Variable:
        return m_pTable ? m_pTable->GetVariant(node.name.c_str()) : 0.0;
    case Kind::Group:
        return __Compute(node.group);
    case Kind::Function:
        if (node.function == FunctionKind::Pi)
            return 3.141592653589793;
        {
            const double a = node.first->Compute();
            const double b = node.second->Compute();
            return a < b ? a : b;
        }
    case Kind::Operator:
        break;
    }
    return 0.0;
}

double ExpressionCompute::OperatorValue(char op, double left, double right) {
    switch (op) {
    case '+':
        return left + right;
    case '-':
        return left - right;
    case '*':
        return left * right;
    case '/':
        // With IEEE doubles a zero divisor gives an infinity or NaN and raises no error here.
        return left / right;
    case '^':
        return std::pow(left, right);
    case kNegate:
        // The left side is the 0 that __Analyse put before the sign to keep operands and operators
        // alternating, so it is ignored.
        return -right;
    }
    return 0.0;
}
