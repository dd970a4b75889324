// The random-district state: asks the web service for a district and starts a
// new free game on it, or goes back to the main menu when the answer is no use.

#include "app/CameraManager.h"
#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "foundation/serialization/Json.h"

using engine::Log;

// Fails only when the text is not a JSON object, and then leaves out untouched. Fields that are
// absent or of the wrong type keep their defaults, and list entries that are not objects are
// dropped: {"areas":[5,{"id":17}]} gives one area with an empty Name and the id "17".
bool ParseRandomDistrictAnswer(const std::string& text, RandomDistrictAnswer& out, std::string& error) {
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next test catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the answer is not a JSON object";
        return false;
    }
    // Starts from a fresh answer so that areas of an earlier parse into the same object do not
    // pile up.
    out = RandomDistrictAnswer{};
    out.json = text;
    if (auto it = doc.find("status"); it != doc.end() && it->is_number_integer()) out.status = it->get<int>();
    if (auto it = doc.find("areas"); it != doc.end() && it->is_array()) {
        for (const nlohmann::json& area : *it) {
            if (!area.is_object()) continue;
            RandomDistrictAnswer::Area a;
            if (auto n = area.find("Name"); n != area.end() && n->is_string()) a.Name = n->get<std::string>();
            if (auto id = area.find("id"); id != area.end())
                a.id = id->is_string() ? id->get<std::string>() : id->dump();
            out.areas.push_back(std::move(a));
        }
    }
    return true;
}

namespace {

// The one way out for each failure of the request. Without a manager it only logs.
void BackToMainMenu(const std::string& reason) {
    Log::Warning("Random service failed: " + reason);
    if (GameStateManager* manager = GameStateManager::instance())
        manager->SetState(std::make_shared<MainMenuState>());
}

// The service is taken by value, so the coroutine frame keeps it alive while the request runs over
// several frames.
engine::Routine LoadRandomDistrict(std::shared_ptr<IRandomDistrictService> service) {
    // Shared between the two routines: the request gets it to fill in, and this one reads it only
    // after the yield below has waited for the request.
    auto response = std::make_shared<engine::RoutineResponse<std::string>>();
    const double startMs = engine::Time::realtimeSinceStartupAsDouble() * 1000.0;
    engine::Routine request = service->RandomDistrict(response);
    co_yield request;
    Log::Info("Random district request took " +
              std::to_string(engine::Time::realtimeSinceStartupAsDouble() * 1000.0 - startMs) + " ms");

    RandomDistrictAnswer answer;
    std::string error;
    // Tested before parsing so that silence from the service is logged differently from a
    // malformed answer.
    if (response->responseObject.empty()) {
        BackToMainMenu("no answer");
        co_return;
    }
    if (!ParseRandomDistrictAnswer(response->responseObject, answer, error)) {
        BackToMainMenu(error);
        co_return;
    }
    if (answer.status != 0) {
        BackToMainMenu("status=" + std::to_string(answer.status));
        co_return;
    }
    if (answer.areas.empty()) {
        BackToMainMenu("no areas in the answer");
        co_return;
    }
    Log::Info("Generating random district: " + answer.areas.front().Name + " " + answer.areas.front().id);
    // Only the first area is played. The hook below sees a list of one, while answer.json still
    // holds the whole text.
    answer.areas.resize(1);
    auto& hooks = GameStateManager::hooks;
    // Without a hook the strategy is null, and the management state is entered all the same.
    std::shared_ptr<StartGameStrategy> strategy = hooks.startOnNewCityArea ? hooks.startOnNewCityArea(answer) : nullptr;
    if (GameStateManager* manager = GameStateManager::instance())
        manager->SetState(std::make_shared<ManagementState>(strategy, true, ManagementState::GAMEPLAY_SCENE));
}

}  // namespace

void LoadRandomDistrictState::OnStateEnter() {
    if (CameraManager* cameras = CameraManager::instance()) cameras->SetMenuCameraActive(false);
    GameStateManager* manager = GameStateManager::instance();
    if (!manager) {
        Log::Error("LoadRandomDistrictState no GameStateManager");
        return;
    }
    auto& hooks = GameStateManager::hooks;
    std::shared_ptr<IRandomDistrictService> service = hooks.randomDistrictService ? hooks.randomDistrictService() : nullptr;
    if (!service) {
        BackToMainMenu("no web service");
        return;
    }
    manager->StartRoutine(LoadRandomDistrict(std::move(service)));
}
