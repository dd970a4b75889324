#include "devtools/testplayer/TestPlayer.h"

#include <functional>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/ui/UiSystem.h"
#include "calls/dispatchers/DispatchTargets.h"
#include "calls/dispatchers/DispatcherAI.h"
#include "calls/dispatchers/DispatcherResources.h"
#include "calls/dispatchers/SceneDispatcherInfo.h"
#include "calls/dispatchers/UnitSceneScore.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/marker/SceneHints.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/catalogue/VehicleType.h"
#include "model/squads/Squad.h"

namespace {
// The scene type's flags of the three services.
constexpr int kServiceFlags =
    static_cast<int>(SceneType::POLICE) | static_cast<int>(SceneType::MEDICAL) | static_cast<int>(SceneType::FIRE);
}  // namespace

bool TestPlayer::SendBack(const UnitSceneScore& order) {
    if (!order.Unit) return false;
    switch (order.Order) {
        case UnitSceneScore::OrderType::GO_TO_BASE:
            return order.Unit->SendToBase();
        case UnitSceneScore::OrderType::GO_TO_ASSIGNED_POS:
            // Back to the post the squad was given, as a hired dispatcher sends it.
            if (Squad* squad = order.Unit->GetSquad()) return order.Unit->MoveToAssignedPlace(squad->DispatcherAssignedToPlace());
            return false;
        default:
            return false;
    }
}

std::unique_ptr<UnitSceneScore> TestPlayer::BestOrder(
    DispatcherAI& ai, DispatcherResources& pool,
    const std::function<bool(IDispatchedUnit& unit, IDispatchedScene& scene)>& canGo) {
    using Order = UnitSceneScore::OrderType;
    // Each pass leaves one more pair out: as many passes as pairs at most.
    const std::size_t passes = pool.units.size() * pool.scenes.size() + 1;
    for (std::size_t pass = 0; pass < passes; ++pass) {
        std::unique_ptr<UnitSceneScore> best = ai.FindBestAction(pool);
        if (!best || !best->Unit || !best->Scene ||
            (best->Order != Order::GO_TO_SCENE && best->Order != Order::GO_TO_SCENE_AND_WAIT) ||
            canGo(*best->Unit, *best->Scene))
            return best;
        auto refused = std::make_shared<UnitSceneScore>(*best);
        refused->Failed = true;
        OrderHistory* history = pool.HistoryOf(refused->Unit.get());
        if (!history) history = &pool.MakeHistory(refused->Unit);
        history->Enqueue(GivenOrder{refused});
    }
    return nullptr;
}

bool TestPlayer::OfferedByTheRules(const std::vector<UnitSceneScore*>& candidates, const IDispatchedScene* scene) {
    return scene && std::any_of(candidates.begin(), candidates.end(),
                                [scene](const UnitSceneScore* c) { return c && c->Scene.get() == scene; });
}

bool TestPlayer::OfferedAFreeSquad(const std::vector<UnitSceneScore*>& candidates, const IDispatchedScene* scene) {
    return scene && std::any_of(candidates.begin(), candidates.end(), [scene](const UnitSceneScore* c) {
        if (!c || c->Scene.get() != scene || !c->Unit) return false;
        const IDispatchedUnit::Task task = c->Unit->CurrentTask();
        return (task == IDispatchedUnit::Task::NONE || task == IDispatchedUnit::Task::PATROL) && !c->Unit->AtOnsite();
    });
}

bool TestPlayer::NothingToDefendYet(ISceneInteraction& interaction, Scene& scene) {
    return dynamic_cast<EventZoneInteraction*>(&interaction) &&
           !EventZoneInteraction::eventZones.Get().FirstBoatDefenceScene(scene);
}

LevelDataCareerStage TestPlayer::FreeGameStage(int32_t seed, LevelDataCareerStage unlocked, LevelDataCareerStage entry,
                                               bool unlockAll) {
    if (unlocked > entry) return unlocked;
    const int offered = unlockAll ? static_cast<int>(LevelDataCareerStage::PRINCIPAL) : static_cast<int>(entry);
    const int64_t index = (static_cast<int64_t>(seed) - 1) % (offered + 1);
    return static_cast<LevelDataCareerStage>(index < 0 ? index + offered + 1 : index);
}

std::vector<std::size_t> TestPlayer::StartDistricts(const std::vector<std::shared_ptr<DistrictBounds>>& districts,
                                                    std::size_t first, int32_t minSpend, int32_t points) {
    std::vector<std::size_t> chosen;
    if (first >= districts.size() || !districts[first]) return chosen;
    chosen.push_back(first);
    int32_t spent = districts[first]->CareerPoints();
    // The gap between two districts' boxes: 0 where they touch or overlap.
    const auto gap = [](const Bbox& a, const Bbox& b) {
        const float x = std::max({0.0f, a.xMin - b.xMax, b.xMin - a.xMax});
        const float y = std::max({0.0f, a.yMin - b.yMax, b.yMin - a.yMax});
        return x * x + y * y;
    };
    while (spent < minSpend) {
        std::optional<std::size_t> next;
        float nearest = 0;
        for (std::size_t i = 0; i < districts.size(); ++i) {
            if (!districts[i] || std::find(chosen.begin(), chosen.end(), i) != chosen.end()) continue;
            const int32_t cost = districts[i]->CareerPoints();
            if (spent + cost > points) continue;
            float d = -1;
            for (std::size_t c : chosen) {
                const float g = gap(districts[c]->bbox, districts[i]->bbox);
                if (d < 0 || g < d) d = g;
            }
            if (!next || d < nearest || (d == nearest && cost < districts[*next]->CareerPoints())) {
                next = i;
                nearest = d;
            }
        }
        if (!next) break;
        chosen.push_back(*next);
        spent += districts[*next]->CareerPoints();
    }
    return chosen;
}

std::vector<engine::Vector2> TestPlayer::PostsFor(const std::vector<engine::Vector2>& homes,
                                                  const std::vector<engine::Vector2>& scenes, float reach) {
    const auto nearest = [](const std::vector<engine::Vector2>& points, engine::Vector2 to) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < points.size(); ++i)
            if (engine::Vector2::Distance(points[i], to) < engine::Vector2::Distance(points[best], to)) best = i;
        return best;
    };
    if (homes.empty()) return homes;
    const bool uncovered = std::any_of(scenes.begin(), scenes.end(), [&](engine::Vector2 s) {
        return engine::Vector2::Distance(homes[nearest(homes, s)], s) > reach;
    });
    if (!uncovered) return homes;
    std::vector<engine::Vector2> posts = homes;
    for (int round = 0; round < 8; ++round) {
        std::vector<std::vector<engine::Vector2>> served(posts.size());
        for (engine::Vector2 s : scenes) served[nearest(posts, s)].push_back(s);
        for (std::size_t i = 0; i < posts.size(); ++i) {
            if (served[i].empty()) continue;
            engine::Vector2 middle{0, 0};
            for (engine::Vector2 s : served[i]) middle = middle + s;
            middle = middle * (1.0f / static_cast<float>(served[i].size()));
            posts[i] = served[i][nearest(served[i], middle)];
        }
    }
    return posts;
}

int TestPlayer::ServicesAsked(int sceneType, const std::vector<HintDetails>* hints) {
    int asked = sceneType & kServiceFlags;
    if (hints)
        for (const HintDetails& hint : *hints)
            if (hint.showInHint) asked |= static_cast<int>(hint.sceneTypeCanBy) & kServiceFlags;
    return asked ? asked : kServiceFlags;
}

namespace {
// Input fed from a routine would come after this frame's readers and be gone
// before the next frame's: it is fed when a frame begins, where the window's
// own input arrives.
engine::Routine AtFrameStart(std::function<void()> feed) {
    bool fed = false;
    engine::Subscription feeding = engine::Engine::onFrameBegin.Subscribe([&] {
        if (fed) return;
        feed();
        fed = true;
    });
    while (!fed) co_yield nullptr;
}
}  // namespace

engine::Routine TestPlayer::KeyPress(engine::KeyCode key, engine::KeyCode held) {
    co_yield AtFrameStart([key, held] {
        if (held) engine::Input::InjectKey(held, true);
        engine::Input::InjectKey(key, true);
    });
    co_yield AtFrameStart([key, held] {
        engine::Input::InjectKey(key, false);
        if (held) engine::Input::InjectKey(held, false);
    });
    for (int frame = 0; frame < 5; ++frame) co_yield nullptr;
}

int TestPlayer::ServicesMissing(const SceneDispatcherInfo& info) {
    int missing = 0;
    if (info.SuspectsCount > 0 && info.GoingPolicemans + info.OnsitePolicemans == 0)
        missing |= static_cast<int>(SceneType::POLICE);
    if (info.InjuredCount > 0 && info.GoingMedics + info.OnsiteMedics == 0) missing |= static_cast<int>(SceneType::MEDICAL);
    if ((info.FireWorkSum > 0 || info.TechWorkSum > 0) && info.GoingFiremans + info.OnsiteFiremans == 0)
        missing |= static_cast<int>(SceneType::FIRE);
    return missing;
}

int TestPlayer::OfficersShort(const SceneDispatcherInfo& info) {
    return std::max(0, info.SuspectsCount - info.GoingPolicemans - info.OnsitePolicemans);
}

bool TestPlayer::WantsMorePolice(const SceneDispatcherInfo& info) { return OfficersShort(info) > 0; }

bool TestPlayer::SafeForOtherServices(const SceneDispatcherInfo& info) {
    return info.OnsitePolicemans > 0 && info.SuspectsCount == 0;
}

const VehicleType* TestPlayer::VehicleForNewSquad(const std::vector<const VehicleType*>& offered,
                                                  const std::vector<int>& squadTypes,
                                                  const std::function<bool(const VehicleType&)>& affordable,
                                                  int favoured) {
    // Counted in halves: a favoured service's squad weighs one, another's two.
    const auto squadsOf = [&squadTypes, favoured](int type) {
        return std::count(squadTypes.begin(), squadTypes.end(), type) * (type == favoured ? 1 : 2);
    };
    const VehicleType* best = nullptr;
    for (const VehicleType* type : offered) {
        if (!type || type->Terrain == "air" || type->IsWaterRoadVehicle() || type->MaxSpeed < kMinNewSquadSpeed ||
            !affordable(*type))
            continue;
        const auto mine = squadsOf(static_cast<int>(type->Type));
        if (!best || mine < squadsOf(static_cast<int>(best->Type)) ||
            (mine == squadsOf(static_cast<int>(best->Type)) && type->GetPrice() < best->GetPrice()))
            best = type;
    }
    return best;
}

engine::Routine TestPlayer::MouseClick(engine::Vector2 at) {
    co_yield AtFrameStart([at] {
        engine::UiSystem& ui = engine::UiSystem::Main();
        engine::Input::InjectMouseMove(at);
        ui.PointerMove(-1, {at.x, static_cast<float>(ui.screenSize().y) - at.y});
    });
    co_yield nullptr;
    co_yield AtFrameStart([] { engine::Input::InjectMouseButton(engine::MouseButton::Left, true); });
    co_yield AtFrameStart([] { engine::Input::InjectMouseButton(engine::MouseButton::Left, false); });
    for (int frame = 0; frame < 5; ++frame) co_yield nullptr;
}

#ifdef CONTROLROOM_TEST_PLAYER

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/loading/SceneLoader.h"
#include "calls/conversation/ConversationElement.h"
#include "calls/dispatchers/DispatchTargets.h"
#include "calls/dispatchers/DispatcherAI.h"
#include "calls/dispatchers/DispatcherResources.h"
#include "calls/window/CallWindow.h"
#include "calls/window/DialogueOption.h"
#include "devtools/DutySwitch.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/log/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentInstance.h"
#include "model/duty/DutyDateUtil.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "city/area/CityArea.h"
#include "city/view/ViewData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/Dispatcher.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "services/achievements/AchievementsConfig.h"
#include "start/GameSaves.h"
#include "start/StartNewCampaign.h"
#include "start/StartOnNewCityArea.h"
#include "start/StartSteps.h"
#include "story/events/ScenarioEvent.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/menu/play/PlayMenu.h"
#include "ui/menu/districts/DistrictsViewScenarioPanel.h"
#include "model/story/ScenarioData.h"
#include "engine/assets/SafePath.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/menu/districts/DistrictsViewAddPanel.h"
#include "ui/menu/districts/DistrictsViewport.h"
#include "mapdata/districts/DistrictBounds.h"
#include "engine/core/Input.h"
#include "app/config/CareerConfig.h"
#include "app/config/DebugConfig.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/IncidentsConfig.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/NewGameChoices.h"
#include "ui/management/mail/MailPanel.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/steps/GenericTutorial.h"
#include "ui/tutorials/steps/TutorialSteps.h"
#include "units/tasks/TaskExecuter.h"
#include "units/spawn/DutySquads.h"
#include "engine/ui/InputField.h"
#include "ui/duty/incidentpanels/CallReport.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/radio/RadioBar.h"
#include "ui/duty/reinforcements/ReinforcementsList.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "foundation/updates/RoutineRunner.h"
#include "model/squads/PredefinedSquad.h"
#include "units/unit/Unit.h"
#include "units/unit/UnitStates.h"
#include "model/squads/Squad.h"
#include "model/people/PersonDetails.h"

using engine::Log;
using Mode = GameManager::GameMode;

namespace {

constexpr const char* kSaveName = "test_player";
// Frames any one wait may take before the run gives up: a screen that never
// comes is a fault of the game, not a reason to wait for ever.
constexpr int kMaxWaitFrames = 60000;
// Members hired at most in one management phase.
constexpr int kHiresPerManagement = 4;
// Squads a scenario's single management builds at most.
constexpr int kScenarioSquadRounds = 4;
// Squads on the roads a district takes before the city grows by another.
constexpr std::size_t kSquadsPerDistrict = 3;
// Game seconds between two orders: a quick player's pace.
constexpr float kOrderPause = 1.0f;
// Game seconds a squad whose orders went round in circles is left alone.
constexpr float kLoopRest = 30.0f;
// Game seconds a squad on a site stays idle before it has nothing to do
// there (its crew's check runs every 10 s).
constexpr float kIdleBeforeCallBack = 30.0f;
// Game seconds past the duty's time after which a person gives up the scenes
// still standing, with the ignore button of each one's panel: none of the
// squads can finish them (no seat for the injured, no officer left to take
// the suspects), and they would hold the duty open for ever.
constexpr float kGiveUpAfterOvertime = 1800.0f;

// The process's resident memory in kB (0 where /proc is missing).
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

GameManager* Duty(Mode mode) {
    GameManager* manager = GameManager::instance();
    return manager && manager->GetGameMode() == mode ? manager : nullptr;
}

// A shown button found by its widget path, pressed as a click would.
bool PressShown(const std::string& path) {
    auto* button = dynamic_cast<engine::Button*>(engine::UiSystem::Main().FindShown(path));
    if (!button || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

// Pop-up questions a person answers with the first option (the pop-up's own
// default: "yes" to the last story module of a loaded free game, the controls'
// first choice).
bool AnswerPopUp() {
    // A vertical question's option is a panel whose button fills it.
    return PressShown("VerticalPopUpWindow/PopUpOptionOne/Button") || PressShown("PopUpWindow/PopUpOptionOne") ||
           PressShown("Notifications/MainPanel/AcceptButton");
}

// Whether a line says something that puts the caller's place on the map.
bool Locates(const ConversationElement* line) {
    return line && line->actionOnEnd.raw.find("setlocation") != std::string::npos;
}

// How much a person wants to say an offered line: first what locates the
// caller (the line after which the caller's answer gives the place), then
// what asks more, and the call's end last.
int Preference(const ConversationElement* line) {
    if (!line) return 0;
    if (Locates(line)) return 3;
    for (const ConversationElement* next : line->answers)
        if (Locates(next)) return 3;
    if (line->id == "end" || line->actionOnEnd.raw.find("hangup") != std::string::npos) return 1;
    return 2;
}

// Whether the scene's incident is of the infected kind (its call tells of
// them, its list row shows them): the infected attack whoever comes, so a
// person sends the police alone, even before the site shows them.
bool OfInfected(const Scene& scene) {
    const std::shared_ptr<IncidentInstance> incident =
        scene.incidentScene ? scene.incidentScene->Incident() : nullptr;
    if (!incident || !incident->Type) return false;
    const std::vector<std::string>& kinds = incident->Type->type;
    return std::find(kinds.begin(), kinds.end(), "infected") != kinds.end();
}

// The services a scene asks for, as the flags' squad types: a zone's
// barricade, a story's scene with no service on its icon, shows its
// infected, whom only the police can fight.
std::vector<ManagementObject::ObjectType> SquadTypes(int flags) {
    using Type = ManagementObject::ObjectType;
    std::vector<Type> services;
    if (flags & static_cast<int>(SceneType::POLICE)) services.push_back(Type::POLICE);
    if (flags & static_cast<int>(SceneType::MEDICAL)) services.push_back(Type::MEDICAL);
    if (flags & static_cast<int>(SceneType::FIRE)) services.push_back(Type::FIRE);
    return services;
}

std::vector<ManagementObject::ObjectType> ServicesAsked(const Scene& scene) {
    const IncidentScene* model = scene.incidentScene.get();
    if (OfInfected(scene)) return {ManagementObject::ObjectType::POLICE};
    const SceneHints* hints = model && !model->spawnedByCall && !model->isCallerScene ? model->sceneHints() : nullptr;
    return SquadTypes(TestPlayer::ServicesAsked(scene.sceneType(), hints ? &hints->Hints() : nullptr));
}

// Whether a tutorial is on: its script runs on the manager's runner.
bool TutorialRunning() {
    TutorialManager* tutorials = TutorialManager::instance();
    return tutorials && tutorials->GetTaskExecuter() && tutorials->GetTaskExecuter()->HasAnyTask();
}

// What the shown step of a running tutorial waits for from the player.
enum class TutorialStep { NONE, CONFIRM, MAP_OBJECT, FRAMED, TEXT };

TutorialStep ShownTutorialStep(engine::Button** confirm, engine::Widget** target) {
    TutorialManager* tutorials = TutorialManager::instance();
    if (!TutorialRunning() || !tutorials->tutorialObj || !tutorials->tutorialObj->activeInHierarchy())
        return TutorialStep::NONE;
    // The step the script waits on is the runner's innermost task.
    const std::shared_ptr<ITask>& task = tutorials->GetTaskExecuter()->CurrentTask();
    *confirm = tutorials->confirmButton.get();
    if (task && TaskExecuter::IsExactly<ClickConfirmButtonTask>(*task)) return *confirm ? TutorialStep::CONFIRM : TutorialStep::NONE;
    if (auto* focus = dynamic_cast<FocusOnRect*>(task.get())) {
        if (focus->showConfirmButton) return *confirm ? TutorialStep::CONFIRM : TutorialStep::NONE;
        std::shared_ptr<engine::Widget> rect = focus->rect.lock();
        if (!rect || rect->destroyed()) return TutorialStep::NONE;
        *target = rect.get();
        // A map object (a squad's label, a scene) is framed by a click
        // target over it; a button or a row by itself.
        return rect->name == "Object_To_Highlight" ? TutorialStep::MAP_OBJECT : TutorialStep::FRAMED;
    }
    // A text alone asks for something on the map (an incident's marker
    // clicked) or waits on the game.
    return tutorials->Panel && tutorials->Panel->Text && !tutorials->Panel->Text->text.empty() ? TutorialStep::TEXT
                                                                                              : TutorialStep::NONE;
}

std::string TutorialStepKey(TutorialStep step) {
    TutorialManager* tutorials = TutorialManager::instance();
    if (!tutorials) return "";
    const std::string text = tutorials->Panel && tutorials->Panel->Text ? tutorials->Panel->Text->text : "";
    return tutorials->runningTutorial + "|" + std::to_string(static_cast<int>(step)) + "|" + text;
}

// A person's moment between two steps (a panel opening, a pop-up coming),
// counted in the game loop's frames, 60 to the second as a headless run
// steps: never on a clock, so a run plays the same on any machine and load.
engine::Routine Pause(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int frame = 0; frame < frames; ++frame) co_yield nullptr;
}

// A click at a point of the interface (its screen rectangles' space, y up),
// handed to the interface as the window hands it a press: the mouse's
// pointer (-1), or pointer 1 for the right button, which the interface
// reports by its number.
engine::Routine Click(engine::Vector2 at, bool right) {
    const int pointer = right ? 1 : -1;
    engine::UiSystem& ui = engine::UiSystem::Main();
    ui.PointerMove(pointer, at);
    co_yield nullptr;
    ui.PointerDown(pointer, at);
    co_yield nullptr;
    co_yield nullptr;
    ui.PointerUp(pointer, at);
    co_yield nullptr;
}

class Player {
public:
    Player(std::string game, int duties, std::string difficulty = {})
        : game_(std::move(game)),
          difficulty_(std::move(difficulty)),
          duties_(duties),
          looksDraw_(static_cast<std::uint32_t>(DevSection<IncidentsConfig>().seed)),
          selectionDraw_(static_cast<std::uint32_t>(DevSection<IncidentsConfig>().seed) ^ 0x5e1ec7u) {}

    static engine::Routine Run(std::shared_ptr<Player> self) { co_yield self->Play(); }

private:
    std::string game_;
    // A packaged scenario's difficulty button ("EASY", "NORMAL", "HARD"); empty
    // for a city's free game or the campaign.
    std::string difficulty_;
    int duties_;
    int played_ = 0;
    // Start districts turned down so far (the game goes back to the menu
    // from one with too few roads, and a person then picks the next).
    std::size_t retries_ = 0;
    bool loggedTutorials_ = false;
    // Management bought districts: the city loads again.
    bool districtsAdded_ = false;
    // The tutorial step tried last and how often: a step that does not go
    // on after a few tries of what it asks is skipped as a person skips it.
    std::string tutorialStep_;
    int tutorialTries_ = 0;
    // A tutorial whose step would not go on even after "Skip tutorials":
    // the player leaves it alone and plays on.
    std::string abandoned_;
    // Frames a running tutorial has asked nothing of the player: it waits
    // on the game (a squad's arrival, a call), which the player then plays.
    int tutorialQuiet_ = 0;
    DispatcherAI ai_;
    DispatcherResources pool_;
    float sinceOrder_ = 0;
    bool stalled_ = false;
    // Squads called back from a standing scene, and the scene (compared,
    // never followed).
    std::vector<std::pair<const Unit*, const Scene*>> calledBack_;
    // Squads the player sent to a standing scene, and the scene: while one
    // is on its way there the rules give it no order (they had not offered
    // it that scene, so their next pass would call it back to its post).
    std::vector<std::pair<const Unit*, ISceneMarker*>> sentTo_;
    // Squads seen idle on a scene's site, with the duty time first seen so:
    // a squad just arrived has nobody out yet, so only one idle for a while
    // has nothing it can do there.
    std::vector<std::pair<const Squad*, float>> idleSince_;
    // Squads left to their work after their orders went round in circles,
    // with the duty time they come back at.
    std::vector<std::pair<std::shared_ptr<IDispatchedUnit>, float>> resting_;
    // The scenes and services a ready-made squad was bought for (compared,
    // never followed).
    std::vector<std::pair<const Scene*, ManagementObject::ObjectType>> helped_;
    // What a person opens now and then besides giving orders. The game's
    // seed draws which of them a duty (or a management) takes and when: the
    // census's games differ, and each plays the same way again.
    enum class Look { STATIONS, REINFORCEMENTS, SEARCH, RADIO };
    std::mt19937 looksDraw_;
    // This duty's looks with the duty time each is due at, soonest first.
    std::vector<std::pair<float, Look>> looks_;
    // The scenes whose open report was drawn for (written or not).
    std::set<std::string> reportsDrawn_;
    // The standing scenes whose panel offered no ignore button this duty
    // (compared, never followed).
    std::set<const Scene*> givenUp_;
    // What a person does now and then with the squads' selection: a control
    // group made (Ctrl and its digit) and called up later by its digit, and a
    // click on a squad the weather holds, to hear why it stands. Drawn apart
    // from the looks, so theirs stay as they were.
    enum class Selecting { GROUP, CALL_GROUP, WEATHER_HELD, DEPLOY };
    std::mt19937 selectionDraw_;
    // This duty's: the time its group is made and called up (below 0: none),
    // the group's digit, whether a squad the weather holds is clicked.
    float groupAt_ = -1, callAt_ = -1, deployAt_ = -1;
    int groupDigit_ = 1;
    bool clickWeatherHeld_ = false;
    // How often each kind of field station was set up in this game.
    std::map<PoiType, int> stationsSetUp_;
    // Where the game's scenes lay, by the services they asked for and
    // whether on the water (each scene once): where the squads are posted
    // for the next duty.
    std::map<std::pair<ManagementObject::ObjectType, bool>, std::vector<engine::Vector2>> scenesSeen_;
    std::set<const Scene*> scenesCounted_;
    // The districts the city had when those scenes came.
    std::size_t districtsSeen_ = 0;

    bool Campaign() const { return game_ == "campaign"; }
    bool Scenario() const { return !difficulty_.empty(); }

    void Fail(const std::string& what) {
        Log::Error("Test player stopped: " + what);
        engine::Engine::RequestQuit(1);
    }

    void LogPackaged() {
        for (const std::string& id : ScenarioEvent::eventsIds()) Log::Info("Packaged special event: " + id);
        for (const AchievementID& id : AchievementsConfig::allAchievements()) Log::Info("Packaged achievement: " + id.Id());
    }

    void LogTutorials() {
        TutorialManager* tutorials = TutorialManager::instance();
        if (loggedTutorials_ || !tutorials) return;
        loggedTutorials_ = true;
        for (const auto& tutorial : tutorials->GetTutorials())
            if (tutorial) Log::Info("Packaged tutorial: " + tutorial->Id());
    }

    void Start() {
        GameStateManager* manager = GameStateManager::instance();
        if (!manager) throw std::runtime_error("no game-state manager");
        if (Campaign()) {
            SetNewCampaign();
            return;
        }
        std::shared_ptr<DistrictsData> city = StartSteps::ReadPackagedDistricts(game_);
        if (!city) throw std::runtime_error("no packaged city '" + game_ + "'");
        // The play menu's free game at a stage the player has (FreeGameStage),
        // from a start district the games' seed picks, so the census's games
        // start all over the city, with the neighbours the stage's minimum of
        // career points asks for (StartDistricts).
        const std::vector<std::shared_ptr<DistrictBounds>> districts = city->Districts();
        if (districts.empty()) throw std::runtime_error("the city '" + game_ + "' has no districts");
        const int32_t seed = DevSection<IncidentsConfig>().seed;
        const auto pick = (static_cast<std::size_t>(seed < 0 ? -seed : seed) + retries_) % districts.size();
        const LevelDataCareerStage stage = FreeGameStage(seed);
        const CareerStage* milestone = nullptr;
        for (const CareerStage& m : DevSection<CareerConfig>().milestones)
            if (m.Type == stage) milestone = &m;
        const bool validated = DevSection<ValidationConfig>().validateDistricts;
        std::vector<std::shared_ptr<DistrictBounds>> chosen;
        for (std::size_t i : TestPlayer::StartDistricts(districts, pick,
                                                        validated && milestone ? milestone->minToSpendCareerPoints : 0,
                                                        milestone ? milestone->initialCareerPoints : 0))
            chosen.push_back(districts[i]);
        std::shared_ptr<DistrictsData> startArea = PlayMenu::BuildStartingAreas(chosen, *city, city->name);
        if (!startArea) throw std::runtime_error("no starting area for the city '" + game_ + "'");
        std::string names;
        for (const auto& d : chosen) names += (names.empty() ? "" : ", ") + d->Name();
        Log::Info(fmt::format("Test player starts on {0}", names));
        NewGameChoices::Current().difficultySelected = LevelDataDificulty::NORMAL;
        Customise(seed);
        auto start = std::make_shared<StartOnNewCityArea>(startArea, city, stage);
        manager->SetState(std::make_shared<ManagementState>(start, false, ManagementState::GAMEPLAY_SCENE));
    }

    // What a person switches in the customise window before a free game: on
    // even seeds the 911 calls (off by default), so that the census's games
    // ring them too (three among two hundred calls the queue plays once
    // each); the window's other choices stay as they open.
    static void Customise(int32_t seed) {
        if (seed <= 0 || seed % 2 != 0) return;
        NewGameChoices::Current().enable911Calls = true;
        Log::Info("Test player switches the 911 calls on");
    }

    static LevelDataCareerStage FreeGameStage(int32_t seed) {
        const std::shared_ptr<ProgressData> progress = GameSaves::LoadGlobalProgress();
        const CareerConfig& career = DevSection<CareerConfig>();
        return TestPlayer::FreeGameStage(seed, progress ? progress->maxUnlockedCareerStage : LevelDataCareerStage::JUNIOR,
                                         career.entryCareerStage, career.unlockAllCareerStages);
    }

    // A packaged scenario started as a person starts it from the main menu:
    // the scenarios button, the scenario's row, the difficulty (the view
    // chooses the districts), START; a duty-based scenario has its medals
    // chosen by the view and a START of its own. The controls question that
    // follows is answered while the wait goes on. ok: the game left the menu.
    engine::Routine StartScenario(std::shared_ptr<bool> ok) {
        const auto view = [] {
            return PlayMenu::instatnce ? PlayMenu::instatnce->districtsViewPanel.scenarioView : nullptr;
        };
        co_yield WaitFor("the scenarios button", [] { return PressShown("MainPanel/ScenariosBtn"); }, ok);
        if (!*ok) co_return;
        const std::string row = "ScenariosPanel/Scroll/Rows/" + game_;
        co_yield WaitFor("the scenario's row", [&row] { return PressShown(row); }, ok);
        if (!*ok) co_return;
        co_yield WaitFor("the scenario's view", [&view] { return view() && view()->data; }, ok);
        if (!*ok) co_return;
        const bool dutyBased = view()->data->isDutyBased;
        const std::string difficulty = "DifficultyInfo/" + difficulty_;
        if (!dutyBased) {
            co_yield WaitFor("the scenario's difficulty", [&difficulty] { return PressShown(difficulty); }, ok);
            if (!*ok) co_return;
        }
        co_yield WaitFor("the scenario's districts", [&view] {
            return view() && !view()->cSetDistrictWait.IsRunning() && !view()->ChosenDistricts().empty();
        }, ok);
        if (!*ok) co_return;
        const std::string start = dutyBased ? "ScenarioView/Side/StartDutyBasedBtn" : "ScenarioView/Side/StartBtn";
        co_yield WaitFor("the scenario's start", [&start] { return PressShown(start); }, ok);
        if (!*ok) co_return;
        co_yield WaitFor("the scenario's game", [] {
            GameStateManager* states = GameStateManager::instance();
            return states && !dynamic_cast<MainMenuState*>(states->CurrentState());
        }, ok);
    }

    // The game's start: a scenario's from the menu, a city's or the campaign's at once.
    engine::Routine StartGame(std::shared_ptr<bool> ok) {
        if (Scenario()) {
            co_yield StartScenario(ok);
            co_return;
        }
        Start();
        *ok = true;
    }

    // Waits until `ready` holds, answering pop-up questions meanwhile; false
    // (and the run stopped) when it never does.
    template <class Ready>
    engine::Routine WaitFor(const char* what, Ready ready, std::shared_ptr<bool> ok) {
        for (int frame = 0; frame < kMaxWaitFrames; ++frame) {
            if (ready()) {
                *ok = true;
                co_return;
            }
            if (TutorialAsks()) {
                co_yield PlayTutorialStep();
                continue;
            }
            if (frame % 30 == 29 && !TutorialHoldsPlay()) AnswerPopUp();
            co_yield nullptr;
        }
        *ok = false;
        Fail(std::string("waited in vain for ") + what);
    }

    engine::Routine Play() {
        Log::Info(fmt::format("Test player plays {0} for {1} duties", game_, duties_));
        LogPackaged();
        auto ok = std::make_shared<bool>(false);
        co_yield StartGame(ok);
        if (!*ok) co_return;
        while (played_ < duties_) {
            co_yield WaitFor("the loading screen's start", [] {
                GameStateManager* states = GameStateManager::instance();
                return DutySwitch::Screens().LoadingStartButtonReady() ||
                       (states && dynamic_cast<MainMenuState*>(states->CurrentState()));
            }, ok);
            if (!*ok) co_return;
            if (!DutySwitch::Screens().LoadingStartButtonReady()) {
                // Back in the menu before the first duty: the start was
                // turned down; the next district is tried, as a person would.
                if (Campaign() || Scenario() || played_ > 0 || ++retries_ > 8) {
                    Fail("the game went back to the main menu");
                    co_return;
                }
                Log::Info("Test player: the start was turned down, it picks another district");
                co_yield Pause(1.0f);
                Start();
                continue;
            }
            DutySwitch::Screens().PressLoadingStartButton();
            co_yield WaitFor("management", [] { return Duty(Mode::MANAGEMENT) && ManagementController::instance(); }, ok);
            if (!*ok) co_return;
            co_yield Pause(2.0f);
            LogTutorials();
            co_yield FinishTutorials();
            // Districts bought in management load the city again, and
            // management begins anew on the grown city.
            for (int round = 0; round < 3; ++round) {
                districtsAdded_ = false;
                co_yield Manage();
                if (!districtsAdded_) break;
                co_yield WaitFor("management on the grown city",
                                 [] { return Duty(Mode::MANAGEMENT) && ManagementController::instance(); }, ok);
                if (!*ok) co_return;
                co_yield Pause(2.0f);
                co_yield FinishTutorials();
            }
            co_yield FinishTutorials();
            // The management's start, pressed until the duty runs (a tip or
            // the deployment may take the first press).
            int presses = 0;
            co_yield WaitFor("the duty", [&presses] {
                if (Duty(Mode::DUTY)) return true;
                if (++presses % 120 == 1 && Duty(Mode::MANAGEMENT)) DutySwitch::Screens().StartDuty();
                return false;
            }, ok);
            if (!*ok) co_return;
            Log::Info(fmt::format("Test player: duty {0} started", played_ + 1));
            co_yield PlayDuty();
            if (stalled_) break;
            co_yield WaitFor("the duty summary", [] {
                DutySummary* summary = DutySummary::instance();
                return summary && summary->Visible();
            }, ok);
            if (!*ok) co_return;
            ++played_;
            co_yield Pause(1.0f);
            co_yield FinishTutorials();
            DutySummary* summary = DutySummary::instance();
            const DutySummaryState state = summary ? summary->summaryState : DutySummaryState::NONE;
            Log::Info(fmt::format("Test player: duty {0} ended state={1} memoryKb={2}", played_, Name(state),
                                  ResidentKb()));
            if (state == DutySummaryState::CONGRATS) {
                // The game won: a person leaves by the summary's exit, which
                // closes a campaign on its last scene and the credits.
                if (summary && summary->exitButton) {
                    Log::Info("Test player: exit pressed on the congratulations");
                    summary->exitButton->Press();
                    // The campaign's closing screen goes on by its continue button.
                    bool continued = false;
                    co_yield WaitFor("the main menu after the won game", [&continued] {
                        GameStateManager* states = GameStateManager::instance();
                        if (states && dynamic_cast<MainMenuState*>(states->CurrentState())) return true;
                        auto* next = dynamic_cast<engine::Button*>(
                            engine::UiSystem::Main().FindShown("LastDutyFinalCanvas/FinalScreen/ContinueBtn"));
                        if (next && !continued) {
                            Log::Info("Test player: continue pressed on the closing screen");
                            next->Press();
                            continued = true;
                        }
                        return false;
                    }, ok);
                    if (!*ok) co_return;
                }
                break;
            }
            if (state == DutySummaryState::GAMEOVER) break;
            // Closed after the last duty too: a duty's mails (its story
            // modules' among them) come with the management after it.
            DutySwitch::Screens().CloseSummary();
            co_yield Pause(2.0f);
            // A promotion's district view (a campaign's next stage, or a free
            // game that must grow), taken as a person takes it.
            if (DutySwitch::Screens().DistrictViewActive()) {
                co_yield TakeDistrictView(ok);
                if (!*ok) co_return;
            }
            co_yield WaitFor("the next duty's management", [] { return Duty(Mode::MANAGEMENT) != nullptr; }, ok);
            if (!*ok) co_return;
            co_yield Pause(2.0f);
            if (played_ >= duties_) break;
            // Saved as the escape menu saves, and loaded back as its load window does.
            if (!GameSaves::Save(kSaveName, false, kSaveName)) {
                Fail("the game was not saved");
                co_return;
            }
            const std::string path = GameSaves::savePath;
            Log::Info("Test player: saved and loads " + path);
            co_yield Pause(0.5f);
            GameSaves::LoadSave(path, nullptr, false);
        }
        Log::Info(fmt::format("Test player finished: {0} duties of {1}", played_, game_));
        engine::Engine::RequestQuit(0);
    }

    // ---- the add-districts view

    // The shown add-districts view, once its districts are drawn and take clicks.
    static DistrictsViewAddPanel* ReadyDistrictView() {
        auto* view = dynamic_cast<DistrictsViewAddPanel*>(DistrictsViewPanel::Current());
        if (!view || !view->IsActive() || !view->loaded || DistrictsViewPanel::spawnDistrictsWaitingForResult ||
            !view->districtsViewport)
            return nullptr;
        return view;
    }

    // Whether every district the view offers shows its area on the map.
    static bool OfferedDrawn(const DistrictsViewAddPanel& view) {
        for (const DistrictDataTag* tag : view.availableDistricts)
            if (tag && tag->TagState() == DistrictTagState::Enabled && tag->area && !tag->area->activeInHierarchy())
                return false;
        return true;
    }

    // The cheapest district the view offers (next to the held ones) that the
    // points left cover, where its map shows it; none.
    static DistrictDataTag* CheapestOffered(const DistrictsViewAddPanel& view, engine::Vector2* at) {
        DistrictDataTag* best = nullptr;
        for (DistrictDataTag* tag : view.availableDistricts) {
            if (!tag || !tag->DistrictsData || tag->TagState() != DistrictTagState::Enabled) continue;
            const int32_t cost = tag->DistrictsData->CareerPoints();
            if (cost > view.AvailableCareerPoints() || (best && cost >= best->DistrictsData->CareerPoints())) continue;
            const std::optional<engine::Vector2> point = view.districtsViewport->WindowPointOf(tag->DistrictsData->Name());
            if (!point) continue;
            best = tag;
            *at = *point;
        }
        return best;
    }

    // A left click at a window pixel, as the window hands the game the mouse
    // (the district map takes its clicks through its own camera, while the
    // interface's pointer is over its picture: the interface's clicks moved
    // that pointer too, so it is brought there as well).
    static engine::Routine MouseClick(engine::Vector2 at) { return TestPlayer::MouseClick(at); }

    // The add-districts view as a person takes it: in a free game the
    // cheapest district on offer is clicked on the map, again while START
    // stays off (a game that must grow spends until too few points are left),
    // then START; a campaign's view has its new stage chosen and asks only for
    // START. The city then loads again behind the loading screen, whose start
    // is pressed. A free game's view with nothing to buy is cancelled.
    // ok: false (and the run stopped) when a screen never comes.
    engine::Routine TakeDistrictView(std::shared_ptr<bool> ok) {
        co_yield WaitFor("the add-districts view's districts", [] { return ReadyDistrictView() != nullptr; }, ok);
        if (!*ok) co_return;
        // The districts on offer come up one after another, the farther
        // later: a person waits until they all show before choosing (read at
        // once, only the nearest were there to click).
        co_yield WaitFor("the offered districts drawn", [] {
            DistrictsViewAddPanel* shown = ReadyDistrictView();
            return !shown || OfferedDrawn(*shown);
        }, ok);
        if (!*ok) co_return;
        DistrictsViewAddPanel* view = ReadyDistrictView();
        const bool campaign = view->IsCampaing();
        for (int click = 0; !campaign && click < 12; ++click) {
            co_yield FollowTutorial();
            view = ReadyDistrictView();
            if (!view) break;
            const bool added = static_cast<int32_t>(view->ChosenDistricts().size()) > view->InitialDistrictsCount();
            if (added && view->StartEnabled()) break;
            engine::Vector2 at;
            DistrictDataTag* tag = CheapestOffered(*view, &at);
            if (!tag) break;
            // What the pointer meets there (the map's own picture, or what covers it).
            engine::UiSystem& ui = engine::UiSystem::Main();
            const engine::Widget* over = ui.Raycast({at.x, static_cast<float>(ui.screenSize().y) - at.y});
            Log::Info(fmt::format("Test player buys the district {0} for {1} career points (under the pointer: {2}{3})",
                                  tag->DistrictsData->Name(), tag->DistrictsData->CareerPoints(),
                                  over ? over->name : std::string("nothing"),
                                  PopUpWindow::IsPopUpWindowActive() ? ", a pop-up is open" : ""));
            co_yield MouseClick(at);
            if (DistrictsViewAddPanel* shown = ReadyDistrictView())
                Log::Info(fmt::format("Test player: {0} districts chosen, {1} points left, the district's state {2}, "
                                      "clicked {3}, pointer over the map {4}",
                                      shown->ChosenDistricts().size(), shown->AvailableCareerPoints(),
                                      static_cast<int>(tag->TagState()),
                                      shown->districtsViewport->viewportCamera &&
                                              shown->districtsViewport->viewportCamera->currentTag
                                          ? shown->districtsViewport->viewportCamera->currentTag->name
                                          : std::string("none"),
                                      shown->districtsViewport->image && shown->districtsViewport->image->IsMouseOver));
        }
        co_yield FollowTutorial();
        view = ReadyDistrictView();
        if (!view) {
            *ok = false;
            Fail("the add-districts view went away");
            co_return;
        }
        const bool added = static_cast<int32_t>(view->ChosenDistricts().size()) > view->InitialDistrictsCount();
        if (!campaign && (!added || !view->StartEnabled())) {
            Log::Warning(fmt::format("Test player cancels the add-districts view: {0}",
                                     added ? view->StartInfoKey() : std::string("no district it can pay for")));
            if (view->cancelBtn && view->cancelBtn->IsInteractable()) co_yield Click(view->cancelBtn->screenRect().center(), false);
            *ok = true;
            co_return;
        }
        if (!view->startBtn || !view->startBtn->IsInteractable()) {
            *ok = false;
            Fail("the add-districts view's START is off");
            co_return;
        }
        Log::Info(fmt::format("Test player starts on {0} districts", view->ChosenDistricts().size()));
        co_yield Click(view->startBtn->screenRect().center(), false);
        // A click an overlay took is tried again, as a person clicks again.
        int frames = 0;
        co_yield WaitFor("the loading screen's start", [&frames] {
            if (++frames % 600 == 0)
                if (DistrictsViewAddPanel* shown = ReadyDistrictView(); shown && shown->startBtn) shown->startBtn->Press();
            return DutySwitch::Screens().LoadingStartButtonReady();
        }, ok);
        if (!*ok) co_return;
        DutySwitch::Screens().PressLoadingStartButton();
        districtsAdded_ = true;
    }

    // The steps a running tutorial asks for now, done before the player goes on.
    engine::Routine FollowTutorial() {
        for (int step = 0; step < 12 && TutorialAsks(); ++step) co_yield PlayTutorialStep();
    }

    // ---- tutorials

    // Whether the player should do what a running tutorial asks first: a
    // person follows its steps and only plays on while it waits on the game.
    bool TutorialAsks() {
        engine::Button* confirm = nullptr;
        engine::Widget* target = nullptr;
        const TutorialStep step = ShownTutorialStep(&confirm, &target);
        TutorialManager* tutorials = TutorialManager::instance();
        const bool left = tutorials && !abandoned_.empty() && tutorials->runningTutorial == abandoned_;
        // A text alone is acted on once; then it waits on the game.
        const bool done = step == TutorialStep::TEXT && TutorialStepKey(step) == tutorialStep_;
        if (step != TutorialStep::NONE && !left && !done) {
            tutorialQuiet_ = 0;
            return true;
        }
        if (TutorialRunning() && !left) ++tutorialQuiet_;
        else tutorialQuiet_ = 0;
        return false;
    }

    // While a tutorial runs and for a moment after each of its steps, the
    // player waits for its next step before playing on.
    bool TutorialHoldsPlay() const { return TutorialRunning() && tutorialQuiet_ < 300; }
    // Whether the running tutorial is one the player has left.
    bool Stalled() const {
        TutorialManager* tutorials = TutorialManager::instance();
        return tutorials && !abandoned_.empty() && tutorials->runningTutorial == abandoned_;
    }

    // One step of the running tutorial, done as its text asks once read: its
    // OK pressed, the framed map object clicked (the right button when the
    // left did not take it: a squad is sent with a right press), the framed
    // button or row clicked; a step that does not go on after a few tries is
    // left with "Skip tutorials".
    // stalled: the tutorial has asked nothing for a while and holds the
    // clock stopped; its OK is what a person tries.
    engine::Routine PlayTutorialStep(bool stalled = false) {
        co_yield Pause(1.5f);
        TutorialManager* tutorials = TutorialManager::instance();
        engine::Button* confirm = nullptr;
        engine::Widget* target = nullptr;
        TutorialStep step = ShownTutorialStep(&confirm, &target);
        if (stalled && TutorialRunning()) {
            confirm = tutorials->confirmButton.get();
            step = confirm && confirm->activeInHierarchy() ? TutorialStep::CONFIRM : TutorialStep::NONE;
            tutorialQuiet_ = 0;
            if (step == TutorialStep::NONE) {
                // Nothing to press: the tutorial is left, as "Skip tutorials" leaves it.
                Log::Warning(fmt::format("Test player skips the tutorials: {0} stopped the clock and shows nothing",
                                         tutorials->runningTutorial));
                abandoned_ = tutorials->runningTutorial;
                tutorials->AbortTutorial();
                co_return;
            }
        }
        if (!tutorials || step == TutorialStep::NONE) co_return;
        const std::string text = tutorials->Panel && tutorials->Panel->Text ? tutorials->Panel->Text->text : "";
        const std::string key = TutorialStepKey(step);
        tutorialTries_ = key == tutorialStep_ ? tutorialTries_ + 1 : 0;
        tutorialStep_ = key;
        if (tutorialTries_ >= 6) {
            Log::Warning(fmt::format("Test player skips the tutorials: {0}'s step \"{1}\" did not go on",
                                     tutorials->runningTutorial, text.substr(0, 60)));
            abandoned_ = tutorials->runningTutorial;
            if (tutorials->SkipTutorialButton && tutorials->SkipTutorialButton->activeInHierarchy())
                tutorials->SkipTutorialButton->Press();
            else
                tutorials->AbortTutorial();
            tutorialTries_ = 0;
            co_return;
        }
        Log::Info(fmt::format("Test player tutorial {0}: {1} \"{2}\"", tutorials->runningTutorial,
                              step == TutorialStep::CONFIRM      ? "confirms"
                              : step == TutorialStep::MAP_OBJECT ? (tutorialTries_ % 2 ? "right-clicks the framed object"
                                                                                       : "clicks the framed object")
                              : step == TutorialStep::FRAMED     ? "clicks the framed part"
                                                                 : "clicks the incident",
                              text.substr(0, 60)));
        switch (step) {
            case TutorialStep::CONFIRM:
                if (confirm->IsInteractable()) confirm->Press();
                break;
            case TutorialStep::MAP_OBJECT:
                co_yield Click(target->screenRect().center(), tutorialTries_ % 2 == 1);
                break;
            case TutorialStep::FRAMED:
                co_yield Click(target->screenRect().center(), false);
                break;
            case TutorialStep::TEXT: {
                // The newest scene's marker, clicked as its tag's click opens its panel.
                Scene* newest = nullptr;
                if (Duty(Mode::DUTY))
                    for (ISceneMarker* marker : DutyServices::Incidents().Scenes())
                        if (auto* scene = dynamic_cast<Scene*>(marker)) newest = scene;
                if (newest)
                    newest->OnClick(true);
                else if (confirm && confirm->activeInHierarchy() && confirm->IsInteractable())
                    // A text about a screen (the summary's) is read and its OK pressed.
                    confirm->Press();
                break;
            }
            case TutorialStep::NONE:
                break;
        }
    }

    // Plays the running tutorials to their end, or until one waits on the
    // game for a while (management's tours run to their end by clicks alone).
    engine::Routine FinishTutorials() {
        for (int frame = 0; frame < kMaxWaitFrames && TutorialRunning(); ++frame) {
            if (TutorialAsks()) {
                co_yield PlayTutorialStep();
                continue;
            }
            if (!TutorialHoldsPlay()) co_return;
            co_yield nullptr;
        }
    }

    // ---- management

    // The mail panel opened and every mail that asks answered with one of its
    // replies; ok turns false when the panel went away under the answers.
    engine::Routine AnswerMails(std::shared_ptr<bool> ok) {
        if (PressShown("InfoButtons/MailPanelButton")) {
            co_yield Pause(1.0f);
            co_yield FinishTutorials();
            if (MailPanel* mails = MailPanel::instance())
                for (MailLabel* row : mails->Rows()) {
                    if (!row || !row->mail || row->mail->usedOption != 0) continue;
                    row->ButtonAction();
                    co_yield Pause(0.5f);
                    if (!MailPanel::instance()) {
                        *ok = false;
                        co_return;
                    }
                    // Each offered reply as likely as another, as the seed
                    // draws it: people answer the same mail both ways.
                    std::vector<engine::Button*> offered;
                    for (const auto& answer : row->answerButtons)
                        if (answer && answer->IsInteractable()) offered.push_back(answer.get());
                    if (!offered.empty()) {
                        const std::size_t pick = looksDraw_() % offered.size();
                        Log::Info(fmt::format("Test player answers mail {0} with reply {1}", row->mail->id, pick + 1));
                        offered[pick]->Press();
                        co_yield Pause(0.5f);
                    }
                    if (!MailPanel::instance()) {
                        *ok = false;
                        co_return;
                    }
                }
        }
    }

    // Whether the squads on the roads could cover one district more, at
    // kSquadsPerDistrict each: a district more brings its incidents at once,
    // and on a wide city (a district a municipality) the first five squads
    // spread over two lose their second duty to scenes nobody reaches in time.
    static bool SquadsCoverAnotherDistrict(const LevelData& game) {
        const std::size_t districts = game.districtsData ? game.districtsData->areas.size() : 0;
        const auto onRoads = std::count_if(game.squads.begin(), game.squads.end(), [](const auto& squad) {
            return squad && squad->VehicleType() && !squad->VehicleType()->IsWaterRoadVehicle() && !squad->members.empty();
        });
        return static_cast<std::size_t>(onRoads) >= kSquadsPerDistrict * (districts + 1);
    }

    // Between duties: the panels looked over, every mail that asks is answered with one
    // of its replies, then a squad built, members hired and vehicles bought
    // while each leaves half the money for the duty's costs.
    engine::Routine Manage() {
        ManagementController* management = ManagementController::instance();
        if (!management) co_return;
        // The city grown first, as far as the career points go and the
        // squads cover it: by the view a game that must grow opens itself,
        // or by the districts panel's add-district button, which is on while
        // a neighbour is affordable.
        const bool covered = LevelDataHelper::GetLevelData() && SquadsCoverAnotherDistrict(*LevelDataHelper::GetLevelData());
        if (!DutySwitch::Screens().DistrictViewActive() && covered && PressShown("InfoButtons/DistrictsPanelButton")) {
            co_yield Pause(1.0f);
            co_yield FinishTutorials();
            if (PressShown("AddDistrict/AddDistrictButton")) co_yield Pause(1.0f);
        }
        if (DutySwitch::Screens().DistrictViewActive()) {
            auto ok = std::make_shared<bool>(false);
            co_yield TakeDistrictView(ok);
            if (!*ok || districtsAdded_) co_return;
        }
        if (!ManagementController::instance()) co_return;
        // A look at each panel first: the duty's objectives, its weather,
        // the statistics, the districts and the facilities.
        for (const char* panel : {"InfoButtons/ObjectivesPanelButton", "InfoButtons/WeatherPanelButton",
                                  "InfoButtons/StatisticsPanelButton", "InfoButtons/DistrictsPanelButton",
                                  "InfoButtons/FacilitiesPanelButton"}) {
            if (!PressShown(panel)) continue;
            co_yield Pause(1.0f);
            co_yield FinishTutorials();
            if (!ManagementController::instance()) co_return;
        }
        PostSquads();
        auto mailsOk = std::make_shared<bool>(true);
        co_yield AnswerMails(mailsOk);
        if (!*mailsOk) co_return;
        // A free game builds one squad a management. A scenario is a single
        // duty whose budget has no later duty to be kept for: a person builds
        // squads there while the money covers one, each still leaving half of
        // it for the reinforcements the duty may call for.
        std::shared_ptr<LevelData> game;
        for (int round = 0; round < (Scenario() ? kScenarioSquadRounds : 1); ++round) {
            co_yield BuildNewSquad();
            game = LevelDataHelper::GetLevelData();
            management = ManagementController::instance();
            if (!game || !management) co_return;
            if (!EquipSquads(*game, *management)) break;
        }
        auto affordable = [&game](const IBuyable& item) { return Affordable(*game, item); };
        // Now and then (as the seed draws it), as gear unlocks, one officer
        // still in the first kit gets the cheapest police gear the shop
        // offers (a taser stuns where the pistol wounds), picked on the member
        // as the gear shop asks; a game whose officers keep the first kit
        // hears them ask for better.
        const std::shared_ptr<GearType> gear =
            looksDraw_() % 2 == 0 ? CheapestPoliceGear(*game, affordable) : nullptr;
        std::shared_ptr<TeamMember> officer;
        for (const auto& m : game->members)
            if (gear && !officer && m && m->isHuman && m->type == ManagementObject::ObjectType::POLICE &&
                m->assignedSquad.lock() && (!m->equippedGear || m->equippedGear->ofTypeId == "ge_basic"))
                officer = m;
        if (officer) {
            Log::Info(fmt::format("Test player buys gear {0} for {1}", gear->Id, gear->GetPrice()));
            management->SelectGear(officer->assignedSquad.lock(), officer);
            management->Buy(gear);
        }
        co_yield HireDispatcher();
    }

    // What the money keeps in hand after a purchase: as much again as it costs.
    static bool Affordable(const LevelData& game, const IBuyable& item) {
        return item.GetPrice() > 0 && item.GetPrice() * 2 <= game.Money() && LevelDataHelper::CanBuy(item);
    }

    // The squad built without a vehicle gets one, and free seats get members,
    // each leaving half the money; true when a vehicle was bought.
    bool EquipSquads(LevelData& game, ManagementController& management) {
        auto affordable = [&game](const IBuyable& item) { return Affordable(game, item); };
        // A purchase goes to the squad picked first, as the shop refuses one
        // with no squad picked: a vehicle to a squad that has none (the one
        // it builds), then a member to a squad of its service with a free
        // seat. A squad with a vehicle and nobody in it cannot go on duty, so
        // a vehicle is bought only while a member of its service is still
        // affordable after it, and such a squad is manned first.
        std::shared_ptr<Squad> carless;
        for (const auto& squad : game.squads)
            if (squad && !squad->VehicleType()) carless = squad;
        auto memberAfter = [&game](const ::VehicleType& type) {
            return std::any_of(game.buyableMembers.begin(), game.buyableMembers.end(), [&](const auto& offered) {
                return offered && offered->type == type.Type && offered->GetPrice() > 0 &&
                       (type.GetPrice() + offered->GetPrice()) * 2 <= game.Money();
            });
        };
        bool equipped = false;
        if (carless && BuyStationVehicle(game, carless, management, affordable, memberAfter)) {
            carless = nullptr;
            equipped = true;
        }
        std::shared_ptr<VehicleInstance> vehicle = carless ? NewSquadsVehicle(game) : nullptr;
        const ::VehicleType* vehicleType = vehicle ? vehicle->VehicleType() : nullptr;
        if (vehicle) {
            Log::Info(fmt::format("Test player buys {0} for {1}", vehicle->ofTypeId, vehicleType->GetPrice()));
            management.SelectSquad(carless, ShopType::NONE, true);
            management.Buy(vehicle);
            equipped = true;
        }
        // Free seats are filled while the money lasts (each hire keeps as
        // much again in hand): a squad of two that loses one to an injury
        // stands idle, one of three goes on.
        for (int hire = 0; hire < kHiresPerManagement; ++hire) {
            std::shared_ptr<PersonResource> member;
            std::shared_ptr<Squad> seat;
            for (const auto& squad : game.squads) {
                if (!squad || !squad->VehicleType() || static_cast<int>(squad->members.size()) >= squad->MaxMemberCount())
                    continue;
                const bool empty = squad->members.empty();
                for (const auto& offered : game.buyableMembers) {
                    if (!offered || offered->type != squad->Type() || !affordable(*offered)) continue;
                    const bool better = !member || (empty && !seat->members.empty()) ||
                                        (empty == seat->members.empty() && offered->GetPrice() < member->GetPrice());
                    if (better) member = offered, seat = squad;
                }
            }
            if (!member) break;
            Log::Info(fmt::format("Test player hires a member for {0}", member->GetPrice()));
            management.SelectSquad(seat, ShopType::NONE, true);
            const int32_t before = game.Money();
            management.Buy(member);
            if (game.Money() == before) break;  // the shop turned it down
        }
        return equipped;
    }

    // Once the career offers dispatchers, the first district without one
    // gets the cheapest on offer, picked on the district as its row's
    // portrait asks (once the panels' slide after a purchase is over: the
    // screen takes no district pick meanwhile): one a management, leaving
    // half the money like the rest.
    engine::Routine HireDispatcher() {
        for (int frame = 0; frame < 600; ++frame) {
            ManagementController* management = ManagementController::instance();
            if (!management) co_return;
            if (!management->leftRightMove()) break;
            co_yield nullptr;
        }
        ManagementController* management = ManagementController::instance();
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        const std::shared_ptr<CityArea> area = LevelDataHelper::cityArea.lock();
        if (!management || !game || !area || !LevelDataHelper::GetProgressData().dispatchersUnlocked) co_return;
        std::shared_ptr<PersonResource> cheapest;
        for (const auto& offered : game->buyableMembers)
            if (offered && offered->type == ManagementObject::ObjectType::DISPATCHER && offered->GetPrice() > 0 &&
                offered->GetPrice() * 2 <= game->Money() && LevelDataHelper::CanBuy(*offered) &&
                (!cheapest || offered->GetPrice() < cheapest->GetPrice()))
                cheapest = offered;
        if (!cheapest) co_return;
        for (const std::string& name : LevelDataHelper::Districts) {
            District* district = area->GetAreaByName(name);
            if (!district || std::any_of(game->dispatchers.begin(), game->dispatchers.end(),
                                         [district](const auto& d) { return d && d->HoldsDistrict(*district); }))
                continue;
            management->SelectDistrict(district, false);
            if (ViewData::SelectedDistrict() != district) co_return;
            Log::Info(fmt::format("Test player hires a dispatcher for {0} for {1}", name, cheapest->GetPrice()));
            management->SelectDispatcher();
            management->Buy(cheapest);
            co_return;
        }
    }

    // Now and then (as the selection's seed draws it), once the career
    // offers a vehicle that sets up a field station of a kind the player
    // has none of yet, the squad without a vehicle gets one such that the
    // money and a crew member after it cover (the draw picks which, so a
    // field hospital is not always left for after the cheaper stations), as
    // the shop takes a purchase for the squad picked first.
    template <class Affordable, class MemberAfter>
    bool BuyStationVehicle(const LevelData& game, const std::shared_ptr<Squad>& carless,
                           ManagementController& management, Affordable affordable, MemberAfter memberAfter) {
        const auto owned = [&game](PoiType kind) {
            return std::any_of(game.squads.begin(), game.squads.end(), [kind](const std::shared_ptr<Squad>& squad) {
                return squad && squad->VehicleType() && squad->VehicleType()->DeployInto == kind;
            });
        };
        std::vector<std::shared_ptr<VehicleInstance>> offers;
        for (const auto& offered : LevelDataHelper::GetAvailableVehicles()) {
            const ::VehicleType* type = offered ? offered->VehicleType() : nullptr;
            if (type && type->DeployInto != PoiType::NONE && !owned(type->DeployInto) && affordable(*type) &&
                memberAfter(*type))
                offers.push_back(offered);
        }
        if (offers.empty() || selectionDraw_() % 2 != 0) return false;
        const std::shared_ptr<VehicleInstance>& vehicle =
            offers.size() == 1 ? offers.front() : offers[selectionDraw_() % offers.size()];
        Log::Info(fmt::format("Test player buys {0} for {1}, a field station", vehicle->ofTypeId,
                              vehicle->VehicleType()->GetPrice()));
        management.SelectSquad(carless, ShopType::NONE, true);
        management.Buy(vehicle);
        return true;
    }

    template <class Affordable>
    static std::shared_ptr<GearType> CheapestPoliceGear(const LevelData& game, Affordable affordable) {
        std::shared_ptr<GearType> cheapest;
        if (!game.progressData) return cheapest;
        for (const auto& gear : game.progressData->unlockedGears)
            if (gear && !gear->HiddenInShop && gear->Type == ManagementObject::ObjectType::POLICE &&
                gear->Id != "ge_basic" && gear->Id != "ge_unarmed" && affordable(*gear) &&
                (!cheapest || gear->GetPrice() < cheapest->GetPrice()))
                cheapest = gear;
        return cheapest;
    }

    // The vehicle offered for a new squad (VehicleForNewSquad) that leaves
    // a member of its service affordable after it, with as much again in
    // hand for each: a squad with a vehicle and nobody in it cannot go on duty.
    static std::shared_ptr<VehicleInstance> NewSquadsVehicle(const LevelData& game) {
        const std::vector<std::shared_ptr<VehicleInstance>> available = LevelDataHelper::GetAvailableVehicles();
        std::vector<const ::VehicleType*> offered;
        for (const auto& instance : available) offered.push_back(instance ? instance->VehicleType() : nullptr);
        std::vector<int> squadTypes;
        // The squads on the roads: a boat does not answer a scene on land.
        for (const auto& squad : game.squads)
            if (squad && squad->VehicleType() && !squad->VehicleType()->IsWaterRoadVehicle())
                squadTypes.push_back(static_cast<int>(squad->Type()));
        // Where infected walk the city (the game's share of them among the
        // suspects), the police are wanted most.
        const int favoured = game.infectedsRatio > 0 ? static_cast<int>(ManagementObject::ObjectType::POLICE) : -1;
        const ::VehicleType* pick = TestPlayer::VehicleForNewSquad(offered, squadTypes, [&game](const ::VehicleType& type) {
            if (type.GetPrice() <= 0 || type.GetPrice() * 2 > game.Money() || !LevelDataHelper::CanBuy(type)) return false;
            return std::any_of(game.buyableMembers.begin(), game.buyableMembers.end(), [&](const auto& member) {
                return member && member->type == type.Type && member->GetPrice() > 0 &&
                       (type.GetPrice() + member->GetPrice()) * 2 <= game.Money();
            });
        }, favoured);
        for (std::size_t i = 0; i < offered.size() && pick; ++i)
            if (offered[i] == pick) return available[i];
        return nullptr;
    }

    // A squad of its own making whenever the money covers its vehicle and
    // a member for it: the squads panel's add button and its new squad,
    // which the purchases that follow give the vehicle. One waiting for its
    // vehicle is given that first.
    engine::Routine BuildNewSquad() {
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        if (!game || !NewSquadsVehicle(*game) ||
            std::any_of(game->squads.begin(), game->squads.end(), [](const auto& squad) { return squad && !squad->VehicleType(); }))
            co_return;
        // The add button stands on the squads panel: opened first when
        // another panel is up (the mails, looked at last).
        if (!engine::UiSystem::Main().FindShown("SquadsPanel/AddSquadButton") &&
            PressShown("InfoButtons/SquadsPanelButton")) {
            co_yield Pause(0.5f);
            co_yield FinishTutorials();
            if (!ManagementController::instance()) co_return;
        }
        if (!PressShown("SquadsPanel/AddSquadButton")) co_return;
        co_yield Pause(0.5f);
        if (!ManagementController::instance() || !PressShown("AddSquadButtons/NewSquadButton")) co_return;
        Log::Info("Test player builds a new squad");
        co_yield Pause(1.0f);
        co_yield FinishTutorials();
    }

    // ---- looks around in a duty

    // Each look is taken in a duty with an even chance, at a time between a
    // tenth and six tenths of the duty's length.
    void PlanLooks() {
        looks_.clear();
        const float span = TimeController::DutyTime() > 0 ? TimeController::DutyTime() : 600.0f;
        for (Look look : {Look::STATIONS, Look::REINFORCEMENTS, Look::SEARCH, Look::RADIO}) {
            const std::uint32_t chance = looksDraw_(), when = looksDraw_();
            if (chance % 2 == 0) looks_.emplace_back(span * (0.1f + 0.5f * static_cast<float>(when % 1000) / 1000.0f), look);
        }
        std::sort(looks_.begin(), looks_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    // The first look that is due and can be taken now (a search scene's
    // panel waits for a search scene on the map), while the duty leaves the
    // player free to take it; none.
    std::optional<std::size_t> DueLook() const {
        if (TutorialRunning() || TimeController::Paused()) return std::nullopt;
        for (std::size_t i = 0; i < looks_.size() && looks_[i].first <= TimeController::TimeSinceDutyStart(); ++i)
            if (looks_[i].second != Look::SEARCH || SearchScene()) return i;
        return std::nullopt;
    }

    // The shown widget at a name path a click would reach, or none.
    static engine::Widget* Clickable(const std::string& path) {
        engine::Widget* widget = engine::UiSystem::Main().FindShown(path);
        auto* selectable = dynamic_cast<engine::Selectable*>(widget);
        return widget && (!selectable || selectable->IsInteractable()) ? widget : nullptr;
    }

    // A click on the shown widget at a name path; false when none is shown.
    engine::Routine ClickOn(std::string path, std::shared_ptr<bool> clicked) {
        *clicked = false;
        engine::Widget* widget = Clickable(path);
        if (!widget) co_return;
        *clicked = true;
        co_yield Click(widget->screenRect().center(), false);
    }

    // A search scene on the map, or none.
    static Scene* SearchScene() {
        for (ISceneMarker* marker : DutyServices::Incidents().Scenes())
            if (auto* scene = dynamic_cast<Scene*>(marker); scene && scene->IsSearch()) return scene;
        return nullptr;
    }

    // A due look: what it opens is read (and whatever tutorial it brings up
    // followed), then closed again as it was.
    engine::Routine TakeLook(std::size_t index) {
        const Look look = looks_[index].second;
        looks_.erase(looks_.begin() + static_cast<std::ptrdiff_t>(index));
        Scene* search = look == Look::SEARCH ? SearchScene() : nullptr;
        auto clicked = std::make_shared<bool>(false);
        switch (look) {
            case Look::STATIONS:
                co_yield ClickOn("LayersButton", clicked);
                if (!*clicked) co_return;
                co_yield ClickOn("LayersPanel/OptionRadioButton POIS", clicked);
                if (*clicked) {
                    Log::Info("Test player switches the stations layer off and on again");
                    co_yield Pause(1.0f);
                    co_yield FollowTutorial();
                    co_yield ClickOn("LayersPanel/OptionRadioButton POIS", clicked);
                }
                co_yield ClickOn("LayersButton", clicked);
                break;
            case Look::REINFORCEMENTS:
                // A tab the career has not opened yet is not looked at.
                if (!LevelDataHelper::GetProgressData().reinforcementsUnlocked) co_return;
                co_yield ClickOn("UnitsListButton", clicked);
                if (!*clicked) co_return;
                co_yield ClickOn("UnitsListPanel/ReinforcementsTab", clicked);
                if (*clicked) {
                    Log::Info("Test player looks at the reinforcements tab");
                    co_yield Pause(1.0f);
                    co_yield FollowTutorial();
                    co_yield ClickOn("UnitsListPanel/UnitsTab", clicked);
                }
                // The list's own arrow closes it (its opener hides meanwhile).
                co_yield ClickOn("UnitsListPanel/ArrowButton", clicked);
                break;
            case Look::RADIO:
                // Open long enough for the radio lesson to see it shown.
                co_yield ClickOn("RadioBar/RadioListButton", clicked);
                if (!*clicked) co_return;
                Log::Info("Test player reads the radio's full list");
                co_yield Pause(1.5f);
                co_yield FollowTutorial();
                if (RadioBar* radio = RadioBar::instance(); radio && radio->radioMessageFeed->activeSelf())
                    co_yield ClickOn("RadioBar/RadioListButton", clicked);
                break;
            case Look::SEARCH: {
                if (!search) co_return;
                Log::Info("Test player opens the search scene's panel " + search->SceneId());
                search->OnClick(true);
                co_yield Pause(1.0f);
                co_yield FollowTutorial();
                InGameUI* ui = InGameUI::Current();
                IncidentInfo* panel = ui ? ui->incidentInfo.get() : nullptr;
                if (panel && panel->IsShown() && panel->closeButton && panel->closeButton->IsInteractable())
                    co_yield Click(panel->closeButton->screenRect().center(), false);
                break;
            }
        }
    }

    // ---- the squads' selection

    // A group now and then, at a time between a tenth and half the duty's
    // length, called up a while later; and now and then, the first squad
    // the weather stops is clicked.
    void PlanSelections() {
        const float span = TimeController::DutyTime() > 0 ? TimeController::DutyTime() : 600.0f;
        const std::uint32_t chance = selectionDraw_(), when = selectionDraw_(), later = selectionDraw_();
        const auto part = [](std::uint32_t draw) { return static_cast<float>(draw % 1000) / 1000.0f; };
        groupAt_ = chance % 2 == 0 ? span * (0.1f + 0.4f * part(when)) : -1;
        callAt_ = groupAt_ < 0 ? -1 : groupAt_ + span * (0.05f + 0.2f * part(later));
        groupDigit_ = 1 + static_cast<int>(selectionDraw_() % 9);
        clickWeatherHeld_ = selectionDraw_() % 2 == 0;
        deployAt_ = span * (0.05f + 0.3f * part(selectionDraw_()));
    }

    // A squad of the player's whose vehicle sets up a field station, free to
    // set it up now (on its way or waiting, on no site), of the kind it has
    // set up the fewest times in this game: a person who owns a police
    // station and a field hospital tries each, not the first one every duty;
    // none.
    Unit* StationSquad() const {
        Unit* chosen = nullptr;
        int fewest = 0;
        for (Unit* unit : OwnSquads()) {
            const ::VehicleType* type = unit->squad->VehicleType();
            if (!type || type->DeployInto == PoiType::NONE || !unit->IsInNormalState() || unit->IsOnSite()) continue;
            const auto count = stationsSetUp_.find(type->DeployInto);
            const int times = count == stationsSetUp_.end() ? 0 : count->second;
            if (!chosen || times < fewest) chosen = unit, fewest = times;
        }
        return chosen;
    }

    // The squads the player commands (a hired dispatcher's stay his) that
    // take orders: not lost, not held by the weather or a flood.
    static std::vector<Unit*> OwnSquads() {
        std::vector<Unit*> own;
        for (Unit* unit : DutySquads::Current().UnitList()) {
            if (!unit || unit->Dispatcher() || !unit->CurrentState() || !unit->squad) continue;
            const UnitStatusType status = unit->CurrentState()->UnitStatus();
            if (status != UnitStatusType::IMMOBILIZED && status != UnitStatusType::DEAD &&
                status != UnitStatusType::INACTIVE)
                own.push_back(unit);
        }
        return own;
    }

    // A squad of the player's that the weather holds where it stands; none.
    static Unit* WeatherHeldSquad() {
        for (Unit* unit : DutySquads::Current().UnitList())
            if (unit && unit->squad && !unit->Dispatcher() && unit->IsImmobilizedByWeather()) return unit;
        return nullptr;
    }

    // What is due now, while the duty leaves the player free to do it; none.
    std::optional<Selecting> DueSelection() const {
        if (TutorialRunning() || TimeController::Paused()) return std::nullopt;
        const float now = TimeController::TimeSinceDutyStart();
        if (clickWeatherHeld_ && WeatherHeldSquad()) return Selecting::WEATHER_HELD;
        if (deployAt_ >= 0 && deployAt_ <= now && StationSquad()) return Selecting::DEPLOY;
        if (groupAt_ >= 0 && groupAt_ <= now) return Selecting::GROUP;
        if (groupAt_ < 0 && callAt_ >= 0 && callAt_ <= now) return Selecting::CALL_GROUP;
        return std::nullopt;
    }

    // The group is the squads of the service most of the player's squads
    // serve (a person groups his patrols, say), selected as a box takes
    // them; it is called up by its digit alone, which selects them again.
    engine::Routine TakeSelection(Selecting what) {
        GameManager* manager = Duty(Mode::DUTY);
        if (!manager) co_return;
        const std::string digit = std::to_string(groupDigit_);
        switch (what) {
            case Selecting::WEATHER_HELD: {
                clickWeatherHeld_ = false;
                Unit* held = WeatherHeldSquad();
                Log::Info("Test player clicks a squad the weather holds: " + held->squad->Name);
                manager->DeselectAllUnits();
                manager->SelectUnit(held);
                co_yield Pause(0.5f);
                if ((manager = Duty(Mode::DUTY))) manager->DeselectAllUnits();
                break;
            }
            case Selecting::DEPLOY: {
                // Once a duty: selected, its panel's first order sets the station up.
                deployAt_ = -1;
                Unit* unit = StationSquad();
                Log::Info("Test player selects " + unit->squad->Name + " to set up its field station");
                ++stationsSetUp_[unit->squad->VehicleType()->DeployInto];
                manager->DeselectAllUnits();
                manager->SelectUnit(unit);
                co_yield Pause(0.5f);
                InGameUI* ui = Duty(Mode::DUTY) ? InGameUI::Current() : nullptr;
                SelectedUnitPanel* panel = ui ? ui->selectUnitPanel.get() : nullptr;
                std::shared_ptr<engine::Button> button = panel ? panel->orderButton : nullptr;
                if (button && button->activeInHierarchy() && button->IsInteractable()) {
                    Log::Info("Test player presses the panel's deploy order");
                    co_yield Click(button->screenRect().center(), false);
                }
                if ((manager = Duty(Mode::DUTY))) manager->DeselectAllUnits();
                break;
            }
            case Selecting::GROUP: {
                groupAt_ = -1;
                std::vector<Unit*> own = OwnSquads();
                std::map<ManagementObject::ObjectType, int> served;
                for (Unit* unit : own) ++served[unit->squad->Type()];
                const auto most = std::max_element(served.begin(), served.end(),
                                                   [](const auto& a, const auto& b) { return a.second < b.second; });
                std::erase_if(own, [&](Unit* unit) { return most == served.end() || unit->squad->Type() != most->first; });
                if (own.empty()) {
                    callAt_ = -1;
                    co_return;
                }
                Log::Info(fmt::format("Test player makes control group {0} of {1} squads", digit, own.size()));
                manager->DeselectAllUnits();
                manager->SelectUnit(own.front());
                for (std::size_t i = 1; i < own.size(); ++i) manager->SelectUnitWithoutDeselect(own[i], false);
                co_yield TestPlayer::KeyPress(engine::Input::KeyFromName(digit), engine::Input::KeyFromName("Left Ctrl"));
                if ((manager = Duty(Mode::DUTY))) manager->DeselectAllUnits();
                break;
            }
            case Selecting::CALL_GROUP: {
                callAt_ = -1;
                Log::Info("Test player calls up control group " + digit);
                co_yield TestPlayer::KeyPress(engine::Input::KeyFromName(digit));
                co_yield Pause(0.5f);
                if ((manager = Duty(Mode::DUTY))) manager->DeselectAllUnits();
                break;
            }
        }
    }

    // ---- the call's report

    // The report an ended call left open with its title field shown, and a
    // scene not drawn for yet; none.
    CallReport* ReportToWrite() const {
        if (TutorialRunning()) return nullptr;
        InGameUI* ui = InGameUI::Current();
        IncidentInfo* panel = ui ? ui->incidentInfo.get() : nullptr;
        if (!panel || !panel->callReport.IsActive() || !panel->callReport.currentScene) return nullptr;
        const std::shared_ptr<engine::InputField>& title = panel->callReport.incidentTitle;
        if (!title || !title->activeInHierarchy() || !title->IsInteractable()) return nullptr;
        if (reportsDrawn_.count(panel->callReport.currentScene->SceneId())) return nullptr;
        return &panel->callReport;
    }

    // Now and then (as the seed draws it) the report gets a title: a click on
    // its field, the typed words and Enter, as a person writes one.
    engine::Routine WriteReport(CallReport& report) {
        const std::string scene = report.currentScene->SceneId();
        reportsDrawn_.insert(scene);
        if (looksDraw_() % 2 != 0) co_return;
        std::shared_ptr<engine::InputField> title = report.incidentTitle;
        co_yield Click(title->screenRect().center(), false);
        if (!title->isFocused()) co_return;
        const std::string words = "Call " + std::to_string(reportsDrawn_.size());
        Log::Info("Test player titles the report of " + scene + ": " + words);
        // Handed to the interface as the window hands it typed text and keys
        // (as Click hands it the pointer).
        engine::UiSystem::Main().TextInput(words);
        co_yield nullptr;
        engine::UiSystem::Main().KeyDown(engine::Key::Enter);
        co_yield nullptr;
    }

    // ---- the duty

    engine::Routine PlayDuty() {
        sinceOrder_ = 0;
        pool_ = DispatcherResources();
        helped_.clear();
        resting_.clear();
        calledBack_.clear();
        sentTo_.clear();
        idleSince_.clear();
        givenUp_.clear();
        PlanLooks();
        PlanSelections();
        float lastTime = -1;
        int standing = 0;
        for (int frame = 0; Duty(Mode::DUTY); ++frame) {
            DutySummary* summary = DutySummary::instance();
            if (summary && summary->Visible()) break;
            // A clock that never moves again is a fault of the game, not a
            // reason to wait for ever.
            standing = TimeController::TimeSinceDutyStart() == lastTime ? standing + 1 : 0;
            lastTime = TimeController::TimeSinceDutyStart();
            if (standing > kMaxWaitFrames) {
                Fail(fmt::format("the duty's clock stood still at {0:.0f} s", lastTime));
                stalled_ = true;
                co_return;
            }
            if (frame % 30 == 29 && !TutorialHoldsPlay()) AnswerPopUp();
            if (frame % 3000 == 2999) {
                CallWindow* window = CallWindow::instance();
                std::string scenes;
                for (ISceneMarker* scene : DutyServices::Incidents().Scenes())
                    if (scene) scenes += " " + scene->IncidentTypeId() + "/" + scene->SceneId();
                Log::Info(fmt::format("Test player: duty {0} at {1:.0f} of {2:.0f} s, speed {3}{4}, call {5}, scenes [{6} ], "
                                      "squads [{7} ]",
                                      played_ + 1, TimeController::TimeSinceDutyStart(), TimeController::DutyTime(),
                                      TimeController::Name(TimeController::CurrentTimeSpeed()),
                                      TimeController::Paused() ? " paused" : "", window ? window->StateName() : "-",
                                      scenes, Squads()));
            }
            if (TutorialAsks()) {
                co_yield PlayTutorialStep();
                continue;
            }
            if (TutorialHoldsPlay()) {
                co_yield nullptr;
                continue;
            }
            // A tutorial that asks nothing but holds the clock stopped.
            if (TutorialRunning() && TimeController::Paused() && frame % 300 == 0 && !Stalled()) {
                co_yield PlayTutorialStep(true);
                continue;
            }
            const bool calling = AnswerCall();
            if (CallReport* report = calling ? nullptr : ReportToWrite()) {
                co_yield WriteReport(*report);
                co_yield nullptr;
                continue;
            }
            if (const std::optional<std::size_t> look = calling ? std::nullopt : DueLook()) {
                co_yield TakeLook(*look);
                co_yield nullptr;
                continue;
            }
            if (const std::optional<Selecting> selecting = calling ? std::nullopt : DueSelection()) {
                co_yield TakeSelection(*selecting);
                co_yield nullptr;
                continue;
            }
            // A clock left stopped (a tutorial skipped halfway gives it back
            // to nobody) is started again, as a person presses play.
            if (frame % 200 == 100 && !calling && TimeController::Paused() && (!TutorialRunning() || Stalled())) {
                Log::Info("Test player: the clock stands, it presses play");
                TimeController::UnPauseGame();
            }
            if (!calling && !TimeController::Paused() &&
                TimeController::CurrentTimeSpeed() != TimeController::TimeSpeeds::FOUR)
                TimeController::SetTimeSpeed4();
            // After the duty's time a scene still standing holds the duty
            // open: a person sends it whoever is free of each service; so too
            // to a scene nobody has gone to by half its time.
            if (frame % 200 == 199 && TimeController::DutyTime() > 0)
                HelpStandingScenes(TimeController::TimeSinceDutyStart() >= TimeController::DutyTime());
            if (frame % 200 == 199 && TimeController::DutyTime() > 0 &&
                TimeController::TimeSinceDutyStart() > TimeController::DutyTime() + kGiveUpAfterOvertime) {
                co_yield GiveUpAStandingScene();
                continue;
            }
            // An hour of overtime: scenes nobody can end hold the duty open
            // for ever, and the game ends here, its standing scenes named
            // for the census.
            if (TimeController::DutyTime() > 0 && TimeController::TimeSinceDutyStart() > TimeController::DutyTime() + 3600) {
                std::string scenes;
                for (ISceneMarker* scene : DutyServices::Incidents().Scenes())
                    if (scene) scenes += " " + scene->IncidentTypeId() + "/" + scene->SceneId();
                Log::Warning(fmt::format("Test player: duty {0} stalled, an hour after its time these scenes stand: [{1} ]",
                                         played_ + 1, scenes));
                // What stands on each stage, for whoever mends the stall.
                if (GameManager* game = GameManager::instance()) game->LogScenesState();
                stalled_ = true;
                co_return;
            }
            sinceOrder_ += TimeController::GameTimeDelta();
            if (sinceOrder_ >= kOrderPause) {
                sinceOrder_ = 0;
                Dispatch();
            }
            co_yield nullptr;
        }
    }

    // A scene still standing long past the duty's time is given up as a
    // person gives it up: its marker clicked, which opens its panel, and the
    // panel's ignore button pressed (a scene whose panel offers none stays).
    engine::Routine GiveUpAStandingScene() {
        for (ISceneMarker* marker : DutyServices::Incidents().Scenes()) {
            auto* scene = dynamic_cast<Scene*>(marker);
            if (!scene || !scene->ignorable() || givenUp_.count(scene)) continue;
            const std::string name = scene->IncidentTypeId() + "/" + scene->SceneId();
            scene->OnClick(true);
            for (int frame = 0; frame < 10; ++frame) co_yield nullptr;
            InGameUI* ui = InGameUI::Current();
            IncidentInfo* panel = ui ? ui->incidentInfo.get() : nullptr;
            const std::shared_ptr<engine::Button> ignore = panel && panel->IsShown() ? panel->ignoreButton : nullptr;
            if (!ignore || !ignore->activeInHierarchy() || !ignore->IsInteractable()) {
                givenUp_.insert(scene);
                Log::Info("Test player finds no ignore button on the standing scene " + name);
                continue;
            }
            Log::Info(fmt::format("Test player gives up the scene {0}, standing {1:.0f} s past the duty's time", name,
                                  TimeController::TimeSinceDutyStart() - TimeController::DutyTime()));
            co_yield Click(ignore->screenRect().center(), false);
            co_return;
        }
    }

    // Each squad's service and state, and the scene it stands at, for the
    // census's reading of a duty that does not end.
    static std::string Squads() {
        std::string out;
        for (Unit* unit : DutySquads::Current().UnitList()) {
            if (!unit || !unit->squad) continue;
            const int status = unit->CurrentState() ? static_cast<int>(unit->CurrentState()->UnitStatus()) : -1;
            std::string at;
            if (IOnsiteScene* site = unit->AtOnsite())
                for (ISceneMarker* marker : DutyServices::Incidents().Scenes())
                    if (auto* scene = dynamic_cast<Scene*>(marker); scene && scene->Onsite.Get() == site)
                        at = "@" + scene->SceneId();
            out += fmt::format(" {0}:{1}:{2}{3}", unit->squad->Name, ObjectTypeName(unit->squad->Type()), status, at);
        }
        return out;
    }

    // A scene asks for a service (its squads call for medics, an ambulance,
    // the police or the firemen, or it has used half its time to react with
    // nobody on the way) that no squad of the player's is on the way with or
    // there, and the rules had no squad of it to send: a ready-made squad of
    // that service is bought for it, once a duty, when the career has
    // unlocked them and the money covers it, and sent as the row's cursor
    // sends it to a scene's tag.
    void BuyForWaitingScenes() {
        RoutineRunner* runner = RoutineRunner::instance();
        if (!runner || !LevelDataHelper::GetProgressData().reinforcementsUnlocked) return;
        using Type = ManagementObject::ObjectType;
        for (const DispatcherResources::SceneEntry& entry : pool_.scenes) {
            IDispatchedScene& view = *entry.scene;
            auto* scene = dynamic_cast<Scene*>(view.Marker());
            if (!scene || !scene->incidentScene || !view.Alive()) continue;
            const SceneDispatcherInfo& info = view.DispatcherInfo;
            const bool late = scene->incidentScene->timeToReact > 0 && scene->timeToReact <= scene->incidentScene->timeToReact / 2;
            const bool waiting = !view.PlayerReacted() && view.SquadsOnWay().empty() && late;
            const int flags = view.SceneTypeFlags();
            // Someone to carry away that no squad there or on its way has a
            // seat for: the squad on the site radios for an ambulance or a
            // police car whatever the scene's icon, and its own service being
            // there does not help (a medics' car without seats, a full van).
            const bool policeSeats = info.NeedPoliceTransport > info.HasPoliceTransport;
            const bool medicSeats = info.NeedMedicTransport > info.HasMedicTransport;
            struct Need {
                Type type;
                bool asked;
                int present;
                bool seats;
            };
            const Need needs[] = {
                {Type::POLICE, policeSeats || ((flags & 1) && (waiting || info.SuspectsCount > 0)),
                 info.GoingPolicemans + info.OnsitePolicemans, policeSeats},
                {Type::MEDICAL, medicSeats || ((flags & 2) && (waiting || info.InjuredCount > 0)),
                 info.GoingMedics + info.OnsiteMedics, medicSeats},
                {Type::FIRE, (flags & 4) && (waiting || info.FireWorkSum > 0 || info.TechWorkSum > 0),
                 info.GoingFiremans + info.OnsiteFiremans, false},
            };
            for (const Need& need : needs) {
                if (!need.asked || (need.present > 0 && !need.seats)) continue;
                if (std::find(helped_.begin(), helped_.end(), std::make_pair(static_cast<const Scene*>(scene), need.type)) !=
                    helped_.end())
                    continue;
                const bool offered = std::any_of(ai_.Candidates().begin(), ai_.Candidates().end(), [&](const UnitSceneScore* c) {
                    Squad* squad = c->Unit ? c->Unit->GetSquad() : nullptr;
                    return c->Scene.get() == &view && squad && squad->Type() == need.type;
                });
                if (offered) continue;
                for (ReinforcementsLabel* row : ReinforcementsLabel::list()) {
                    if (!row || !row->Element || row->Element->type != need.type || !row->Buyable() || !row->CanBuyVehicle())
                        continue;
                    // Bought for a seat, it brings a vehicle that has seats.
                    const ::VehicleType* carries = GameContent::instance().GetVehicleTypeById(row->Element->vehicleType);
                    if (need.seats && need.present > 0 && (!carries || carries->TransportSeats <= 0)) continue;
                    helped_.emplace_back(scene, need.type);
                    Log::Info(fmt::format("Test player buys reinforcement {0} for {1}", row->Element->id, scene->SceneId()));
                    // The row's order to a scene's tag: its crew goes, the row draws the next.
                    std::vector<std::shared_ptr<TeamMember>> members = row->nextSquadMembers;
                    row->SetupTooltip();
                    runner->StartRoutine(ReinforcementsLabel::SpawnReinforcement(
                        row->Element, std::move(members), scene->GetPosition(), engine::Handle<Scene>(scene), nullptr));
                    return;
                }
            }
        }
    }

    // Each scene on the map gets the nearest idle or patrolling road squad of
    // every service it asks for, selected and sent with a click on the scene.
    void HelpStandingScenes(bool overtime) {
        GameManager* manager = Duty(Mode::DUTY);
        if (!manager) return;
        std::vector<Unit*> units = DutySquads::Current().UnitList();
        const float now = TimeController::TimeSinceDutyStart();
        std::vector<std::pair<const Squad*, float>> idle;
        for (ISceneMarker* marker : DutyServices::Incidents().Scenes()) {
            auto* scene = dynamic_cast<Scene*>(marker);
            if (!scene || !TakesSquads(*scene)) continue;
            IOnsiteScene* site = scene->Onsite.Get();
            // A served scene whose squads radio for a service nobody brings.
            std::vector<ManagementObject::ObjectType> missing;
            // Infected outnumbering the officers at their scene attack now:
            // it takes police squads at once, a hired dispatcher's too.
            const bool attacked = OfInfected(*scene) && WantsMorePolice(*scene);
            const bool late = overtime || attacked ||
                              (scene->incidentScene && scene->incidentScene->timeToReact > 0 &&
                               scene->timeToReact <= scene->incidentScene->timeToReact / 2);
            if (attacked) missing = {ManagementObject::ObjectType::POLICE};
            if (!overtime && !attacked) {
                // In the duty's time only a scene the dispatching left alone
                // gets help: by half its time, or at once where the
                // dispatchers' rules offer it nothing (a horde, a story's
                // scene whose icon names no service, as a zone's barricades,
                // or a scene no squad of its district or near it can take,
                // or one they offer only squads busy elsewhere),
                // or where its squads call for a service none of them brings.
                const bool served = !scene->unitsOnWay().empty() || (site && !site->SquadsOnSite().empty());
                const bool ruled = scene->incidentScene && !scene->incidentScene->horde &&
                                   (scene->sceneType() & kServiceFlags) != 0 &&
                                   TestPlayer::OfferedAFreeSquad(ai_.Candidates(), DispatchTargets::SceneOf(scene).get());
                // Also one its squads left with work undone (the police done
                // at a concert whose injured still waits, while the crowd
                // brawls on around it).
                if (served || scene->playerReacted()) missing = ServicesMissing(*scene);
                if (missing.empty() && (served || scene->playerReacted() || (ruled && !late))) continue;
            }
            // Squads that stand there with nothing they can do go back to
            // base: what the scene wants none of the player's squads has, and
            // left alone the scene runs out of its time. Those waiting for
            // the service just asked for stay.
            if (site && missing.empty())
                for (Squad* squad : site->SquadsOnSite()) {
                    if (!squad || !site->DoingNothing(*squad) || !site->CanLeaveScene(*squad)) continue;
                    auto seen = std::find_if(idleSince_.begin(), idleSince_.end(),
                                             [squad](const auto& e) { return e.first == squad; });
                    const float since = seen != idleSince_.end() ? seen->second : now;
                    idle.emplace_back(squad, since);
                    if (now - since < kIdleBeforeCallBack) continue;
                    for (Unit* unit : units)
                        if (unit && unit->squad.get() == squad && !unit->Dispatcher())
                            if (auto view = DispatchTargets::UnitOf(unit); view && view->SendToBase()) {
                                calledBack_.emplace_back(unit, scene);
                                Log::Info(fmt::format("Test player calls {0} back from the standing scene {1}",
                                                      squad->Name, scene->SceneId()));
                            }
                }
            std::vector<ManagementObject::ObjectType> services = missing.empty() ? ServicesAsked(*scene) : missing;
            if (overtime) AddServicesCalledFor(*scene, services);
            if (OfInfected(*scene) && !SafeForOtherServices(*scene))
                std::erase_if(services, [](auto s) { return s != ManagementObject::ObjectType::POLICE; });
            for (const auto service : services) {
                // Infected who outnumber the officers get as many officers as
                // they outnumber them by at once: squads sent one a pass each
                // met them alone, and each was killed before the next came.
                const bool police = service == ManagementObject::ObjectType::POLICE;
                for (int wanted = attacked && police ? OfficersShort(*scene) : 1; wanted > 0;) {
                    Unit* nearest = NearestFreeSquad(units, *scene, service, false);
                    // A scene a hired dispatcher leaves waiting (none of his
                    // districts' squads is of the kind it needs, or it lies
                    // outside them) gets one of his squads once it is late, as
                    // a person takes one: the order takes the squad from him
                    // until it is free.
                    if (!nearest && late) nearest = NearestFreeSquad(units, *scene, service, true);
                    if (!nearest && attacked && police) nearest = OfficersFromAnOrdinaryScene(units, *scene);
                    if (!nearest || !SendToStandingScene(*nearest, *scene, units)) break;
                    wanted -= attacked && police ? std::max<int>(1, static_cast<int>(nearest->squad->members.size())) : 1;
                }
            }
        }
        idleSince_ = std::move(idle);
    }

    // Whether a scene takes squads. One that takes none (the plane still in
    // the air, a convoy arriving from beyond the border: its interaction
    // refuses every order) answers each click with "Unable to comply"; a
    // person who heard it once clicks it no more, and the dispatchers' rules
    // never offer it.
    static bool TakesSquads(Scene& scene) {
        return dynamic_cast<NoSolvableSceneInteraction*>(&scene.Interaction().GetSceneToInteract(scene).Interaction()) ==
               nullptr;
    }

    // The nearest idle or patrolling road squad of the service that can reach
    // the scene: of the player's own, or of a hired dispatcher's.
    Unit* NearestFreeSquad(const std::vector<Unit*>& units, Scene& scene, ManagementObject::ObjectType service,
                           bool dispatchers) const {
        const engine::Vector3 at = scene.GetPosition();
        Unit* nearest = nullptr;
        float best = 0;
        for (Unit* unit : units) {
            // A boat for a scene on the water, a car for one on land.
            if (!unit || !unit->squad || unit->squad->Type() != service || unit->IsAirUnit() ||
                !unit->CanGoToLocation(scene.location()) || (unit->Dispatcher() != nullptr) != dispatchers ||
                !unit->CurrentState())
                continue;
            // One called back from here had nothing to do here.
            if (std::find(calledBack_.begin(), calledBack_.end(), std::make_pair(static_cast<const Unit*>(unit),
                                                                                 static_cast<const Scene*>(&scene))) !=
                calledBack_.end())
                continue;
            // A squad that stands with no order is free whatever its
            // tag still says (an order ended outside the districts
            // leaves the last status).
            const UnitStatusType status = unit->CurrentState()->UnitStatus();
            const bool standing = unit->GetTaskExecuter() && !unit->GetTaskExecuter()->HasAnyTask() &&
                                  dynamic_cast<UnitNormalState*>(unit->CurrentState());
            if (status != UnitStatusType::IDLE && status != UnitStatusType::PATROLLING && !standing) continue;
            const float d = (unit->WorldPosition() - at).SqrMagnitude();
            if (!nearest || d < best) nearest = unit, best = d;
        }
        return nearest;
    }

    // The squad selected and the scene clicked; false when the scene has
    // nothing to defend yet or takes no squads (a defended zone's centre),
    // which leaves the squad free for the next scene.
    bool SendToStandingScene(Unit& unit, Scene& scene, std::vector<Unit*>& units) {
        GameManager* manager = Duty(Mode::DUTY);
        if (!manager || TestPlayer::NothingToDefendYet(scene.Interaction(), scene)) return false;
        manager->DeselectAllUnits();
        manager->SelectUnit(&unit);
        Scene& target = scene.Interaction().GetSceneToInteract(scene);
        const bool sent = target.Interaction().InteractBySquads(target);
        manager->DeselectAllUnits();
        if (!sent) return false;
        std::erase(units, &unit);
        sentTo_.emplace_back(&unit, &scene);
        Log::Info(fmt::format("Test player sends {0} to the standing scene {1}", unit.squad->Name, scene.SceneId()));
        return true;
    }

    // Infected attacking with no officer free: the nearest police squad of
    // the player's that may leave the site of a scene of another kind (a
    // burglary, a theft) is taken from there, as a person takes it; left
    // there, the infected kill the officers who came alone, one squad after
    // another, and the last police squad lost loses the game.
    static Unit* OfficersFromAnOrdinaryScene(const std::vector<Unit*>& units, Scene& attacked) {
        const engine::Vector3 at = attacked.GetPosition();
        Unit* nearest = nullptr;
        float best = 0;
        for (Unit* unit : units) {
            if (!unit || !unit->squad || unit->squad->Type() != ManagementObject::ObjectType::POLICE ||
                unit->Dispatcher() || unit->IsAirUnit() || !unit->CanGoToLocation(attacked.location()))
                continue;
            IOnsiteScene* site = unit->AtOnsite();
            if (!site || !site->CanLeaveScene(*unit->squad)) continue;
            const auto markers = DutyServices::Incidents().Scenes();
            const auto of = std::find_if(markers.begin(), markers.end(), [site](ISceneMarker* marker) {
                auto* scene = dynamic_cast<Scene*>(marker);
                return scene && scene->Onsite.Get() == site;
            });
            if (of == markers.end() || *of == &attacked || OfInfected(*dynamic_cast<Scene*>(*of))) continue;
            const float d = (unit->WorldPosition() - at).SqrMagnitude();
            if (!nearest || d < best) nearest = unit, best = d;
        }
        return nearest;
    }

    // What the squads on a site radio for besides what its panel shows: the
    // police for suspects or a seat for one, medics for the injured or a seat
    // for one, firemen for a fire or a rescue (a caller's scene shows only its
    // icon, and a scene that holds the duty open past its time waits on them).
    static void AddServicesCalledFor(Scene& scene, std::vector<ManagementObject::ObjectType>& services) {
        using Type = ManagementObject::ObjectType;
        std::shared_ptr<IDispatchedScene> view = DispatchTargets::SceneOf(&scene);
        if (!view || !view->Alive() || !view->HasIncidentScene()) return;
        view->DispatcherInfo.Recalculate(*view, DevSection<GameConfig>().dispatcherConfig);
        const SceneDispatcherInfo& info = view->DispatcherInfo;
        const auto add = [&services](Type type) {
            if (std::find(services.begin(), services.end(), type) == services.end()) services.push_back(type);
        };
        if (info.SuspectsCount > 0 || info.NeedPoliceTransport > info.HasPoliceTransport) add(Type::POLICE);
        if (info.InjuredCount > 0 || info.NeedMedicTransport > info.HasMedicTransport) add(Type::MEDICAL);
        if (info.FireWorkSum > 0 || info.TechWorkSum > 0) add(Type::FIRE);
    }

    // What a served scene's squads radio for and nobody brings, read as the
    // rules read the scene.
    static std::vector<ManagementObject::ObjectType> ServicesMissing(Scene& scene) {
        std::shared_ptr<IDispatchedScene> view = DispatchTargets::SceneOf(&scene);
        if (!view || !view->Alive() || !view->HasIncidentScene()) return {};
        view->DispatcherInfo.Recalculate(*view, DevSection<GameConfig>().dispatcherConfig);
        return SquadTypes(TestPlayer::ServicesMissing(view->DispatcherInfo));
    }

    // A rule of TestPlayer's on the scene's numbers as the rules read them
    // (`otherwise` where the scene has none).
    static bool ReadScene(Scene& scene, bool (*rule)(const SceneDispatcherInfo&), bool otherwise) {
        std::shared_ptr<IDispatchedScene> view = DispatchTargets::SceneOf(&scene);
        if (!view || !view->Alive() || !view->HasIncidentScene()) return otherwise;
        view->DispatcherInfo.Recalculate(*view, DevSection<GameConfig>().dispatcherConfig);
        return rule(view->DispatcherInfo);
    }
    static bool WantsMorePolice(Scene& scene) { return ReadScene(scene, TestPlayer::WantsMorePolice, false); }
    static int OfficersShort(Scene& scene) {
        std::shared_ptr<IDispatchedScene> view = DispatchTargets::SceneOf(&scene);
        if (!view || !view->Alive() || !view->HasIncidentScene()) return 0;
        view->DispatcherInfo.Recalculate(*view, DevSection<GameConfig>().dispatcherConfig);
        return TestPlayer::OfficersShort(view->DispatcherInfo);
    }
    static bool SafeForOtherServices(Scene& scene) { return ReadScene(scene, TestPlayer::SafeForOtherServices, true); }

    bool HeldToScene(const Unit* unit) {
        // A marker that is no scene has nobody on its way.
        static const std::vector<Unit*> nobody;
        return TestPlayer::HeldToScene(unit, sentTo_, DutyServices::Incidents().Scenes(),
                                       [](ISceneMarker& marker) -> const std::vector<Unit*>& {
                                           auto* scene = dynamic_cast<Scene*>(&marker);
                                           return scene ? scene->unitsOnWay() : nobody;
                                       });
    }

    // A scene on the map is counted once, where it lies and for each
    // service its panel asks for.
    void NoteScene(Scene& scene) {
        if (!TakesSquads(scene) || !scenesCounted_.insert(&scene).second) return;
        const engine::Vector3 at = scene.GetPosition();
        const bool onWater = scene.location().IsOnWater();
        for (const auto service : ServicesAsked(scene)) scenesSeen_[{service, onWater}].push_back({at.x, at.z});
    }

    // In a free game's management the squads of each service are posted
    // where the game's scenes lay, the boats where those on the water lay
    // (a river's one port stands at its end), as a person moves a squad's
    // home: the squad selected and sent to the spot on the map.
    void PostSquads() {
        // A scene's marker may be reused by the next duty's scenes.
        scenesCounted_.clear();
        GameManager* manager = Duty(Mode::MANAGEMENT);
        if (!manager || Campaign() || Scenario()) return;
        // A grown city's new districts have had no scenes yet: the places
        // seen so far would draw the squads away from them.
        const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        const std::size_t districts = game && game->districtsData ? game->districtsData->areas.size() : 0;
        if (districts != districtsSeen_) {
            districtsSeen_ = districts;
            scenesSeen_.clear();
            return;
        }
        for (const auto& [kind, scenes] : scenesSeen_) {
            std::vector<Unit*> squads;
            std::vector<engine::Vector2> homes;
            for (Unit* unit : DutySquads::Current().UnitList()) {
                if (!unit || !unit->squad || unit->squad->Type() != kind.first || unit->IsWaterUnit() != kind.second ||
                    unit->IsAirUnit() || unit->Dispatcher())
                    continue;
                const engine::Vector3 home = unit->squad->AssignedToPlace().SqrMagnitude() > 0
                                                 ? unit->squad->AssignedToPlace()
                                                 : unit->WorldPosition();
                squads.push_back(unit);
                homes.push_back({home.x, home.z});
            }
            const std::vector<engine::Vector2> posts = TestPlayer::PostsFor(homes, scenes, TestPlayer::kPostReach);
            for (std::size_t i = 0; i < squads.size(); ++i) {
                if (engine::Vector2::Distance(posts[i], homes[i]) < 0.01f) continue;
                manager->DeselectAllUnits();
                manager->SelectUnit(squads[i]);
                manager->SelectedUnitsMove({posts[i].x, 0, posts[i].y});
                manager->DeselectAllUnits();
                Log::Info(fmt::format("Test player posts {0} at ({1:.2f},{2:.2f}), its home was ({3:.2f},{4:.2f})",
                                      squads[i]->squad->Name, posts[i].x, posts[i].y, homes[i].x, homes[i].y));
            }
        }
    }

    // Picks up a ringing call and answers it; true while a call is on.
    bool AnswerCall() {
        CallWindow* window = CallWindow::instance();
        if (!window || !window->AnyCallIsPlaying()) return false;
        // The duty screen's new-call button, or the window's own where it shows.
        if (window->StateName() == "ringing") {
            if (!PressShown("NewCallButton") && window->pickUpBtn && window->pickUpBtn->IsInteractable())
                window->pickUpBtn->Press();
            return true;
        }
        if (!window->WaitingForAnswer() || !window->dialogueOptions) return true;
        DialogueOption* best = nullptr;
        int bestPreference = -1;
        for (const auto& child : window->dialogueOptions->children()) {
            auto* option = dynamic_cast<DialogueOption*>(child.get());
            if (!option || !option->GetConversationElement()) continue;
            const int preference = Preference(option->GetConversationElement());
            if (preference > bestPreference) best = option, bestPreference = preference;
        }
        if (best) best->Press();
        return true;
    }

    // The squads the player commands (a hired dispatcher's stay his) and the
    // scenes on the map, scored by the dispatchers' rules; the best order is
    // given the way a person gives it: the squad selected, the scene clicked.
    void Dispatch() {
        GameManager* manager = Duty(Mode::DUTY);
        if (!manager) return;
        pool_.units.clear();
        pool_.scenes.clear();
        pool_.ForgetGone();
        // A squad whose tag says it cannot move (the weather, a flood) is left
        // out, as a person leaves it.
        for (Unit* unit : DutySquads::Current().UnitList()) {
            if (!unit || unit->Dispatcher() || !unit->CurrentState()) continue;
            const UnitStatusType status = unit->CurrentState()->UnitStatus();
            if (status == UnitStatusType::IMMOBILIZED || status == UnitStatusType::DEAD || status == UnitStatusType::INACTIVE)
                continue;
            auto view = DispatchTargets::UnitOf(unit);
            auto resting = std::find_if(resting_.begin(), resting_.end(), [&](const auto& r) { return r.first == view; });
            if (resting != resting_.end()) {
                if (resting->second > TimeController::TimeSinceDutyStart()) continue;
                resting_.erase(resting);
            }
            if (HeldToScene(unit)) continue;
            if (view) pool_.AddUnit(view);
        }
        for (ISceneMarker* marker : DutyServices::Incidents().Scenes())
            if (auto* scene = dynamic_cast<Scene*>(marker)) {
                if (auto view = DispatchTargets::SceneOf(scene)) pool_.AddScene(view);
                NoteScene(*scene);
            }
        // A squad goes where its kind goes: a boat on the water, a car on land;
        // and only to a scene that takes squads.
        // The infected's scenes take the police alone until they are safe.
        std::unique_ptr<UnitSceneScore> best =
            TestPlayer::BestOrder(ai_, pool_, [](IDispatchedUnit& unit, IDispatchedScene& scene) {
                auto* mover = dynamic_cast<Unit*>(unit.SquadUnit());
                auto* target = dynamic_cast<Scene*>(scene.Marker());
                if (!mover || !target) return true;
                const bool unarmed = !mover->squad || mover->squad->Type() != ManagementObject::ObjectType::POLICE;
                if (unarmed && OfInfected(*target) && !TestPlayer::SafeForOtherServices(scene.DispatcherInfo)) return false;
                return mover->CanGoToLocation(target->location()) && TakesSquads(*target);
            });
        BuyForWaitingScenes();
        if (!best || !best->Unit) return;
        auto order = std::make_shared<UnitSceneScore>(*best);
        OrderHistory* history = pool_.HistoryOf(order->Unit.get());
        if (!history) history = &pool_.MakeHistory(order->Unit);
        history->Enqueue(GivenOrder{order});
        // An order going round in circles is left, as a dispatcher leaves
        // it: the squad is left to what it does for a while, its orders forgotten.
        if (history->IsLooped()) {
            resting_.emplace_back(order->Unit, TimeController::TimeSinceDutyStart() + kLoopRest);
            history->Clear();
            return;
        }
        bool given = false;
        switch (order->Order) {
            case UnitSceneScore::OrderType::GO_TO_SCENE:
            case UnitSceneScore::OrderType::GO_TO_SCENE_AND_WAIT: {
                auto* scene = order->Scene ? dynamic_cast<Scene*>(order->Scene->Marker()) : nullptr;
                ISquadUnit* unit = order->Unit->SquadUnit();
                if (!scene || !unit || TestPlayer::NothingToDefendYet(scene->Interaction(), *scene)) break;
                manager->DeselectAllUnits();
                manager->SelectUnit(unit);
                if (order->Order == UnitSceneScore::OrderType::GO_TO_SCENE_AND_WAIT) {
                    manager->GoToSceneAndWait(*scene);
                    given = true;
                } else {
                    Scene& target = scene->Interaction().GetSceneToInteract(*scene);
                    given = target.Interaction().InteractBySquads(target);
                }
                manager->DeselectAllUnits();
                break;
            }
            case UnitSceneScore::OrderType::GO_TO_BASE:
            case UnitSceneScore::OrderType::GO_TO_ASSIGNED_POS:
                given = TestPlayer::SendBack(*order);
                break;
        }
        if (!given) order->Failed = true;
        Log::Info(fmt::format("Test player order {0} {1} score={2:.2f}{3}", UnitSceneScore::OrderName(order->Order),
                              order->ToString(), order->Score, given ? "" : " failed"));
    }
};

}  // namespace

void TestPlayer::Register() {
    engine::Console::Instance().Register(engine::MakeCommand(
        "PlayTestGames", "Plays a game as a person would: a packaged city's free game, or the campaign, for DUTIES duties",
        {engine::MakeParam("game", engine::ConsoleParamKind::Text), engine::MakeParam("duties", engine::ConsoleParamKind::Int)},
        [](const std::vector<engine::ConsoleValue>& args) {
            const std::string& game = std::get<std::string>(args.at(0));
            const int duties = std::get<std::int32_t>(args.at(1));
            const bool plain = !game.empty() && std::all_of(game.begin(), game.end(), [](unsigned char c) {
                return std::isalnum(c) || c == '_' || c == '-';
            });
            if (!plain) throw std::invalid_argument("a game is a packaged city's file name or 'campaign'");
            if (duties < 1) throw std::invalid_argument("a game has at least one duty");
            SceneLoader* loader = SceneLoader::instance();
            if (!loader) throw std::runtime_error("no scene loader to run the test player on");
            // A free game's days follow the machine's date, and the date the
            // weather's season: the seed picks the month a person plays in, so
            // the same seed plays the same game on any day and a census's
            // seeds cover the year.
            const int32_t seed = DevSection<IncidentsConfig>().seed;
            const unsigned month = 1 + static_cast<unsigned>(seed < 0 ? -(seed % 12) : seed % 12);
            DutyDateUtil::Now() = [month] {
                using namespace std::chrono;
                return LocalDateTime(local_days(year{2026} / month / 15) + hours(10));
            };
            loader->StartRoutine(Player::Run(std::make_shared<Player>(game, duties)));
        }));
    engine::Console::Instance().Register(engine::MakeCommand(
        "PlayTestScenario",
        "Plays a packaged scenario as a person would, from the main menu's scenario list, at DIFFICULTY (easy, medium "
        "or hard: a duty-based scenario's hard is its duty-based play) until it is won or lost",
        {engine::MakeParam("scenario", engine::ConsoleParamKind::Text),
         engine::MakeParam("difficulty", engine::ConsoleParamKind::Text)},
        [](const std::vector<engine::ConsoleValue>& args) {
            const std::string& scenario = std::get<std::string>(args.at(0));
            const std::string& difficulty = std::get<std::string>(args.at(1));
            static const std::map<std::string, std::string> kButtons = {
                {"easy", "EASY"}, {"medium", "NORMAL"}, {"hard", "HARD"}};
            const auto button = kButtons.find(difficulty);
            if (button == kButtons.end()) throw std::invalid_argument("a difficulty is easy, medium or hard");
            if (!engine::IsConfinedName(scenario, false, "scenario")) throw std::invalid_argument("a scenario is a packaged scenario's id");
            SceneLoader* loader = SceneLoader::instance();
            if (!loader) throw std::runtime_error("no scene loader to run the test player on");
            // The scenario's month is its own; the year and the time of day
            // still follow the machine's clock, fixed so a run plays the same
            // on any day.
            DutyDateUtil::Now() = [] {
                using namespace std::chrono;
                return LocalDateTime(local_days(year{2026} / 1 / 15) + hours(10));
            };
            // A duty-based scenario plays several duties; each ends the game
            // only when it is won or lost.
            constexpr int kScenarioDuties = 10;
            loader->StartRoutine(Player::Run(std::make_shared<Player>(scenario, kScenarioDuties, button->second)));
        }));
}

#else

void TestPlayer::Register() {}

#endif
