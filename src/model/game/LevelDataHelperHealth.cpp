// The facade's side of members hurt, killed and sick, and of their recovery:
// the hospital and the sick list are lists of the game state, and a squad
// left with nobody able to act alone is lost with its unit.
#include <algorithm>

#include "engine/log/Log.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/LevelDataHelperInternal.h"
#include "model/story/mail/Mails.h"
#include "model/game/ModelServices.h"
#include "model/game/ModelSettings.h"
#include "model/game/ModelText.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/people/PersonDetails.h"

using LevelDataHelperInternal::Game;
using LevelDataHelperInternal::Raise;
using EventType = TeamMemberEvent::TeamMemberEventType;

namespace {

constexpr float kToastSeconds = 3;

// A member without an appearance gives an empty string, so toasts and log lines can still be built
// for it.
std::string FullName(const TeamMember& m) { return m.appearance ? m.appearance->FullName() : std::string(); }

// Statistics are booked only when activeStatistics is set, but the mail to the family goes out
// either way. The member is dereferenced unchecked; both callers return early on null.
void CountDead(LevelData& game, const std::shared_ptr<TeamMember>& member) {
    if (game.activeStatistics) {
        game.activeStatistics->SumDeathMembers(1);
        game.activeStatistics->NotifyTeamMemberEvent(member, EventType::DEAD);
    }
    LevelDataHelper::AddMail(Mails::KiaFamily(*member));
}

// The squad has nobody left who may act alone (dogs and robots may not).
bool Lost(const Squad& squad) {
    // none_of is true for an empty list, so a squad whose last member has just been removed counts
    // as lost too. Null entries count as nobody.
    return std::none_of(squad.members.begin(), squad.members.end(), [](const auto& m) { return m && m->canBeAlone; });
}

}  // namespace

// Each type other than MEDICAL and FIRE, NONE included, falls to the police key. TeamMemberInjured
// passes the key on when it forces the duty to end.
std::string LevelDataHelper::LostAllUnitsKey(ManagementObject::ObjectType type) {
    switch (type) {
        case ManagementObject::ObjectType::MEDICAL: return "lostAllUnitsMedics";
        case ManagementObject::ObjectType::FIRE: return "lostAllUnitsFire";
        default: return "lostAllUnitsPolice";
    }
}

// The member leaves the roster first, then hp decides: 0 or below is a death, anything above, such
// as 12, is a hospital stay. A member of a reinforcement squad is only taken out: no statistics,
// mail, hospital entry or casualty record in the squad. A member without a squad is counted like a
// regular one.
void LevelDataHelper::TeamMemberInjured(const std::shared_ptr<TeamMember>& member, IOnsiteScene* scene) {
    if (!member) return;
    auto game = Game();
    std::erase(game->members, member);
    member->injured = true;
    member->injuredOnDutyNumber = game->dutyNumber;
    // Locked before AssignSquad(nullptr) below, because the rest of the method still needs the
    // squad the member came from. The local pointer also keeps that squad alive to the end.
    const std::shared_ptr<Squad> squad = member->assignedSquad.lock();
    member->AssignSquad(nullptr);
    member->SetEmtyGear();

    const bool counted = !(squad && squad->reinforcements);
    const bool dead = member->hp <= 0;
    if (counted) {
        if (dead) {
            CountDead(*game, member);
        } else {
            // From here on HealMembers finds the member, which has already left game->members, and
            // moves it back once hp reaches 100.
            game->injuredMembers.push_back(member);
            if (game->activeStatistics) {
                game->activeStatistics->SumInjuredMember(1);
                game->activeStatistics->NotifyTeamMemberEvent(member, EventType::INJURED);
            }
        }
    }
    if (squad) {
        squad->RemoveTeamMember(member.get());
        if (counted) {
            // The key in deadMembers is also what TeamMemberDied looks up so that it does not
            // count the same death twice.
            if (dead)
                squad->deadMembers[member] = scene;
            else
                squad->injuredMembers.push_back(member);
        }
        // Tested after the removal, so it sees just those who remain. If the one member with
        // canBeAlone is hurt and a dog is left, the squad is lost. Reinforcement squads are tested
        // as well.
        if (Lost(*squad)) {
            if (squad->unit) {
                // A unit that is not at a scene skips this block, and the squad is still made dead
                // below.
                if (IOnsiteScene* at = squad->unit->AtOnsite()) {
                    squad->unit->SetKilledAtOnSite(at);
                    at->SquadKilled(*squad);
                }
            }
            squad->MakeDead();
            const ManagementObject::ObjectType type = squad->Type();
            // The duty goes on while some non-water unit of the same type remains.
            if (!ModelUnits().HasNonWaterUnitOfType(type))
                ModelServices().ForceFinishDuty(true, true, LostAllUnitsKey(type));
        }
    }
    // Raised with a null squad when the member had none, so listeners must accept null.
    Raise(SquadUpdated, squad);
    Raise(UpdateTeamMemberReserve, game->ReserveMembers());
    Raise(UpdateTeamMemberHospitalized, game->injuredMembers);
    engine::Log::Info("Teammember " + FullName(*member) + " from " + (squad ? squad->Name : std::string()) +
                      " was injured");
}

// For an injured member TeamMemberInjured has already called AssignSquad(nullptr), so the squad
// has to come from the caller.
void LevelDataHelper::TeamMemberDied(const std::shared_ptr<TeamMember>& member, const std::shared_ptr<Squad>& squad,
                       IOnsiteScene* scene) {
    if (!member) return;
    auto game = Game();
    // A second call for the same member finds it in deadMembers and books nothing, which keeps
    // statistics and mail at one per death.
    if (squad && !squad->reinforcements && !squad->deadMembers.count(member)) {
        CountDead(*game, member);
        std::erase(squad->injuredMembers, member);
        squad->deadMembers[member] = scene;
    }
    // Done even without a squad or for reinforcements; a dead member left in this list would be
    // healed by HealMembers and return to the roster.
    std::erase(game->injuredMembers, member);
}

void LevelDataHelper::TeamMemberSikness(const std::shared_ptr<TeamMember>& member) {
    if (!member) return;
    auto game = Game();
    std::erase(game->members, member);
    // Taken before AssignSquad(nullptr), as the squad must still drop the member and be announced
    // as changed.
    const std::shared_ptr<Squad> squad = member->assignedSquad.lock();
    member->AssignSquad(nullptr);
    if (squad) {
        squad->RemoveTeamMember(member.get());
        Raise(SquadUpdated, squad);
    }
    engine::Log::Info("Teammember " + FullName(*member) + " from " + (squad ? squad->Name : std::string()) +
                      " was injured");
}

// The argument is evaluated before Raise checks for listeners, so without a loaded game this
// throws even when nobody listens.
void LevelDataHelper::InvokeUpdateTeamMemberpandemic() { Raise(UpdateTeamMemberPandemic, Game()->pandemicIllMembers); }

// One healing step for everyone in hospital. With a healAmount of 20, a member at 85 reaches 105,
// is clamped to 100 and leaves; one at 60 goes to 80, stays, and daysAtHospital rises by one.
void LevelDataHelper::HealMembers() {
    auto game = Game();
    const float amount = ModelSettings::Current().healAmount;
    std::vector<std::shared_ptr<TeamMember>> healed;
    for (const auto& member : game->injuredMembers) {
        if (!member) continue;
        member->hp = std::clamp(member->hp + amount, 0.0f, 100.0f);
        // The exact comparison of floats works because clamp returns the bound itself for anything
        // above it.
        if (member->hp == 100.0f)
            healed.push_back(member);
        else
            ++member->daysAtHospital;
    }
    // No event is raised when nobody leaves, although hp and daysAtHospital may have changed.
    // UpdateInjuredMembersList raises both events unconditionally.
    if (healed.empty()) return;
    // A second pass, because erasing from injuredMembers inside the loop above would invalidate
    // its iterators.
    for (const auto& member : healed) {
        ModelToasts().ShowToast(ModelText::Format("text.descriptions.TeamMemberHealed", {FullName(*member)}),
                                  kToastSeconds);
        std::erase(game->injuredMembers, member);
        member->SetAsHealed();
        game->members.push_back(member);
        engine::Log::Info("Member " + FullName(*member) + " (" + member->ofTypeId + ") is out of hospital");
    }
    Raise(UpdateTeamMemberReserve, game->ReserveMembers());
    Raise(UpdateTeamMemberHospitalized, game->injuredMembers);
}

// Works in two passes like HealMembers, but goes by the days left and not by hp. If nobody is well
// yet, no event is raised.
void LevelDataHelper::HealPandemic() {
    auto game = Game();
    std::vector<std::shared_ptr<TeamMember>> well;
    for (const auto& member : game->pandemicIllMembers) {
        // Zero or fewer days left means well; null entries are passed over and stay in the list.
        if (!member || member->GetDaysToHealFroomSinkness() > 0) continue;
        member->sickness = false;
        member->sickenstDutyNumber = 0;
        well.push_back(member);
    }
    if (well.empty()) return;
    for (const auto& member : well) {
        ModelToasts().ShowToast(
            ModelText::Format("text.descriptions.TeamMemberHealedPandemic", {FullName(*member)}), kToastSeconds);
        std::erase(game->pandemicIllMembers, member);
        game->members.push_back(member);
        engine::Log::Info("Member " + FullName(*member) + " (" + member->ofTypeId + ") is out of Pandemic");
        member->RestoreGear();
    }
    Raise(UpdateTeamMemberReserve, game->ReserveMembers());
    Raise(UpdateTeamMemberPandemic, game->pandemicIllMembers);
}

// Changes no state; it sends both lists again to whoever listens.
void LevelDataHelper::UpdateInjuredMembersList() {
    auto game = Game();
    Raise(UpdateTeamMemberReserve, game->ReserveMembers());
    Raise(UpdateTeamMemberHospitalized, game->injuredMembers);
}
