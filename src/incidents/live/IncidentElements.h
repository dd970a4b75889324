#pragma once
// The scripted parts of a live incident: the people and works responders find
// at a scene, its waypoints and timers, the call dialog and the switchable
// elements of the on-site background. Each is made by its scene's set-up from
// a template and then filled by its own `properties` script, which may set
// any registered field by name.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/reflect/Value.h"
#include "incidents/live/BackgroundActivation.h"
#include "incidents/live/ElementRoles.h"
#include "incidents/live/IncidentElementBase.h"
#include "foundation/expressions/ExprParsedOrRaw.h"
#include "foundation/serialization/NiceDictionary.h"
#include "model/catalogue/OnsiteItemType.h"
#include "model/people/PersonDetailsBuilder.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class DialogTimer;
class IncidentDialogOptionTemplate;
class IncidentInstance;
class IncidentScene;
class TaskExecuter;

// The item kinds by name, for the scripts that set them.
void Describe(engine::EnumBuilder<OnsiteItemType>& e);
void Describe(engine::EnumBuilder<OnlyFor>& e);
void Describe(engine::EnumBuilder<WillRun>& e);

class IncidentOnsiteItem : public IncidentElementBase {
public:
    static void Describe(engine::ClassBuilder<IncidentOnsiteItem>& c);

    virtual float GetExperienceGain() const;
    void RestartPosition() {
        xPos.reset();
        yPos.reset();
    }
    // Marks the objective finished; scripts call it.
    bool MissionSuccess(const std::string& objectiveId);

    std::vector<std::string> blockedBy;
    OnsiteItemType onsiteItemType = OnsiteItemType::NOT_SET;
    std::vector<std::shared_ptr<void>> workingMembers;  // on-site members; not saved
    bool done = false;
    WillRun willRun = WillRun::DEFAULT;
    OnlyFor onlyFor = OnlyFor::All;
    bool barque = false;
    float hpBarque = 0;
    float hpBarqueMax = 0;
    std::shared_ptr<void> onsiteWork;  // the on-site progress widget, once work starts
};

class IncidentWaypoint : public IncidentOnsiteItem {
public:
    static void Describe(engine::ClassBuilder<IncidentWaypoint>& c);
};

class IncidentWork : public IncidentOnsiteItem {
public:
    static void Describe(engine::ClassBuilder<IncidentWork>& c);

    float GetExperienceGain() const override;
    // A barrier is repaired (hit points up, clamped); other work goes down to
    // no less than 0. Both answer the work left.
    virtual float ReduceWork(float amount);
    virtual float GetWorkAmount() const;

    float workAmount = 0;
    float workChange = 0;
    float bill = 0;
    std::string icon;
};

class IncidentPoliceWork : public IncidentWork {
public:
    static void Describe(engine::ClassBuilder<IncidentPoliceWork>& c);
};
class IncidentMedicalWork : public IncidentWork {
public:
    static void Describe(engine::ClassBuilder<IncidentMedicalWork>& c);
};
class IncidentFireWork : public IncidentWork {
public:
    static void Describe(engine::ClassBuilder<IncidentFireWork>& c);
    bool touchedByTeamMember = false;
};
class IncidentTechWork : public IncidentWork {
public:
    static void Describe(engine::ClassBuilder<IncidentTechWork>& c);
};
class IncidentSearchWork : public IncidentWork {
public:
    static void Describe(engine::ClassBuilder<IncidentSearchWork>& c);
    std::string searchingObjectId;
};
class IncidentDefuseBombWork : public IncidentWork {
public:
    static void Describe(engine::ClassBuilder<IncidentDefuseBombWork>& c);
};

class IncidentPerson : public IncidentOnsiteItem {
public:
    static void Describe(engine::ClassBuilder<IncidentPerson>& c);

    float GetExperienceGain() const override;
    // The looks from the builder, which is dropped.
    virtual void BuildPersonDetails();
    // Sends the incident mail of that id made from this person; scripts call it.
    bool SendMail(const std::string& mailId);

    std::string weapon;
    std::shared_ptr<void> weaponIcon;
    std::shared_ptr<PersonDetails> personDetails;
    float hp = 100;
    std::optional<PersonDetailsBuilder> personBuilder = MakeAdultBuilder();

private:
    static PersonDetailsBuilder MakeAdultBuilder();
};

class IncidentSuspect : public IncidentPerson {
public:
    static void Describe(engine::ClassBuilder<IncidentSuspect>& c);

    float GetExperienceGain() const override;
    // Aggressive suspects are criminals six times in ten; aggressive, jailed
    // or armed ones wear no mask; zombies become zombies first.
    void BuildPersonDetails() override;
    void SetZombie();
    // The weapon every zombie fights with (a packaged equipment id).
    static constexpr const char* kZombieWeapon = "e_infected";

    std::int32_t bill = 0;
    float aggressiveness = 0;
    bool prison = false;
    std::string faction;
    std::shared_ptr<void> resolvedBy;
    std::string weaponPossibility;
    float reprimandWork = -1;
    bool isCitizen = false;
    bool zombie = false;
};

class IncidentInjured : public IncidentPerson {
public:
    static void Describe(engine::ClassBuilder<IncidentInjured>& c);

    float GetExperienceGain() const override;

    float hpchange = 0;
    bool needsHospital = false;
    float injuryWorkAmount = 0;
    std::shared_ptr<void> teamMember;
    std::shared_ptr<void> squad;
    std::function<void(float)> TakeDamage = [](float) {};
};

class IncidentDead : public IncidentPerson {
public:
    static void Describe(engine::ClassBuilder<IncidentDead>& c);
    // The work to deal with the body: a whole number from 15 to 29.
    IncidentDead();

    float GetExperienceGain() const override;
    float ReduceWork(float amount);
    float GetWorkAmount() const { return workAmount; }

    float workAmount = 0;
};

// A scene's timer: fires once, `time` game seconds after its scene was spawned.
class IncidentTimer : public IncidentElementBase {
public:
    static void Describe(engine::ClassBuilder<IncidentTimer>& c);

    // An object "incident-timer-{scene}-{id}" under parent with a task runner
    // that waits, runs ActionOnEnd and then removes the object.
    void Spawn(engine::Transform* parent, engine::Value owner, std::shared_ptr<IncidentScene> scene,
               const std::string& sceneName, int timerId);
    // owner: the scene's marker as a script object (none: warning).
    void ActionOnEnd(const engine::Value& owner, const std::shared_ptr<IncidentScene>& scene);

    float time = 0;
    engine::Handle<engine::GameObject> timerObject;
    std::string timerName;
};

// A call's timer (a dialog timer of the catalogue), started by the call
// window when the call rings: an object "incident-timer-{call}-{id}" under
// parent whose task runner waits the timer's time, runs DialogTimerActionOnEnd
// and removes the object. conversation: the call as a script object; the
// incident owns the call's caller scene. Answers the object.
engine::Handle<engine::GameObject> SpawnDialogTimer(std::shared_ptr<DialogTimer> timer, engine::Transform* parent,
                                                    engine::Value conversation, std::weak_ptr<IncidentInstance> incident,
                                                    const std::string& conversationId, int timerId);
// Runs the timer's end script with the call and the live incident as
// invokers; an inactive timer, a call or incident gone are logged instead.
void DialogTimerActionOnEnd(DialogTimer& timer, const engine::Value& conversation,
                            const std::shared_ptr<IncidentInstance>& incident);

// The call's dialog: option templates by id (a later one replaces an earlier).
class IncidentDialog {
public:
    using Option = std::shared_ptr<IncidentDialogOptionTemplate>;

    explicit IncidentDialog(const std::vector<Option>& templates);
    // Option "1".
    Option Start() const;
    std::vector<Option> AllOptions() const;
    // option1, option2 or option3 of current; any other choice warns and takes option1.
    Option Next(const Option& current, int choice) const;

    NiceDictionary<std::string, Option> options;
};

// The experience gains of the developer configuration (on-site items).
float BaseOnsiteItemExpGain();

// Whether the catalogue's equipment of that id is dangerous; an unknown id is not.
bool IsDangerousWeapon(const std::string& weaponId);
