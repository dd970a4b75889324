/*
 * Keeps one district's scenes, units, dispatcher, points and drawing in step. Awake enters the
 * district in the shared list, Init gives it its data and subscribes it to the camera and the
 * duty, and OnDestroy takes it out again. Scenes and units come and go through the register
 * methods, which change the sets, pass the change to the dispatcher if there is one, and fire the
 * events last, so that listeners see the new state. Point queries go through the virtual POI(),
 * while Init reads the poi field. The preview has two stages: RenderPreviewTexture stores a framed
 * camera, and PreviewTexture draws with it on demand.
 */
#include "city/area/District.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <typeinfo>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/world/CityGeometryConfig.h"
#include "city/view/MapCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "foundation/random/PseudoRandom.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/poi/AreaPOI.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "mapdata/roads/NavConnection.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "foundation/maths/Polygon.h"

SeamFn<engine::Component*(District&)> District::makeRadioTooltip{"District::makeRadioTooltip"};

// A function-local static is built on the first call, so the list can be used whatever order other
// static objects are built in. It holds plain pointers and owns no district.
std::vector<District*>& District::AllListDistrict() {
    static std::vector<District*> all;
    return all;
}

void District::Awake() {
    AllListDistrict().push_back(this);
    // The hook is read only here, so it must be installed before the district wakes; one installed
    // later gives this district no bubble.
    if (makeRadioTooltip) RadioTolTip = engine::Handle<engine::Component>(makeRadioTooltip(*this));
}

std::shared_ptr<District> District::SharedHandle() {
    // The empty deleter is essential: the default one would delete a district that the scene owns.
    // Keeping the pointer in self_ makes every call share one control block. Holders should keep
    // weak pointers, since a strong copy does not keep the district alive.
    if (!self_) self_ = std::shared_ptr<District>(this, [](District*) {});
    return self_;
}

void District::OnDestroy() {
    self_.reset();
    previewCamera_.reset();
    texture.reset();
    auto& all = AllListDistrict();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // The district has already left the list, so a listener that walks AllListDistrict no longer
    // meets it.
    OnDistrictDestroy.Invoke();
    // The static event reaches its listeners once, from the first district destroyed.
    OnDistrictDestroy.Clear();
    // The callbacks are replaced by ones that do nothing rather than emptied, because they are
    // called without a test and an empty std::function throws.
    SceneCountChanged = [](int) {};
    OnDistrictDataInfoNeedUpdate.Clear();
    ShowMessage = [](const std::string&) { return false; };
    // The callbacks behind these subscriptions capture this district, so they must not outlive it.
    sceneSubscriptions_.clear();
}

void District::ClearLocalStatics() {
    SceneCountChanged = [](int) {};
    OnDistrictDataInfoNeedUpdate.Clear();
    NavConnections.clear();
    units_.clear();
    DispatcherChanged = [](const void*) {};
    ShowMessage = [](const std::string&) { return false; };
}

void District::CleanStatic() {
    // The districts are reached through the list, so it can be cleared only after this loop. A
    // district destroyed later finds no entry of its own, which the erase in OnDestroy accepts.
    for (District* d : AllListDistrict()) d->ClearLocalStatics();
    OnDistrictDestroy.Clear();
    AllListDistrict().clear();
}

void District::VerifyHandlers(IVerifyEventHandlers& verifier) {
    verifier.VerifyUnhooked(OnDistrictDestroy.SubscriberCount(), "OnDistrictDestroy");
}

std::string District::DistrictName() const { return DistrictBounds ? DistrictBounds->Name() : std::string{}; }

float District::DistrictIncidentArea() const {
    return DistrictBounds ? static_cast<float>(DistrictBounds->roads) : 0.0f;
}

void District::Init(std::shared_ptr<::DistrictBounds> districtBounds, std::shared_ptr<IDistrictPOI> provider,
                    engine::GameObject* renderedArea, engine::Vector3 centerPoint, Polygon::Ptr selectionArea) {
    DistrictBounds = std::move(districtBounds);
    poi = std::move(provider);
    if (renderedArea) {
        renderedPolygonObject = engine::Handle<engine::MeshRendererComponent>(
            renderedArea->GetComponent<engine::MeshRendererComponent>());
        renderedArea->transform()->SetLocalPosition({0, -0.01f, 0});
    }
    // Must come after renderedPolygonObject is set, because the area is hidden through that
    // handle.
    SetHighlightArea(false, true);
    // Remembers the tint the material came with, so that SetAreaColor(nullptr) can put it back.
    // Without a material or a tint, defaultAreaColor stays as it was.
    if (!TestMode)
        if (auto* area = AreaRenderer(); area && area->renderer->material())
            if (auto tint = area->renderer->material()->properties.FindColor(SHADER_COLOR_PROP))
                defaultAreaColor = *tint;
    CenterPoint = centerPoint;
    SelectionArea = std::move(selectionArea);
    // Border widths follow the zoom only if the game camera is a MapCamera at this moment;
    // otherwise nothing is subscribed.
    if (auto* cameras = CameraManager::instance())
        if (auto* camera = dynamic_cast<MapCamera*>(cameras->GameCamera()))
            camera->OnZoomChanged.Subscribe(this, [this](float height) { ChangeLineWidth(height); });
    if (auto* duty = GameManager::instance()) {
        duty->DutyStarted.Subscribe(this, [this] { OnDutyStarted(); });
        duty->ZeroScenes.Subscribe(this, [this] { ToggleMergedSecenesOff(); });
    }
    NavConnections.clear();

    // The list is rebuilt from empty, so calling Init again does not pile up the kinds of an
    // earlier provider.
    existingPois.clear();
    if (poi)
        for (int i = 0; i < kPoiTypeCount; ++i)
            if (poi->HasPoiOfType(static_cast<PoiType>(i))) existingPois.push_back(static_cast<PoiType>(i));
    // Every district has roads, whether or not its provider lists them yet.
    existingPois.push_back(PoiType::ROAD);
}

std::int64_t District::Id() const { return DistrictBounds ? DistrictBounds->id : 0; }

std::string District::ObjectName() const { return gameObject() ? gameObject()->name : std::string{}; }

std::string District::GetNearestAddress(engine::Vector3 position) {
    auto p = POI();
    if (!p) return {};
    if (DevSection<OptimizationConfig>().useGetPoiFast) {
        std::string fast = p->GetNearestAddress1Fast(position);
        if (!fast.empty()) return fast;
    }
    return p->GetNearestAddress1(position);
}

// The pointer handed on refers to this call's own parameter and is valid only until the call
// returns; the overload taking a pointer must not store it.
void District::ChangeBorderColor(std::optional<engine::Color> color) { ChangeBorderColor(color ? &*color : nullptr); }

bool District::HasPoiOfType(PoiType type) const {
    auto p = POI();
    return p && p->HasPoiOfType(type);
}

bool District::HasPoiOfTypes(const std::vector<PoiType>& types) const {
    return std::any_of(types.begin(), types.end(), [this](PoiType t) { return HasPoiOfType(t); });
}

std::vector<std::shared_ptr<NavConnection>> District::GetNavConnectionsInRange(engine::Vector3 position,
                                                                                float range) const {
    std::vector<std::shared_ptr<NavConnection>> out;
    auto p = POI();
    if (!p) return out;
    // Comparing squares avoids a square root for each road. With a range of 5 the limit is 25, so
    // a road at offset (3, 0, 4) gives 9 + 16 = 25 and is kept.
    const float limit = range * range;
    // An area's roads are read in place: copying (and casting) every road of
    // the district to keep the few near ones cost more than the search.
    if (dynamic_cast<const AreaPOI*>(p.get()))
        if (const PoiObjects* roads = p->GetPoisOfType(PoiType::ROAD)) {
            for (const std::shared_ptr<IObjectOnMap>& o : *roads) {
                if (!o) continue;
                const IObjectOnMap& road = *o;
                // An exact type match allows the cheap static_cast; the slower dynamic_cast is
                // left for classes derived from NavConnection and for other objects, which yield
                // null and are skipped.
                auto* c = typeid(road) == typeid(NavConnection) ? static_cast<NavConnection*>(o.get())
                                                                : dynamic_cast<NavConnection*>(o.get());
                // This shares ownership with the list's own pointer while pointing at the
                // NavConnection, so no second control block is made for the same object.
                if (c && (c->GetPoint() - position).SqrMagnitude() <= limit) out.emplace_back(o, c);
            }
            return out;
        }
    // Reached when the provider is not an AreaPOI or gives no road list; the distance rule is the
    // same.
    for (auto& c : p->GetNavConnections())
        if (c && (c->GetPoint() - position).SqrMagnitude() <= limit) out.push_back(c);
    return out;
}

void District::AssignNavConnectionToPoi(const std::vector<std::shared_ptr<NavConnection>>& navConnections) {
    // NavConnections holds plain pointers and keeps no connection alive; shared ownership goes
    // only to the provider, if it keeps it.
    for (const auto& c : navConnections) NavConnections.insert(c.get());
    if (auto p = POI()) p->AddNavConnections(navConnections);
}

void District::AddExistingPois(PoiType type) {
    // The provider is asked through the virtual POI(), so a derived district that overrides it
    // decides the answer. The kind is added only if the provider has such a point and the list
    // does not name it yet.
    const std::shared_ptr<IDistrictPOI> points = POI();
    if (points && points->HasPoiOfType(type) &&
        std::find(existingPois.begin(), existingPois.end(), type) == existingPois.end())
        existingPois.push_back(type);
}

void District::RemoveExistingPois(PoiType type) {
    auto it = std::find(existingPois.begin(), existingPois.end(), type);
    const std::shared_ptr<IDistrictPOI> points = POI();
    // The kind goes only when the provider has no point of it left, so the point must be deleted
    // before this is called. Without a provider the list stays unchanged.
    if (points && !points->HasPoiOfType(type) && it != existingPois.end()) existingPois.erase(it);
}

void District::AddPoi(std::shared_ptr<IObjectOnMap> objectOnMap, PoiType type, bool thinOut) {
    if (auto p = POI()) p->AddPoi(std::move(objectOnMap), type, thinOut);
}

void District::OrderStationsByDistance() {
    if (auto p = POI()) p->OrderStationsByDistance();
}

void District::AddDaughterSchoolPoi() {
    if (HasPoiOfType(PoiType::SCHOOL)) {
        AddDaughterSchoolPoi(PoiType::SCHOOL);
        return;
    }
    engine::Log::Warning("No school poi in area, daughter school, will be placed on building poi");
    AddDaughterSchoolPoi(PoiType::BUILDING);
}

bool District::AddDaughterSchoolPoi(PoiType onPoi) {
    auto p = POI();
    const PoiObjects* points = p ? p->GetPoisOfType(onPoi) : nullptr;
    if (!points || points->empty()) {
        engine::Log::Warning("No point of type " + std::string(ToString(onPoi)) + " in district " + DistrictName() +
                             "; the daughter school is not placed");
        return false;
    }
    // The last point is never drawn (0 .. count - 2; 0 with one point).
    PseudoRandom random(DevSection<CityGeometryConfig>().daughterPoiSeed);
    // With 5 points the span is 4, and a draw of 0.6 gives 2.4, cut to index 2. The outer min
    // covers a draw of exactly 1, which would give 4 and is held at 3. With one point the span is
    // raised to 1 and the index is 0.
    const int span = std::max(static_cast<int>(points->size()) - 1, 1);
    int index = std::min(static_cast<int>(random.nextFloat() * static_cast<float>(span)), span - 1);
    // In a campaign the first placement stores its index and later ones reuse it, so the school
    // stays where it was. The stored number is a position in the provider's list for this kind, so
    // it depends on that list keeping its order.
    if (auto game = LevelDataHelper::GetLevelData(); game && game->campaignData) {
        auto& stored = game->campaignData->daughterSchoolPoi;
        if (!stored) stored = MakeNullable<NullableInt>(index);
        if (stored->value < 0 || static_cast<std::size_t>(stored->value) >= points->size()) {
            // Kept as it is: the district may have had more points when the game was saved.
            engine::Log::Warning("The saved daughter-school point " + std::to_string(stored->value) +
                                 " is not among the " + std::to_string(points->size()) + " points of district " +
                                 DistrictName() + "; the daughter school is not placed");
            return false;
        }
        index = stored->value;
    }
    // Copied out of the list, because points refers to the provider's own data, which the calls
    // below change.
    auto chosen = (*points)[static_cast<std::size_t>(index)];
    // DAUGHTER_SCHOOL holds exactly this one point.
    while (p->HasPoiOfType(PoiType::DAUGHTER_SCHOOL) && p->DeletePoi(chosen->GetPoint(), PoiType::DAUGHTER_SCHOOL, nullptr)) {
    }
    p->AddPoi(chosen, PoiType::DAUGHTER_SCHOOL, false);
    existingPois.push_back(PoiType::DAUGHTER_SCHOOL);
    return true;
}

// Only the sign matters to a sort. The two extreme values put a district with a dispatcher ahead
// of one without, whatever their names. Two districts of the same dispatcher, or two without any,
// are ordered by name, and a null district counts as having no dispatcher and an empty name.
int District::Compare(const District* x, const District* y) {
    if (x == y) return 0;
    const bool hx = x && x->DistrictDispatcher, hy = y && y->DistrictDispatcher;
    if (hx && !hy) return std::numeric_limits<int>::min();
    if (!hx && hy) return std::numeric_limits<int>::max();
    if (hx && hy && x->DistrictDispatcher->Dispatcher() != y->DistrictDispatcher->Dispatcher())
        return x->DistrictDispatcher->OrderInList() - y->DistrictDispatcher->OrderInList();
    const std::string nx = x ? x->DistrictName() : std::string{}, ny = y ? y->DistrictName() : std::string{};
    return nx.compare(ny) < 0 ? -1 : nx == ny ? 0 : 1;
}

void District::RegisterScene(IDistrictScene* scene) {
    if (!scene) return;
    if (!scenes_.insert(scene).second) {
        engine::Log::Warning("Trying to add scene " + scene->SceneName() + " to area " + DistrictName() +
                             " but it already exists in hashset. This should not happen");
        return;
    }
    // The scene is already in the set, so a size of 1 means it is the first; its tag sits on the
    // marker itself, and later tags hang 0.5 lower.
    if (hideScenes && transform()) {
        if (scenes_.size() == 1)
            for (IDistrictScene* s : scenes_) s->AttachTagToMergedScene(transform(), {0, 0, 0}, 0);
        else
            scene->AttachTagToMergedScene(transform(), {0, -0.5f, 0}, 0);
    }
    if (DistrictDispatcher) DistrictDispatcher->AddScene(scene);
    SceneCountChanged(SceneCount());
    OnDistrictDataInfoNeedUpdate.Invoke();
    // A player's reaction changes InterventionCount without changing the set of scenes, so it
    // needs its own update signal.
    sceneSubscriptions_[scene] = scene->PlayerReacted().Subscribe([this] { OnDistrictDataInfoNeedUpdate.Invoke(); });
}

void District::UnregisterScene(IDistrictScene* scene) {
    if (!scene) {
        engine::Log::Error("scene is null in UnregisterScene");
        return;
    }
    if (DistrictDispatcher) DistrictDispatcher->RemoveScene(scene);
    // A scene leaving a merged district takes its tag back; left on this
    // district's marker it would stay hidden once the district parts.
    if (hideScenes && scenes_.count(scene)) scene->DetachTagFromMergedScene();
    scenes_.erase(scene);
    SceneCountChanged(SceneCount());
    OnDistrictDataInfoNeedUpdate.Invoke();
    // Its player's reaction no longer concerns this district.
    sceneSubscriptions_.erase(scene);
}

void District::RegisterUnit(IDistrictUnit* unit) {
    if (!unit) return;
    // A unit driving into a merged district joins its tag.
    if (units_.insert(unit).second && hideScenes && transform()) unit->AttachTagToMergedScene(transform(), {0, 0, 0}, 0);
    // This and the steps below also run for a unit that is already registered; only attaching the
    // tag is limited to new ones.
    unit->AssignToDistrict(this);
    if (DistrictDispatcher && unit->ControlledByDispatchers()) DistrictDispatcher->AddUnit(unit);
    OnUnitsChanged.Invoke(units_);
    OnDistrictDataInfoNeedUpdate.Invoke();
}

void District::UnregisterUnit(IDistrictUnit* unit) {
    // A unit that is not in this district is ignored completely, so a second call neither detaches
    // its tag nor fires events.
    if (!unit || !units_.erase(unit)) return;
    // Its tag leaves this district's marker with it (the next district takes
    // it again when that one is merged).
    if (hideScenes) unit->DetachTagFromMergedScene();
    if (DistrictDispatcher) {
        DistrictDispatcher->RemoveUnit(unit);
        unit->AssignToDistrict(nullptr);
    }
    OnUnitsChanged.Invoke(units_);
    OnDistrictDataInfoNeedUpdate.Invoke();
}

int District::GetNumberOfUnits(std::int32_t squadType) const {
    // The units are read without a null test, which holds because RegisterUnit turns null away.
    return static_cast<int>(
        std::count_if(units_.begin(), units_.end(), [&](IDistrictUnit* u) { return u->SquadType() == squadType; }));
}

int District::InterventionCount() const {
    return static_cast<int>(std::count_if(scenes_.begin(), scenes_.end(),
                                          [](const IDistrictScene* s) { return s && s->HasPlayerReacted(); }));
}

// The squads' object types: POLICE 1, MEDICAL 2, FIRE 3.
int District::PoliceUnitCount() const { return GetNumberOfUnits(1); }
int District::FireUnitCount() const { return GetNumberOfUnits(3); }
int District::MedicalUnitCount() const { return GetNumberOfUnits(2); }

std::int32_t District::CareerPoints() { return DistrictBounds ? DistrictBounds->CareerPoints() : 0; }

std::string District::CountryIso() const { return DistrictBounds ? DistrictBounds->isoCode : std::string(); }

void District::AssignDispatcher(std::shared_ptr<IDistrictDispatcher> dispatcher) {
    // The old dispatcher is released first, so that it drops this area. On a change of dispatcher,
    // DispatcherChanged therefore reports null and then the new one. Passing false leaves the face
    // on the bubble.
    if (DistrictDispatcher) RemoveDispatcher(false);
    DistrictDispatcher = std::move(dispatcher);
    DispatcherChanged(DistrictDispatcher ? DistrictDispatcher->Dispatcher() : nullptr);
    DispatcherChangedStatic.Invoke();
    SetSortingOrderChange.Invoke();
}

void District::RemoveDispatcher(bool destroyFace) {
    if (!DistrictDispatcher) return;
    if (destroyFace) RemoveDispatcherFace();
    // The dispatcher has to be told before the pointer is reset, since this is the district's last
    // use of it.
    DistrictDispatcher->RemoveArea(this);
    DistrictDispatcher.reset();
    DispatcherChanged(nullptr);
    SetSortingOrderChange.Invoke();
}

void District::ShowDispatcherFace() {
    // The bubble is stored as a plain component, so its interface is found by a cast at run time.
    // The cast gives null both for a missing bubble and for a component of another kind, and the
    // call is then skipped.
    if (auto* bubble = dynamic_cast<IDistrictBubble*>(RadioTolTip.Get())) bubble->ShowDispatcherFace();
}

void District::HideDispatcherFace() {
    if (auto* bubble = dynamic_cast<IDistrictBubble*>(RadioTolTip.Get())) bubble->HideDispatcherFace();
}

void District::RemoveDispatcherFace() {
    if (auto* bubble = dynamic_cast<IDistrictBubble*>(RadioTolTip.Get())) bubble->RemoveDispatcherFace();
}

void District::OnDutyStarted() {
    if (!DistrictDispatcher) return;
    // Units are called back before the dispatcher starts its duty; those not in their normal state
    // are left alone. ReturnToDispatcher must not register or unregister units during the call,
    // because this loop is walking units_.
    for (IDistrictUnit* u : units_)
        if (u->InNormalState()) u->ReturnToDispatcher();
    DistrictDispatcher->DutyStarted();
}

void District::SetHighlightArea(bool active, bool /*playSound*/) {
    // The area is switched before the borders, because ChangeBorderColor(nullptr) lowers the
    // render queue only if it finds the area already hidden. In the other order a district would
    // keep its raised borders after losing the highlight.
    if (auto* area = AreaRenderer()) area->SetEnabled(active);
    ChangeBorderColor(active ? &defaultBoarderColor : nullptr);
}

void District::RenderPreviewTexture(const engine::Camera& camera) {
    texture = std::make_shared<engine::RenderTexture>(kPreviewSize, kPreviewSize, 24);
    texture->name = "FromDistrict";
    // A new texture is blank, so the next PreviewTexture call has to draw again.
    previewDrawn_ = false;
    if (!SelectionArea) {
        // Dropping the framing makes PreviewTexture answer null, although a texture exists.
        previewCamera_.reset();
        return;
    }
    const engine::Rect bounds = SelectionArea->bounds();
    const engine::Vector2 centre = SelectionArea->centroid();
    engine::Camera framed = engine::Camera::TopDown({centre.x, 0, centre.y}, 1, true);
    // Only these three settings are taken from the given camera, and framed is kept by value, so
    // the camera object can be destroyed afterwards.
    framed.cullingMask = camera.cullingMask;
    framed.clearFlags = camera.clearFlags;
    framed.backgroundColor = camera.backgroundColor;
    // The orthographic size is half the visible height. For bounds of 100 by 60 it is 55, so the
    // square picture spans 110 units, 10 more than the longer side.
    framed.orthographicSize = 0.55f * std::max(bounds.width, bounds.height);
    framed.rect = {0, 0, 1, 1};
    framed.targetTexture = texture;
    previewCamera_ = framed;
}

engine::GameObject* District::CreatePreviewCamera() {
    engine::Handle<engine::GameObject> object = engine::GameObject::Create("cam-for-district-previews");
    auto* camera = object->AddComponent<engine::CameraComponent>();
    const int tags = engine::Physics::NameToLayer("Tag");
    // Clears one bit and keeps the rest: for layer 5, 1 << 5 is 32, and every bit but that one
    // stays set. If the layer is not found, the test skips the shift, which is undefined for a
    // negative count.
    if (tags >= 0) camera->camera->cullingMask = ~(1 << tags);
    // Never drawn in the frame's pass: the previews use copies of it.
    camera->camera->enabled = false;
    return object.Get();
}

void District::DestroyPreviewCamera(engine::GameObject* camera) {
    if (!camera) return;
    camera->SetActive(false);
    engine::Destroy(camera);
}

std::shared_ptr<engine::RenderTexture> District::PreviewTexture() {
    if (!texture || !previewCamera_) return nullptr;
    if (!previewDrawn_) {
        // Highlighted for the picture only; a district the player has
        // highlighted stays so.
        engine::MeshRendererComponent* area = AreaRenderer();
        const bool wasHighlighted = area && area->enabled();
        if (!wasHighlighted) SetHighlightArea(true, false);
        const auto start = std::chrono::steady_clock::now();
        // The flag takes the result of the draw, so a failed attempt returns null and is tried
        // again at the next call, while a finished picture is not drawn twice.
        previewDrawn_ = engine::RenderCameraNow(*previewCamera_);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (!wasHighlighted) SetHighlightArea(false, false);
        if (previewDrawn_)
            engine::Log::Info(fmt::format("District preview {} drawn: centre x={:.4f} z={:.4f} half size={:.4f} in {:.1f} ms",
                                          DistrictName(), previewCamera_->position.x, previewCamera_->position.z,
                                          previewCamera_->orthographicSize, took.count()));
    }
    return previewDrawn_ ? texture : nullptr;
}

void District::ChangeBorderColor(const engine::Color* color) {
    for (auto& h : borderRenderers) {
        auto* line = h.Get();
        if (!line || !line->renderer->material()) continue;
        auto& material = *line->renderer->material();
        if (color) {
            material.properties.SetColor(COLOR_PROP, *color);
            material.renderQueue = SelectedRenderQueue();
        } else {
            material.properties.SetColor(COLOR_PROP, defaultBoarderColor);
            // A highlighted district keeps the selected queue even when its colour returns to the
            // default, so its borders stay in the order the highlight gave them.
            if (!AreaRenderer() || !AreaRenderer()->enabled()) material.renderQueue = DefaultRenderQueue();
        }
    }
}

// Null restores the tint that Init remembered. Without an area renderer or material nothing
// happens, and the colour is not kept for later.
void District::SetAreaColor(const engine::Color* color) {
    if (auto* area = AreaRenderer(); area && area->renderer->material())
        area->renderer->material()->properties.SetColor(SHADER_COLOR_PROP, color ? *color : defaultAreaColor);
}

float District::LineWidthForDistance(float cameraDistance) {
    // Height 0.3 gives 0.15 and height 41 gives 1. Halfway, 20.65 gives 0.15 + 20.35 * 0.85 / 40.7
    // = 0.575.
    return 0.15f + (cameraDistance - 0.3f) * (1.0f - 0.15f) / (41.0f - 0.3f);
}

void District::ChangeLineWidth(float cameraDistance) {
    // One width serves all borders of the district; lines that are gone or have no material are
    // passed over.
    const float width = LineWidthForDistance(cameraDistance);
    for (auto& h : borderRenderers)
        if (auto* line = h.Get(); line && line->renderer->material())
            line->renderer->material()->properties.SetFloat(WIDTH_PROP, width);
}
