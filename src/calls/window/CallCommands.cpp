/*
 * Lets the console ring calls in the gameplay scene. Each command ends in Ring, which notes the id
 * on the call window's object and starts the window's routine; LastCall reads that note back. The
 * two id lists supply the suggestions for the commands' argument.
 */
#include "calls/window/CallCommands.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "app/state/GameState.h"
#include "calls/window/CallWindow.h"
#include "engine/assets/Resources.h"
#include "engine/console/SetCommands.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "model/duty/GameManager.h"

using engine::ConsoleArg;

namespace {

// Kept on the call window's object, so a new gameplay scene starts with none.
class RememberedCall : public engine::Component {
public:
    std::string id;
};

// The routine runs on the window, so it ends with the call window's scene.
void Ring(const std::string& callID, bool test) {
    CallWindow* window = CallWindow::instance();
    if (!window) throw std::runtime_error("no call window in this scene");
    // One component is reused for all rings, so it holds just the latest id.
    RememberedCall* remembered = window->gameObject()->GetComponent<RememberedCall>();
    if (!remembered) remembered = window->gameObject()->AddComponent<RememberedCall>();
    // Stored before the routine starts, so LastCall names the call even if it then fails to load.
    remembered->id = callID;
    window->StartRoutine(window->StartCall(callID, true, test, false, {}, "1"));
}

// StartCall with the call window's test mode on.
void StartCallTest(const std::string& callID) { Ring(callID, true); }

}  // namespace

void CallCommands::StartCall(const std::string& callID) { Ring(callID, false); }

std::string CallCommands::LastCall() {
    CallWindow* window = CallWindow::instance();
    // Reads without adding the component: asking before the first ring leaves the window's object
    // as it was.
    RememberedCall* remembered = window ? window->gameObject()->GetComponent<RememberedCall>() : nullptr;
    return remembered ? remembered->id : std::string();
}

std::vector<std::string> CallCommands::DutyCallIds() {
    std::vector<std::string> ids;
    // Without a duty controller the list is empty. An id such as "c_op_7" is left out, "c_7" is
    // kept.
    if (GameManager* manager = GameManager::instance())
        for (const std::string& id : manager->idCallsToLoadWhenLoading)
            if (!id.starts_with("c_op_")) ids.push_back(id);
    return ids;
}

std::vector<std::string> CallCommands::Calls911Ids() {
    std::vector<std::string> ids;
    const std::string folder = engine::Resources::Root() + "/" + DevSection<IncidentsConfig>().calls911DB;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_directory() && !entry.path().filename().string().starts_with("c_op_"))
            ids.push_back(entry.path().filename().string());
    // Directory iteration has no set order; sorting keeps the suggestions stable.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void CallCommands::Register() {
    using A = engine::SetAccess;
    using engine::ConsoleFunctionOf;
    engine::SetCommands& set = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    set.Add(A::Cheat, ConsoleFunctionOf("StartCall", &CallCommands::StartCall, {ConsoleArg("callID").Suggest(&DutyCallIds)}));
    // Runs the same function as StartCall; the two differ in their suggestions alone, and neither
    // checks the id against its list.
    set.Add(A::Cheat,
            ConsoleFunctionOf("StartCallFrom911", &CallCommands::StartCall, {ConsoleArg("callID").Suggest(&Calls911Ids)}));
    set.Add(A::Changing,
            ConsoleFunctionOf("StartCallTest", &StartCallTest, {ConsoleArg("callID").Suggest(&DutyCallIds)}));
}
