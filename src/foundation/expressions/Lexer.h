#pragma once
// A tokenizer driven by an ordered list of token definitions. Patterns are
// hand-written matchers (no std::regex: it recurses per character and long
// quoted texts would overflow the stack).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A compiled pattern: its source text (for messages and debugging) and an
// anchored matcher giving the length of the leftmost-greedy match that starts
// exactly at `at`, or npos when there is none.
struct TokenPattern {
    using Matcher = std::size_t (*)(std::string_view text, std::size_t at);
    static constexpr std::size_t npos = std::string_view::npos;

    std::string_view source;
    Matcher matcher = nullptr;

    std::size_t MatchAt(std::string_view text, std::size_t at) const { return matcher(text, at); }
};

struct TokenDefinition {
    TokenDefinition(std::string type, TokenPattern regex) : Type(std::move(type)), Regex(regex) {}
    TokenDefinition(std::string type, TokenPattern regex, bool ignored)
        : Type(std::move(type)), Regex(regex), IsIgnored(ignored) {}

    std::string Type;
    TokenPattern Regex;
    bool IsIgnored = false;
};

// Index and Column count characters (code points), Line starts at 1.
struct TokenPosition {
    TokenPosition() = default;
    TokenPosition(int index, int line, int column) : Index(index), Line(line), Column(column) {}

    int Index = 0;
    int Line = 1;
    int Column = 0;
};

class Token {
public:
    Token() = default;
    Token(std::string type, std::optional<std::string> value, TokenPosition position)
        : type(std::move(type)), valueeeee(std::move(value)), position(position) {}

    const std::string& Type() const { return type; }
    // None for the end token.
    const std::optional<std::string>& Value() const { return valueeeee; }
    const TokenPosition& Position() const { return position; }
    // The matched text, empty for the end token.
    std::string_view Text() const { return valueeeee ? std::string_view(*valueeeee) : std::string_view(); }

    void SetType(std::string value);
    void SetValue(std::optional<std::string> value);
    void SetPosition(TokenPosition value);

    // Cached; rebuilt only after a property changed.
    const std::string& ToString() const;

private:
    std::string type;
    std::optional<std::string> valueeeee;
    TokenPosition position;
    mutable std::string toString;
    mutable bool dirty = true;
};

// One pass over a text; produces tokens as they are asked for, so a failure is
// raised only when the consumer reaches the offending position.
class TokenEnumerator {
public:
    TokenEnumerator(std::shared_ptr<const std::string> text,
                    std::shared_ptr<const std::vector<TokenDefinition>> definitions);

    // False once the end token has been passed.
    bool MoveNext();
    const Token& Current() const { return current_; }
    // Moves the current token out (the parser's cursor keeps its own copy).
    Token TakeCurrent() { return std::move(current_); }

private:
    std::shared_ptr<const std::string> text_;
    std::shared_ptr<const std::vector<TokenDefinition>> definitions_;
    std::size_t offset_ = 0;  // in bytes
    int index_ = 0;           // in characters
    int line_ = 1;
    int column_ = 0;
    bool endYielded_ = false;
    Token current_;
};

// A re-enumerable lazy sequence: every enumerator starts from the beginning.
class TokenSequence {
public:
    TokenSequence(std::shared_ptr<const std::string> text,
                  std::shared_ptr<const std::vector<TokenDefinition>> definitions)
        : text_(std::move(text)), definitions_(std::move(definitions)) {}

    TokenEnumerator GetEnumerator() const { return TokenEnumerator(text_, definitions_); }
    // Enumerates the whole sequence at once (tests, diagnostics).
    std::vector<Token> ToVector() const;

private:
    std::shared_ptr<const std::string> text_;
    std::shared_ptr<const std::vector<TokenDefinition>> definitions_;
};

class ILexer {
public:
    virtual ~ILexer() = default;
    virtual void AddDefinition(TokenDefinition definition) = 0;
    virtual TokenSequence Tokenize(std::string text) const = 0;
};

class Lexer : public ILexer {
public:
    Lexer();

    void AddDefinition(TokenDefinition definition) override;
    TokenSequence Tokenize(std::string text) const override;

    // "\r\n|\r|\n": the line-break pattern used to advance lines and columns.
    static const TokenPattern endOfLineRegex;

private:
    // Shared with running sequences; copied on write so that a definition
    // added later never changes a sequence already handed out.
    std::shared_ptr<const std::vector<TokenDefinition>> tokenDefinitions;
};
