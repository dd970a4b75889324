/*
 * Binds the story-module records to names for the reflection layer and reads module lists from XML
 * through that binding. The three readers differ in where the text comes from and how the
 * serializer is built, then share Parse, which returns a typed pointer that keeps the deserialized
 * object alive. Standard exceptions raised while reading end as logged errors and a null result,
 * so callers must test the pointer. Activating a module and counting its calls are passed on to
 * the installed story services.
 */
#include "model/story/StoryModule.h"

#include <exception>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Serializer.h"
#include "model/story/GenericObjective.h"
#include "model/story/StoryServices.h"

CR_REGISTER(CompletionState);
CR_REGISTER(ScriptedEventMode);
CR_REGISTER(StoryModule::ScriptedEvent);
CR_REGISTER(StoryModule);
CR_REGISTER(StoryModuleListData);

void Describe(engine::EnumBuilder<CompletionState>& e) {
    e.value("UNKNOWN", CompletionState::UNKNOWN);
    e.value("IN_PROGRESS", CompletionState::IN_PROGRESS);
    e.value("COMPLETED", CompletionState::COMPLETED);
    e.value("FAILED", CompletionState::FAILED);
}

void Describe(engine::EnumBuilder<ScriptedEventMode>& e) {
    e.value("NEXT_DUTY", ScriptedEventMode::NEXT_DUTY);
    e.value("LOAD_FINISH", ScriptedEventMode::LOAD_FINISH);
    e.value("MANAGEMENT", ScriptedEventMode::MANAGEMENT);
}

void StoryModule::ScriptedEvent::Describe(engine::ClassBuilder<ScriptedEvent>& c) {
    // The name is given by hand and carries the outer class, which keeps this record apart from
    // the game state's own ScriptedEvent.
    c.name("StoryModule.ScriptedEvent");
    c.base<DutyObjectSpecification>();
    c.field("expr", &ScriptedEvent::expr).mark(XmlAttribute{});
    c.field("mode", &ScriptedEvent::mode).mark(XmlAttribute{});
}

void StoryModule::Describe(engine::ClassBuilder<StoryModule>& c) {
    c.field("id", &StoryModule::id).mark(XmlAttribute{});
    c.field("priority", &StoryModule::priority).mark(XmlAttribute{});
    c.field("terminal", &StoryModule::terminal).mark(XmlAttribute{});
    c.field("actionOnStart", &StoryModule::actionOnStart).mark(XmlAttribute{});
    c.field("actionOnSuccess", &StoryModule::actionOnSuccess).mark(XmlAttribute{});
    c.field("actionOnFail", &StoryModule::actionOnFail).mark(XmlAttribute{});
    // The member is a list, so its plural name is mapped to the singular element that stands for
    // one entry. The list members below follow the same pattern; freegameSpecification is a single
    // object.
    c.field("objectives", &StoryModule::objectives).mark(XmlElement{"objective"});
    c.field("mailSpecification", &StoryModule::mailSpecification).mark(XmlElement{"mail"});
    c.field("incidentSpecification", &StoryModule::incidentSpecification).mark(XmlElement{"incident"});
    c.field("callSpecification", &StoryModule::callSpecification).mark(XmlElement{"call"});
    c.field("eventSpecification", &StoryModule::eventSpecification).mark(XmlElement{"event"});
    c.field("weatherSpecification", &StoryModule::weatherSpecification).mark(XmlElement{"weather"});
    c.field("execSpecification", &StoryModule::execSpecification).mark(XmlElement{"exec"});
    c.field("freegameSpecification", &StoryModule::freegameSpecification).mark(XmlElement{"freegame"});
    c.field("timeOfDaySpecification", &StoryModule::timeOfDaySpecification).mark(XmlElement{"timeOfDay"});
    // These two are run-time state and carry no XML mark. The second is bound as "CompletionState"
    // with a capital, unlike the member, so a lookup by name must use that spelling.
    c.field("startedOnDutyNumber", &StoryModule::startedOnDutyNumber);
    c.field("CompletionState", &StoryModule::completionState);
    c.method("Activate", &StoryModule::Activate);
    c.method("GetCallCount", &StoryModule::GetCallCount);
}

bool StoryModule::Activate() { return StoryServices().Activate(*this); }

int32_t StoryModule::GetCallCount() const { return StoryServices().CallCount(*this); }

void StoryModuleListData::Describe(engine::ClassBuilder<StoryModuleListData>& c) {
    c.field("storyModules", &StoryModuleListData::storyModules).mark(XmlElement{"storyModule"});
}

namespace {
constexpr const char* kRoot = "data";

// The reader is taken by value, so setting the root name changes this copy and not the caller's.
// Gives null when nothing was deserialized or when the object is not a module list; exceptions
// pass through to the caller.
std::shared_ptr<StoryModuleListData> Parse(XmlSerializer reader, const std::string& text) {
    reader.WithRoot(kRoot);
    // Views the characters as bytes without copying them; text outlives the call, so the span
    // stays valid.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    engine::ObjectRef obj = reader.Deserialize(std::span<const std::uint8_t>(bytes, text.size()));
    if (!obj) return nullptr;
    auto* list = obj.As<StoryModuleListData>();
    // The aliasing constructor shares ownership of the whole deserialized object while pointing at
    // the list, so the list survives the end of obj.
    return list ? std::shared_ptr<StoryModuleListData>(obj.shared(), list) : nullptr;
}

std::shared_ptr<StoryModuleListData> ParseLogged(XmlSerializer reader, const std::string& text,
                                                 const std::string& fileName) {
    try {
        return Parse(std::move(reader), text);
    } catch (const std::exception& e) {
        engine::Log::Error("Story module list " + fileName + " could not be read: " + e.what());
        return nullptr;
    }
}
}  // namespace

std::shared_ptr<StoryModuleListData> StoryModuleListData::FromXml(const std::string& text,
                                                                  const std::string& fileName) {
    return ParseLogged(Serializer::GetVerboseXmlParser(engine::typeOf<StoryModuleListData>(), fileName), text,
                       fileName);
}

std::shared_ptr<StoryModuleListData> StoryModuleListData::FromText(const std::string& text) {
    return ParseLogged(XmlSerializer(engine::typeOf<StoryModuleListData>(), {}), text, "(text)");
}

std::shared_ptr<StoryModuleListData> StoryModuleListData::FromStreamingAssets(const std::string& filePath) {
    std::string resource = filePath;
    // Resource names go without the extension: "Story_Module/x.xml" becomes "Story_Module/x". The
    // loop runs until no ".xml" is left anywhere in the path.
    for (std::size_t at; (at = resource.find(".xml")) != std::string::npos;) resource.erase(at, 4);
    try {
        std::optional<std::string> text = engine::Resources::LoadText(resource);
        // Turns a missing resource into an exception, so that it takes the same logging path as
        // unreadable XML.
        if (!text) throw std::runtime_error("no packaged resource " + resource);
        // Calls Parse and not ParseLogged, because the catch below must see the exception to log
        // both the path asked for and the stripped one.
        return Parse(Serializer::GetVerboseXmlParser(engine::typeOf<StoryModuleListData>(), filePath), *text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(e.what()));
        engine::Log::Error("56 file=" + filePath);
        engine::Log::Error("56 file=" + resource);
        return nullptr;
    }
}
