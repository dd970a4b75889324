/*
 * Connects the tutorials to the management and toolkit seams, to the assembly of gameplay scenes
 * and to the developer console. One adapter object serves both seams and looks the manager up at
 * the moment of a call, so it holds no pointer that a scene change could leave behind. The manager
 * itself is created by the assembly step, with a list gathered when that step runs.
 */
#include "ui/tutorials/UiTutorialsWiring.h"

#include <stdexcept>

#include "app/state/GameState.h"
#include "app/config/Config.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/tutorials/manager/TutorialCommands.h"
#include "ui/toolkit/services/ToolkitServices.h"
#include "ui/tutorials/lessons/DutyTutorials.h"
#include "ui/tutorials/lessons/DutyScripts.h"
#include "ui/tutorials/lessons/ManagementScripts.h"
#include "ui/tutorials/lessons/ManagementTutorials.h"
#include "ui/tutorials/manager/TutorialManager.h"
#include "units/tasks/TaskExecuter.h"
#include "app/scenes/SceneAssembly.h"

namespace {

class ManagerTutorials : public IManagementTutorials, public IToolkitTutorials {
public:
    void StartTutorialFromConsole(const std::string& id) override {
        if (TutorialManager* manager = TutorialManager::instance())
            manager->StartTutorialFromConsole(id);
        else
            engine::Log::Warning("No tutorial manager to start " + id);
    }
    // Needs no manager: the controls choice is made in the menu too.
    void StaticAddTutorialToSkip(const std::string& id) override { TutorialManager::StaticAddTutorialToSkip(id); }
};

// The order of the four lists counts for a search by id that stops at the first match, as Listed
// in the duty scripts does.
std::vector<std::shared_ptr<GenericTutorial>> AllTutorials() {
    std::vector<std::shared_ptr<GenericTutorial>> all = MakeDutyTutorials();
    for (auto& t : MakeManagementTutorials()) all.push_back(std::move(t));
    for (auto& t : MakeFixedDutyTutorials()) all.push_back(std::move(t));
    for (auto& t : MakeFixedManagementTutorials()) all.push_back(std::move(t));
    return all;
}

// The separator goes in front of an id once there is text already: "a" and "b" give "a, b", and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& ids) {
    std::string out;
    for (const std::string& id : ids) out += (out.empty() ? "" : ", ") + id;
    return out;
}

// For scripts: the running tutorial, the panel's text and the played list.
void RegisterShowTutorial() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowTutorial", "Logs the running tutorial, the tutorial panel's text and the played tutorials",
        [](const std::vector<engine::ConsoleValue>&) {
            TutorialManager* manager = TutorialManager::instance();
            // A missing manager is raised as an error, so a script can tell it from a manager with
            // nothing running, which logs "running=-".
            if (!manager) throw std::runtime_error("no tutorial manager");
            const std::string running = manager->runningTutorial.empty() ? "-" : manager->runningTutorial;
            const std::string text =
                manager->Panel && manager->Panel->Text ? manager->Panel->Text->text : std::string();
            // "shown=yes" needs the tutorial object to exist and be active; a missing panel or
            // text widget just leaves the text part empty.
            engine::Log::Info("Tutorial running=" + running + " shown=" +
                              (manager->tutorialObj && manager->tutorialObj->activeSelf() ? "yes" : "no") +
                              " text=" + text + " played=[" + Joined(Config::instance().playerConfig.tutorialsToSkip) +
                              "]");
        }));
}

}  // namespace

void UiTutorialsWiring::Install() {
    // The seams keep plain pointers to this object, so it has to outlive Install; as a function
    // static it is built once and lasts until the program exits.
    static ManagerTutorials tutorials;
    ManagementSeams::tutorials = &tutorials;
    ToolkitServices::tutorials = &tutorials;

    // Built after the duty and management screens, whose events it follows.
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::Screens, "tutorials",
                       [](engine::Scene&) { TutorialManager::Create(AllTutorials()); });
    RegisterShowTutorial();
    TutorialCommands::Register();
}
