/*
 * Starts the process's one achievements back-end on first need and passes the granter's calls to
 * it. AchievementsService resolves the given text to a table row, fetches the manager and calls
 * its platform, a GaTrackingWrapper around either the dry run or the offline back-end. Counted
 * achievements are also completed here, once their count reaches the row's maximum.
 */
#include "services/achievements/AchievementsManager.h"

#include <stdexcept>

#include "app/config/DevSection.h"
#include "app/config/DebugConfig.h"
#include "engine/log/Log.h"
#include "services/achievements/AchievementsConfig.h"
#include "services/achievements/OfflineAchievements.h"

namespace {

// Being function-local, the holder is built at its first use and does not depend on the
// initialisation order of other statics.
std::unique_ptr<AchievementsManager>& Held() {
    static std::unique_ptr<AchievementsManager> manager;
    return manager;
}

// The id is tried first, so a text that is one row's id and another row's name gives the row with
// the id.
const AchievementID* Row(const std::string& idOrName) {
    const AchievementID* row = AchievementsConfig::GetById(idOrName);
    return row ? row : AchievementsConfig::GetByName(idOrName);
}

}  // namespace

AchievementsManager* AchievementsManager::instance() { return Held().get(); }

// References obtained from Manager() or Platform() dangle after this; the next Manager() call
// starts a new back-end.
void AchievementsManager::Reset() { Held().reset(); }

void AchievementsManager::CustomStart(bool dryRun) {
    if (!Held()) Held() = std::make_unique<AchievementsManager>();
    AchievementsManager& manager = *Held();
    if (manager.platform_) engine::Log::Error("this is error check me AchievementsManager30");
    engine::Log::Info("AchwmentsManager 25");
    std::unique_ptr<IAchievementsPlatform> backEnd;
    if (dryRun)
        backEnd = std::make_unique<AchievementsDryRun>();
    else
        backEnd = std::make_unique<OfflineAchievements>();
    manager.platform_ = std::make_unique<GaTrackingWrapper>(std::move(backEnd));
    engine::Log::Info("AchwmentsManager 27");
    // The rows are registered before Init, so the back-end already knows the whole table when it
    // initialises.
    manager.platform_->AddAchievements(AchievementsConfig::allAchievements());
    engine::Log::Info("AchwmentsManager 65");
    manager.platform_->Init();
    engine::Log::Info("AchwmentsManager 68");
}

AchievementsManager& AchievementsService::Manager() {
    // Either switch is enough for the dry run. Both are read only when no manager exists, so
    // changing one later has no effect on the running back-end.
    if (!AchievementsManager::instance())
        AchievementsManager::CustomStart(AchievementsService::configuredDryRun ||
                                         DevSection<DebugConfig>().AchievementsDryRun());
    return *AchievementsManager::instance();
}

// Looks only in the table, so asking does not start the back-end.
bool AchievementsService::Has(const std::string& idOrName) const { return Row(idOrName) != nullptr; }

void AchievementsService::Unlock(const std::string& id) {
    const AchievementID* row = Row(id);
    // An unknown text is dropped before Manager() is reached, so it does not start the back-end
    // either.
    if (!row) return;
    Manager().Platform().Unlock(*row);
}

void AchievementsService::IncrementBy(const std::string& id, int32_t steps) {
    const AchievementID* row = Row(id);
    if (!row) return;
    IAchievementsPlatform& platform = Manager().Platform();
    platform.IncrementBy(*row, steps);
    // The back-ends only count (a store completes a counted achievement on
    // its side; no store is bound here), so the service completes it at its
    // target itself.
    if (row->MaxValue() <= 0) return;
    Achievement record;
    try {
        record = platform.GetAchievement(*row);
    } catch (const std::out_of_range&) {
        return;  // a back-end that keeps no records
    }
    // The record was read after the increment. For achiv_form, with maximum 10, a count of 9 plus
    // 1 step gives 10 and unlocks it; 8 plus 1 returns here. The isUnlocked test keeps later
    // steps, which are still counted, from unlocking and reporting it again.
    if (record.isUnlocked || record.currentValue < row->MaxValue()) return;
    engine::Log::Info("Achievement " + id + " granted");
    platform.Unlock(*row);
}
