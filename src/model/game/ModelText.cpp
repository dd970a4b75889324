/*
 * Looks up the model's texts through one replaceable translator and fills in their placeholders.
 */
#include "model/game/ModelText.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/log/Log.h"

namespace {
ModelText::Translator& Current() {
    static ModelText::Translator t;
    return t;
}
}  // namespace

void ModelText::SetTranslator(Translator t) { Current() = std::move(t); }

std::string ModelText::Get(const std::string& key) {
    const Translator& t = Current();
    // An empty translator returns the key itself, so Format still fills placeholders written in a
    // key.
    return t ? t(key) : key;
}

std::string ModelText::Format(const std::string& key, const std::vector<std::string>& values) {
    const std::string text = Get(key);
    try {
        fmt::dynamic_format_arg_store<fmt::format_context> args;
        // A text with "{1}" but only one value makes vformat throw.
        for (const auto& v : values) args.push_back(v);
        return fmt::vformat(text, args);
    } catch (const std::exception&) {
        engine::Log::Error("LEManager.Get string.Format");
        return {};
    }
}
