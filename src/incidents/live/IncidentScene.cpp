/*
 * Builds one scene of a live incident from its template, then keeps the scene's counts, opinion
 * values and report lines until it ends. Init creates the elements, runs the template's scripts
 * through the owning incident, settles the place and builds the hints. Later calls change the
 * counters and append to the report, and an ending sets solveType and fires onSceneEnd. The scene
 * holds its incident only weakly, so methods that need the owner lock it first and cope when it is
 * gone. Solving also passes the counters on to the achievements.
 */
#include "incidents/live/IncidentScene.h"

#include "citybuilder/traffic/RoadblockJamController.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/marker/SceneHints.h"
#include "incidents/live/IIncidentCallWindow.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/catalogue/IncidentMails.h"
#include "model/game/LevelDataHelper.h"
#include "incidents/spawner/IncidentSpawner.h"
#include "model/statistics/AchievementsGranter.h"

// The field lists are in IncidentSceneReflect.cpp, linked in through these.
CR_REGISTER(AarProxy);
CR_REGISTER(IncidentScene);
CR_REGISTER(IncidentScene::SolveType);

std::shared_ptr<AarProxy> AarProxy::ForScene(const std::shared_ptr<IncidentScene>& scene) {
    return std::make_shared<AarProxy>(scene);
}

std::shared_ptr<::Location> IncidentScene::LocationForScripts() const {
    if (!location) return nullptr;
    if (!locationForScripts_) {
        locationForScripts_ = std::make_shared<::Location>(*location);
        return locationForScripts_;
    }
    // Same object, today's place: the places found near it keep pointing here.
    const std::weak_ptr<::Location> found = locationForScripts_->cityDataFuncLibraryNearLocationSecondWay;
    *locationForScripts_ = *location;
    // The assignment above overwrites the whole object, link included, so the link is saved
    // beforehand and put back here. If its target has died, the link copied from `location`
    // stands.
    if (!found.expired()) locationForScripts_->cityDataFuncLibraryNearLocationSecondWay = found;
    return locationForScripts_;
}

// The handle holds its scene weakly, so a script that keeps it past the scene's end adds nothing.
// The answer is false whether or not a line was added.
bool AarProxy::Add(const std::string& key) {
    if (auto s = scene.lock()) s->AddAarReport(key);
    return false;
}

// Defined here because the header only forward-declares SceneHints, and the unique_ptr to it needs
// the complete type to be destroyed.
IncidentScene::IncidentScene() = default;
IncidentScene::~IncidentScene() = default;

// ---- set-up ----

template <class T>
void IncidentScene::InitElements(std::vector<std::shared_ptr<T>>& out, const ElementTemplates& templates,
                                 OnsiteItemType kind) {
    out.clear();
    auto owner = Incident();
    for (const auto& t : templates) {
        if (!t) continue;
        auto element = std::make_shared<T>();
        element->id = t->id;
        element->actionOnEnd = t->actionOnEnd;
        element->actionOnIgnore = t->actionOnIgnore;
        // For types not derived from IncidentOnsiteItem this is dropped at compile time, so the
        // kind passed for them has no effect.
        if constexpr (std::is_base_of_v<IncidentOnsiteItem, T>) element->onsiteItemType = kind;
        if (owner && !t->id.empty()) owner->AddIdMapping(t->id, engine::ObjectRef::Of(element));
        out.push_back(std::move(element));
    }
}

// Runs each template's script with its element as invoker, then the callback, which therefore sees
// the values the script set. myScene is assigned last, so neither the script nor the callback can
// rely on it. Without a living owner nothing is set up.
template <class T>
void IncidentScene::SetupElements(std::vector<std::shared_ptr<T>>& elements, const ElementTemplates& templates,
                                  const std::function<void(T&)>& after) {
    auto owner = Incident();
    if (!owner || templates.empty() || elements.empty()) return;
    const std::size_t n = std::min(elements.size(), templates.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (templates[i]) owner->Exec(elements[i], templates[i]->properties);
        if (after) after(*elements[i]);
        elements[i]->myScene = weak_from_this();
    }
}

// The scene must already be held by a shared_ptr, since shared_from_this throws otherwise, and the
// owner must be set and have a type. A false return leaves the scene partly set up.
bool IncidentScene::Init(int index, const std::shared_ptr<IncidentSceneTemplate>& t,
                         const std::shared_ptr<IncidentInstance>& owner, bool breakOnFail) {
    incident = owner;
    const IncidentType& type = *owner->Type;
    if (t) onsiteBackgroundId = t->onsiteBackgroundId;
    // Created before the scene's script runs, so that the script can already write report lines
    // through it.
    AAR = AarProxy::ForScene(shared_from_this());
    // Must be read before the id is filled in, as afterwards the id is no longer empty. Type
    // "fire" at index 2 gives "__fire_scene_2", and GetLocKeyPart later uses the flag to leave
    // that made-up id out of text keys.
    isIdGenerated_ = id.empty();
    if (isIdGenerated_) id = fmt::format("__{0}_scene_{1}", type.id, index);
    if (t) owner->Exec(shared_from_this(), t->properties);
    // Only a place the script set and that is unknown stops here, before any element is created or
    // mapped. Having no place yet is fine, because one is looked for further down.
    if (breakOnFail && location && location->unknown) return false;
    name_ = GetLocSceneName(type, id);

    // A named empty list lets both branches of the choices below be lvalues, so the references
    // bind without copying a list.
    static const ElementTemplates none;
    const ElementTemplates& S = t ? t->suspects : none;
    // All lists are created and their ids mapped before the first element script runs, so a script
    // can refer to an element of any list, even one set up after its own.
    InitElements(suspects, S, OnsiteItemType::SUSPECT);
    InitElements(injured, t ? t->injured : none, OnsiteItemType::INJURED);
    InitElements(dead, t ? t->dead : none, OnsiteItemType::DEAD);
    InitElements(techWork, t ? t->techWork : none, OnsiteItemType::TECH);
    InitElements(fireWork, t ? t->fireWork : none, OnsiteItemType::FIRE);
    InitElements(policeWork, t ? t->policeWork : none, OnsiteItemType::WORK_POLICE);
    InitElements(medicalWork, t ? t->medicalWork : none, OnsiteItemType::WORK_MEDICAL);
    InitElements(waypoints, t ? t->waypoints : none, OnsiteItemType::WAYPOINT);
    InitElements(timers, t ? t->timers : none, OnsiteItemType::NOT_SET);
    InitElements(searchWorks, t ? t->searchWork : none, OnsiteItemType::ONSITE_SEARCH);
    InitElements(defuseBombWork, t ? t->defuseBombWork : none, OnsiteItemType::BOMB);

    // Typed as std::function because SetupElements cannot deduce T from a bare lambda. The calls
    // that pass nullptr name T explicitly for the same reason.
    const std::function<void(IncidentSuspect&)> buildSuspect = [](IncidentSuspect& p) { p.BuildPersonDetails(); };
    const std::function<void(IncidentInjured&)> buildInjured = [](IncidentInjured& p) { p.BuildPersonDetails(); };
    const std::function<void(IncidentDead&)> buildDead = [](IncidentDead& p) { p.BuildPersonDetails(); };
    SetupElements(suspects, S, buildSuspect);
    SetupElements(injured, t ? t->injured : none, buildInjured);
    SetupElements(dead, t ? t->dead : none, buildDead);
    SetupElements<IncidentTechWork>(techWork, t ? t->techWork : none, nullptr);
    SetupElements<IncidentFireWork>(fireWork, t ? t->fireWork : none, nullptr);
    SetupElements<IncidentPoliceWork>(policeWork, t ? t->policeWork : none, nullptr);
    SetupElements<IncidentMedicalWork>(medicalWork, t ? t->medicalWork : none, nullptr);
    SetupElements<IncidentWaypoint>(waypoints, t ? t->waypoints : none, nullptr);
    SetupElements<IncidentTimer>(timers, t ? t->timers : none, nullptr);
    SetupElements<IncidentSearchWork>(searchWorks, t ? t->searchWork : none, nullptr);
    SetupElements<IncidentDefuseBombWork>(defuseBombWork, t ? t->defuseBombWork : none, nullptr);

    // Initializers run after every element is set up and so can adjust the finished elements. Each
    // gets a fresh blank element as invoker, which this method does not keep.
    if (t)
        for (const auto& init : t->initializers)
            if (init) owner->Exec(std::make_shared<IncidentElementBase>(), init->properties);

    // The common list is rebuilt from the typed lists and shares their objects. Waypoints and
    // timers are left out.
    onsiteItems.clear();
    auto append = [this](const auto& list) { onsiteItems.insert(onsiteItems.end(), list.begin(), list.end()); };
    append(suspects);
    append(injured);
    append(dead);
    append(techWork);
    append(fireWork);
    append(policeWork);
    append(medicalWork);
    append(searchWorks);
    append(defuseBombWork);
    SetDangerousWeaponCount(suspects);

    // A place set by the script wins. Otherwise the template's kind name decides, and without one
    // the default kind is used.
    if (!location) {
        if (t && !t->poiType.empty())
            location = owner->AtPOI(t->poiType);
        else
            location = owner->GetPOI(static_cast<PoiType>(DEFAULT_POI));
    }
    // Scenes that name the same cluster share one place. The first to come finds no entry, logs
    // the warning and stores its own place; later ones take the stored place instead of theirs.
    // Without a current spawner the scene keeps its own.
    if (!locationClusterName.empty())
        if (IncidentSpawner* spawner = IncidentSpawner::Current()) {
            auto cluster = spawner->locationCluster.find(locationClusterName);
            if (cluster != spawner->locationCluster.end()) {
                location = cluster->second;
            } else {
                engine::Log::Warning("Incident: " + id + " has locationCluster: " + locationClusterName +
                                     " but dictionary doesn't contain it");
                if (location) spawner->locationCluster.insert_or_assign(locationClusterName, *location);
            }
        }
    // Without breakOnFail the scene goes on even with no place, so later code must still test
    // `location`.
    if (breakOnFail && (!location || location->unknown)) {
        engine::Log::Info(fmt::format("Couldn't find location needed to start incident: {0}", id));
        return false;
    }
    if (roadBlock > 0 && (!location || !location->road))
        engine::Log::Warning(fmt::format("Incident {0} of type {1} blocks road, but road is not assigned", id, type.id));

    // A caller scene moves its name to CallerSceneTitle and shows none itself. Operator calls keep
    // the name too, and take a preset description when a text exists for it.
    if (isCallerScene) {
        CallerSceneTitle = name_;
        if (IsOperatorCall(type)) {
            std::string text;
            if (LEManager::TryGet(fmt::format("incident.{0}.description", type.id), text)) presetDescription = text;
        } else {
            name_.clear();
        }
    }
    myScene = weak_from_this();
    // The hints come last because they receive this scene by reference and should find its
    // elements, place and names settled.
    sceneHints_ = std::make_unique<SceneHints>(*this, t);
    sceneHints_->Evaluate();
    return true;
}

// Adds to dangerousSuspects without resetting it, so passing the same list twice counts its
// suspects twice. A suspect needs both a dangerous weapon and an aggressiveness of at least 0.8.
void IncidentScene::SetDangerousWeaponCount(const std::vector<std::shared_ptr<IncidentSuspect>>& list) {
    for (const auto& s : list)
        if (s && !s->weapon.empty() && static_cast<double>(s->aggressiveness) >= 0.8 && IsDangerousWeapon(s->weapon))
            ++dangerousSuspects;
}

void IncidentScene::AddItems(const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items) {
    onsiteItems.insert(onsiteItems.end(), items.begin(), items.end());
}

// Takes out the first match of each item and ignores items not in the list. The typed lists, such
// as suspects, keep theirs.
void IncidentScene::RemoveItems(const std::vector<std::shared_ptr<IncidentOnsiteItem>>& items) {
    for (const auto& item : items) {
        auto it = std::find(onsiteItems.begin(), onsiteItems.end(), item);
        if (it != onsiteItems.end()) onsiteItems.erase(it);
    }
}

// ---- names ----

std::string IncidentScene::GetLocSceneName(const IncidentType& type, const std::string& sceneId) {
    // With several scenes, type "fire" and scene "cellar" read "incident.fire.cellar.cellar"; a
    // type with one scene reads "incident.fire.fire".
    if (type.scenes.size() > 1) return LEManager::Get(fmt::format("incident.{0}.{1}.{1}", type.id, sceneId));
    return LEManager::Get(fmt::format("incident.{0}.{0}", type.id));
}

std::string IncidentScene::GetLocKeyPart() const {
    auto owner = Incident();
    const std::string typeId = owner && owner->Type ? owner->Type->id : std::string();
    return fmt::format("incident.{0}.{1}", typeId, isIdGenerated_ ? std::string("scene") : id);
}

bool IncidentScene::IsOperatorCall(const IncidentType& type) { return type.id.rfind("c_op_", 0) == 0; }

// ---- opinions ----

void IncidentScene::SetOpinionOnSuccess(int value) {
    // The maximum only ever rises: setting 10 and then 5 leaves it at 10.
    opinionOnSuccessField = value;
    if (value > maximumOpinionEffect) {
        maximumOpinionEffect = value;
        auto owner = Incident();
        if (owner && owner->conversation)
            engine::Log::Warning(fmt::format("MaximumOpinionEffect set for call : {0}", owner->conversation->Id()));
    }
}

void IncidentScene::MailsTrigger(bool lastDeadIsMale) {
    // Exactly one death on site qualifies; a second one rules the mail out.
    if (injuredDeathsAtOnsite != 1 || teamMembersInjuredInFight != 0 || suspectsInjuredInFight != 0 || !lastDeadIsMale)
        return;
    if (std::shared_ptr<MailToSend> mail = IncidentMails::DeathIncident(*this)) LevelDataHelper::AddMail(mail);
}

// A death lowers both outcomes: success 10 and ignore -10 become 5 and -15.
void IncidentScene::DiedOnsite() {
    opinionOnIgnore += INJURED_DEATH_OPINION_PENALTY;
    SetOpinionOnSuccess(opinionOnSuccessField + INJURED_DEATH_OPINION_PENALTY);
}

// ---- endings ----

void IncidentScene::Solve(bool immediate) {
    // Set before the event so listeners already read the final state. The achievements are told
    // afterwards and so include counts that listeners changed.
    solveType = SolveType::SOLVED;
    onSceneEnd.Invoke(SolveType::SOLVED, immediate);
    NotifySolvedFacts();
}

void IncidentScene::NotifySolvedFacts() const {
    SceneOutcomeFacts facts;
    facts.membersInjuredInFight = teamMembersInjuredInFight;
    facts.suspectsEscaped = suspectsEscaped;
    facts.suspectsJailedOrInjuredInFight = suspectsTransportedToJail + suspectsInjuredInFight;
    AchievementsGranter::NotifySceneResolved(facts);
}

void IncidentScene::DeliveredToHospital(int count) {
    injuredTransportedToHospital += count;
    AddAarFormat("aar_injured_transported", {std::to_string(count)});
}

void IncidentScene::DeliveredToJail(int count) {
    // Told again only when the solve had no suspect dealt with: the other
    // facts are settled by then, and a second grant would count twice.
    const bool solvedWithNone = solveType == SolveType::SOLVED && suspectsTransportedToJail + suspectsInjuredInFight == 0;
    // The test above has to come before this addition. Solved with no suspect dealt with, a
    // delivery of 2 sends the facts again with 2; a further delivery finds a sum of 2 and sends
    // nothing.
    suspectsTransportedToJail += count;
    AddAarFormat("aar_suspect_transported", {std::to_string(count)});
    if (solvedWithNone && count > 0) NotifySolvedFacts();
}

void IncidentScene::Ignore(bool immediate) {
    // The line is written before the event, so listeners to the ending find it in the report.
    AddAarFormat("aar_ignore_scene", {name_});
    solveType = SolveType::IGNORED;
    onSceneEnd.Invoke(SolveType::IGNORED, immediate);
}

void IncidentScene::TimeOut() {
    AddAarFormat("aar_timeout_scene", {});
    solveType = SolveType::TIMEOUT;
    onSceneEnd.Invoke(SolveType::TIMEOUT, false);
}

void IncidentScene::Burn() {
    solveType = SolveType::BURNED;
    onSceneEnd.Invoke(SolveType::BURNED, false);
}

// ---- report lines ----

void IncidentScene::AddAarReport(const std::string& key) {
    auto owner = Incident();
    const std::string typeId = owner && owner->Type ? owner->Type->id : std::string();
    AddAarText(LEManager::Get(fmt::format("incident.{0}.aar.{1}", typeId, key)), true);
}

void IncidentScene::AddAarFormat(const std::string& key, const std::vector<std::string>& values) {
    // The number of values is known only at run time, hence the dynamic store. It keeps its own
    // copies of the strings.
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    for (const std::string& v : values) args.push_back(v);
    AddAarText(LEManager::GetFormatArgs("text.aar." + key, args), false);
}

namespace {
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters because tolower is undefined for negative char values, which
               // bytes outside ASCII can have.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

void IncidentScene::AddAarText(const std::string& text, bool highlight) {
    const std::string line = highlight ? "<color=#207EBB><b>- " + text + "</b></color> " : "- " + text;
    // A repeated line is not added again but swapped with the last one: A, B, C with A repeated
    // becomes C, B, A. LastAar and OnAar are then left alone. Markup is part of the comparison, so
    // the same text highlighted and plain counts as two lines.
    for (std::size_t i = 0; i < aarMessages.size(); ++i)
        if (EqualsIgnoreCase(aarMessages[i], line)) {
            std::swap(aarMessages[i], aarMessages.back());
            return;
        }
    aarMessages.push_back(line);
    LastAar = text;
    OnAar.Invoke(text);
}

std::string IncidentScene::GenerateAAR() const {
    std::string out;
    // The summary of counts appears only when the configuration asks for it; the collected lines
    // follow in either case.
    if (DevSection<IncidentsConfig>().generateAAROverview) {
        auto text = [](int n) { return LEManager::Get(fmt::format("text.descriptions.IncidentWork{0}", n)); };
        auto formatted = [](int n, int value) {
            return LEManager::GetFormat(fmt::format("text.descriptions.IncidentWork{0}", n), value);
        };
        if (suspectsInjuredInFight > 0 || teamMembersInjuredInFight > 0) {
            out += text(5) + "\n" + text(1) + text(5) + "\n";
            if (teamMembersInjuredInFight > 0) {
                out += formatted(2, teamMembersInjuredInFight);
                if (suspectsInjuredInFight > 0) out += formatted(4, suspectsInjuredInFight);
            }
            if (injuredTransportedToHospital > 0) out += formatted(6, injuredTransportedToHospital);
        }
        if (injuredDeathsDuringTransport > 0) out += formatted(7, injuredDeathsDuringTransport);
        if (injuredDeathsAtOnsite > 0) out += formatted(8, injuredDeathsAtOnsite);
    }
    for (const std::string& line : aarMessages) out += line + "\n";
    return out;
}

// ---- script functions ----

bool IncidentScene::SetBackgroundElement(const std::string& element, float value) {
    // Scripts pass a number as a switch: 1 turns the element on, while 0.5 and below turn it off.
    background.Set(element, value > 0.5f);
    return true;
}

bool IncidentScene::SendMail(const std::string& mailId) {
    LiveIncidentServices::Mails().SendSceneMail(mailId, *this);
    return false;
}

bool IncidentScene::SolveSearches() {
    searchesEnded.Invoke();
    return true;
}

bool IncidentScene::CallIgnore() {
    // Ignoring the call settles every scene of the incident, not just this one: ignore values of
    // -5 and -10 lower the incident's effect by 15. The report line and the event belong to this
    // scene alone, and still happen without an owner.
    if (auto owner = Incident())
        for (const auto& scene : owner->Scenes) {
            scene->finalOpinionEffect = static_cast<float>(scene->opinionOnIgnore);
            owner->opinionEffect += scene->finalOpinionEffect;
        }
    AddAarReport("aar_call_ignored");
    onCallIgnore.Invoke();
    return true;
}

void IncidentScene::RemoveCongestion(float speed) {
    // The jam is detached from the scene before it is cleared, so a second call finds none and
    // returns. It is let go even when there is no controller to clear it.
    std::shared_ptr<JamTree> jam = std::move(jamTree);
    jamTree = nullptr;
    if (!jam) return;
    if (RoadblockJamController* jams = RoadblockJamController::instance()) jams->ClearCongestion(jam, speed);
}
