/*
 * Decides which situational mails the state of the game calls for and queues them through
 * LevelDataHelper::AddMail. The after-duty rules read the latest duty statistics, the roster, the
 * injured and the unlocked gear; the before-duty rule looks at how squads are manned. The rules
 * are independent, so one duty can queue several mails. Thresholds come from MailConfig, and the
 * reserve count on team members is the state the rules themselves change.
 */
#include "model/story/mail/AfterDutyMails.h"

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/MailConfig.h"
#include "foundation/random/RandomSource.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/VehicleType.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "model/statistics/Statistics.h"
#include "model/story/mail/Mails.h"
#include "model/people/PersonDetails.h"

namespace {
const MailConfig& Settings() { return DevSection<MailConfig>(); }

// Tests the newest count duties, which sit at the end of the list: with five duties and a count of
// 3, indices 2, 3 and 4 must pass. A null record among them makes the answer false.
template <class Pred>
bool LastDutiesAll(const LevelData& game, int count, Pred pred) {
    const auto& duties = game.dutiesStatistics;
    // Must come before the iterator arithmetic, since end() - count would otherwise reach in front
    // of the first element. Too short a history therefore means no mail.
    if (count <= 0 || static_cast<int>(duties.size()) < count) return false;
    return std::all_of(duties.end() - count, duties.end(), [&](const auto& s) { return s && pred(*s); });
}

bool IsHumanPolice(const TeamMember& m) { return m.isHuman && m.type == ManagementObject::ObjectType::POLICE; }
bool IsMale(const TeamMember& m) { return m.appearance && m.appearance->appearance.sex == PeopleEnums::Sex::MALE; }
std::string GearId(const TeamMember& m) { return m.equippedGear ? m.equippedGear->ofTypeId : std::string(); }
bool WearsBasicGear(const TeamMember& m) {
    const std::string id = GearId(m);
    return id == "ge_basic" || id == "ge_unarmed";
}

// The list must not be empty, and the index relies on Range leaving out its upper bound. The
// result refers into the list, so the list has to outlive it.
template <class T>
const std::shared_ptr<T>& Pick(const std::vector<std::shared_ptr<T>>& from) {
    return from[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(from.size())))];
}

void NeedGear(const LevelData& game) {
    const ProgressData* progress = game.progressData.get();
    if (!progress || !progress->gearSwapUnlocked) return;
    const bool betterGear = std::any_of(progress->unlockedGears.begin(), progress->unlockedGears.end(), [](const auto& g) {
        return g && (g->Id == "ge_protected" || g->Id == "ge_swat");
    });
    if (!betterGear) return;
    std::vector<std::shared_ptr<TeamMember>> men;
    for (const auto& member : game.members) {
        if (!member || !IsHumanPolice(*member)) continue;
        // Ends the whole rule and not just this step. It stands before the test for men, so better
        // gear on any human police member stops the mail, while only men can become its subject.
        if (!WearsBasicGear(*member)) return;  // someone already wears better gear
        if (IsMale(*member)) men.push_back(member);
    }
    if (!men.empty()) LevelDataHelper::AddMail(Mails::NeedGear(*Pick(men)));
}

void InjuredMan(const LevelData& game) {
    std::vector<std::shared_ptr<TeamMember>> men;
    for (const auto& member : game.injuredMembers)
        if (member && member->isHuman && IsMale(*member) &&
            member->daysAtHospital > Settings().injuredmanDaysAtHospital)
            men.push_back(member);
    if (men.empty()) return;
    // Drawn before Pick, which also uses the shared random source; swapping the two would change
    // the outcome for a given random sequence.
    const float draw = GameRandom::Shared().Range(0.0f, 1.0f);
    const TeamMember& member = *Pick(men);
    LevelDataHelper::AddMail(draw < 0.5f ? Mails::InjuredMan(member) : Mails::HospitalBored(member));
}

void Outnumbered(const LevelData& game) {
    if (game.dutiesStatistics.empty() || !game.dutiesStatistics.back()) return;
    const Statistics& last = *game.dutiesStatistics.back();
    const auto removed = last.incidentsRemovedFromMap.size();
    // Guards the division below. With 10 incidents removed and 4 timed out the ratio is 0.4, which
    // queues the mail when the threshold is 0.4 or lower.
    if (removed == 0) return;
    const float ratio = static_cast<float>(last.NumberOfIncidentsTimedOut()) / static_cast<float>(removed);
    if (ratio >= Settings().outnumberedEfficiency) LevelDataHelper::AddMail(Mails::Outnumbered(game));
}

void Bored(LevelData& game) {
    for (const auto& member : game.members) {
        if (!member) continue;
        if (member->assignedSquad.lock()) {
            member->daysAtReserve = 0;
            continue;
        }
        // Counts duties in a row without a squad, since an assignment sets it back to 0. Queuing a
        // mail does not reset it: with boredDays at 3, the rule fires after the third such duty
        // and again after the fourth. This must run once per duty, or the count drifts.
        ++member->daysAtReserve;
        if (member->daysAtReserve >= Settings().boredDays && member->isHuman)
            LevelDataHelper::AddMail(Mails::Bored(*member));
    }
}
}  // namespace

void AfterDutyMails::CheckMails(LevelData& game) {
    const MailConfig& config = Settings();
    if (LastDutiesAll(game, config.goodJobDuties,
                      [&](const Statistics& s) { return s.OverallEfficiency() >= config.goodJobEfficiency; }))
        LevelDataHelper::AddMail(Mails::Goodjob(game));
    if (LastDutiesAll(game, config.badJobDuties,
                      [&](const Statistics& s) { return s.OverallEfficiency() <= config.badJobEfficiency; }))
        LevelDataHelper::AddMail(Mails::Badjob(game));
    // Looks at the last duty alone, so a beer mail can be queued together with a good-job mail.
    if (LastDutiesAll(game, 1, [&](const Statistics& s) { return s.OverallEfficiency() >= config.beerEfficiency; }))
        LevelDataHelper::AddMail(Mails::Beer(game));
    NeedGear(game);
    InjuredMan(game);
    Outnumbered(game);
    Bored(game);
}

void BeforeDutyMails::CheckMails(LevelData& game) {
    int lonely = 0;
    for (const auto& squad : game.squads) {
        if (!squad) continue;
        const VehicleType* vehicle = squad->VehicleType();
        // A squad counts as lonely when its vehicle has more than two seats and exactly one member
        // is assigned; empty squads and two-seaters do not count. Two such squads are needed for
        // the mail.
        if (vehicle && vehicle->TeammembersSeats > 2 && squad->members.size() == 1) ++lonely;
    }
    if (lonely >= 2) LevelDataHelper::AddMail(Mails::EmptyUnits(game));
}
