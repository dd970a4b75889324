/*
 * Refills the game state's candidate list from its full module list, prunes it and starts what
 * fits, in one pass through FreegameActivateStoryModules. Completion state drives the steps: an
 * UNKNOWN module may start, an IN_PROGRESS one counts as running, and a COMPLETED or FAILED one
 * leaves the candidates until a reset turns it back to UNKNOWN. The flag for a running lonely
 * module is worked out during the refill and raised by later starts, so the refill has to come
 * first. Results are kept in the LevelData passed in, none in this code.
 */
#include "story/freegame/Freegame.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "app/config/DevSection.h"
#include "app/config/StoryModulesConfig.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/random/ListShuffle.h"
#include "foundation/random/RandomSource.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/StoryModule.h"
#include "story/modules/StoryModuleRuntime.h"
#include "story/scripts/StoryModuleScript.h"

using engine::Log;

namespace Freegame {
namespace {

using ModuleList = std::vector<std::shared_ptr<StoryModule>>;

const StoryModuleConfig& Settings() { return DevSection<StoryModulesConfig>().freegame; }

// CONTROL modules are no part of the cycle: they are neither candidates, nor counted as running,
// nor reset.
bool IsFreegame(const StoryModule& m) {
    return m.freegameSpecification && m.freegameSpecification->tier != FreegameTier::CONTROL;
}

// Both ends count: with floor 2 and ceiling 4, levels 2, 3 and 4 fit. The caller must have checked
// that freegameSpecification is set, since it is dereferenced here.
bool InLevel(const StoryModule& m, const LevelData& game) {
    const auto& levels = *m.freegameSpecification;
    return levels.SMLevelFloor <= game.currentSMLevel && game.currentSMLevel <= levels.SMLevelCeiling;
}

// A module without a runtime or a script has no condition to fail and counts as active.
bool ActiveIf(StoryModule& m) {
    StoryModuleRuntime* runtime = StoryModuleRuntime::Of(m);
    return !runtime || !runtime->Script() || runtime->Script()->ExecuteActiveIf();
}

bool Contains(const ModuleList& list, const std::shared_ptr<StoryModule>& m) {
    return std::find(list.begin(), list.end(), m) != list.end();
}

// The text the weather-condition table keys a tag by ("Snow").
std::string TagName(IncidentTagType tag) {
    for (const auto& [name, value] : engine::typeOf<IncidentTagType>()->enumMembers)
        if (value == static_cast<std::int64_t>(tag)) return name;
    return {};
}

// The shared game random source as the shuffle's generator: [0, 1).
struct SharedDraws {
    double NextDouble() {
        const double draw = GameRandom::Shared().Value();
        return draw < 1.0 ? std::max(draw, 0.0) : std::nextafter(1.0, 0.0);
    }
};

// PRIMARY or SIDE_MISSION: every startable one, in list order.
void ActivateAvailable(LevelData& game, FreegameTier tier, const char* kind) {
    // The loop runs over a copy, so it stays valid if an activation changes the game's list.
    const ModuleList snapshot = game.currentStoryModulesList;
    for (const std::shared_ptr<StoryModule>& m : snapshot) {
        if (!m || !m->freegameSpecification || m->freegameSpecification->tier != tier) continue;
        if (m->completionState != CompletionState::UNKNOWN || !InLevel(*m, game)) continue;
        const bool lonely = m->freegameSpecification->lonelySM;
        if (lonely && game.lonelyStoryModuleActive) continue;
        if (StoryModuleRuntime::CheckPrerequisites(*m)) {
            // Raised before the next module is looked at, so of two lonely modules that could
            // start in the same pass only the first in list order does.
            if (lonely) game.lonelyStoryModuleActive = true;
            Log::Info(fmt::format("{0} story module {1} activated on duty number {2}", kind, m->id, game.dutyNumber));
            m->Activate();
            TryToAddStoryModuleToNotReloadableSmList(m, game);
        } else {
            Log::Info(fmt::format("{0} story module {1} not activated on duty number {2}, because prerequisites", kind,
                                  m->id, game.dutyNumber));
        }
    }
}

}  // namespace

void FreegameActivateStoryModules(LevelData& game) {
    if (game.storyModulesList.empty()) {
        Log::Error("No story modules");
        return;
    }
    // The order matters. Filling drops null entries, which the two removal steps and the
    // activation dereference unchecked. The reset comes last because it asks whether anything runs
    // after this pass had its chance to start something; the modules it frees become candidates at
    // the next call.
    FillCurrentModuleList(game);
    RemoveDoneStoryModules(game);
    RemoveStoryModulesThatCanNotBeStarted(game);
    ActivateStoryModules(game);
    if (!IsAnyStoryModuleActive(game)) ResetCompletionStateProgress(game);
}

void FillCurrentModuleList(LevelData& game) {
    // A list replaced under the director (the console loads another one)
    // leaves candidates the game no longer holds: starting one would run a
    // module nobody sees.
    ModuleList& current = game.currentStoryModulesList;
    for (auto it = current.begin(); it != current.end();) {
        if (*it && Contains(game.storyModulesList, *it)) {
            ++it;
            continue;
        }
        Log::Warning(fmt::format("Story module {0} is no longer in the game's list, it is dropped from "
                                 "currentStoryModules",
                                 *it ? (*it)->id : std::string("(none)")));
        it = current.erase(it);
    }
    const ModuleList all = game.storyModulesList;
    for (const std::shared_ptr<StoryModule>& m : all) {
        if (!m) continue;
        if (!m->freegameSpecification) {
            Log::Warning(fmt::format("Story module {0}, has no free-game settings, it will not be loaded", m->id));
            continue;
        }
        if (m->freegameSpecification->tier == FreegameTier::CONTROL) continue;
        bool candidate;
        // With calls answered, an UNKNOWN module whose script agrees is a candidate. Without,
        // those marked DONT_GENERATE are left out as well, and the script is asked only once the
        // cheaper checks have passed.
        if (game.answerCalls) {
            candidate = ActiveIf(*m) && m->completionState == CompletionState::UNKNOWN;
        } else {
            candidate = m->completionState == CompletionState::UNKNOWN &&
                        m->freegameSpecification->DontAnswerCalls != DontAnswerCalls::DONT_GENERATE && ActiveIf(*m);
        }
        if (candidate && !Contains(current, m)) current.push_back(m);
    }
    // Recomputed from the running candidates, so a lonely module that has ended since the last
    // pass no longer blocks others. The removal below spares modules in progress and therefore
    // can't make the flag stale.
    game.lonelyStoryModuleActive = std::any_of(current.begin(), current.end(), [](const auto& m) {
        return m && m->completionState == CompletionState::IN_PROGRESS && m->freegameSpecification &&
               m->freegameSpecification->lonelySM;
    });
    RemoveNotReloadableStoryModules(game);
}

// Keeps a module marked dontReloadSM from running again after a reset has turned it back to
// UNKNOWN. One still in progress stays a candidate, so that it goes on counting as active until it
// ends.
void RemoveNotReloadableStoryModules(LevelData& game) {
    const ModuleList notReloadable = game.notReloadableStoryModules;
    ModuleList& current = game.currentStoryModulesList;
    for (const std::shared_ptr<StoryModule>& m : notReloadable) {
        if (!m) continue;
        Log::Info(fmt::format("Story module {0} deleted from currentStoryModules, because is not reloadable", m->id));
        auto it = std::find(current.begin(), current.end(), m);
        if (it != current.end() && m->completionState != CompletionState::IN_PROGRESS) current.erase(it);
    }
}

// Entries must not be null, which FillCurrentModuleList ensures. Erasing yields the next position,
// so the iterator moves forward only when an entry is kept.
void RemoveDoneStoryModules(LevelData& game) {
    ModuleList& current = game.currentStoryModulesList;
    for (auto it = current.begin(); it != current.end();) {
        const CompletionState state = (*it)->completionState;
        if (state != CompletionState::COMPLETED && state != CompletionState::FAILED) {
            ++it;
            continue;
        }
        Log::Info(fmt::format(
            "Story module {0} deleted from currentStoryModules, because is was already completed or failed", (*it)->id));
        it = current.erase(it);
    }
}

void RemoveStoryModulesThatCanNotBeStarted(LevelData& game) {
    ModuleList& current = game.currentStoryModulesList;
    for (auto it = current.begin(); it != current.end();) {
        const StoryModule& m = **it;
        // Only the ceiling is tested: a module whose floor lies above the player's level stays,
        // and InLevel holds it back until the level is reached. With ceiling 3, a module is kept
        // at level 3 and dropped at level 4.
        if (!IsFreegame(m) ||
            (!m.freegameSpecification->userHasDeactivated && m.freegameSpecification->SMLevelCeiling >= game.currentSMLevel)) {
            ++it;
            continue;
        }
        Log::Info(fmt::format("Story module {0} deleted from currentStoryModules, because it can't be started", m.id));
        it = current.erase(it);
    }
}

void ActivateStoryModules(LevelData& game) {
    ActivateAvailablePrimaryStoryModules(game);
    ActivateAvailableSideMission(game);
    // Counted after the primary and side-mission starts. Only secondary modules in progress limit
    // the random start, and with two or more of them no draw is made.
    std::vector<std::string> secondary;
    for (const auto& m : game.currentStoryModulesList)
        if (m->completionState == CompletionState::IN_PROGRESS && m->freegameSpecification &&
            m->freegameSpecification->tier == FreegameTier::SECONDARY)
            secondary.push_back(m->id);
    Log::Info("Secondary activeStoryModuleCount = " + std::to_string(secondary.size()));
    for (const std::string& id : secondary) Log::Info(id);
    Log::Info("<-------------------------------------->");
    if (!game.lonelyStoryModuleActive2 && secondary.empty()) {
        Log::Info("ActiveStoryModule count == 0, trying to activate random story module");
        TryToActivateRandomStoryModule(game, Settings().ChanceFor1SM);
    } else if (secondary.size() == 1 && !game.lonelyStoryModuleActive) {
        Log::Info("ActiveStoryModule count == 1 && lonelySM not active, trying to activate random story module");
        TryToActivateRandomStoryModule(game, Settings().ChanceFor2SM);
    }
}

void ActivateAvailablePrimaryStoryModules(LevelData& game) { ActivateAvailable(game, FreegameTier::PRIMARY, "Primary"); }

void ActivateAvailableSideMission(LevelData& game) {
    ActivateAvailable(game, FreegameTier::SIDE_MISSION, "Side mission");
}

// With a chance of 0.25, a draw of 0.2 goes on and a draw of 0.25 does not. A chance of 0 never
// goes on, as no draw is below 0.
bool PassesChance(float chance) {
    // The source's Value() includes 1; a draw of 1 counts as the largest
    // value below it, so a chance of 1 always goes on.
    return SharedDraws().NextDouble() < static_cast<double>(chance);
}

// Starts at most one secondary module. Candidates are gathered first, so an empty set ends the
// attempt before a random number is used up; then comes the chance draw, and only after it the
// shuffle and the prerequisite checks.
void TryToActivateRandomStoryModule(LevelData& game, float chance) {
    const std::map<std::string, float> conditions = LevelDataHelper::GetCurrentWeatherConditions(0);
    ModuleList available;
    for (const auto& m : game.currentStoryModulesList) {
        if (m->completionState != CompletionState::UNKNOWN || !m->freegameSpecification) continue;
        if (m->freegameSpecification->tier != FreegameTier::SECONDARY || !InLevel(*m, game)) continue;
        const IncidentTagType tag = m->freegameSpecification->weatherTag;
        // Only the presence of the tag's name among the current conditions matters, not the number
        // stored with it. A module tagged None fits any weather.
        if (tag != IncidentTagType::None && !conditions.count(TagName(tag))) continue;
        available.push_back(m);
    }
    if (available.empty()) {
        Log::Info(fmt::format("No available Story Modules, to activate on duty number {0}", game.dutyNumber));
        return;
    }
    if (!PassesChance(chance)) {
        Log::Info("Range(0,1) was less than chanceForSM parameter, random story module will not start");
        return;
    }
    std::shared_ptr<StoryModule> chosen = FindRandomStoryModuleWhichCanBeActivated(available, game);
    if (!chosen) return;
    // A lonely pick while another lonely module runs ends the attempt without trying a further
    // candidate.
    if (chosen->freegameSpecification->lonelySM) {
        if (game.lonelyStoryModuleActive) return;
        game.lonelyStoryModuleActive = true;
    }
    chosen->Activate();
    TryToAddStoryModuleToNotReloadableSmList(chosen, game);
}

// Reorders the caller's list and returns the first module in the shuffled order whose
// prerequisites hold, or null when none does. It doesn't start the module; the caller does that
// after its lonely check.
std::shared_ptr<StoryModule> FindRandomStoryModuleWhichCanBeActivated(ModuleList& candidates, LevelData& game) {
    SharedDraws draws;
    ListShuffle::ShuffleWithRng(candidates, draws);
    for (const std::shared_ptr<StoryModule>& m : candidates) {
        if (StoryModuleRuntime::CheckPrerequisites(*m)) {
            Log::Info(fmt::format("Random story module {0} activated on duty number {1}", m->id, game.dutyNumber));
            return m;
        }
        Log::Info(fmt::format("Random story module {0} not activated on duty number {1}, because prerequisites", m->id,
                              game.dutyNumber));
    }
    return nullptr;
}

// Has to be called after Activate: a module still UNKNOWN is taken as not started and is not
// listed. Listing it twice is prevented here.
void TryToAddStoryModuleToNotReloadableSmList(const std::shared_ptr<StoryModule>& m, LevelData& game) {
    if (m->completionState != CompletionState::UNKNOWN && m->freegameSpecification &&
        m->freegameSpecification->dontReloadSM && !Contains(game.notReloadableStoryModules, m))
        game.notReloadableStoryModules.push_back(m);
}

bool IsAnyStoryModuleActive(const LevelData& game) {
    return std::any_of(game.currentStoryModulesList.begin(), game.currentStoryModulesList.end(), [](const auto& m) {
        return m && m->completionState == CompletionState::IN_PROGRESS && IsFreegame(*m);
    });
}

// Goes through the full list rather than the candidates, because finished modules have already
// left the latter. The list of modules not to be reloaded is untouched, so those stay out of the
// new cycle.
void ResetCompletionStateProgress(LevelData& game) {
    for (const auto& m : game.storyModulesList)
        if (m && IsFreegame(*m)) m->completionState = CompletionState::UNKNOWN;
    Log::Info("Restarted storyModules completion state");
}

}  // namespace Freegame
