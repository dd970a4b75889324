#pragma once
// A script as data classes keep it: its origin (for messages), its text and
// its tree, parsed once when the data is read. A text that failed to parse
// stays unparsed and is parsed again (and fails again, logged by the caller)
// when it is run.
#include <functional>
#include <string>
#include <string_view>

#include "foundation/expressions/ExprNodes.h"

class QuorvaneExpressions;

class ExprParsedOrRaw {
public:
    ExprParsedOrRaw() = default;
    // A script of unknown origin: id "(implicit)".
    ExprParsedOrRaw(std::string text);  // NOLINT: implicit by design, like a plain text

    static ExprParsedOrRaw Make(std::string id, std::string text);

    // Same id, the texts concatenated, parsed anew.
    ExprParsedOrRaw operator+(std::string_view text) const;

    std::string ToString() const;

    // Evaluates the tree when present, otherwise runs the text.
    ExprValue Run(QuorvaneExpressions& expressions, const ExprContext& context, bool verify) const;

    // The one parser used for every parse made here (made on first use).
    static QuorvaneExpressions& PREPARSER();
    // Whether texts are parsed when the data is read; reads the developer
    // configuration's preparse flag once the composition root installs it
    // (parsing is on until then, as the configuration's default is).
    static void SetPreparseSource(std::function<bool()> source);

    std::string id;
    std::string raw;
    ExprPtr parsed;
};
