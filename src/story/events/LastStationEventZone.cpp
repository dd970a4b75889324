#include "story/events/LastStationEventZone.h"

#include <utility>
#include <vector>

#include "app/config/Config.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "incidents/horde/SceneHorde.h"
#include "model/story/EventParams.h"
#include "story/events/ScenarioEvent.h"

namespace {

std::shared_ptr<EventParam> Param(std::string name, std::string value, float x = 0, float y = 0) {
    auto param = std::make_shared<EventParam>();
    param->name = std::move(name);
    param->value = std::move(value);
    param->x = x;
    param->y = y;
    return param;
}

}  // namespace

std::string LastStationEventZone::GetDefaultConfigFromInt(int count) {
    const EventZoneConfig& zone = Config::instance().devConfig.eventConfig.eventZoneEventConfig;
    const std::pair<const char*, const IncidentEventZoneDef*> sizes[] = {
        {"howmany_50", &zone.howmany_50},     {"howmany_100", &zone.howmany_100},   {"howmany_300", &zone.howmany_300},
        {"howmany_500", &zone.howmany_500},   {"howmany_1000", &zone.howmany_1000}, {"howmany_5000", &zone.howmany_5000}};
    for (const auto& [key, def] : sizes)
        if (def->howManyInfected * def->howManyIncidents > count) return key;
    return "howmany_tomany";
}

std::shared_ptr<ScenarioEvent> LastStationEventZone::ZoneOf(const POIObject& station) const {
    auto found = zones_.find(&station);
    return found == zones_.end() ? nullptr : found->second.lock();
}

void LastStationEventZone::InvokeEventZone(HordeDot& dot, POIObject& station) {
    SceneHorde* horde = dot.sceneHorde.Get();
    if (!horde) return;
    auto row = ScenarioEvent::Factory().find(kEventId);
    if (row == ScenarioEvent::Factory().end() || !row->second) {
        engine::Log::Info("event_zone_LastStation is not in this build: the last station stands");
        return;
    }
    dot.wasCreatEvent = true;
    horde->wasCreatEvent = true;
    const engine::Vector3 at = station.transform()->position();
    const EventZoneConfig& zone = Config::instance().devConfig.eventConfig.eventZoneEventConfig;
    auto objectForEvent = Param("ObjectForEvent", {});
    objectForEvent->objectForEvent = std::shared_ptr<void>(std::shared_ptr<void>(), &dot);
    const EventParamList params{Param("location", {}, at.x, at.z),
                                Param("howmany", GetDefaultConfigFromInt(horde->GetApproxCount())),
                                Param("citizens", zone.citizensFromHorde),
                                Param("PoiType", HordeDot::PoiTypeToString(station.poiType)), objectForEvent};
    std::shared_ptr<ScenarioEvent> event = ScenarioEvent::GetEventById(kEventId, {});
    if (!event) return;
    if (std::shared_ptr<ScenarioEvent> configured = event->InitParams(params)) event = configured;
    ScenarioEvent::InitializedScenarioEvents().erase("event_zone");
    event->RunScenarioEvent();
    zones_[&station] = event;
}
