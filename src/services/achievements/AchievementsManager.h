#pragma once
// Holds the game's achievements back-end for the whole process, behind the
// analytics mirror. The dry run logs only; otherwise the achievements are
// kept in the per-user folder's offline file (no store is bound in this
// build). The achievements granter reaches it through AchievementsService.
#include <cstdint>
#include <memory>
#include <string>

#include "model/statistics/AchievementsGranter.h"
#include "services/achievements/AchievementsPlatform.h"

class AchievementsManager {
public:
    // Null until started.
    static AchievementsManager* instance();

    // Makes the back-end (the dry run when asked, else the offline file),
    // registers every row and initialises it. A second start replaces the
    // back-end, with an error line.
    static void CustomStart(bool dryRun);
    // Forgets the manager (tests).
    static void Reset();

    IAchievementsPlatform& Platform() { return *platform_; }

private:
    std::unique_ptr<GaTrackingWrapper> platform_;
};

// The granter's service: game ids or names to rows, then the manager's
// platform. The manager starts at the first grant, once the configuration
// and the per-user folder are there.
class AchievementsService : public IAchievementsService {
public:
    // The dry run asked for by the services configuration, besides the
    // developer configuration's switch.
    static inline bool configuredDryRun = false;

    static AchievementsManager& Manager();
    bool Has(const std::string& idOrName) const override;
    void Unlock(const std::string& id) override;
    void IncrementBy(const std::string& id, int32_t steps) override;
};
