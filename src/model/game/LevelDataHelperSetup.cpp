// The facade's game set-up: new, scenario, stored and default games, the
// new-game windows' choices, the repair of a stored game, and the shops.
#include <algorithm>
#include <exception>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "app/config/ConfigFileWriter.h"
#include "app/config/GameConfig.h"
#include "app/state/GameStateManager.h"
#include "app/saves/SaveFolder.h"
#include "app/saves/SaveWriter.h"
#include "engine/assets/SafePath.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Serializer.h"
#include "foundation/text/StringComparison.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/LevelDataHelperInternal.h"
#include "model/game/ModelServices.h"
#include "model/game/ModelSettings.h"
#include "model/game/ModelText.h"
#include "model/game/NewGameChoices.h"
#include "model/people/PersonDetails.h"
#include "model/story/ScenarioConversations.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "model/squads/Squad.h"
#include "model/story/StoryModule.h"
#include "model/people/TeamMember.h"
#include "model/people/TeamMemebersShopRefiller.h"
#include "model/squads/VehicleInstance.h"
#include "model/catalogue/VehicleType.h"


namespace {

// A districts document (web answer or packaged city file); none when it does
// not parse or its status is not OK.
std::shared_ptr<DistrictsData> ParseDistricts(std::string_view text) {
    // A null from the parser is passed on as it is, so callers test one null for both a parse
    // failure and a bad status.
    auto data = DistrictsData::FromJson(text);
    if (data && !data->Succeeded()) {
        engine::Log::Error("Districts data status " + std::to_string(static_cast<int>(data->status)) + ": " +
                           data->error);
        return nullptr;
    }
    return data;
}

using LevelDataHelperInternal::Game;
using LevelDataHelperInternal::Raise;

// A null document counts as 0 areas, which lets Init log both documents before it knows whether
// they exist.
std::size_t AreaCount(const std::shared_ptr<DistrictsData>& data) {
    return data ? data->Districts().size() : 0;
}

// The people generator takes the names and population mix of the districts'
// country; a missing names file leaves the generator as it was.
void LoadNames(const std::shared_ptr<DistrictsData>& data) {
    // Exceptions from the name loading end here and are logged, so a problem with names does not
    // stop a game from being set up or loaded.
    try {
        // Without districts there is no country to read, so the generator gets the "Default" name
        // set instead.
        if (!data) {
            engine::Log::Error("PersonDetails InitializeNames prevent NullReferenceException");
            PersonDetails::Builder::InitializeNames(std::string("Default"));
            return;
        }
        // The two lists run in parallel: entry i of both comes from the same area. Codes are not
        // made unique, so three areas of one country give its code three times, each with that
        // area's own population shares.
        std::vector<std::string> isoCodes;
        std::vector<std::pair<float, float>> shares;
        for (const auto& area : data->Districts()) {
            isoCodes.push_back(area->isoCode);
            shares.emplace_back(area->races.white, area->races.afam);
        }
        PersonDetails::Builder::InitializeNames(isoCodes, shares);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

// Only age and sex are fixed here; the other details are left to the builder. LoadNames should run
// first so that the name comes from the right country.
std::shared_ptr<PersonDetails> AdultMan() {
    PersonDetails::Builder builder;
    builder.SetAge(PeopleEnums::Age::ADULT).SetGender(PeopleEnums::Sex::MALE);
    return builder.Build();
}

std::shared_ptr<PersonDetails> Boss() {
    PersonDetails::Builder builder;
    builder.SetAge(PeopleEnums::Age::ADULT).SetGender(PeopleEnums::Sex::MALE).SetHatIfNull(HatType::DISPATCHER);
    return builder.Build();
}

// Fills only the empty places, so persons who came with the scenario's game keep their identity.
void MakeMissingPersons(LevelData& game) {
    if (!game.player) game.player = AdultMan();
    if (!game.boss) game.boss = Boss();
    if (!game.articleSender) game.articleSender = AdultMan();
}

// The queue is built from the call ids for the given 911 setting, so that setting has to be final
// before this is called. A later change of the flag does not alter a queue that already exists.
std::shared_ptr<ScenarioConversationsGenerationStrategy_AllCallsOnce> NewCallQueue(bool with911Calls) {
    return std::make_shared<ScenarioConversationsGenerationStrategy_AllCallsOnce>(
        ScenarioConversations::GetAllCallsIds(with911Calls));
}

// The player's typed name replaces the generated one unless either part is
// left empty or as the window's placeholder text.
void ApplyPlayerName(LevelData& game, NewGameChoices& choices) {
    // These are references into the choices, not copies. The name must therefore be copied into
    // the game before the choices are cleared at the end.
    const std::string& last = choices.lastName;
    const std::string& first = choices.firstName;
    if (last.empty() || first.empty()) return;
    // The comparison uses the localized placeholder text and ignores case. If the placeholder
    // reads "Name", a typed "NAME" also counts as not filled in, and the generated player stays.
    if (EqualsOrdinalIgnoreCase(last, ModelText::Get("text.descriptions.LastName"))) return;
    if (EqualsOrdinalIgnoreCase(first, ModelText::Get("text.descriptions.Name"))) return;
    PersonDetails::Builder builder;
    builder.SetAge(PeopleEnums::Age::ADULT).SetGender(PeopleEnums::Sex::MALE).SetSurame(last).SetName(first);
    game.player = builder.Build();
    game.NamePersonFreeGame = first;
    // Both parts are used up here, so the next new game does not inherit this player's name. On
    // the early returns above they stay as they were.
    choices.lastName.clear();
    choices.firstName.clear();
}

// The directory set at run time wins; the path compiled in through the macro serves when none is
// set.
std::string PackagedDataDir() {
    const std::string& d = engine::Paths::DataDir();
    return d.empty() ? std::string(CONTROLROOM_DATA_DIR) : d;
}

// Holds the handle of the districts request across calls. It is a static inside the function, so
// one handle is shared by the whole process, whichever game asked for the request.
std::optional<engine::RoutineHandle>& RunningQuery() {
    static std::optional<engine::RoutineHandle> running;
    return running;
}

}  // namespace

// ---- new, scenario, stored and default games ----------------------------------------

std::shared_ptr<LevelData> LevelDataHelper::Init(std::shared_ptr<DistrictsData> districtsData,
                                   std::shared_ptr<DistrictsData> neighboursData) {
    // Both counts are logged before the documents are moved into the game; after the moves these
    // parameters are null.
    engine::Log::Info("neighboursData areas = " + std::to_string(AreaCount(neighboursData)));
    engine::Log::Info("districtsData areas = " + std::to_string(AreaCount(districtsData)));
    SaveFolder::Ensure();
    // Names are loaded before any person is built, because AdultMan and Boss below draw on them.
    // It also has to come before districtsData is moved away.
    LoadNames(districtsData);

    auto game = std::make_shared<LevelData>();
    game->districtsData = std::move(districtsData);
    game->neighboursData = std::move(neighboursData);
    game->player = AdultMan();
    game->boss = Boss();
    game->articleSender = AdultMan();
    game->dlcPandemic = true;

    // The choices live outside the game and outlast this call. Each one is copied into the game
    // and then reset, so a second new game starts from defaults unless the player chooses again.
    NewGameChoices& choices = NewGameChoices::Current();
    // The city id is optional. A later load reads it to find the neighbouring districts again, in
    // the Init that takes a stored game.
    if (choices.freeGameCitySugestionOsmId) {
        game->freeGameCitySugestionOsmId = MakeNullable<NullableLong>(*choices.freeGameCitySugestionOsmId);
        engine::Log::Info("result.freeGameCitySugestionOsmId =" + std::to_string(*choices.freeGameCitySugestionOsmId));
        choices.freeGameCitySugestionOsmId.reset();
    } else {
        engine::Log::Info("result.freeGameCitySugestionOsmId has no value");
    }
    // No selection means NORMAL.
    game->dificulty = choices.difficultySelected.value_or(LevelData::Dificulty::NORMAL);
    choices.difficultySelected.reset();
    GetDataFromCustomizeGameWindow(*game);

    // This follows the customize step on purpose: that step may change are991CallsEnable, and the
    // queue is built from the flag's value at this moment.
    game->callGenerator = NewCallQueue(game->are991CallsEnable);
    // Runs after the generated player is in place, because it replaces that player only when a
    // full name was typed.
    ApplyPlayerName(*game, choices);
    engine::Log::Info("New save generated.");
    return game;
}

// Prepares a game that already exists instead of making one. Names are loaded even when the game
// is null, and the null is then handed back for the caller to handle.
std::shared_ptr<LevelData> LevelDataHelper::ScenarioLevelData(std::shared_ptr<DistrictsData> districtsData,
                                                std::shared_ptr<LevelData> game) {
    engine::Log::Info("<color=orange>LevelDataHelper Init for scenario</color>");
    SaveFolder::Ensure();
    LoadNames(districtsData);
    if (!game) return game;
    // A scenario has no separate surroundings: both fields share one document, so a change made
    // through one is seen through the other.
    game->districtsData = districtsData;
    game->neighboursData = districtsData;
    // Needs the names loaded above, since missing persons are generated at this point.
    MakeMissingPersons(*game);
    // Difficulty and call queue are set anew, whatever the passed game held. The new-game windows'
    // choices are not read on this path.
    game->dificulty = LevelData::Dificulty::NORMAL;
    game->callGenerator = NewCallQueue(game->are991CallsEnable);
    return game;
}

// Hands the repaired save back through result. A null result means the load failed or there was
// nothing to load, so callers must test it. On success result is the same object as saveGameData,
// not a copy.
void LevelDataHelper::Init(const std::shared_ptr<LevelData>& saveGameData, std::shared_ptr<LevelData>& result) {
    result.reset();
    if (!saveGameData) return;
    // A save brings whatever it holds: ranges and the squads' back-references
    // are restored before anything reads them.
    saveGameData->ValidateLoaded();
    LoadNames(saveGameData->districtsData);
    // Without this flag the save is used as it stands. With it, the neighbouring districts have to
    // be found again, from the packaged city file, the cache or the web.
    if (!saveGameData->createShortsSaveWitchOutBounds) {
        result = saveGameData;
        return;
    }
    try {
        const auto& campaign = saveGameData->campaignData;
        // The campaign case is tested first, so a save that is a running campaign and also has a
        // city id takes the packaged file and sends no request.
        if (campaign && campaign->isCampaignPlay) {
            engine::Log::Info("Load from BuiltinMaps");
            // The city name comes from the save: it may only name a file of the folder.
            auto path = engine::ConfinedPath(PackagedDataDir() + "/BuiltinMaps/DistrictsData",
                                             campaign->campaignCityName + ".json", false, "campaign city");
            // An unusable name raises an exception, which the handler below turns into a null
            // result.
            if (!path) throw std::runtime_error("Campaign city name is not a file name: " + campaign->campaignCityName);
            std::string text;
            if (!ReadWholeFile(*path, &text)) throw std::runtime_error("Could not read " + *path);
            auto neighbours = ParseDistricts(text);
            if (!neighbours) throw std::runtime_error("No districts data in " + *path);
            // The neighbours are set only after the file was read and parsed. Any failure before
            // this line leaves the save's old value alone and gives no result.
            saveGameData->neighboursData = neighbours;
            result = saveGameData;
        } else if (saveGameData->freeGameCitySugestionOsmId) {
            engine::Log::Info("try load from cache or dowload");
            const int64_t osmId = saveGameData->freeGameCitySugestionOsmId->value;
            std::shared_ptr<DistrictsData> cached;
            // With skipCache on, the cache is not even asked, so the request below is made each
            // time.
            if (!ModelSettings::Current().skipCache) cached = ModelServices().CachedDistrictsData(osmId);
            if (cached) {
                saveGameData->neighboursData = cached;
            } else {
                // The answer is shared between the request, which fills it, and GetDistrictsData,
                // which reads it. Shared ownership keeps it alive after this function has
                // returned.
                auto answer = std::make_shared<WebServiceAnswer>();
                RunQuery(GetDistrictsData(ModelServices().DistrictsFromLocationService(osmId, answer), answer,
                                          "LocToDistricts", saveGameData));
            }
            // The game is handed back without waiting for the web request. Until the routine
            // finishes, neighboursData may still hold what the save brought, and a failed request
            // does not undo the load.
            result = saveGameData;
        } else {
            // Neither a campaign nor a city id: there is nothing to look the neighbours up by, so
            // result stays null.
            engine::Log::Error(
                "saveGameData.freeGameCitySugestionOsmId is null but shoud not be or "
                "saveGameData.freeGameCitySugestionOsmId.HasValue || (saveGameData.freeGameCitySugestionOsmId== null "
                "&& saveGameData.campaignData.isCampaignPlay==true)");
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Log::Error("LevelData Init from save createShortsSaveWitchOutBounds");
        result.reset();
    }
}

// Gives a game without any districts: the stored default.json when it can be loaded, otherwise a
// plain LevelData. It does not return null, since an empty folder, a failed load and an exception
// all end in the fallback.
std::shared_ptr<LevelData> LevelDataHelper::Init() {
    try {
        PersonDetails::Builder::InitializeNames(std::string("Default"));
        const std::string folder = SaveFolder::Path();
        SaveWriter::Wait();
        auto game = folder.empty() ? nullptr : Serializer::LoadObjectGraph<LevelData>(folder + "/default.json");
        if (game) {
            // Like any other save, the default one has its ranges and references repaired before
            // it is handed out.
            game->ValidateLoaded();
            return game;
        }
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
    auto game = std::make_shared<LevelData>();
    engine::Log::Info("New save generated.");
    return game;
}

// The parameters are taken by value because a coroutine outlives the call that starts it: the
// copies in its frame keep the answer and the game alive until it ends. A failure is only logged,
// and the game's neighbours then stay unchanged.
engine::Routine LevelDataHelper::GetDistrictsData(engine::Routine webRoutine, std::shared_ptr<WebServiceAnswer> answer,
                                    std::string label, std::shared_ptr<LevelData> game) {
    engine::Log::Info("GetDistrictsDataPart1");
    // The request runs here, and the answer may be read only after this point. It is outside the
    // try block, which covers just the evaluation of the answer.
    co_yield webRoutine;
    std::shared_ptr<DistrictsData> parsed;
    std::string failure;
    try {
        engine::Log::Info("GetDistrictsDataPart2");
        // A failed request may carry no message; the fixed text then keeps the log line from being
        // blank.
        if (!answer->ok) throw std::runtime_error(answer->error.empty() ? "request failed" : answer->error);
        parsed = ParseDistricts(answer->text);
        if (!parsed) throw std::runtime_error("no districts data in the answer");
        engine::Log::Info("GetDistrictsDataPart3");
        game->neighboursData = parsed;
        engine::Log::Info("GetDistrictsDataPart4");
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        engine::Log::Warning("LevelDataHelper GetDistrictsData " + label + " service failed: " + e.what());
    }
}

// Keeps at most one request on record. If save B is loaded while the request for save A is still
// running, A's routine is stopped first, so just B's answer is waited for.
void LevelDataHelper::RunQuery(engine::Routine routine) {
    auto& running = RunningQuery();
    GameStateManager* manager = GameStateManager::instance();
    if (running && manager) manager->StopRoutine(*running);
    // Without a manager nothing can run the routine. It is dropped, and the old handle is cleared
    // along with it.
    if (!manager) {
        engine::Log::Error("No game-state manager to run the districts request on");
        running.reset();
        return;
    }
    running = manager->StartRoutine(std::move(routine));
}

bool LevelDataHelper::GetDistrictsDataRoutineIsActive() { return RunningQuery().has_value(); }

// ---- the new-game windows' choices ------------------------------------------------------

void LevelDataHelper::GetDataFromCustomizeGameWindow(LevelData& game) {
    // An unset choice leaves the game's own value alone, and a set one is used once. If only
    // answerCalls was chosen, only that field changes, and calling this again right away changes
    // nothing.
    NewGameChoices& choices = NewGameChoices::Current();
    // Month and day travel together, so the game cannot get a month from one choice and a day from
    // another.
    if (choices.startDate) {
        game.monthFreeGameCustomize = choices.startDate->month;
        game.dayFreeGameCustomize = choices.startDate->day;
        choices.startDate.reset();
    }
    if (choices.forceAreaExpand) {
        game.forceAreaExpand = *choices.forceAreaExpand;
        choices.forceAreaExpand.reset();
    }
    if (choices.enable911Calls) {
        game.are991CallsEnable = *choices.enable911Calls;
        choices.enable911Calls.reset();
    }
    if (choices.answerCalls) {
        game.answerCalls = *choices.answerCalls;
        choices.answerCalls.reset();
    }
    if (choices.incidentsMultiplier) {
        game.incidentsMultiplier = *choices.incidentsMultiplier;
        choices.incidentsMultiplier.reset();
    }
}

// Carries the switches for story modules from the customize window into the game's module list,
// matching by id. The list must already be filled, because an id without a module is only logged
// and then lost with the clear at the end.
void LevelDataHelper::StoryModuleCustomize(const std::shared_ptr<LevelData>& game) {
    engine::Log::Info("StoryModuleCustomizeStart");
    auto& choices = NewGameChoices::Current().userCanDeactivateValues;
    try {
        if (!choices) {
            engine::Log::Info("UI.menu.playMenu.CustomizeGameWindow.UserCanDeactivateValues == null");
        } else {
            for (const auto& [id, switchedOff] : *choices) {
                // With a null game the loop just logs once per entry, and the choices are still
                // cleared afterwards.
                if (!game) {
                    engine::Log::Info("result ==null");
                    continue;
                }
                if (id.empty()) {
                    engine::Log::Info("item.Key==null why?");
                    continue;
                }
                bool matched = false;
                for (const auto& module : game->storyModulesList) {
                    if (!module) {
                        engine::Log::Info("sm==null why?");
                        continue;
                    }
                    // Null modules and other ids are passed over until the first match.
                    if (module->id != id) continue;
                    matched = true;
                    // A match without a free-game specification does not end the search. If
                    // modules 2 and 5 share the id and only 5 has a specification, 5 receives the
                    // switch.
                    if (!module->freegameSpecification) {
                        engine::Log::Info("sm.freegameSpecification is null why why?");
                        continue;
                    }
                    module->freegameSpecification->userHasDeactivated = switchedOff;
                    break;
                }
                if (!matched) engine::Log::Info("shoud not hapend searching story module item.key=" + id);
            }
            // Emptied once applied, so the next game does not take over these switches. An
            // exception in the loop skips this, and the entries then remain.
            choices->clear();
        }
    } catch (const std::exception& e) {
        engine::Log::Error("try catch StoryModuleCustomize fail");
        engine::Log::Exception(e);
        return;
    }
    engine::Log::Info("StoryModuleCustomizeEnd");
}

// ---- repairing a stored game ----------------------------------------------------------------

void LevelDataHelper::RemoveSquad(const std::shared_ptr<Squad>& squad, bool updateSquads) {
    // Frees the crew and vehicle, removes the squad from the map, the list and the unit groups,
    // and tells the listeners. The people and the vehicle themselves stay in the game.
    if (!squad) return;
    auto gameRef = Game();
    LevelData& game = *gameRef;
    // A copy, so the loop below still has the full crew whatever the map removal and AssignSquad
    // do to the squad's own list.
    const std::vector<std::shared_ptr<TeamMember>> crew = squad->members;
    ModelUnits().RemoveSquadFromMap(squad);
    for (const auto& member : crew) {
        if (!member) continue;
        member->AssignSquad(nullptr);
        // Raised per member and after the release, so listeners see the reserve grow by one person
        // at a time.
        Raise(UpdateTeamMemberReserve, game.ReserveMembers());
    }
    // A vehicle whose type is unknown is not returned to the reserve. ValidateSavedSquads, which
    // removes such squads, drops those vehicles afterwards.
    if (squad->vehicle && squad->vehicle->VehicleType()) {
        squad->vehicle->AssignSquad(nullptr);
        Raise(UpdateVehicleReserve, game.ReserveVehicles());
    }
    std::erase(game.squads, squad);
    for (std::size_t i = 0; i < game.unitGroups.size(); ++i) {
        auto& group = game.unitGroups[i];
        if (!group || std::find(group->begin(), group->end(), squad) == group->end()) continue;
        std::erase(*group, squad);
        // Groups are numbered from 1 in the log: index 0 is reported as unit group 1.
        engine::Log::Info("Squad " + squad->Name + " deleted from unit group " + std::to_string(i + 1));
    }
    // A caller that removes several squads passes false and raises a single update itself, as
    // ValidateSavedSquads does.
    if (!SquadListUpdate.HasListeners())
        engine::Log::Info("SquadListUpdate is null in RemoveSquad");
    else if (updateSquads)
        SquadListUpdate.Invoke(game.squads, false);
    engine::Log::Info("Squad " + squad->Name + " removed.");
    // The pending empty squad and the member marked for replacement are dropped whichever squad
    // was removed; the selection is cleared only if it was this squad.
    EmptySquad.reset();
    memberToReplace.reset();
    if (selectedSquad == squad) selectedSquad.reset();
}

namespace {
// Walks a list from the last entry to the first, removing the vehicles whose
// type the catalogue no longer has.
void RemoveUnknownVehicles(std::vector<std::shared_ptr<VehicleInstance>>& list, const char* failureText) {
    // With three entries i takes 2, 1, 0, and with none the loop is not entered. Going downwards,
    // an erase shifts only entries that were already checked.
    for (std::size_t i = list.size(); i-- > 0;) {
        try {
            const auto& vehicle = list[i];
            if (vehicle && vehicle->VehicleType()) continue;
            // The id is copied before the erase, because vehicle refers to the slot that is about
            // to go. A null entry is removed too and logged with an empty id.
            const std::string id = vehicle ? vehicle->ofTypeId : std::string();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            engine::Log::Warning("removed non-existing vehicle: " + id);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(failureText) + e.what());
        }
    }
}
}  // namespace

// Clears out what the catalogue or the city no longer supports. Squads go first, while their
// vehicles are still in the lists, and the vehicles follow.
void LevelDataHelper::ValidateSavedSquads() {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    const bool waterDistricts = ModelCity().CityHasWaterDistricts();
    bool removed = false;
    for (std::size_t i = game.squads.size(); i-- > 0;) {
        // RemoveSquad erases every entry equal to the squad, so the list can shrink by more than
        // one. With A, B, A, the step at i = 2 leaves only B; i = 1 is then past the end and is
        // skipped, and i = 0 checks B.
        if (i >= game.squads.size()) continue;
        // A copy of the pointer: RemoveSquad erases the slot, and a reference into the list would
        // not survive that.
        const std::shared_ptr<Squad> squad = game.squads[i];
        if (!squad) continue;
        // A squad stays if its vehicle type is known and it is not a water unit in a city without
        // water districts. A boat squad there is removed although its type exists.
        if (squad->VehicleType() && !(squad->IsWaterUnit() && !waterDistricts)) continue;
        // Caught per squad, so one that cannot be removed does not keep the rest from being
        // checked.
        try {
            const std::string id = squad->vehicle ? squad->vehicle->ofTypeId : std::string();
            RemoveSquad(squad, false);
            removed = true;
            engine::Log::Warning("removed squad with non-existing vehicle: " + id);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("error when removing squad with non-existing vehicle: ") + e.what());
        }
    }
    // One update for all removals, sent only if there was one.
    if (removed) {
        try {
            Raise(SquadListUpdate, game.squads, false);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("error when trying to update SquadListUpdate: ") + e.what());
        }
    }
    RemoveUnknownVehicles(game.vehicles, "error when removing non-existing vehicle: ");
    // Unlocked vehicles are the source of the shop's offers, so they get the same check as the
    // owned ones.
    if (game.progressData)
        RemoveUnknownVehicles(game.progressData->unlockedVehicles, "error when removing non-existing vehicle2: ");
}

// ---- shops ------------------------------------------------------------------------------------

void LevelDataHelper::PopulateShops() {
    // Both shops are filled before the predefined squads are announced, so listeners that look at
    // the shops find them up to date.
    PopulateTeamMemberShop();
    PopulateVehicleShop();
    if (PredefinedSquadListUpdate.HasListeners())
        PredefinedSquadListUpdate.Invoke();
    else
        engine::Log::Info("PredefinedSquadListUpdate event is null in PopulateShops");
}

void LevelDataHelper::PopulateTeamMemberShop() {
    auto gameRef = Game();
    LevelData& game = *gameRef;
    // Refill takes the availability record by reference, so one is created for games that do not
    // have it yet.
    if (!game.membersAvailability) game.membersAvailability = std::make_shared<ShopTeamMembersAvailability>();
    TeamMemebersShopRefiller().Refill(game.buyableMembers, ModelCity().CityCareerPoints(),
                                      *game.membersAvailability, GetProgressData());
    Raise(UpdateTeamMemberShop, game.buyableMembers);
    Raise(UpdateTeamMemberReserve, game.ReserveMembers());
}

void LevelDataHelper::PopulateVehicleShop() {
    std::shared_ptr<LevelData> game = GetLevelData();
    // Offers come from the progress data, so without it the shop gets no update, but the reserve
    // below is still announced. Only a missing game ends the method early.
    if (game && game->progressData)
        Raise(UpdateVehicleShop, GetAvailableVehicles());
    else
        engine::Log::Error(
            "??? StartWitch MultiDistrict PopulateVehicleShop if (levelData != null && levelData.progressData != null)");
    if (!game) {
        engine::Log::Error("??? StartWitch MultiDistrict  PopulateVehicleShop levelData != null");
        return;
    }
    Raise(UpdateVehicleReserve, game->ReserveVehicles());
}

std::vector<std::shared_ptr<VehicleInstance>> LevelDataHelper::GetAvailableVehicles() {
    // Works on a copy of the list: the filter hides water vehicles from the shop, but they stay
    // unlocked in the progress data.
    std::vector<std::shared_ptr<VehicleInstance>> available = GetProgressData().unlockedVehicles;
    if (!ModelCity().CityHasWater())
        std::erase_if(available, [](const std::shared_ptr<VehicleInstance>& v) {
            const VehicleType* type = v ? v->VehicleType() : nullptr;
            // Null entries and unknown types are kept; only vehicles known to be of the water and
            // road kind are taken out.
            return type && type->IsWaterRoadVehicle();
        });
    return available;
}
