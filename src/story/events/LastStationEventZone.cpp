/*
 * Turns the arrival of a horde at a station either into a new zone event or into more zombies for
 * the zone that station already runs, and passes questions about a scene on to the zone that scene
 * belongs to. The link between station and zone is zones_, which InvokeEventZone both reads and
 * rewrites. It holds weak pointers, so an entry does not keep its zone alive, and a station whose
 * zone is gone counts as one that never had any.
 */
#include "story/events/LastStationEventZone.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "citybuilder/loading/POIObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "incidents/hazards/SceneHorde.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "onsite/stage/OnsiteScene.h"
#include "story/events/EventZone.h"

Scene* LastStationEventZone::FirstBoatDefenceScene(Scene& scene) {
    std::shared_ptr<EventZone> zone = EventZone::OfMainScene(scene);
    return zone ? zone->FirstBarricadeScene() : nullptr;
}

void LastStationEventZone::BarricadeSceneLost(Scene& scene) {
    if (std::shared_ptr<EventZone> zone = EventZone::OfBarricadeScene(scene)) zone->BarricadeLost(scene);
}

// Null means either that the station started no zone or that the zone has since been destroyed;
// InvokeEventZone treats both alike and starts a new one.
std::shared_ptr<EventZone> LastStationEventZone::ZoneOf(const POIObject& station) const {
    auto found = zones_.find(&station);
    return found == zones_.end() ? nullptr : found->second.lock();
}

void LastStationEventZone::InvokeEventZone(HordeDot& dot, POIObject& station) {
    SceneHorde* horde = dot.sceneHorde.Get();
    if (!horde) return;
    if (std::shared_ptr<EventZone> zone = ZoneOf(station)) {
        // While the zone's main scene has no on-site stage, the dot is neither deleted nor marked,
        // and no second zone is started for the station.
        Scene* main = zone->main.Get();
        if (!main || !main->Onsite) {
            engine::Log::Error("avoid creat event if younot anser call");
            return;
        }
        if (zone->GetApproxCountScenes() > 0) {
            // The horde joins the zone's barricade scenes, shared evenly.
            const int k = static_cast<int>(zone->listSceneDefBarque.size());
            // Integer division drops the remainder, and the floor of 1 lets small hordes count: 10
            // zombies over 3 scenes add 3 to a scene, 2 zombies over 3 scenes add 1 instead of 0.
            // The test for k == 0 avoids dividing by zero when the list is empty.
            const int share = std::max(1, k == 0 ? 0 : horde->GetApproxCount() / k);
            for (const auto& handle : zone->listSceneDefBarque) {
                Scene* barricade = handle.Get();
                if (!barricade || !barricade->Onsite || !barricade->incidentScene) continue;
                barricade->incidentScene->howManyZombiInHord += share;
                // The zone's main scene counts the zombies again.
                if (auto* stage = dynamic_cast<OnsiteScene*>(barricade->Onsite.Get())) stage->DealDamageToHorde(0);
            }
            if (main->incidentScene && main->incidentScene->howManyZombiInHord < 0)
                engine::Log::Error("eventZone.main.IncidentScene.howManyZombiInHord < 0");
            dot.DeleteHordeDotForEvent();
            return;
        }
    }
    dot.wasCreatEvent = true;
    horde->wasCreatEvent = true;
    const engine::Vector3 at = station.transform()->position();
    const EventZoneConfig& config = DevSection<EventConfig>().eventZoneEventConfig;
    auto objectForEvent = EventParam::Make("ObjectForEvent", {});
    // The dot itself travels as a handle inside the parameter object, beside the parameters that
    // carry a position or a value.
    objectForEvent->objectForEvent = std::make_shared<engine::Handle<HordeDot>>(&dot);
    const EventParamList params{EventParam::Make("location", {}, at.x, at.z),
                                EventParam::Make("howmany", EventZone::GetDefaultConfigFromInt(horde->GetApproxCount())),
                                EventParam::Make("citizens", config.citizensFromHorde),
                                EventParam::Make("PoiType", HordeDot::PoiTypeToString(station.poiType)), objectForEvent};
    std::shared_ptr<ScenarioEvent> event = ScenarioEvent::GetEventById(EventZone::kLastStationEventId, {});
    if (!event) return;
    // InitParams may answer with a different instance, which then replaces the event; a null
    // answer keeps the first one.
    if (std::shared_ptr<ScenarioEvent> configured = event->InitParams(params)) event = configured;
    // GetEventById hands back whatever is registered under an id, so removing this entry makes the
    // next request for it build a fresh event. The local pointer keeps this event alive meanwhile.
    ScenarioEvent::InitializedScenarioEvents().erase(EventZone::kEventId);
    // The start line a module's events give: the zone starts outside any
    // module, and what reads the log would not see it start.
    engine::Log::Info(fmt::format("<color=red>Scenario event</color> {0} started with parameters on duty {1}",
                                  event->eventId(), LevelDataHelper::DutyNumber()));
    event->RunScenarioEvent();
    // Overwrites the station's earlier entry, so a zone whose scenes ran empty is replaced by the
    // one just started.
    if (auto zone = std::dynamic_pointer_cast<EventZone>(event)) zones_[&station] = zone;
}
