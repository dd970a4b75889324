/*
 * Runs an on-site item from its construction to its end. CustomUpdate moves the work amount by
 * rate, weather and game time, and lets a fire burn out, grow or start an area fire. SetDone drops
 * the widget, reports a suspect's outcome, runs the end script and has the scene sweep its list.
 * SetBlockingObject picks the blocker from that same list and updates the block icon. Members join
 * through AddToWorkingMembers, which gives them a spot and may make them sick, and leave through
 * the Remove methods.
 */
#include "onsite/items/OnsiteItemObject.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/BigFireConfig.h"
#include "app/config/GameConfig.h"
#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "foundation/updates/UpdateSystem.h"
#include "foundation/updates/UtilsGameTime.h"
#include "model/catalogue/EquipmentType.h"
#include "model/duty/GameManager.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/statistics/AchievementsGranter.h"
#include "model/statistics/Statistics.h"
#include "onsite/items/IOnsiteItemsScene.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "model/people/PersonDetails.h"

SeamFn<void(SuspectObject&, IFighter* target)> SuspectObject::startFight{"SuspectObject::startFight"};

using T = OnsiteItemType;

std::string TeamMemberObject::Weapon(bool) const { return member ? member->weapon : std::string(); }

OnsiteItemObject::OnsiteItemObject(std::shared_ptr<OnsiteItemRecord> record, IOnsiteItemsScene* scene)
    : onsiteItem(std::move(record)), onsiteScene(scene) {
    // work points at the item's own empty state until the record offers one, so the other methods
    // can use it without a null test.
    work = &emptyWork;
    UpdateSystem::AddUpdateable(this);
    registered = true;
    WasSpawned = onsiteItem->isActive;
    if (OnsiteWorkState* own = onsiteItem->Work()) work = own;
}

OnsiteItemObject::~OnsiteItemObject() {
    // CustomUpdate may have unregistered the item already; the flag keeps it from being removed
    // twice.
    if (registered) UpdateSystem::RemoveUpdateable(this);
}

float OnsiteItemObject::WeatherMultiplier(const WeatherForecast* forecast, int weatherHour) {
    if (!forecast || weatherHour < 0 || static_cast<std::size_t>(weatherHour) >= forecast->precipitation.size())
        return 1;
    float p = forecast->precipitation[static_cast<std::size_t>(weatherHour)];
    if (p < 0) return 1;
    // Precipitation 4 gives 0.8; from 10 up the factor stays at 0.5, so weather takes at most half
    // of the rate.
    return 1 - 0.05f * std::min(p, 10.0f);
}

float OnsiteItemObject::GetWeatherMultiplier() const {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    GameManager* duty = GameManager::instance();
    if (!game || !duty) return 1;
    return WeatherMultiplier(game->weatherData.get(), duty->CurrentWeatherTime());
}

void OnsiteItemObject::CustomUpdate() {
    // A hidden item leaves the update list and nothing below registers it again; the current step
    // still runs to its end.
    if (!sceneObjectActive && registered) {
        UpdateSystem::RemoveUpdateable(this);
        registered = false;
    }
    if (work->workChange == 0) return;
    float step = Utils::GetGameplayClock().GameTimeDelta();
    // Weather damps growth and decline alike: workChange -2 at weather 0.8 over a step of 0.5
    // takes 0.8 off the amount.
    work->workAmount += work->workChange * GetWeatherMultiplier() * step;
    auto* fire = onsiteItem->onsiteItemType == T::FIRE ? dynamic_cast<WorkRecord*>(onsiteItem.get()) : nullptr;
    if (fire && !fire->done) {
        if (work->workAmount <= 0) {
            if (!fire->touchedByTeamMember && onsiteScene)
                onsiteScene->AddAfterActionLine("aar_fire_burned_out", {GetObjectName()});
            SetDone(true, "fire burned out");
        } else {
            // Growth is judged against the last step's amount, not by the sign of workChange, so
            // changes made between steps count too. The stored amount starts at the lowest float,
            // which makes the first step count as growth.
            if (work->workAmount > workAmountLastFrame) {
                if (onsiteScene) onsiteScene->TellOnRadioFireMenNeedBackUp();
            } else if (work->workAmount < workAmountLastFrame) {
                if (onsiteScene) onsiteScene->StopTellOnRadioFireMenNeedBackUp();
            }
            float threshold = DevSection<BigFireConfig>().startAreaFireThreshold;
            // While the area fire is locked the amount is held at the threshold: with a threshold
            // of 100, 103 goes back to 100. Once unlocked, the start is asked for on each step at
            // or above it.
            if (work->workAmount >= threshold) {
                if (onsiteScene && onsiteScene->BigFireUnlocked())
                    onsiteScene->StartAreaFire();
                else
                    work->workAmount = threshold;
            }
        }
    }
    workAmountLastFrame = work->workAmount;
    if (onsiteWork) onsiteWork->ShowAmount(work->workAmount);
}

// A call that does not change the done flag still removes the widget and sweeps the list, but
// reports no outcome and runs no end script.
void OnsiteItemObject::SetDone(bool value, const std::string& reason) {
    if (onsiteWork) {
        onsiteWork->Delete(reason);
        onsiteWork = nullptr;
    }
    if (!reason.empty())
        engine::Log::Info(fmt::format("{0} ({1}): DONE, {2}", onsiteItem->id, OnsiteLogic::TypeName(OnsiteType()), reason));
    if (value != onsiteItem->done) {
        T type = OnsiteType();
        if (type == T::SUSPECT_FIGHTING || type == T::SUSPECT_IN_CHAINS || type == T::SUSPECT_IN_TRANSPORT ||
            type == T::SUSPECT) {
            SuspectOutcome outcome;
            if (auto* suspect = dynamic_cast<SuspectObject*>(this)) {
                outcome.pacifyTried = suspect->wasPacifiedAttempt;
                outcome.injured = suspect->injured;
                outcome.fighting = type == T::SUSPECT_FIGHTING;
                outcome.weapon = suspect->suspect->weapon;
            }
            AchievementsGranter::NotifySuspectResolved(outcome);
        }
        // Set before the script runs, so a SetDone(true) from within it does not start it again.
        onsiteItem->done = value;
        if (onsiteScene) onsiteScene->RunActionOnEnd(*this);
    }
    if (onsiteScene) onsiteScene->UpdateOnsiteItems();
}

namespace {
// An item blocks only while it is open and active, and never blocks itself; a suspect in chains or
// in transport no longer holds anything up.
bool CanBlock(const OnsiteItemObject* item, const OnsiteItemObject* self) {
    return item && item != self && !item->Done() && item->Active() && item->OnsiteType() != T::SUSPECT_IN_CHAINS &&
           item->OnsiteType() != T::SUSPECT_IN_TRANSPORT;
}
}  // namespace

bool OnsiteItemObject::SetBlockingObject() {
    if (onsiteItem->blockedBy.empty()) {
        blockingObject = nullptr;
    } else {
        const std::vector<OnsiteItemObject*> empty;
        const std::vector<OnsiteItemObject*>& items = onsiteScene ? onsiteScene->onsiteItems : empty;
        // A blocker that still qualifies is kept: with ids a and b and a inactive, b is chosen and
        // stays the blocker even when a becomes active.
        bool keep = CanBlock(blockingObject, this) &&
                    std::find(items.begin(), items.end(), blockingObject) != items.end();
        if (!keep) {
            blockingObject = nullptr;
            for (const std::string& id : onsiteItem->blockedBy) {
                auto it = std::find_if(items.begin(), items.end(), [&](auto* i) { return i->onsiteItem->id == id; });
                if (it != items.end() && CanBlock(*it, this)) {
                    blockingObject = *it;
                    break;
                }
            }
        }
    }
    return SetBlockIcon();
}

// An icon stays while something blocks, even if the blocker changes, and goes when nothing does. A
// new one appears only if the item's scene object is shown.
bool OnsiteItemObject::SetBlockIcon() {
    if (blockIconShown && blockingObject) return false;
    if (blockIconShown) {
        if (onsiteScene) onsiteScene->DespawnBlockIcon(*this);
        blockIconShown = false;
        return true;
    }
    if (blockingObject && sceneObjectActive) {
        if (onsiteScene) onsiteScene->SpawnBlockIcon(*this);
        blockIconShown = true;
    }
    return false;
}

bool OnsiteItemObject::ContainsWorkingMembers(const TeamMemberObject* member) const {
    return std::find(workingMembers.begin(), workingMembers.end(), member) != workingMembers.end();
}

bool OnsiteItemObject::CheckWorkSikness() const {
    if (!onsiteItem) return false;
    // A chance set on the item wins over its kind, so even a fire can make members sick.
    if (onsiteItem->sicknessChance > 0) return true;
    switch (onsiteItem->onsiteItemType) {
        case T::SUSPECT_FIGHTING: case T::SUSPECT_IN_CHAINS: case T::SUSPECT_IN_TRANSPORT: case T::SUSPECT:
        case T::INJURED: case T::INJURED_HEAVY: case T::INJURED_UNSTABLE: case T::INJURED_TO_HOSPITAL:
        case T::INJURED_IN_TRANSPORT: case T::DEAD:
            return true;
        case T::FIRE: case T::TECH: case T::SEARCH: case T::WORK_POLICE: case T::WORK_MEDICAL: case T::WAYPOINT:
        case T::BOMB: case T::TALL: case T::ONSITE_SEARCH:
            return false;
        default:
            engine::Log::Error("shoud be sikness chance no? onsiteItem.onsiteItemType=" +
                               OnsiteLogic::TypeName(onsiteItem->onsiteItemType));
            return false;
    }
}

// A member already on the list is not added or placed again, but the status event and the sickness
// draw still happen.
void OnsiteItemObject::AddToWorkingMembers(TeamMemberObject* member) {
    if (!member) return;
    if (ContainsWorkingMembers(member)) {
        engine::Log::Warning("Why you trying add working member second time");
    } else {
        workingMembers.push_back(member);
        workingSpots.AssignSpotForMember(member, member->position - position);
        member->WorkingOn = this;
    }
    if (onsiteScene) onsiteScene->StatusUpdated();
    if (!CheckWorkSikness() || !member->member) return;
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    float chance = onsiteItem->sicknessChance > 0 ? onsiteItem->sicknessChance : game ? game->sicknessChanceGlobal : 0;
    float protection = DevSection<GameConfig>().pandemicConfig.dlcCharityProtection;
    TeamMember& person = *member->member;
    // The better protection counts, they are not added: 0.2 from the config and 0.5 from the gear
    // give 0.5.
    if (person.equippedGear && person.equippedGear->GearType())
        protection = std::max(protection, person.equippedGear->GearType()->SumBonus(EquipmentBonus::ARMOR_SICKNESS));
    // With chance 0.2 and protection 0.5 the limit is 0.1, so a draw of 0.07 goes on and one of
    // 0.1 ends here. The draw comes before the checks on the person, so it uses up a shared random
    // value even for those who cannot fall ill.
    if (GameRandom::Shared().Value() >= chance * (1 - protection)) return;
    if (!person.isHuman || person.sickness) return;
    engine::Log::Info("team member have sickness");
    person.sickness = true;
    person.sickenstDutyNumber = game ? game->dutyNumber : 0;
    if (game && game->activeStatistics)
        game->activeStatistics->NotifyTeamMemberEvent(member->member, TeamMemberEvent::TeamMemberEventType::PANDEMIC_ILL);
    if (onsiteScene)
        onsiteScene->AddAfterActionLine("aar_onsite_pandemic_becomeIll",
                                        {person.appearance ? person.appearance->FullName() : std::string()});
}

// The member's WorkingOn is left as it is; a caller that needs it cleared does so itself, as
// RemoveAllWorkingMember does.
void OnsiteItemObject::RemoveFromWorkingMembers(TeamMemberObject* member) {
    if (!onsiteItem) {
        engine::Log::Warning("OnSiteItemObject was already despawned no need for removing workingMembers");
        return;
    }
    workingMembers.erase(std::remove(workingMembers.begin(), workingMembers.end(), member), workingMembers.end());
    workingSpots.RemoveFromSpot(member);
    if (onsiteScene) onsiteScene->StatusUpdated();
}

void OnsiteItemObject::RemoveAllWorkingMember() {
    // Counts down because each removal shortens the list: three members are taken at 2, 1, 0, and
    // an empty list skips the loop.
    for (std::size_t i = workingMembers.size(); i-- > 0;) {
        TeamMemberObject* member = workingMembers[i];
        // A member who has already moved on to another item keeps that one.
        if (member->WorkingOn == this) member->WorkingOn = nullptr;
        RemoveFromWorkingMembers(member);
    }
    workingSpots.FreeAllSpots();
    workingSpotsInfected.FreeAllSpots();
}

engine::Vector3 OnsiteItemObject::GetSpotForTeamMember(const TeamMemberObject* member) const {
    return workingSpots.GetSpotForMember(member, position);
}

bool OnsiteItemObject::IsBeingTransported() const {
    return OnsiteType() == T::SUSPECT_IN_TRANSPORT || OnsiteType() == T::INJURED_IN_TRANSPORT;
}

// The position is made relative to the item before a spot is assigned; GetSpotForInfected passes
// the item's position back in.
void OnsiteItemObject::AssignSpotForMemberInfected(const IFighter* fighter, const engine::Vector3& fighterPosition) {
    workingSpotsInfected.AssignSpotForMember(fighter, fighterPosition - position);
}

engine::Vector3 OnsiteItemObject::GetSpotForInfected(const IFighter* fighter) const {
    return workingSpotsInfected.GetSpotForMember(fighter, position);
}

void OnsiteItemObject::RemoveFromWorkingMembersInfected(const IFighter* fighter) {
    if (!onsiteItem) {
        engine::Log::Warning("OnSiteItemObject was already despawned no need for removing workingMembers");
        return;
    }
    workingSpotsInfected.RemoveFromSpot(fighter);
}

std::string OnsiteItemObject::GetObjectName() const {
    const std::string part = onsiteScene ? onsiteScene->LocKeyPart() : std::string();
    // A scene part "incident.fire.yard" and the id "car" ask for the text
    // "incident.fire.yard.car".
    return LEManager::Get(fmt::format("{0}.{1}", part, onsiteItem->id));
}

std::string OnsiteItemObject::GetBlockerName() const {
    if (!blockingObject) return {};
    return LEManager::GetFormat("text.descriptions.blockedBy", blockingObject->GetObjectName());
}

// Names this item as the threat, so it is called on the threatener, not on the one threatened.
std::string OnsiteItemObject::GetThreatenerName() const {
    return LEManager::GetFormat("text.descriptions.threatenBy", GetObjectName());
}

std::string OnsiteItemObject::GetNameForPool() const { return OnsiteLogic::TemplateFor(*onsiteItem); }
