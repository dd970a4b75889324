// The words the layout check is given for a language other than English.
#include <gtest/gtest.h>

#include <set>

#include "app/language/UntranslatedWords.h"

namespace {

std::set<std::string> Sorted(const std::unordered_set<std::string>& words) { return {words.begin(), words.end()}; }

TEST(UntranslatedWordsTest, TheWordsOnlyEnglishUsesLeavingOutWhatIsNotShown) {
    const LocTable english = {
        {"start", "Start duty"},
        {"unit", "Unit {0}, Monte-Carlo"},
        {"mail", "{{$sender.fullName}} buys spck_money <color=red>Red</color> Tickets"},
        {"answer", "Where? {Ask for the address}"},
    };
    const LocTable polish = {
        {"start", "Start dyżuru"},
        {"unit", "Jednostka {0}, Monte-Carlo"},
        {"mail", "{{$sender.fullName}} kupuje spck_money <color=red>Czerwone</color> Bilety"},
        {"answer", "Gdzie? {Zapytaj o adres}"},
    };
    // "start" and the district's name are Polish texts' words too; the
    // placeholder's, the spck word's and the tag's names are never shown;
    // "Red" and the answer label's short words are under four letters.
    EXPECT_EQ(Sorted(UntranslatedWords::OnlyInEnglish(english, polish)),
              (std::set<std::string>{"address", "buys", "duty", "tickets", "unit", "where"}));
    EXPECT_TRUE(UntranslatedWords::OnlyInEnglish(english, english).empty());
}

}  // namespace
