/*
 * Decides when achievements are earned and passes them to the installed service. The simulation
 * reports events, which either unlock an achievement at once, advance a stepped one, or feed
 * counters held for the current duty. The duty events run checks over the saved game state: squad
 * and dispatcher numbers at the start, results and members at the end. Grants go through Unlock
 * and Advance, which do nothing without a service. The counters are static state that
 * OnDutyStarted clears, so it has to run before a new duty's events are counted.
 */
#include "model/statistics/AchievementsGranter.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "foundation/geo/CoordinatesDistanceExtensions.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/statistics/IncidentStats.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelSettings.h"
#include "model/game/ModelText.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/people/PersonDetails.h"

Seam<IAchievementsService> AchievementsGranter::service{"AchievementsGranter::service"};

using AG = AchievementsGranter;

namespace {

constexpr float kArmedRange = 1.5f;
constexpr double kLocalHeroKm = 50;
constexpr int32_t kDutiesForMeritorius = 30;
constexpr std::size_t kSquadsForEmmerit = 30;
constexpr std::size_t kDispatchersForLead = 5;
constexpr int32_t kHeroismKills = 3;
constexpr int32_t kValorMinOpinion = -2;
constexpr std::size_t kValorDuties = 2;  // more than this many clean duties

// Each grant is logged whatever back-end keeps it (the local one writes only
// its file), so a run's log tells which achievements its play earned.
void Unlock(const char* id) {
    // Callers may skip their own service test, since nothing is logged or granted without one.
    if (!AG::service) return;
    engine::Log::Info(fmt::format("Achievement {0} granted", id));
    AG::service->Unlock(id);
}
void Advance(const char* id, int32_t steps) {
    if (!AG::service) return;
    engine::Log::Info(fmt::format("Achievement {0} advanced by {1}", id, steps));
    AG::service->IncrementBy(id, steps);
}

// The checks that read the game state run only with a service and a game.
std::shared_ptr<LevelData> GameForCheck() {
    // Gives null for a missing service as well as a missing game, so the checks need to test only
    // one pointer.
    return AG::service ? LevelDataHelper::GetLevelData() : nullptr;
}

// The statistics of the duty that just ended (appended before the event).
std::shared_ptr<Statistics> FinishedDuty(const LevelData& game) {
    // Falls back to the running statistics when the list is empty or its last entry is null. The
    // result can still be null, so callers test it.
    if (!game.dutiesStatistics.empty() && game.dutiesStatistics.back()) return game.dutiesStatistics.back();
    return game.activeStatistics;
}

bool IsBlank(const std::string& s) {
    // An empty string counts as blank too. The unsigned char parameter matters, because isspace is
    // undefined for negative char values.
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

bool DangerousRanged(const std::string& weapon) {
    if (weapon.empty()) return false;  // unarmed: nothing to look up
    const EquipmentType* t = GameContent::instance().GetEquipmentTypeById(weapon);
    // Both the danger flag and a range above 1.5 are needed here, while IsArmed accepts either
    // one. A dangerous item of range 1 arms a member but does not make a suspect count.
    return t && t->IsDangers && t->Range > kArmedRange;
}

}  // namespace

const std::vector<AchievementInfo>& AG::All() {
    // The entries with a non-zero number are the ones this code grants through Advance; those with
    // 0 are granted through Unlock. Keep the two in step when adding one.
    static const std::vector<AchievementInfo> all{
        {"achiv_intern", 0},    {"achiv_field", 0},    {"achiv_honor", 0},      {"achiv_lifesaving", 0},
        {"achiv_smile", 0},     {"achiv_last_zone", 0}, {"achiv_heroism", 0},   {"achiv_fires", 50},
        {"achiv_envmerit", 50}, {"achiv_driving", 50}, {"achiv_bravery", 0},    {"achiv_virtuti", 50},
        {"achiv_last_kills", 1000}, {"achiv_form", 10}, {"achiv_tactical", 0},  {"achiv_fast", 0},
        {"achiv_memorial", 0},  {"achiv_sacrefice", 0}, {"achiv_lead", 0},      {"achiv_emmerit", 0},
        {"achiv_local", 0},     {"achiv_meritorius", 0}, {"achiv_advanced", 0}, {"achiv_community", 0},
        {"achiv_meds", 50},     {"achiv_valor", 0},    {"achiv_heart", 0},
    };
    return all;
}

bool AG::IsArmed(const TeamMember& member) {
    // An id the catalogue does not know gives null and counts as unarmed.
    const EquipmentType* t = GameContent::instance().GetEquipmentTypeById(member.weapon);
    return t && (t->Range > kArmedRange || t->IsDangers);
}

// ---- duty events ------------------------------------------------------------------------------

void AG::OnDutyStarted() {
    CheckAchivLead();
    CheckAchivEmmerit();
    ResetCounters();
}

void AG::OnManagementStarted(int32_t dutyNumber) { CheckAchivLocalHero(dutyNumber); }

void AG::OnDutyEnded() {
    // Each check on its own: a failing one does not stop the others.
    for (void (*check)() : {&CheckMeritorius, &CheckAdvanced, &CheckCommunity, &CheckMeds, &CheckValor, &CheckHeart}) {
        // Only exceptions derived from std::exception are logged and passed over.
        try {
            check();
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
    }
}

// ---- unlocks called by the simulation ------------------------------------------------------------

void AG::GrantAchivIntern() { Unlock("achiv_intern"); }
void AG::GrantAchivField() { Unlock("achiv_field"); }
void AG::GrantAchivHonor() { Unlock("achiv_honor"); }
void AG::GrantAchivLifesaving() { Unlock("achiv_lifesaving"); }
void AG::GrantAchivSmile() { Unlock("achiv_smile"); }
void AG::GrantAchivZone() { Unlock("achiv_last_zone"); }

void AG::CheckHeroism(int32_t killCount) {
    // Three kills are enough, and a higher count also unlocks.
    if (killCount >= kHeroismKills) Unlock("achiv_heroism");
}

void AG::IncreaseFireCounter() { Advance("achiv_fires", 1); }
// Only counted here; the steps are handed over when a big fire is resolved.
void AG::IncreaseBigFireExtinguishCounter() { ++extinguishedCells; }
void AG::IncrementKilledZombies() { Advance("achiv_last_kills", 1); }

void AG::NotifyIncidentResolved(const std::string& incidentTypeId, const std::vector<std::string>& typeList) {
    if (!service) return;
    // Only the cells put out since the last report are added. With 12 cells at the first resolved
    // big fire the progress grows by 12; at 20 cells on the next one it grows by 8.
    if (incidentTypeId == "rep_bigfire" && extinguishedCells > reportedExtinguishedCells) {
        Advance("achiv_envmerit", extinguishedCells - reportedExtinguishedCells);
        reportedExtinguishedCells = extinguishedCells;
    }
    // Tested apart from the fire rule, so one incident can advance both.
    if (std::find(typeList.begin(), typeList.end(), "road") != typeList.end()) Advance("achiv_driving", 1);
}

void AG::NotifySuspectResolved(const SuspectOutcome& suspect) {
    // Only suspects with a dangerous ranged weapon count for the two achievements below, and one
    // suspect can earn both.
    if (!service || !DangerousRanged(suspect.weapon)) return;
    if (suspect.pacifyTried && !suspect.injured) Unlock("achiv_bravery");
    if (suspect.fighting) Advance("achiv_virtuti", 1);
}

void AG::NotifyCallReportSaved(const CallReportFacts& report) {
    if (!service) return;
    // An incident counts once per duty, however often its report is saved.
    if (std::find(callReportsCounted.begin(), callReportsCounted.end(), report.incidentId) != callReportsCounted.end())
        return;
    if (!report.isCallerScene) {
        engine::Log::Warning("Scene " + report.incidentId + " - " + report.sceneId + " was edited and is not caller");
        return;
    }
    const std::string unnamed = ModelText::Get("text.descriptions.UnnamedCall");
    // A title that is the beginning of the default text does not count: with the default "Unnamed
    // call", neither "Unnamed call" nor "Unnamed" does, but "Kitchen fire" does.
    const bool titleCounts = !IsBlank(report.title) && unnamed.rfind(report.title, 0) != 0;
    const bool descriptionCounts = !IsBlank(report.description);
    // Either a real title or a real description is enough.
    if (!titleCounts && !descriptionCounts) return;
    // Remembered only once it counts, so a report saved blank at first can still count when it is
    // filled in later.
    callReportsCounted.push_back(report.incidentId);
    Advance("achiv_form", 1);
}

void AG::NotifySquadEnterIncident(const Squad& squad, const SceneEntryFacts& scene) {
    if (!service) return;
    // The tactical rule looks at the squads listed at the scene, not at the one entering, and
    // needs a scene of four or more items that is not under fire.
    if (!scene.underFire && scene.onsiteItemCount >= 4) {
        const auto armedPolice = std::count_if(scene.squadsAtScene.begin(), scene.squadsAtScene.end(), [](const auto& s) {
            // The empty test is needed because all_of is true for no members, and an empty police
            // squad would pass as fully armed.
            return s && SquadInfo::IsPolice(*s) && !s->members.empty() &&
                   std::all_of(s->members.begin(), s->members.end(), [](const auto& m) { return m && IsArmed(*m); });
        });
        // At least three fully armed police squads.
        if (armedPolice > 2) Unlock("achiv_tactical");
    }
    // Here the entering squad itself must be police.
    if (scene.underFire && scene.holdsFightingSuspect && SquadInfo::IsPolice(squad)) Unlock("achiv_fast");
}

void AG::CheckMemorial(const Squad& squad) {
    // Needs at least one dead member and nobody injured. The empty test also guards the begin()
    // below.
    if (!service || squad.deadMembers.empty() || !squad.injuredMembers.empty()) return;
    const IOnsiteScene* first = squad.deadMembers.begin()->second;
    // Scenes are compared by pointer: every dead member must have fallen at the same one.
    if (std::all_of(squad.deadMembers.begin(), squad.deadMembers.end(), [first](const auto& d) { return d.second == first; }))
        Unlock("achiv_memorial");
}

void AG::NotifySceneResolved(const SceneOutcomeFacts& scene) {
    // Members were hurt in the fight, no suspect escaped, and at least one was jailed or injured.
    // Unlock tests the service itself.
    if (scene.membersInjuredInFight > 0 && scene.suspectsEscaped == 0 && scene.suspectsJailedOrInjuredInFight > 0)
        Unlock("achiv_sacrefice");
}

void AG::GrantScenarioAchievement(const std::string& scenarioId) {
    if (!service) return;
    const std::string id = "achiv_" + scenarioId;
    // The id is built from the scenario's own, so "flood" asks for "achiv_flood". Scenarios
    // without a matching achievement are ordinary and only logged.
    if (!service->Has(id)) {
        engine::Log::Info("no achievement for scenario: " + scenarioId);
        return;
    }
    Unlock(id.c_str());
}

// ---- checks over the game state ---------------------------------------------------------------

void AG::CheckAchivLead() {
    // Counts the dispatchers the game holds when the duty starts; five are enough.
    if (auto game = GameForCheck(); game && game->dispatchers.size() >= kDispatchersForLead) Unlock("achiv_lead");
}

void AG::CheckAchivEmmerit() {
    if (auto game = GameForCheck(); game && game->squads.size() >= kSquadsForEmmerit) Unlock("achiv_emmerit");
}

void AG::ResetCounters() {
    // Both cell counts must be cleared together. If 20 stayed as reported while the other returned
    // to 0, the next 20 cells would bring no progress.
    extinguishedCells = 0;
    reportedExtinguishedCells = 0;
    callReportsCounted.clear();
}

void AG::CheckAchivLocalHero(int32_t dutyNumber) {
    auto game = GameForCheck();
    // Checked only for duty number 0, and only when the game has district data to take a position
    // from.
    if (!game || dutyNumber != 0 || !game->districtsData) return;
    const ModelSettings settings = ModelSettings::Current();
    const double km = CoordinatesDistanceExtensions::DistanceTo(GeoCoordinates(game->districtsData->lat, game->districtsData->lon),
                                 GeoCoordinates(settings.playerLat, settings.playerLon));
    // A distance of exactly 50 still counts.
    if (km <= kLocalHeroKm) Unlock("achiv_local");
}

void AG::CheckMeritorius() {
    if (auto game = GameForCheck(); game && game->dutyNumber >= kDutiesForMeritorius) Unlock("achiv_meritorius");
}

void AG::CheckAdvanced() {
    auto game = GameForCheck();
    if (!game) return;
    const int32_t maxRank = ModelSettings::Current().maxRank;
    // One member at the highest rank or above is enough; members without an appearance are passed
    // over.
    if (std::any_of(game->members.begin(), game->members.end(),
                    [maxRank](const auto& m) { return m && m->appearance && m->appearance->Rank() >= maxRank; }))
        Unlock("achiv_advanced");
}

void AG::CheckCommunity() {
    auto game = GameForCheck();
    if (!game) return;
    // Looks at the finished duty alone, not at an average over earlier ones.
    if (auto duty = FinishedDuty(*game); duty && duty->OverallEfficiency() >= 1) Unlock("achiv_community");
}

void AG::CheckMeds() {
    auto game = GameForCheck();
    if (!game) return;
    // Has its own handler so that a failure is logged under the achievement's name; OnDutyEnded
    // would log only the exception.
    try {
        auto duty = FinishedDuty(*game);
        if (!duty) return;
        int64_t hospitalised = 0;
        for (const auto& counter : duty->incidentsStats)
            if (counter && counter->info) hospitalised += StatisticInfo::ValueOf(counter->info->hospitalized);
        if (hospitalised < 0) return;
        // The sum is kept in 64 bits and capped before narrowing: 3000000000 would be passed on as
        // 2147483647.
        Advance("achiv_meds", static_cast<int32_t>(std::min<int64_t>(hospitalised, INT32_MAX)));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("achiv_meds: ") + e.what());
    }
}

void AG::CheckValor() {
    auto game = GameForCheck();
    if (!game) return;
    // A duty is clean with no civilian deaths and no incident opinion below -2: an opinion of -2
    // passes, -3 does not. Null duties are not counted, and null incident entries do not spoil a
    // duty.
    const auto clean = std::count_if(game->dutiesStatistics.begin(), game->dutiesStatistics.end(), [](const auto& d) {
        return d && d->GetCiviliansDeathCount() == 0 &&
               std::none_of(d->incidentsStats.begin(), d->incidentsStats.end(),
                            [](const auto& c) { return c && c->opinion < kValorMinOpinion; });
    });
    // More than two means three clean duties, which need not follow one another.
    if (static_cast<std::size_t>(clean) > kValorDuties) Unlock("achiv_valor");
}

void AG::CheckHeart() {
    auto game = GameForCheck();
    if (!game) return;
    // One injured member still alive with 50 hp or less is enough; at 0 hp a member does not
    // count.
    if (std::any_of(game->injuredMembers.begin(), game->injuredMembers.end(),
                    [](const auto& m) { return m && m->hp > 0 && m->hp <= 50; }))
        Unlock("achiv_heart");
}
