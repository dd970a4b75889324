#include "onsite/OnsiteWiring.h"

#include <stdexcept>

#include <fmt/format.h>

#include "app/AppInit.h"
#include "app/CameraManager.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "model/duty/GameManager.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/templates/OnsiteTemplates.h"
#include "onsite/view/OnsiteCamera.h"
#include "onsite/view/OnsiteView.h"
#include "onsite/views/OnsiteUnit.h"
#include "model/people/TeamMember.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "units/scene/IUnitOnsite.h"
#include "units/scene/IUnitScene.h"

namespace {

// Until the incident panel shows the on-site picture, ShowOnsiteScene lets
// the whole window stand for the scrolled-in panel.
class WindowPanel : public IOnsitePanel {
public:
    bool ScrolledIn() const override { return true; }
};

OnsiteScene* FirstStage() {
    GameManager* manager = GameManager::instance();
    engine::GameObject* holder = manager ? manager->onsiteSceneHolder.Get() : nullptr;
    if (!holder) return nullptr;
    for (engine::Transform* child : holder->transform()->children())
        if (auto* stage = child->gameObject()->GetComponent<OnsiteScene>(); stage && !stage->DestroyOnsiteBool()) return stage;
    return nullptr;
}

// For scripts: the first stage across the window, pointed at by the mouse;
// "logs" also switches the pointing steps' log lines on, "nologs" off.
void RegisterShowOnsiteScene() {
    engine::ConsoleCommand command;
    command.name = "ShowOnsiteScene";
    command.description = "Centres the on-site camera on the first stage and draws it across the window";
    command.params = {{"logs", engine::ConsoleParamKind::Text, {}, engine::ConsoleValue(std::string()), {}}};
    command.invoke = [](const std::vector<engine::ConsoleValue>& args) {
        const std::string logs = args.empty() ? std::string() : std::get<std::string>(args[0]);
        if (logs == "logs") OnsiteView::showLogs = true;
        if (logs == "nologs") OnsiteView::showLogs = false;
        OnsiteScene* stage = FirstStage();
        if (!stage) throw std::runtime_error("no onsite stage");
        CameraManager* cameras = CameraManager::instance();
        auto* camera = cameras ? dynamic_cast<OnsiteCamera*>(cameras->onsiteCamera) : nullptr;
        if (!camera) throw std::runtime_error("no onsite camera");
        stage->CenterOnsiteOverview();
        camera->gameObject()->SetActive(true);
        camera->cam.rect = {0, 0, 1, 1};
        camera->Enable();
        static WindowPanel window;
        if (!OnsiteView::panel.Installed()) OnsiteView::panel = &window;
        static engine::Handle<engine::GameObject> viewObject;
        if (!viewObject) viewObject = engine::GameObject::Create("OnsiteWindowView");
        auto* view = viewObject->GetComponent<OnsiteView>();
        if (!view) view = viewObject->AddComponent<OnsiteView>();
        const engine::Vector2Int screen = engine::Camera::ScreenSize();
        view->camera = camera;
        view->panelSize = {static_cast<float>(screen.x), static_cast<float>(screen.y)};
        view->panelPosition = {screen.x / 2.0f, screen.y / 2.0f};
        view->Setup(camera->cam.orthographicSize, camera->Drawn().aspect());
        const engine::Vector3 at = camera->transform()->position();
        int people = static_cast<int>(stage->gameObject()->GetComponentsInChildren<OnsiteUnit>().size());
        engine::Log::Info(fmt::format("Onsite scene {} shown: camera x={:.1f} y={:.1f} z={:.1f} size={:.0f} background={} "
                                      "items={} squads={} people={}",
                                      stage->gameObject()->name, at.x, at.y, at.z, camera->cam.orthographicSize,
                                      stage->onsiteBackground ? stage->OnSiteBackgroundId : std::string("-"),
                                      stage->onsiteItems.size(), stage->GetSquads().size(), people));
        for (SquadObject* squad : stage->GetSquads()) {
            engine::GameObject* go = squad->GO();
            if (!go) continue;
            const engine::Vector3 s = camera->Drawn().WorldToScreenPoint(go->transform()->position());
            engine::Log::Info(fmt::format("Onsite vehicle {} at window x={:.0f} y={:.0f}", go->name, s.x, screen.y - s.y));
        }
    };
    engine::Console::Instance().Register(std::move(command));
}

}  // namespace

namespace OnsiteWiring {

void Install() {
    // The side view: the on-site camera, the stage objects' templates and
    // the script command that shows a stage in the window.
    CameraManager::makeOnsiteCamera = [](engine::GameObject& object) -> CameraBase* {
        return object.AddComponent<OnsiteCamera>();
    };
    OnsiteScene::registerTemplates = [] { OnsiteTemplates::Register(); };
    RegisterShowOnsiteScene();
    AppInit::hooks().membersSettingsInit = [] { OnsiteLogic::InitMembersSettings(); };
    AppInit::hooks().onsiteLogicInitialize = [] { OnsiteLogic::Initialize(); };
    TeamMember::workReduction = [](const TeamMember& member, OnsiteItemType type) {
        return OnsiteLogic::GetWorkReduction(member, type);
    };
    // Every spawned scene gets its stage under the duty controller's holder;
    // a marker that is also the stage's incident side brings its items.
    UnitOnsiteFactory::make = [](IUnitScene& marker) -> IUnitOnsite* {
        auto* incident = dynamic_cast<IStageIncident*>(&marker);
        return OnsiteScene::NewScene(&marker, incident, incident ? incident->Items() : std::vector<std::shared_ptr<OnsiteItemRecord>>{});
    };
    UnitOnsiteFactory::end = [](IUnitOnsite& site) {
        if (auto* stage = dynamic_cast<OnsiteScene*>(&site)) stage->DestroyOnsite();
    };
}

}  // namespace OnsiteWiring
