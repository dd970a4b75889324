// Every text key the game names in full must have an English text, or the
// player reads the key itself (the loading stages showed keys this way).
// Keys built at run time from a prefix are checked where their parts are known.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kData = CONTROLROOM_DATA_DIR;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The string literals starting with "text." that are a whole key: not a prefix
// (ending in "_" or "."), not a pattern to format and not the first part of a
// concatenation.
std::set<std::string> FullKeysIn(const std::string& source) {
    std::set<std::string> keys;
    const std::string open = "\"text.";
    for (std::size_t at = source.find(open); at != std::string::npos; at = source.find(open, at + 1)) {
        const std::size_t end = source.find('"', at + 1);
        if (end == std::string::npos) break;
        std::string key = source.substr(at + 1, end - at - 1);
        std::size_t next = source.find_first_not_of(" \t\r\n", end + 1);
        const bool concatenated = next != std::string::npos && source[next] == '+';
        if (key.back() != '_' && key.back() != '.' && !concatenated && key.find_first_of("{\n") == std::string::npos)
            keys.insert(key);
    }
    return keys;
}

TEST(PackagedTexts, TheKeyScanKeepsWholeKeysOnly) {
    const std::set<std::string> keys = FullKeysIn(
        R"(Get("text.descriptions.loading"); Get("text.descriptions.city_" + word);
           Get("text.descriptions." + key); Get("text.names.x" + suffix); Get("text.names.y");
           Format("text.descriptions.{0}_fail", id);)");
    EXPECT_EQ(keys, (std::set<std::string>{"text.descriptions.loading", "text.names.y"}));
}

nlohmann::json Language(const char* code) {
    return nlohmann::json::parse(ReadAll(kData / "Languages" / (std::string(code) + ".json")));
}

bool HasText(const nlohmann::json& texts, const std::string& key) {
    const auto it = texts.find(key);
    return it != texts.end() && it->is_string() && !it->get<std::string>().empty();
}

// Both packaged languages: a screen shows the player's language, never a key
// and never English in a Polish game.
TEST(PackagedTexts, EveryKeyTheGameNamesHasAnEnglishAndAPolishText) {
    const nlohmann::json english = Language("en-US");
    const nlohmann::json polish = Language("pl-PL");
    std::set<std::string> missing;
    std::size_t checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kData.parent_path() / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        for (const std::string& key : FullKeysIn(ReadAll(entry.path()))) {
            ++checked;
            const std::string where = " (" + entry.path().filename().string() + ")";
            if (!english.contains(key)) missing.insert("en-US " + key + where);
            // A text left empty on purpose ("text.descriptions.EMPTY") is empty in both.
            const bool emptyInEnglish = english.contains(key) && !HasText(english, key);
            if (emptyInEnglish ? !polish.contains(key) : !HasText(polish, key)) missing.insert("pl-PL " + key + where);
        }
    }
    EXPECT_GT(checked, 20u) << "the scan found the game's keys";
    std::string list;
    for (const std::string& key : missing) list += "\n  " + key;
    EXPECT_TRUE(missing.empty()) << "keys without a text:" << list;
}

// The keys built at run time (calls, mails, radio, tutorials, content names)
// are the English file's: each of them needs its Polish text, and a Polish key
// English lacks is left over from a renamed one.
TEST(PackagedTexts, ThePolishFileHoldsEveryEnglishKeyAndNoOther) {
    const nlohmann::json english = Language("en-US");
    const nlohmann::json polish = Language("pl-PL");
    std::string missing, extra;
    for (const auto& [key, text] : english.items()) {
        if (key.rfind("__", 0) == 0 || !text.is_string() || text.get<std::string>().empty()) continue;
        if (!HasText(polish, key)) missing += "\n  " + key;
    }
    for (const auto& [key, text] : polish.items())
        if (key.rfind("__", 0) != 0 && !english.contains(key)) extra += "\n  " + key;
    EXPECT_TRUE(missing.empty()) << "English texts without a Polish one:" << missing;
    EXPECT_TRUE(extra.empty()) << "Polish keys English does not have:" << extra;
}

// The keys an object of a JSON text names more than once, with the object's
// own key before each (a reader that keeps the last of them hides the rest).
std::vector<std::string> RepeatedKeys(const std::string& text) {
    std::vector<std::set<std::string>> open;
    std::vector<std::string> repeated;
    const auto check = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::object_start) open.emplace_back();
        else if (event == Event::object_end && !open.empty()) open.pop_back();
        else if (event == Event::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second)
            repeated.push_back(parsed.get<std::string>());
        return true;
    };
    if (nlohmann::json::parse(text, check, false).is_discarded()) repeated.push_back("(not JSON)");
    return repeated;
}

TEST(PackagedTexts, TheRepeatedKeyScanFindsEachSecondKeyOfAnObject) {
    EXPECT_EQ(RepeatedKeys(R"({"a": "1", "b": {"a": "2", "c": "3", "c": "4"}, "a": "5", "d": [{"e": 1}, {"e": 2}]})"),
              (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(RepeatedKeys(R"({"a": )"), std::vector<std::string>{"(not JSON)"});
}

// A key written twice keeps only one of its texts, silently: which one the
// game shows depends on the reader.
TEST(PackagedTexts, NoLanguageFileHoldsAKeyTwice) {
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(kData / "Languages")) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        EXPECT_EQ(RepeatedKeys(ReadAll(entry.path())), std::vector<std::string>{}) << entry.path().filename();
    }
    EXPECT_GE(files, 2u) << "the scan reads the packaged languages";
}

// What the game fills into a text or reads out of it: mail placeholders (their
// values are saved in order when the mail is sent and put back in order in the
// reader's language), format slots, the call lines' [[...]] places and their
// {answer} labels, and "spck_" words.
std::vector<std::string> Slots(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        auto upTo = [&](const char* close) {
            const std::size_t end = text.find(close, i);
            if (end == std::string::npos) return false;
            out.push_back(text.substr(i, end + std::strlen(close) - i));
            i = end + std::strlen(close);
            return true;
        };
        const bool found = (text.compare(i, 2, "{{") == 0 && upTo("}}")) ||
                           (text.compare(i, 2, "[[") == 0 && upTo("]]")) || (text[i] == '{' && upTo("}"));
        if (found) {
            // An answer's label is translated; only that there is one counts.
            std::string& s = out.back();
            if (s[0] == '{' && s[1] != '{' && !std::isdigit(static_cast<unsigned char>(s[1]))) s = "{label}";
        } else if (text.compare(i, 5, "spck_") == 0) {
            std::size_t end = i + 5;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
            out.push_back(text.substr(i, end - i));
            i = end;
        } else {
            ++i;
        }
    }
    return out;
}

TEST(PackagedTexts, TheSlotScanKeepsMailPlaceholdersInOrder) {
    EXPECT_EQ(Slots("{{$a.name}} x {1} {0:00} [[PLATES]] spck_money {Ask for it}"),
              (std::vector<std::string>{"{{$a.name}}", "{1}", "{0:00}", "[[PLATES]]", "spck_money", "{label}"}));
}

TEST(PackagedTexts, EveryPolishTextKeepsTheSlotsOfItsEnglishOne) {
    const nlohmann::json english = Language("en-US");
    const nlohmann::json polish = Language("pl-PL");
    std::string wrong;
    for (const auto& [key, text] : polish.items()) {
        if (!text.is_string() || !english.contains(key) || !english[key].is_string()) continue;
        std::vector<std::string> en = Slots(english[key].get<std::string>()), pl = Slots(text.get<std::string>());
        // Format slots may move in a sentence; mail placeholders may not.
        const bool mail = key.rfind("mailTypes.", 0) == 0;
        if (!mail) {
            std::sort(en.begin(), en.end());
            std::sort(pl.begin(), pl.end());
        }
        if (en != pl) wrong += "\n  " + key;
    }
    EXPECT_TRUE(wrong.empty()) << "Polish texts whose slots differ from the English ones:" << wrong;
}

}  // namespace

// The duty controller's orders write these after-action lines ("text.aar." and
// the key the order names) with the operator's name, the squad or
// reinforcement, and the scene.
TEST(PackagedTexts, TheOrdersAfterActionLinesHaveEnglishTexts) {
    const nlohmann::json english = nlohmann::json::parse(ReadAll(kData / "Languages" / "en-US.json"));
    for (const char* key : {"text.aar.aar_the_operator", "text.aar.aar_squad_order_solve",
                            "text.aar.aar_order_reinforcements"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(english.contains(key));
        const std::string text = english[key].get<std::string>();
        if (std::string(key) == "text.aar.aar_the_operator") continue;
        for (const char* slot : {"{0}", "{1}", "{2}"}) EXPECT_NE(text.find(slot), std::string::npos) << slot;
    }
}

// A packaged mail's reply button shows "mailTypes.<id>.option<n>", and the
// answer its action sends is a packaged mail with its own texts: a reply
// naming a mail that is not there would send nothing.
TEST(PackagedTexts, EveryPackagedMailReplyHasItsCaptionAndItsAnswer) {
    const std::string mails = ReadAll(kData / "Mails" / "mailTypes.xml");
    std::set<std::string> ids;
    const std::string open = "<mail id=\"";
    for (std::size_t at = mails.find(open); at != std::string::npos; at = mails.find(open, at + 1))
        ids.insert(mails.substr(at + open.size(), mails.find('"', at + open.size()) - at - open.size()));
    const nlohmann::json english = Language("en-US");
    const nlohmann::json polish = Language("pl-PL");
    std::size_t replies = 0;
    for (const std::string& id : ids) {
        const std::size_t begin = mails.find(open + id + "\"");
        const std::string block = mails.substr(begin, mails.find("</mail>", begin) - begin);
        for (int n = 1; n <= 3; ++n) {
            const std::size_t option = block.find("<option" + std::to_string(n));
            if (option == std::string::npos) continue;
            SCOPED_TRACE(id + " option " + std::to_string(n));
            const std::string caption = "mailTypes." + id + ".option" + std::to_string(n);
            EXPECT_TRUE(HasText(english, caption) && HasText(polish, caption)) << caption;
            const std::string call = "SendReply('";
            const std::size_t reply = block.find(call, option);
            ASSERT_NE(reply, std::string::npos);
            const std::string answer =
                block.substr(reply + call.size(), block.find('\'', reply + call.size()) - reply - call.size());
            EXPECT_TRUE(ids.count(answer)) << answer << " is no packaged mail";
            for (const char* section : {".from", ".title", ".body"})
                EXPECT_TRUE(HasText(english, "mailTypes." + answer + section)) << answer << section;
            ++replies;
        }
    }
    EXPECT_GE(replies, 8u) << "the packaged mails offer their replies";
}
