#pragma once
// What live incidents ask of code above them or not written yet: each a small
// interface with a do-nothing default that stands in until its owner installs
// the real one (tests install fakes).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/Value.h"
#include "engine/core/Seam.h"

class IMapIncident;
class IncidentInstance;
class IncidentPerson;
class IncidentScene;

// The incident mails of persons and scenes.
class IIncidentMails {
public:
    virtual ~IIncidentMails() = default;
    virtual void SendPersonMail(const std::string& mailId, IncidentPerson& person);
    virtual void SendSceneMail(const std::string& mailId, IncidentScene& scene);
};

// The pop-up that asks whether to leave the duty ("quitduty"): pauses the
// clock, asks, and ends the duty early on "Yes".
class IQuitDutyDialog {
public:
    virtual ~IQuitDutyDialog() = default;
    virtual void AskQuitDuty();
};

// The scene markers on the map and their on-site views, by scene id.
class ISceneMarkers {
public:
    virtual ~ISceneMarkers() = default;
    // The marker of the first matching scene; false when there is none (or,
    // for the movement requests, when it does not move).
    virtual bool StopSceneMovement(const std::string& sceneId);
    virtual bool IncreaseSceneMovement(const std::string& sceneId, float value);
    virtual bool ScenePosition(const std::string& sceneId, engine::Vector3& position);
    virtual void ChangeSearchCells(const std::string& sceneId, float value);
    // Sets hp 0 on the first injured person of that id on the site of the
    // incident's first scene; nothing without a marker or such a person.
    virtual void KillOnsitePerson(IncidentInstance& incident, const std::string& personId);
    // The live incidents on the map, for places kept away from them.
    virtual std::vector<IMapIncident*> LiveIncidents();
};

// The fuel of the big-fire grid at a world position; 0 while there is no grid.
class IFireFuel {
public:
    virtual ~IFireFuel() = default;
    virtual float FuelAt(engine::Vector3 position);
};

// The area-fire events' spawn-fire signals.
class IBigFireEvents {
public:
    virtual ~IBigFireEvents() = default;
    virtual void SpawnBigFireEventFire();
    virtual void SpawnCampaignBigFireEventFire();
};

struct LiveIncidentServices {
    static IIncidentMails& Mails();
    static IQuitDutyDialog& QuitDuty();
    static ISceneMarkers& Markers();
    static IFireFuel& FireFuel();
    static IBigFireEvents& BigFire();
    static Seam<IIncidentMails> mails;
    static Seam<IQuitDutyDialog> quitDuty;
    static Seam<ISceneMarkers> markers;
    static Seam<IFireFuel> fireFuel;
    static Seam<IBigFireEvents> bigFire;
};
