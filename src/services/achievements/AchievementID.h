#pragma once
// One achievement's identity and a back-end's record of it.
#include <cstdint>
#include <string>

class AchievementID {
public:
    // Empty: for reading a stored file.
    AchievementID() = default;
    // The store's own id replaces the game name as `id` when given; the Steam
    // and iOS ids are accepted for the day those stores are bound, and unused.
    AchievementID(std::string name, const std::string& steamID, const std::string& androidID,
                  const std::string& iosID, int32_t maxValue);

    const std::string& Id() const { return id_; }
    const std::string& Name() const { return name_; }
    // Steps of a counted achievement; 0 for a one-step one.
    int32_t MaxValue() const { return maxValue_; }
    const std::string& ToString() const { return id_; }

    bool operator==(const AchievementID&) const = default;

private:
    friend class OfflineAchievements;  // fills a read record
    std::string id_;
    std::string name_;
    int32_t maxValue_ = 0;
};

class Achievement {
public:
    static constexpr double MAX_PROGRESS = 100;

    Achievement() = default;
    explicit Achievement(AchievementID id) : achievementID(std::move(id)) {}

    const std::string& ID() const { return achievementID.Id(); }
    const std::string& Name() const { return achievementID.Name(); }
    int32_t MaxValue() const { return achievementID.MaxValue(); }

    // No bound: reaching the maximum does not unlock.
    void IncrementBy(int32_t steps) { currentValue += steps; }
    void Unlock() {
        isUnlocked = true;
        progress = MAX_PROGRESS;
    }

    AchievementID achievementID;
    bool isUnlocked = false;
    int32_t currentValue = 0;
    double progress = 0;  // percent
};
