/*
 * Builds a unit's map tag from sprite objects and turns pointer events on it into orders, tooltips
 * and route previews. Build creates the objects with some pictures still empty; Start then finds
 * the owning unit and fills them from its squad, so the handlers check unit before using it.
 * Clicks issue Orders or go to the Screens seam. A drag asks the unit's seeker for a path, the
 * answer arrives in OnPathCompleted, and dragSerial_ ties it to the drag that asked. Fading and
 * minimising are small state records that Update advances by the frame time.
 */
#include "units/tags/UnitTag.h"

#include <algorithm>

#include "app/CameraManager.h"
#include "app/state/LEManager.h"
#include "city/view/SelectionManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/ComponentSearch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/Path.h"
#include "engine/path/Seeker.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "foundation/assets/TemplateDatabase.h"
#include "model/catalogue/IconFiles.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/duty/Order.h"
#include "model/input/InputServices.h"
#include "model/input/IMapViewInput.h"
#include "model/squads/Squad.h"
#include "units/scene/IUnitScene.h"
#include "units/tags/TagStacker.h"
#include "units/tags/UnitDeployButton.h"
#include "units/tags/UnitGroupDisplay.h"
#include "units/tags/UnitStatusDisplay.h"
#include "units/unit/Unit.h"
#include "units/unit/UnitStates.h"

// ---- services ----------------------------------------------------------------

std::shared_ptr<engine::Sprite> UnitTagServices::Picture(const std::string& name) {
    const std::string path = "Graphics/Icons/UnitTag/" + name;
    // A missing picture gives null and a warning rather than a failure; sprites may be empty here,
    // and Build itself passes nullptr for pictures that are chosen later.
    if (auto texture = engine::Resources::LoadTexture(path)) return IconFiles::WholeSprite(texture, name);
    engine::Log::Warning("Unit tag picture missing: " + path);
    return nullptr;
}

// The default table is one static shared by all tags, so the returned reference stays valid after
// the call. While a picture is missing, each call repeats the lookup and its warning.
const UnitColors& IUnitTagScreens::Colors() {
    // Pictures looked up before the data folder is known are tried again.
    static UnitColors colors;
    if (!colors.def) colors.def = UnitTagServices::Picture("TagDisabled");
    if (!colors.weather) colors.weather = UnitTagServices::Picture("TagDisabledWeather");
    return colors;
}

// A squad without a vehicle type gives null, which leaves the tag's vehicle icon and the tooltip's
// icon empty.
std::shared_ptr<engine::Sprite> IUnitTagScreens::VehicleIcon(const Squad& squad) {
    const ::VehicleType* type = squad.VehicleType();
    return type ? type->LoadIcon() : nullptr;
}

IUnitTagScreens& UnitTagServices::Screens() { return screens.Get(); }

// ---- building ----------------------------------------------------------------

namespace {

// The tag's pictures are this many map units per texture pixel at height factor 1.
constexpr float kPictureScale = 0.0005f;

// The returned component belongs to the new game object, which hangs under parent; the tag keeps
// plain pointers to it. Only z is set here, so callers that need an x offset set the whole
// position again and must repeat z.
engine::SpriteRendererComponent* AddSprite(engine::Transform* parent, const char* name, std::shared_ptr<engine::Sprite> sprite,
                                  float z, int order) {
    engine::GameObject* go = engine::GameObject::Create(name, parent).Get();
    go->transform()->SetLocalPosition({0, 0, z});
    auto* component = go->AddComponent<engine::SpriteRendererComponent>();
    component->renderer->sprite = std::move(sprite);
    component->renderer->sortingOrder = order;
    return component;
}

std::optional<engine::Vector3> PointerAtCameraHeight() {
    CameraManager* manager = CameraManager::instance();
    CameraBase* camera = manager ? manager->GameCamera() : nullptr;
    // Without a game camera there is no map point, and the drag handler then skips the frame
    // without advancing its preview delay.
    if (!camera || !camera->gameObject()) return std::nullopt;
    // The pointer is in window pixels from the top; the camera counts from the bottom.
    const engine::Vector2 mouse = engine::Camera::ScreenPointFromWindow(engine::Input::MousePosition());
    const float height = camera->transform()->position().y;
    return camera->Cam()->ScreenToWorldPoint({mouse.x, mouse.y, height});
}

}  // namespace

UnitTag* UnitTag::Build(engine::GameObject& root) {
    auto* tag = root.AddComponent<UnitTag>();
    auto* collider = root.AddComponent<engine::PlaneCollider>();
    // The clickable area is centred on the root: x starts at -32 * 0.0005 * 2 = -0.032 and the
    // width is 0.064, with half of both for the depth. It sits on the root, outside the scaled
    // pictures, so it has to be changed by hand when the pictures' size changes.
    collider->area = {-32 * kPictureScale * 2, -16 * kPictureScale * 2, 64 * kPictureScale * 2, 32 * kPictureScale * 2};
    engine::Transform* pictures = engine::GameObject::Create("Pictures", root.transform()).Get()->transform();
    // Flat on the map, the picture's top towards the map's north.
    pictures->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    // The factor is 0.0005 * 100 = 0.05, so child offsets are in these larger units: the status
    // icon's 0.35 ends up 0.0175 from the centre, before any scale of the root.
    pictures->SetLocalScale({kPictureScale * 100, kPictureScale * 100, kPictureScale * 100});
    // Layers are stacked twice, by a falling z and a rising sorting order: background 10, icons
    // 11, frame 12, disabled overlay 13, selection frame 14. With the group turned flat, a more
    // negative z lies higher above the map. A new layer needs both values to fit.
    tag->vehicleBackground = AddSprite(pictures, "Background", UnitTagServices::Picture("TagBackground"), 0, 10);
    // The icons get a parent of their own so that minimising can shrink and hide them together
    // while background and frame stay.
    engine::Transform* icons = engine::GameObject::Create("Icons", pictures).Get()->transform();
    tag->vehicleIconHolder = AddSprite(icons, "VehicleIcon", nullptr, -0.01f, 11);
    tag->vehicleIconHolder->gameObject()->transform()->SetLocalPosition({-0.3f, 0, -0.01f});
    tag->vehicleFrame = AddSprite(pictures, "Frame", UnitTagServices::Picture("TagFrame"), -0.02f, 12);
    tag->statusIcon = AddSprite(icons, "StatusIcon", UnitStatusIcon::Sprite(UnitStatusIcon::Icon::Waiting), -0.01f, 11);
    tag->statusIcon->gameObject()->transform()->SetLocalPosition({0.35f, 0, -0.01f});
    tag->statusIcon->gameObject()->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    tag->statusDisplay = UnitStatusDisplay::Build(*icons);
    // The sprite stays empty until ReduceAlpha picks the weather or the ordinary overlay.
    tag->disabledIcon = AddSprite(pictures, "Disabled", nullptr, -0.03f, 13);
    tag->disabledIcon->gameObject()->SetActive(false);
    tag->unitBar = engine::GameObject::Create("UnitBar", pictures).Get();
    tag->groupDisplay = UnitGroupDisplay::Build(*pictures);
    tag->nameLabel = tag->groupDisplay->gameObject();
    // This reuses the frame picture, slightly enlarged to show around the normal frame. It is
    // switched by the pointer entering and leaving the tag, not by the unit's selection.
    tag->SelectionFrame = AddSprite(pictures, "SelectionFrame", UnitTagServices::Picture("TagFrame"), -0.04f, 14)
                              ->gameObject();
    tag->SelectionFrame->transform()->SetLocalScale({1.1f, 1.15f, 1});
    tag->SelectionFrame->SetActive(false);
    tag->deployButton = UnitDeployButton::Build(root, *tag);
    return tag;
}

// Finds the "Icons" object through the vehicle icon's parent instead of storing it, so moving the
// vehicle icon to another parent would change what minimising shrinks.
engine::GameObject* UnitTag::IconGroup() const {
    engine::Transform* parent = vehicleIconHolder ? vehicleIconHolder->gameObject()->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

void UnitTag::Start() {
    unit = engine::GetComponentInParents<Unit>(gameObject());
    // A stacker set beforehand is kept; otherwise only the direct parent is searched. This runs
    // before the squad check, so hover highlighting works even for a tag whose unit has no squad.
    if (!tagStacker)
        if (engine::Transform* p = transform()->parent()) tagStacker = p->gameObject()->GetComponent<TagStacker>();
    if (!unit || !unit->squad) return;
    IUnitTagScreens& screens = UnitTagServices::Screens();
    if (vehicleIconHolder) vehicleIconHolder->renderer->sprite = screens.VehicleIcon(*unit->squad);
    if (unitBar) screens.SetupCellsForUnit(*unitBar, *unit->squad);
    if (vehicleBackground) vehicleBackground->renderer->color = UnitColors::GetColor(screens.Colors(), unit->squad->Type());
    if (vehicleFrame) vehicleFrame->renderer->color = engine::Color::White();
    SetupTooltip(*unit);
    if (groupDisplay) {
        // The name must be in place before the screens are asked to set up the label.
        groupDisplay->unitGroupText = unit->nameLabel;
        screens.SetupNameLabel(*groupDisplay);
    }
    if (deployButton) {
        const ::VehicleType* type = unit->squad->VehicleType();
        deployButton->gameObject()->SetActive(type && type->DeployInto != PoiType::NONE);
    }
    ShowStatusInfo();
    UpdateStatusIcon();
    // The status line starts from the status the unit already has.
    if (UnitState* state = unit->CurrentState(); state && statusDisplay) statusDisplay->UnitStatusChanged(state->UnitStatus());
}

// The preview lines are not children of the tag, so they have to be removed here. Raising the
// serial also makes a path answer that is still on its way count as outdated.
void UnitTag::OnDestroy() {
    ++dragSerial_;
    DestroyPathLine();
}

// ---- tooltip -----------------------------------------------------------------

void UnitTag::SetupTooltip(Unit& forUnit) {
    // For an inactive unit or one without a squad the tooltip is left unfilled, and its enabled
    // state is not touched either.
    if (forUnit.IsInactive() || !forUnit.squad) return;
    const Squad& squad = *forUnit.squad;
    IUnitTagScreens& screens = UnitTagServices::Screens();
    UnitTooltipContent content;
    content.background = vehicleBackground ? vehicleBackground->renderer->sprite : nullptr;
    content.vehicleIcon = screens.VehicleIcon(squad);
    const UnitColors& colors = screens.Colors();
    // Every branch sets a colour: a squad of type NONE or of a type not listed is logged and falls
    // back to the police colour.
    switch (squad.Type()) {
        case ManagementObject::ObjectType::MEDICAL: content.color = colors.medicalColor; break;
        case ManagementObject::ObjectType::FIRE: content.color = colors.fireColor; break;
        case ManagementObject::ObjectType::ARMY: content.color = colors.armyColor; break;
        case ManagementObject::ObjectType::POLICE: content.color = colors.policeColor; break;
        case ManagementObject::ObjectType::NONE:
            engine::Log::Warning(fmt::format("Squad {0} has object type NONE !", squad.squadId));
            content.color = colors.policeColor;
            break;
        default:
            engine::Log::Error(fmt::format("Type {0} of squad {1} is not handel in Setup Tooltip, police color will be used",
                                           static_cast<int>(squad.Type()), squad.squadId));
            content.color = colors.policeColor;
            break;
    }
    const ::VehicleType* type = squad.VehicleType();
    content.title = squad.Name + " - " + LEManager::Get(fmt::format("text.names.{0}", type ? type->Id : std::string()));
    if (type) {
        // The third value is the full mark of the line, so a top speed of 150 is half of 300.
        // Speed is listed for any vehicle type, while seats and water appear only when the vehicle
        // has some.
        content.skills.push_back({LEManager::Get("text.descriptions.Top speed"), type->MaxSpeed, 300});
        if (type->TransportSeats > 0)
            content.skills.push_back(
                {LEManager::Get("text.descriptions.Transport seats"), static_cast<float>(type->TransportSeats), 6});
        if (type->WaterCapacity > 0)
            content.skills.push_back({LEManager::Get("text.descriptions.Water capacity"), type->WaterCapacity, 40});
    }
    content.statusLine = "hide";
    content.members = squad.members;
    // Stays unset for squads that are neither police nor medical, and the transported list is then
    // empty.
    std::optional<std::vector<std::shared_ptr<ITransportedPerson>>> people;
    if (squad.Type() == ManagementObject::ObjectType::POLICE) people = squad.SuspectsInVehicle();
    if (squad.Type() == ManagementObject::ObjectType::MEDICAL) people = squad.InjuredInVehicle();
    if (people) content.transported = *people;
    screens.SetupTooltip(*this, content);
    // Filling the tooltip must not leave it open to a mere hover; LeftMouseButtonHeld switches it
    // on.
    DisableTooltip();
}

void UnitTag::DisableTooltip() {
    tooltipEnabled = false;
    UnitTagServices::Screens().EnableTooltip(*this, false);
}

// ---- pointer -----------------------------------------------------------------

void UnitTag::LeftMouseButtonClick() {
    GameManager* manager = GameManager::instance();
    if (!manager || !unit) return;
    // While the management side panels are shown, a left click on a tag selects nothing.
    if (manager->GetGameMode() == GameManager::GameMode::MANAGEMENT &&
        UnitTagServices::Screens().ManagementPanelsShown())
        return;
    Order order = Order::Of(Order::Kind::SELECT, {unit});
    if (SelectionManager::IsHoldsKeyToSelect()) {
        // Both flags are read from the state before the flip. With the key held, an unselected tag
        // sends addToSelection and becomes selected; the next such click sends deselect and clears
        // it again. Flipping first would swap the two orders.
        order.deselect = selected;
        order.addToSelection = !selected;
        selected = !selected;
    } else {
        selected = true;
        order.clicked = true;
    }
    Orders::Issue(order);
}

void UnitTag::RightMouseButtonClick() {
    GameManager* manager = GameManager::instance();
    // Right clicks on a tag count in management mode only.
    if (!manager || !unit || manager->GetGameMode() != GameManager::GameMode::MANAGEMENT) return;
    UnitTagServices::Screens().ManagementSquadClicked(unit->squad);
}

void UnitTag::MouseOver() {
    if (SelectionFrame) SelectionFrame->SetActive(true);
    // The status tooltip's trigger takes the unit's block and ignores the
    // pointer while it holds; only an unblocked one has anything to close.
    if (unit) {
        statusTooltipShown_ = !unit->statusTooltipBlocked;
        UnitTagServices::Screens().ShowStatusTooltip(*this, unit->statusTooltipName);
    }
    if (tagStacker) {
        tagStacker->IsHighlighted(true);
        tagStacker->UpdateHighlight();
    }
}

void UnitTag::MouseOut() {
    if (SelectionFrame) SelectionFrame->SetActive(false);
    UnitTagServices::Screens().PointerLeftTag(*this);
    // Goes through the tag's own flag, so the status tooltip is closed only if MouseOver found the
    // unit unblocked.
    HideStatusTooltip();
    if (tagStacker) {
        tagStacker->IsHighlighted(false);
        tagStacker->UpdateHighlight();
    }
}

// The value grows with the map z: z = -30 gives 70 and z = 5 gives 105. The offset keeps it
// positive for z above -100.
float UnitTag::GetOrder() const { return transform()->position().z + 100; }

ISquadUnit* UnitTag::MarkedUnit() const { return unit; }

void UnitTag::LeftMouseButtonHeld() {
    // Runs while the button is held. From a full countdown of 0.6 s the tooltip appears at about
    // 0.6 s, and because the countdown restarts, it is shown again about every 0.6 s of further
    // holding.
    currentTime -= engine::Time::deltaTime();
    if (currentTime > 0) return;
    currentTime = timeToShowTooltip;
    tooltipEnabled = true;
    UnitTagServices::Screens().EnableTooltip(*this, true);
    UnitTagServices::Screens().ShowTooltip(*this);
}

void UnitTag::LeftMouseButtonHeldAndMoving() {
    if (!unit || unit->IsDead()) return;
    // Dragging a tag first makes sure its unit is selected, since the move order on release goes
    // to the selection. unlessSelected marks the order as needed only for a unit not yet selected,
    // as this code runs repeatedly during one drag.
    Order select = Order::Of(Order::Kind::SELECT, {unit});
    select.unlessSelected = true;
    const bool isSelected = Orders::Issue(select);
    if (InputServices::MapView().BoxSelecting() || !isSelected) return;
    const std::optional<engine::Vector3> point = pointerWorldPoint ? pointerWorldPoint() : PointerAtCameraHeight();
    if (!point) return;
    // Limits path searches to about one per 0.35 s. At 0.1 s a frame the delay runs 0.25, 0.15,
    // 0.05, -0.05, so the fourth frame asks for a path and starts the delay anew.
    delayForCreatePath -= engine::Time::deltaTime();
    if (delayForCreatePath >= 0) return;
    canDrawLine = true;
    delayForCreatePath = kPreviewDelay;
    auto* seeker = unit->gameObject()->GetComponent<engine::Seeker>();
    if (!seeker) return;
    // The answer may come after the tag, its unit or the drag is gone.
    const engine::Handle<UnitTag> self(this);
    // The serial is copied into the callback; a release or the tag's destruction raises
    // dragSerial_, the two differ, and the answer is dropped.
    const int serial = dragSerial_;
    seeker->StartPath(transform()->position(), *point, [self, serial](const std::shared_ptr<engine::Path>& path) {
        UnitTag* tag = self.Get();
        if (!tag || tag->dragSerial_ != serial) return;
        tag->OnPathCompleted(path);
    });
}

void UnitTag::OnPathCompleted(const std::shared_ptr<engine::Path>& path) {
    // The previous preview goes first, even when the new answer is empty, so a failed search
    // leaves no outdated line and a release then sends no order.
    DestroyPathLine();
    if (!path || path->vectorPath.empty() || !canDrawLine || !unit) return;
    const bool air = unit->IsAirUnit();
    // Aircraft ignore the road points: their preview is a straight line from the tag to the path's
    // last point.
    std::vector<engine::Vector3> points =
        air ? std::vector<engine::Vector3>{transform()->position(), path->vectorPath.back()} : path->vectorPath;
    pathLines.push_back(PathLineFactory::CreateLine(points, air ? "AirPathByDrag" : "GroundPathByDrag",
                                                    PathLineFactory::PathLineType::OUTER, nullptr, air));
    if (engine::GameObject* o = pathLines.back()->lineObject.Get()) o->name = air ? "AirPathByDrag" : "GroundPathByDrag";
}

void UnitTag::DestroyPathLine() {
    for (auto it = pathLines.rbegin(); it != pathLines.rend(); ++it) {
        const auto& line = *it;
        if (!line) continue;
        // The ending goes back through the template database before the line's own object is
        // destroyed. Each handle is checked because its object may already be gone.
        if (engine::GameObject* ending = line->lineEnding.Get()) TemplateDatabase::Despawn(ending);
        PathLineHolder::Current().DeletePathLine(line);
        if (engine::GameObject* o = line->lineObject.Get()) engine::Object::Destroy(o);
        if (engine::GameObject* owner = line->owner.Get()) engine::Object::Destroy(owner);
    }
    pathLines.clear();
}

void UnitTag::LeftMouseButtonReleased(IClickable* under) {
    // The drawn line's ending marks the destination, so a release without a finished preview, such
    // as after a plain click, gives no order.
    engine::GameObject* ending = pathLines.empty() || !pathLines.front() ? nullptr : pathLines.front()->lineEnding.Get();
    if (ending && unit) {
        // Copied by value because DestroyPathLine below removes the ending.
        const engine::Vector3 destination = ending->transform()->position();
        IUnitScene* scene = nullptr;
        // A scene whose tag lies under the pointer wins; only without one is a scene searched for
        // at the destination.
        if (auto* sceneTag = dynamic_cast<IUnitSceneTag*>(under)) scene = sceneTag->TaggedScene();
        if (!scene) scene = unit->FindSceneForUnit(destination);
        // The scene's own interaction sends the player's selection.
        if (scene) {
            scene->InteractBySquads({});
        } else {
            Order move = Order::ForSelection(Order::Kind::MOVE);
            move.position = destination;
            Orders::Issue(move);
        }
    }
    // Raised on each release, with or without a preview, so that a late path cannot draw a line
    // after the drag has ended.
    ++dragSerial_;
    DestroyPathLine();
    canDrawLine = false;
    // The next drag's first preview again comes 0.35 s into it.
    delayForCreatePath = kPreviewDelay;
}

// ---- fades and minimising --------------------------------------------------------

void UnitTag::StopRoutines() {
    fade_.active = false;
    minimise_.active = false;
}

// Only the alpha is meant to change: the target copies the icon's present colour and replaces a.
// An inactive tag refuses the fade, and its icon keeps the alpha it had.
void UnitTag::StartFade(float alpha) {
    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Warning("Unit tag " + gameObject()->name + " is inactive: its fade cannot start");
        return;
    }
    if (!vehicleIconHolder) return;
    fade_.active = true;
    fade_.elapsed = 0;
    fade_.target = vehicleIconHolder->renderer->color;
    fade_.target.a = alpha;
}

void UnitTag::ReduceAlpha(bool isWeather) {
    StopRoutines();
    // The overlay is set before the fade starts, so it is also switched on when StartFade refuses.
    if (disabledIcon) {
        const UnitColors& colors = UnitTagServices::Screens().Colors();
        disabledIcon->renderer->sprite = isWeather ? colors.weather : colors.def;
        disabledIcon->gameObject()->SetActive(true);
    }
    showDisabled = true;
    StartFade(kDisabledAlpha);
}

void UnitTag::RestoreAlpha() {
    StopRoutines();
    showDisabled = false;
    StartFade(1);
    // The overlay disappears at once, while the icon takes kFadeTime to become opaque again.
    if (disabledIcon) disabledIcon->gameObject()->SetActive(false);
}

void UnitTag::StepFade(float dt) {
    if (!fade_.active || !vehicleIconHolder) return;
    fade_.elapsed += dt;
    if (fade_.elapsed >= kFadeTime) {
        vehicleIconHolder->renderer->color = fade_.target;
        fade_.active = false;
        return;
    }
    // Each step moves from the current colour, not from the starting one, by the elapsed seconds
    // as a fraction. From alpha 1 to 0.4 at 0.1 s a frame: 0.94 after the first step, 0.832 after
    // the second. The blend alone does not reach the target, so the branch above sets it exactly
    // at 0.5 s.
    const float t = std::clamp(fade_.elapsed, 0.0f, 1.0f);
    engine::Color& c = vehicleIconHolder->renderer->color;
    c = {c.r + (fade_.target.r - c.r) * t, c.g + (fade_.target.g - c.g) * t, c.b + (fade_.target.b - c.b) * t,
         c.a + (fade_.target.a - c.a) * t};
}

void UnitTag::Minimalize() {
    if (!gameObject()->activeInHierarchy()) {
        engine::Log::Warning("Unit tag " + gameObject()->name + " is inactive: it cannot minimise");
        return;
    }
    if (radioBubble) {
        // The bubble's position is remembered before its height is halved, since Maximize puts
        // back this stored value.
        radioPosition = radioBubble->localPosition();
        engine::Vector3 p = *radioPosition;
        p.y /= 2;
        radioBubble->SetLocalPosition(p);
    }
    minimise_.active = true;
    minimise_.progress = 0;
}

void UnitTag::StepMinimise(float dt) {
    if (!minimise_.active) return;
    engine::GameObject* group = IconGroup();
    // Progress is tested before it is raised, so the closing part runs one frame after the time is
    // reached. At 0.1 s a frame the scale goes 0.8, 0.6, 0.4, and the fourth step hides the icons.
    if (minimise_.progress < kMinimiseTime) {
        minimise_.progress += dt;
        const float s = 1 - 2 * minimise_.progress;
        if (group) group->transform()->SetLocalScale({s, s, s});
        return;
    }
    minimise_.active = false;
    if (nameLabel) nameLabel->SetActive(false);
    if (group) {
        group->SetActive(false);
        // The scale is reset while the group is hidden; Maximize only switches the group on and
        // relies on this.
        group->transform()->SetLocalScale({1, 1, 1});
    }
}

void UnitTag::HideStatusTooltip() {
    if (!statusTooltipShown_) return;
    statusTooltipShown_ = false;
    UnitTagServices::Screens().HideStatusTooltip(*this);
}

void UnitTag::ShowStatusInfo() {
    if (!unit) return;
    // During a minimise the label is left alone, because StepMinimise hides it at the end.
    if (nameLabel && !minimise_.active) nameLabel->SetActive(unit->nameLabelShown);
    if (statusDisplay) statusDisplay->gameObject()->SetActive(unit->statusDisplayShown);
}

void UnitTag::Maximize() {
    if (nameLabel) nameLabel->SetActive(!unit || unit->nameLabelShown);
    if (engine::GameObject* group = IconGroup()) group->SetActive(true);
    if (radioBubble && radioPosition) radioBubble->SetLocalPosition(*radioPosition);
}

void UnitTag::UpdateStatusIcon() {
    if (!unit || !statusIcon) return;
    const UnitStatusIcon::Icon icon = UnitStatusIcon::IconFor(unit->CurrentTask().get());
    // The icon is compared on every frame, but the sprite is replaced only on a change. An empty
    // sprite does not count as up to date, so a picture that failed to load is asked for again.
    if (icon == shownStatus && statusIcon->renderer->sprite) return;
    shownStatus = icon;
    statusIcon->renderer->sprite = UnitStatusIcon::Sprite(icon);
}

void UnitTag::Update() {
    const float dt = engine::Time::deltaTime();
    StepFade(dt);
    StepMinimise(dt);
    UpdateStatusIcon();
}
