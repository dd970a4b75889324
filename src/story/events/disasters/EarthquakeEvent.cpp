/*
 * Checks that the earthquake's tagged incident types can be spawned, then queues a rumble, a
 * screen shake, a cluster of incidents and a rise in popularities. CheckPrerequisites and
 * StartEvent both look up the set under eventId() in incidentsToSpawnList, so the list must be
 * filled before either runs. How many incidents come follows from the city's career points through
 * IncidentsFor.
 */
#include "story/events/disasters/EarthquakeEvent.h"

#include <cmath>

#include <fmt/format.h>

#include "app/config/DevSection.h"
#include "app/config/events/EventConfig.h"
#include "city/area/CityArea.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/catalogue/IncidentType.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "story/actions/PresentationActions.h"
#include "story/actions/SpawnIncidentClusterEventAction.h"

using engine::Log;

namespace {
const EarthquakeEventConfig& Section() { return DevSection<EventConfig>().earthquakeEventConfig; }
}  // namespace

EarthquakeEvent::EarthquakeEvent(const std::string& eventId, const std::string& callId)
    : ScenarioEvent(eventId, callId), tagsToIncrease(Section().tagsToIncrease) {}

int32_t EarthquakeEvent::IncidentsFor(int32_t careerPoints, float incidentsPerCP) {
    // Multiplied in single precision: 0.3 x 55 is 16.5 there, and goes to 16.
    const float n = incidentsPerCP * static_cast<float>(careerPoints);
    // nearbyint follows the rounding mode, by default halves to even: 2.5 gives 2 and 3.5 gives 4.
    // The cast alone would cut 2.9 to 2.
    return static_cast<int32_t>(std::nearbyint(n));
}

bool EarthquakeEvent::CheckPrerequisites() {
    auto set = incidentsToSpawnList.find(eventId());
    if (set == incidentsToSpawnList.end() || set->second.Count() == 0) {
        Log::Warning(fmt::format("{0}: no incident is tagged for the earthquake, it does not start", eventId()));
        return false;
    }
    // One type that cannot be spawned blocks the whole earthquake, because the cluster action is
    // handed the full set. Null entries are passed over.
    for (const std::shared_ptr<IncidentType>& type : set->second.Elements())
        if (type && !ScenarioServices::Incidents().CanSpawnIncident(type->id)) {
            Log::Warning(fmt::format("{0}: the incident {1} cannot be spawned, the earthquake does not start",
                                     eventId(), type->id));
            return false;
        }
    return true;
}

void EarthquakeEvent::StartEvent() {
    auto set = incidentsToSpawnList.find(eventId());
    if (set == incidentsToSpawnList.end() || set->second.Count() == 0) {
        Log::Warning(fmt::format("{0}: no incident is tagged for the earthquake, nothing is spawned", eventId()));
        return;
    }
    const EarthquakeEventConfig& config = Section();
    // Without a city the career points are 0, so n is 0 and the district list stays empty, yet the
    // sound and the shake are still queued.
    std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock();
    const int32_t careerPoints = city ? city->CareerPoints() : 0;
    const int32_t n = IncidentsFor(careerPoints, config.incidentsPerCP);
    const float wait = GameRandom::Shared().Range(config.minTimeToStartEvent, config.maxTimeToStartEvent);
    Log::Info(fmt::format("{0}: the ground shakes in {1:.0f} s, then {2} incidents for {3} career points", eventId(),
                          wait, n, careerPoints));
    // The random wait hangs on this first action; the later ones get a default ActionDelay, so the
    // order of the queue matters.
    EnqueueEvent(std::make_shared<PlaySoundEventAction>(config.earthquakeSoundId, nullptr, false,
                                                        ActionDelay(Utils::WaitByGameplayTime(wait))));
    EnqueueEvent(std::make_shared<ScreenShakeEventAction>(config.shakeConfig.strength, config.shakeConfig.duration,
                                                          config.shakeConfig.screenShakeMode, ActionDelay(), true));
    EnqueueEvent(std::make_shared<SpawnIncidentClusterEventAction>(set->second, std::nullopt, 1.0f, n, 0.0f,
                                                                   ActionDelay()));
    std::vector<District*> districts = city ? city->LandDistricts() : std::vector<District*>{};
    // Adds the modifier instead of multiplying by it, so a kind whose popularity is 0 can rise
    // too.
    EnqueueEvent(std::make_shared<ChangePopularitiesEventAction>(
        tagsToIncrease, [](float popularity, float modifier) { return popularity + modifier; }, 1.0f, districts,
        TimeController::DutyTime(), true, ActionDelay()));
}
