#pragma once
// A formula of doubles parsed once into nodes and computed as often as wanted. Operators
// + - (1), * / (2), unary minus (3), ^ (6), equal precedence from the left; parentheses; the
// functions PI() and min(a,b); variables looked up in a linked table when the formula is
// parsed and read again at every computation. Blanks belong only to variable names.
#include <map>
#include <memory>
#include <string>
#include <vector>

class ExpressionVariantTable {
public:
    ExpressionVariantTable() = default;
    virtual ~ExpressionVariantTable() = default;

    // Names are matched byte by byte, case-sensitively.
    void SetVariant(const char* name, double value);
    void RemoveVariant(const char* name);
    void Clear();
    // 0 for a name not in the table.
    double GetVariant(const char* name) const;
    // The longest name that text begins with; *end points just after it.
    bool Analyse(const char* text, const char** end) const;

private:
    std::map<std::string, double> m_values;
};

class ExpressionCompute {
public:
    struct Node;
    using Express = std::vector<Node>;

    explicit ExpressionCompute(ExpressionVariantTable* table = nullptr);
    virtual ~ExpressionCompute();
    // Nodes belong to one evaluator.
    ExpressionCompute(const ExpressionCompute&) = delete;
    ExpressionCompute& operator=(const ExpressionCompute&) = delete;

    // Parses text up to the first terminator at the outermost level ('\0' always ends the
    // text). 1 when that forms one valid expression (*end then points at the terminator);
    // 0 otherwise, and the expression is left empty.
    int SetExpression(const char* text, const char** end = nullptr, char terminator = '\0');
    // 0 for an empty expression; a variable reads as 0 when no table is linked.
    double Compute() const;
    void LinkVariantTable(ExpressionVariantTable* table) { m_pTable = table; }

private:
    struct Scan;
    enum class Call { NoFunction, Parsed, Invalid };
    int Parse(const char* text, const char** end, char terminator, int depth);
    bool __Analyse(Express& list, Scan& scan, int level, int enclosing, bool parenthesised) const;
    Call ParseFunction(Express& list, Scan& scan) const;
    double __Compute(const Express& list) const;
    double OperandValue(const Node& node) const;
    static double OperatorValue(char op, double left, double right);
    static void ReleaseExpress(Express& list);

    Express m_express;
    ExpressionVariantTable* m_pTable = nullptr;
};
