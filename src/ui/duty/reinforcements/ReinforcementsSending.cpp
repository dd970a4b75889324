/*
 * Carries a reinforcement order from the tap on a row to the unit on the map. ButtonAction arms
 * the row through its selected flag and shows the placement cursor; CustomUpdate then waits, frame
 * by frame, for a target press or a cancel. A target goes to StartOrder, which hands the crew and
 * picture to the SpawnReinforcement routine. That routine works on its own copies and owns the
 * rest: marker, spawn point, payment, wait and placement. Nothing is paid while a row is merely
 * armed, so cancelling has nothing to give back.
 */
#include "ui/duty/reinforcements/ReinforcementsList.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "app/state/LEManager.h"
#include "city/area/CityArea.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/updates/RoutineRunner.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneTag.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "model/input/IMapViewInput.h"
#include "model/input/IMapInput.h"
#include "model/input/InputServices.h"
#include "model/squads/Squad.h"
#include "ui/duty/reinforcements/ReinforcementsCursor.h"
#include "ui/duty/root/DutyWidgets.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "ui/toolkit/popup/Notifications.h"

using engine::Color;
using DutyWidgets::Put;
using ObjectType = ManagementObject::ObjectType;

namespace {

// Measured on the duty clock from the moment the routine starts, so the search for a spawn point
// counts towards it: an order begun at 100 whose search ends at 102.5 still waits until 106, not
// 108.5.
constexpr float kMarkerSeconds = 6;

// Any service without a station type of its own enters the city from a border road.
PoiType SpawnTypeOf(ObjectType service) {
    switch (service) {
        case ObjectType::POLICE: return PoiType::POLICE_STATION;
        case ObjectType::MEDICAL: return PoiType::HOSPITAL;
        case ObjectType::FIRE: return PoiType::FIRE_STATION;
        default: return PoiType::BORDER_ROAD;
    }
}

void OpenUnitsList() {
    if (InGameUI* ui = InGameUI::Current(); ui && ui->unitsList) ui->unitsList->OpenList();
}

ReinforcementsCursor* Cursor() {
    InGameUI* ui = InGameUI::Current();
    return ui ? ui->reinforcementsCursor : nullptr;
}

}  // namespace

// ---- choosing the target ------------------------------------------------------------------------

void ReinforcementsLabel::ButtonAction() {
    // Any set flag keeps the row unarmed: blockedBy is 1 for money, 2 for weather and 3 for both.
    if (!Element || !Buyable()) return;
    selected = true;
    if (GameManager* duty = GameManager::instance()) duty->DeselectAllUnits();
    if (ReinforcementsCursor* cursor = Cursor())
        cursor->Show(vehicleIcon.Icon ? vehicleIcon.Icon->sprite : nullptr, this);
    if (InGameUI* ui = InGameUI::Current()) ui->HidePanels();
    engine::Log::Info("Select scene for reinforcements");
}

void ReinforcementsLabel::CustomUpdate() {
    if (!selected) return;
    using engine::Input;
    // The target comes from a press on the map: a touch, or the mouse where
    // there is no touch screen.
    const bool touchPress = Input::TouchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Began;
    // The mouse counts only while no finger is on the screen, so one tap is never judged as both a
    // touch and a click.
    const bool mousePress = Input::TouchCount() == 0 && Input::GetMouseButtonDown(engine::MouseButton::Left);
    // A press over the interface is no target and leaves the row armed, so the player can still
    // use the panels while aiming.
    if ((touchPress || mousePress) && !InputServices::PointerOverInterface()) {
        if (ReinforcementsCursor* cursor = Cursor()) cursor->isActive = false;
        GameManager* duty = GameManager::instance();
        // The chain ends in null when there is no duty, nothing under the pointer, something other
        // than a scene tag, or a tag whose scene is gone. All of these fall through to the ground
        // point below.
        IClickable* under = duty && duty->userInput() ? duty->userInput()->ObjectOnCursor() : nullptr;
        auto* tag = dynamic_cast<SceneTag*>(under);
        if (Scene* scene = tag ? tag->scene.Get() : nullptr) {
            StartOrder(scene->GetPosition(), engine::Handle<Scene>(scene));
            OpenUnitsList();
        } else if (const std::optional<engine::Ray> ray = InputServices::MapView().PointerRay()) {
            // A ray that hits nothing starts no order, yet the row is disarmed below all the same.
            if (const std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(*ray)) {
                StartOrder(hit->point, {});
                OpenUnitsList();
            }
        }
        selected = false;
    } else if (Input::GetMouseButtonDown(engine::MouseButton::Right)) {
        CancelSendingReinforcement();
    } else if (Input::GetKeyDown(Input::KeyFromName("Escape"))) {
        // Stamped because the cancel clears selected at once: if the escape menu asks later in
        // this frame, no armed row is left to answer for the key.
        escapeFrame = engine::Time::frameCount();
        CancelSendingReinforcement();
    }
}

bool ReinforcementsLabel::TakesEscape() {
    // Covers both orders of asking within a frame. Before CustomUpdate has run, the row is still
    // selected; afterwards the stamp answers. With Escape pressed in frame 500, the stamp holds
    // for 500 and no longer matches in 501.
    if (escapeFrame == engine::Time::frameCount()) return true;
    return std::any_of(list().begin(), list().end(), [](const ReinforcementsLabel* row) { return row->selected; });
}

void ReinforcementsLabel::CancelSendingReinforcement() {
    if (ReinforcementsCursor* cursor = Cursor()) cursor->isActive = false;
    OpenUnitsList();
    selected = false;
    engine::Log::Info("Reinforcement order cancelled");
}

void ReinforcementsLabel::StartOrder(engine::Vector3 target, engine::Handle<Scene> scene) {
    RoutineRunner* runner = RoutineRunner::instance();
    if (!runner || !Element) return;
    // The crew goes with this order; the row draws the next one at once, so
    // two orders under way never share people.
    std::vector<std::shared_ptr<TeamMember>> members = nextSquadMembers;
    SetupTooltip();
    ReinforcementsCursor* cursor = Cursor();
    // Shares ownership of the picture now, so the marker keeps this order's vehicle even if the
    // cursor is armed for another row before the marker is made.
    std::shared_ptr<engine::Sprite> icon = cursor && cursor->vehicleIcon ? cursor->vehicleIcon->sprite : nullptr;
    runner->StartRoutine(SpawnReinforcement(Element, std::move(members), target, scene, std::move(icon)));
}

// ---- sending ------------------------------------------------------------------------------------

engine::Routine ReinforcementsLabel::SpawnReinforcement(BundleRef bundle,
                                                        std::vector<std::shared_ptr<TeamMember>> members,
                                                        engine::Vector3 target, engine::Handle<Scene> scene,
                                                        std::shared_ptr<engine::Sprite> icon) {
    // The parameters are taken by value because the routine outlives the call that made it; a
    // reference to the row's data could dangle after the first yield.
    GameManager* duty = GameManager::instance();
    // Checked before the marker goes up, so an order that cannot be paid leaves no trace on the
    // map.
    if (!bundle || !duty || !LevelDataHelper::CanBuy(*bundle) || duty->GetGameMode() != GameManager::GameMode::DUTY)
        co_return;
    const float start = TimeController::TimeSinceDutyStart();
    ReinforcementsCursor* cursor = Cursor();
    engine::Handle<engine::GameObject> marker = cursor ? cursor->SpawnCursor(target, icon) : engine::Handle<engine::GameObject>{};
    // The marker is held by handle, so dropping one that has already been destroyed does nothing.
    auto dropMarker = [&marker] {
        if (engine::GameObject* m = marker.Get()) engine::GameObject::Destroy(m);
    };

    std::optional<engine::Vector3> startingPoint;
    if (std::shared_ptr<CityArea> city = duty->cityArea) {
        auto answer = std::make_shared<ClosestPoiResponse>();
        const engine::Vector3 from = scene.Get() ? scene.Get()->GetPosition() : target;
        // The search runs over several frames if it needs to, and its answer comes back in the
        // shared response object, which stays empty when no point is found.
        co_yield city->GetClosestSpawnPointOfType(SpawnTypeOf(bundle->type), from, answer);
        startingPoint = answer->responseObject;
    }
    // The duty may have ended during the yield, so the earlier pointer must not be used again. The
    // same holds after the wait below.
    duty = GameManager::instance();
    // A duty without a city also ends here, as the starting point was never filled.
    if (!startingPoint || !duty) {
        if (Notifications* toasts = Notifications::instance())
            toasts->Show(LEManager::Get("text.descriptions.notif_cant_send_reinforcements"), NotificationType::INFO, 4);
        engine::Log::Info("No spawn point for reinforcement " + bundle->id);
        dropMarker();
        co_return;
    }
    // Asked a second time because another order may have spent the money during the search.
    // Nothing yields between this check and the purchase, so the answer still holds when the money
    // is taken.
    if (!LevelDataHelper::CanBuy(*bundle)) {
        dropMarker();
        co_return;
    }
    // Paid only once a starting point is known, so an order that fails in the search costs
    // nothing.
    LevelDataHelper::Buy(bundle, nullptr);
    std::shared_ptr<Squad> squad = Factory().CreateReinforcement(*bundle, &members, true);
    squad->AssignedToPlace(*startingPoint);
    engine::Log::Info(fmt::format("Reinforcement {} on its way from {:.1f},{:.1f}", squad->Name, startingPoint->x,
                                  startingPoint->z));

    // Game seconds: a paused clock holds the squad back.
    while (TimeController::TimeSinceDutyStart() - start < kMarkerSeconds) co_yield nullptr;
    dropMarker();
    duty = GameManager::instance();
    if (!duty) co_return;
    // The scene may have ended meanwhile: the squad then drives to the point.
    Scene* targetScene = scene.Get();
    if (targetScene && targetScene->ended()) targetScene = nullptr;
    // The target is passed even with a scene: it is the scene's position at the press, and it
    // becomes the destination when the scene has ended.
    duty->SpawnReinforcement(squad, target, targetScene, GetName(*bundle));
    // The duty controller has already warned when it could not place the unit.
    if (!squad->unit) {
        engine::Log::Warning("Reinforcement " + squad->Name + " was not spawned");
        co_return;
    }
    engine::Log::Info("Reinforcement " + squad->Name + " spawned" +
                      (targetScene ? " for scene " + targetScene->SceneName()
                                   : fmt::format(" to drive to {:.1f},{:.1f}", target.x, target.z)));
}
