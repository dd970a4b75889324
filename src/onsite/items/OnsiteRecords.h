#pragma once
// The incident elements an on-site item wraps, as the on-site simulation reads
// and writes them. The incidents library's element records take this place
// once they exist; until then scenes and tests fill these.
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "incidents/live/ElementRoles.h"
#include "model/catalogue/OnsiteItemType.h"

// OnlyFor (which service may handle an item) and WillRun (whether a person
// flees) are the incident elements' own.

// The amount of work left on an item and how fast it changes by itself.
struct OnsiteWorkState {
    float workAmount = 0;
    float workChange = 0;
};

struct SuspectRecord;
struct InjuredRecord;
class PersonDetails;
class Squad;
class TeamMember;

struct OnsiteItemRecord {
    virtual ~OnsiteItemRecord() = default;
    // The record as a suspect's or an injured person's (none otherwise):
    // the rules ask this of every item each frame, cheaper than a cast.
    virtual const SuspectRecord* AsSuspect() const { return nullptr; }
    virtual const InjuredRecord* AsInjured() const { return nullptr; }
    // The exact class name of the incident element ("IncidentSuspect", ...),
    // the key of its pool template.
    virtual std::string ClassName() const = 0;
    // The record's own work, for work records; none otherwise.
    virtual OnsiteWorkState* Work() { return nullptr; }

    std::string id;
    bool isActive = true;
    bool showInHint = false;
    float sicknessChance = 0;
    std::vector<std::string> blockedBy;
    OnsiteItemType onsiteItemType = OnsiteItemType::NOT_SET;
    bool done = false;
    WillRun willRun = WillRun::DEFAULT;
    OnlyFor onlyFor = OnlyFor::All;
    bool barque = false;
    // A barricade's hit points and their most.
    float hpBarque = 0;
    float hpBarqueMax = 0;
    // A set place on the stage (both needed), else a random point of the
    // background's spawn area of this name (empty: the first area).
    std::optional<float> xPos;
    std::optional<float> yPos;
    std::string spawnArea;
    // What a member gains for dealing with it.
    float experienceGain = 0;
};

struct SuspectRecord : OnsiteItemRecord {
    std::string ClassName() const override { return "IncidentSuspect"; }
    const SuspectRecord* AsSuspect() const override { return this; }
    bool zombie = false;
    bool prison = false;
    float aggressiveness = 0;
    std::string faction = "__default";
    float hp = 100;
    std::string weapon;
    bool male = false;
    // The fine collected from the suspect (0: none).
    std::int32_t bill = 0;
    // The work of a reprimand; below 0 the configured default.
    float reprimandWork = -1;
    std::string fullName;
    std::shared_ptr<PersonDetails> personDetails;
    // The member who dealt with it (an arrest, a fine, a reprimand); the
    // scene's element learns it before the item's end script runs.
    std::shared_ptr<TeamMember> resolvedBy;
    // The work of an arrest, a fine or a reprimand in progress.
    OnsiteWorkState work;
    OnsiteWorkState* Work() override { return &work; }
};

struct InjuredRecord : OnsiteItemRecord {
    std::string ClassName() const override { return "IncidentInjured"; }
    const InjuredRecord* AsInjured() const override { return this; }
    float hpchange = 0;
    float hp = 100;
    bool needsHospital = true;
    float injuryWorkAmount = 0;
    std::string fullName;
    std::string weapon;
    std::shared_ptr<PersonDetails> personDetails;
    // A fallen team member and the squad it fell from (none for anyone else):
    // its death is the roster's to record.
    std::shared_ptr<TeamMember> teamMember;
    std::shared_ptr<Squad> squad;
    bool defuseRobot = false;
};

// A work element (fire, technical, police, medical, search, bomb work).
struct WorkRecord : OnsiteItemRecord, OnsiteWorkState {
    explicit WorkRecord(std::string className = "IncidentTechWork") : className(std::move(className)) {}
    std::string ClassName() const override { return className; }
    OnsiteWorkState* Work() override { return this; }
    std::string className;
    // A fire a member has worked on does not count as burned out by itself.
    bool touchedByTeamMember = false;
    // The fine the work brings when done (a float in the incident files).
    float bill = 0;
    // What an on-site search looks for (its text key's last part).
    std::string searchingObjectId;
};
