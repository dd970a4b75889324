// The game state's stored form, apart from its behaviour: the field list
// instantiates the registry's templates for every member type, which is the
// heaviest part of the model to compile (the second half of the field list is
// in LevelDataReflectSettings.cpp).
#include "model/game/LevelData.h"

#include "app/config/GameConfig.h"
#include "engine/reflect/Reflect.h"
#include "model/game/LevelDataReflectLists.h"
#include "model/game/SpawnedPois.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/people/Dispatcher.h"
#include "model/catalogue/EquipmentType.h"
#include "model/story/GenericObjective.h"
#include "model/story/mail/MailInstance.h"
#include "model/squads/FacilityInstance.h"
#include "model/statistics/IncidentStats.h"
#include "model/people/PersonDetails.h"
#include "model/story/ScriptedEvent.h"
#include "model/story/ScenarioConversations.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "model/squads/Squad.h"
#include "model/story/StoryModule.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/duty/WeatherForecast.h"

// Pairs each enumerator with the text it is registered under. The text is written out by hand, so
// a new reason needs its own line here, and renaming an enumerator does not change its text.
void Describe(engine::EnumBuilder<ReputationInfo::Reason>& e) {
    e.value("debug", ReputationInfo::Reason::debug);
    e.value("ignoreCall", ReputationInfo::Reason::ignoreCall);
    e.value("finishScene", ReputationInfo::Reason::finishScene);
    e.value("army", ReputationInfo::Reason::army);
}

// The registered name joins the outer and nested class with a dot. It is a plain string, so moving
// or renaming the C++ type does not update it.
void LevelData::DevSettings::Describe(engine::ClassBuilder<DevSettings>& c) {
    c.name("LevelData.DevSettings");
    c.field("incidentNullPopularities", &DevSettings::incidentNullPopularities);
}

// Describes the campaign block as a class of its own; LevelData::Describe then takes it in as the
// single field campaignData.
void LevelData::CampaignData::Describe(engine::ClassBuilder<CampaignData>& c) {
    c.name("LevelData.CampaignData");
    c.field("isCampaignPlay", &CampaignData::isCampaignPlay);
    c.field("campaignCityName", &CampaignData::campaignCityName);
    c.field("daughterSchoolDistrict", &CampaignData::daughterSchoolDistrict);
    c.field("daughterSchoolPoi", &CampaignData::daughterSchoolPoi);
    c.field("wife", &CampaignData::wife);
    c.field("daughter", &CampaignData::daughter);
    c.field("startDate", &CampaignData::startDate);
}

// Fields whose classes belong to models not registered yet (mails, districts,
// story modules, calls) join the stored form as those classes are registered.
void LevelData::Describe(engine::ClassBuilder<LevelData>& c) {
    // Each string is the name a member is registered under, and the pointer beside it says where
    // the value lives. Renaming a C++ member only needs the pointer changed; changing the string
    // changes the registered name as well.
    c.field("cheatsUsed", &LevelData::cheatsUsed);
    c.field("devSettings", &LevelData::devSettings);
    c.field("campaignData", &LevelData::campaignData);
    c.field("progressData", &LevelData::progressData);
    c.field("boss", &LevelData::boss);
    c.field("articleSender", &LevelData::articleSender);
    c.field("player", &LevelData::player);
    c.field("spawnNewSquads", &LevelData::spawnNewSquads);
    c.field("incidentTimesMin", &LevelData::incidentTimesMin);
    c.field("incidentTimesMax", &LevelData::incidentTimesMax);
    c.field("startDateTs", &LevelData::startDateTs);
    // The current duty: SendNewTip adds one to it to get the coming duty, and both SendNewTip and
    // NewWeather derive the month from it.
    c.field("dutyNumber", &LevelData::dutyNumber);
    c.field("stage", &LevelData::stage);
    c.field("dutiesFromStartingStage", &LevelData::dutiesFromStartingStage);
    c.field("currentCallLevel", &LevelData::currentCallLevel);
    c.field("readyToPromotion", &LevelData::readyToPromotion);
    c.field("anyCallLimit", &LevelData::anyCallLimit);
    c.field("isScenario", &LevelData::isScenario);
    c.field("scenarioId", &LevelData::scenarioId);
    c.field("scenarioDifficulty", &LevelData::scenarioDifficulty);
    // List types named in CR_LEVEL_DATA_LISTS are declared extern in LevelDataReflectLists.h, so
    // their typeOf is only referred to from here. A list type left out of those macros still works
    // but is instantiated in this source, which brings its compile cost back.
    c.field("squads", &LevelData::squads);
    // Holds members with and without a squad. The reserve is not a list of its own: ReserveMembers
    // works it out from each member's assignedSquad.
    c.field("members", &LevelData::members);
    c.field("injuredMembers", &LevelData::injuredMembers);
    c.field("pandemicIllMembers", &LevelData::pandemicIllMembers);
    // As with members, vehicles without a squad are found through assignedSquad by ReserveVehicles
    // and have no separate entry.
    c.field("vehicles", &LevelData::vehicles);
    c.field("FacilityInstances", &LevelData::FacilityInstances);
    c.field("gears", &LevelData::gears);
    c.field("buyableMembers", &LevelData::buyableMembers);
    // AllTipsSend counts the tips in this list, so how far the tips have got depends on these
    // mails and not on a counter.
    c.field("mails", &LevelData::mails);
    c.field("dispatchers", &LevelData::dispatchers);
    c.field("districtsData", &LevelData::districtsData);
    c.field("neighboursData", &LevelData::neighboursData);
    c.field("districtsNamesWithInitializedSquads", &LevelData::districtsNamesWithInitializedSquads);
    c.field("activeStatistics", &LevelData::activeStatistics);
    c.field("dutiesStatistics", &LevelData::dutiesStatistics);
    c.field("unitGroups", &LevelData::unitGroups);
    // UpdateObjectives announces from this list those whose state is IN_PROGRESS, and
    // FinishMission searches it by id in list order.
    c.field("allObjectives", &LevelData::allObjectives);
    c.field("eventQueue", &LevelData::eventQueue);
    c.field("storyModulesList", &LevelData::storyModulesList);
    c.field("callGenerator", &LevelData::callGenerator);
    c.field("careerPointsVehiclesUsed", &LevelData::careerPointsVehiclesUsed);
    c.field("currentSMLevel", &LevelData::currentSMLevel);
    c.field("currentStoryModulesList", &LevelData::currentStoryModulesList);
    c.field("notReloadableStoryModules", &LevelData::notReloadableStoryModules);
    c.field("lonelyStoryModuleActive", &LevelData::lonelyStoryModuleActive);
    c.field("lonelyStoryModuleActive2", &LevelData::lonelyStoryModuleActive2);
    // Passes on the same builder, so both halves end up in one class description. Without this
    // call the code would still compile, but everything from weatherData to the
    // DistictNeighberCostMax property would be missing from the description.
    DescribeLevelDataSettings(c);
}
