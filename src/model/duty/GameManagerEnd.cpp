// The end of a duty: clean-up, settlement, summary and the forced finish.
#include <fmt/format.h>
#include <malloc.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/state/LEManager.h"
#include "app/loading/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/assets/ResourcesLoader.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/poi/POI.h"
#include "model/duty/DutyDiagnostics.h"
#include "model/duty/GameManager.h"
#include "model/story/GenericObjective.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelServices.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "model/statistics/Statistics.h"
#include "model/story/StoryModule.h"
#include "model/duty/TimeController.h"

using engine::Log;

namespace {

// SummaryKind turns a failed story module into a game over only if the module has this priority;
// one with another priority can fail without changing the summary.
constexpr int32_t kMainModulePriority = 1;
// Both limits are lowest duty numbers, compared with "not less than", so a campaign that is
// already past its limit still counts as finished.
constexpr int32_t kCampaignLastDuty = 33;
constexpr int32_t kPandemicCampaignLastDuty = 37;
// Counted over one whole FinishAllIncidents run, not per incident.
constexpr int kMaxIncidentFailures = 10;

// An empty name stands for a game without districts data, so the platform calls need no null test
// of their own.
std::string CityName(const LevelData& game) { return game.districtsData ? game.districtsData->name : std::string(); }

bool IsCampaign(const LevelData& game) { return game.campaignData && game.campaignData->isCampaignPlay; }

// The switch has no default, so a compiler can warn when an enumerator is added and not handled.
// The "?" after it catches a value outside the enumeration.
const char* DifficultyName(LevelData::Dificulty d) {
    switch (d) {
        case LevelData::Dificulty::EASY: return "EASY";
        case LevelData::Dificulty::NORMAL: return "NORMAL";
        case LevelData::Dificulty::HARD: return "HARD";
        case LevelData::Dificulty::EXPERT: return "EXPERT";
    }
    return "?";
}

}  // namespace

// endDutyFromCode is a re-entry guard: solving incidents or settling the duty can run code that
// asks for a forced finish again, and that inner call returns at once. The outer call clears the
// flag at its end, also after a caught exception, so that later duties can be force-finished.
void GameManager::ForceFinishDuty(ForceFinishType finishType, bool gameOver, const std::string& gameOverReasonKey) {
    if (endDutyFromCode) return;
    endDutyFromCode = true;
    // Whoever cut the duty short (a script, a hazard, a lost service, the
    // console) is named by its key: the summary alone does not say why.
    Log::Info(fmt::format("Duty force-finished: {} gameOver={} reason={}",
                          finishType == ForceFinishType::SOLVE_ALL ? "SOLVE_ALL" : "IGNORE_ALL", gameOver ? "yes" : "no",
                          gameOverReasonKey.empty() ? "-" : gameOverReasonKey));
    // Incidents are finished first because EndDuty goes on to clear them in EndDutyCtn. If
    // finishing them throws, EndDuty is not reached and the game mode stays as it was.
    try {
        FinishAllIncidents(finishType);
        EndDuty(gameOver, gameOverReasonKey);
    } catch (const std::exception& e) {
        Log::Exception(e);
        Log::Error("Exception in FinishDuty");
    }
    endDutyFromCode = false;
}

// Works on the first incident again and again until none is left, so it relies on
// AutoSolveFirstIncident to shorten the list. The finish type is only handed through.
void GameManager::FinishAllIncidents(ForceFinishType finishType) {
    IDutyIncidents& incidents = DutyServices::Incidents();
    int failures = 0;
    while (incidents.IncidentCount() > 0) {
        // Progress is judged by the count alone: going from 3 to 2 is a success, while staying at
        // 3, or growing to 4 because a new incident appeared, is a failure.
        const std::size_t before = incidents.IncidentCount();
        incidents.AutoSolveFirstIncident(finishType);
        if (incidents.IncidentCount() >= before) {
            Log::Error("GameManager Incident is not solving");
            // The counter is not reset by a success in between. Ten failures are tolerated and the
            // eleventh leaves the loop, with incidents still listed; without this bound a stuck
            // incident would hang the game.
            if (++failures > kMaxIncidentFailures) {
                Log::Error("GameManager countToBreak > 10 ");
                break;
            }
        }
    }
}

// A failure here is logged and swallowed because EndDuty calls this early: an exception let
// through would skip the whole settlement that follows.
void GameManager::EndCalls() {
    try {
        DutyServices::Incidents().IgnoreIncidentCalls();
    } catch (const std::exception& e) {
        Log::Error(std::string("Error when trying to ignore call after duty: ") + e.what());
    }
}

// The handles are dropped once stopped, so a second call finds an empty list and does nothing.
void GameManager::StopChangingWeather() {
    for (const auto& handle : weatherChangeRoutines) StopRoutine(handle);
    weatherChangeRoutines.clear();
}

void GameManager::CleanRadioToolTip() { DutyServices::Units().CleanRadioTooltips(); }

// Registers members who are sick at the end of the duty and then takes squads without a fit member
// off the map. EndDuty calls it after EndDutyCtn, so it sees the sickness and injury state that
// HealMembers and HealPandemic have left.
void GameManager::DoStafForDlcPandemicOnEndDuty() {
    const std::shared_ptr<LevelData> game = levelData_;
    if (!game) return;
    // A copy: the sick leave the members list as they are registered.
    const std::vector<std::shared_ptr<TeamMember>> members = game->members;
    for (const auto& member : members) {
        if (!member || !member->sickness) continue;
        auto& ill = game->pandemicIllMembers;
        // A member who stays sick over several duties is already listed; without this test each
        // duty would add a duplicate and strip squad and gear again.
        if (std::find(ill.begin(), ill.end(), member) != ill.end()) continue;
        const auto& injured = game->injuredMembers;
        // Injury takes precedence: a member on the injured list is not registered as ill and keeps
        // squad and gear here, but still counts as unfit in the squad test below.
        if (std::find(injured.begin(), injured.end(), member) != injured.end()) {
            Log::Info("ill member was injurd thaw why not go Sikness");
            continue;
        }
        ill.push_back(member);
        LevelDataHelper::TeamMemberSikness(member);
        member->AssignSquad(nullptr);
        member->SetEmtyGear();
    }
    // A squad with nobody healthy left (or nobody at all) leaves the map.
    for (const auto& squad : game->squads) {
        if (!squad) continue;
        // One fit member is enough to keep a squad: of three members, one sick, one injured and
        // one fit, the squad stays. Null entries count as unfit.
        const bool anyAble = std::any_of(squad->members.begin(), squad->members.end(),
                                         [](const auto& m) { return m && !m->sickness && !m->injured; });
        if (!anyAble) ModelUnits().RemoveSquadFromMap(squad);
    }
    LevelDataHelper::InvokeUpdateTeamMemberpandemic();
}

// Takes the controller from duty to management. Calls and counters are dealt with while the mode
// is still DUTY, then the mode changes and the units are released, EndDutyCtn does the settlement
// and summary, and the path state and the sick come last.
void GameManager::EndDuty(bool isGameOver, const std::string& gameOverReasonKey) {
    // A duty is settled once: an end requested while none runs (a forced
    // finish after the normal end, or from inside the settlement) is refused.
    if (gameMode != GameMode::DUTY) {
        Log::Warning("EndDuty ignored: no duty is running");
        return;
    }
    const std::shared_ptr<LevelData> game = levelData_;
    IDutyManagementScreens& management = DutyServices::ManagementScreens();
    IDutyUnits& units = DutyServices::Units();
    management.ChangeViewOnly(false);
    management.HideManagementUI();
    EndCalls();
    // The counters must be logged before the next call resets them, or the log would show only the
    // reset values.
    DebugLogStaticVariable();
    SetDefaultValueToStaticVariable();
    // Everything below, including the campaign limits and the analytics labels, reads the duty
    // number as NextDuty leaves it.
    LevelDataHelper::NextDuty();
    DutyServices::ToolkitScreens().SetMenuBackgroundVolume(1.0f);
    // Set before any DutyEnded listener runs, so a listener that calls EndDuty meets the test at
    // the top and cannot settle the duty twice.
    gameMode = GameMode::MANAGEMENT;
    TimeController::SetDeploymentTimeSpeed();
    DutyServices::City().ClearAllCongestion();
    units.SetImpulsesVisible(false);
    Log::Info("DUTY ENDED");
    Log::Info(fmt::format("levelData.dutyNumber={}", game ? game->dutyNumber : -1));
    DutyServices::Incidents().StopViewerVoting();
    units.AbortAllTasks();
    units.SendReinforcementsHome();
    StopChangingWeather();
    DeselectAllUnits();
    units.ReleaseAfterDuty();
    units.ReleaseDeployedUnits();
    DutyServices::City().RaiseCameraZoom();

    // Without a game this returns early, but the clean-up below still has to run.
    EndDutyCtn(isGameOver, gameOverReasonKey);

    units.ClearPathState();
    DutyServices::City().AttachPathLineWidth(false);
    CleanRadioToolTip();
    ResourcesLoader::CleanStatic();
    if (DutyServices::Incidents().TakeSkipSearchSceneId())
        Log::Error("error IncidentInstance.SkipSearchSceneId is true on end duty");
    DoStafForDlcPandemicOnEndDuty();
    LevelDataHelper::UpdateGearTypes();
}

// Besides logging, this stores the two heap differences in their fields.
void GameManager::DebugLogStaticVariable() {
    DutyDiagnostics::LogAll();
    Log::Info(fmt::format("POI.countGetNearestAddress1={}", POI::countGetNearestAddress1()));
    // In mallinfo2, arena is the heap obtained without mmap, uordblks the part of it in use, and
    // hblkhd the bytes in mmapped blocks, which the other two leave out and which are therefore
    // added to both sums. With arena 300, hblkhd 50 and a start value of 320 the size difference
    // is 30. The cast to a signed type lets a heap that shrank show as negative.
    const struct mallinfo2 heap = mallinfo2();
    heapSizeDifrens = static_cast<long long>(heap.arena + heap.hblkhd) - heapSizeAtDutyStart;
    heapSizeUseDifrens = static_cast<long long>(heap.uordblks + heap.hblkhd) - heapUseAtDutyStart;
    Log::Info(fmt::format("Change in duty heapSizeDifrens ={}", heapSizeDifrens));
    Log::Info(fmt::format("Change in duty heapSizeUseDifrens ={}", heapSizeUseDifrens));
    const Config& config = Config::instance();
    Log::Info(fmt::format("Config.instance.playerConfig.options.gameplay.hidePath={}",
                          config.playerConfig.options.gameplay.hidePath));
    Log::Info("LEManager.CurrentLocSet=" + LEManager::CurrentLocSet());
    Log::Info(fmt::format("LEManager.HowMuchCharInLastReadLaungageFile={}", LEManager::HowMuchCharInLastReadLaungageFile()));
    Log::Info(fmt::format("SceneLoader.CleanStaticCount={}", SceneLoader::CleanStaticCount()));
    Log::Info(fmt::format("Config.instance.playerConfig.options.gameplay.removeMinorRoadsToggle={}",
                          config.playerConfig.options.gameplay.removeMinorRoadsToggle));
}

void GameManager::SetDefaultValueToStaticVariable() {
    DutyDiagnostics::ResetAll();
    POI::ResetCountGetNearestAddress1();
}

// The started calls are cleared even without a game. Calls left over from the last duty are added
// before the ordering, so that they are ordered together with the others.
void GameManager::OrderCalls() {
    DutyServices::Calls().ClearStartedCalls();
    if (!levelData_) return;
    if (auto generator = levelData_->GetCallGenerator()) {
        generator->AddNotUsedCallsFromLastDuty();
        generator->OrderCalls();
    }
}

// With the president dead, a failed "mission_finalchase" is explained by the failure text of
// "mission_final_rescue"; every other case keeps the reason passed in.
std::string GameManager::ChangeReasonForFinalMission(const std::string& missionId, const std::string& failReason) const {
    if (missionId == "mission_finalchase" && DutyServices::Story().IsPresidentDead())
        return FormatText("text.descriptions.{0}_fail", "mission_final_rescue");
    return failReason;
}

// Later steps override earlier ones: story modules in list order, then isGameOver, then
// noGameOver, then the campaign end, and finishGameAfterDuty last. A failed main module followed
// by a completed terminal one thus gives CONGRATS. The explanation is both input and output, and
// levelData_ must be set, which EndDutyCtn checks before calling.
DutySummaryState GameManager::SummaryKind(std::string& explanation, bool isGameOver, const std::string& key) {
    const std::shared_ptr<LevelData>& game = levelData_;
    DutySummaryState kind = DutySummaryState::REGULAR;
    for (const auto& module : game->storyModulesList) {
        if (!module) continue;
        if (module->priority == kMainModulePriority && module->GetCompletionState() == CompletionState::FAILED) {
            kind = DutySummaryState::GAMEOVER;
            // The first failed objective found supplies the text; once it is set, later failed
            // modules leave it alone.
            if (explanation.empty() && module->objectives) {
                for (const auto& objective : *module->objectives) {
                    if (!objective || objective->GetCompletionState() != ObjectiveCompletionState::FAILED) continue;
                    explanation = ChangeReasonForFinalMission(
                        objective->id, FormatText("text.descriptions.{0}_fail", objective->id));
                    break;
                }
            }
        }
        if (module->terminal && module->GetCompletionState() == CompletionState::COMPLETED) {
            kind = DutySummaryState::CONGRATS;
            if (IsCampaign(*game)) DutyServices::Platform().UnlockPrincipalInGlobalProgress();
        }
    }
    if (isGameOver) {
        if (!key.empty()) explanation = Text("text.descriptions." + key);
        // Reached when no key was given and no objective supplied a text, or when the key's text
        // is empty. The general reason then quotes the opinion, or 0 without active statistics.
        if (explanation.empty()) {
            const float opinion = game->activeStatistics ? game->activeStatistics->GetOpinion() : 0.0f;
            explanation = FormatText(game->publicOrder ? "text.descriptions.GameOver Reason_publicorder"
                                                       : "text.descriptions.GameOver Reason",
                                     fmt::format("{}", opinion));
        }
        kind = DutySummaryState::GAMEOVER;
    }
    const GameConfig& config = DevSection<GameConfig>();
    // Only the kind is softened; the explanation stays filled. As this comes before
    // ApplyCampaignEnd, a finished campaign can still become CONGRATS.
    if (config.noGameOver && kind == DutySummaryState::GAMEOVER) kind = DutySummaryState::REGULAR;
    ApplyCampaignEnd(kind);
    if (config.finishGameAfterDuty) kind = DutySummaryState::CONGRATS;
    return kind;
}

// Outside a campaign, or at duty 32, the kind is left alone. At 33 a game without dlcPandemic gets
// CONGRATS; with it, duties 33 to 36 keep their kind and 37 gets CONGRATS.
void GameManager::ApplyCampaignEnd(DutySummaryState& kind) {
    const LevelData& game = *levelData_;
    if (!IsCampaign(game) || game.dutyNumber < kCampaignLastDuty) return;
    Log::Info("levelData.dutyNumber >= 33");
    if (!game.dlcPandemic) {
        DutyServices::Platform().UnlockPrincipalInGlobalProgress();
        kind = DutySummaryState::CONGRATS;
    } else if (game.dutyNumber >= kPandemicCampaignLastDuty) {
        Log::Info("dlcPandemic prevent go to duty 37");
        DutyServices::Platform().UnlockPrincipalInGlobalProgress();
        kind = DutySummaryState::CONGRATS;
    } else {
        Log::Info("it is pk duty betwean 33 37 on dlcPandemic");
    }
}

// Settles the duty in a fixed order: money and statistics, objectives, listeners, unlocks,
// summary, then the reset for the next duty. The local pointer keeps the game alive throughout,
// even if a listener makes the controller let go of it.
void GameManager::EndDutyCtn(bool isGameOver, const std::string& gameOverReasonKey) {
    const std::shared_ptr<LevelData> game = levelData_;
    IDutyPlatform& platform = DutyServices::Platform();
    DutyServices::Units().RefillFireSquadsWater();
    DutyServices::City().ResetFloodGrid();
    DutyServices::Screens().CloseInGameUI();
    DutyServices::Incidents().ClearIncidents();
    OrderCalls();
    if (!game) {
        Log::Error("EndDutyCtn without a game");
        return;
    }
    // From here on the statistics are used without a null test.
    if (!game->activeStatistics) game->activeStatistics = std::make_shared<Statistics>();
    game->activeStatistics->SaveActiveReputationState();
    platform.LogDutyEfficiency(game->activeStatistics->OverallEfficiency() * 100.0f, game->dutyNumber, CityName(*game));

    LevelDataHelper::AddMoney(LevelDataHelper::GetIncomes());
    LevelDataHelper::SubtractMoney(LevelDataHelper::GetCosts());
    // The history shares this object with activeStatistics, so changes made to it further down,
    // until it is replaced near the end, also show in the history.
    game->dutiesStatistics.push_back(game->activeStatistics);

    // Objectives still open get a last success check before UpdateObjectives and SummaryKind look
    // at them; those in any other state are left as they are.
    for (auto it = game->allObjectives.rbegin(); it != game->allObjectives.rend(); ++it) {
        const auto& objective = *it;
        if (!objective) continue;
        const ObjectiveCompletionState state = objective->GetCompletionState();
        if (state == ObjectiveCompletionState::IN_PROGRESS || state == ObjectiveCompletionState::WILL_FINISH_WITH_SUCCESS)
            DutyServices::Story().CheckSuccess(objective);
    }
    LevelDataHelper::UpdateObjectives();

    DutyServices::Calls().ForgetPlayedConversations();
    DutyServices::City().ResetMapFilters();

    // This event is raised before DutyEnded and outside the per-listener guard below. Both come
    // before SummaryKind, so what listeners change in the story modules counts for the summary.
    DutyEndedForSM.Invoke();
    if (DutyEnded.HasListeners()) {
        Log::Info("start invoke DutyEnd");
        // Each listener on its own: one that fails does not keep the others
        // from hearing of the end. The snapshot is held for the whole walk:
        // a listener that subscribes (a story module started by another's
        // script) replaces the event's list, which would free it mid-walk.
        const auto listeners = DutyEnded.Listeners();
        for (const auto& slot : *listeners) {
            // Tested at each slot's turn, because an earlier listener may have ended a later one
            // that the snapshot still holds.
            if (!slot->Live()) continue;
            try {
                slot->fn();
            } catch (const std::exception& e) {
                Log::Exception(e);
                Log::Error("try catch GameManager DutyEnded");
            }
        }
    }

    game->progressData->UnlockBasedOnDutyNumber(*game);
    // Only free games pass: neither campaign nor scenario.
    if (!IsCampaign(*game) && !game->isScenario) {
        Log::Info("FreegameActivateStoryModules invoked");
        DutyServices::Story().FreegameActivateStoryModules(*game);
    }
    LevelDataHelper::PopulateShops();

    std::string explanation;
    const DutySummaryState kind = SummaryKind(explanation, isGameOver, gameOverReasonKey);

    IDutyManagementScreens& management = DutyServices::ManagementScreens();
    management.ChangeViewOnly(false);
    platform.SetSummaryStatus(std::string("Summary_") + ::Name(kind));
    management.ActivateSummaryOverlay(kind);
    management.FillSummaryLists();
    // Sent after the money is booked and before HealMembers, so the balance is the settled one and
    // the hospital count is taken before healing.
    SendEndDutyStatsToGA(*game, kind);

    // Congratulations replace whatever explanation SummaryKind found, except in a free game, which
    // keeps it.
    if (kind == DutySummaryState::CONGRATS) {
        if (IsCampaign(*game))
            explanation = Text("text.descriptions.reason_Canvas");
        else if (game->isScenario)
            explanation = FormatText("text.descriptions.ScenarioCongrats",
                                     Text("text.descriptions." + game->scenarioId + ".title"));
    }
    lastSummaryState = kind;
    lastSummaryExplanation = explanation;
    if (kind == DutySummaryState::CONGRATS && IsCampaign(*game)) {
        platform.GrantAchivHonor();
        if (Config::instance().playerConfig.options.gameplay.runCutscenes) {
            // The video may outlive this controller: the end action holds only
            // what it shows.
            platform.PlayVideo("End_Game_V1",
                               [kind, explanation] { DutyServices::ManagementScreens().ShowSummary(kind, explanation); });
        } else {
            management.ShowSummary(kind, explanation);
        }
    } else {
        management.ShowSummary(kind, explanation);
    }

    LevelDataHelper::HealMembers();
    LevelDataHelper::HealPandemic();
    LevelDataHelper::UpdateStatistics();
    LevelDataHelper::UpdateSquadList();

    // Replaces the pointer and not the contents, so the finished duty's numbers stay intact in
    // dutiesStatistics.
    game->activeStatistics = std::make_shared<Statistics>();
    // PublishWeather reuses a forecast that is present; clearing it makes the next city set-up
    // create a new one.
    game->weatherData = nullptr;
    // Shifts alternate: a day duty is followed by a night duty and the other way round.
    game->isNight = !game->isNight;
    DutyServices::Calls().RemoveSetLocationEvent();
}

void GameManager::SendEndDutyStatsToGA(const LevelData& game, DutySummaryState kind) {
    IDutyPlatform& platform = DutyServices::Platform();
    if (!platform.AnalyticsPresent()) return;
    const std::string city = CityName(game);
    platform.LogDutyResult(kind, game.dutyNumber, city);
    // The duty start is subtracted on top of the scene load time, so it is taken as relative to
    // that load: at 5000 s, with the load at 200 and a start of 300, the duty lasted 4500 s. The
    // arithmetic stays in double, and only the result is narrowed to float.
    const double wallTime = engine::Time::timeAsDouble() - sceneLoadTime - dutyStartTime;
    platform.LogDutyWallTimeDuration(static_cast<float>(wallTime), game.dutyNumber, city);
    if (game.isScenario)
        platform.LogScenarioResult(kind, game.dutyNumber, game.scenarioId + "_" + DifficultyName(game.scenarioDifficulty));
    // A scenario outside the campaign is counted as "-freegame" here. Duty 12 of such a game gives
    // the category "DutyEndStat-freegame" and the label "dn12".
    const std::string category = std::string("DutyEndStat") + (IsCampaign(game) ? "-campaign" : "-freegame");
    const std::string label = fmt::format("dn{}", game.dutyNumber);
    platform.AnalyticsEvent(category, "squads", label, static_cast<int64_t>(game.squads.size()));
    platform.AnalyticsEvent(category, "teamembers", label, static_cast<int64_t>(game.members.size()));
    platform.AnalyticsEvent(category, "inhospital", label, static_cast<int64_t>(game.injuredMembers.size()));
    platform.AnalyticsEvent(category, "dispatchers", label, static_cast<int64_t>(game.dispatchers.size()));
    platform.AnalyticsEvent(category, "money", label, game.money);
}
