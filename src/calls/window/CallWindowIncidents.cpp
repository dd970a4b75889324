#include "calls/window/CallWindowIncidents.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "calls/conversation/Conversation.h"
#include "calls/scheduler/CallFiles.h"
#include "calls/scheduler/CallServices.h"
#include "calls/window/CallLocationPanel.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowServices.h"
#include "city/area/CityArea.h"
#include "foundation/assets/ResourcesLoader.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/Incident.h"
#include "incidents/live/SharedIncident.h"
#include "incidents/live/IIncidentCallWindow.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/generation/LocationProviders.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "mapdata/poi/POI.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/Statistics.h"
#include "model/statistics/StatisticsIncident.h"
#include "model/story/ScenarioConversations.h"

namespace {

// A call's run-time graph as the live incident's build and scripts see it.
// It holds the call until the call's builder takes it (Release); from then on
// the call holds its instance and this only looks at the call, so the two do
// not keep each other alive.
class IncidentConversation : public IIncidentConversation {
public:
    explicit IncidentConversation(std::shared_ptr<Conversation> call) : owned_(call), call_(call) {}
    std::string Id() const override { return Get() ? Get()->id : std::string(); }
    engine::ObjectRef Line(const std::string& lineId) override {
        // Not owning: the call holds its instance, whose map holds this line.
        std::shared_ptr<Conversation> call = call_.lock();
        return call ? engine::ObjectRef::Of(call->GetElementByID(lineId, true)) : engine::ObjectRef();
    }
    std::string LineText(const std::string& lineId) override {
        ConversationElement* line = Get() ? Get()->GetElementByID(lineId, false) : nullptr;
        return line ? line->text : std::string();
    }
    void SetLineText(const std::string& lineId, const std::string& text) override {
        if (ConversationElement* line = Get() ? Get()->GetElementByID(lineId, false) : nullptr) line->text = text;
    }
    void SetGreetingVoice(const std::string& lineId, bool use911) override {
        if (ConversationElement* line = Get() ? Get()->GetElementByID(lineId, false) : nullptr)
            line->voice = use911 ? ResourcesLoader::Load911WhatsYourEmergency() : ResourcesLoader::Load112WhatsYourEmergency();
    }
    void SetCallerScene(std::shared_ptr<IncidentScene> scene) override {
        if (Get()) Get()->incidentScene = std::move(scene);
    }
    std::vector<std::shared_ptr<DialogTimer>>& DialogTimers() override {
        static std::vector<std::shared_ptr<DialogTimer>> none;
        return Get() ? Get()->DialogTimers : none;
    }
    engine::Routine LoadFrom(std::shared_ptr<IncidentDialogTemplate> dialog) override {
        std::shared_ptr<Conversation> call = call_.lock();
        return call ? call->LoadFrom(std::move(dialog)) : engine::Routine();
    }
    std::string Text() const override { return Get() ? Get()->text : std::string(); }
    bool InTestCall() const override {
        const Conversation* call = Get();
        return call && call->callWindow && call->callWindow->test;
    }
    std::shared_ptr<Conversation> Call() const { return call_.lock(); }
    void Release() { owned_.reset(); }

private:
    Conversation* Get() const { return call_.lock().get(); }

    std::shared_ptr<Conversation> owned_;
    std::weak_ptr<Conversation> call_;
};

// An ignored call whose incident never came to the map, as the duty
// statistics keep it.
class IgnoredCallRecord : public IStatisticsIncident {
public:
    explicit IgnoredCallRecord(const ::Conversation& call)
        : instance_(call.incidentInstance), text_(call.text) {}
    std::string TypeId() const override { return instance_->Type ? instance_->Type->id : std::string(); }
    std::vector<std::string> TypeCategories() const override {
        return instance_->Type ? instance_->Type->type : std::vector<std::string>{};
    }
    int64_t DistrictId() const override { return 0; }
    std::string Name() const override { return TypeId(); }
    float OpinionEffect() const override { return instance_->opinionEffect; }
    std::vector<IncidentSceneOpinion> SceneOpinions() const override { return Incident::SceneOpinionsOf(*instance_); }
    std::optional<std::string> Conversation() const override { return text_; }

private:
    std::shared_ptr<IncidentInstance> instance_;
    std::string text_;
};

// A located caller's marker as the call window and its location panel see it.
class MarkerCallerScene : public ICallerScene {
public:
    explicit MarkerCallerScene(engine::Handle<Scene> marker) : marker_(std::move(marker)) {}
    std::string Address() const override {
        Scene* marker = marker_.Get();
        if (!marker || !marker->incidentScene || !marker->incidentScene->location) return {};
        return marker->incidentScene->location->address;
    }
    engine::Vector3 WorldPosition() const override {
        Scene* marker = marker_.Get();
        return marker ? marker->GetPosition() : engine::Vector3{};
    }
    // The map camera goes to the scene, which leaves the new-incident list.
    void CenterCameraAndSelect() override {
        if (Scene* marker = marker_.Get()) marker->OnClick(false);
    }
    // The location panel's zoom: the same, with the incident panel on the scene.
    void TriggerInteraction() override {
        if (Scene* marker = marker_.Get()) marker->OnClick(true);
    }
    Scene* Marker() const override { return marker_.Get(); }

private:
    engine::Handle<Scene> marker_;
};

// A call is built as a live incident by the incidents' instance builder, so
// the conversation the window plays is the incident's own.
class CallsIncidentBuilder : public ICallIncidentBuilder {
public:
    engine::Routine Build(std::shared_ptr<IncidentType> type, ScenarioConversations& scheduler,
                          std::shared_ptr<CallLocationProvider> location,
                          std::shared_ptr<ScenarioConversations::CallResult> result) override {
        if (!type || !type->dialog) {
            co_yield ICallIncidentBuilder::Build(std::move(type), scheduler, std::move(location), std::move(result));
            co_return;
        }
        IncidentInstance::Builder builder(type, nullptr);
        builder.SetFuncLibrary(scheduler.funcLib).SetCityArea(scheduler.CityArea);
        if (location) builder.SetLocationProvider(location);
        auto built = std::make_shared<IncidentInstance::Response>();
        co_yield builder.Build(built, false);
        std::shared_ptr<IncidentInstance> instance = built->responseObject;
        auto* conversation = instance ? dynamic_cast<IncidentConversation*>(instance->conversation.get()) : nullptr;
        auto call = std::make_shared<LoadedCall>();
        call->Type = type;
        call->conversation = conversation ? conversation->Call() : nullptr;
        if (call->conversation) {
            // A line's script names a background clip inside the call's folder only.
            for (auto& [id, line] : call->conversation->conversationElements)
                if (line) line->bgsound = CallFiles::ClipName(line->bgsound);
            call->conversation->incidentInstance = instance;
            conversation->Release();
        } else {
            call->Failed = true;
        }
        if (result) result->Set(std::move(call));
    }
};

// The call window's incident: spawned through the duty's spawner when the
// call is picked up, its caller's scene when the call is located.
class CallsWindowIncidents : public ICallWindowIncidents {
public:
    bool SpawnerPresent() const override { return IncidentSpawner::CurrentShared() != nullptr; }
    engine::Routine SpawnIncident(std::shared_ptr<Conversation> call, std::shared_ptr<IncidentResult> result) override {
        std::shared_ptr<IncidentInstance> instance = call ? call->incidentInstance : nullptr;
        std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
        call.reset();
        if (!instance || !spawner) co_return;
        auto spawned = std::make_shared<IncidentSpawner::IncidentResponse>();
        co_yield IncidentSpawner::Holding(spawner, spawner->SpawnIncident(instance, spawned));
        if (Incident* incident = spawned->responseObject.Get(); incident && result) result->Set(ShareIncident(incident));
    }
    engine::Routine SpawnCallerScene(std::shared_ptr<Conversation> call, std::shared_ptr<Incident> incident,
                                     std::shared_ptr<CallerSceneResult> result) override {
        std::shared_ptr<IncidentScene> scene = call ? call->incidentScene : nullptr;
        engine::Handle<Incident> parent = HandleOf(incident);
        std::shared_ptr<IncidentSpawner> spawner = IncidentSpawner::CurrentShared();
        call.reset();
        incident.reset();
        if (!scene || !parent || !spawner) co_return;
        auto marker = std::make_shared<IncidentSpawner::SceneResponse>();
        co_yield IncidentSpawner::Holding(spawner, spawner->SpawnScene(scene, marker, parent, std::nullopt, true, false));
        if (marker->responseObject.Get() && result)
            result->Set(std::make_shared<MarkerCallerScene>(marker->responseObject));
    }
    std::shared_ptr<ICallerScene> FirstSpawnedCallerScene(const std::shared_ptr<Incident>& incident) override {
        // The call's incident can end before its call does (its scenes
        // solved while the caller still talks): it is gone with its object.
        Incident* live = LiveIncident(incident);
        if (!live) return nullptr;
        for (Scene* marker : live->GetScenes())
            if (marker->incidentScene && marker->incidentScene->isCallerScene)
                return std::make_shared<MarkerCallerScene>(engine::Handle<Scene>(marker));
        return nullptr;
    }
    // Only a scene the call has not placed yet can become the caller's: the
    // call then places it where that scene was set to stand.
    bool SetCallerScene(Conversation& call, const std::string& sceneId) override {
        if (!call.incidentInstance || call.isLocationSet) return false;
        for (const auto& scene : call.incidentInstance->Scenes) {
            if (!scene || scene->id != sceneId) continue;
            if (call.incidentScene && call.incidentScene != scene) call.incidentScene->isCallerScene = false;
            scene->isCallerScene = true;
            call.incidentScene = scene;
            return true;
        }
        return false;
    }
    // The caller's scene has its place from the incident's start, before it is spawned.
    std::optional<engine::Vector2> CallerLatLong(const Conversation& call) override {
        const std::shared_ptr<IncidentScene>& scene = call.incidentScene;
        if (!scene || !scene->location || scene->location->unknown) return std::nullopt;
        return CallLocationPanel::WorldToLatLon()(scene->location->position);
    }
    // The placeholders of the caller's lines read the caller scene's place.
    std::string CallerAddress(const Conversation& call) override {
        const std::shared_ptr<IncidentScene>& scene = call.incidentScene;
        return scene && scene->location ? scene->location->address : std::string();
    }
    std::optional<float> CallerCoastDistanceMeters(const Conversation& call) override {
        const std::shared_ptr<IncidentScene>& scene = call.incidentScene;
        if (!scene || !scene->location) return std::nullopt;
        const std::optional<int> meters = scene->location->CoastDistanceMeters();
        return meters ? std::optional<float>(static_cast<float>(*meters)) : std::nullopt;
    }
    bool CallerSceneIgnorable(const Conversation& call) override {
        return !call.incidentScene || call.incidentScene->ignorable;
    }
    void SetCallerOpinionOnIgnore(Conversation& call, int value) override {
        if (call.incidentScene) call.incidentScene->opinionOnIgnore = value;
    }
    std::optional<int> CallerOpinionOnIgnore(const Conversation& call) override {
        if (!call.incidentScene) return std::nullopt;
        return call.incidentScene->opinionOnIgnore;
    }
    // A call left unanswered after its reminders costs the instance its penalty.
    void AddOpinionEffect(Conversation& call, int delta) override {
        if (call.incidentInstance) call.incidentInstance->opinionEffect += static_cast<float>(delta);
    }
    // The caller's scene and the instance take the opinion; the incident on
    // the map fails (its scenes ignored) and is finished at once, so it leaves
    // the incident list and its object goes even with scenes still to spawn.
    // The duty statistics get the ignored call either way: through the
    // incident's finish, or as a record of the instance when it never came.
    void IgnoreCall(Conversation& call, int opinion) override {
        std::shared_ptr<IncidentScene> scene = call.incidentScene;
        if (scene) scene->finalOpinionEffect = static_cast<float>(opinion);
        if (call.incidentInstance) call.incidentInstance->opinionEffect = static_cast<float>(opinion);
        Incident* incident = LiveIncident(call.callIncident);
        bool onMap = false;
        if (incident && scene)
            for (Scene* marker : incident->GetScenes()) onMap = onMap || marker->incidentScene == scene;
        if (incident) incident->AutoFail();
        if (scene && !onMap) scene->Ignore(false);
        if (incident && !incident->Finished())
            incident->Finish();
        else if (!call.callIncident && call.incidentInstance && call.incidentInstance->IsNotifable())
            RecordIgnored(call);
    }
    // The call's own timers run under the window from the ring on.
    void StartDialogTimers(Conversation& call, CallWindow& window) override {
        const std::shared_ptr<Conversation>& current = window.CurrentConversation();
        const engine::Value conversation = current.get() == &call ? engine::Value(engine::ObjectRef::Of(current))
                                                                   : engine::Value(engine::ObjectRef::Of(&call));
        int number = 1;
        for (const std::shared_ptr<DialogTimer>& timer : call.DialogTimers)
            SpawnDialogTimer(timer, window.transform(), conversation, call.incidentInstance, call.id, number++);
    }
    // Scenes of the ended call that would only come with the call are
    // settled: solved with the opinion of a scene never spawned, and an
    // incident made only of such scenes is solved whole.
    void SettleUnspawnedScenes(const std::shared_ptr<Incident>& incident) override {
        Incident* live = LiveIncident(incident);
        if (!live) return;
        bool any = false, allSettle = true;
        for (const std::shared_ptr<IncidentScene>& scene : std::vector(live->scenesToSpawn)) {
            if (!scene) continue;
            any = true;
            if (!scene->SolveIfNotSpawned) {
                allSettle = false;
                continue;
            }
            scene->Solve(true);
            live->SetOpinionEffectForNotSpawnedScene(*scene);
        }
        if (any && allSettle && live->GetScenes().empty() && !live->Finished()) live->AutoSolve(ForceFinishType::SOLVE_ALL);
    }
    // A said line's end script runs on the call's incident instance, so it
    // reaches the instance's functions (an area fire lit from a line, scenes
    // spawned or solved) as well as the window's actions, which the instance
    // passes on. A call built without an instance keeps the window's actions.
    void ExecLineScript(Conversation& call, ConversationElement& line, CallWindow& window) override {
        std::shared_ptr<IncidentInstance> instance = call.incidentInstance;
        if (!instance) {
            ICallWindowIncidents::ExecLineScript(call, line, window);
            return;
        }
        instance->Exec(instance, line.actionOnEnd);
    }

private:
    static void RecordIgnored(const Conversation& call) {
        std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
        if (!game || !game->activeStatistics) return;
        game->activeStatistics->incidentsRemovedFromMap.push_back(
            std::make_shared<IgnoredCallRecord>(call));
    }
};

// What live incidents ask of their call and of the call window.
class CallsIncidentCallWindow : public IIncidentCallWindow {
public:
    std::shared_ptr<IIncidentConversation> NewConversation(const IncidentType& type) override {
        if (!type.dialog) return nullptr;
        auto call = std::make_shared<Conversation>(type.id);
        call->timeToSetLocation = type.timeToSetLocation;
        call->timeLeftToSetLocation = type.timeToSetLocation;
        call->forceStart = type.forceStart;
        call->isLocationSet = type.isLocationSet;
        call->timeToExpired = type.timeToExpired;
        call->loadedFromPath = type.loadPath;
        return std::make_shared<IncidentConversation>(std::move(call));
    }
    void HangUp() override { Act("hangup"); }
    void HangUpWithSetLocation() override { Act("hangupwithsetlocation"); }
    void SetLocation() override { Act("setlocation"); }
    void PlayBackgroundSound(const std::string& sound) override {
        if (CallWindow* window = CallWindow::instance()) window->SetBackgroundSound(sound, 0);
    }
    void SetBackgroundSound(const std::string& lineId, const std::string& sound) override {
        CallWindow* window = CallWindow::instance();
        if (!window || !window->CurrentConversation()) return;
        if (ConversationElement* line = window->CurrentConversation()->GetElementByID(lineId, false)) line->bgsound = sound;
    }
    bool IncreaseCorrectAnswer() override {
        CallWindow* window = CallWindow::instance();
        if (!window || !window->displayedConversation) return false;
        window->displayedConversation->amountOfCorrectAnswer += 1;
        return true;
    }
    void EndCurrentConversation() override {
        if (CallWindow* window = CallWindow::instance()) window->EndConversation();
    }
    // The duty's end ignores the calls still on the map as the window does.
    void IgnoreCallIncident(IncidentInstance& instance) override {
        auto* conversation = dynamic_cast<IncidentConversation*>(instance.conversation.get());
        std::shared_ptr<Conversation> call = conversation ? conversation->Call() : nullptr;
        if (CallWindow* window = CallWindow::instance(); window && call) window->IgnoreCallIncident(call);
    }

private:
    static void Act(const std::string& action) {
        if (CallWindow* window = CallWindow::instance()) window->Action(action);
    }
};

}  // namespace

void CallWindowIncidents::Install() {
    static CallsIncidentCallWindow incidentCallWindow;
    IncidentsServices::callWindow = &incidentCallWindow;
    static CallsIncidentBuilder incidentBuilder;
    CallServices::builder = &incidentBuilder;
    static CallsWindowIncidents windowIncidents;
    CallWindowServices::incidents = &windowIncidents;
    // The location panel's coordinates come from the loaded city's mapper.
    CallLocationPanel::WorldToLatLon() = [](engine::Vector3 world) -> std::optional<engine::Vector2> {
        std::shared_ptr<IPosMapper> mapper = POI::PositionMapper();
        if (!mapper) return std::nullopt;
        return CallLocationPanel::MercatorLatLon(*mapper, world);
    };
}
