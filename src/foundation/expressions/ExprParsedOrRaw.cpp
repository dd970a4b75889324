/*
 * Turns script text into a tree once, up front, and falls back to the text at run time when there
 * is no tree. Construction and appending both go through Make, which consults the process-wide
 * preparse switch and the shared parser; Run then picks the tree or the text.
 */
#include "foundation/expressions/ExprParsedOrRaw.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "foundation/expressions/ExprErrors.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "engine/core/Seam.h"

namespace {

SeamFn<bool()>& PreparseSource() {
    static SeamFn<bool()> source{"PreparseSource"};
    return source;
}

}  // namespace

// Make begins with the default constructor, so this delegation does not recurse.
ExprParsedOrRaw::ExprParsedOrRaw(std::string text) : ExprParsedOrRaw(Make("(implicit)", std::move(text))) {}

QuorvaneExpressions& ExprParsedOrRaw::PREPARSER() {
    static QuorvaneExpressions parser;
    return parser;
}

void ExprParsedOrRaw::SetPreparseSource(std::function<bool()> source) { PreparseSource() = std::move(source); }

ExprParsedOrRaw ExprParsedOrRaw::Make(std::string id, std::string text) {
    ExprParsedOrRaw result;
    const SeamFn<bool()>& preparse = PreparseSource();
    // With no source installed, parsing is on; empty text is left unparsed.
    if ((!preparse || preparse()) && !text.empty()) {
        try {
            result.parsed = PREPARSER().Parse(text);
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
            engine::Log::Error(fmt::format("Exception for {} while parsing expression {}: {}", id, text, e.what()));
        }
    }
    // Moved only now because the parse and the error message above still read both strings.
    result.id = std::move(id);
    result.raw = std::move(text);
    return result;
}

ExprParsedOrRaw ExprParsedOrRaw::operator+(std::string_view text) const { return Make(id, raw + std::string(text)); }

std::string ExprParsedOrRaw::ToString() const {
    return "EXPR[" + id + "][" + raw + "][" + (parsed ? "parsed" : "unparsed") + "]";
}

// `expressions` is used only when there is no tree.
ExprValue ExprParsedOrRaw::Run(QuorvaneExpressions& expressions, const ExprContext& context, bool verify) const {
    if (parsed) return QuorvaneExpressions::RunParsed(context, parsed, verify);
    return expressions.Run(context, raw, verify);
}
