/*
 * Puts one horde on the map from a planned size and direction. The constructor settles both
 * answers and copies the size's record; InitParams turns the direction into a vector, applies the
 * request's overrides to the copy, notes an optional call and only then runs StartEvent.
 * StartEvent queues an incident, with or without a call, a wait on the shared incident holder, and
 * SetHorde. SetHorde hangs the horde on the first scene of that incident, and solves the incident
 * if this fails.
 */
#include "story/events/security/HordeEvent.h"

#include <charconv>
#include <exception>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "incidents/hazards/HordeTemplates.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/live/Incident.h"
#include "incidents/live/Scene.h"
#include "model/duty/DutyServices.h"
#include "model/story/EventParams.h"
#include "story/actions/CallActions.h"
#include "story/actions/FlowActions.h"
#include "story/actions/SpawnSingleIncidentEventAction.h"

using engine::Log;

namespace {
// The whole text has to be the number: "12" parses, while "", "12a" and a value too large for the
// type are refused. A refused "12a" can still leave 12 in out, so callers pass a local variable
// and use it only on success.
template <class Number>
bool Parse(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end;
}
}  // namespace

// Looks the field up by name through reflection and converts the text according to the field's own
// type. An Int32 field refuses "2.5", because parsing stops at the point and the text is not used
// up. Fields of other kinds than Int32 and Float are refused.
template <class Record>
bool HordeEvent::SetConfigValue(const std::string& name, const std::string& value, Record& record) {
    const engine::FieldInfo* field = engine::typeOf<Record>()->FindField(name);
    if (!field || !field->type) return false;
    const engine::ObjectRef ref = engine::ObjectRef::Of(&record);
    if (field->type->kind == engine::TypeKind::Int32) {
        int32_t number = 0;
        if (!Parse(value, number)) return false;
        field->Set(ref, engine::Value(number));
        return true;
    }
    if (field->type->kind == engine::TypeKind::Float) {
        float number = 0;
        if (!Parse(value, number)) return false;
        field->Set(ref, engine::Value(number));
        return true;
    }
    return false;
}

// The template body lives in this source file, so other files can link only against the record
// types instantiated here. A further record type needs its own line.
template bool HordeEvent::SetConfigValue<HordeConfig>(const std::string&, const std::string&, HordeConfig&);
template bool HordeEvent::SetConfigValue<HordeFightScene>(const std::string&, const std::string&, HordeFightScene&);

// Returns a reference into the given section, not a copy. A size other than the three named ones
// gets the default record, so there is no failure case.
const HordeConfig& HordeEvent::GetHordeConfig(const HordeEventConfig& section, const std::string& howMany) {
    if (howMany == "howmany_1") return section.howMany1;
    if (howMany == "howmany_2") return section.howMany2;
    if (howMany == "howmany_3") return section.howMany3;
    return section.defaultHorde;
}

HordeEvent::HordeEvent(const std::string& eventId, const EventParamList& preset) : ScenarioEvent(eventId, "", IncidentLists::OwnScenesOnly) {
    answers = preset;
    possibleOutcome["howmany"] = {"howmany_1", "howmany_2", "howmany_3"};
    possibleOutcome["direction"] = {"direction_north", "direction_south", "direction_west", "direction_east"};
    planedAnswered = {{"howmany", ChooseFromAnswersOrRandom("howmany", answers)},
                      {"direction", ChooseFromAnswersOrRandom("direction", answers)}};
    HordeEventConfig& section = DevSection<EventConfig>().hordeEventConfig;
    // The assignment copies the record, which has to happen before the section is reset below,
    // since the reference points into it.
    config = GetHordeConfig(section, planedAnswered["howmany"]);
    // Overrides given to this horde must not reach the next one: every later
    // horde starts from the default records until the configuration is read again.
    section = HordeEventConfig();
}

std::shared_ptr<ScenarioEvent> HordeEvent::InitParams(const EventParamList& customParams) {
    // North is +z and east is +x, both with length 2. An answer that matches none of the four
    // leaves the direction at zero.
    const std::string& way = planedAnswered["direction"];
    if (way == "direction_north")
        direction = {0, 0, 2};
    else if (way == "direction_south")
        direction = {0, 0, -2};
    else if (way == "direction_west")
        direction = {-2, 0, 0};
    else if (way == "direction_east")
        direction = {2, 0, 0};
    // Every parameter is offered to both records, and refusals are ignored, so overrides and
    // "call" can share one list. If a name comes twice, the later valid value stays.
    for (const auto& param : customParams)
        if (param) SetConfigValue(param->name, param->value, config.fightScene);
    for (const auto& param : customParams)
        if (param) SetConfigValue(param->name, param->value, config);
    for (const auto& param : customParams)
        if (param && param->name == "call") call = param->value;
    // Must come last: StartEvent reads call to choose its route.
    StartEvent();
    return shared_from_this();
}

void HordeEvent::StartEvent() {
    // Both routes are handed the same holder, which the wait and SetHorde use afterwards, so the
    // rest of the queue does not care how the incident came about.
    if (!answerCalls || call.empty()) {
        EnqueueEvent(std::make_shared<SpawnSingleIncidentEventAction>(kIncidentId, incident, nullptr, std::nullopt,
                                                                      nullptr, ActionDelay(), 1.0f, false));
    } else {
        EnqueueEvent(std::make_shared<StartCallEventAction>(call, incident, planedAnswered, "1", ActionDelay(), true,
                                                            false, nullptr, nullptr, true));
    }
    EnqueueEvent(std::make_shared<WaitForResponseObjectEventAction<std::shared_ptr<Incident>>>(incident, ActionDelay(),
                                                                                                true));
    std::weak_ptr<ScenarioEvent> self = shared_from_this();
    // The queued function holds a weak pointer, so it does not keep the event alive and does
    // nothing once the event is gone.
    EnqueueEvent(std::make_shared<RunFunctionEventAction>([self] {
        if (auto event = std::static_pointer_cast<HordeEvent>(self.lock())) event->SetHorde();
    }));
}

void HordeEvent::SetHorde() {
    // Taken outside the try block so that the handler can still reach the incident; it is null
    // when the holder has none.
    std::shared_ptr<Incident> spawned = incident ? incident->responseObject : nullptr;
    try {
        ::Scene* scene = spawned && !spawned->scenes.empty() ? spawned->scenes.front().Get() : nullptr;
        if (!scene) throw std::runtime_error("the horde's incident has no scene on the map");
        engine::Handle<engine::GameObject> object = HordeTemplates::SpawnScene();
        auto* horde = object.Get() ? object->GetComponent<SceneHorde>() : nullptr;
        if (!horde) throw std::runtime_error("no horde template");
        scene->hordeHandle = engine::Handle<SceneHorde>(horde);
        horde->Init(*scene, direction, config);
        Log::Info(fmt::format("{0}: a horde of {1} on {2}, heading ({3}, {4})", eventId(), config.baseHordeHP,
                              scene->SceneName(), direction.x, direction.z));
    } catch (const std::exception& e) {
        Log::Error("failed to init horde, trying to solve incident");
        Log::Error(e.what());
        // Without its horde the incident would stay on the map with nothing behind it, so it is
        // solved here, also when Init itself throws.
        if (spawned) spawned->AutoSolve(ForceFinishType::SOLVE_ALL);
    }
}
