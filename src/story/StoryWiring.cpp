/*
 * Connects the story code to other layers by filling the pointers and callbacks they expose. Most
 * services are function-local statics whose addresses go into a hook; the rest are lambdas that
 * forward to static functions of the events. Control later flows back through these hooks, so the
 * objects behind them have to outlive every use.
 */
#include "story/StoryWiring.h"

#include "story/console/EventCommands.h"
#include "story/services/ScenarioServices.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/state/GameStateServices.h"
#include "app/loading/SceneLoader.h"
#include "engine/reflect/Reflect.h"
#include "incidents/IncidentsServices.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "model/duty/DutyServices.h"
#include "model/story/EventParams.h"
#include "story/actions/MoveSceneEventAction.h"
#include "calls/conversation/CallTextHooks.h"
#include "story/events/disasters/BigFireEvent.h"
#include "story/events/disasters/BlackoutEvent.h"
#include "story/events/security/VipEvent.h"
#include "story/events/ScenarioEvent.h"
#include "story/events/security/FinalChase.h"
#include "story/events/FullHospitalEvent.h"
#include "story/events/LastStationEventZone.h"
#include "story/location/StoryCityFunc.h"
#include "story/modules/StoryModuleHooks.h"
#include "story/modules/StoryModuleRuntime.h"
#include "story/modules/StoryModuleServices.h"
#include "story/objectives/ObjectiveActivation.h"
#include "story/services/GeneratorPopularities.h"

// Statics inside the function are built on the first call and last until the program exits, which
// keeps the stored addresses valid. A second call would store the same addresses again, but would
// also repeat the registrations.
void StoryWiring::Install() {
    // The events' calls go to the duty's call window and call scheduler.
    static IStoryCalls storyCalls;
    ScenarioServices::calls = &storyCalls;
    GameStateServices::restartInitializedScenarioDictionary = [] { ScenarioEvent::RestartInitializedScenarioDictionary(); };
    static StoryModuleStoryServices storyServices;
    StorySeams::services = &storyServices;
    static StoryDutyStory story;
    DutyServices::story = &story;
    // This call and the next fill no hook here; each does its own setup.
    StoryCityFunc::Install();
    EventCommands::Register();
    static ObjectiveActivation objectives;
    StoryModuleServices::objectives = &objectives;
    static FinalChase finalChase;
    SceneMovement::finalChase = &finalChase;
    static AreaFireSignals areaFires;
    LiveIncidentServices::bigFire = &areaFires;
    static LastStationEventZone eventZones;
    EventZoneInteraction::eventZones = &eventZones;
    static SpawnedSceneMoves sceneMoves;
    SceneMoves::moves = &sceneMoves;
    static GeneratorPopularities popularities;
    ScenarioServices::popularities = &popularities;
    // These lambdas ask the events whenever a text needs the value, so they give the state at that
    // moment and not the state at installation.
    CallTextHooks::Get().districtName = [](int index) { return BlackoutEvent::GetDistrictName(index); };
    CallTextHooks::Get().vipStartAddress = [] { return VipEvent::GetStartAddress(); };
    CallTextHooks::Get().vipEndAddress = [] { return VipEvent::GetEndAddress(); };
    // Only registered here, under a name; the scene loader runs it.
    SceneLoader::RegisterCleanStatic("FullHospitalEvent", [] { FullHospitalEvent::CleanStatic(); });
}
