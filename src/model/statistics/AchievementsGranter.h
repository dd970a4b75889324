#pragma once
// Decides when the player earns an achievement and asks the achievements
// service to unlock or advance it. The service is the platform layer's and
// is installed from outside; without one every check does nothing. The
// duty-event checks run from the duty controller's duty start, management
// start and duty end.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Seam.h"

class Squad;
class TeamMember;

// What the checks ask of the achievements service. Ids are the game's ids
// ("achiv_..."); the service maps them to the platform's and completes a
// stepped achievement when its target is reached.
class IAchievementsService {
public:
    virtual ~IAchievementsService() = default;
    // Whether the service has the achievement, by game id or by platform name.
    virtual bool Has(const std::string& idOrPlatformName) const = 0;
    virtual void Unlock(const std::string& id) = 0;
    virtual void IncrementBy(const std::string& id, int32_t steps) = 0;
};

// One of the game's achievements; `steps` is the target of an advanced one,
// 0 for one that is unlocked at once.
struct AchievementInfo {
    std::string id;
    int32_t steps = 0;
};

// What the checks read of the simulation's objects (filled by their callers).
struct SuspectOutcome {
    bool pacifyTried = false;
    bool injured = false;
    bool fighting = false;
    std::string weapon;  // an equipment type id
};

struct CallReportFacts {
    std::string incidentId;
    std::string sceneId;
    bool isCallerScene = false;
    std::string title;
    std::string description;
};

struct SceneEntryFacts {
    bool underFire = false;
    int32_t onsiteItemCount = 0;
    bool holdsFightingSuspect = false;
    // The squads of the units standing at the scene.
    std::vector<std::shared_ptr<Squad>> squadsAtScene;
};

struct SceneOutcomeFacts {
    int32_t membersInjuredInFight = 0;
    int32_t suspectsEscaped = 0;
    int32_t suspectsJailedOrInjuredInFight = 0;
};

class AchievementsGranter {
public:
    // Every achievement the game grants, in the order of its rules.
    static const std::vector<AchievementInfo>& All();

    // None: no service in this scene.
    static Seam<IAchievementsService> service;

    // Process-wide duty counters, reset at every duty start.
    static inline int32_t extinguishedCells = 0;
    static inline int32_t reportedExtinguishedCells = 0;
    static inline std::vector<std::string> callReportsCounted;

    // The duty controller's events.
    static void OnDutyStarted();
    static void OnManagementStarted(int32_t dutyNumber);
    static void OnDutyEnded();

    static void GrantAchivIntern();
    static void GrantAchivField();
    static void GrantAchivHonor();
    static void GrantAchivLifesaving();
    static void GrantAchivSmile();
    static void GrantAchivZone();
    static void CheckHeroism(int32_t killCount);
    static void IncreaseFireCounter();
    static void IncreaseBigFireExtinguishCounter();
    static void NotifyIncidentResolved(const std::string& incidentTypeId, const std::vector<std::string>& typeList);
    static void NotifySuspectResolved(const SuspectOutcome& suspect);
    static void IncrementKilledZombies();
    static void NotifyCallReportSaved(const CallReportFacts& report);
    static void NotifySquadEnterIncident(const Squad& squad, const SceneEntryFacts& scene);
    static void CheckMemorial(const Squad& squad);
    static void NotifySceneResolved(const SceneOutcomeFacts& scene);
    static void GrantScenarioAchievement(const std::string& scenarioId);

    static void CheckAchivLead();
    static void CheckAchivEmmerit();
    static void ResetCounters();
    static void CheckAchivLocalHero(int32_t dutyNumber);
    static void CheckMeritorius();
    static void CheckAdvanced();
    static void CheckCommunity();
    static void CheckMeds();
    static void CheckValor();
    static void CheckHeart();

    // A member whose weapon reaches beyond 1.5 or is dangerous.
    static bool IsArmed(const TeamMember& member);
};
