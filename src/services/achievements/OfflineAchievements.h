#pragma once
// The achievements kept in an XML file of the per-user folder, written on
// every change (by the save writer's worker: SaveWriter::Wait sees the file
// up to date), for builds without a store.
#include <optional>
#include <string>
#include <vector>

#include "services/achievements/AchievementsPlatform.h"

struct AchievementsData {
    std::vector<Achievement> achievementList;
};

class OfflineAchievements : public BaseAchievementsPlatform {
public:
    static constexpr const char* FILE_NAME = "AchivData.xml";

    // Reads the file when it exists (a broken one is logged and replaced by
    // the registered records, all locked); writes it when it holds none.
    void Init() override;
    void LogInToServices() override {}
    bool WasLogged() override { return true; }
    void Unlock(const AchievementID& id) override;
    void IncrementBy(const AchievementID& id, int32_t value) override;

    const std::string& Path() const { return path_; }

    // The XML forms (root `AchievementsData`); reading throws std::runtime_error
    // on a document that is not one.
    static std::string ToXml(const AchievementsData& data);
    static AchievementsData FromXml(const std::string& xml);

protected:
    bool IsUnlocked(const std::string& id) override;

private:
    void Load();
    void Save();
    // The record, registered on first use when the loaded file lacks it (a
    // file from before the row existed).
    Achievement& Record(const AchievementID& id);

    std::optional<AchievementsData> data_;
    std::string path_;
};
