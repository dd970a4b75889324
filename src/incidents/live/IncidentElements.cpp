/*
 * Makes the people, works, timers, dialog and background of a live incident reachable from scripts
 * by name, and carries out what happens to them during play. Registration comes first: each
 * Describe names the fields a `properties` script may set, and a derived kind takes in those of
 * its base. Set-up then fills an element, after which persons turn their builder into fixed looks
 * and timers queue a wait, an end script and their own removal on a task runner. Work is counted
 * down by repeated ReduceWork calls that answer what is left. Experience gains and the repair rate
 * come from the developer configuration at each call, and chance comes from the one shared random
 * source.
 */
#include "incidents/live/IncidentElements.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "app/config/events/EventConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/expressions/ExprParsedOrRawReflect.h"
#include "foundation/random/RandomSource.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "incidents/live/IncidentScene.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelDataHelper.h"
#include "units/tasks/GenericTask.h"
#include "units/tasks/TaskExecuter.h"
#include "model/people/PersonDetails.h"

// Ties each type to its Describe below, through which scripts reach its fields by name. A new
// element kind needs a line here as well as a Describe.
CR_REGISTER(OnlyFor);
CR_REGISTER(WillRun);
CR_REGISTER(IncidentElementBase);
CR_REGISTER(IncidentOnsiteItem);
CR_REGISTER(IncidentWaypoint);
CR_REGISTER(IncidentWork);
CR_REGISTER(IncidentPoliceWork);
CR_REGISTER(IncidentMedicalWork);
CR_REGISTER(IncidentFireWork);
CR_REGISTER(IncidentTechWork);
CR_REGISTER(IncidentSearchWork);
CR_REGISTER(IncidentDefuseBombWork);
CR_REGISTER(IncidentPerson);
CR_REGISTER(IncidentSuspect);
CR_REGISTER(IncidentInjured);
CR_REGISTER(IncidentDead);
CR_REGISTER(IncidentTimer);

void Describe(engine::EnumBuilder<OnsiteItemType>& e) {
    using T = OnsiteItemType;
    // These strings are the names scripts write, so renaming one breaks the scripts that use it
    // even when the enum itself stays as it was.
    const std::pair<const char*, T> members[] = {
        {"NOT_SET", T::NOT_SET}, {"SUSPECT_FIGHTING", T::SUSPECT_FIGHTING}, {"SUSPECT_IN_CHAINS", T::SUSPECT_IN_CHAINS},
        {"SUSPECT_IN_TRANSPORT", T::SUSPECT_IN_TRANSPORT}, {"SUSPECT", T::SUSPECT}, {"INJURED", T::INJURED},
        {"INJURED_HEAVY", T::INJURED_HEAVY}, {"INJURED_UNSTABLE", T::INJURED_UNSTABLE}, {"DYING", T::DYING},
        {"INJURED_TO_HOSPITAL", T::INJURED_TO_HOSPITAL}, {"INJURED_IN_TRANSPORT", T::INJURED_IN_TRANSPORT},
        {"FIRE", T::FIRE}, {"TECH", T::TECH}, {"DEAD", T::DEAD}, {"SEARCH", T::SEARCH},
        {"WORK_POLICE", T::WORK_POLICE}, {"WORK_MEDICAL", T::WORK_MEDICAL}, {"WAYPOINT", T::WAYPOINT},
        {"BOMB", T::BOMB}, {"TALL", T::TALL}, {"ONSITE_SEARCH", T::ONSITE_SEARCH}};
    for (const auto& [name, value] : members) e.value(name, value);
}

void Describe(engine::EnumBuilder<OnlyFor>& e) {
    e.value("All", OnlyFor::All);
    e.value("POLICE", OnlyFor::POLICE);
    e.value("MEDIC", OnlyFor::MEDIC);
    e.value("FIREFIGHTERS", OnlyFor::FIREFIGHTERS);
}

void Describe(engine::EnumBuilder<WillRun>& e) {
    e.value("DEFAULT", WillRun::DEFAULT);
    e.value("NEVER", WillRun::NEVER);
    e.value("ALWAYS", WillRun::ALWAYS);
}

void IncidentElementBase::Describe(engine::ClassBuilder<IncidentElementBase>& c) {
    c.field("id", &IncidentElementBase::id);
    // The two end scripts can be set by name like other fields, but they are marked as not stored,
    // as is `done` on on-site items.
    c.field("actionOnEnd", &IncidentElementBase::actionOnEnd).notStored();
    c.field("actionOnIgnore", &IncidentElementBase::actionOnIgnore).notStored();
    c.field("isActive", &IncidentElementBase::isActive);
    c.field("showInHint", &IncidentElementBase::showInHint);
    // A position that was never set reads as 0 through the property, while setting it, even to 0,
    // makes the optional present. Code that must tell "no position" from 0 has to look at xPos and
    // yPos themselves.
    c.property(
        "xPos", [](const IncidentElementBase& e) { return e.xPos.value_or(0.0f); },
        [](IncidentElementBase& e, float v) { e.xPos = v; });
    c.property(
        "yPos", [](const IncidentElementBase& e) { return e.yPos.value_or(0.0f); },
        [](IncidentElementBase& e, float v) { e.yPos = v; });
    c.field("spawnArea", &IncidentElementBase::spawnArea);
    c.field("sicknessChance", &IncidentElementBase::sicknessChance);
}

void IncidentOnsiteItem::Describe(engine::ClassBuilder<IncidentOnsiteItem>& c) {
    // Takes in the base's fields, so a script can set `id` or `isActive` on an on-site item too.
    // Each derived kind below does the same with its direct base, which builds up the whole chain.
    c.base<IncidentElementBase>();
    c.field("blockedBy", &IncidentOnsiteItem::blockedBy);
    c.field("onsiteItemType", &IncidentOnsiteItem::onsiteItemType);
    c.field("done", &IncidentOnsiteItem::done).notStored();
    c.field("willRun", &IncidentOnsiteItem::willRun);
    c.field("onlyFor", &IncidentOnsiteItem::onlyFor);
    c.field("barque", &IncidentOnsiteItem::barque);
    c.field("hpBarque", &IncidentOnsiteItem::hpBarque);
    c.field("hpBarqueMax", &IncidentOnsiteItem::hpBarqueMax);
    c.method("MissionSuccess", &IncidentOnsiteItem::MissionSuccess).scriptCallable().params({"objectiveId"});
}

void IncidentWaypoint::Describe(engine::ClassBuilder<IncidentWaypoint>& c) { c.base<IncidentOnsiteItem>(); }

void IncidentWork::Describe(engine::ClassBuilder<IncidentWork>& c) {
    c.base<IncidentOnsiteItem>();
    c.field("workAmount", &IncidentWork::workAmount);
    c.field("workChange", &IncidentWork::workChange);
    c.field("bill", &IncidentWork::bill);
    c.field("icon", &IncidentWork::icon);
}
void IncidentPoliceWork::Describe(engine::ClassBuilder<IncidentPoliceWork>& c) { c.base<IncidentWork>(); }
void IncidentMedicalWork::Describe(engine::ClassBuilder<IncidentMedicalWork>& c) { c.base<IncidentWork>(); }
void IncidentFireWork::Describe(engine::ClassBuilder<IncidentFireWork>& c) {
    c.base<IncidentWork>();
    c.field("touchedByTeamMember", &IncidentFireWork::touchedByTeamMember);
}
void IncidentTechWork::Describe(engine::ClassBuilder<IncidentTechWork>& c) { c.base<IncidentWork>(); }
void IncidentSearchWork::Describe(engine::ClassBuilder<IncidentSearchWork>& c) {
    c.base<IncidentWork>();
    c.field("searchingObjectId", &IncidentSearchWork::searchingObjectId);
}
void IncidentDefuseBombWork::Describe(engine::ClassBuilder<IncidentDefuseBombWork>& c) { c.base<IncidentWork>(); }

void IncidentPerson::Describe(engine::ClassBuilder<IncidentPerson>& c) {
    c.base<IncidentOnsiteItem>();
    c.field("weapon", &IncidentPerson::weapon);
    c.field("hp", &IncidentPerson::hp);
    c.method("SendMail", &IncidentPerson::SendMail).scriptCallable().params({"mailId"});
}

void IncidentSuspect::Describe(engine::ClassBuilder<IncidentSuspect>& c) {
    c.base<IncidentPerson>();
    c.field("bill", &IncidentSuspect::bill);
    c.field("aggressiveness", &IncidentSuspect::aggressiveness);
    c.field("prison", &IncidentSuspect::prison);
    c.field("faction", &IncidentSuspect::faction);
    c.field("weaponPossibility", &IncidentSuspect::weaponPossibility);
    c.field("reprimandWork", &IncidentSuspect::reprimandWork);
    c.field("isCitizen", &IncidentSuspect::isCitizen);
    c.field("zombie", &IncidentSuspect::zombie);
}

// Only the plain values are registered. The links to the team member and squad and the damage
// callback are left out, so scripts cannot set them by name.
void IncidentInjured::Describe(engine::ClassBuilder<IncidentInjured>& c) {
    c.base<IncidentPerson>();
    c.field("hpchange", &IncidentInjured::hpchange);
    c.field("needsHospital", &IncidentInjured::needsHospital);
    c.field("injuryWorkAmount", &IncidentInjured::injuryWorkAmount);
}

void IncidentDead::Describe(engine::ClassBuilder<IncidentDead>& c) {
    c.base<IncidentPerson>();
    // A dead person is a person and not an IncidentWork, so it has a work amount of its own that
    // must be registered here.
    c.field("workAmount", &IncidentDead::workAmount);
}

void IncidentTimer::Describe(engine::ClassBuilder<IncidentTimer>& c) {
    c.base<IncidentElementBase>();
    c.field("time", &IncidentTimer::time);
    c.field("timerName", &IncidentTimer::timerName);
}

// ---- experience and work ----

float BaseOnsiteItemExpGain() { return DevSection<GameConfig>().baseOnSiteItemExpGain; }

// The gain is virtual, so a caller holding a plain on-site item gets the figure of its real kind.
// Works and persons answer the base gain; suspects, injured and dead each have their own
// configured one.
float IncidentOnsiteItem::GetExperienceGain() const { return BaseOnsiteItemExpGain(); }
float IncidentWork::GetExperienceGain() const { return BaseOnsiteItemExpGain(); }
float IncidentPerson::GetExperienceGain() const { return BaseOnsiteItemExpGain(); }
float IncidentSuspect::GetExperienceGain() const { return DevSection<GameConfig>().suspectExpGain; }
float IncidentInjured::GetExperienceGain() const { return DevSection<GameConfig>().injuredExpGain; }
float IncidentDead::GetExperienceGain() const { return DevSection<GameConfig>().deadExpGain; }

bool IncidentOnsiteItem::MissionSuccess(const std::string& objectiveId) {
    // The answer is false whatever the id, so a calling script learns nothing from it about the
    // mission.
    LevelDataHelper::FinishMission(objectiveId);
    return false;
}

float IncidentWork::GetWorkAmount() const {
    // For a barrier the work left is the missing share of its hit points, not an amount: 50 of 200
    // gives 1 - 0.25 = 0.75, and full hit points give 0. A maximum of 0 would divide by zero, so
    // it counts as no work left.
    if (barque) return hpBarqueMax > 0 ? 1 - hpBarque / hpBarqueMax : 0.0f;
    return workAmount;
}

float IncidentWork::ReduceWork(float amount) {
    if (barque) {
        const float rate = DevSection<EventConfig>().eventZoneEventConfig.howfastFirefighterRepairMultiplayer;
        // The amount is scaled by the configured rate and added to the hit points. With a rate of
        // 2, an amount of 10 lifts 50 of 200 to 70, and the answer drops from 0.75 to 0.65. The
        // inner max keeps the upper bound from falling below 0, since std::clamp needs its bounds
        // in order. workAmount stays untouched for a barrier.
        hpBarque = std::clamp(hpBarque + amount * rate, 0.0f, std::max(0.0f, hpBarqueMax));
        return GetWorkAmount();
    }
    // Overshoot is cut off: 3 left reduced by 5 gives 0, so callers can take 0 as finished.
    workAmount = std::max(0.0f, workAmount - amount);
    return workAmount;
}

// Drawn when the object is made, so a `properties` script that runs later can still replace the
// value.
IncidentDead::IncidentDead() { workAmount = static_cast<float>(GameRandom::Shared().Range(15, 30)); }

float IncidentDead::ReduceWork(float amount) {
    workAmount = std::max(0.0f, workAmount - amount);
    return workAmount;
}

// ---- persons ----

PersonDetails::Builder IncidentPerson::MakeAdultBuilder() {
    // The default for every person's builder. Set-up may change the age or other looks until
    // BuildPersonDetails uses the builder up.
    PersonDetails::Builder builder;
    builder.SetAge(PeopleEnums::Age::ADULT);
    return builder;
}

void IncidentPerson::BuildPersonDetails() {
    // An empty builder means the looks were already made, so a second call changes nothing and the
    // person keeps the same face. Changes to the looks must therefore reach the builder before the
    // first call.
    if (!personBuilder) return;
    personDetails = personBuilder->Build();
    personBuilder.reset();
}

bool IncidentPerson::SendMail(const std::string& mailId) {
    // The person itself goes along with the id, as the mail is made from it. As with
    // MissionSuccess, the false answer carries no result.
    LiveIncidentServices::Mails().SendPersonMail(mailId, *this);
    return false;
}

void IncidentSuspect::SetZombie() {
    // Infinity passes every "aggressiveness > 0" test and is at least as high as any threshold.
    // This and the next three lines overwrite whatever the script had set for aggressiveness,
    // weapon, running and faction.
    aggressiveness = std::numeric_limits<float>::infinity();
    weapon = kZombieWeapon;
    willRun = WillRun::NEVER;
    faction = "ZOMBIE";
}

void IncidentSuspect::BuildPersonDetails() {
    // The criminal and mask choices write into the builder, so they must come before the base call
    // that consumes it. On a repeated call the builder is gone and no new chance is drawn.
    if (personBuilder) {
        // The random value is drawn only for aggressive suspects, because the first test cuts the
        // second short; peaceful ones do not advance the shared random source. Swapping the two
        // tests would change the sequence for everything drawn afterwards.
        if (aggressiveness > 0 && GameRandom::Shared().Value() < 0.6f) personBuilder->SetCriminal(true);
        if (aggressiveness > 0 || prison || !weapon.empty()) personBuilder->SetMaskName("none");
    }
    if (zombie) SetZombie();
    IncidentPerson::BuildPersonDetails();
}

bool IsDangerousWeapon(const std::string& weaponId) {
    // A person without a weapon has an empty id, which needs no search through the catalogue.
    if (weaponId.empty()) return false;
    // Looked up quietly: the catalogue's own look-up logs an error for an
    // unknown id, and an unknown weapon simply is not dangerous.
    for (const auto& type : GameContent::instance().allTypeEquipent)
        if (type && type->Id == weaponId) return type->IsDangers;
    return false;
}

// ---- timers ----

void IncidentTimer::Spawn(engine::Transform* parent, engine::Value owner, std::shared_ptr<IncidentScene> scene,
                          const std::string& sceneName, int timerId) {
    // The scene name and number make the object's name: scene "bank" with timer 2 gives
    // "incident-timer-bank-2". The log lines at expiry use the same name.
    timerName = fmt::format("incident-timer-{0}-{1}", sceneName, timerId);
    timerObject = engine::GameObject::Create(timerName, parent);
    auto* runner = timerObject->AddComponent<TaskExecuter>();
    runner->defaultUpdateCategory = UpdateCategory::ONSITE_SCENE;
    // The runner took its update category when it was added (none then):
    // enabled again, it is stepped with the on-site scenes.
    runner->SetEnabled(false);
    runner->SetEnabled(true);
    // The queued call holds the scene weakly, so a waiting timer does not keep a finished scene
    // alive. If the scene has gone by then, ActionOnEnd gets null and logs it.
    std::weak_ptr<IncidentScene> weakScene = scene;
    // The runner takes the tasks in order: wait, end script, removal. The time is handed over
    // here, so the `properties` script must have set it before Spawn.
    runner->EnqueueTask(std::make_shared<WaitTask>(time));
    runner->EnqueueTask(std::make_shared<CallFunctionTask>([this, owner, weakScene] { ActionOnEnd(owner, weakScene.lock()); }));
    engine::Handle<engine::GameObject> object = timerObject;
    // Removal is a task of its own, so the object goes even when ActionOnEnd returns early. It has
    // to be last, because the runner that steps the queue sits on this object.
    runner->EnqueueTask(std::make_shared<CallFunctionTask>([object] {
        if (object) engine::Destroy(object);
    }));
}

void IncidentTimer::ActionOnEnd(const engine::Value& owner, const std::shared_ptr<IncidentScene>& scene) {
    if (owner.IsNone()) {
        engine::Log::Warning(fmt::format("Scene is null on timer {0} exec", timerName));
        return;
    }
    std::shared_ptr<IncidentInstance> incident = scene ? scene->Incident() : nullptr;
    if (!incident) {
        engine::Log::Error(fmt::format("IncidentScene or incident is null on timer {0} exec", timerName));
        return;
    }
    // Looked at when the time is up and not at the start, so a script can switch the timer off, or
    // on again, while it waits. An inactive timer ends without a log line.
    if (!isActive) return;
    // The end script runs with the marker and the scene as its two invokers, in that order.
    incident->Exec(owner, engine::Value(engine::ObjectRef::Of(scene)), actionOnEnd);
}

engine::Handle<engine::GameObject> SpawnDialogTimer(std::shared_ptr<DialogTimer> timer, engine::Transform* parent,
                                                    engine::Value conversation, std::weak_ptr<IncidentInstance> incident,
                                                    const std::string& conversationId, int timerId) {
    // No timer gives an empty handle, and no object is created.
    if (!timer) return {};
    timer->timerName = fmt::format("incident-timer-{0}-{1}", conversationId, timerId);
    engine::Handle<engine::GameObject> object = engine::GameObject::Create(timer->timerName, parent);
    auto* runner = object->AddComponent<TaskExecuter>();
    runner->defaultUpdateCategory = UpdateCategory::MAP_UNITS;
    runner->EnqueueTask(std::make_shared<WaitTask>(timer->time));
    // The timer and the incident are held weakly, the conversation by value. If the timer has gone
    // when the wait ends, its script is skipped without a message, and the next task still removes
    // the object.
    std::weak_ptr<DialogTimer> weakTimer = timer;
    runner->EnqueueTask(std::make_shared<CallFunctionTask>([weakTimer, conversation, incident] {
        if (auto t = weakTimer.lock()) DialogTimerActionOnEnd(*t, conversation, incident.lock());
    }));
    runner->EnqueueTask(std::make_shared<CallFunctionTask>([object] {
        if (object) engine::Destroy(object);
    }));
    return object;
}

void DialogTimerActionOnEnd(DialogTimer& timer, const engine::Value& conversation,
                            const std::shared_ptr<IncidentInstance>& incident) {
    // A script switching a call's timer off is normal play: no error line.
    if (!timer.isActive) {
        engine::Log::Info(fmt::format("Timer {0} deactivated", timer.timerName));
        return;
    }
    if (conversation.IsNone()) {
        engine::Log::Warning(fmt::format("Conversation is null on timer {0} exec", timer.timerName));
        return;
    }
    // The incident must still have a caller scene, although the scene itself is not passed on: the
    // script gets the conversation and the incident. Empty entries in the scene list are skipped.
    const bool hasCaller = incident && std::any_of(incident->Scenes.begin(), incident->Scenes.end(),
                                                   [](const auto& scene) { return scene && scene->isCallerScene; });
    if (!hasCaller) {
        engine::Log::Error(fmt::format("IncidentScene or incident is null on timer {0} exec", timer.timerName));
        return;
    }
    incident->Exec(conversation, engine::Value(engine::ObjectRef::Of(incident)), timer.actionOnEnd);
}

// ---- dialog ----

IncidentDialog::IncidentDialog(const std::vector<Option>& templates) {
    // Empty templates are skipped. Options are filed under their own id, which is how option1 to
    // option3 of another option find them.
    for (const Option& option : templates)
        if (option) options.Item(option->id, option);
}

IncidentDialog::Option IncidentDialog::Start() const { return options.Item(std::string("1")); }

std::vector<IncidentDialog::Option> IncidentDialog::AllOptions() const {
    std::vector<Option> all;
    // Copies the pointers and not the options, so a change made through the result shows in the
    // dialog as well.
    for (const auto& [id, option] : options) all.push_back(option);
    return all;
}

IncidentDialog::Option IncidentDialog::Next(const Option& current, int choice) const {
    // Without a current option there is nothing to follow, so the answer is null whatever the
    // choice, and no warning is logged.
    if (!current) return nullptr;
    switch (choice) {
        case 1: return options.Item(current->option1);
        case 2: return options.Item(current->option2);
        case 3: return options.Item(current->option3);
        // Choices count from 1, so 0 and 4 both land here and are treated like 1 after the
        // warning.
        default:
            engine::Log::Warning(fmt::format("Invalid dialog option {0} - using default", choice));
            return options.Item(current->option1);
    }
}

// ---- background ----

bool BackgroundActivation::operator[](const std::string& name) const {
    // Reading does not create entries: a name nobody has set answers false and stays absent, so
    // SetupBackground will not touch that child.
    if (!preActivate) return false;
    auto it = preActivate->find(name);
    return it != preActivate->end() && it->second;
}

void BackgroundActivation::Set(const std::string& name, bool shown) {
    // The wish is remembered even when no background exists yet, and applied at once only when one
    // does. This lets scripts switch elements before the on-site view is built.
    if (!preActivate) preActivate.emplace();
    (*preActivate)[name] = shown;
    if (backgroundImagesContainer) SetChild(name, shown);
}

void BackgroundActivation::SetChild(const std::string& name, bool shown) {
    // Only direct children are compared, and the first one with the name is switched; a second
    // child of the same name keeps its state.
    if (backgroundImagesContainer)
        for (engine::Transform* child : backgroundImagesContainer->children())
            if (child && child->gameObject()->name == name) {
                child->gameObject()->SetActive(shown);
                return;
            }
    engine::Log::Warning(fmt::format("No child in background with name '{0}'", name));
}

void BackgroundActivation::SetupBackground(engine::Transform* container) {
    // Stored first, because SetChild works on this pointer and later Set calls use it to apply
    // changes directly. The remembered choices are then replayed, and children without one keep
    // the state they came with.
    backgroundImagesContainer = container;
    if (!preActivate) return;
    for (const auto& [name, shown] : *preActivate) SetChild(name, shown);
}
