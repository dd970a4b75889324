/*
 * Implements the gameplay scene's console commands as small free functions that Register binds to
 * names, access levels and argument lists. Commands reach the loaded game through Game() or
 * LevelDataHelper, and the running duty through DutyController(). A missing game is met in two
 * ways: commands using Game(), GameShared() or DutyController() let the exception reach the
 * console, while a few test a pointer and warn or return quietly. Changes that need more than a
 * field write go through LevelDataHelper. The autocomplete functions supply argument suggestions,
 * and two of them also feed the unlock-everything commands.
 */
#include "model/console/GameStateCommands.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/state/GameState.h"
#include "app/config/DevSection.h"
#include "app/config/MailConfig.h"
#include "app/config/StoryModulesConfig.h"
#include "app/config/GameConfig.h"
#include "engine/assets/Resources.h"
#include "engine/console/SetCommands.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UpdateSystem.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/ManagementObject.h"
#include "model/catalogue/VehicleType.h"
#include "model/console/GameConsole.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/InitialSquadGenerator.h"
#include "model/squads/Squad.h"
#include "model/statistics/Statistics.h"
#include "model/story/GenericObjective.h"
#include "model/story/mail/Mails.h"
#include "model/story/ScenarioConversations.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "model/story/StoryModule.h"

using engine::ConsoleArg;
using engine::Log;
using GameConsole::AddDebugReputation;
using GameConsole::DutyController;
using GameConsole::Game;
using GameConsole::GameShared;
using GameConsole::SplitCommas;
using GameConsole::SplitWords;

namespace {

// UnlockAllVehicle unlocks exactly the ids returned here, so filtering the suggestions would also
// narrow what that command unlocks. Empty catalogue slots are skipped.
std::vector<std::string> VehicleAutocomplete() {
    std::vector<std::string> ids;
    for (const auto& type : GameContent::instance().allTypeVehicle)
        if (type) ids.push_back(type->Id);
    return ids;
}

// Doubles as the full gear list for UnlockAllGears, so it has to stay complete and not just
// convenient for typing.
std::vector<std::string> GearAutocomplete() {
    std::vector<std::string> ids;
    for (const auto& type : GameContent::instance().allTypeGear)
        if (type) ids.push_back(type->Id);
    return ids;
}

// These spellings have to match the keys of kServices in AddRandomSquad; a word missing there is
// treated as Service::NONE.
std::vector<std::string> SquadsAutocomplete() { return {"police", "fire", "medical", "army"}; }

// The names come from the registered fields of ShopTeamMembersAvailability, so a field added to
// that registration is suggested without a change here.
std::vector<std::string> MembersAutocomplete() {
    std::vector<std::string> names;
    for (const engine::FieldInfo* field : engine::typeOf<ShopTeamMembersAvailability>()->AllFields())
        names.push_back(field->name);
    return names;
}

// Throws when no game is loaded, because the ids belong to the game and not to the catalogue.
std::vector<std::string> StoryModulesAutocomplete() { return Game().GetStoryModulesIds(); }

std::vector<std::string> ObjectiveAutocomplete() {
    std::vector<std::string> ids;
    for (const auto& objective : Game().allObjectives)
        if (objective) ids.push_back(objective->id);
    return ids;
}

// A name offered here sends something only if SendMail has a builder under the same spelling,
// capitals included.
std::vector<std::string> MailsAutocomplete() {
    return {"welcome", "joke", "beer", "beer2", "fakebomb", "placeHolder"};
}

// Sets the flag on the game and also hands the 911 call ids to the call generator; the flag alone
// would add no calls. Without a game it warns instead of throwing.
void Enable911Calls() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) {
        Log::Warning("Enabling 911 calls failed");
        return;
    }
    Log::Info("Enabled 911 calls");
    game->are991CallsEnable = true;
    game->GetCallGenerator()->AddCalls(ScenarioConversations::GetAllCallsIdsFrom911());
}

// Clears answerCalls, which is a different switch from the one Enable911Calls sets, so running
// that command afterwards does not undo this one.
void DisableCalls() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) {
        Log::Warning("Calls disabling failed");
        return;
    }
    Log::Info("Calls disabled");
    game->answerCalls = false;
}

// Also the last step of EndGame, which relies on an exception from DutyController() passing
// through here unchanged.
void FinishDuty() {
    Log::Info("FinishDuty");
    DutyController().ForceFinishDuty(ForceFinishType::SOLVE_ALL, false, "");
}

// Differs from FinishDuty in the finish type: open incidents are ignored and not solved.
void SkipDuty() { DutyController().ForceFinishDuty(ForceFinishType::IGNORE_ALL, false, ""); }

// Same finish type as FinishDuty; the true in the second argument is what sets this ending apart.
void GameOver() { DutyController().ForceFinishDuty(ForceFinishType::SOLVE_ALL, true, ""); }

// Works on the incidents alone and does not ask for the duty to be finished.
void SolveAllIncidents() { DutyController().FinishAllIncidents(ForceFinishType::SOLVE_ALL); }

void StopAddingCareerPoints(bool stop) { DutyController().stopAddingCarrerPointsOnSumary = stop; }

// Takes several ids in one argument, split at white space: "ve_a ve_b" unlocks two. Unlock splits
// at commas instead, so the two commands do not accept the same lists.
void UnlockVehicle(const std::string& vehicleId) {
    Game().progressData->UnlockVehicles(SplitWords(vehicleId));
}

void UnlockAllGears() { Game().progressData->UnlockGears(GearAutocomplete()); }

void GiveMeTheMoney() {
    // The returned reference is dropped on purpose: the call is made because it throws when no
    // game is loaded, so the console shows a failure before the helper is reached. Other commands
    // below open with the same bare call.
    Game();
    LevelDataHelper::AddMoney(10000000);
}

// Takes the same path as GiveMeTheMoney with the sign turned, so the two cancel out as far as the
// amounts passed are concerned.
void RemoveMeTheMoney() {
    Game();
    LevelDataHelper::AddMoney(-10000000);
}

void AddCareerPoints(int32_t amount) {
    // Logs the points as they were before the change. Game() inside the arguments also serves as
    // the check for a loaded game, so removing the log line would remove that check too.
    Log::Info(fmt::format("LevelDataHelper.GetLevelData().CareerPoints={}", Game().CareerPoints()));
    LevelDataHelper::AddCareerPoints(amount);
}

void RemoveCareerPoints(int32_t amount) {
    Game();
    LevelDataHelper::RemoveCareerPoints(amount);
}

void AddReputation(int32_t amount) { AddDebugReputation(amount); }

// Adds up to the given number of squads. Zero or a negative amount skips the loop and logs "Added
// 0 units".
void AddRandomSquad(const std::string& type, int32_t amount) {
    using Service = ManagementObject::ObjectType;
    static const std::map<std::string, Service> kServices = {
        {"police", Service::POLICE}, {"fire", Service::FIRE}, {"medical", Service::MEDICAL}, {"army", Service::ARMY}};
    LevelData& game = Game();
    const auto found = kServices.find(type);
    // An unknown type is not refused: it becomes Service::NONE and goes on to
    // LevelDataHelper::AddRandomSquad, whose result decides whether anything is counted.
    const Service service = found == kServices.end() ? Service::NONE : found->second;
    int added = 0;
    for (int32_t i = 0; i < amount; ++i) {
        // The two branches add differently: the army squad is generated here and then handed to
        // AddSquad, while for other services the helper does both and reports success. Only
        // successes count, so an amount of 3 with one failed attempt logs "Added 2 units".
        if (service == Service::ARMY) {
            // The army has no shop: its squads come in the army van.
            if (std::shared_ptr<Squad> squad = InitialSquadGenerator().GenerateRandom(game, "ve_armyvan", Service::ARMY)) {
                LevelDataHelper::AddSquad(squad, nullptr);
                ++added;
            }
        } else if (LevelDataHelper::AddRandomSquad(service)) {
            ++added;
        }
    }
    Log::Info(fmt::format("Added {} units", added));
}

// Builds one random squad around the given vehicle type. An unknown id throws before anything is
// generated; a generator that returns no squad leaves the roster as it was, without a message.
void AddRandomSquadWithVehicle(const std::string& vehType) {
    LevelData& game = Game();
    // The generator builds a squad around any id; one the catalogue lacks
    // would put a vehicle of no type on the roster.
    if (!GameContent::instance().GetVehicleTypeById(vehType))
        throw std::invalid_argument("no vehicle type '" + vehType + "'");
    if (std::shared_ptr<Squad> squad = InitialSquadGenerator().GenerateRandom(game, vehType))
        LevelDataHelper::AddSquad(squad, nullptr);
}

// Changes the current forecast and publishes it from the start of its series.
template <class Change>
void ChangeWeather(Change change) {
    // The order matters: the forecast is checked first, then edited through the shared pointer, so
    // the game's own object changes and not a copy. The two updates come last so that they publish
    // the edited values. An exception from the change skips both updates.
    LevelData& game = Game();
    if (!game.weatherData) throw std::runtime_error("the game has no weather forecast");
    std::shared_ptr<WeatherForecast> forecast = game.weatherData;
    change(*forecast);
    LevelDataHelper::UpdateWeatherForecast(forecast);
    LevelDataHelper::UpdateWeatherTime(0);
}

// Overwrites the values but keeps the length of the series, so the forecast covers the same span
// as before and an empty series stays empty.
void Fill(std::vector<float>& series, float value) { std::fill(series.begin(), series.end(), value); }

// Makes temperature, precipitation and wind speed constant over the whole forecast. Wind direction
// is left alone; SetWind is the command that changes it.
void SetWeather(float temperature, float precipitation, float windSpeed) {
    ChangeWeather([&](WeatherForecast& w) {
        Fill(w.temperature, temperature);
        Fill(w.precipitation, precipitation);
        Fill(w.windSpeed, windSpeed);
        // Kept in step with the temperature: -0.5 turns rain to snow, while exactly 0 leaves it as
        // rain.
        w.changeRainToSnow = temperature < 0;
    });
}

// Sets the snow flag as SetWeather does, since a temperature changed on its own would leave the
// flag from the earlier forecast.
void SetTemperature(float temperature) {
    ChangeWeather([&](WeatherForecast& w) {
        Fill(w.temperature, temperature);
        w.changeRainToSnow = temperature < 0;
    });
}

// Leaves the snow flag untouched, so whether this falls as rain or snow still follows from the
// temperature set before.
void SetPrecipitation(float amount) {
    ChangeWeather([&](WeatherForecast& w) { Fill(w.precipitation, amount); });
}

void SetWind(float speed, float direction) {
    ChangeWeather([&](WeatherForecast& w) {
        Fill(w.windSpeed, speed);
        Fill(w.windDir, direction);
    });
}

// The objective id goes to the helper unchecked by this function; ObjectiveAutocomplete offers the
// ids the current game holds.
void MissionSuccess(const std::string& objId) {
    Game();
    LevelDataHelper::FinishMission(objId);
}

// Walks the members of the game's squads, passing over empty squad and member slots. The
// injuredMembers list is not walked, so someone held only there gains nothing.
void AddExperienceToAllMembers(float value) {
    for (const auto& squad : Game().squads)
        if (squad)
            for (const auto& member : squad->members)
                if (member) member->AddExperience(value);
}

void AddExperienceToSelectedMember(float value) {
    Game();
    // The selection is shared state in LevelDataHelper and may be empty even with a game loaded,
    // hence a second check after Game().
    if (!LevelDataHelper::selectedMember) throw std::runtime_error("no team member is selected");
    LevelDataHelper::selectedMember->AddExperience(value);
}

void StopForceAreaExpand() { Game().forceAreaExpand = false; }

// Writes incidentsMultiplier, a separate field from the incidentFactor that SetIncidentsFactor
// writes; setting one leaves the other as it was.
void SetIncidentsMultiplier(float multiplier) { Game().incidentsMultiplier = multiplier; }

// The type is expected to be one of the field names MembersAutocomplete lists. The range is passed
// on as typed, with no check here that min is below max.
void ModifyMembersAvailability(const std::string& type, int32_t min, int32_t max) {
    Game().ModifyMemberAvailability(type, min, max);
}

// Goes through AddMoneyReward, not the AddMoney of GiveMeTheMoney, so it exercises the reward path
// with a small sum of 1000.
void GiveMeTheMoneyFromMission() {
    Game();
    LevelDataHelper::AddMoneyReward(1000);
}

void RemoveMeTheMoneyFromMission() {
    Game();
    LevelDataHelper::AddMoneyReward(-1000);
}

// Unlocks the catalogue's vehicles one id per call, where UnlockAllGears passes its whole list at
// once.
void UnlockAllVehicle() {
    ProgressData& progress = *Game().progressData;
    for (const std::string& id : VehicleAutocomplete()) progress.UnlockVehicles({id});
}

// Picks what to unlock from the start of the text. "ve_" and "ge_" take comma-separated lists,
// "stage_" takes one career stage, and other text must be the name of a ProgressUnlocks value.
void Unlock(const std::string& itemId) {
    ProgressData& progress = *Game().progressData;
    // Searching backwards from position 0 can match only at the very start, so "my_ve_x" is not
    // taken for a vehicle.
    auto startsWith = [&](std::string_view prefix) { return itemId.rfind(prefix, 0) == 0; };
    if (startsWith("ve_")) {
        // Only the start of the whole text was tested: "ve_a,ge_b" sends both parts to
        // UnlockVehicles. Parts are not trimmed either, so in "ve_a, ve_b" the second id keeps its
        // leading space.
        progress.UnlockVehicles(SplitCommas(itemId));
    } else if (startsWith("ge_")) {
        progress.UnlockGears(SplitCommas(itemId));
    } else if (startsWith("stage_")) {
        // The prefix "stage_" is six characters long, so "stage_abc" leaves "abc", which is then
        // upper-cased to "ABC" before the lookup. Stage names can therefore be typed in any case.
        std::string stage = itemId.substr(6);
        // The character is taken as unsigned because toupper is undefined for negative values
        // other than EOF, which a plain char above 127 may become.
        std::transform(stage.begin(), stage.end(), stage.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        std::optional<std::int64_t> value = engine::typeOf<LevelDataCareerStage>()->EnumValueOf(stage);
        if (!value) throw std::invalid_argument("no career stage named '" + stage + "'");
        progress.Unlock(static_cast<LevelDataCareerStage>(*value));
    } else {
        // Unlike an unknown stage, which throws to the console, a failure in this branch ends as a
        // log entry. The throw below is caught by this same block, and so is an exception from
        // Unlock itself.
        try {
            std::optional<std::int64_t> value = engine::typeOf<ProgressUnlocks>()->EnumValueOf(itemId);
            // Nothing is a real name in the enum, so the lookup finds it; it is refused separately
            // because there is nothing to unlock.
            if (!value || *value == static_cast<std::int64_t>(ProgressUnlocks::Nothing))
                throw std::invalid_argument(itemId);
            progress.Unlock(static_cast<ProgressUnlocks>(*value));
        } catch (const std::exception&) {
            Log::Error("trying konwert itemId to ProgressUnlocks and fail itemId=" + itemId);
        }
    }
}

// Logs how many units of the given vehicle were bought, according to the statistics of the last
// duties. Only the bare number is written, at error level, so that is where to look for it.
void CheckUnitBought(const std::string& vehicleId, int32_t dutysToComplete) {
    Game();
    std::shared_ptr<Statistics> stats = LevelDataHelper::GetStatsFromLastDuties(dutysToComplete, true);
    if (!stats) throw std::runtime_error("no statistics for those duties");
    Log::Error(std::to_string(stats->GetBoughtUnitsCount(vehicleId)));
}

// Asks the duty controller for its level data instead of calling Game(), and does nothing, without
// a message, when either is absent.
void Promote() {
    GameManager* manager = GameManager::instance();
    if (manager && manager->levelData()) LevelDataHelper::Promote();
}

// Finishes the duty with finishGameAfterDuty raised. The flag lives in the shared configuration
// section, so it is held true only while FinishDuty runs.
void EndGame() {
    bool& finishGameAfterDuty = DevSection<GameConfig>().finishGameAfterDuty;
    finishGameAfterDuty = true;
    try {
        FinishDuty();
    } catch (...) {
        finishGameAfterDuty = false;
        throw;
    }
    finishGameAfterDuty = false;
}

void SpeedTheGame() { TimeController::SetTimeSpeed5(); }

// Back to normal speed (after SpeedTheGame).
void SetTimeSpeed1() { TimeController::SetTimeSpeed1(); }

// A call leaves the clock at x1 once it ends; a script running whole duties
// would otherwise crawl through the rest of the duty.
class GameSpeedHold : public IUpdatable {
public:
    // Runs on updates for as long as the hold is registered. It takes itself off the list once the
    // controller is gone or has left duty mode; the object itself stays alive in HoldGameSpeed's
    // static pointer, so the code after the removal may still run.
    void CustomUpdate() override {
        GameManager* manager = GameManager::instance();
        if (!manager || manager->GetGameMode() != GameManager::GameMode::DUTY) {
            UpdateSystem::RemoveUpdateable(this);
            Log::Info("Game speed hold released");
            return;
        }
        // Only speed ONE is raised, so other speeds are left alone. During a conversation ONE is
        // kept and the rise comes on the first update after it ends. SetTimeSpeed1 used while the
        // hold is active is likewise undone at the next update without a conversation.
        if (TimeController::CurrentTimeSpeed() == TimeController::TimeSpeeds::ONE &&
            !DutyServices::Calls().HasCurrentConversation())
            TimeController::SetTimeSpeed5();
    }
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::NOTIFICATION; }
    std::string ToString() const override { return "GameSpeedHold"; }
};

// Checks for a running duty first, so a refused command leaves an earlier hold as it was.
void HoldGameSpeed() {
    // A new hold each time: the old one, if still registered, retires its slot.
    static std::unique_ptr<GameSpeedHold> hold;
    GameManager* manager = GameManager::instance();
    if (!manager || manager->GetGameMode() != GameManager::GameMode::DUTY) {
        Log::Warning("HoldGameSpeed: no duty is running");
        return;
    }
    TimeController::SetTimeSpeed5();
    // The static pointer owns the hold, because the update system is given only a raw pointer.
    // Assigning here destroys the previous hold, which keeps repeated commands from piling up
    // owners.
    hold = std::make_unique<GameSpeedHold>();
    UpdateSystem::AddUpdateable(hold.get());
    Log::Info("Game speed held at FIVE (x300, the highest) until the duty ends");
}

void SetInfinityDuty() {
    // lowest() is the most negative float, about -3.4e38, whereas min() would be a tiny positive
    // number. At that size neighbouring floats lie about 2e31 apart, so adding ordinary seconds
    // rounds away and the elapsed time never climbs towards the duty's end.
    TimeController::SetTimeSinceDutyStart(std::numeric_limits<float>::lowest());
}

void SetIncidentsFactor(float incidentFactor) { Game().incidentFactor = incidentFactor; }

// Without a game this returns quietly, unlike SetIncidentsFactor, which throws.
void SetSicknessChanceGlobal(float sicknessChanceGlobal) {
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData())
        game->sicknessChanceGlobal = sicknessChanceGlobal;
}

// Logs one line per tag for the given time; the factor that comes with a tag is not shown. No
// matching conditions means no output.
void ShowCurrentWeatherTags(int32_t time) {
    Game();
    for (const auto& [tag, factor] : LevelDataHelper::GetCurrentWeatherConditions(time)) Log::Warning(tag);
}

void ActivateStoryModule(const std::string& smId) {
    Game();
    LevelDataHelper::ActivateStoryModule(smId);
}

// Applies the same step as ActivateStoryModule to the ids StoryModulesAutocomplete would offer.
void ActivateAllStoryModule() {
    for (const std::string& id : Game().GetStoryModulesIds()) LevelDataHelper::ActivateStoryModule(id);
}

// Shared last step of the three load commands. The list is checked before the assignment, so a
// failed read leaves the game's present modules in place; a good one replaces them entirely and
// does not merge.
void ReplaceStoryModules(LevelData& game, const std::shared_ptr<StoryModuleListData>& list) {
    if (!list || !list->storyModules) throw std::runtime_error("the story-module list could not be read");
    game.storyModulesList = *list->storyModules;
}

// Reads the packaged text resource, while the alpha and freegame variants read a configured path
// from the streaming assets.
void LoadStoryModules() {
    LevelData& game = Game();
    std::optional<std::string> text = engine::Resources::LoadText("storyModules");
    if (!text) throw std::runtime_error("no packaged storyModules resource");
    ReplaceStoryModules(game, StoryModuleListData::FromXml(*text, "storyModules"));
}

// Uses the path from the campaign section of the configuration.
void LoadAlphaStoryModules() {
    LevelData& game = Game();
    ReplaceStoryModules(game, StoryModuleListData::FromStreamingAssets(
                                  DevSection<StoryModulesConfig>().campaign.StoryModulesPath));
}

// Uses the freegame path; otherwise the same as LoadAlphaStoryModules.
void LoadFreegameStoryModules() {
    LevelData& game = Game();
    ReplaceStoryModules(game, StoryModuleListData::FromStreamingAssets(
                                  DevSection<StoryModulesConfig>().freegame.StoryModulesPath));
}

// Changes the shared configuration and not the game, so it works with no game loaded and is not
// tied to one.
void MailsSetsendAlwaysMails(bool value) {
    DevSection<MailConfig>().sendAlwaysMails = value;
}

void SendMail(const std::string& type) {
    const LevelData& game = Game();
    using Builder = std::function<std::shared_ptr<MailToSend>()>;
    // The builders are functions so that only the chosen mail is made. The map is rebuilt on each
    // call because its lambdas refer to the current game; a static map would keep referring to the
    // game of the first call.
    const std::map<std::string, Builder> builders = {
        {"welcome", [&] { return Mails::WelcomeMail(game); }},
        {"wife", [&] { return Mails::WifeSchoolVisitMail(game); }},
        {"joke", [&] { return Mails::Joke(game); }},
        {"beer", [&] { return Mails::Beer(game); }},
        {"beer2", [&] { return Mails::BeerRE(game); }},
        {"fakebomb", [] { return Mails::FakeBomb(); }},
        {"placeHolder", [] { return Mails::PlaceHolder(); }},
    };
    const auto found = builders.find(type);
    // An unknown type sends nothing and gives no message.
    if (found != builders.end()) LevelDataHelper::AddMail(found->second());
}

// Reaches mails by id through Mails::ForCheat, so it is not limited to the names in SendMail's
// table.
void SendMail2(const std::string& id) {
    Game();
    LevelDataHelper::AddMail(Mails::ForCheat(id));
}

// Creates new, already injured firemen who go straight to the injured list and join no squad here.
// Without a game nothing happens.
void AddInjuredMember(int32_t amount) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return;
    for (int32_t i = 0; i < amount; ++i) {
        auto member = std::make_shared<Fireman>();
        PersonDetails::Builder person;
        member->InitNew(person);
        member->hp = static_cast<float>(GameRandom::Shared().Range(10, 80));
        member->injured = true;
        // Kept whole: an eight-bit copy would wrap after duty 255 and heal at the wrong duty.
        member->injuredOnDutyNumber = game->dutyNumber;
        game->injuredMembers.push_back(member);
        // Statistics may be absent, and the member is still added then. When present, both the
        // count and the member's event are recorded, so the two agree.
        if (game->activeStatistics) {
            game->activeStatistics->SumInjuredMember(1);
            game->activeStatistics->NotifyTeamMemberEvent(member, TeamMemberEvent::TeamMemberEventType::INJURED);
        }
    }
    // Called once after the loop, so the list is refreshed a single time however many members were
    // added, and also when the amount was zero.
    LevelDataHelper::UpdateInjuredMembersList();
}

// The draw is over list positions, so if it lands on an empty slot no squad dies that time.
void KillRandomSquad() {
    LevelData& game = Game();
    // Has to come before the draw: with no squads there is no valid index to pick.
    if (game.squads.empty()) throw std::runtime_error("the game has no squads");
    const int index = GameRandom::Shared().Range(0, static_cast<int>(game.squads.size()));
    if (game.squads[index]) game.squads[index]->MakeDead();
}

// A game without campaign data logs an empty name and does not fail.
void LogCityName() {
    LevelData& game = Game();
    Log::Warning(fmt::format("City name: {}", game.campaignData ? game.campaignData->campaignCityName : ""));
}

void LogPlayerName() {
    LevelData& game = Game();
    if (!game.player) throw std::runtime_error("the game has no player");
    Log::Info(fmt::format("<color=red>{}</color>", game.player->FullName()));
}

// Only members the class registry declares can be reached by name.
const engine::FieldInfo* GameField(const std::string& fieldName) {
    return engine::typeOf<LevelData>()->FindField(fieldName);
}

// Reads one field by name through the class registry and logs it as text. An unknown name is
// logged as an error and does not throw, though a missing game does.
void DebugFieldLevelData(const std::string& fieldName) {
    std::shared_ptr<LevelData> game = GameShared();
    const engine::FieldInfo* field = GameField(fieldName);
    if (!field) {
        Log::Error("field not exists");
        return;
    }
    Log::Info(field->Get(engine::ObjectRef::Of(game)).ToString());
}

// Writes one integer field by name, logging the value before and after. Both refusals return
// before the write, so they leave the game and its cheat mark untouched.
void DebugSetFieldLevelDataInt(const std::string& fieldName, int32_t value) {
    std::shared_ptr<LevelData> game = GameShared();
    const engine::FieldInfo* field = GameField(fieldName);
    if (!field) {
        Log::Error("field not exists");
        return;
    }
    // Only a 32-bit integer field matches the Value built below from an int32_t; floats, booleans
    // and other kinds are turned away here.
    if (!field->type || field->type->kind != engine::TypeKind::Int32) {
        Log::Error("field is not int");
        return;
    }
    engine::ObjectRef ref = engine::ObjectRef::Of(game);
    Log::Info("Before =" + field->Get(ref).ToString());
    field->Set(ref, engine::Value(value));
    // Only a written field changes the game: a refused name marks nothing.
    game->cheatsUsed = true;
    Log::Info("After =" + field->Get(ref).ToString());
}

// Runs the game's check once, on the spot; CheckLevelData instead sets a switch held by
// UpdateSystem and needs no game.
void CheckLevelDataNow() { Game().CheckItIsOk(); }

void CheckLevelData(bool checkLevelDataIsOk) { UpdateSystem::checkLevelDataIsOk = checkLevelDataIsOk; }

// The squad of the first unit on the map of that name leaves the game.
void RemoveSquad(const std::string& squadName) {
    for (ISquadUnit* unit : DutyController().UnitList()) {
        // The local shared pointer keeps the squad alive while it is being removed. Returning
        // straight after the removal matters too, since the loop then takes no further step over
        // the unit list.
        std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr;
        if (squad && squad->Name == squadName) {
            LevelDataHelper::RemoveSquad(squad, true);
            return;
        }
    }
    Log::Info("Cant find squad with name: " + squadName);
}

void FinishDutyWithAddReputation() { GameConsole::FinishDutyWithReputation(); }

}  // namespace

// Gives one entry per unit, so a squad with two units on the map appears twice. Units without a
// squad are left out, which matches what RemoveSquad can find.
std::vector<std::string> GameStateCommands::SquadsOnTheMap() {
    std::vector<std::string> names;
    for (ISquadUnit* unit : DutyController().UnitList())
        if (const std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr) names.push_back(squad->Name);
    return names;
}

// Argument names are listed in the order of the function's parameters. Suggestion functions are
// passed as pointers and not called here, which matters because several throw without a loaded
// game; registering works before one exists.
void GameStateCommands::Register() {
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("Enable911Calls", &Enable911Calls));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("DisableCalls", &DisableCalls, {},
                  "Function disable receiving all calls. Note that it start from next duty."));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("FinishDuty", &FinishDuty));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("SkipDuty", &SkipDuty));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("GameOver", &GameOver));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("SolveAllIncidents", &SolveAllIncidents));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("StopAddingCareerPoints", &StopAddingCareerPoints, {{"stop", true}}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("UnlockVehicle", &UnlockVehicle,
                  {ConsoleArg("vehicleId").Suggest(&VehicleAutocomplete)}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("UnlockAllGears", &UnlockAllGears));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("GiveMeTheMoney", &GiveMeTheMoney));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("RemoveMeTheMoney", &RemoveMeTheMoney));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("AddCareerPoints", &AddCareerPoints, {"amount"}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("RemoveCareerPoints", &RemoveCareerPoints, {"amount"}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("AddReputation", &AddReputation, {"amount"}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("AddRandomSquad", &AddRandomSquad,
                  {ConsoleArg("type").Suggest(&SquadsAutocomplete), {"amount", 1}}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("AddRandomSquadWithVehicle", &AddRandomSquadWithVehicle,
                  {ConsoleArg("vehType").Suggest(&VehicleAutocomplete)}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("SetWeather", &SetWeather, {"temperature", "precipitation", "windSpeed"}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("SetTemperature", &SetTemperature, {"temperature"}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("SetPrecipitation", &SetPrecipitation, {"amount"}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("SetWind", &SetWind, {"speed", "direction"}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("MissionSuccess", &MissionSuccess,
                  {ConsoleArg("objId").Suggest(&ObjectiveAutocomplete)}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("AddExperienceToAllMembers", &AddExperienceToAllMembers, {"value"}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("AddExperienceToSelectedMember", &AddExperienceToSelectedMember, {"value"}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("StopForceAreaExpand", &StopForceAreaExpand));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("SetIncidentsMultiplier", &SetIncidentsMultiplier, {"multiplier"}));
    set.Add(engine::SetAccess::Cheat, engine::ConsoleFunctionOf("ModifyMembersAvailability", &ModifyMembersAvailability,
                  {ConsoleArg("type").Suggest(&MembersAutocomplete), "min", "max"}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("GiveMeTheMoneyFromMission", &GiveMeTheMoneyFromMission));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("RemoveMeTheMoneyFromMission", &RemoveMeTheMoneyFromMission));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("UnlockAllVehicle", &UnlockAllVehicle));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("Unlock", &Unlock, {"itemId"}));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("CheckUnitBought", &CheckUnitBought,
                {ConsoleArg("vehicleId").Suggest(&VehicleAutocomplete), "dutysToComplete"}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("Promote", &Promote));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("EndGame", &EndGame));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("SpeedTheGame", &SpeedTheGame));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("SetTimeSpeed1", &SetTimeSpeed1));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("HoldGameSpeed", &HoldGameSpeed, {},
                "Keeps the current duty at the highest speed: each call still slows it, and the end of the call "
                "speeds it again. Released when the duty ends."));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SetInfinityDuty", &SetInfinityDuty));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SetIncidentsFactor", &SetIncidentsFactor, {"incidentFactor"}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SetSicknessChanceGlobal", &SetSicknessChanceGlobal, {"sicknessChanceGlobal"}));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("ShowCurrentWeatherTags", &ShowCurrentWeatherTags, {"time"}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("ActivateStoryModule", &ActivateStoryModule,
                {ConsoleArg("smId").Suggest(&StoryModulesAutocomplete)}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("ActivateAllStoryModule", &ActivateAllStoryModule));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("LoadStoryModules", &LoadStoryModules));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("LoadAlphaStoryModules", &LoadAlphaStoryModules));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("LoadFreegameStoryModules", &LoadFreegameStoryModules));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("MailsSetsendAlwaysMails", &MailsSetsendAlwaysMails, {"value"}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SendMail", &SendMail, {ConsoleArg("type").Suggest(&MailsAutocomplete)}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("SendMail2", &SendMail2, {"id"}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("AddInjuredMember", &AddInjuredMember, {"amount"}));
    set.Add(engine::SetAccess::Changing, engine::ConsoleFunctionOf("KillRandomSquad", &KillRandomSquad));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("RemoveSquad", &RemoveSquad,
                                                                    {ConsoleArg("squadName").Suggest(&GameStateCommands::SquadsOnTheMap)}));
    set.Add(engine::SetAccess::Changing,
            engine::ConsoleFunctionOf("FinishDutyWithAddReputation", &FinishDutyWithAddReputation));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("LogCityName", &LogCityName));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("LogPlayerName", &LogPlayerName));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("DebugFieldLevelData", &DebugFieldLevelData, {"fieldName"}));
    // Marks the game as cheated in its own code, and only after a successful write, so that mark
    // does not hang on the access level given here.
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("DebugSetFieldLevelDataInt", &DebugSetFieldLevelDataInt, {"fieldName", "value"}));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("CheckLevelDataNow", &CheckLevelDataNow));
    set.Add(engine::SetAccess::Developer, engine::ConsoleFunctionOf("CheckLevelData", &CheckLevelData, {"checkLevelDataIsOk"}));
}
