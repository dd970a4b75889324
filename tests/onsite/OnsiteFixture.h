/*
 * Gives on-site items and rules a scene that needs no engine stage. Items call the StageScene they
 * were built with, which counts the call or answers from a public field the test can set
 * beforehand. Stage builds items and members, owns them, and puts raw pointers to them in the
 * scene's lists, so those pointers hold only while the Stage lives. InstalledRules points the
 * process-wide work rate, random source and members' settings at the rules under test and takes
 * them away again when it goes.
 */
#pragma once
// A small stage for the on-site items and rules: a scene that records what its
// items ask of it, a scripted random source, and makers for items and members.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/testing/SeamSwap.h"
#include "foundation/random/RandomSource.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/items/IOnsiteItemsScene.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"

// Draws the queued values in order, then `rest`.
struct ScriptedRandom : IRandomSource {
    std::deque<float> values;
    float rest = 0;
    int rangeAnswer = 0;
    float Value() override {
        if (values.empty()) return rest;
        float v = values.front();
        values.pop_front();
        return v;
    }
    // The answer wraps into [lo, hi): with rangeAnswer 4, Range(2, 5) gives 2 + 4 % 3 = 3. An
    // empty range gives lo and avoids a modulo by zero. Keep rangeAnswer at zero or above, as a
    // negative remainder would fall below lo.
    int Range(int lo, int hi) override { return hi > lo ? lo + rangeAnswer % (hi - lo) : lo; }
    float Range(float lo, float) override { return lo; }
};

struct StageScene : IOnsiteItemsScene {
    int sweeps = 0, statusEvents = 0, backUpAsked = 0, backUpStopped = 0, areaFires = 0, endScripts = 0;
    int iconsSpawned = 0, iconsReturned = 0, transportNotices = 0;
    bool bigFireUnlocked = false, anySuspectSeat = true, squadSuspectSeat = true, squadInjuredSeat = true;
    std::vector<std::pair<std::string, std::vector<std::string>>> reports;

    void UpdateOnsiteItems() override { ++sweeps; }
    void StatusUpdated() override { ++statusEvents; }
    void TellOnRadioFireMenNeedBackUp() override { ++backUpAsked; }
    void StopTellOnRadioFireMenNeedBackUp() override { ++backUpStopped; }
    void StartAreaFire() override { ++areaFires; }
    bool BigFireUnlocked() const override { return bigFireUnlocked; }
    bool AnySquadHasFreeSuspectSeat() const override { return anySuspectSeat; }
    bool SquadHasFreeSuspectSeat(const Squad*) const override { return squadSuspectSeat; }
    bool SquadHasFreeInjuredSeat(const Squad*) const override { return squadInjuredSeat; }
    // Counts each call and does not drop repeats, so a caller that notifies twice shows up as 2.
    void NotifiedPolTransportNeededOnce(const Squad*) override { ++transportNotices; }
    void AddAfterActionLine(const std::string& key, const std::vector<std::string>& args) override {
        reports.emplace_back(key, args);
    }
    std::string locKeyPart = "incident.t_fire.scene";
    std::string LocKeyPart() const override { return locKeyPart; }
    void SpawnBlockIcon(OnsiteItemObject&) override { ++iconsSpawned; }
    void DespawnBlockIcon(OnsiteItemObject&) override { ++iconsReturned; }
    void RunActionOnEnd(OnsiteItemObject&) override { ++endScripts; }
};

// Owns the items and members of one stage; the scene lists them in order.
struct Stage {
    // Declared first so that it is destroyed last: the items hold a pointer to it. For the same
    // reason a Stage must stay where it was made once it has items.
    StageScene scene;
    std::vector<std::unique_ptr<OnsiteItemObject>> items;
    std::vector<std::unique_ptr<TeamMemberObject>> members;

    // The record is filled before the object is built from it. The returned reference survives
    // later additions, because the vector moves only the owning pointers and not the objects.
    template <class Record = WorkRecord>
    OnsiteItemObject& Add(const std::string& id, OnsiteItemType type, engine::Vector3 at = {}) {
        auto record = std::make_shared<Record>();
        record->id = id;
        record->onsiteItemType = type;
        items.push_back(std::make_unique<OnsiteItemObject>(record, &scene));
        return Register(at);
    }
    SuspectObject& AddSuspect(const std::string& id, OnsiteItemType type, const std::string& faction = "__default",
                              std::string weapon = {}) {
        auto record = std::make_shared<SuspectRecord>();
        record->id = id;
        record->onsiteItemType = type;
        record->faction = faction;
        auto suspect = std::make_unique<SuspectObject>(record, &scene);
        suspect->suspect->weapon = std::move(weapon);
        // Taken before the move empties the pointer; the list knows only the base type, so
        // Register could not return a SuspectObject.
        SuspectObject& s = *suspect;
        items.push_back(std::move(suspect));
        Register({});
        return s;
    }
    TeamMemberObject& AddMember(std::shared_ptr<TeamMember> member, Squad* squad = nullptr, engine::Vector3 at = {}) {
        auto m = std::make_unique<TeamMemberObject>();
        m->member = std::move(member);
        m->squad = squad;
        m->position = at;
        members.push_back(std::move(m));
        scene.teamMembers.push_back(members.back().get());
        return *members.back();
    }

private:
    // Works on the last entry of the item list, so the new item must be pushed before this is
    // called.
    OnsiteItemObject& Register(engine::Vector3 at) {
        items.back()->position = at;
        scene.onsiteItems.push_back(items.back().get());
        return *items.back();
    }
};

// The installed tables for the test's life; the model's rate goes through the rules.
struct InstalledRules {
    // Initialised before the constructor body runs, so it keeps the rate from before the install.
    SeamSwap<decltype(TeamMember::workReduction)> keptReduction_{TeamMember::workReduction};
    InstalledRules() {
        OnsiteLogic::InitMembersSettings();
        TeamMember::workReduction = [](const TeamMember& m, OnsiteItemType t) { return OnsiteLogic::GetWorkReduction(m, t); };
        GameRandom::SetShared(&random);
    }
    ~InstalledRules() {
        // Cleared before the random member is destroyed, so the shared pointer does not outlive
        // its target.
        GameRandom::SetShared(nullptr);
        MembersSettings::current = nullptr;
    }
    ScriptedRandom random;
};
