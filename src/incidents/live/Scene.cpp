/*
 * Runs an incident scene's marker from its start through its countdown to the hand-over of its
 * outcome to the model. CustomStart copies the presets, makes the on-site stage and opens the gate
 * for Update, which each frame settles the district, looks for fire, and then either counts down
 * or, once the player has reacted, only clears the warning. UpdateSceneType derives the type flags
 * from the model and the stage's open items, and the icons follow it. The countdown runs in game
 * time and the warning pulses in real time. The district keeps a registration of the marker, so
 * OnDestroy has to undo it.
 */
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/BigFireConfig.h"
#include "app/config/IncidentsConfig.h"
#include "app/config/OptimizationConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/live/Incident.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/interaction/SceneMovement.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/marker/ISceneScreens.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "incidents/marker/SceneScript.h"
#include "incidents/interaction/Search.h"
#include "units/unit/Unit.h"
#include "incidents/marker/SceneTag.h"
#include "incidents/marker/SceneTagName.h"
#include "city/grids/BigFireGrid.h"
#include "city/grids/GridsParent.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/duty/GameManager.h"
#include "units/scene/OnsiteNeeds.h"

namespace {

// Game time, so the countdown follows the gameplay clock; the warning pulses use the unscaled
// frame time instead.
float GameTimeStep() {
    return Utils::GetGameplayClock().GameTimeDelta();
}

// The services a scene's elements ask for, until the on-site simulation
// reports its open needs: police for suspects and police work, medical for
// injured and medical work, fire for fire work, and the search and big fire.
int32_t NeededServices(const IncidentScene& scene) {
    // Returns before the flags are gathered, so a big fire carries its own flag alone even when it
    // also has suspects or injured.
    if (scene.id == "bigfire") return static_cast<int32_t>(SceneType::BIGFIRE);
    int32_t type = 0;
    // The flags add up: a scene with one suspect and one injured person gives POLICE | MEDICAL. A
    // scene with none of these elements gives 0.
    if (scene.searchArea > 0) type |= static_cast<int32_t>(SceneType::SEARCH);
    if (!scene.suspects.empty() || !scene.policeWork.empty()) type |= static_cast<int32_t>(SceneType::POLICE);
    if (!scene.injured.empty() || !scene.medicalWork.empty()) type |= static_cast<int32_t>(SceneType::MEDICAL);
    if (!scene.fireWork.empty()) type |= static_cast<int32_t>(SceneType::FIRE);
    return type;
}

}  // namespace



// Made on the first call and then shared, so the object must keep nothing that belongs to one
// scene; the scene is handed to it with each call.
const std::shared_ptr<ISceneInteraction>& Scene::DEFAULT_INTERACTION() {
    static const std::shared_ptr<ISceneInteraction> solve = std::make_shared<SolveSceneInteraction>();
    return solve;
}

ISceneInteraction& Scene::Interaction() {
    // The default is written back into the member, so a scene whose interaction was set to null
    // gets one again on the next use.
    if (!SceneInteraction) SceneInteraction = DEFAULT_INTERACTION();
    return *SceneInteraction;
}

void Scene::InteractBySquads(const std::vector<ISquadUnit*>& /*squads*/) {
    // The interaction reads the same selection the squads came from.
    ISceneInteraction& interaction = Interaction();
    // The scene that plays the click is the one the interaction names, which need not be this one,
    // and it plays only when the interaction reports that it took the squads.
    if (interaction.InteractBySquads(*this)) interaction.GetSceneToInteract(*this).TriggerInteraction();
}

ISceneMover* Scene::Movement() { return movement.Get(); }
bool Scene::onMove() const {
    const SceneMovement* mover = movement.Get();
    return mover && mover->onMove();
}

// Without a game manager, a city area or a district for the road, the marker keeps its present
// district and its flag.
void Scene::FindNewDistrict(NavConnection* road) {
    GameManager* manager = GameManager::instance();
    District* district = manager && manager->cityArea ? manager->cityArea->GetDistrictForRoad(road) : nullptr;
    if (!district) return;
    // Stops Update from comparing with the location's district. Left set, the next frame would
    // move a travelling marker back to the district it started in.
    validateMyDistrictVariable = false;
    if (district != MyDistrict()) SetMyDistrict(district);
}

void Scene::ToggleSceneSprites(bool show) {
    showSprites = show;
    engine::GameObject* object = gameObject();
    if (!object) return;
    for (auto* renderer : object->GetComponentsInChildren<engine::MeshRendererComponent>(true)) renderer->SetEnabled(show);
    for (auto* collider : object->GetComponentsInChildren<engine::PlaneCollider>(true)) collider->SetEnabled(show);
}

void Scene::DisableDot() {
    engine::GameObject* object = gameObject();
    if (!object) return;
    for (engine::Transform* child : object->transform()->children())
        if (child->gameObject()->name == "dot" || child->gameObject()->name == "arrowPin")
            child->gameObject()->SetActive(false);
}

// The order matters: the title has to be set before the tooltips read it, and the stage has to
// exist before UpdateSceneType asks it for open items.
void Scene::CustomStart() {
    if (!incidentScene) return;
    title = incidentScene->Name();
    description = incidentScene->presetDescription;
    sceneType_ = incidentScene->presetSceneType;
    // A preset of 0 means that no type was given, so one is derived from the scene's elements. It
    // also serves as the type to keep while the stage reports no open needs.
    if (sceneType_ == 0) sceneType_ = NeededServices(*incidentScene);
    // The tags carry a tooltip with the scene's title while incident tooltips are on.
    if (DevSection<IncidentsConfig>().showIncidentTooltip)
        if (engine::GameObject* object = gameObject())
            for (auto* tag : object->GetComponentsInChildren<SceneTag>(true)) tag->SetTooltipTitle(ShowedTitle());
    // Only logged. An unscripted scene that starts this way times out on its first Update unless
    // the player has reacted or a fire takes it first.
    if (timeToReact <= 0) engine::Log::Error(fmt::format("Incident {0} spawned with no time to react", IncidentTypeId()));
    initialized = true;
    // The factory may be unset, and then the scene runs without a stage. The test of site_ keeps a
    // second call from making another one.
    if (UnitOnsiteFactory::make && !site_) {
        site_ = UnitOnsiteFactory::make(*this);
        // Site() hands out site_ only while this reference is set, so a stage that does not
        // implement IOnsiteScene is not reachable through it either.
        Onsite = OnsiteSceneRef(dynamic_cast<IOnsiteScene*>(site_));
    }
    if (site_) site_->CheckCitizens();
    UpdateSceneType();
    // Tested last because UpdateSceneType may just have given the scene this flag.
    if (sceneType_ & static_cast<int32_t>(SceneType::BIGFIRE)) DisableDot();
}

int32_t Scene::OpenNeeds(const std::vector<IOnsiteScene::ItemInfo>& items) { return OnsiteNeeds::Open(items); }

// The sources are tried in a fixed order: scenario, search, big fire, and only then the stage's
// open needs. The first three return early, so open police or medical work does not alter the type
// of such a scene.
void Scene::UpdateSceneType() {
    if (!incidentScene) return;
    // Three places show the icon: the marker's own tags, the listeners of the event and, if the
    // incident still exists, its tag on the screens.
    const auto refreshIcon = [this] {
        if (engine::GameObject* object = gameObject())
            for (auto* tag : object->GetComponentsInChildren<SceneTag>(true)) tag->UpdateTag(*this);
        sceneUpdateSceneIcon.Invoke(*this);
        if (Incident* owner = incident.Get()) SceneScreens::screens.Get().UpdateIncidentTagIcon(*owner);
    };
    std::shared_ptr<::IncidentInstance> instance = incidentScene->Incident();
    int32_t candidate = 0;
    if (instance && instance->IsScenario && !instance->disableScenarioIcon)
        candidate = static_cast<int32_t>(SceneType::SCENARIO_EVENT);
    else if (incidentScene->searchArea > 0)
        candidate = static_cast<int32_t>(SceneType::SEARCH);
    if (candidate != 0) {
        // Nothing is refreshed when the type already matches, so repeated calls on a search or
        // scenario scene cost little.
        if (candidate != sceneType_) {
            sceneType_ = sceneTypeView = candidate;
            refreshIcon();
        }
        return;
    }
    if (incidentScene->id == "bigfire") {
        sceneType_ = sceneTypeView = static_cast<int32_t>(SceneType::BIGFIRE);
        refreshIcon();
        return;
    }
    const bool callerScene = incidentScene->isCallerScene || incidentScene->spawnedByCall;
    IOnsiteScene* stage = Onsite.Get();
    if ((callerScene && !playerReacted_) || !stage) {
        // A caller's scene keeps its preset type until the player reacted;
        // without a stage there are no open needs to read.
        refreshIcon();
        return;
    }
    const std::vector<IOnsiteScene::ItemInfo> items = stage->ItemsOnSite();
    // These are the needs open now, not those the scene began with, so finished work drops its
    // flag here.
    int32_t needs = OpenNeeds(items);
    if (needs != sceneType_) {
        // Needs of 0 would leave the scene without an icon. If the last injured person of a
        // MEDICAL scene is dealt with, the type stays MEDICAL.
        if (needs == 0) needs = sceneType_;
        sceneType_ = needs;
        // Gathered with OR, so the final type remembers earlier needs: a scene that was POLICE and
        // then MEDICAL ends with both flags.
        incidentScene->finalSceneType |= needs;
        refreshIcon();
    }
    const int32_t view = TypeView(sceneType_, items);
    // The view is compared apart from the type because it can change alone: when a medical item
    // enters the hint, MEDICAL appears in the view while the type stays the same.
    if (view == sceneTypeView) return;
    // Kept before the overwrite because the radio message needs both values. On the first change
    // it is 0, the view's starting value.
    const int32_t shownBefore = sceneTypeView;
    sceneTypeView = view;
    stage->TellOnRadioSceneTypeChange(shownBefore, view);
    incidentScene->finalSceneType |= view;
    refreshIcon();
}

int32_t Scene::TypeView(int32_t type, const std::vector<IOnsiteScene::ItemInfo>& items) {
    constexpr int32_t medical = static_cast<int32_t>(SceneType::MEDICAL);
    // A type can still hold MEDICAL with no medical work open, because UpdateSceneType keeps the
    // last type. It is then returned whole, since there is nothing left to hide.
    if (!(type & medical) || !(OpenNeeds(items) & medical)) return type;
    std::vector<IOnsiteScene::ItemInfo> shown;
    for (const auto& item : items)
        if (item.shownInHint) shown.push_back(item);
    // With POLICE | MEDICAL and only medical items outside the hint, the filtered needs lack
    // MEDICAL and the view is POLICE. One medical item in the hint is enough to show the flag.
    return OpenNeeds(shown) & medical ? type : type & ~medical;
}

// The steps run in order of precedence, and a step that ends the scene returns at once so that
// nothing later acts on it. Scripted scenes skip them all, the countdown included.
void Scene::Update() {
    if (!initialized || !incidentScene || incidentScene->scripted || SceneResolveResult != SolveType::IN_PROGRESS ||
        ended_)
        return;
    // Registered in its district from the first update on.
    if (validateMyDistrictVariable && incidentScene->location) {
        // Compared on each update, so a changed location moves the registration too. A location
        // whose district is not a District gives null, which takes the marker out of its old one.
        auto* district = dynamic_cast<District*>(incidentScene->location->district);
        if (district != myDistrict_.Get()) SetMyDistrict(district);
    }
    // An area fire reaching the scene burns it down. A big-fire scene stands
    // on its own fire, so it never burns.
    if (fireGridCell && !(sceneType_ & static_cast<int32_t>(SceneType::BIGFIRE)) &&
        DevSection<BigFireConfig>().burnIncidents) {
        // This stands above the reaction test, so a squad on the site does not keep an area fire
        // from burning the scene.
        GridsParent* holder = GridsParent::instance();
        if (holder && holder->FireGrid && holder->FireGrid->GetFire(*fireGridCell) > 0) {
            incidentScene->Burn();
            return;
        }
    }
    if (playerReacted_) {
        // Clears a warning that was on when the squad arrived and brings the tag back to its
        // normal size. Later frames find both flags off and do nothing.
        if (startTimeOut || timeOutPulse) {
            startTimeOut = timeOutPulse = false;
            pulseProgress = 0;
            ScaleTag(1);
        }
        return;
    }
    // The test comes before the decrease: a time that reached 0 times out on
    // the next frame, also while the countdown is held.
    if (timeToReact <= 0) {
        startTimeOut = false;
        incidentScene->TimeOut();
        return;
    }
    // Either hold is enough to stop the clock. The warning below still runs on the held value, so
    // a watched scene that is nearly out of time goes on pulsing.
    if (!stopDecreasingTimeToReact_ && cameras_.empty()) timeToReact -= GameTimeStep();
    TimeOutWarning();
}

// The first frame under the limit only raises and logs the warning. From the next frame the pause
// runs down, and as it starts at 0, the first pulse begins there.
void Scene::TimeOutWarning() {
    const float warning = DevSection<IncidentsConfig>().timeStartWarningTimeOut;
    if (timeToReact < warning) {
        if (!startTimeOutTrueSend) {
            startTimeOutTrueSend = true;
            startTimeOut = true;
            engine::Log::Info(fmt::format("Scene {0} time-out warning ({1:.0f} s left)", SceneId(), timeToReact));
        } else if (!timeOutPulse) {
            timeToNotPulse -= engine::Time::unscaledDeltaTime();
            if (timeToNotPulse <= 0) {
                timeOutPulse = true;
                pulseProgress = 0;
                ++timeOutPulses;
                if (!DevSection<OptimizationConfig>().hideDebugAnoyingLogs)
                    engine::Log::Info(fmt::format("Scene {0} time-out pulse {1}", SceneId(), timeOutPulses));
            }
        }
    }
    // Outside the limit test, so a pulse under way is played to its end, and one begun just above
    // takes its first step in the same frame.
    if (timeOutPulse) StepPulse(engine::Time::unscaledDeltaTime());
}

// With the full warning time left (r = 1) the pause is 2 seconds, at half 0.2 + 0.9 = 1.1, and at
// none 0.2. Values outside 0 to 1 are clamped.
float Scene::PulsePause(float r) { return 0.2f + 1.8f * std::clamp(r, 0.0f, 1.0f); }

// Runs against the pause: 1 pulse a second at r = 1, 2 at half and 3 at none, so a pulse shortens
// from a full second to a third of one.
float Scene::PulseSpeed(float r) { return 3.0f - 2.0f * std::clamp(r, 0.0f, 1.0f); }

void Scene::SetTimeOutPulseOnFalse() {
    const float warning = DevSection<IncidentsConfig>().timeStartWarningTimeOut;
    // With 60 seconds of warning and 15 left, r is 0.25, which gives a pause of 0.65 seconds and a
    // speed of 2.5. A warning time of 0 gives r = 0 and avoids the division.
    const float r = warning > 0 ? timeToReact / warning : 0;
    timeToNotPulse = PulsePause(r);
    timeOutSpeedPulse = PulseSpeed(r);
    timeOutPulse = false;
}

// The marker has no animator: the pulse is played here, and its end is the
// animation's call.
void Scene::StepPulse(float realDelta) {
    // Real seconds times pulses a second give the share played: at speed 2 a pulse is over after
    // half a second.
    pulseProgress += realDelta * timeOutSpeedPulse;
    if (pulseProgress >= 1) {
        pulseProgress = 0;
        ScaleTag(1);
        // The next pause and speed are taken from the time left now, and timeOutPulse goes off,
        // which makes TimeOutWarning count the pause down again.
        SetTimeOutPulseOnFalse();
        return;
    }
    // Half a sine wave: the scale is 1 at the start, 1.35 at the middle and back near 1 at the
    // end, so the reset to 1 shows no jump.
    ScaleTag(1 + 0.35f * std::sin(pulseProgress * 3.14159265f));
}

// Looks at direct children only and returns the first match, or null for a marker without an
// object or a pin.
engine::GameObject* Scene::ArrowPin() const {
    engine::GameObject* object = gameObject();
    if (!object) return nullptr;
    for (engine::Transform* child : object->transform()->children())
        if (child && child->gameObject() && child->gameObject()->name == "arrowPin") return child->gameObject();
    return nullptr;
}

void Scene::AttachTagToMergedScene(engine::Transform* marker, engine::Vector3 offset, int /*order*/) {
    // Found while it is still among the marker's children.
    engine::GameObject* object = gameObject();
    if (SceneTag* own = object ? object->GetComponentInChildren<SceneTag>(true) : nullptr) tag_.Take(own->gameObject());
    tag_.Onto(*this, marker, offset);
    // The pin is hidden only once the carrier reports the tag as merged, so a marker whose tag did
    // not move keeps its pin.
    if (engine::GameObject* pin = ArrowPin(); pin && tag_.Merged()) pin->SetActive(false);
}

void Scene::DetachTagFromMergedScene() {
    tag_.Back(*this);
    if (engine::GameObject* pin = ArrowPin()) pin->SetActive(true);
}

void Scene::ScaleTag(float scale) {
    engine::GameObject* object = gameObject();
    SceneTag* tag = object ? object->GetComponentInChildren<SceneTag>(true) : nullptr;
    if (tag) tag->transform()->SetLocalScale({scale, scale, scale});
}

// Returns the marker to its state before the warning and counts a click animation. The player's
// reaction is not undone: if it was already set, Update still does not count down.
void Scene::RestoreTimeToReact() {
    float react = incidentScene ? incidentScene->timeToReact : IncidentSpawner::DEFAULT_TIME_TO_REACT;
    // As at the spawn: a scene with no time of its own would time out at once.
    if (react == 0) react = IncidentSpawner::DEFAULT_TIME_TO_REACT;
    timeToReact = react;
    startTimeOut = timeOutPulse = false;
    // Without this the warning would count as already sent, and the next time the clock runs low
    // it would be neither raised nor logged again.
    startTimeOutTrueSend = false;
    timeToNotPulse = 0;
    pulseProgress = 0;
    ScaleTag(1);
    TriggerInteraction();
}

Scene::~Scene() = default;

void Scene::CheckSearch(Incident* parent) {
    // Both the model's search work and the search object are needed; otherwise nothing is claimed
    // and no event is sent.
    if (!incidentScene || incidentScene->searchWork <= 0 || !search) return;
    GridsParent* holder = GridsParent::instance();
    if (holder && holder->SearchGrids) {
        // The model's place comes first and the marker's own position stands in when there is
        // none. The cells lie on the ground plane, so x and z are passed and the height is
        // dropped.
        const engine::Vector3 at = incidentScene->location ? incidentScene->location->position : GetPosition();
        GameManager* manager = GameManager::instance();
        search->AssignSearchCells(*holder->SearchGrids, static_cast<int>(incidentScene->searchArea), {at.x, at.z},
                                  GameRandom::Shared(), manager ? manager->cityArea.get() : nullptr);
    } else {
        // Missing grids do not end the step: the scene still joins its incident's searches and the
        // spawn event still goes out.
        engine::Log::Warning(fmt::format("Search of {0} has no search grids and stays inactive", IncidentTypeId()));
    }
    if (parent) {
        parent->searchScenes.emplace_back(this);
        // The subscription may outlive the incident, so it holds a handle and looks the incident
        // up when the searches end; if it is gone, nothing happens.
        engine::Handle<Incident> owner(parent);
        incidentScene->searchesEnded.Subscribe(this, [owner] {
            if (Incident* incident = owner.Get()) incident->EndAllSearches();
        });
    }
    if (search->active) search->MarkActiveSearchCells();
    IncidentSpawner::OnSearchSpawned.Invoke();
}

void Scene::AddCamera(const void* camera) {
    // A camera is known by its address alone, which is compared and not read through. Adding it
    // twice would need two removals, and the countdown would stay held after it had left.
    if (!camera || std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end()) return;
    cameras_.push_back(camera);
    // Sent only on the change from none to one. With cameras A and B coming and going, listeners
    // hear true for the first to arrive and false for the last to leave.
    if (cameras_.size() == 1) inCameraRangeChanged.Invoke(true);
}

void Scene::RemoveCamera(const void* camera) {
    const auto it = std::find(cameras_.begin(), cameras_.end(), camera);
    if (it == cameras_.end()) return;
    cameras_.erase(it);
    if (cameras_.empty()) inCameraRangeChanged.Invoke(false);
}

void Scene::SetActivitySelection(bool on) {
    isSelected_ = on;
    engine::Transform* root = gameObject() ? gameObject()->transform() : nullptr;
    // The null root is part of the loop condition, so a marker without an object only records the
    // flag.
    for (int i = 0; root && i < root->childCount(); ++i)
        if (engine::Transform* child = root->GetChild(i); child && child->gameObject()->name == SceneMarkerTemplate::kGlowName)
            child->gameObject()->SetActive(on);
}

void Scene::OnDestroy() {
    // A tag left on its district's merged marker goes with its scene.
    tag_.DestroyIfAway(*this);
    // Unregisters the marker from its district, which would otherwise keep an entry for a
    // destroyed scene.
    SetMyDistrict(nullptr);
    IncidentsOnMap::Remove(this);
}

void Scene::MarkPlayerReacted() {
    // Set before the event, so a listener that asks HasPlayerReacted gets true.
    playerReacted_ = true;
    playerReactedEvent_.Invoke();
}

// Leaves the old district before joining the new one, so the marker is not listed in two at once.
// Null only leaves. The same district given again is left and joined anew, which is why Update and
// FindNewDistrict compare first.
void Scene::SetMyDistrict(District* district) {
    if (District* old = myDistrict_.Get()) old->UnregisterScene(this);
    myDistrict_ = engine::Handle<District>(district);
    if (district) district->RegisterScene(this);
}


void Scene::RemoveFromNewIncidents() { SceneScreens::screens.Get().RemoveScene(*this); }

void Scene::OnClick(bool showInfo, bool centerCamera) {
    if (SceneTagName* label = nameLabel.Get()) label->ShowName(ShowedTitle());
    if (centerCamera) IncidentSpawner::CenterCameraOnIncidentScene(this);
    SceneScreens::screens.Get().RemoveScene(*this);
    // The active search follows the clicked scene; one without a search clears it.
    if (search && search->active)
        search->MarkActiveSearchCells();
    else
        Search::SetActive(nullptr);
    if (showInfo) SceneScreens::screens.Get().ShowSceneInfo(false, *this);
}


// Null is a normal answer when the incident is gone or has no instance, so callers have to test
// for it.
std::shared_ptr<::IncidentInstance> Scene::Instance() const {
    const Incident* owner = incident.Get();
    if (!owner || !owner->incidentInstance) {
        engine::Log::Info("sptoed case incydent spoted near unit?");
        return nullptr;
    }
    return owner->incidentInstance;
}

std::string Scene::ShowedTitle() const {
    if (title.empty() && incidentScene && incidentScene->isCallerScene)
        return LEManager::Get("text.descriptions.UnnamedCall");
    return title;
}

std::string Scene::SceneId() const { return incidentScene ? incidentScene->id : std::string(); }
std::string Scene::SceneName() const { return incidentScene ? incidentScene->Name() : std::string(); }

// Asks the owning incident first and then the model's own link, so the id can still be found after
// the owner is gone. An empty string means that neither knew a type.
std::string Scene::IncidentTypeId() const {
    const Incident* owner = incident.Get();
    if (owner && owner->incidentInstance && owner->incidentInstance->Type) return owner->incidentInstance->Type->id;
    if (incidentScene) {
        if (auto instance = incidentScene->Incident(); instance && instance->Type) return instance->Type->id;
    }
    engine::Log::Info("this.IncidentInstance.Type.id ther is error?");
    return std::string();
}

engine::Vector3 Scene::GetPosition() const {
    // The transform comes first because a moving marker leaves the place its model names. Without
    // either one the answer is the zero vector.
    if (const engine::Transform* t = transform()) return t->position();
    return incidentScene && incidentScene->location ? incidentScene->location->position : engine::Vector3{};
}

void Scene::AddAarFormat(const std::string& key, const std::vector<std::string>& args) {
    if (incidentScene) incidentScene->AddAarFormat(key, args);
}

// A scene without a model counts as solvable, while IsSearch, scripted and ignorable answer false
// for it.
bool Scene::IsSolvable() const { return !incidentScene || incidentScene->isSolvable; }
bool Scene::IsSearch() const { return incidentScene && incidentScene->searchArea > 0; }

// A squad on the site of a search scene searches the cells around it from
// there, as long as the scene still asks for the search.
void Scene::SearchingLoop(Unit& unit) {
    // The live type decides, not the search area, so a search scene whose type has lost the SEARCH
    // flag no longer passes its units on.
    if (search && (sceneType_ & static_cast<int32_t>(SceneType::SEARCH))) search->SearchFromMainScene(unit);
}

void Scene::LeftSearch(Unit& unit) {
    if (search && (sceneType_ & static_cast<int32_t>(SceneType::SEARCH))) search->LeftByUnit(unit);
}
bool Scene::scripted() const { return incidentScene && incidentScene->scripted; }
bool Scene::ignorable() const { return incidentScene && incidentScene->ignorable; }

Location Scene::location() const {
    if (incidentScene && incidentScene->location) return *incidentScene->location;
    // A location built from the position alone: both pointers are null, so callers must not count
    // on a district in it.
    return Location(nullptr, GetPosition(), nullptr);
}

std::string Scene::IncidentObjectName() const {
    const Incident* owner = incident.Get();
    return owner && owner->gameObject() ? owner->gameObject()->name : std::string();
}

bool Scene::Bomb(float damageMax, float radiusBomb, const std::string& idBomb) {
    // Goes through Site() and not site_, because the raw pointer alone does not tell whether the
    // stage has been torn down.
    if (IUnitOnsite* site = Site()) site->ExplodeBomb(damageMax, radiusBomb, idBomb);
    return true;
}

bool Scene::ActivateOnSiteItemFirstTime(const std::string& onsiteItemObjectID) {
    if (IUnitOnsite* site = Site()) site->ActivateOnSiteItemFirstTime(onsiteItemObjectID);
    return true;
}

std::shared_ptr<SceneScript> Scene::ScriptObject() {
    // The marker owns the script object, and that object holds only a handle back, so the two do
    // not keep each other alive. Later calls return the same object.
    if (!script_) script_ = std::make_shared<SceneScript>(engine::Handle<Scene>(this));
    return script_;
}
