/*
 * Reduces each language's texts to a set of lower-cased words and subtracts the shown language's
 * set from the English one. Install repeats this on each language change and passes the result to
 * the layout check. Both tables go through the same splitting, so a word is compared in the same
 * form on either side.
 */
#include "app/language/UntranslatedWords.h"

#include <cctype>
#include <string_view>

#include "engine/ui/LayoutCheck.h"

namespace UntranslatedWords {
namespace {

// A byte with the high bit set is part of a UTF-8 multi-byte character; taking it as a letter
// keeps a word such as "größe" in one piece.
bool Letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80) != 0; }

// Skips what the game replaces before a text is shown; the rest is split into
// words as the layout check splits a shown text.
void AddWords(std::string_view text, std::unordered_set<std::string>& words) {
    for (std::size_t i = 0; i < text.size();) {
        const auto skipTo = [&](std::string_view close) {
            // An opening mark that is never closed skips the rest of the text, so the loop still
            // ends.
            const std::size_t end = text.find(close, i);
            i = end == std::string_view::npos ? text.size() : end + close.size();
        };
        if (text.compare(i, 2, "{{") == 0) {
            skipTo("}}");
        } else if (text[i] == '{' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            skipTo("}");
        } else if (text[i] == '<') {
            skipTo(">");
        } else if (text.compare(i, 5, "spck_") == 0) {
            // Has to be tested before the plain letter branch, which would otherwise take "spck"
            // as a word of its own.
            i += 5;
            while (i < text.size() && (Letter(text[i]) || text[i] == '_')) ++i;
        } else if (Letter(text[i])) {
            std::string word;
            for (; i < text.size() && Letter(text[i]); ++i)
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
            // The length is in bytes: "für" takes four in UTF-8 and passes, while "the" is
            // dropped.
            if (word.size() >= 4) words.insert(std::move(word));
        } else {
            ++i;
        }
    }
}

}  // namespace

std::unordered_set<std::string> OnlyInEnglish(const LocTable& english, const LocTable& shown) {
    std::unordered_set<std::string> own, out;
    for (const auto& [key, text] : shown) AddWords(text, own);
    std::unordered_set<std::string> englishWords;
    for (const auto& [key, text] : english) AddWords(text, englishWords);
    for (const std::string& word : englishWords)
        if (!own.count(word)) out.insert(word);
    return out;
}

void Install() {
    // Once per language event: a new language source empties the event, and the
    // install then subscribes again.
    static engine::Subscription languageChanged;
    if (languageChanged.Connected()) return;
    languageChanged = LEManager::OnLanguageChanged.Subscribe([] {
        const LocTable* shown = LEManager::LocDict();
        const LocTable* english = LEManager::LocDictEnglish();
        const bool other = shown && english && LEManager::CurrentLocSet() != "en-US";
        // For English, or when a table is missing, the empty set replaces the words of the
        // previous language.
        engine::SetUntranslatedWords(other ? OnlyInEnglish(*english, *shown) : std::unordered_set<std::string>{});
    });
}

}  // namespace UntranslatedWords
