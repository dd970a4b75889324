#include "model/ModelWiring.h"

#include <memory>
#include <string>
#include <utility>

#include "app/AppInit.h"
#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "engine/core/FrameSplit.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/expressions/ExprErrors.h"
#include "foundation/expressions/ExprHooks.h"
#include "foundation/updates/UpdateSystem.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/catalogue/GameContent.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameStep.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelText.h"
#include "model/people/FacesDatabase.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/statistics/Statistics.h"
#include "model/story/mail/Mails.h"
#include "model/story/mail/MailType.h"
#include "model/story/ScriptedEvent.h"
#include "app/scenes/SceneAssembly.h"
#include "app/state/GameState.h"
#include "model/duty/GameManager.h"
#include "model/statistics/AchievementsGranter.h"
#include "engine/core/GameObject.h"
#include "model/console/GameStateCommands.h"

namespace {

// Scripts' "Delay" queues on the current game's event queue, run when the
// duty it names ends; without a game there is nowhere to queue.
class GameScriptEventQueue : public IScriptEventQueue {
public:
    static constexpr std::size_t kMaxQueuedScripts = 1000;

    int CurrentDutyNumber() const override {
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        return game ? game->dutyNumber : 0;
    }
    void AddScriptedEvent(ExprPtr expression, ExprContext context, int dutyToHappen) override {
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        if (!game) throw ExprError("Delay invoked without a running game");
        // Scripts come from outside (scenario folders, mods): a script that
        // keeps delaying itself must not grow the saved game without end.
        if (game->eventQueue.size() >= kMaxQueuedScripts) {
            engine::Log::Warning("Delay queue full (" + std::to_string(kMaxQueuedScripts) + " scripts): the script is not queued");
            return;
        }
        game->eventQueue.push_back(std::make_shared<ScriptedEvent>(std::move(expression), std::move(context), dutyToHappen));
    }
};

// The foundation's and the model's hooks into the current game.
void WireCurrentGame() {
    static GameScriptEventQueue scriptEvents;
    ExprHooks::SetEventQueue(&scriptEvents);
    UpdateSystem::hooks.checkLevelData = [] {
        if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) game->CheckItIsOk();
    };
    // A button clicked in a game also lets go of the selected drone.
    ButtonAssignment::hooks.gameStateExists = [] { return LevelDataHelper::GetLevelData() != nullptr; };
    ButtonAssignment::hooks.unselectDrone = [] { DutyServices::Facilities().UnselectDrone(); };
    TeamMember::currentDutyNumber = [] {
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        return game ? game->dutyNumber : 0;
    };
    // A promotion below the top rank brings the member's promotion mail.
    TeamMember::onPromoted = [](TeamMember& member) {
        if (std::shared_ptr<TeamMember> held = member.weak_from_this().lock())
            LevelDataHelper::AddMail(Mails::PromotedTeamMember(held));
    };
    TeamMember::onNewLevel = [](TeamMember& member) {
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        std::shared_ptr<TeamMember> held = member.weak_from_this().lock();
        if (game && game->activeStatistics && held)
            game->activeStatistics->NotifyTeamMemberEvent(held, TeamMemberEvent::TeamMemberEventType::NEW_LEVEL);
    };
}

// The start-up step that loads the model's types, with the texts, the
// options and the faces they read.
void WireLoadAllTypes() {
    AppInit::hooks().loadAllTypes = [] {
        ModelText::SetTranslator([](const std::string& key) { return LEManager::Get(key); });
        Squad::autoPatrollingOption = [] { return Config::instance().playerConfig.options.gameplay.autoPatrolling; };
        static FacesDatabase faces = FacesDatabase::LoadPackaged(engine::Paths::DataDir());
        PersonDetails::Builder::faces = &faces;
        GameContent::instance().mailLoader = [] { return MailListData::LoadAll(); };
        GameContent::instance().LoadAllTypes();
    };
}

// The game clock behind game-time waits and the console's #wait-game-seconds.
void WireGameClock() {
    Utils::SetGameplayClock(&TimeController::GameplayClock());
    engine::FrameSplit::SetSplitter(&GameStep::SplitFrame);
    engine::ConsoleRunner::GameTimeStep() = [] { return static_cast<double>(TimeController::GameTimeDelta()); };
}

}  // namespace

void ModelWiring::Install() {
    GameStateCommands::Register();
    // The gameplay scene's duty controller; the achievement checks follow the duty cycle.
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::DutyController, "duty controller",
                       [](engine::Scene&) {
                           auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
                           manager->ManagementStarted.Subscribe(
                               manager, [](int32_t number) { AchievementsGranter::OnManagementStarted(number); });
                           manager->DutyStarted.Subscribe(manager, [] { AchievementsGranter::OnDutyStarted(); });
                           manager->DutyEnded.Subscribe(manager, [] { AchievementsGranter::OnDutyEnded(); });
                       });
    // The city set-up's stages run the steps the libraries above fill.
    static CitySetUpSteps citySetUp;
    CitySetUpServices::setUp = &citySetUp;
    WireCurrentGame();
    WireLoadAllTypes();
    WireGameClock();
}
