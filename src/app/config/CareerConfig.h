#pragma once
// Progression tables: vehicles by career points, career points by efficiency,
// the difficulty records, the career stages and the campaign calendar.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/config/ConfigEnums.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/core/Seam.h"

// What the progression lookups read of the game in progress. The game model
// installs the source; without one there is no game in progress.
struct CareerGameState {
    LevelDataDificulty dificulty = LevelDataDificulty::EASY;
    bool dlcPandemic = false;
};
SeamFn<std::optional<CareerGameState>()>& CareerGameInProgress();

class VehiclePreCareerPointsConfig {
public:
    static void Describe(engine::ClassBuilder<VehiclePreCareerPointsConfig>& c);

    uint32_t careerPointsRequired = 0;
    // A vehicle may appear twice.
    std::vector<std::string> vehicleToAdd;

    VehiclePreCareerPointsConfig() = default;
    VehiclePreCareerPointsConfig(uint32_t points, std::vector<std::string> vehicles)
        : careerPointsRequired(points), vehicleToAdd(std::move(vehicles)) {}
};

class VehicleAssigmentPerCareerPoints {
public:
    static void Describe(engine::ClassBuilder<VehicleAssigmentPerCareerPoints>& c);

    std::vector<VehiclePreCareerPointsConfig> vehiclePerCareerPoints;
    VehicleAssigmentPerCareerPoints();
};

// One row of an efficiency table; efficiencies in percent, both ends inclusive.
class Limits {
public:
    static void Describe(engine::ClassBuilder<Limits>& c);

    int32_t start = 0;
    int32_t end = 0;
    int32_t value = 0;

    Limits() = default;
    Limits(int32_t start_, int32_t end_, int32_t value_) : start(start_), end(end_), value(value_) {}
};

class CareerPointsConfig {
public:
    static void Describe(engine::ClassBuilder<CareerPointsConfig>& c);

    int32_t obligationNewDistrictLimit = 10;
    float factorAreaDistictCarrier = 1.0f;
    float factorDensityDistrictCarrier = 3.0f;
    float valueWholeCityCarrier = 300.0f;
    int32_t distictNeighberCostMinFake = 10;
    int32_t distictNeighberCostMaxFake = 70;
    int32_t startingDistrictsMinRoads = 500;
    int32_t addDistrictCareerPointsThreshold = 80;
    std::vector<Limits> listLimitsEficientToCarrerPointEasy = DefaultLimits();
    std::vector<Limits> listLimitsEficientToCarrerPointNormal = DefaultLimits();
    std::vector<Limits> listLimitsEficientToCarrerPointHard = DefaultLimits();
    std::vector<Limits> listLimitsEficientToCarrerPointExpert = DefaultLimits();

    // Career points that a duty of this efficiency earns in the game in progress.
    int32_t GetCareerPointsFromEfficincy(int32_t efficincyInPrecent) const;

private:
    static std::vector<Limits> DefaultLimits();
    static int32_t GetCareerPointsFromEfficincy(const std::vector<Limits>& limits,
                                                int32_t efficincyInPrecent);
};

class DificultyConfig {
public:
    static void Describe(engine::ClassBuilder<DificultyConfig>& c);

    LevelDataDificulty dificulty = LevelDataDificulty::EASY;
    float multiplayerRemovingReputationPoint = 0.0f;
    float divineTimeToNextIncident = 0.0f;
    bool noActivePause = false;
    bool onlnyAutoSave = false;
    bool limitsIncidentsLikeUnitsCount = false;

    DificultyConfig() = default;
    DificultyConfig(LevelDataDificulty dificulty_, float multiplayerRemovingReputationPoint_,
                    float divineTimeToNextIncident_, bool noActivePause_, bool onlnyAutoSave_,
                    bool limitsIncidentsLikeUnitsCount_)
        : dificulty(dificulty_),
          multiplayerRemovingReputationPoint(multiplayerRemovingReputationPoint_),
          divineTimeToNextIncident(divineTimeToNextIncident_),
          noActivePause(noActivePause_),
          onlnyAutoSave(onlnyAutoSave_),
          limitsIncidentsLikeUnitsCount(limitsIncidentsLikeUnitsCount_) {}
};

// The difficulty records are not part of the document: the section is stored as
// an empty object and the records below are always those in force.
class DificultysConfig {
public:
    static void Describe(engine::ClassBuilder<DificultysConfig>& c);

    DificultysConfig();

    // The list's own record for the difficulty (changes to it last until the
    // configuration is reloaded), or a fallback record with a warning.
    DificultyConfig& GetDificulty(LevelDataDificulty dificulty);

private:
    std::vector<DificultyConfig> listDificultyConfig;
    DificultyConfig fallback_;
};

// One career milestone.
class CareerStage {
public:
    static void Describe(engine::ClassBuilder<CareerStage>& c);

    LevelDataCareerStage Type = LevelDataCareerStage::JUNIOR;
    std::string extraStoryModule;
    int32_t initialCareerPoints = 0;
    int32_t minToSpendCareerPoints = 0;
    std::string welcomeMail;

    CareerStage() = default;
    CareerStage(LevelDataCareerStage type, std::string storyModule, int32_t initialPoints,
                int32_t minToSpend, std::string mail)
        : Type(type),
          extraStoryModule(std::move(storyModule)),
          initialCareerPoints(initialPoints),
          minToSpendCareerPoints(minToSpend),
          welcomeMail(std::move(mail)) {}
};

class CareerConfig {
public:
    static void Describe(engine::ClassBuilder<CareerConfig>& c);
    // Made in the .cpp: its start values are code that each file making one compiled again.
    CareerConfig();

    std::vector<CareerStage> milestones{
        {LevelDataCareerStage::JUNIOR, "sm_junior_unlocking", 6, 1, "mail_start"},
        {LevelDataCareerStage::MIDDLE, "sm_middle_unlocking", 12, 9, "mail_career_startok_freegame"},
        {LevelDataCareerStage::SENIOR, "sm_senior_unlocking", 45, 25, "mail_promote_chief"},
        {LevelDataCareerStage::PRINCIPAL, "sm_principal_unlocking", 300, 25, "mail_promote_chief"},
    };
    bool forceShowCareerStages = false;
    bool unlockAllCareerStages = false;
    LevelDataCareerStage entryCareerStage = LevelDataCareerStage::MIDDLE;
};

// A calendar range (both ends at midnight) and the duty numbers it covers (both
// inclusive).
class TimeToDuty {
public:
    static void Describe(engine::ClassBuilder<TimeToDuty>& c);

    int32_t startYear = 0;
    int32_t startMonth = 0;
    int32_t startDay = 0;
    int32_t endYear = 0;
    int32_t endMonth = 0;
    int32_t endDay = 0;
    int32_t dutyStart = 0;
    int32_t dutyEnd = 0;
};

// Local date and time in 100-nanosecond ticks.
using DateTimeTicks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
using LocalDateTime = std::chrono::local_time<DateTimeTicks>;

class TimeCampaneConfig {
public:
    static void Describe(engine::ClassBuilder<TimeCampaneConfig>& c);

    std::vector<TimeToDuty> listTimeToDuty;
    std::vector<TimeToDuty> listTimeToDutyPandemic;

    TimeCampaneConfig();

    // The calendar date of a campaign duty.
    LocalDateTime GetDayFromDuty(int32_t dutyNumber) const;

    // The current local date and time.
    static LocalDateTime Now();
};

// The vehicle sets of a campaign's squads; held by neither document.
class CampaignSquadSet {
public:
    static void Describe(engine::ClassBuilder<CampaignSquadSet>& c);

    std::vector<std::string> police{"ve_polvan", "ve_polcar"};
    std::vector<std::string> medical{"ve_medvan", "ve_medvan"};
    std::vector<std::string> fire{"ve_firetruck", "ve_techtruck", "ve_firetank"};
};
