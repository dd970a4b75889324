/*
 * Builds a call's lines from its dialog templates and keeps them by id. LoadFrom and LoadFromNow
 * reduce the templates to one per id, fill a line from each through SetElementFromNow, and look up
 * the starting line last, when all lines exist. The id and loadedFromPath must be set before
 * loading, as they select each line's text and audio.
 */
#include "calls/conversation/Conversation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/assets/ResourcesLoader.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentInstance.h"

CR_REGISTER(Conversation);

// Lists plain values only; the lines, the start line, the timers' list and the links to the
// incident are not among them.
void Conversation::Describe(engine::ClassBuilder<Conversation>& c) {
    using C = Conversation;
    c.field("id", &C::id);
    c.field("text", &C::text);
    c.field("isLocationSet", &C::isLocationSet);
    c.field("settingLocation", &C::settingLocation);
    c.field("timeToSetLocation", &C::timeToSetLocation);
    c.field("timeLeftToSetLocation", &C::timeLeftToSetLocation);
    c.field("forceStart", &C::forceStart);
    c.field("timeToExpired", &C::timeToExpired);
    c.field("rolling", &C::rolling);
    c.field("loadedFromPath", &C::loadedFromPath);
    c.field("amountOfCorrectAnswer", &C::amountOfCorrectAnswer);
    c.field("canTriggerOnArrive", &C::canTriggerOnArrive);
}

Conversation::Conversation(std::string callId) : id(std::move(callId)) {
    // Starting with the full time left makes GetSetLocationProgress begin at 0.
    timeLeftToSetLocation = timeToSetLocation;
    engine::Log::Info("new conversation: " + id);
}

// The instance's map names this call's lines without holding them; a call that
// goes before its incident takes its lines out of the map.
Conversation::~Conversation() {
    if (!incidentInstance) return;
    // This runs before the members are destroyed, so the line pointers handed over are still
    // valid.
    for (const auto& [lineId, line] : conversationElements) incidentInstance->RemoveIdMapping(lineId, line.get());
}

namespace {
// Only the text is lowered, so the word must be given in lower case.
bool ContainsIgnoreCase(const std::string& text, const char* word) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find(word) != std::string::npos;
}

ConversationElement::SpeakerType SpeakerOf(const IncidentDialogOptionTemplate& option) {
    using S = ConversationElement::SpeakerType;
    const std::string& who = option.callOperator;
    if (who.empty()) {
        engine::Log::Error(fmt::format("Dialog option {} does not contain operator", option.id));
        return S::CALLLER;
    }
    // The first match wins: "Operator (redirected)" is an operator. A dispatcher speaks as the
    // caller without an error; an unknown name such as "Neighbour" does so too, but is logged.
    if (ContainsIgnoreCase(who, "operator")) return S::OPERATOR;
    if (ContainsIgnoreCase(who, "redirected")) return S::REDIRECTED;
    if (!ContainsIgnoreCase(who, "caller") && !ContainsIgnoreCase(who, "dispatcher"))
        engine::Log::Error(fmt::format("Unrecognized operator {} for dialog option {}", who, option.id));
    return S::CALLLER;
}

// The dialog's templates once per id, in the order their ids first appear;
// of two templates with one id the later stands.
std::vector<const IncidentDialogOptionTemplate*> OnePerId(const IncidentDialogTemplate& dialog) {
    // The pointers still belong to the dialog, which must outlive the list.
    std::vector<const IncidentDialogOptionTemplate*> out;
    std::map<std::string, std::size_t> at;
    for (const auto& option : dialog.options) {
        if (!option) continue;
        // For templates A, B and C with ids 1, 2 and 1, the third emplace fails and yields
        // position 0, so C replaces A and the result is C, B.
        auto [it, fresh] = at.emplace(option->id, out.size());
        if (fresh)
            out.push_back(option.get());
        else
            out[it->second] = option.get();
    }
    return out;
}
}  // namespace

ConversationElement* Conversation::GetElementByID(const std::string& lineId, bool createWhenMissing) {
    auto it = conversationElements.find(lineId);
    if (it != conversationElements.end()) return it->second.get();
    if (!createWhenMissing) return nullptr;
    auto made = std::make_unique<ConversationElement>(this, lineId);
    ConversationElement* element = made.get();
    // The map holds the lines through unique pointers, so the returned pointer stays valid while
    // further lines are added.
    conversationElements.emplace(lineId, std::move(made));
    return element;
}

std::string Conversation::GetTextForElem(const IncidentDialogOptionTemplate& option, const std::string& callId) {
    if (LEManager::CurrentLocSet() != "en") {
        // Call "fire" and line "3" give "incident.fire.dialog.3". An empty answer is logged and
        // falls through to the English text.
        const std::string key = fmt::format("incident.{}.dialog.{}", callId, option.id);
        std::string localised = LEManager::Get(key);
        if (!localised.empty()) return localised;
        engine::Log::Warning("empty string for key: " + key);
    }
    return option.texten.empty() ? std::string("(not set)") : option.texten;
}

void Conversation::SetElementFromNow(const IncidentDialogOptionTemplate& option) {
    // A line that already exists under this id is refilled in place, so pointers to it, start_
    // among them, remain valid.
    ConversationElement* element = GetElementByID(option.id, true);
    element->id = option.id;
    element->possibilityToUse911 = option.possibilityToUse911;
    element->possibilityToUse112 = option.possibilityToUse112;
    element->text = GetTextForElem(option, id);
    for (const std::string* next : {&option.option1, &option.option2, &option.option3})
        element->addAnswerByAttribute(*next);
    element->speakerType = SpeakerOf(option);
    element->actionOnEnd = option.actionOnEnd;
    // The switch decides which of the two fields is filled: audioResponse or voice. Code that
    // plays a line has to allow for either.
    if (DevSection<OptimizationConfig>().LoadAudioCallsSlowly)
        element->audioResponse = ResourcesLoader::LoadDialogOptionFromGetAudioResponse(loadedFromPath, id, option.id);
    else
        element->voice = ResourcesLoader::LoadDialogOptionFrom(loadedFromPath, id, option.id);
}

void Conversation::LoadFromNow(const IncidentDialogTemplate& dialog) {
    for (const IncidentDialogOptionTemplate* option : OnePerId(dialog)) SetElementFromNow(*option);
    // Asked for without creating, so a dialog lacking line "1" leaves the start null instead of
    // gaining an empty line.
    start_ = GetElementByID("1", false);
}

engine::Routine Conversation::SetElementFrom(std::shared_ptr<IncidentDialogOptionTemplate> option) {
    if (option) SetElementFromNow(*option);
    co_return;
}

// The dialog is taken by value so that the routine shares ownership: the raw template pointers in
// the loop must survive the yields between lines.
engine::Routine Conversation::LoadFrom(std::shared_ptr<IncidentDialogTemplate> dialog) {
    if (!dialog) co_return;
    for (const IncidentDialogOptionTemplate* option : OnePerId(*dialog)) {
        SetElementFromNow(*option);
        co_yield nullptr;
    }
    // Until this last step Start() does not yet reflect the loaded dialog, so the routine has to
    // run to its end before the call begins.
    start_ = GetElementByID("1", false);
}

float Conversation::GetSetLocationProgress() const {
    // A call with no search time counts as fully searched, which also avoids dividing by zero.
    if (timeToSetLocation <= 0) return 1.0f;
    // With 240 in total and 60 left this gives 180 / 240 = 0.75. Time left below zero would exceed
    // 1 and is clamped.
    return std::clamp((timeToSetLocation - timeLeftToSetLocation) / timeToSetLocation, 0.0f, 1.0f);
}
