#pragma once
// What the layout check knows of the language shown: the words of the
// packaged English texts that the shown language's own texts never use. On a
// screen in that language such a word is English left untranslated.
#include <string>
#include <unordered_set>

#include "app/state/LEManager.h"

namespace UntranslatedWords {

// The words, in lower case and of four letters or more, of `english` that no
// text of `shown` holds. Format slots, mail placeholders, rich-text tags and
// "spck_" words are not shown as they stand and are left out.
std::unordered_set<std::string> OnlyInEnglish(const LocTable& english, const LocTable& shown);

// Gives the layout check the words of each language the game changes to
// (none for English).
void Install();

}  // namespace UntranslatedWords
