#pragma once
// The achievements back-ends behind one interface: the record-keeping base,
// the dry run that only logs, and the wrapper that mirrors every unlock and
// increment to analytics. Callers never name a back-end (AchievementsManager).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/achievements/AchievementID.h"

class IAchievementsPlatform {
public:
    virtual ~IAchievementsPlatform() = default;
    virtual void AddAchievements(const std::vector<AchievementID>& achievements) = 0;
    virtual void Init() = 0;
    virtual void LogInToServices() = 0;
    virtual bool WasLogged() = 0;
    virtual void Unlock(const AchievementID& id) = 0;
    virtual void IncrementBy(const AchievementID& id, int32_t value) = 0;
    virtual Achievement GetAchievement(const AchievementID& id) = 0;
    virtual std::vector<Achievement> GetAllAchievements() = 0;
};

// Keeps the records by id, in the order they were added.
class BaseAchievementsPlatform : public IAchievementsPlatform {
public:
    // A second record under one id is refused (std::invalid_argument).
    void AddAchievements(const std::vector<AchievementID>& achievements) override;
    // An unknown id throws std::out_of_range.
    Achievement GetAchievement(const AchievementID& id) override;
    std::vector<Achievement> GetAllAchievements() override;

protected:
    virtual bool IsUnlocked(const std::string& id) = 0;
    // Unlocks every record the back-end answers as unlocked.
    virtual void LoadAllAchievements();

    // The record itself; throws std::out_of_range for an unknown id.
    Achievement& GetAchievement(const std::string& id);
    bool HasAchievement(const std::string& id) const { return index_.count(id) != 0; }
    void ReplaceAllAchievements(const std::vector<Achievement>& achievements);

private:
    void Add(Achievement achievement);
    std::vector<Achievement> records_;
    std::unordered_map<std::string, size_t> index_;
};

// Logs what would reach a store and changes nothing.
class AchievementsDryRun : public BaseAchievementsPlatform {
public:
    void Init() override {}
    void LogInToServices() override {}
    bool WasLogged() override { return true; }
    void Unlock(const AchievementID& id) override;
    void IncrementBy(const AchievementID& id, int32_t value) override;

protected:
    bool IsUnlocked(const std::string&) override { return false; }
};

// Stands in front of every back-end: forwards, then mirrors unlocks and
// increments to analytics (category "Achievements"), when a client exists.
class GaTrackingWrapper : public IAchievementsPlatform {
public:
    explicit GaTrackingWrapper(std::unique_ptr<IAchievementsPlatform> impl);

    void AddAchievements(const std::vector<AchievementID>& achievements) override;
    void Init() override;
    void LogInToServices() override;
    bool WasLogged() override;
    void Unlock(const AchievementID& id) override;
    void IncrementBy(const AchievementID& id, int32_t value) override;
    Achievement GetAchievement(const AchievementID& id) override;
    std::vector<Achievement> GetAllAchievements() override;

private:
    std::unique_ptr<IAchievementsPlatform> impl_;
};
