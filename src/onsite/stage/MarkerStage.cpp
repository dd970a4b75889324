/*
 * Joins spawned scene markers to their on-site stages. InstallFactory fills the three
 * UnitOnsiteFactory hooks; for a marker with an incident scene, the make hook wraps both in a
 * MarkerStageIncident, builds the stage from its items and hands the wrapper to the stage. From
 * then on the stage asks its questions and reports its results through the wrapper, which passes
 * them to the incident scene or the marker. Both are looked up anew on use, and a call that needs
 * one already gone gives an empty answer or does nothing. InstallFactory has to run before the
 * hooks are first used.
 */
#include "onsite/stage/MarkerStage.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "calls/dispatchers/DispatcherVoice.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/assets/TemplateDatabase.h"
#include "incidents/marker/ISceneScreens.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/marker/SceneTag.h"
#include "incidents/interaction/SceneInteraction.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/Scene.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/SceneDeliveries.h"
#include "model/squads/Squad.h"
#include "onsite/tasks/FightTask.h"
#include "onsite/items/ElementRecords.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/stage/StageHordeSites.h"
#include "units/scene/IUnitOnsite.h"
#include "units/scene/IUnitScene.h"

namespace {


// The spawned scene's marker and incident scene as its stage sees them.
class MarkerStageIncident : public IStageIncident {
public:
    // The incident scene is taken from the marker once, here; if the marker's pointer changes
    // later, the wrapper stays with the first scene. The make hook checks that there is one before
    // it builds the wrapper.
    explicit MarkerStageIncident(Scene& marker) : marker_(&marker), scene_(marker.incidentScene) {}

    std::string Id() const override { return Model() ? Model()->id : std::string(); }
    std::string Name() const override { return Model() ? Model()->Name() : std::string(); }
    std::string LocKeyPart() const override { return Model() ? Model()->GetLocKeyPart() : std::string(); }
    std::string OnsiteBackgroundId() const override { return Model() ? Model()->onsiteBackgroundId : std::string(); }
    bool OnWater() const override {
        auto s = Model();
        // A scene without a location counts as being on land.
        return s && s->location && s->location->IsOnWater();
    }
    std::vector<std::shared_ptr<OnsiteItemRecord>> Items() const override {
        std::vector<std::shared_ptr<OnsiteItemRecord>> out;
        // Elements for which RecordOf yields no record are left out, so the result can be shorter
        // than the scene's list, though in the same order.
        if (auto s = Model())
            for (const auto& element : s->onsiteItems)
                if (auto record = RecordOf(element)) out.push_back(record);
        return out;
    }
    bool InProgress() const override {
        auto s = Model();
        // A scene that is gone reads as not in progress, the opposite of the interface's default,
        // so the stage does not take a vanished scene for an open one.
        return s && s->solveType == IncidentScene::SolveType::IN_PROGRESS;
    }
    bool IsScenario() const override {
        auto s = Model();
        auto incident = s ? s->Incident() : nullptr;
        return incident && incident->IsScenario;
    }
    bool ScenarioEnableToSolveFromUpdateOnsiteItems() const override {
        Scene* m = marker_.Get();
        return m && m->scenrioEnableToSolveFromUpdateOnsiteItems;
    }
    bool IsSearchType() const override {
        Scene* m = marker_.Get();
        // sceneType() is compared as a plain integer, hence the cast of the enum value.
        return m && m->sceneType() == static_cast<int>(SceneType::SEARCH);
    }
    bool HasSearchArea() const override { return Model() && Model()->searchArea > 0; }
    // Noted twice: in visited_ for the stage's own question below, and on the incident scene as a
    // weak pointer, so that the scene does not keep the squad alive. Nothing filters repeats; a
    // squad added twice is listed twice.
    void AddSquadWhichVisitedOnSite(Squad& squad) override {
        visited_.push_back(&squad);
        if (std::shared_ptr<IncidentScene> scene = scene_.lock()) scene->squadsVisitedOnSite.push_back(squad.weak_from_this());
    }
    // Answered from the wrapper's own list, so the answer holds even after the incident scene is
    // gone.
    bool AnySquadVisitedOnSite() const override { return !visited_.empty(); }
    void Solve() override {
        if (auto s = Model()) s->Solve(false);
    }
    void Ignore(float opinionOnIgnore) override {
        auto s = Model();
        if (!s) return;
        // The stage's sweep passes the penalty: 0 when nobody ever reached the site.
        s->opinionOnIgnore = static_cast<std::int32_t>(opinionOnIgnore);
        // The scene is ended only after the penalty is in place, so the ending works with the
        // stage's figure. The cast above cuts the fraction towards zero: -2.7 is stored as -2.
        s->Ignore(false);
    }
    void BarricadesLost() override {
        auto s = Model();
        if (!s) return;
        // Set before Ignore is called, because a scene of this kind may not have been open to
        // being ignored until now.
        s->ignorable = true;
        s->AddAarFormat("incident.c_op_last_defend.aar.fail", {});
        s->Ignore(false);
        // The marker is fetched only after the scene has ended; if it is gone by then, the event
        // zones are not told.
        if (Scene* m = marker_.Get()) EventZoneInteraction::eventZones.Get().BarricadeSceneLost(*m);
    }
    void PlayerReacted() override {
        if (Scene* m = marker_.Get()) m->MarkPlayerReacted();
    }
    void UpdateSceneType() override {
        if (Scene* m = marker_.Get()) m->UpdateSceneType();
    }
    void AddAarFormat(const std::string& key, const std::vector<std::string>& args) override {
        if (auto s = Model()) s->AddAarFormat(key, args);
    }
    std::string IncidentTypeId() const override {
        Scene* m = marker_.Get();
        return m ? m->IncidentTypeId() : std::string();
    }
    void AddSuspectsEscaped(int count) override {
        // Adds to a running total: escapes of 2 and then 3 leave 5.
        if (auto s = Model()) s->suspectsEscaped += count;
    }
    // The escape's scene of the same incident at the marker, kept among the
    // scenes still to spawn; the incident runs the spawn, the escape waits.
    engine::Routine SpawnSceneByIdAndWait(std::string id, bool onWater,
                                          std::shared_ptr<OnsiteScene*> made) override {
        // The routine is static and gets its own copy of the handle. It never touches this
        // wrapper, so it can go on waiting even if the stage, and the wrapper with it, ends
        // meanwhile.
        return SpawnAndWait(marker_, std::move(id), onWater, std::move(made));
    }
    // The district's hired dispatcher reports the escape.
    void DispatcherEscape() override {
        Scene* m = marker_.Get();
        // A marker outside a district, or one already gone, passes without a report.
        if (District* district = m ? m->MyDistrict() : nullptr) DispatcherVoice::TellOverDistrict(*district, "escape");
    }
    void HandOverItems(const std::vector<std::string>& itemIds, IStageIncident& to) override {
        auto from = Model();
        // The elements can only go to another wrapper of this class, whose incident scene is
        // reachable; for a different implementation nothing is moved or changed.
        auto* other = dynamic_cast<MarkerStageIncident*>(&to);
        auto into = other ? other->Model() : nullptr;
        if (!from || !into) return;
        // Collected first and moved afterwards, so that the list being searched does not change
        // under the loop. The shared pointers here also keep the elements alive while they change
        // scenes.
        std::vector<std::shared_ptr<IncidentOnsiteItem>> moving;
        // Each id takes the first matching element not yet collected. The ids a, a move two
        // elements when two carry that id, and a single one just once. An id without a match is
        // passed over.
        for (const std::string& id : itemIds)
            for (const auto& element : from->onsiteItems)
                if (element && element->id == id &&
                    std::find(moving.begin(), moving.end(), element) == moving.end()) {
                    element->RestartPosition();
                    if (auto* suspect = dynamic_cast<IncidentSuspect*>(element.get())) suspect->aggressiveness = 1;
                    moving.push_back(element);
                    break;
                }
        // The new scene takes the elements before the old one lets go of them, so there is no
        // moment at which neither lists them.
        into->AddItems(moving);
        from->RemoveItems(moving);
    }
    // The icon is shown in several places: the tags under the marker's object, whoever listens to
    // the marker's event, and the owning incident's tag. A marker without an object skips only the
    // first.
    void UpdateSceneIcon() override {
        Scene* m = marker_.Get();
        if (!m) return;
        if (engine::GameObject* object = m->gameObject())
            for (auto* tag : object->GetComponentsInChildren<SceneTag>(true)) tag->UpdateTag(*m);
        m->sceneUpdateSceneIcon.Invoke(*m);
        if (Incident* owner = m->incident.Get()) SceneScreens::screens.Get().UpdateIncidentTagIcon(*owner);
    }
    int ArmedHintCount() const override {
        auto s = Model();
        // A missing scene and a scene without hints are treated alike: logged, and counted as no
        // hints.
        if (!s || !s->sceneHints()) {
            engine::Log::Error("shoud not hapend his.IncidentScene == null && this.IncidentScene.sceneHints == null");
            return 0;
        }
        const auto& hints = s->sceneHints()->Hints();
        return static_cast<int>(
            std::count_if(hints.begin(), hints.end(), [](const HintDetails& h) { return h.type == HintType::ARMED; }));
    }
    void AddArmedHint() override {
        auto s = Model();
        if (!s || !s->sceneHints()) {
            engine::Log::Error(
                "Shoud not hapend scene.responseObject.IncidentScene!=null && scene.responseObject.IncidentScene.sceneHints != null");
            return;
        }
        // The hint's text is looked up now and stored with the hint.
        s->sceneHints()->AddHint(HintDetails(HintType::ARMED, SceneHints::GetLeString("armed2"), 5, SceneType::POLICE));
    }
    // One for the stage's scene, made at its first carry, while the marker and
    // its incident stand; the carried people keep it past the stage.
    std::shared_ptr<ITransportScene> Deliveries() override {
        // Only a successful creation is kept. With the incident scene gone the first call gives
        // null; once made, the same object is returned for every later carry, even after the scene
        // has gone.
        if (!deliveries_)
            if (auto s = Model()) deliveries_ = std::make_shared<SceneDeliveries>(Owner(), s);
        return deliveries_;
    }
    // This and the tallies below are counted on the incident scene itself. The wrapper keeps no
    // copy, so a count reported after the scene is gone is dropped.
    void SuspectBilled() override {
        if (auto s = Model()) ++s->suspectsBilled;
    }
    void InjuredHealed() override {
        if (auto s = Model()) ++s->injuredHealed;
    }
    void MemberInjuredInFight() override {
        if (auto s = Model()) ++s->teamMembersInjuredInFight;
    }
    void SuspectInjuredInFight() override {
        if (auto s = Model()) ++s->suspectsInjuredInFight;
    }
    // Each death costs the scene on both its endings; the line shows by how much.
    void DiedOnsite() override {
        auto s = Model();
        if (!s) return;
        // Read before the call, since DiedOnsite changes both values and the log line needs the
        // old ones.
        const int success = s->opinionOnSuccess(), ignore = s->opinionOnIgnore;
        s->DiedOnsite();
        engine::Log::Info(fmt::format("Scene {} death on site: opinion on success {} -> {}, on ignore {} -> {}", s->id,
                                      success, s->opinionOnSuccess(), ignore, s->opinionOnIgnore));
    }
    void InjuredDeathAtOnsite() override {
        if (auto s = Model()) ++s->injuredDeathsAtOnsite;
    }
    void InjuredDeathDuringTransport() override {
        if (auto s = Model()) ++s->injuredDeathsDuringTransport;
    }
    // Turns the stage's record into an element of the incident scene under the same id, so that
    // later calls which search by id, such as RunActionOnEnd, can find the body.
    void AddDeadItem(const OnsiteItemRecord& body, const std::shared_ptr<PersonDetails>& person) override {
        auto s = Model();
        if (!s) return;
        auto dead = std::make_shared<IncidentDead>();
        dead->id = body.id;
        dead->blockedBy = body.blockedBy;
        dead->onsiteItemType = OnsiteItemType::DEAD;
        dead->personDetails = person;
        // Only a record that is also a work carries an amount; for others the element keeps its
        // default.
        if (const WorkRecord* work = dynamic_cast<const WorkRecord*>(&body)) dead->workAmount = work->workAmount;
        s->onsiteItems.push_back(dead);
    }
    void OnlySuspectsLeft() override {
        auto s = Model();
        // A scene that is ignorable already returns here, so the change is made and logged just
        // once.
        if (!s || !s->hordeFightScene || s->ignorable) return;
        engine::Log::Info("making ignroable scene");
        s->ignorable = true;
    }
    std::string WorkText(const std::string& workId) const override {
        auto s = Model();
        if (!s) return {};
        const std::string key = fmt::format("{0}.{1}", s->GetLocKeyPart(), workId);
        std::string text = LEManager::Get(key);
        // A lookup that returns the key itself is taken as having no text. For the prefix
        // incident.a.b and the work c the key is incident.a.b.c; getting exactly that back gives
        // an empty string. LocKeyText below makes no such test and returns the lookup's result as
        // it is.
        return text == key ? std::string() : text;
    }
    std::string LocKeyText(const std::string& part) const override {
        auto s = Model();
        return s ? LEManager::Get(fmt::format("{0}.{1}", s->GetLocKeyPart(), part)) : std::string();
    }
    // Finds the first element with the item's id that is not done yet, marks it and runs its
    // script. An item whose element is already done, or is not in the scene, has no effect.
    void RunActionOnEnd(const OnsiteItemRecord& item) override {
        auto s = Model();
        auto incident = s ? s->Incident() : nullptr;
        if (!s) return;
        for (const auto& element : s->onsiteItems) {
            if (!element || element->id != item.id || element->done) continue;
            // Marked before the script runs, so a script that leads back here for the same element
            // does not start it a second time.
            element->done = true;
            // The element's script may ask who dealt with the suspect (a
            // threat mail comes from that member).
            const SuspectRecord* record = item.AsSuspect();
            // Copied only when both sides are suspects and somebody dealt with this one; otherwise
            // the element keeps the value it had.
            if (auto* suspect = dynamic_cast<IncidentSuspect*>(element.get()); suspect && record && record->resolvedBy)
                suspect->resolvedBy = record->resolvedBy;
            // With no incident to run it, or an empty script, the element still counts as done.
            if (incident && !element->actionOnEnd.raw.empty())
                incident->Exec(engine::Value(engine::ObjectRef::Of(element)), engine::Value(engine::ObjectRef::Of(s)),
                               element->actionOnEnd);
            // One element per call. Leaving here also means the loop does not step on through a
            // list the script may have changed.
            return;
        }
    }

private:
    // The returned pointer shares ownership, so the scene cannot vanish in the middle of a method
    // that holds it, even when that method ends the scene.
    std::shared_ptr<IncidentScene> Model() const { return scene_.lock(); }
    Incident* Owner() const {
        Scene* m = marker_.Get();
        return m ? m->incident.Get() : nullptr;
    }
    static engine::Routine SpawnAndWait(engine::Handle<Scene> marker, std::string id, bool onWater,
                                        std::shared_ptr<OnsiteScene*> made) {
        // The raw pointers taken here are used only before the first yield. After that the marker
        // or incident may be gone, so the loop asks the handle instead.
        Scene* m = marker.Get();
        engine::Handle<Incident> owner = m ? m->incident : engine::Handle<Incident>();
        Incident* incident = owner.Get();
        if (!incident) co_return;
        // Shared by both routines: the spawn may still write its answer after this one has stopped
        // waiting, and the result must exist until then.
        auto result = std::make_shared<engine::RoutineResponse<engine::Handle<Scene>>>();
        incident->StartRoutine(incident->SpawnSceneById(std::move(id), result, false, m->GetPosition(), onWater));
        // A spawn that finds no place never answers: give up with the incident or after a while.
        for (int frames = 0; !result->responseObject.Get() && owner.Get() && frames < 600; ++frames) co_yield nullptr;
        // Without a spawned scene *made keeps what the caller put there, so the caller should set
        // it to null beforehand. A site that is not an OnsiteScene gives null.
        if (Scene* spawned = result->responseObject.Get())
            *made = dynamic_cast<OnsiteScene*>(spawned->Onsite.Get());
    }

    engine::Handle<Scene> marker_;
    // Weak, so that a stage still standing does not keep a finished incident scene alive.
    std::weak_ptr<IncidentScene> scene_;
    // Only asked whether it is empty; the pointers are never followed, so they may outlive their
    // squads.
    std::vector<Squad*> visited_;
    std::shared_ptr<SceneDeliveries> deliveries_;
};

// The stage's fallback template. The side view registers the stage's object
// trees at start-up; until it does, every stage object stands in as a bare
// object made from this one, rather than being left out (a stage whose items
// have no object would end its scene at once).
void EnsureFallbackTemplate() {
    TemplateDatabase* db = TemplateDatabase::instance();
    // The entry itself is the marker for "already set up": a real template or an earlier fallback
    // under this id ends the call, so the entry is added and logged once however many scenes
    // spawn. Without a database nothing happens, and the next spawn tries again.
    if (!db || db->Exists("ve_poltrans")) return;
    engine::Log::Info("On-site objects stand in as bare objects: no on-site templates registered");
    db->AddToDatabase("ve_poltrans", [](engine::GameObject&) {});
}

}  // namespace

void MarkerStage::InstallFactory() {
    // Every spawned scene gets its stage under the duty controller's holder.
    // A spawned scene marker brings its incident scene's items and takes the
    // outcome; any other marker that is also the stage's incident side does so itself.
    UnitOnsiteFactory::make = [](IUnitScene& marker) -> IUnitOnsite* {
        // Checked at each spawn instead of once at installation, since the database or the real
        // templates may only come later.
        EnsureFallbackTemplate();
        if (auto* spawned = dynamic_cast<Scene*>(&marker); spawned && spawned->incidentScene) {
            auto incident = std::make_unique<MarkerStageIncident>(*spawned);
            // The stage is given a plain pointer first and takes ownership afterwards. Moving the
            // unique_ptr leaves the wrapper at the same address, so that pointer stays valid. If
            // no stage is made, the wrapper is freed on return.
            OnsiteScene* stage = OnsiteScene::NewScene(&marker, incident.get(), incident->Items());
            if (stage) stage->AdoptIncident(std::move(incident));
            return stage;
        }
        // Reached by markers that are no Scene or have no incident scene. One that implements
        // IStageIncident answers for itself and is not adopted, so it must outlive its stage's use
        // of it; for others the stage gets a null incident and no items.
        auto* incident = dynamic_cast<IStageIncident*>(&marker);
        return OnsiteScene::NewScene(&marker, incident, incident ? incident->Items() : std::vector<std::shared_ptr<OnsiteItemRecord>>{});
    };
    // Both this hook and the burn hook act only on an OnsiteScene; a site of another type is left
    // alone.
    UnitOnsiteFactory::end = [](IUnitOnsite& site) {
        if (auto* stage = dynamic_cast<OnsiteScene*>(&site)) stage->DestroyOnsite();
    };
    UnitOnsiteFactory::burn = [](IUnitOnsite& site) {
        if (auto* stage = dynamic_cast<OnsiteScene*>(&site)) stage->Burn();
    };
}
