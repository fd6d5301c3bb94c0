#pragma once
// Splits a Jet SQL text into tokens. String literals, [bracketed] and `quoted` names and
// #date# literals are single tokens, so that nothing inside them is ever rewritten.
#include <QString>
#include <QStringView>
#include <initializer_list>
#include <vector>

namespace db::jet {

enum class TokenKind {
    Space,
    Word,       // name or keyword
    QuotedName, // [name] or `name`
    String,     // 'text' or "text", quotes included
    Date,       // #date#, hashes included
    Number,
    Symbol, // one operator or punctuation character, or <> <= >= != ||
};

struct Token {
    TokenKind kind;
    QStringView text;
};

// Whether the token is the word, or one of the words (without regard to case), or the symbol.
bool IsWord(const Token& t, QLatin1String word);
bool IsAnyWord(const Token& t, std::initializer_list<QLatin1String> words);
bool IsSymbol(const Token& t, QStringView symbol);

// Throws ComError(DB_E_ERRORSINCOMMAND) for an unterminated literal or name.
std::vector<Token> Tokenize(QStringView sql);

// The text between the quotes of a String token, doubled quotes made single.
QString StringLiteralValue(QStringView token);
// A text as an SQLite string literal.
QString QuoteSqlString(QStringView text);

} // namespace db::jet
