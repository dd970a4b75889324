#pragma once
// A gameplay scene reduced to the tutorial manager: its runner ticked by the
// update system, its interface on the main interface system, and tutorials
// of the test's own whose scripts the test writes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/TutorialsConfig.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "foundation/updates/UpdateSystem.h"
#include "model/duty/TimeController.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "ui/tutorials/steps/TutorialV2.h"
#include "units/tasks/TaskExecuter.h"

// A tutorial whose conditions and script the test sets.
class ScriptedTutorial : public TutorialV2 {
public:
    using Script = std::function<TaskRoutine(ScriptedTutorial&)>;
    ScriptedTutorial(std::string id, Script s) : TutorialV2(std::move(id)), script(std::move(s)) {}
    bool CheckExecutionConditions() override { return conditionsMet; }
    TaskRoutine Execute() override { return script(*this); }
    void TaskStarted() override {
        ++started;
        TutorialV2::TaskStarted();
    }

    Script script;
    bool conditionsMet = true;
    int started = 0;
    // For scripts: the protected steps.
    TaskValue ConfirmStep(const std::string& option, TutorialPanelScreenPositions slot) { return Confirm(option, slot); }
    void TextStep(const std::string& option, TutorialPanelScreenPositions slot) { Text(option, slot); }
};

// Tutorials on, nothing played yet, no voice-over, and the update system that
// ticks the manager's runner.
inline void PrepareTutorialScene() {
    Config& config = Config::instance();
    config.playerConfig.tutorialsToSkip.clear();
    config.playerConfig.options.gameplay.runTutorials = true;
    DevSection<TutorialsConfig>().skipFinishedTutorials = true;
    DevSection<GameConfig>().useTutorialVO = false;
    engine::GameObject::Create("UpdateSystem")->AddComponent<UpdateSystem>();
}

// One confirm in the TOP_LEFT slot.
inline TaskRoutine OneConfirm(ScriptedTutorial& t) { co_yield t.ConfirmStep("", TutorialPanelScreenPositions::TOP_LEFT); }

class TutorialFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1280, 720);
        TimeController::Reset();
        PrepareTutorialScene();
    }

    // The manager over the given tutorials, started.
    TutorialManager& Make(std::vector<std::shared_ptr<GenericTutorial>> list) {
        manager = TutorialManager::Create(std::move(list));
        Frame();
        return *manager;
    }

    std::shared_ptr<ScriptedTutorial> Scripted(std::string id, ScriptedTutorial::Script s = OneConfirm) {
        return std::make_shared<ScriptedTutorial>(std::move(id), std::move(s));
    }

    static void Frame() {
        engine::Engine::Frame();
        engine::UiSystem::Main().Layout();
        engine::UiSystem::Main().Update(kStep);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Presses the confirm button once the panel has stood its first second.
    void ConfirmAfterASecond() {
        Frames(61);
        manager->confirmButton->Press();
        Frames(20);
    }
    bool Running() const { return manager->exec && manager->exec->HasAnyTask(); }

    TutorialManager* manager = nullptr;
};
