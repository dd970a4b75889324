/*
 * Registers one developer command that draws a stage across the whole window and logs what the
 * stage holds. Each run picks a stage through FindStage, takes the OnsiteCamera from
 * CameraManager, centres and enables it, then fills and sets up an OnsiteView with a panel the
 * size of the window. The log lines come last because their window coordinates are projected
 * through the camera as it then stands. The panel and the view object are statics of the command's
 * lambda, so later runs reuse them.
 */
#include "devtools/reports/onsite/OnsiteReports.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "model/duty/GameManager.h"
#include "onsite/items/OnsiteInjured.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/sideview/OnsiteCamera.h"
#include "onsite/sideview/OnsiteView.h"
#include "onsite/figures/OnsiteDead.h"
#include "onsite/figures/OnsiteUnit.h"

namespace {

// ShowOnsiteScene draws a stage across the window: from then on the window
// stands for the scrolled-in incident panel (a developer's view, not play).
class WindowPanel : public IOnsitePanel {
public:
    bool ScrolledIn() const override { return true; }
};

// The first live stage, or the one of that name ("onsite-bank") when given.
OnsiteScene* FindStage(const std::string& name) {
    GameManager* manager = GameManager::instance();
    // No manager and an empty holder handle both end in null here; the command turns that null
    // into its error.
    engine::GameObject* holder = manager ? manager->onsiteSceneHolder.Get() : nullptr;
    if (!holder) return nullptr;
    // Children are tried in order and the first match wins. A name has to match the child object's
    // name exactly, while an empty name accepts the first stage whose DestroyOnsiteBool is false.
    for (engine::Transform* child : holder->transform()->children())
        if (auto* stage = child->gameObject()->GetComponent<OnsiteScene>();
            stage && !stage->DestroyOnsiteBool() && (name.empty() || child->gameObject()->name == name))
            return stage;
    return nullptr;
}

// For scripts: the first stage (or the named one) across the window, pointed
// at by the mouse; "logs" also switches the pointing steps' log lines on,
// "nologs" off.
void RegisterShowOnsiteScene() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowOnsiteScene",
        "Centres the on-site camera on the first stage (or the named one) and draws it across the window",
        {{"logs", engine::ConsoleParamKind::Text, {}, engine::ConsoleValue(std::string()), {}},
         {"stage", engine::ConsoleParamKind::Text, {}, engine::ConsoleValue(std::string()), {}}},
        [](const std::vector<engine::ConsoleValue>& args) {
            const std::string logs = args.empty() ? std::string() : std::get<std::string>(args[0]);
            const std::string name = args.size() < 2 ? std::string() : std::get<std::string>(args[1]);
            // Only the exact words change the flag; other text, or none, leaves it as the last run
            // set it. This happens before the stage is looked up, so the switch holds even when
            // the command then fails.
            if (logs == "logs") OnsiteView::showLogs = true;
            if (logs == "nologs") OnsiteView::showLogs = false;
            OnsiteScene* stage = FindStage(name);
            if (!stage) throw std::runtime_error(name.empty() ? "no onsite stage" : "no onsite stage '" + name + "'");
            CameraManager* cameras = CameraManager::instance();
            // The cast gives null for an empty camera slot as well as for a camera of another
            // type, so both end in the same error as a missing manager.
            auto* camera = cameras ? dynamic_cast<OnsiteCamera*>(cameras->onsiteCamera) : nullptr;
            if (!camera) throw std::runtime_error("no onsite camera");
            // Centring comes before Setup reads the camera's size and before positions are logged.
            stage->CenterOnsiteOverview();
            camera->gameObject()->SetActive(true);
            camera->cam.rect = {0, 0, 1, 1};
            camera->Enable();
            // OnsiteView::panel keeps a plain pointer after this lambda returns, so the panel has
            // to be static; a local one would leave the pointer dangling.
            static WindowPanel window;
            OnsiteView::panel = &window;
            static engine::Handle<engine::GameObject> viewObject;
            // The object is created on the first run and again if the handle has become empty;
            // otherwise the old one is reused, so repeated commands don't pile up views.
            if (!viewObject) viewObject = engine::GameObject::Create("OnsiteWindowView");
            auto* view = viewObject->GetComponent<OnsiteView>();
            if (!view) view = viewObject->AddComponent<OnsiteView>();
            const engine::Vector2Int screen = engine::Camera::ScreenSize();
            view->camera = camera;
            view->panelSize = {static_cast<float>(screen.x), static_cast<float>(screen.y)};
            // The panel's centre in pixels: a 1920 by 1080 window gives 960, 540. Dividing by 2.0f
            // keeps the half pixel of an odd size, so 1081 gives 540.5.
            view->panelPosition = {screen.x / 2.0f, screen.y / 2.0f};
            view->Setup(camera->cam.orthographicSize, camera->Drawn().aspect());
            const engine::Vector3 at = camera->transform()->position();
            int people = static_cast<int>(stage->gameObject()->GetComponentsInChildren<OnsiteUnit>().size());
            engine::Log::Info(fmt::format("Onsite scene {} shown: camera x={:.1f} y={:.1f} z={:.1f} size={:.0f} background={} "
                                          "items={} squads={} people={}",
                                          stage->gameObject()->name, at.x, at.y, at.z, camera->cam.orthographicSize,
                                          stage->onsiteBackground ? stage->OnSiteBackgroundId : std::string("-"),
                                          stage->onsiteItems.size(), stage->GetSquads().size(), people));
            // The people and works the side view draws, with the display each has.
            for (OnsiteItemObject* item : stage->onsiteItems) {
                engine::GameObject* go = item->sceneObject.Get();
                // The order decides the label: an object with both OnsiteInjured and OnsiteUnit is
                // logged as "injured", not "person". This view is the label and hides the
                // OnsiteView pointer of the same name.
                const char* view = !go                                 ? "none"
                                   : go->GetComponent<OnsiteInjured>() ? "injured"
                                   : go->GetComponent<OnsiteDead>()    ? "dead"
                                   : go->GetComponent<OnsiteUnit>()    ? "person"
                                                                       : "other";
                const engine::Vector3 s =
                    go ? camera->Drawn().WorldToScreenPoint(go->transform()->position()) : engine::Vector3{};
                engine::Log::Info(fmt::format("Onsite item {} ({}) view={} shown={}", item->onsiteItem->id,
                                              OnsiteLogic::TypeName(item->OnsiteType()), view,
                                              go && go->activeInHierarchy() ? "yes" : "no"));
                // The height is flipped so that y counts down from the top of the window: with a
                // height of 1080, a projected y of 300 is logged as 780.
                if (go) engine::Log::Info(fmt::format("Onsite item {} at window x={:.0f} y={:.0f}", item->onsiteItem->id,
                                                      s.x, screen.y - s.y));
            }
            for (SquadObject* squad : stage->GetSquads()) {
                engine::GameObject* go = squad->GO();
                // A squad without an object gets no line here, though the squads count in the
                // summary above includes it.
                if (!go) continue;
                const engine::Vector3 s = camera->Drawn().WorldToScreenPoint(go->transform()->position());
                engine::Log::Info(fmt::format("Onsite vehicle {} at window x={:.0f} y={:.0f}", go->name, s.x, screen.y - s.y));
            }
        }));
}

}  // namespace

namespace OnsiteReports {

void Register() { RegisterShowOnsiteScene(); }

}  // namespace OnsiteReports
