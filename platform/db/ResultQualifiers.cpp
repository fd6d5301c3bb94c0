#include "platform/db/ResultQualifiers.h"

#include "platform/db/ComError.h"
#include "platform/db/JetSqlTokenizer.h"

#include <array>

namespace db::jet {

namespace {

struct FromItem {
    QString table; // empty: a sub-query
    QString alias;
};

bool IsName(const Token& t) {
    return t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName;
}
QString NameOf(const Token& t) {
    if (t.kind == TokenKind::QuotedName)
        return t.text.mid(1, t.text.size() - 2).toString();
    return t.text.toString();
}

// Words that may follow a FROM item but are no alias of it.
bool IsJoinWord(const Token& t) {
    return IsAnyWord(t, {QLatin1String("LEFT"), QLatin1String("RIGHT"), QLatin1String("INNER"),
                         QLatin1String("OUTER"), QLatin1String("FULL"), QLatin1String("CROSS"),
                         QLatin1String("JOIN"), QLatin1String("ON"), QLatin1String("WHERE"),
                         QLatin1String("GROUP"), QLatin1String("ORDER"), QLatin1String("HAVING"),
                         QLatin1String("UNION"), QLatin1String("LIMIT"), QLatin1String("NATURAL")});
}

bool EndsFromClause(const Token& t) {
    return IsWord(t, QLatin1String("WHERE")) || IsWord(t, QLatin1String("GROUP")) ||
           IsWord(t, QLatin1String("ORDER")) || IsWord(t, QLatin1String("HAVING")) ||
           IsWord(t, QLatin1String("UNION")) || IsSymbol(t, u";");
}

class Reader {
public:
    explicit Reader(QStringView sql) {
        for (const Token& t : Tokenize(sql))
            if (t.kind != TokenKind::Space)
                tokens_.push_back(t);
    }

    std::vector<QString> Run(int resultColumns,
                             const std::function<int(const QString&)>& columnsOf) {
        size_t i = 0;
        if (i >= tokens_.size() || !IsWord(tokens_[i], QLatin1String("SELECT")))
            return {};
        ++i;
        if (i < tokens_.size() && (IsWord(tokens_[i], QLatin1String("DISTINCT")) ||
                                   IsWord(tokens_[i], QLatin1String("ALL"))))
            ++i;
        if (i + 1 < tokens_.size() && IsWord(tokens_[i], QLatin1String("TOP")))
            i += 2;
        std::vector<std::vector<Token>> items;
        size_t from = SplitSelectList(i, items);
        if (from >= tokens_.size())
            return {};
        std::vector<FromItem> fromItems;
        if (!ReadFromClause(from + 1, fromItems))
            return {};

        std::vector<QString> aliases;
        for (const std::vector<Token>& item : items) {
            if (item.size() == 1 && IsSymbol(item[0], u"*")) {
                for (const FromItem& f : fromItems)
                    if (!AddColumnsOf(f, columnsOf, aliases))
                        return {};
            } else if (item.size() == 3 && IsName(item[0]) && IsSymbol(item[1], u".") &&
                       IsSymbol(item[2], u"*")) {
                const FromItem* f = Find(fromItems, NameOf(item[0]));
                if (!f || !AddColumnsOf(*f, columnsOf, aliases))
                    return {};
            } else if (item.size() >= 3 && IsName(item[0]) && IsSymbol(item[1], u".") &&
                       IsName(item[2]) &&
                       (item.size() == 3 || IsWord(item[3], QLatin1String("AS")))) {
                const FromItem* f = Find(fromItems, NameOf(item[0]));
                aliases.push_back(f ? f->alias : QString());
            } else {
                aliases.emplace_back();
            }
        }
        if (int(aliases.size()) != resultColumns)
            return {};
        return aliases;
    }

private:
    // Splits the select list at its commas; returns the index of its FROM.
    size_t SplitSelectList(size_t i, std::vector<std::vector<Token>>& items) const {
        int depth = 0;
        items.emplace_back();
        for (; i < tokens_.size(); ++i) {
            const Token& t = tokens_[i];
            if (depth == 0 && IsWord(t, QLatin1String("FROM")))
                return i;
            if (IsSymbol(t, u"("))
                ++depth;
            else if (IsSymbol(t, u")"))
                --depth;
            if (depth == 0 && IsSymbol(t, u","))
                items.emplace_back();
            else
                items.back().push_back(t);
        }
        return i;
    }

    // The tables of the FROM clause in their order, nested join chains included.
    bool ReadFromClause(size_t i, std::vector<FromItem>& items) const {
        bool expectTable = true;
        int depth = 0;
        for (; i < tokens_.size(); ++i) {
            const Token& t = tokens_[i];
            if (depth == 0 && EndsFromClause(t))
                break;
            if (IsSymbol(t, u"(")) {
                if (i + 1 < tokens_.size() && IsWord(tokens_[i + 1], QLatin1String("SELECT")))
                    return false; // a sub-query's columns are not known here
                ++depth;
                expectTable = true;
            } else if (IsSymbol(t, u")")) {
                --depth;
                expectTable = false;
            } else if (IsSymbol(t, u",") || IsWord(t, QLatin1String("JOIN"))) {
                expectTable = true;
            } else if (IsWord(t, QLatin1String("ON"))) {
                expectTable = false;
            } else if (expectTable && IsName(t)) {
                FromItem item{NameOf(t), QString()};
                size_t next = i + 1;
                if (next < tokens_.size() && IsWord(tokens_[next], QLatin1String("AS")))
                    ++next;
                if (next < tokens_.size() && IsName(tokens_[next]) && !IsJoinWord(tokens_[next])) {
                    item.alias = NameOf(tokens_[next]);
                    i = next;
                }
                items.push_back(item);
                expectTable = false;
            }
        }
        return !items.empty();
    }

    static const FromItem* Find(const std::vector<FromItem>& items, const QString& name) {
        for (const FromItem& f : items)
            if (f.alias.compare(name, Qt::CaseInsensitive) == 0 ||
                (f.alias.isEmpty() && f.table.compare(name, Qt::CaseInsensitive) == 0))
                return &f;
        return nullptr;
    }

    static bool AddColumnsOf(const FromItem& f, const std::function<int(const QString&)>& columnsOf,
                             std::vector<QString>& aliases) {
        const int n = columnsOf(f.table);
        if (n < 0)
            return false;
        aliases.insert(aliases.end(), size_t(n), f.alias);
        return true;
    }

    std::vector<Token> tokens_;
};

} // namespace

std::vector<QString> ResultTableAliases(QStringView jetSql, int resultColumns,
                                        const std::function<int(const QString&)>& columnsOf) {
    try {
        return Reader(jetSql).Run(resultColumns, columnsOf);
    } catch (const ComError&) {
        return {};
    }
}

} // namespace db::jet
