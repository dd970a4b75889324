/*
 * Runs a live incident from its first spawned scene to its final tally. Scenes wait in
 * scenesToSpawn, become live through AddScene and move to finishedScenes when they end. The end of
 * a scene needs an order: SceneFinished takes it off the live list, SceneCleanup adds its opinion
 * and casualties, and SceneRemove then calls Finish if nothing is left. Finish judges the incident
 * by the summed opinionEffect, so a scene cleaned up later would be missing from the verdict.
 * Transported people take a separate path and reach the duty statistics on delivery.
 */
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentScene.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "app/config/OptimizationConfig.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "incidents/marker/ISceneScreens.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IIncidentCallWindow.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/statistics/Statistics.h"

// Tested before use in SceneRemove, so an incident also runs with no radio plugged in.
Seam<IIncidentRadio> Incident::radio{"Incident::radio"};

namespace {

// What the duty statistics keep of an incident once its object is gone.
class FinishedIncident : public IStatisticsIncident {
public:
    // Copies the values out through the getters and keeps no pointer to the source, so the record
    // outlives the incident that Finish destroys. The conversation text is frozen as it stands at
    // this moment.
    explicit FinishedIncident(const IStatisticsIncident& from)
        : typeId_(from.TypeId()), categories_(from.TypeCategories()), districtId_(from.DistrictId()),
          name_(from.Name()), opinion_(from.OpinionEffect()), scenes_(from.SceneOpinions()),
          conversation_(from.Conversation()), scenarioIconOff_(from.ScenarioIconOff()) {}
    std::string TypeId() const override { return typeId_; }
    std::vector<std::string> TypeCategories() const override { return categories_; }
    int64_t DistrictId() const override { return districtId_; }
    std::string Name() const override { return name_; }
    float OpinionEffect() const override { return opinion_; }
    std::vector<IncidentSceneOpinion> SceneOpinions() const override { return scenes_; }
    std::optional<std::string> Conversation() const override { return conversation_; }
    bool ScenarioIconOff() const override { return scenarioIconOff_; }

private:
    std::string typeId_;
    std::vector<std::string> categories_;
    int64_t districtId_;
    std::string name_;
    float opinion_;
    std::vector<IncidentSceneOpinion> scenes_;
    std::optional<std::string> conversation_;
    bool scenarioIconOff_;
};

// Null when there is no level data or no duty statistics; callers test for it and go on without
// counting.
std::shared_ptr<Statistics> ActiveStatistics() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    return game ? game->activeStatistics : nullptr;
}

void RunScript(IncidentInstance& instance, const std::shared_ptr<IncidentScene>& invoker, const ExprParsedOrRaw& script) {
    if (script.raw.empty()) return;
    instance.Exec(invoker, script);
}

// Also sweeps out handles whose object has died: from A, a dead handle and B, erasing B leaves
// only A.
template <class T>
void Erase(std::vector<engine::Handle<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [item](const engine::Handle<T>& h) { return !h.Get() || h.Get() == item; }),
               list.end());
}

const char* SolveTypeName(IncidentScene::SolveType t) {
    switch (t) {
        case IncidentScene::SolveType::TIMEOUT: return "TIMEOUT";
        case IncidentScene::SolveType::IGNORED: return "IGNORED";
        case IncidentScene::SolveType::NO_REACTION: return "NO_REACTION";
        case IncidentScene::SolveType::SOLVED: return "SOLVED";
        case IncidentScene::SolveType::IN_PROGRESS: return "IN_PROGRESS";
        case IncidentScene::SolveType::BURNED: return "BURNED";
        case IncidentScene::SolveType::MERGED: return "MERGED";
    }
    // Reached only by a value outside the enum, such as a number cast to it; the result is used
    // for logging.
    return "?";
}

}  // namespace

void Incident::AddScene(Scene& marker, bool remove) {
    // Takes every waiting scene with this id off the list, so the same scene is not spawned again
    // and no longer counts as pending in SceneRemove.
    if (remove && marker.incidentScene) {
        const std::string id = marker.incidentScene->id;
        std::erase_if(scenesToSpawn, [&id](const std::shared_ptr<IncidentScene>& s) { return s && s->id == id; });
    }
    // Listed before the event is raised, so subscribers that ask for the incident's scenes already
    // find the new one.
    scenes.emplace_back(&marker);
    OnSceneSpawnedAction.Invoke(marker);
    SceneScreens::screens.Get().UpdateIncidentTagIcon(*this);
    // Ignoring the caller's scene ends the whole incident, even if other scenes are still live.
    if (marker.incidentScene && marker.incidentScene->isCallerScene)
        marker.incidentScene->onCallIgnore.Subscribe(this, [this] { Finish(); });
    // Each added scene restarts the wait that MaySayFireCont measures from the latest arrival.
    timeFireContStart = engine::Time::realtimeSinceStartupAsDouble();
}

// Starts the spawn and returns at once; the response is created here and not handed out, so a
// caller learns of the new scene through OnSceneSpawnedAction. A given location is written to the
// waiting scene as well as passed on as a position. If no waiting scene has the id, only the
// position is used.
void Incident::SpawnSceneByIdStart(const std::string& id, const std::optional<Location>& location) {
    std::optional<engine::Vector3> position;
    if (location) {
        for (const auto& scene : scenesToSpawn)
            if (scene && scene->id == id) {
                scene->location = *location;
                break;
            }
        position = location->position;
    }
    StartRoutine(SpawnSceneById(id, std::make_shared<engine::RoutineResponse<engine::Handle<Scene>>>(), true, position,
                                false));
}

// The id is taken by value because the routine goes on after the caller's string may be gone. A
// scene waiting in this incident is preferred over a generic one of the same id. On failure the
// response is left without a scene, which is how callers such as Search::ResolveSearch notice it.
engine::Routine Incident::SpawnSceneById(std::string id,
                                         std::shared_ptr<engine::RoutineResponse<engine::Handle<Scene>>> result,
                                         bool remove, std::optional<engine::Vector3> position, bool spawnOnWater) {
    IncidentSpawner* spawner = IncidentSpawner::Current();
    if (!spawner) co_return;
    std::shared_ptr<IncidentScene> found;
    for (const auto& scene : scenesToSpawn)
        if (scene && scene->id == id) {
            found = scene;
            break;
        }
    if (found) {
        co_yield spawner->SpawnScene(found, result, engine::Handle<Incident>(this), position, remove, spawnOnWater);
    } else {
        // Scenes a type does not carry come from the shared type of generic scenes.
        const std::string genericId = DevSection<IncidentsConfig>().genericScenesIncidentId;
        auto instance = std::make_shared<engine::RoutineResponse<std::shared_ptr<IncidentInstance>>>();
        // May take frames; the response is only meaningful once the routine resumes.
        co_yield spawner->GetIncidentType(genericId, instance);
        if (!instance->responseObject) {
            engine::Log::Error(fmt::format("Couldn't get incidentType, with id: {0}", genericId));
            co_return;
        }
        std::shared_ptr<IncidentScene> generic = instance->responseObject->SceneById(id);
        if (generic)
            co_yield spawner->SpawnScene(generic, result, engine::Handle<Incident>(this), position, remove, spawnOnWater);
        // A generic scene joins the instance only after it really spawned. From then on
        // SceneOpinionsOf reports it and the timeout test in Finish takes it into account.
        if (result->responseObject.Get() && incidentInstance)
            incidentInstance->Scenes.push_back(generic);
        else
            engine::Log::Error(fmt::format("Couldn't get scene, with id: {0}", id));
    }
    // Raised a second time (AddScene raised it already): subscribers are idempotent.
    if (Scene* marker = result->responseObject.Get()) OnSceneSpawnedAction.Invoke(*marker);
}

// Looks among live scenes only, so one still waiting to spawn is not found and just gives a
// warning. If several share the id, the first one added is solved.
void Incident::SolveSceneById(const std::string& id) {
    for (Scene* marker : GetScenes())
        if (marker->incidentScene && marker->incidentScene->id == id) {
            marker->incidentScene->Solve(false);
            return;
        }
    engine::Log::Warning(fmt::format("Can't solve scene with id: {0}, because there is no scene", id));
}

// Same lookup as SolveSceneById, but the scene ends as timed out.
void Incident::FailSceneById(const std::string& id) {
    for (Scene* marker : GetScenes())
        if (marker->incidentScene && marker->incidentScene->id == id) {
            marker->incidentScene->TimeOut();
            return;
        }
    engine::Log::Warning(fmt::format("Can't fail scene with id: {0}, because there is no spawned scene", id));
}

void Incident::SceneFinished(Scene& marker, SolveType solveType) {
    const std::shared_ptr<IncidentScene>& scene = marker.incidentScene;
    // The title falls back in steps: the marker's own, then the caller scene's, then a text key
    // built from the type id. Type "fire" gives "incident.fire.fire".
    if (!marker.title.empty())
        lastSceneTitle = marker.title;
    else if (scene && !scene->CallerSceneTitle.empty())
        lastSceneTitle = scene->CallerSceneTitle;
    else
        lastSceneTitle = fmt::format("incident.{0}.{0}", TypeIdOrEmpty());
    lastSceneposition = marker.GetPosition();
    // Has to happen before SceneRemove asks HasScenes, or the ended scene would keep the incident
    // open. It also precedes the early return below, so a scene without a model or an instance is
    // moved too.
    Erase(scenes, &marker);
    finishedScenes.emplace_back(&marker);
    if (!scene || !incidentInstance) return;
    if (solveType == SolveType::SOLVED) {
        RunScript(*incidentInstance, scene, scene->actionOnEnd);
        return;
    }
    // Every result other than SOLVED lands here, BURNED and MERGED included. The scene's own
    // script runs first, then those of the items still active.
    RunScript(*incidentInstance, scene, scene->actionOnIgnore);
    for (const auto& item : scene->onsiteItems)
        if (item && item->isActive) RunScript(*incidentInstance, scene, item->actionOnIgnore);
}

void Incident::EndAllSearches() {
    // Works on a copy because solving a search may lead to CleanSearch, which erases from
    // searchScenes.
    const std::vector<engine::Handle<Scene>> searches = searchScenes;
    for (const auto& handle : searches)
        if (Scene* marker = handle.Get(); marker && marker->incidentScene && !marker->ended())
            marker->incidentScene->Solve(false);
}

void Incident::CleanSearch(Scene& marker) {
    const std::shared_ptr<IncidentScene>& scene = marker.incidentScene;
    // Only a scene with a positive searchArea is a search; for others there is no hidden scene to
    // drop.
    if (!scene || scene->searchArea <= 0) return;
    Erase(searchScenes, &marker);
    const std::string hidden = scene->searchSceneId;
    // Drops the hidden scene from the waiting list, as it would otherwise count as still to come
    // when SceneRemove decides whether the incident is over.
    std::erase_if(scenesToSpawn, [&hidden](const std::shared_ptr<IncidentScene>& s) { return s && s->id == hidden; });
}

// Must run once per scene, because everything here is added to running sums: a second call would
// count the same deaths and the same opinion again. Deaths on the way and on site go into one
// figure.
void Incident::SceneCleanup(Scene& marker, SolveType /*solveType*/) {
    CleanSearch(marker);
    const std::shared_ptr<IncidentScene>& scene = marker.incidentScene;
    if (!scene) return;
    if (info.dead) info.dead->value += scene->injuredDeathsDuringTransport + scene->injuredDeathsAtOnsite;
    if (info.healed) info.healed->value += scene->injuredHealed;
    if (info.billed) info.billed->value += scene->suspectsBilled;
    // Stored on the scene as well as summed, so that SceneOpinionsOf can still report it when the
    // marker is gone.
    scene->finalOpinionEffect = marker.GetOpinionEffectForScene();
    if (incidentInstance) incidentInstance->opinionEffect += scene->finalOpinionEffect;
}

// Only the delivered people go to the statistics, and only now: the incident's
// end adds the other lines, so nobody is counted twice.
void Incident::TransportedToHospital(int count) {
    // Two tallies are kept: this one belongs to the incident, while CountDelivered reports the
    // same people to the duty statistics.
    if (info.hospitalized) info.hospitalized->value += count;
    CountDelivered(*this, count, 0);
}

void Incident::TransportedToJail(int count) {
    if (info.imprisoned) info.imprisoned->value += count;
    CountDelivered(*this, 0, count);
}

// Has to be called while the incident still exists, since the copy is read from it.
std::shared_ptr<IStatisticsIncident> Incident::Snapshot(const IStatisticsIncident& incident) {
    return std::make_shared<FinishedIncident>(incident);
}

void Incident::CountDelivered(const IStatisticsIncident& incident, int hospitalized, int jailed) {
    std::shared_ptr<Statistics> stats = ActiveStatistics();
    if (!stats) return;
    // A fresh record carries just this delivery, not the incident's total: two trips with 2 and 3
    // people are reported as 2 and then 3. A zero count is not reported at all.
    StatisticInfo delivered;
    delivered.hospitalized->value = hospitalized;
    delivered.imprisoned->value = jailed;
    if (hospitalized) stats->AddIncidentHospitalizedInfo(incident, delivered);
    if (jailed) stats->AddIncidentImprisonedInfo(incident, delivered);
}

void Incident::SceneRemove(Scene& marker, SolveType solveType) {
    // Without a game manager the marker is taken off the map directly.
    if (GameManager* manager = GameManager::instance())
        manager->RemoveScene(marker);
    else
        IncidentsOnMap::Remove(&marker);
    if (!DevSection<OptimizationConfig>().hideDebugAnoyingLogs)
        engine::Log::Info(fmt::format("Scene finished! {0} SolveType: {1}", marker.SceneId(),
                                      SolveTypeName(solveType)));
    const bool searchScene = marker.incidentScene && marker.incidentScene->searchArea > 0;
    // When the last live scene was a search and scenes are still waiting, the incident stays open,
    // as the found scene may be yet to come. After an ordinary last scene it finishes even with
    // scenes waiting.
    if (!HasScenes() && !(searchScene && !scenesToSpawn.empty())) {
        const bool lastAttack = solveType == SolveType::SOLVED && TypeIdOrEmpty() == "c_op_last_attack";
        // Makes Finish count the incident as resolved whatever its opinion sum. The flag is
        // lowered right after the call, so it cannot colour the end of another incident.
        if (lastAttack) eventInfectedAttackNotFaillIfKilMePolicman = true;
        Finish();
        eventInfectedAttackNotFaillIfKilMePolicman = false;
    }
    if (TypeIdOrEmpty() == "rep_bigfire" && OpinionEffect() >= 0 && marker.incidentScene &&
        marker.incidentScene->location) {
        // The cast gives null for a missing district or one of another class, and then no message
        // is sent.
        auto* district = dynamic_cast<District*>(marker.incidentScene->location->district);
        const double now = engine::Time::realtimeSinceStartupAsDouble();
        if (district && district->DistrictDispatcher && MaySayFireCont(now, timeFireCont, timeFireContStart)) {
            // The time is noted even when no radio is plugged in, so the wait between messages
            // starts either way.
            timeFireCont = now;
            if (radio) radio->TellInRadioMessageDispatcher(*district, "fire_cont");
        }
    }
}

// Both waits must have run out, and exactly reaching one is not enough. With no earlier message
// only the second counts: at 130, after a scene added at 100, it passes only if
// timeWaittoSayFireContFromStart is below 30.
bool Incident::MaySayFireCont(double now, std::optional<double> lastMessage, double lastSceneAdded) {
    return (!lastMessage || now - *lastMessage > timeWaittoSayFireCont) &&
           now - lastSceneAdded > timeWaittoSayFireContFromStart;
}

void Incident::Finish() {
    if (finished_) return;
    // Set before any event is raised, so a subscriber or an ignored caller scene that leads back
    // here returns at once and nothing is counted twice.
    finished_ = true;
    // An incident that is not notifable skips all counting and events but still leaves the map
    // below.
    if (incidentInstance && incidentInstance->IsNotifable()) {
        bool resolved;
        if (eventInfectedAttackNotFaillIfKilMePolicman) {
            engine::Log::Info("Finish eventInfectedAttackNotFaillIfKilMePolicman");
            resolved = true;
        } else {
            // A sum of exactly 0 counts as resolved.
            resolved = incidentInstance->opinionEffect >= 0;
        }
        std::shared_ptr<Statistics> stats = ActiveStatistics();
        engine::Log::Info(fmt::format("Incident {0} ended {1}", TypeIdOrEmpty(), resolved ? "resolved" : "failed"));
        // The sum decides, not the single scenes: effects of +2 and -3 give -1, and the incident
        // fails although one scene went well.
        if (resolved) {
            ++IncidentsOnMap::resolved;
            if (stats) stats->NotifyIncidentResolved(*this, 1);
            AchievementsGranter::NotifyIncidentResolved(TypeIdOrEmpty(), TypeCategories());
            OnSolve.Invoke(*this);
        } else {
            ++IncidentsOnMap::failed;
            if (stats) stats->NotifyIncidentFailed(*this, 1);
            OnFail.Invoke(*this);
        }
        // A finished marker leaves the map after its fade, often before the
        // incident's last scene ends, and its handle dies with it: what its
        // scene ended as is kept on the scene, which the incident holds.
        const bool allTimedOut =
            std::all_of(finishedScenes.begin(), finishedScenes.end(),
                        [](const auto& h) {
                            const Scene* s = h.Get();
                            return !s || s->SceneResolveResult == SolveType::TIMEOUT;
                        }) &&
            std::all_of(incidentInstance->Scenes.begin(), incidentInstance->Scenes.end(), [](const auto& scene) {
                // Scenes that never started count as not contradicting a timeout; a single SOLVED
                // or IGNORED one rules it out.
                return !scene || scene->solveType == SolveType::IN_PROGRESS || scene->solveType == SolveType::TIMEOUT;
            });
        // Counted on top of resolved or failed, so one incident can raise two counters.
        if (allTimedOut) {
            ++IncidentsOnMap::timedOut;
            if (stats) stats->NotifyIncidentTimedOut(*this, 1);
        }
        if (stats) {
            // The transports counted their people as they were delivered.
            StatisticInfo atTheEnd;
            atTheEnd.dead->value = StatisticInfo::ValueOf(info.dead);
            atTheEnd.billed->value = StatisticInfo::ValueOf(info.billed);
            atTheEnd.healed->value = StatisticInfo::ValueOf(info.healed);
            stats->SetIncidentStatisticInfo(*this, atTheEnd);
            // Taken last among the statistics but before the object is destroyed, so the copy
            // holds the final values.
            stats->incidentsRemovedFromMap.push_back(Snapshot(*this));
        }
    }
    IncidentsOnMap::Remove(this);
    if (GameManager* manager = GameManager::instance()) manager->UpdateIncidentList(false);
    if (gameObject()) engine::Object::Destroy(gameObject());
}

void Incident::AutoSolve(ForceFinishType finishType) {
    // With no live scene there is nothing to solve. A waiting big fire also ends the incident
    // directly, leaving its live scenes unsolved.
    if (!HasScenes() || IsBigFire()) {
        Finish();
        return;
    }
    // The duty is ending: a solved search reveals no scene now (spawning it
    // takes frames the duty no longer has, and the incident would stay open).
    const bool skipWas = IncidentInstance::SkipSearchSceneId;
    // Search::ResolveSearch reads this flag and then spawns nothing. The former value is put back
    // at the end, so a caller that had set it already keeps its setting.
    IncidentInstance::SkipSearchSceneId = true;
    int failedRounds = 0;
    while (HasScenes()) {
        // The list is taken anew in each round, because ending one scene can remove it or change
        // the others.
        const std::vector<Scene*> before = GetScenes();
        Scene* first = before.front();
        if (first->incidentScene) {
            if (finishType == ForceFinishType::SOLVE_ALL)
                first->incidentScene->Solve(true);
            else
                first->incidentScene->Ignore(true);
        }
        CleanSearch(*first);
        const std::vector<Scene*> after = GetScenes();
        // A round has failed when the count and the front scene are both unchanged. Failures add
        // up over the whole loop without being reset, and the eleventh stops it, so a scene that
        // refuses to end cannot hang the duty's end.
        if (after.size() == before.size() && !after.empty() && after.front() == first) {
            engine::Log::Error("SceneCleanup is not solving");
            if (++failedRounds > 10) {
                engine::Log::Error("countToBreak > 10 ");
                break;
            }
        }
    }
    IncidentInstance::SkipSearchSceneId = skipWas;
}

void Incident::AutoFail() {
    // The copy keeps the walk valid while ended scenes leave the list; it goes from the newest
    // scene to the oldest.
    std::vector<Scene*> markers = GetScenes();
    for (auto it = markers.rbegin(); it != markers.rend(); ++it)
        if ((*it)->incidentScene) (*it)->incidentScene->Ignore(false);
}

void Incident::AutoTimeout() {
    std::vector<Scene*> markers = GetScenes();
    for (auto it = markers.rbegin(); it != markers.rend(); ++it)
        if ((*it)->incidentScene) (*it)->incidentScene->TimeOut();
}

// A scene that never reached the map is credited with its success opinion. It adds to the same sum
// as SceneCleanup, so a scene must go through only one of the two.
void Incident::SetOpinionEffectForNotSpawnedScene(IncidentScene& scene) {
    scene.finalOpinionEffect = static_cast<float>(scene.opinionOnSuccess());
    if (incidentInstance) incidentInstance->opinionEffect += scene.finalOpinionEffect;
}

bool Incident::HasScenes() const { return !GetScenes().empty(); }

// Skips handles whose marker has died and keeps the order in which scenes were added, which
// AutoSolve relies on when it takes the front one.
std::vector<Scene*> Incident::GetScenes() const {
    std::vector<Scene*> out;
    for (const auto& h : scenes)
        if (Scene* s = h.Get()) out.push_back(s);
    return out;
}

// Looks only at the first waiting scene, so the answer turns false once that scene has left the
// waiting list.
bool Incident::IsBigFire() const { return !scenesToSpawn.empty() && scenesToSpawn.front() && scenesToSpawn.front()->id == "bigfire"; }

// The empty string lets callers compare with a type id without testing for a missing instance or
// type first.
std::string Incident::TypeIdOrEmpty() const {
    return incidentInstance && incidentInstance->Type ? incidentInstance->Type->id : std::string();
}

std::vector<std::string> Incident::TypeCategories() const {
    return incidentInstance && incidentInstance->Type ? incidentInstance->Type->type : std::vector<std::string>{};
}

// Falls back to the type id when there is no game object to name the incident.
std::string Incident::Name() const { return gameObject() ? gameObject()->name : TypeIdOrEmpty(); }

float Incident::OpinionEffect() const { return incidentInstance ? incidentInstance->opinionEffect : 0.0f; }

std::vector<IncidentSceneOpinion> Incident::SceneOpinions() const {
    return incidentInstance ? SceneOpinionsOf(*incidentInstance) : std::vector<IncidentSceneOpinion>{};
}

// An incident that came from a call carries the call's dialogue into the
// statistics; one spawned without a call has none.
std::optional<std::string> Incident::Conversation() const {
    if (!incidentInstance || !incidentInstance->conversation) return std::nullopt;
    return incidentInstance->conversation->Text();
}

bool Incident::ScenarioIconOff() const {
    return incidentInstance && incidentInstance->IsScenario && incidentInstance->disableScenarioIcon;
}

// Gives one entry per scene of the instance, in its order, including those that never spawned;
// merged ones are marked, not left out.
std::vector<IncidentSceneOpinion> Incident::SceneOpinionsOf(const IncidentInstance& instance) {
    std::vector<IncidentSceneOpinion> out;
    for (const auto& scene : instance.Scenes) {
        if (!scene) continue;
        IncidentSceneOpinion o;
        o.active = scene->isActive;
        o.maximumOpinionEffect = scene->maximumOpinionEffect;
        o.finalOpinionEffect = scene->finalOpinionEffect;
        o.merged = scene->solveType == SolveType::MERGED;
        // Tests a single bit, so other flags may be set beside it: 33 passes, 31 does not.
        o.bigFire = (scene->finalSceneType & 32) != 0;
        // What the end-of-duty summary's rows show of the scene.
        o.sceneId = scene->id;
        // Stored as the enum's name, looked up through reflection, so readers of the statistics
        // need no IncidentScene.
        o.solveType = engine::typeOf<IncidentScene::SolveType>()->EnumNameOf(static_cast<int64_t>(scene->solveType));
        o.report = scene->GenerateAAR();
        o.burnedMeters = scene->burnedMeters;
        o.callerScene = scene->isCallerScene;
        o.finalSceneType = scene->finalSceneType;
        o.presetSceneType = scene->presetSceneType;
        out.push_back(o);
    }
    return out;
}

// Covers live markers only, so waiting and finished scenes give no position.
std::vector<engine::Vector3> Incident::ScenePositions() const {
    std::vector<engine::Vector3> out;
    for (Scene* s : GetScenes()) out.push_back(s->GetPosition());
    return out;
}
