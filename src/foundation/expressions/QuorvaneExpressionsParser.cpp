// Tokenizer patterns and the recursive-descent parser.
#include <charconv>
#include <fmt/format.h>

#include "foundation/expressions/ExprErrors.h"
#include "foundation/expressions/QuorvaneExpressions.h"

namespace {

constexpr std::size_t npos = TokenPattern::npos;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
// '-' and '&' continue a name, so "a-b" is one name token, while "a - b" gives a name, an operator
// and a name.
bool IsNamePart(char c) { return IsNameStart(c) || IsDigit(c) || c == '&' || c == '-'; }

std::size_t DigitRun(std::string_view text, std::size_t at) {
    std::size_t i = at;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - at;
}

// Length of the white-space character starting at `at`, 0 when there is none:
// ASCII white space and the Unicode separators, in UTF-8.
std::size_t WhiteSpaceAt(std::string_view text, std::size_t at) {
    // Plain char may be signed, and then a comparison with 0xC2 or 0xE2 would never be true.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char c = byte(at);
    if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
    const std::size_t left = text.size() - at;
    // U+0085 and U+00A0. The length is checked before the next byte is read, since the text may
    // end inside a character.
    if (c == 0xC2 && left >= 2 && (byte(at + 1) == 0x85 || byte(at + 1) == 0xA0)) return 2;
    if (left >= 3) {
        const unsigned char c1 = byte(at + 1), c2 = byte(at + 2);
        if (c == 0xE1 && c1 == 0x9A && c2 == 0x80) return 3;                 // U+1680
        // U+2000 to U+200A, U+2028, U+2029 and U+202F.
        if (c == 0xE2 && c1 == 0x80 && (c2 <= 0x8A || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF)) return 3;
        if (c == 0xE2 && c1 == 0x81 && c2 == 0x9F) return 3;                 // U+205F
        if (c == 0xE3 && c1 == 0x80 && c2 == 0x80) return 3;                 // U+3000
    }
    return 0;
}

// '[^']*'
std::size_t MatchQuoted(std::string_view text, std::size_t at) {
    // Reads text[at] without a bounds check, as the other definition matchers do:
    // TokenEnumerator::MoveNext calls them only while its offset is inside the text.
    if (text[at] != '\'') return npos;
    // There is no escape for a quote, so the next one closes the text, and line breaks may stand
    // between them. An unclosed quote matches no other pattern either, and the lexer reports it as
    // an unrecognized symbol.
    const std::size_t close = text.find('\'', at + 1);
    return close == std::string_view::npos ? npos : close - at + 1;
}

// \s+
std::size_t MatchWhiteSpace(std::string_view text, std::size_t at) {
    std::size_t i = at;
    while (i < text.size()) {
        const std::size_t length = WhiteSpaceAt(text, i);
        if (length == 0) break;
        i += length;
    }
    return i == at ? npos : i - at;
}

// {(\+|\-)?[0-9]?\.?[0-9]+}: tried the way a backtracking engine would, every
// optional piece taken first.
std::size_t MatchBraceNumber(std::string_view text, std::size_t at) {
    // The bounds check is needed here, because MatchName calls this at the end of a name, which
    // may be the end of the text.
    if (at >= text.size() || text[at] != '{') return npos;
    std::size_t start = at + 1;
    // Each loop tries its optional piece first and then goes without it. In "{5}" the single digit
    // first takes the 5, which leaves nothing for the required run, so the pass without it matches
    // 3 bytes. "{+1.5}" matches 6 bytes on the first pass. "{12.5}" does not match, since just one
    // digit may stand before the point.
    for (int signTaken = 1; signTaken >= 0; --signTaken) {
        std::size_t afterSign = start;
        if (signTaken) {
            if (afterSign < text.size() && (text[afterSign] == '+' || text[afterSign] == '-')) ++afterSign;
            else continue;
        }
        for (int digitTaken = 1; digitTaken >= 0; --digitTaken) {
            std::size_t afterDigit = afterSign;
            if (digitTaken) {
                if (afterDigit < text.size() && IsDigit(text[afterDigit])) ++afterDigit;
                else continue;
            }
            for (int pointTaken = 1; pointTaken >= 0; --pointTaken) {
                std::size_t afterPoint = afterDigit;
                if (pointTaken) {
                    if (afterPoint < text.size() && text[afterPoint] == '.') ++afterPoint;
                    else continue;
                }
                // [0-9]+ followed by "}": only the greedy run can be followed by it.
                const std::size_t digits = DigitRun(text, afterPoint);
                const std::size_t close = afterPoint + digits;
                if (digits > 0 && close < text.size() && text[close] == '}') return close + 1 - at;
            }
        }
    }
    return npos;
}

// [a-zA-Z_]+[a-zA-Z0-9_&\-]*({(\+|\-)?[0-9]?\.?[0-9]+})?
std::size_t MatchName(std::string_view text, std::size_t at) {
    if (!IsNameStart(text[at])) return npos;
    std::size_t i = at + 1;
    while (i < text.size() && IsNamePart(text[i])) ++i;
    // A brace group directly after the name joins the token: "hp{+5}" is one token of 6 bytes. If
    // the group does not match, the name ends before the brace, which then becomes a separator
    // token.
    const std::size_t group = MatchBraceNumber(text, i);
    return (group == npos ? i : i + group) - at;
}

// \-?[0-9]+(\.[0-9]+)?
std::size_t MatchNumber(std::string_view text, std::size_t at) {
    std::size_t i = at;
    // A '-' directly before a digit belongs to the number, so "5 - 3" needs the space after the
    // minus to be read as an operation.
    if (text[i] == '-') ++i;
    const std::size_t digits = DigitRun(text, i);
    if (digits == 0) return npos;
    i += digits;
    if (i < text.size() && text[i] == '.') {
        // The point is taken only when a digit follows. "1.5" is one token, while "1." gives the
        // number "1" and leaves the point to the separator pattern.
        const std::size_t fraction = DigitRun(text, i + 1);
        if (fraction > 0) i += 1 + fraction;
    }
    return i - at;
}

// (<|>)=?
std::size_t MatchComparison(std::string_view text, std::size_t at) {
    if (text[at] != '<' && text[at] != '>') return npos;
    return (at + 1 < text.size() && text[at + 1] == '=') ? 2 : 1;
}

// ==
std::size_t MatchEquality(std::string_view text, std::size_t at) {
    return text.substr(at, 2) == "==" ? 2 : npos;
}

// (\+|\-)?=
std::size_t MatchAssignment(std::string_view text, std::size_t at) {
    if (text[at] == '=') return 1;
    if ((text[at] == '+' || text[at] == '-') && at + 1 < text.size() && text[at + 1] == '=') return 2;
    return npos;
}

// (\+|\-)
std::size_t MatchArithmetic(std::string_view text, std::size_t at) {
    return (text[at] == '+' || text[at] == '-') ? 1 : npos;
}

// \[|\]|,|:|\||\.|;|{|}|\(|\)|\$
std::size_t MatchSeparator(std::string_view text, std::size_t at) {
    return std::string_view("[],:|.;{}()$").find(text[at]) != std::string_view::npos ? 1 : npos;
}

// Counts one level of nesting for as long as it lives.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) {
        if (++depth_ > QuorvaneExpressions::MaxNestingDepth) {
            // The destructor does not run when the constructor throws, so the count has to be
            // restored here.
            --depth_;
            throw ExprError(fmt::format("Script nested too deeply (more than {} levels)",
                                        QuorvaneExpressions::MaxNestingDepth));
        }
    }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

// Replaces U+FF08 and U+FF09 with ASCII parentheses before tokenizing, inside quoted texts too.
// One character replaces one character, so the token positions, which count characters, still fit
// the script as written.
std::string ReplaceFullWidthParentheses(std::string_view text) {
    if (text.find('\xEF') == std::string_view::npos) return std::string(text);
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\xEF') {
            result += text[i];
        } else if (text.compare(i, 3, "\xEF\xBC\x88") == 0) {
            result += '(';
            // Together with the loop's own step this skips all three bytes of the character.
            i += 2;
        } else if (text.compare(i, 3, "\xEF\xBC\x89") == 0) {
            result += ')';
            i += 2;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

const TokenPattern QuorvaneExpressions::r1{"'[^']*'", &MatchQuoted};
const TokenPattern QuorvaneExpressions::r2{"\\s+", &MatchWhiteSpace};
const TokenPattern QuorvaneExpressions::r3{"[a-zA-Z_]+[a-zA-Z0-9_&\\-]*({(\\+|\\-)?[0-9]?\\.?[0-9]+})?", &MatchName};
const TokenPattern QuorvaneExpressions::r4{"\\-?[0-9]+(\\.[0-9]+)?", &MatchNumber};
const TokenPattern QuorvaneExpressions::r5{"(<|>)=?", &MatchComparison};
const TokenPattern QuorvaneExpressions::r6{"==", &MatchEquality};
const TokenPattern QuorvaneExpressions::r7{"(\\+|\\-)?=", &MatchAssignment};
const TokenPattern QuorvaneExpressions::r8{"(\\+|\\-)", &MatchArithmetic};
const TokenPattern QuorvaneExpressions::r9{"\\[|\\]|,|:|\\||\\.|;|{|}|\\(|\\)|\\$", &MatchSeparator};

QuorvaneExpressions::QuorvaneExpressions() {
    // The order decides between patterns that can start at the same place. r4 stands before r8 so
    // that "-5" is a number, r6 before r7 so that "==" is not read as two assignments, and r7
    // before r8 so that "+=" stays whole.
    lexer.AddDefinition(TokenDefinition("(tx)", r1, false));
    // White space is not marked as ignored, so the lexer delivers it, and Next drops it by its
    // type.
    lexer.AddDefinition(TokenDefinition("(ws)", r2, false));
    lexer.AddDefinition(TokenDefinition("(tx)", r3, false));
    lexer.AddDefinition(TokenDefinition("(nr)", r4, false));
    lexer.AddDefinition(TokenDefinition("(log)", r5, false));
    lexer.AddDefinition(TokenDefinition("(log)", r6, false));
    lexer.AddDefinition(TokenDefinition("(op)", r7, false));
    lexer.AddDefinition(TokenDefinition("(arit)", r8, false));
    lexer.AddDefinition(TokenDefinition("(sep)", r9, false));

    // Calls to these names become their own nodes instead of a FuncCall. Expr looks them up once
    // the arguments are parsed.
    extensions.emplace("Delay", [](std::vector<ExprPtr> args) { return std::make_shared<DelayExpr>(std::move(args)); });
    extensions.emplace("L", [](std::vector<ExprPtr> args) { return std::make_shared<ListExpr>(std::move(args)); });
    extensions.emplace("If", [](std::vector<ExprPtr> args) { return std::make_shared<IfExpr>(std::move(args)); });
}

// Parses one whole script and fails if anything is left after the statement list. The cursor, the
// current token and the depth are members, so one instance can parse just one script at a time.
// Each call sets them anew, so the instance can be used again after a failed parse.
ExprPtr QuorvaneExpressions::Parse(std::string_view text) {
    // The limit is checked in bytes, before any copy is made. Replacing parentheses afterwards can
    // only shorten the text.
    if (text.size() > MaxScriptLength) {
        throw ExprError(fmt::format("Script too long ({} characters, limit {})", text.size(), MaxScriptLength));
    }
    tokens.emplace(lexer.Tokenize(text.empty() ? std::string() : ReplaceFullWidthParentheses(text)).GetEnumerator());
    hasMoreTokens = true;
    depth_ = 0;
    Next();
    ExprPtr result = ExprList();
    ExpectType("(end)");
    tokens.reset();
    return result;
}

// Moves currentToken to the next token that is not white space. Parsing methods start with
// currentToken on their first token and leave it on the first one they did not use.
void QuorvaneExpressions::Next() {
    if (!hasMoreTokens) throw ExprError("Unexpected EOF");
    while (hasMoreTokens) {
        hasMoreTokens = tokens->MoveNext();
        if (hasMoreTokens) currentToken = tokens->TakeCurrent();
        // When the enumerator is exhausted, the end token stays current. Only a further call
        // raises the EOF error.
        if (currentToken.Type() != "(ws)") break;
    }
}

void QuorvaneExpressions::Expect(std::string_view text) {
    // Compares the text, not the type. A quoted token keeps its quotes in Text(), so a quoted ')'
    // is never taken for the separator.
    if (currentToken.Text() != text || !currentToken.Value()) {
        throw ExprError(fmt::format("Unexpected token {}, expected {}", currentToken.Text(), text));
    }
    Next();
}

void QuorvaneExpressions::ExpectType(std::string_view type) {
    if (currentToken.Type() != type) {
        throw ExprError(fmt::format("Unexpected token {} [v = '{}'], expected of type {}", currentToken.Type(),
                                    currentToken.Text(), type));
    }
    Next();
}

void QuorvaneExpressions::UnexpectedPrimary() const {
    throw ExprError("Unexpected token [type: " + currentToken.Type() + "] value = " + std::string(currentToken.Text()));
}

// Parses statements separated by ';'. A trailing separator adds an Empty node, so "a;" gives two
// statements, because Expr returns Empty at the end token and at '}'. A single statement is
// returned without a list around it.
ExprPtr QuorvaneExpressions::ExprList() {
    std::vector<ExprPtr> statements;
    statements.push_back(LogicExpr());
    while (currentToken.Value() && currentToken.Text() == ";") {
        Next();
        statements.push_back(LogicExpr());
    }
    if (statements.size() == 1) return std::move(statements.front());
    // The global qualifier is needed, since inside the class the plain name means the parsing
    // method.
    return std::make_shared<::ExprList>(std::move(statements));
}

// Operands come from AritExpr, so arithmetic binds tighter than comparison. The right side calls
// this method again, which makes the tree lean right: "a < b < c" becomes a < (b < c).
ExprPtr QuorvaneExpressions::LogicExpr() {
    // Each brace level passes through both this guard and the one in AritExpr, so it uses two
    // levels. With a limit of 256, a value inside 127 nested braces still parses, and one more
    // pair raises the error.
    DepthGuard guard(depth_);
    ExprPtr left = AritExpr();
    if (currentToken.Type() == "(log)") {
        // Copied before Next replaces currentToken, which the view points into.
        std::string type(currentToken.Text());
        Next();
        ExprPtr right = LogicExpr();
        return std::make_shared<LogOperator>(std::move(left), std::move(right), std::move(type));
    }
    return left;
}

ExprPtr QuorvaneExpressions::AritExpr() {
    DepthGuard guard(depth_);
    ExprPtr left = Expr();
    if (currentToken.Type() == "(arit)") {
        std::string type(currentToken.Text());
        Next();
        // Recursion on the right again, so "a + b + c" is built as a + (b + c).
        ExprPtr right = AritExpr();
        return std::make_shared<ArithmeticalOperator>(std::move(left), std::move(right), std::move(type));
    }
    return left;
}

ExprPtr QuorvaneExpressions::Digit() {
    // This view points into currentToken, so the conversion has to be finished before Next is
    // called.
    const std::string_view text = currentToken.Text();
    float value = 0.0f;
    // The pattern guarantees digits with an optional "." part; out-of-range
    // values become infinities like a plain float parse would.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // std::from_chars leaves value unchanged when out of range, so the sign has to come from
        // the text.
        value = text.front() == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    (void)end;
    Next();
    return std::make_shared<Const>(ExprValue(value));
}

std::string QuorvaneExpressions::Text(std::string_view part) {
    // The size check keeps a lone quote, which is both front and back, from being cut to a
    // negative length.
    if (part.size() >= 2 && part.front() == '\'' && part.back() == '\'') return std::string(part.substr(1, part.size() - 2));
    return std::string(part);
}

// Reads a dotted path. Dots count only as separate tokens, so a.'b.c' has the two parts "a" and
// "b.c".
std::vector<std::string> QuorvaneExpressions::Ident() {
    std::vector<std::string> parts;
    parts.push_back(Text(currentToken.Text()));
    Next();
    while (currentToken.Value() && currentToken.Text() == ".") {
        Next();
        if (currentToken.Type() != "(tx)") throw ExprError("Unexpected token " + std::string(currentToken.Text()));
        parts.push_back(Text(currentToken.Text()));
        Next();
    }
    return parts;
}

ExprPtr QuorvaneExpressions::Expr() {
    // A reference into currentToken, so its value changes with Next. That is harmless as long as
    // each branch that uses up a token returns before type is read again.
    const std::string& type = currentToken.Type();
    if (type == "(nr)") return Digit();
    if (type == "(tx)") {
        std::vector<std::string> path = Ident();
        if (currentToken.Type() == "(op)") {
            std::string op(currentToken.Text());
            Next();
            // The right side is a full LogicExpr, so "a = b < c" assigns the comparison, and "a =
            // b = c" nests as a = (b = c).
            ExprPtr what = LogicExpr();
            return std::make_shared<Operator>(std::make_shared<::Ident>(std::move(path)), std::move(what), std::move(op));
        }
        if (currentToken.Value() && currentToken.Text() == "(") {
            Next();
            std::vector<ExprPtr> args;
            // An immediate ')' means no arguments. Without this test, "f()" would try to parse the
            // parenthesis as an expression and fail.
            if (currentToken.Text() != ")" || !currentToken.Value()) {
                args.push_back(LogicExpr());
                while (currentToken.Value() && currentToken.Text() == ",") {
                    Next();
                    args.push_back(LogicExpr());
                }
            }
            Expect(")");
            // Only the first part of the path is looked up, and a match here means that no
            // FuncCall is built.
            if (auto extension = extensions.find(path.front()); extension != extensions.end()) {
                return extension->second(std::move(args));
            }
            return std::make_shared<FuncCall>(std::make_shared<::Ident>(std::move(path)), std::move(args));
        }
        // A path without an operator or a call is a plain text: "a.b" becomes the constant string
        // "a.b". The '$' prefix is what turns it into an Ident node.
        std::string joined;
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (i > 0) joined += '.';
            joined += path[i];
        }
        return std::make_shared<Const>(ExprValue(std::move(joined)));
    }
    // The end token is not consumed, because Parse still has to find it after the list.
    if (type == "(end)") return std::make_shared<Empty>();
    const std::string_view text = currentToken.Text();
    if (text == "[") {
        Next();
        ExprPtr first = LogicExpr();
        // The token after the first expression tells the two bracket forms apart: ':' starts a
        // Variant and ',' a Range.
        if (currentToken.Text() == ":") {
            // Both lists grow in step, so equal indexes belong together: "[1:a|3:b]" gives prob
            // {1, 3} and val {a, b}.
            std::vector<ExprPtr> prob{std::move(first)};
            std::vector<ExprPtr> val;
            Next();
            val.push_back(LogicExpr());
            while (currentToken.Text() == "|") {
                Next();
                prob.push_back(LogicExpr());
                Expect(":");
                val.push_back(LogicExpr());
            }
            Expect("]");
            return std::make_shared<Variant>(std::move(prob), std::move(val));
        }
        if (currentToken.Text() == ",") {
            Next();
            ExprPtr to = LogicExpr();
            Expect("]");
            return std::make_shared<Range>(std::move(first), std::move(to));
        }
        UnexpectedPrimary();
    }
    if (text == "{") {
        Next();
        // Braces hold a whole statement list, so a block can stand wherever a single operand can.
        ExprPtr list = ExprList();
        Expect("}");
        return list;
    }
    if (text == "$") {
        Next();
        return std::make_shared<::Ident>(Ident());
    }
    // The token stays current for the caller: ExprList needs the ';' to go on, and the brace
    // branch needs the '}' to close. Thus "a;;b" has an Empty between its two statements, and "{}"
    // is valid.
    if (text == "}" || text == ";") return std::make_shared<Empty>();
    UnexpectedPrimary();
}
