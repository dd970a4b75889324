/*
 * Checks the LevelData record: how a new game gets its values, how it comes through a save and
 * load by Serializer, and how ValidateLoaded repairs or drops entries that do not fit. FilledGame
 * builds a game with telling values and shared objects; tests write it as text, parse it and
 * compare both values and object identity. Saving has a fixed sequence: PrepareToSave sets some
 * district outlines aside, the text is written, then AfterToSave puts them back. Damaged input is
 * made by changing the record before the save, the text itself, or the loaded game before it is
 * validated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <set>

#include "../GameStateFixture.h"
#include "app/config/GameConfig.h"
#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/tiles/OsmPOI.h"
#include "model/people/Dispatcher.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/PoiType.h"
#include "model/game/SpawnedPois.h"
#include "model/story/GenericObjective.h"
#include "model/story/mail/MailInstance.h"
#include "model/story/ScriptedEvent.h"
#include "model/story/StoryModule.h"
#include "model/squads/FacilityInstance.h"
#include "model/statistics/IncidentStats.h"
#include "model/duty/WeatherForecast.h"
#include "model/people/PersonDetails.h"

namespace {

using LevelDataRecordTest = GameStateTest;

// LevelData takes the configured values in its constructor, so settings must be changed before d
// is made. The numbers differ from one another, which would reveal a value copied into the wrong
// field.
TEST_F(LevelDataRecordTest, NewGameTakesItsDefaultsAndTheConfiguredValues) {
    engine::LogCapture log;
    settings.initialMoney = 1234;
    settings.baseIncome = 99;
    settings.incidentTimesMin = 3;
    settings.incidentTimesMax = 4;
    settings.distictNeighberCostMinFake = 5;
    settings.distictNeighberCostMaxFake = 6;
    settings.membersAvailability.police = {7, 8};
    LevelData d;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=orange>Creating LevelData</color>"));
    EXPECT_EQ(d.money, 1234);
    EXPECT_EQ(d.baseIncome, 99);
    EXPECT_EQ(d.incidentTimesMin, 3);
    EXPECT_EQ(d.incidentTimesMax, 4);
    EXPECT_EQ(d.distictNeighberCostMin, 5);
    EXPECT_EQ(d.distictNeighberCostMax, 6);
    ASSERT_TRUE(d.membersAvailability);
    EXPECT_EQ(d.membersAvailability->police, ConfigVector2Int(7, 8));

    EXPECT_EQ(d.stage, 1);
    EXPECT_EQ(d.dutyNumber, 0);
    EXPECT_EQ(d.currentCallLevel, 0);
    EXPECT_EQ(d.anyCallLimit, 4);
    EXPECT_EQ(d.currentSMLevel, 1);
    EXPECT_TRUE(d.answerCalls);
    EXPECT_TRUE(d.showTutorial);
    EXPECT_TRUE(d.forceAreaExpand);
    EXPECT_TRUE(d.spawnNewSquads);
    EXPECT_EQ(d.minHorde, 15);
    EXPECT_EQ(d.maxHorde, 15);
    EXPECT_EQ(d.monthFreeGameCustomize, -1);
    EXPECT_EQ(d.dayFreeGameCustomize, -1);
    EXPECT_FLOAT_EQ(d.incidentFactor, 1.0f);
    EXPECT_EQ(d.dificulty, LevelData::Dificulty::EASY);
    // A new game has 18 group slots, each of them empty. ValidateLoaded brings a shorter list back
    // to this size.
    ASSERT_EQ(d.unitGroups.size(), 18u);
    for (const auto& g : d.unitGroups) EXPECT_EQ(g, nullptr);
    ASSERT_TRUE(d.campaignData && d.progressData && d.devSettings && d.spawnedPois);
    EXPECT_EQ(d.campaignData->startDate, "01/02");
    EXPECT_FALSE(d.freeGameCitySugestionOsmId);
    EXPECT_EQ(d.activeStatistics, nullptr);
    // Creation time in ticks since year 1: after 2020-01-01 (637134336000000000).
    EXPECT_GT(d.startDateTs, 637134336000000000LL);
}

TEST_F(LevelDataRecordTest, DefaultConfigurationGivesStartingMoneyAndBaseIncome) {
    LevelData d;
    EXPECT_EQ(d.money, 50000);
    EXPECT_EQ(d.baseIncome, 7000);
}

// Mails, objectives, queued scripts and story modules, sharing what a game
// shares: a module in the current list, its objective in the game's list, a
// reply that points at its mail.
void AddStoryRecords(LevelData& d) {
    // This mail is the target of shared references: the reply points to it, and its mailData holds
    // the game's own campaignData. After a load these must be the same objects again, not equal
    // copies.
    auto first = std::make_shared<MailInstance>();
    first->id = "mail_start";
    first->bodyProperties = {"Ann", "3"};
    first->seen = true;
    // Set although it is not stored, so that the load test can see it come back as false.
    first->isOpened = true;
    first->version = "_v2";
    first->dutyNr = 4;
    first->attachments = {std::make_shared<MailAttachment>()};
    first->attachments[0]->id = "att";
    first->mailData = std::make_shared<MailData>();
    first->mailData->campaign = d.campaignData;
    first->mailData->title = "Fire";
    auto reply = std::make_shared<MailInstance>();
    reply->id = "mail_reply";
    reply->usedOption = 2;
    reply->inReplyTo = first;
    // The reply stands before the mail it answers. A reader going through the list therefore meets
    // the original first through inReplyTo, and must use that same object again for the second
    // entry.
    d.mails = {reply, first};

    auto objective = std::make_shared<GenericObjective>();
    objective->id = "obj";
    objective->dutiesToComplete = "3";
    objective->completionState = ObjectiveCompletionState::WILL_FINISH_WITH_SUCCESS;
    objective->startedOnDutyNumber = 15;
    objective->currentValue = 0.5f;
    objective->targetValue = 2;
    objective->seen = true;
    d.allObjectives = {objective};

    auto module = std::make_shared<StoryModule>();
    module->id = "sm_free";
    module->completionState = CompletionState::IN_PROGRESS;
    module->startedOnDutyNumber = 12;
    // The optional parts of a module are pointers to lists, here a list with one entry. The module
    // sm_done leaves its objectives unset, and they must come back unset rather than as an empty
    // list.
    module->objectives = std::make_shared<std::vector<std::shared_ptr<GenericObjective>>>(1, objective);
    auto mail = std::make_shared<DutyObjectSpecification>();
    mail->id = "mail_x";
    // The text is taken apart into the day numbers 0 and 2. The save holds those numbers as a
    // record, not this text.
    mail->SetDutyDaysXml("0,2");
    module->mailSpecification = std::make_shared<std::vector<std::shared_ptr<DutyObjectSpecification>>>(1, mail);
    auto exec = std::make_shared<StoryModule::ScriptedEvent>();
    exec->expr = "x = 1";
    exec->mode = ScriptedEventMode::LOAD_FINISH;
    module->execSpecification = std::make_shared<std::vector<std::shared_ptr<StoryModule::ScriptedEvent>>>(1, exec);
    module->freegameSpecification = std::make_shared<FreegameSpecification>();
    module->freegameSpecification->userHasDeactivated = true;
    auto done = std::make_shared<StoryModule>();
    done->id = "sm_done";
    // Both modules are in the full list; one is also current and the other also not reloadable.
    // Each object can thus be reached through two lists, which the load has to rebuild.
    d.storyModulesList = {module, done};
    d.currentStoryModulesList = {module};
    d.notReloadableStoryModules = {done};

    auto queued = std::make_shared<ScriptedEvent>();
    queued->DutyToHappen = 18;
    queued->Expression = ExprParsedOrRaw::Make("Delay", "money = 5");
    // This is ordinary text that merely looks like an absent value, and it has to come back
    // unchanged.
    queued->ContextText = "[null]";
    d.eventQueue = {queued};
}

// Builds the game that the save tests share. Many values differ from those of a new game, such as
// stage 4 instead of 1 or spawnNewSquads false instead of true, because a field lost in the save
// would otherwise come back right by chance.
std::shared_ptr<LevelData> FilledGame() {
    auto d = std::make_shared<LevelData>();
    AddStoryRecords(*d);
    d->cheatsUsed = true;
    d->devSettings->incidentNullPopularities = true;
    d->campaignData->isCampaignPlay = true;
    d->campaignData->campaignCityName = "Monaco";
    d->campaignData->daughterSchoolDistrict = MakeNullable<NullableInt>(3);
    d->campaignData->startDate = "05/06";
    d->progressData->dispatchersUnlocked = true;
    d->progressData->maxUnlockedCareerStage = LevelData::CareerStage::SENIOR;
    d->progressData->achievement_achiv_fires_Progress = 0.25f;
    d->spawnNewSquads = false;
    d->startDateTs = 1234567890123LL;
    d->dutyNumber = 17;
    d->stage = 4;
    d->readyToPromotion = true;
    d->scenarioId = "scn";
    d->scenarioDifficulty = LevelData::Dificulty::HARD;
    d->districtsNamesWithInitializedSquads = {"a", "b"};
    // 4294967295 is the largest unsigned 32-bit number. It does not fit a signed 32-bit field, so
    // it shows that the list keeps its 64-bit width through a save.
    d->careerPointsVehiclesUsed = {4294967295LL, 10};
    d->careerPoints = -5;
    d->NamePersonFreeGame = "Ann";
    d->incidentFactor = 2.5f;
    d->money = -300;
    d->dificulty = LevelData::Dificulty::EXPERT;
    d->customConfig = "{\"x\":1}";
    d->freeGameCitySugestionOsmId = MakeNullable<NullableLong>(int64_t{9876543210LL});
    d->membersAvailability->dog = {4, 9};
    d->dlcPandemic = true;
    d->spawnedPois->dontSpawnAt = {11, 12};
    d->spawnedPois->botLeftCorner = MakeNullable<NullableVector2>(engine::Vector2{1.5f, -2.5f});
    auto water = std::make_shared<ExistingWater>();
    water->id = 77;
    water->identifier = {3, 4};
    water->ports = {{1, 2, 3}};
    d->spawnedPois->waters.push_back(water);

    auto dispatcher = std::make_shared<Dispatcher>();
    dispatcher->DistrictsId = {7, 9};
    dispatcher->ActionsPerMinute = 4;
    dispatcher->OrderInList = 3;
    dispatcher->DispatcherSalary = 2510;
    dispatcher->idVoice = MakeNullable<NullableInt>(2);
    d->dispatchers = {dispatcher};
    // The first entry checks that the save records the real class of an object held through its
    // base, the second that the person already listed in dispatchers is not saved as a separate
    // copy.
    d->buyableMembers = {std::make_shared<Dispatcher>(), dispatcher};  // a dispatcher reached through its base

    // A forecast needs twelve values in its series, as ValidateLoaded refuses other lengths. The
    // temperatures run from -1.5 to 9.5, and storms fall in places 0, 5 and 10.
    auto weather = std::make_shared<WeatherForecast>();
    for (int i = 0; i < 12; ++i) {
        weather->temperature.push_back(-1.5f + static_cast<float>(i));
        weather->precipitation.push_back(0.25f * static_cast<float>(i));
        weather->windSpeed.push_back(3);
        weather->windDir.push_back(370);
        weather->clouds.push_back(40);
        weather->storm.push_back(i % 5 == 0);
    }
    weather->changeRainToSnow = true;
    d->weatherData = weather;
    d->FacilityInstances.push_back(std::make_shared<FacilityInstance>(
        FacilitiesObjectType::DRONE, engine::Vector3{1, 0, -2}, engine::Vector2{4.5f, 6.5f},
        "0f8fad5b-d9cb-469f-a165-70867728950e"));

    auto finished = std::make_shared<Statistics>();
    finished->opinion = 3.5f;
    auto counter = std::make_shared<IncidentStats>("fire", std::vector<std::string>{"fire", "night"}, -4, "fire_1");
    counter->occurrences = 3;
    counter->resolved = 2;
    counter->failed = 1;
    counter->timedOut = 1;
    counter->opinion = -6;
    // The imprisoned line is also an entry in info's stats list, so the value set here must be
    // seen in both places after a load.
    counter->info->imprisoned->value = 5;
    finished->incidentsStats.push_back(counter);
    finished->boughtUnitsOfId["v_car"] = 2;
    finished->lastDutyMemberEvents.push_back(
        std::make_shared<TeamMemberEvent>(nullptr, TeamMemberEvent::TeamMemberEventType::DEAD));
    auto running = std::make_shared<Statistics>();
    running->spentMoney = 1500;
    // The same record goes into the list and into activeStatistics. If a load made two copies,
    // further spending would reach just one of them.
    d->dutiesStatistics = {finished, running};
    d->activeStatistics = running;  // the duty just ended: appended and still running
    return d;
}

// Writing the loaded game again and comparing the two texts covers the stored fields without
// naming them. The later checks look at what equal texts would not reveal, such as a field that is
// missing from both.
TEST_F(LevelDataRecordTest, SaveAndLoadKeepStoredFieldsAndSharedObjects) {
    auto saved = FilledGame();
    // Added to prove that this list is not written: after the load it is empty, without even this
    // entry.
    saved->incidentPopularities.push_back(nullptr);
    const std::string text = Serializer::SaveObjectGraphToString(saved);
    auto loaded = Serializer::ParseObjectGraph<LevelData>(text);
    ASSERT_TRUE(loaded);

    // Every stored field comes back: the loaded game writes the same document.
    EXPECT_EQ(Serializer::SaveObjectGraphToString(loaded), text);
    EXPECT_EQ(loaded->dutyNumber, 17);
    EXPECT_EQ(loaded->money, -300);
    ASSERT_TRUE(loaded->freeGameCitySugestionOsmId);
    EXPECT_EQ(loaded->freeGameCitySugestionOsmId->value, 9876543210LL);
    EXPECT_EQ(loaded->careerPointsVehiclesUsed, (std::vector<int64_t>{4294967295LL, 10}));
    EXPECT_FALSE(loaded->campaignData->daughterSchoolPoi);
    EXPECT_EQ(loaded->progressData->maxUnlockedCareerStage, LevelData::CareerStage::SENIOR);
    EXPECT_EQ(loaded->membersAvailability->dog, ConfigVector2Int(4, 9));
    EXPECT_EQ(loaded->dutiesStatistics.at(0)->GetBoughtUnitsCount("v_car"), 2);

    // The incident counters, dispatchers, forecast and facilities.
    const auto& counter = *loaded->dutiesStatistics.at(0)->incidentsStats.at(0);
    EXPECT_EQ(counter.incidentTypeCategories, (std::vector<std::string>{"fire", "night"}));
    EXPECT_EQ(counter.districtId, -4);
    EXPECT_EQ(counter.opinion, -6);
    EXPECT_EQ(counter.info->imprisoned->value, 5);
    EXPECT_EQ(counter.info->stats.at(4), counter.info->imprisoned);  // one line in both places
    ASSERT_EQ(loaded->dispatchers.size(), 1u);
    const Dispatcher& dispatcher = *loaded->dispatchers[0];
    EXPECT_EQ(dispatcher.DistrictsId, (std::vector<int64_t>{7, 9}));
    EXPECT_EQ(dispatcher.OrderInList, 3);
    EXPECT_EQ(dispatcher.DispatcherSalary, 2510);
    EXPECT_EQ(dispatcher.ActionsPerMinute, 4);
    ASSERT_TRUE(dispatcher.idVoice);
    EXPECT_EQ(dispatcher.idVoice->value, 2);
    ASSERT_EQ(loaded->buyableMembers.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<Dispatcher>(loaded->buyableMembers[0]));
    EXPECT_EQ(loaded->buyableMembers[1], loaded->dispatchers[0]);
    ASSERT_TRUE(loaded->weatherData);
    EXPECT_EQ(loaded->weatherData->WrongSizedSeries(), "");
    EXPECT_FLOAT_EQ(loaded->weatherData->temperature[11], 9.5f);
    EXPECT_EQ(loaded->weatherData->storm, saved->weatherData->storm);
    EXPECT_TRUE(loaded->weatherData->changeRainToSnow);
    ASSERT_EQ(loaded->FacilityInstances.size(), 1u);
    EXPECT_EQ(loaded->FacilityInstances[0]->facilitiesObjectType, FacilitiesObjectType::DRONE);
    EXPECT_FLOAT_EQ(loaded->FacilityInstances[0]->worldCoordinates.y, 6.5f);
    EXPECT_EQ(loaded->FacilityInstances[0]->Id, "0f8fad5b-d9cb-469f-a165-70867728950e");

    // The running duty's record is one object in both places.
    ASSERT_EQ(loaded->dutiesStatistics.size(), 2u);
    EXPECT_EQ(loaded->activeStatistics, loaded->dutiesStatistics[1]);
    EXPECT_EQ(loaded->activeStatistics->spentMoney, 1500);

    // Never stored: the ignored fields and the computed properties.
    for (const char* key : {"\"incidentPopularities\"", "\"dictionaryBounds\"", "\"ReserveMembers\"",
                            "\"ReserveVehicles\"", "\"CareerPoints\"", "\"Money\"", "\"incidentsRemovedFromMap\"",
                            "\"unlockList\"", "\"DistictNeighberCostMin\"", "\"Districts\"", "\"popularity\""})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    EXPECT_TRUE(loaded->incidentPopularities.empty());
}

// The important checks here compare pointers: reply and mail, mail and campaign, module and
// objective. Separate objects with equal values would pass a comparison of fields, but a later
// change to one would not reach the other.
TEST_F(LevelDataRecordTest, SaveAndLoadKeepTheStoryRecordsAndTheirSharing) {
    const std::string text = Serializer::SaveObjectGraphToString(FilledGame());
    auto loaded = Serializer::ParseObjectGraph<LevelData>(text);
    ASSERT_TRUE(loaded);
    // The duty lists are stored as records, not through their text forms.
    for (const char* key : {"\"dutyDaysXml\"", "\"dutyDaysAbsXml\"", "\"isOpened\"", "\"DutiesToComplete\""})
        EXPECT_EQ(text.find(key), std::string::npos) << key;

    ASSERT_EQ(loaded->mails.size(), 2u);
    const auto& first = loaded->mails[1];
    EXPECT_EQ(loaded->mails[0]->inReplyTo, first);
    EXPECT_EQ(loaded->mails[0]->usedOption, 2);
    EXPECT_EQ(first->bodyProperties, (std::vector<std::string>{"Ann", "3"}));
    EXPECT_TRUE(first->seen);
    EXPECT_FALSE(first->isOpened);  // not stored
    EXPECT_EQ(first->version, "_v2");
    EXPECT_EQ(first->dutyNr, 4);
    EXPECT_EQ(first->attachments.at(0)->id, "att");
    EXPECT_EQ(first->mailData->campaign, loaded->campaignData);
    EXPECT_EQ(first->mailData->title, "Fire");

    ASSERT_EQ(loaded->storyModulesList.size(), 2u);
    const auto& module = loaded->storyModulesList[0];
    EXPECT_EQ(loaded->currentStoryModulesList, (std::vector<std::shared_ptr<StoryModule>>{module}));
    EXPECT_EQ(loaded->notReloadableStoryModules.at(0), loaded->storyModulesList[1]);
    EXPECT_EQ(module->completionState, CompletionState::IN_PROGRESS);
    EXPECT_EQ(module->startedOnDutyNumber, 12);
    EXPECT_TRUE(module->freegameSpecification->userHasDeactivated);
    EXPECT_EQ(module->mailSpecification->at(0)->DutyDays->days, (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(module->execSpecification->at(0)->mode, ScriptedEventMode::LOAD_FINISH);
    EXPECT_FALSE(loaded->storyModulesList[1]->objectives);  // absent stays absent

    ASSERT_EQ(loaded->allObjectives.size(), 1u);
    const auto& objective = loaded->allObjectives[0];
    EXPECT_EQ(module->objectives->at(0), objective);
    EXPECT_EQ(objective->completionState, ObjectiveCompletionState::WILL_FINISH_WITH_SUCCESS);
    EXPECT_EQ(objective->startedOnDutyNumber, 15);
    EXPECT_FLOAT_EQ(objective->currentValue, 0.5f);
    EXPECT_FLOAT_EQ(objective->targetValue, 2);
    EXPECT_TRUE(objective->seen);

    ASSERT_EQ(loaded->eventQueue.size(), 1u);
    EXPECT_EQ(loaded->eventQueue[0]->DutyToHappen, 18);
    EXPECT_EQ(loaded->eventQueue[0]->Expression.raw, "money = 5");
    EXPECT_TRUE(loaded->eventQueue[0]->Expression.parsed);  // parsed again when read
    EXPECT_EQ(loaded->eventQueue[0]->ContextText, "[null]");
}

// A record whose class is not known must cost that record alone. The reference to it has to go as
// well, or the list would have more than two entries; the real mails stay in their order.
TEST_F(LevelDataRecordTest, AStoredEntryOfAnUnknownClassIsLeftOutAndTheLoadGoesOn) {
    auto d = std::make_shared<LevelData>();
    AddStoryRecords(*d);
    std::string text = Serializer::SaveObjectGraphToString(d);
    // A save from a build that knew another kind of mail.
    const std::string from = "\"mails\": [";
    const std::size_t at = text.find(from);
    // The search depends on how the serializer spaces its text. Without this stop, npos plus the
    // key's length would wrap round to a small number, and the record would land near the start of
    // the text.
    ASSERT_NE(at, std::string::npos);
    // Puts the unknown record and a reference to it ahead of the real mails. Its id must be one
    // that the saved text does not use itself, since references are resolved by id.
    text.insert(at + from.size(), R"({"$id": "900", "$type": "VoiceMail", "id": "v"}, {"$ref": "900"}, )");

    engine::LogCapture log;
    auto loaded = Serializer::ParseObjectGraph<LevelData>(text);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->mails.size(), 2u);
    EXPECT_EQ(loaded->mails[0]->id, "mail_reply");
    EXPECT_EQ(loaded->storyModulesList.size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "VoiceMail"));

    // Empty entries are dropped once the game is checked after loading.
    loaded->mails.insert(loaded->mails.begin(), nullptr);
    loaded->storyModulesList.push_back(nullptr);
    loaded->currentStoryModulesList.push_back(nullptr);
    // ValidateLoaded takes the empty entries out of the three lists, which leaves 2 mails, 2
    // modules and 1 current module, and the real entries are kept.
    loaded->ValidateLoaded();
    EXPECT_EQ(loaded->mails.size(), 2u);
    EXPECT_EQ(loaded->storyModulesList.size(), 2u);
    EXPECT_TRUE(loaded->currentStoryModulesList.size() == 1u && loaded->currentStoryModulesList[0]);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Saved empty story module entries were skipped"));
}

// The played district stands in both area lists. One object has to come back for both, because a
// change made through one list must be visible through the other.
TEST_F(LevelDataRecordTest, DistrictsAndAddedPointsSurviveASaveAsSharedObjects) {
    auto saved = FilledGame();
    auto played = std::make_shared<DistrictBounds>();
    played->id = 1001;
    played->name = "Monaco-Ville";
    played->population = MakeNullable<NullableInt>(975);
    played->sqrKm = 100;
    played->roads = 2000;
    // Gives the district a price by hand that differs from the one it works out itself. After the
    // load this 11 is gone and CareerPoints answers 6.
    played->SetCareerPoints(11);
    OsmPolygon outline;
    outline.id = 11;
    outline.x = {0, 100, 100};
    outline.y = {0, 0, 100};
    played->bounds = {outline};
    auto other = std::make_shared<DistrictBounds>();
    other->id = 1002;
    saved->districtsData = std::make_shared<DistrictsData>();
    saved->districtsData->name = "Monaco";
    saved->districtsData->areas = {played};
    saved->neighboursData = std::make_shared<DistrictsData>();
    saved->neighboursData->areas = {played, other};
    saved->neighboursData->climate.windSpeed = std::vector<float>(12, 4.0f);
    auto station = std::make_shared<OsmPOI>();
    station->id = 77;
    station->type = "police";
    station->isBuilding = true;
    station->x = {5.5f};
    station->y = {6.5f};
    // The last argument sends the point to facilitiesPois; with false it would go to pois.
    saved->spawnedPois->AddPoi(1001, station, 10, true);

    const std::string text = Serializer::SaveObjectGraphToString(saved);
    auto loaded = Serializer::ParseObjectGraph<LevelData>(text);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Serializer::SaveObjectGraphToString(loaded), text);
    ASSERT_TRUE(loaded->districtsData && loaded->neighboursData);
    ASSERT_EQ(loaded->neighboursData->areas.size(), 2u);
    EXPECT_EQ(loaded->districtsData->areas.at(0), loaded->neighboursData->areas[0]) << "one object in both";
    const auto& district = loaded->districtsData->areas[0];
    EXPECT_EQ(district->name, "Monaco-Ville");
    EXPECT_EQ(district->population->value, 975);
    ASSERT_EQ(district->bounds.size(), 1u);
    EXPECT_EQ(district->bounds[0].y, (std::vector<float>{0, 0, 100}));
    EXPECT_FALSE(district->careerPoints) << "the price is never saved";
    EXPECT_EQ(district->CareerPoints(), 6);
    EXPECT_FLOAT_EQ(loaded->neighboursData->climate.windSpeed.at(11), 4.0f);

    ASSERT_EQ(loaded->spawnedPois->facilitiesPois.size(), 1u);
    const auto& added = loaded->spawnedPois->facilitiesPois[0];
    EXPECT_EQ(added->districtId, 1001);
    EXPECT_EQ(added->poiType, 10);
    ASSERT_TRUE(added->poi);
    EXPECT_EQ(*added->poi, *station);
    EXPECT_EQ(added->poi->x, std::vector<float>{5.5f});
}

// Empty places in a saved list come through the load and are taken out by ValidateLoaded, which
// counts them: 2 of the 3 here. A climate series of the wrong length is brought to 12 entries,
// unlike a weather forecast, which is dropped as a whole.
TEST_F(LevelDataRecordTest, ASavedDistrictListWithEmptyEntriesLoadsWithoutThem) {
    auto saved = FilledGame();
    saved->neighboursData = std::make_shared<DistrictsData>();
    saved->neighboursData->areas = {nullptr, std::make_shared<DistrictBounds>(), nullptr};
    saved->districtsData = std::make_shared<DistrictsData>();
    saved->districtsData->climate.clouds = {1, 2};
    auto loaded = Serializer::ParseObjectGraph<LevelData>(Serializer::SaveObjectGraphToString(saved));
    ASSERT_TRUE(loaded);
    engine::LogCapture log;
    loaded->ValidateLoaded();
    EXPECT_EQ(loaded->neighboursData->areas.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "2 empty district entries were skipped"));
    EXPECT_EQ(loaded->districtsData->climate.clouds.size(), 12u);
    // The id is needed before PrepareToSave will strip outlines. The district left here has no
    // outline, and AfterToSave must not report that as an error.
    loaded->freeGameCitySugestionOsmId = MakeNullable<NullableLong>(int64_t{1});
    loaded->PrepareToSave();
    loaded->AfterToSave();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// The kind of a point is stored as a plain number, so a save can hold 999, which is not a known
// kind. Such points, points without a map point and empty entries are dropped, while the valid
// school stays.
TEST_F(LevelDataRecordTest, SavedAddedPointsWithoutAMapPointOrOfAnUnknownKindAreSkipped) {
    auto saved = FilledGame();
    auto point = std::make_shared<OsmPOI>();
    point->id = 3;
    saved->spawnedPois->AddPoi(1, point, static_cast<int32_t>(PoiType::SCHOOL), false);
    saved->spawnedPois->AddPoi(1, nullptr, static_cast<int32_t>(PoiType::SCHOOL), false);
    saved->spawnedPois->AddPoi(1, point, 999, true);
    saved->spawnedPois->facilitiesPois.push_back(nullptr);
    auto loaded = Serializer::ParseObjectGraph<LevelData>(Serializer::SaveObjectGraphToString(saved));
    engine::LogCapture log;
    loaded->ValidateLoaded();
    ASSERT_EQ(loaded->spawnedPois->pois.size(), 1u);
    EXPECT_EQ(loaded->spawnedPois->pois[0]->poi->id, 3);
    EXPECT_TRUE(loaded->spawnedPois->facilitiesPois.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without a map point or of an unknown kind were skipped: 2"));
}

// Reads the field list from reflection and checks the order of a chosen part of it. A new field
// may be put between these names without a failure, but moving one name past its neighbour fails.
TEST_F(LevelDataRecordTest, StoredFieldsFollowTheRecordsDeclarationOrder) {
    const engine::TypeInfo* t = engine::typeOf<LevelData>();
    std::vector<std::string> names;
    for (const auto& f : t->fields) names.push_back(f->name);
    // Gives a field's position, or the number of fields if the name is not found. The last check
    // relies on this to show that incidentPopularities is not a listed field.
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    const std::vector<std::string> inOrder = {"cheatsUsed", "devSettings", "campaignData", "progressData",
                                              "dutyNumber", "vehicles", "FacilityInstances", "gears",
                                              "buyableMembers", "mails", "dispatchers", "districtsData",
                                              "neighboursData", "activeStatistics", "dutiesStatistics",
                                              "allObjectives", "eventQueue", "storyModulesList",
                                              "currentStoryModulesList", "notReloadableStoryModules",
                                              "lonelyStoryModuleActive2", "weatherData", "isNight", "money",
                                              "baseIncome", "spawnedPois", "membersAvailability",
                                              "freeGameCitySugestionOsmId", "dlcPandemic"};
    for (std::size_t i = 1; i < inOrder.size(); ++i) EXPECT_LT(at(inOrder[i - 1]), at(inOrder[i])) << inOrder[i];
    EXPECT_EQ(at("incidentPopularities"), static_cast<long>(names.size()));
}

// Bad entries go and good ones stay: 5 remains, while -1 and 4294967296, one above the largest
// unsigned 32-bit number, are removed. Missing progress is replaced by a new object. Four things
// are put right but three warnings are expected, so at least one repair has no warning of its own.
TEST_F(LevelDataRecordTest, LoadedValuesOutOfRangeAreBroughtBack) {
    auto d = FilledGame();
    d->unitGroups.resize(3);
    d->careerPointsVehiclesUsed = {-1, 5, 4294967296LL};
    d->dutiesStatistics.push_back(nullptr);
    d->progressData = nullptr;
    engine::LogCapture log;
    d->ValidateLoaded();
    EXPECT_EQ(d->unitGroups.size(), 18u);
    EXPECT_EQ(d->careerPointsVehiclesUsed, std::vector<int64_t>{5});
    EXPECT_EQ(d->dutiesStatistics.size(), 2u);
    EXPECT_TRUE(d->progressData);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3u);
}

// A forecast is kept or refused as a whole: a single series of 11 or 13 entries is enough to set
// weatherData to null. Facilities, dispatchers and counters are judged one by one instead, so one
// bad entry does not cost the rest.
TEST_F(LevelDataRecordTest, LoadedRecordsOfWrongShapeAreRefusedOrSkipped) {
    struct Case {
        std::size_t temperatures, storms;
        bool kept;
    } cases[] = {{12, 12, true}, {11, 12, false}, {13, 12, false}, {12, 11, false}, {0, 0, false}};
    for (const auto& c : cases) {
        auto d = FilledGame();
        d->weatherData->temperature.resize(c.temperatures, 1.0f);
        d->weatherData->storm.resize(c.storms, false);
        auto loaded = Serializer::ParseObjectGraph<LevelData>(Serializer::SaveObjectGraphToString(d));
        ASSERT_TRUE(loaded);
        engine::LogCapture log;
        loaded->ValidateLoaded();
        EXPECT_EQ(loaded->weatherData != nullptr, c.kept) << c.temperatures << "/" << c.storms;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Saved weather forecast refused"), !c.kept);
    }

    auto d = FilledGame();
    auto unknownKind = std::make_shared<FacilityInstance>();
    // An enum can hold a number that has no named value, which is how an unknown kind looks after
    // a load.
    unknownKind->facilitiesObjectType = static_cast<FacilitiesObjectType>(7);
    unknownKind->Id = "0f8fad5b-d9cb-469f-a165-70867728950f";
    auto badId = std::make_shared<FacilityInstance>();
    // The other facilities made here have ids in the usual 8-4-4-4-12 form. This one does not, and
    // the entry is dropped for it.
    badId->Id = "../../x";
    auto offMap = std::make_shared<FacilityInstance>(FacilitiesObjectType::CCTV, engine::Vector3{},
                                                     engine::Vector2{std::nanf(""), 1},
                                                     "1f8fad5b-d9cb-469f-a165-70867728950f");
    auto badLoop = std::make_shared<DroneInstance>(FacilitiesObjectType::DRONE, engine::Vector3{}, engine::Vector2{1, 2},
                                                   "2f8fad5b-d9cb-469f-a165-70867728950f");
    badLoop->points.push_back({INFINITY, 0});
    auto loop = std::make_shared<DroneInstance>(FacilitiesObjectType::DRONE, engine::Vector3{}, engine::Vector2{1, 2},
                                                "3f8fad5b-d9cb-469f-a165-70867728950f");
    // The drone comes back with {1, 2} and {3, 4}: its own place first, then the point added here.
    loop->points.push_back({3, 4});
    // The new entries go in front of the facility from FilledGame, so after validation the drone
    // with its loop is first and that facility is second.
    d->FacilityInstances.insert(d->FacilityInstances.begin(), {unknownKind, nullptr, badId, loop});
    d->dispatchers.front()->DistrictsId = {7, 7, 9};
    d->dispatchers.push_back(nullptr);
    d->dutiesStatistics.front()->incidentsStats.push_back(nullptr);
    // The same line is still in info's stats list at position 1. The loaded game has to point dead
    // at that entry again, because a new line would leave two separate counts.
    d->dutiesStatistics.front()->incidentsStats.front()->info->dead = nullptr;
    auto loaded = Serializer::ParseObjectGraph<LevelData>(Serializer::SaveObjectGraphToString(d));
    ASSERT_TRUE(loaded);
    // A place that is not a number comes from a file edited by hand (a written save holds none).
    loaded->FacilityInstances.push_back(offMap);
    loaded->FacilityInstances.push_back(badLoop);
    engine::LogCapture log;
    loaded->ValidateLoaded();
    ASSERT_EQ(loaded->FacilityInstances.size(), 2u) << "no kind, a bad id or a place that is not a number is skipped";
    auto* kept = dynamic_cast<DroneInstance*>(loaded->FacilityInstances[0].get());
    ASSERT_NE(kept, nullptr) << "a drone's record comes back as one";
    EXPECT_EQ(kept->points, (std::vector<engine::Vector2>{{1, 2}, {3, 4}}));
    EXPECT_EQ(loaded->FacilityInstances[1]->facilitiesObjectType, FacilitiesObjectType::DRONE);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Saved facility of unknown kind 7"));
    ASSERT_EQ(loaded->dispatchers.size(), 1u);
    EXPECT_EQ(loaded->dispatchers[0]->DistrictsId, (std::vector<int64_t>{7, 9}));
    const auto& counters = loaded->dutiesStatistics.front()->incidentsStats;
    ASSERT_EQ(counters.size(), 1u);
    // The line left out is taken back from the list, not made a second time.
    ASSERT_TRUE(counters[0]->info->dead);
    EXPECT_EQ(counters[0]->info->stats.size(), 5u);
    EXPECT_EQ(counters[0]->info->stats[1], counters[0]->info->dead);
}

// populationForScaleOne is a real field beside the kinds, but it is not a kind of member, so it is
// refused just like the unknown pilot. Both are logged as information, not as errors, and the
// field keeps its value.
TEST_F(LevelDataRecordTest, ModifyMemberAvailabilitySetsOneKindAndLogsAnUnknownName) {
    LevelData d;
    d.ModifyMemberAvailability("robot", 2, 6);
    EXPECT_EQ(d.membersAvailability->robot, ConfigVector2Int(2, 6));
    engine::LogCapture log;
    const ShopTeamMembersAvailability before = *d.membersAvailability;
    d.ModifyMemberAvailability("populationForScaleOne", 1, 1);
    d.ModifyMemberAvailability("pilot", 1, 1);
    EXPECT_EQ(d.membersAvailability->populationForScaleOne, before.populationForScaleOne);
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// In a campaign a stage goes with a span of duties. Stage 1 still fits duty 2 but not duty 3,
// which fits stage 2; stage 2 no longer fits duty 8; stage 5 fits up to 100000000. Stages 0 and 6
// are reported with the duties tried here.
TEST_F(LevelDataRecordTest, CampaignStageAgreementIsReported) {
    struct Case {
        int stage, duty;
        bool logs;
    } cases[] = {{1, 2, false}, {1, 3, true}, {2, 3, false}, {2, 8, true}, {3, 14, false}, {4, 15, false},
                 {5, 22, false}, {5, 100000000, false}, {5, 100000001, true}, {6, 30, true}, {0, 0, true}};
    for (const auto& c : cases) {
        LevelData d;
        d.campaignData->isCampaignPlay = true;
        d.stage = c.stage;
        d.dutyNumber = c.duty;
        engine::LogCapture log;
        d.CheckItIsOk();
        EXPECT_EQ(log.Contains("error stage and dutyNumber is not ok"), c.logs) << c.stage << "/" << c.duty;
        if (c.logs) {
            EXPECT_TRUE(log.Contains("stage=" + std::to_string(c.stage)));
            EXPECT_TRUE(log.Contains("dutyNumber=" + std::to_string(c.duty)));
        }
    }
    // The same stage 6 raises no complaint in a free game, where stage and duty are not held
    // against each other.
    LevelData freeGame;
    freeGame.stage = 6;
    engine::LogCapture log;
    freeGame.CheckItIsOk();
    EXPECT_FALSE(log.Contains("error stage"));
}

// A district whose outline is one square polygon with a hole.
std::shared_ptr<DistrictBounds> DistrictWithOutline(int64_t id) {
    auto d = std::make_shared<DistrictBounds>();
    d->id = id;
    OsmPolygon square;
    square.id = id * 10;
    square.x = {0, 100, 100, 0};
    square.y = {0, 0, 100, 100};
    // One hole, a triangle inside the square, lets the tests see whether nested shapes survive
    // being set aside and put back.
    square.holes = std::make_shared<std::vector<OsmShape>>(1);
    (*square.holes)[0].x = {40, 60, 50};
    (*square.holes)[0].y = {40, 40, 60};
    d->bounds = {square};
    return d;
}

// Sets up one played district and one that is just a neighbour, with an empty entry between them.
// The played district is the same object in both lists, so stripping the neighbours has to pass it
// over. The id 42 meets a condition for stripping, and a test that wants none clears it.
class SavePreparationTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        game->districtsData = std::make_shared<DistrictsData>();
        game->neighboursData = std::make_shared<DistrictsData>();
        played = DistrictWithOutline(1);
        unplayed = DistrictWithOutline(2);
        game->districtsData->areas = {played};
        game->neighboursData->areas = {played, nullptr, unplayed};
        game->freeGameCitySugestionOsmId = MakeNullable<NullableLong>(int64_t{42});
    }
    std::shared_ptr<DistrictBounds> played, unplayed;
};

// The order matters here: PrepareToSave hands one outline to the game to hold, the text is
// written, and AfterToSave gives the outline back. Between the two calls the running game itself
// has no outline for that neighbour.
TEST_F(SavePreparationTest, ShortSaveStripsUnplayedOutlinesAndRestoresThem) {
    const std::vector<float> outlineX = unplayed->bounds.at(0).x;
    engine::LogCapture log;
    game->PrepareToSave();
    EXPECT_TRUE(game->createShortsSaveWitchOutBounds);
    EXPECT_EQ(played->bounds.size(), 1u);
    EXPECT_TRUE(unplayed->bounds.empty());
    EXPECT_TRUE(log.Contains("not null bounds"));
    EXPECT_TRUE(log.Contains("districtsDataAreasLength =1"));
    EXPECT_TRUE(log.Contains("neighboursDataAreasLength =2")) << "the empty entry is no district";
    EXPECT_EQ(game->HeldOutlineCount(), 1u);

    // What is written while the outline is held aside: the played district
    // keeps its outline (once: it is the same object in both lists).
    const std::string saved = Serializer::SaveObjectGraphToString(game);
    game->AfterToSave();
    ASSERT_EQ(unplayed->bounds.size(), 1u);
    EXPECT_EQ(unplayed->bounds[0].x, outlineX);
    ASSERT_TRUE(unplayed->bounds[0].holes);
    EXPECT_EQ((*unplayed->bounds[0].holes)[0].y, (std::vector<float>{40, 40, 60}));
    EXPECT_EQ(game->HeldOutlineCount(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    auto loaded = Serializer::ParseObjectGraph<LevelData>(saved);
    loaded->ValidateLoaded();
    // Three entries were saved, one of them empty, and ValidateLoaded leaves 2. The neighbour's
    // outline was not in the text, so that district has none after the load.
    ASSERT_EQ(loaded->neighboursData->areas.size(), 2u);
    EXPECT_EQ(loaded->neighboursData->areas[0], loaded->districtsData->areas[0]);
    EXPECT_EQ(loaded->neighboursData->areas[0]->bounds.size(), 1u);
    EXPECT_TRUE(loaded->neighboursData->areas[1]->bounds.empty());
}

// Outlines are stripped when there is an id and either the switch or the campaign is on. A
// campaign strips even with the switch off, and logs that it overrides it. Without an id nothing
// is stripped, even with the switch on.
TEST_F(SavePreparationTest, SwitchAndCampaignAndCitySearchIdDecideTheStripping) {
    struct Case {
        bool configSwitch, campaign, hasId, strips;
    } cases[] = {{true, false, true, true},  {false, false, true, false}, {false, true, true, true},
                 {true, true, false, false}, {true, false, false, false}};
    for (const auto& c : cases) {
        settings.createShortsSaveWitchOutBounds = c.configSwitch;
        game->campaignData->isCampaignPlay = c.campaign;
        if (!c.hasId) game->freeGameCitySugestionOsmId = nullptr;
        engine::LogCapture log;
        game->PrepareToSave();
        EXPECT_EQ(unplayed->bounds.empty(), c.strips) << c.configSwitch << c.campaign << c.hasId;
        EXPECT_EQ(log.Contains("overide createShortsSaveWitchOutBounds campane is in the build"),
                  c.hasId && c.campaign && !c.configSwitch);
        // The cases share one game, so the outline and, below, the id are put back before the next
        // case starts.
        game->AfterToSave();
        EXPECT_EQ(unplayed->bounds.size(), 1u);
        game->freeGameCitySugestionOsmId = MakeNullable<NullableLong>(int64_t{42});
    }
}

// The played district keeps its outline in PrepareToSave, so none is held for it. Once emptied, it
// makes AfterToSave look for a held outline and find none; that is logged, and the neighbour is
// restored all the same.
TEST_F(SavePreparationTest, RestoringAnOutlineThatWasNeverHeldIsLogged) {
    game->PrepareToSave();
    played->bounds.clear();
    engine::LogCapture log;
    game->AfterToSave();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "shoud not hapend dictionaryBounds.ContainsKey(item)"));
    EXPECT_EQ(unplayed->bounds.size(), 1u);
}

// Both lists may be missing. The number of neighbour areas is then logged as 0, and the two calls
// run through without an error.
TEST_F(SavePreparationTest, WithoutDistrictsNothingIsStrippedOrLogged) {
    game->neighboursData = nullptr;
    game->districtsData = nullptr;
    engine::LogCapture log;
    game->PrepareToSave();
    EXPECT_TRUE(log.Contains("neighboursDataAreasLength =0"));
    game->AfterToSave();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST(SpawnedPoisTest, RemovePoiTakesTheFirstFacilityPointWithinHalfAUnit) {
    auto poi = [](float x, float y) {
        auto p = std::make_shared<OsmPOI>();
        p->x = {x, x + 30};
        p->y = {y, y - 30};
        return p;
    };
    // The limit applies to each axis by itself and excludes 0.5: offsets of 0.4 and 0.4 match
    // although the straight distance is about 0.57, while 0.5 on one axis does not. The type must
    // agree too. With facility false nothing is removed and no error is logged.
    struct Case {
        float dx, dy;
        int type;
        bool facility;
        bool removed;
        bool logs;
    } cases[] = {{0.4f, 0.4f, 1, true, true, false},  {0.5f, 0.0f, 1, true, false, true},
                 {0.0f, 0.5f, 1, true, false, true},  {0.0f, 0.0f, 2, true, false, true},
                 {0.0f, 0.0f, 1, false, false, false}};
    for (const auto& c : cases) {
        SpawnedPois s;
        s.AddPoi(5, poi(10, 20), 1, true);
        // An ordinary point at the same place shows that RemovePoi leaves the other list alone:
        // pois still has one entry in each case.
        s.AddPoi(5, poi(10, 20), 1, false);
        engine::LogCapture log;
        s.RemovePoi(poi(10 + c.dx, 20 + c.dy), c.facility, c.type);
        EXPECT_EQ(s.facilitiesPois.empty(), c.removed) << c.dx << "," << c.dy;
        EXPECT_EQ(s.pois.size(), 1u);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Function RemovePoi didn't found suitable poi to remove"),
                  c.logs);
    }
    SpawnedPois s;
    engine::LogCapture log;
    // An absent point is ignored without an error. This has to be checked before the next call,
    // because the same log receives an error then.
    s.RemovePoi(nullptr, true, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // A point without vertices matches nothing and does not crash.
    s.AddPoi(5, std::make_shared<OsmPOI>(), 1, true);
    s.RemovePoi(std::make_shared<OsmPOI>(), true, 1);
    EXPECT_EQ(s.facilitiesPois.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Function RemovePoi didn't found suitable poi to remove"));
}

}  // namespace

namespace {

TEST_F(LevelDataRecordTest, DeleteEmptyGearsKeepsWornAndOtherGear) {
    auto wearer = std::make_shared<int>(0);
    auto worn = std::make_shared<GearInstance>();
    worn->ofTypeId = "ge_empty";
    // The pointer shares ownership of the int and carries its address under another type. That is
    // enough for assignedTo to count as set, but nothing may read a member through it, and wearer
    // has to live until the checks are done.
    worn->assignedTo = std::shared_ptr<TeamMember>(wearer, reinterpret_cast<TeamMember*>(wearer.get()));
    auto loose = std::make_shared<GearInstance>();
    loose->ofTypeId = "ge_empty";
    auto other = std::make_shared<GearInstance>();
    other->ofTypeId = "ge_vest";
    game->gears = {loose, worn, other};
    engine::LogCapture log;
    // Gear goes when two things hold: its type is ge_empty and it has no wearer. That is true of
    // loose alone, as worn is assigned and other has a different type. One entry is removed, and
    // the rest keep their order.
    game->DeleteEmptyGears();
    EXPECT_EQ(game->gears, (std::vector<std::shared_ptr<GearInstance>>{worn, other}));
    EXPECT_TRUE(log.Contains("delet empty gears=1"));
}

// One gear object is entered twice, so the load has to give two entries that point to the same
// object.
TEST_F(LevelDataRecordTest, OwnedGearIsStored) {
    auto gear = std::make_shared<GearInstance>();
    gear->ofTypeId = "ge_vest";
    game->gears = {gear, gear};
    auto loaded = Serializer::ParseObjectGraph<LevelData>(Serializer::SaveObjectGraphToString(game));
    ASSERT_EQ(loaded->gears.size(), 2u);
    EXPECT_EQ(loaded->gears[0]->ofTypeId, "ge_vest");
    EXPECT_EQ(loaded->gears[0], loaded->gears[1]);
}

}  // namespace
