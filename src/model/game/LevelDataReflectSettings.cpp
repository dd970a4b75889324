// The game state's stored fields from the weather on, and its properties: the
// field list in two halves compiles side by side, each half under ten seconds.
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

// Adds to the builder it is given and sets no class name, since it continues the description begun
// in LevelData::Describe. It is a free function, so the members it points to must be accessible
// from outside the class. A field added here comes after all those of the first half.
void DescribeLevelDataSettings(engine::ClassBuilder<LevelData>& c) {
    // Set by UpdateWeatherForecast. NewWeather leaves it alone when no forecast can be made, so it
    // can hold an earlier duty's forecast.
    c.field("weatherData", &LevelData::weatherData);
    // Passed to the city's forecast generator together with the month, so it has to be set before
    // NewWeather is called.
    c.field("isNight", &LevelData::isNight);
    c.field("are991CallsEnable", &LevelData::are991CallsEnable);
    c.field("answerCalls", &LevelData::answerCalls);
    c.field("careerPoints", &LevelData::careerPoints);
    // The spelling is part of the registered name. Altering a string such as this one or dificulty
    // gives the field another name and is not a mere tidying of text.
    c.field("distictNeighberCostMin", &LevelData::distictNeighberCostMin);
    c.field("distictNeighberCostMax", &LevelData::distictNeighberCostMax);
    c.field("monthFreeGameCustomize", &LevelData::monthFreeGameCustomize);
    c.field("dayFreeGameCustomize", &LevelData::dayFreeGameCustomize);
    c.field("NamePersonFreeGame", &LevelData::NamePersonFreeGame);
    c.field("LastNamePersonFreeGame", &LevelData::LastNamePersonFreeGame);
    c.field("incidentFactor", &LevelData::incidentFactor);
    // Registered twice on purpose of access: this entry points straight at the member, while the
    // Money property further down goes through its getter and setter.
    c.field("money", &LevelData::money);
    // ModelSettings has a baseIncome too, filled from the developer configuration. This one is the
    // game's own value, and the two are separate members.
    c.field("baseIncome", &LevelData::baseIncome);
    c.field("forceAreaExpand", &LevelData::forceAreaExpand);
    c.field("dificulty", &LevelData::dificulty);
    c.field("showTutorial", &LevelData::showTutorial);
    c.field("spawnedPois", &LevelData::spawnedPois);
    c.field("deployedStations", &LevelData::deployedStations);
    c.field("saveVersion", &LevelData::saveVersion);
    c.field("saveCreateBy", &LevelData::saveCreateBy);
    c.field("saveCreateByPreLast", &LevelData::saveCreateByPreLast);
    c.field("customConfig", &LevelData::customConfig);
    c.field("waterSMadded", &LevelData::waterSMadded);
    c.field("pandemicSMadded", &LevelData::pandemicSMadded);
    c.field("lastSMadded", &LevelData::lastSMadded);
    c.field("dontSpawnWater", &LevelData::dontSpawnWater);
    c.field("incidentsMultiplier", &LevelData::incidentsMultiplier);
    c.field("incidentsMultiplierSM", &LevelData::incidentsMultiplierSM);
    c.field("modScenarioId", &LevelData::modScenarioId);
    c.field("sicknessChanceGlobal", &LevelData::sicknessChanceGlobal);
    c.field("membersAvailability", &LevelData::membersAvailability);
    c.field("lockEquipment", &LevelData::lockEquipment);
    c.field("infectedsRatio", &LevelData::infectedsRatio);
    c.field("lastDutyStage", &LevelData::lastDutyStage);
    c.field("bossDied", &LevelData::bossDied);
    c.field("awardedMedal", &LevelData::awardedMedal);
    c.field("publicOrder", &LevelData::publicOrder);
    c.field("showPublicOrderTooltip", &LevelData::showPublicOrderTooltip);
    c.field("minHorde", &LevelData::minHorde);
    c.field("maxHorde", &LevelData::maxHorde);
    c.field("addingDistrictsBlocked", &LevelData::addingDistrictsBlocked);
    c.field("blockRandomMails", &LevelData::blockRandomMails);
    c.field("disableNormalIncidents", &LevelData::disableNormalIncidents);
    // Also the name of a ModelSettings value read from the developer configuration; changing one
    // does not change the other.
    c.field("createShortsSaveWitchOutBounds", &LevelData::createShortsSaveWitchOutBounds);
    c.field("freeGameCitySugestionOsmId", &LevelData::freeGameCitySugestionOsmId);
    c.field("wasLogin", &LevelData::wasLogin);
    c.field("dlcPandemic", &LevelData::dlcPandemic);
    // Properties are registered with a getter and a setter, so a write by this name runs
    // SetCareerPoints instead of going directly to the member. The name differs from the field
    // careerPoints only in its first letter, so a lookup that ignored case could not tell them
    // apart. The same holds for Money and the two district costs below.
    c.property("CareerPoints", &LevelData::CareerPoints, &LevelData::SetCareerPoints);
    c.property("Money", &LevelData::Money, &LevelData::SetMoney);
    c.property("DistictNeighberCostMin", &LevelData::DistictNeighberCostMin, &LevelData::SetDistictNeighberCostMin);
    c.property("DistictNeighberCostMax", &LevelData::DistictNeighberCostMax, &LevelData::SetDistictNeighberCostMax);
}
