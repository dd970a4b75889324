/*
 * Holds one line of a call, links it to the lines that may follow, and turns its raw text into
 * what is shown. Links made by attribute and by script end in the same place: AddOption passes to
 * OptionsProxy::Add, which calls addAnswerByAttribute, and the conversation resolves the id. The
 * raw text can carry a button label in braces with the transcript around it, and getButtonText and
 * getConvText both split it with FindBraces. Placeholders are filled anew on each getConvText
 * call, from the shared random source and CallTextHooks, and the result is not stored.
 */
#include "calls/conversation/ConversationElement.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string_view>

#include "calls/conversation/CallTextHooks.h"
#include "calls/conversation/Conversation.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/random/RandomSource.h"

CR_REGISTER(OptionsProxy);
CR_REGISTER(ConversationElement);

void Describe(engine::EnumBuilder<ConversationElement::SpeakerType>& e) {
    e.value("OPERATOR", ConversationElement::SpeakerType::OPERATOR);
    e.value("CALLLER", ConversationElement::SpeakerType::CALLLER);
    e.value("REDIRECTED", ConversationElement::SpeakerType::REDIRECTED);
}

void OptionsProxy::Describe(engine::ClassBuilder<OptionsProxy>& c) {
    c.method("Add", &OptionsProxy::Add).params({"id"}).scriptCallable();
}

// addAnswerByAttribute returns nothing, so success is read from the growth of `answers`. An id of
// "-1", for example, leaves the size as it was and gives false.
bool OptionsProxy::Add(const std::string& id) {
    if (!parent) return false;
    const std::size_t before = parent->answers.size();
    parent->addAnswerByAttribute(id);
    return parent->answers.size() > before;
}

void ConversationElement::Describe(engine::ClassBuilder<ConversationElement>& c) {
    using E = ConversationElement;
    c.field("id", &E::id);
    c.field("text", &E::text);
    c.field("speakerType", &E::speakerType);
    c.field("possibilityToUse911", &E::possibilityToUse911);
    c.field("possibilityToUse112", &E::possibilityToUse112);
    c.field("wasClicked", &E::wasClicked);
    c.field("chanceToPlay", &E::chanceToPlay);
    c.field("bgsound", &E::bgsound);
    c.field("hangUpInNextElement", &E::hangUpInNextElement);
    c.field("played", &E::played);
    c.field("x", &E::x);
    c.field("y", &E::y);
    c.field("emotions", &E::emotions);
    c.field("chance", &E::chance);
    // A view of `wasClicked` with the sense turned round, not a second flag: a script that sets
    // isActive to true clears wasClicked.
    c.property("isActive", &E::isActive, &E::setIsActive);
    // Scripts write `options.Add('id')`; the language calls a path by its
    // first part, so the line answers `options` itself.
    c.method("options", &E::AddOption).params({"id"}).scriptCallable();
}

// `options` keeps a pointer back to this line, so a copied or moved line would carry a proxy that
// adds to the old one.
ConversationElement::ConversationElement(Conversation* conversation, std::string id)
    : id(std::move(id)), conversation(conversation), options(this) {
    // The parameter `id` has been moved from by now, so the member must be read. A line made for
    // id "12" starts with "EMPTY ID: 12" until its text is set.
    text = "EMPTY ID: " + this->id;
}

void ConversationElement::addAnswerByAttribute(const std::string& lineId) {
    if (lineId.empty() || lineId == "-1" || !conversation) return;
    // Nothing checks for duplicates: adding the same id twice puts the same pointer in `answers`
    // twice.
    if (ConversationElement* next = conversation->GetElementByID(lineId, true)) answers.push_back(next);
}

namespace {
// std::tolower is undefined for negative values other than EOF, and a plain char above 127 may be
// negative, hence the cast first.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Every occurrence of `key`, compared ignoring case, replaced by `value`.
void ReplaceIgnoreCase(std::string& text, std::string_view key, const std::string& value) {
    // An empty key would match without moving `i` forward, and the loop below would not end.
    if (key.empty() || text.size() < key.size()) return;
    std::string out;
    std::size_t i = 0;
    bool any = false;
    while (i < text.size()) {
        bool match = i + key.size() <= text.size();
        for (std::size_t k = 0; match && k < key.size(); ++k) match = Lower(text[i + k]) == Lower(key[k]);
        if (match) {
            // The inserted value goes straight to `out` and is not scanned again, so a value that
            // contains the key cannot cause endless replacement.
            out += value;
            i += key.size();
            any = true;
        } else {
            out += text[i++];
        }
    }
    if (any) text = std::move(out);
}

bool ContainsIgnoreCase(const std::string& text, std::string_view key) {
    for (std::size_t i = 0; i + key.size() <= text.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; match && k < key.size(); ++k) match = Lower(text[i + k]) == Lower(key[k]);
        if (match) return true;
    }
    return false;
}

std::string Trim(std::string_view s) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// The span from a line's first "{" to its last "}" after it, as the pattern
// "\{.*\}" matches it (a match never crosses a line break); npos when none.
struct Braces {
    std::size_t open = std::string::npos;
    std::size_t close = std::string::npos;
};
// With "{Yes} ok {no}" the span runs from 0 to 12, so the words between the two labels belong to
// it as well.
Braces FindBraces(const std::string& text, std::size_t from) {
    while (from < text.size()) {
        const std::size_t lineEnd = std::min(text.find('\n', from), text.size());
        const std::string_view line(text.data() + from, lineEnd - from);
        const std::size_t open = line.find('{');
        const std::size_t close = line.rfind('}');
        // A line such as "} a {" has both signs in the wrong order and counts as no match; the
        // search goes on with the next line.
        if (open != std::string_view::npos && close != std::string_view::npos && close > open)
            return {from + open, from + close};
        from = lineEnd + 1;
    }
    return {};
}
}  // namespace

bool ConversationElement::AddOption(const std::string& lineId) { return options.Add(lineId); }

std::string ConversationElement::getRandomPlates() {
    static constexpr std::string_view kLetters = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
    // The upper bound of Range must be exclusive here: the 25 letters have indices 0 to 24, and 25
    // would read past them.
    IRandomSource& random = GameRandom::Shared();
    std::string plates;
    for (int i = 0; i < 3; ++i)
        plates += kLetters[static_cast<std::size_t>(random.Range(0, static_cast<int>(kLetters.size())))];
    return plates + std::to_string(random.Range(100, 100000));
}

std::string ConversationElement::getConvText() const {
    std::string out;
    try {
        std::string stripped;
        std::size_t from = 0;
        // Copies the text between the spans and leaves the spans out: "Hi {Ok}there" becomes "Hi
        // there". Going on from b.close + 1 is what moves the loop forward.
        for (Braces b = FindBraces(text, 0); b.open != std::string::npos; b = FindBraces(text, from)) {
            stripped.append(text, from, b.open - from);
            from = b.close + 1;
        }
        stripped.append(text, from, std::string::npos);
        // Text that is blank once the labels are gone gives a single space, not an empty string.
        out = std::string(" ").append(Trim(stripped));

        // The value is drawn once per call, so repeated placeholders in one line show the same
        // plates, while a second call may show others. The check in front avoids drawing random
        // numbers for lines without the placeholder.
        if (ContainsIgnoreCase(out, "[[PLATES]]")) ReplaceIgnoreCase(out, "[[PLATES]]", getRandomPlates());
        // Gives an age from 65 to 96, as the upper bound is exclusive.
        if (ContainsIgnoreCase(out, "[[AGE]]"))
            ReplaceIgnoreCase(out, "[[AGE]]", std::to_string(GameRandom::Shared().Range(65, 97)));
        CallTextHooks& hooks = CallTextHooks::Get();
        static constexpr std::string_view kDistricts[] = {"[[DISTRICT1]]", "[[DISTRICT2]]", "[[DISTRICT3]]"};
        for (int i = 0; i < 3; ++i)
            if (ContainsIgnoreCase(out, kDistricts[i])) ReplaceIgnoreCase(out, kDistricts[i], hooks.districtName(i));
        if (ContainsIgnoreCase(out, "[[ADDRESS_START]]"))
            ReplaceIgnoreCase(out, "[[ADDRESS_START]]", hooks.vipStartAddress());
        if (ContainsIgnoreCase(out, "[[ADDRESS_END]]")) ReplaceIgnoreCase(out, "[[ADDRESS_END]]", hooks.vipEndAddress());
        if (ContainsIgnoreCase(out, "[[DAUGHTER]]")) {
            std::optional<std::string> name = hooks.daughterName();
            // A missing name is logged but does not stop the line; the plain word DAUGHTER stands
            // in for it.
            if (!name) engine::Log::Error("you starting call in free game not in campane");
            ReplaceIgnoreCase(out, "[[DAUGHTER]]", name.value_or("DAUGHTER"));
        }
        if (ContainsIgnoreCase(out, "[[WIFE]]")) ReplaceIgnoreCase(out, "[[WIFE]]", hooks.wifeName());
    } catch (const std::exception& e) {
        // `out` keeps what was built before the exception, so the caller may get text with some
        // placeholders still in it, or an empty string if stripping failed.
        engine::Log::Error("error when ConversationElement getConvText text=" + text + "\n" + e.what());
    }
    return out;
}

std::string ConversationElement::getButtonText() const {
    const Braces b = FindBraces(text, 0);
    if (b.open == std::string::npos) return text;
    std::string label = text.substr(b.open + 1, b.close - b.open - 1);
    // Empty braces give no label, so "{} Hello" shows the whole text, braces included.
    return label.empty() ? text : label;
}
