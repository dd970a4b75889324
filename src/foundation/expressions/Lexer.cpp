/*
 * Turns a text into tokens by trying an ordered list of patterns at the current byte offset, where
 * the first match wins, not the longest. Lexer holds the definitions, Tokenize pairs them with the
 * text in a TokenSequence, and each TokenEnumerator walks that pair with its own cursor. The
 * cursor moves in bytes, while index and column move in UTF-8 code points, so MoveNext must
 * advance them together. After the last token of the text comes one end token without a value, and
 * then MoveNext returns false.
 */
#include "foundation/expressions/Lexer.h"

#include <fmt/format.h>

#include "foundation/expressions/ExprErrors.h"

namespace {

// In UTF-8, the bytes after the first one of a character have the form 10xxxxxx, which this mask
// tests.
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

int CountCharacters(std::string_view text) {
    int count = 0;
    for (unsigned char c : text) {
        if (!IsContinuationByte(c)) ++count;
    }
    return count;
}

std::size_t MatchEndOfLine(std::string_view text, std::size_t at) {
    if (at >= text.size()) return TokenPattern::npos;
    // The pair must be tested before the lone '\r'. Otherwise the '\n' of "\r\n" would be counted
    // as the first character of the new line.
    if (text[at] == '\r') return (at + 1 < text.size() && text[at + 1] == '\n') ? 2 : 1;
    if (text[at] == '\n') return 1;
    return TokenPattern::npos;
}

}  // namespace

const TokenPattern Lexer::endOfLineRegex{"\\r\\n|\\r|\\n", &MatchEndOfLine};

void Token::SetType(std::string value) {
    type = std::move(value);
    dirty = true;
}

void Token::SetValue(std::optional<std::string> value) {
    valueeeee = std::move(value);
    dirty = true;
}

void Token::SetPosition(TokenPosition value) {
    position = value;
    dirty = true;
}

const std::string& Token::ToString() const {
    // The setters only mark the cache, and the text is rebuilt here on the next call. Although
    // const, this writes to the mutable fields, so threads sharing a token need a lock.
    if (dirty || toString.empty()) {
        toString = fmt::format(
            "Token: {{ Type: \"{}\", Value: \"{}\", Position: {{ Index: \"{}\", Line: \"{}\", Column: \"{}\" }} }}",
            type, Text(), position.Index, position.Line, position.Column);
        dirty = false;
    }
    return toString;
}

TokenEnumerator::TokenEnumerator(std::shared_ptr<const std::string> text,
                                 std::shared_ptr<const std::vector<TokenDefinition>> definitions)
    : text_(std::move(text)), definitions_(std::move(definitions)) {}

bool TokenEnumerator::MoveNext() {
    const std::string_view text(*text_);
    while (offset_ < text.size()) {
        const TokenDefinition* matched = nullptr;
        std::size_t length = 0;
        for (const TokenDefinition& definition : *definitions_) {
            const std::size_t found = definition.Regex.MatchAt(text, offset_);
            // An empty match would never advance; it counts as no match.
            if (found != TokenPattern::npos && found > 0) {
                matched = &definition;
                length = found;
                break;
            }
        }
        if (matched == nullptr) {
            // Takes the whole multi-byte character, so that the message does not show half of it.
            std::size_t end = offset_ + 1;
            while (end < text.size() && IsContinuationByte(static_cast<unsigned char>(text[end]))) ++end;
            throw ExprError(fmt::format("Unrecognized symbol '{}' at index {} (line {}, column {}).",
                                        text.substr(offset_, end - offset_), index_, line_, column_));
        }

        const std::string_view matchedText = text.substr(offset_, length);
        // Taken before the counters move, because a token reports where it starts.
        const TokenPosition position(index_, line_, column_);

        // One line break counts once, however many the token holds; the column
        // restarts after the first of them.
        std::size_t breakAt = TokenPattern::npos;
        std::size_t breakLength = 0;
        for (std::size_t i = 0; i < matchedText.size(); ++i) {
            const std::size_t found = Lexer::endOfLineRegex.MatchAt(matchedText, i);
            if (found != TokenPattern::npos) {
                breakAt = i;
                breakLength = found;
                break;
            }
        }
        const int characters = CountCharacters(matchedText);
        if (breakAt != TokenPattern::npos) {
            ++line_;
            // For "ab\ncd" the column becomes 2. For "a\n\nb" it is also 2, since the second break
            // counts as a character after the first.
            column_ = CountCharacters(matchedText.substr(breakAt + breakLength));
        } else {
            column_ += characters;
        }
        index_ += characters;
        offset_ += length;

        if (!matched->IsIgnored) {
            current_ = Token(matched->Type, std::string(matchedText), position);
            return true;
        }
    }
    // Reached once the text is used up. An empty text gets here at once and yields just the end
    // token.
    if (endYielded_) return false;
    endYielded_ = true;
    current_ = Token("(end)", std::nullopt, TokenPosition(index_, line_, column_));
    return true;
}

std::vector<Token> TokenSequence::ToVector() const {
    std::vector<Token> tokens;
    TokenEnumerator enumerator = GetEnumerator();
    while (enumerator.MoveNext()) tokens.push_back(enumerator.Current());
    return tokens;
}

Lexer::Lexer() : tokenDefinitions(std::make_shared<const std::vector<TokenDefinition>>()) {}

void Lexer::AddDefinition(TokenDefinition definition) {
    // The pointer is replaced only after the copy and the push succeeded, so an exception leaves
    // the old list in use.
    auto definitions = std::make_shared<std::vector<TokenDefinition>>(*tokenDefinitions);
    definitions->push_back(std::move(definition));
    tokenDefinitions = std::move(definitions);
}

TokenSequence Lexer::Tokenize(std::string text) const {
    return TokenSequence(std::make_shared<const std::string>(std::move(text)), tokenDefinitions);
}
