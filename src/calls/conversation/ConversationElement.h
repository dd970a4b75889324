#pragma once
// One line of a call: who says it, its text, the lines that may follow it and
// the script run after it. The line's `properties` script (run when the call's
// incident is built) reaches the fields registered for scripts, and adds
// further next lines through `options.Add`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "foundation/expressions/ExprParsedOrRaw.h"

namespace engine {
class AudioClip;
}
class Conversation;
class ConversationElement;
class GetAudioResponse;

// Script access to a line's next lines.
class OptionsProxy {
public:
    static void Describe(engine::ClassBuilder<OptionsProxy>& c);
    explicit OptionsProxy(ConversationElement* parent = nullptr) : parent(parent) {}

    // Appends the line of that id to the parent's next lines, as a `default`
    // attribute does; answers whether it was appended.
    bool Add(const std::string& id);

    ConversationElement* parent;
};

class ConversationElement {
public:
    enum class SpeakerType : int32_t { OPERATOR = 0, CALLLER = 1, REDIRECTED = 2 };

    static void Describe(engine::ClassBuilder<ConversationElement>& c);

    ConversationElement(Conversation* conversation, std::string id);
    ConversationElement(const ConversationElement&) = delete;
    ConversationElement& operator=(const ConversationElement&) = delete;

    // An id that is empty or "-1" is ignored; otherwise the line of that id
    // (made when missing) is appended to `answers`.
    void addAnswerByAttribute(const std::string& id);
    // The transcript text: the button label in braces removed, trimmed, one
    // blank in front, placeholders replaced.
    std::string getConvText() const;
    // The operator's button label: the part in braces, else the whole text.
    std::string getButtonText() const;
    // Three capital letters (no I) and a number from 100 to 99999.
    static std::string getRandomPlates();

    // `options.Add` as scripts reach it.
    bool AddOption(const std::string& lineId);

    bool isActive() const { return !wasClicked; }
    void setIsActive(bool value) { wasClicked = !value; }

    std::string id;
    std::string text;
    SpeakerType speakerType = SpeakerType::OPERATOR;
    // Owned by the conversation; the same line may stand here twice.
    std::vector<ConversationElement*> answers;
    std::shared_ptr<engine::AudioClip> voice;
    std::shared_ptr<GetAudioResponse> audioResponse;
    Conversation* conversation;
    OptionsProxy options;
    bool possibilityToUse911 = false;
    bool possibilityToUse112 = false;
    // True = the line is inactive (already chosen, or switched off by a script).
    bool wasClicked = false;
    ConversationElement* cameHereFrom = nullptr;
    float chanceToPlay = 0.33f;
    std::string bgsound;
    bool hangUpInNextElement = false;
    ExprParsedOrRaw actionOnEnd;
    // For scripts only.
    bool played = false;
    float x = 0;
    float y = 0;
    std::string emotions;
    std::shared_ptr<engine::AudioClip> bgAudioClip;
    float chance = 0;
};

void Describe(engine::EnumBuilder<ConversationElement::SpeakerType>& e);
