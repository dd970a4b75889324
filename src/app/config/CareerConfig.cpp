/*
 * Fills the progression tables with their start values and answers three lookups on them: career
 * points for an efficiency, the record of a difficulty, and the calendar date of a duty. The
 * points and date lookups first ask a shared, replaceable source for the game in progress, which
 * decides the table they read. The lookups scan their rows in order and fall back to a fixed
 * answer when no row fits, so the order of overlapping rows matters. The rest registers the
 * members of these classes with the reflection builder.
 */
#include "app/config/CareerConfig.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "app/config/ConfigUnsigned.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"

// The source is a function-local static, made on the first call, so it can be installed or read
// during static initialization of another source file. It is returned by reference because the
// caller assigns the function into it.
SeamFn<std::optional<CareerGameState>()>& CareerGameInProgress() {
    static SeamFn<std::optional<CareerGameState>()> source{"CareerGameInProgress"};
    return source;
}

namespace {

// Folds two cases into one empty result: no source is installed, or the source itself reports no
// game. Callers need a single check.
std::optional<CareerGameState> GameInProgress() {
    auto& source = CareerGameInProgress();
    if (!source) return std::nullopt;
    return source();
}

// The arguments run start date, end date, first duty, last duty. All eight are plain ints, so the
// compiler cannot notice two that are swapped.
TimeToDuty Row(int sy, int sm, int sd, int ey, int em, int ed, int dutyStart, int dutyEnd) {
    TimeToDuty row;
    row.startYear = sy;
    row.startMonth = sm;
    row.startDay = sd;
    row.endYear = ey;
    row.endMonth = em;
    row.endDay = ed;
    row.dutyStart = dutyStart;
    row.dutyEnd = dutyEnd;
    return row;
}

LocalDateTime Midnight(int year, int month, int day) {
    using namespace std::chrono;
    // The month must be 1 to 12 for the conversion to be defined. A day past the end of its month
    // runs on into the next one: 30 February 2020 becomes 1 March.
    const local_days d{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                       std::chrono::day{static_cast<unsigned>(day)}};
    // Going from days to 100-nanosecond ticks loses nothing; one day is 864,000,000,000 ticks.
    return time_point_cast<DateTimeTicks>(d);
}

}  // namespace

// The rows are written in ascending order of points, from 1 to 539, and nothing here sorts them,
// so a new row belongs at its place in that order. Repeats within a row are kept: the row for 129
// points names ve_medbike twice.
VehicleAssigmentPerCareerPoints::VehicleAssigmentPerCareerPoints()
    : vehiclePerCareerPoints{
          {1, {"ve_polcar", "ve_polvan", "ve_medvan", "ve_medtrans", "ve_firetruck"}},
          {6, {"ve_polcar", "ve_techtruck"}},
          {13, {"ve_medvan", "ve_firetruck"}},
          {15, {"ve_polcar", "ve_polbike", "ve_medbike", "ve_techtruck"}},
          {19, {"ve_polbike", "ve_firevan"}},
          {22, {"ve_polcar", "ve_medvan", "ve_firetank"}},
          {32, {"ve_polvan", "ve_medcar"}},
          {43, {"ve_swatvan", "ve_polcannon", "ve_medheli", "ve_ladder"}},
          {54, {"ve_polcar", "ve_medvan", "ve_firetruck"}},
          {65, {"ve_polvan", "ve_medtrans", "ve_techtruck"}},
          {75, {"ve_polcar", "ve_medvan", "ve_firetruck"}},
          {86, {"ve_speedcar", "ve_medtrans", "ve_techtruck"}},
          {97, {"ve_polvan", "ve_medcar"}},
          {108, {"ve_polheli", "ve_medvan"}},
          {119, {"ve_polcar", "ve_medtrans", "ve_fireheli"}},
          {129, {"ve_polcar", "ve_medbike", "ve_medbike"}},
          {140, {"ve_polcar", "ve_medvan", "ve_firetruck"}},
          {151, {"ve_polvan", "ve_medvan"}},
          {162, {"ve_swatvan", "ve_medtrans", "ve_firetruck"}},
          {172, {"ve_polcar"}},
          {183, {"ve_polcar", "ve_medvan", "ve_techtruck"}},
          {194, {"ve_polvan", "ve_medvan"}},
          {205, {"ve_polpickup", "ve_medtrans", "ve_firetruck"}},
          {216, {"ve_polcar", "ve_medcar"}},
          {237, {"ve_polcar", "ve_medvan", "ve_firetruck"}},
          {259, {"ve_polvan", "ve_medvan"}},
          {302, {"ve_unmarked", "ve_medtrans", "ve_techtruck"}},
          {345, {"ve_polcar", "ve_medcar"}},
          {410, {"ve_polcar", "ve_medheli", "ve_firetruck"}},
          {474, {"ve_polcar", "ve_medvan"}},
          {539, {"ve_polhelibig", "ve_medtrans", "ve_firetruck"}},
      } {}

std::vector<Limits> CareerPointsConfig::DefaultLimits() {
    // All four difficulty tables start from these rows, so an efficiency earns the same on every
    // difficulty until one of the tables is changed.
    return {{0, 50, 0}, {50, 70, 1}, {70, 90, 2}, {90, 100, 3}};
}

// Picks the table by the difficulty of the game in progress and leaves the search to the static
// overload. Without a game it logs an error and earns 0, which a caller cannot tell from a duty
// that earned nothing.
int32_t CareerPointsConfig::GetCareerPointsFromEfficincy(int32_t efficincyInPrecent) const {
    const auto game = GameInProgress();
    if (!game) {
        engine::Log::Error("level data is null");
        return 0;
    }
    switch (game->dificulty) {
        case LevelDataDificulty::EASY:
            return GetCareerPointsFromEfficincy(listLimitsEficientToCarrerPointEasy, efficincyInPrecent);
        case LevelDataDificulty::NORMAL:
            return GetCareerPointsFromEfficincy(listLimitsEficientToCarrerPointNormal, efficincyInPrecent);
        case LevelDataDificulty::HARD:
            return GetCareerPointsFromEfficincy(listLimitsEficientToCarrerPointHard, efficincyInPrecent);
        case LevelDataDificulty::EXPERT:
            return GetCareerPointsFromEfficincy(listLimitsEficientToCarrerPointExpert, efficincyInPrecent);
    }
    // Reached only by a difficulty value outside the four cases.
    return 0;
}

int32_t CareerPointsConfig::GetCareerPointsFromEfficincy(const std::vector<Limits>& limits,
                                                         int32_t efficincyInPrecent) {
    // From the last row, so a shared boundary belongs to the later band.
    for (auto it = limits.rbegin(); it != limits.rend(); ++it) {
        // With the default rows, 70 fits both 50-70 and 70-90; the backward search meets 70-90
        // first and returns 2. In the same way 90 returns 3 and 50 returns 1.
        if (it->start <= efficincyInPrecent && efficincyInPrecent <= it->end) return it->value;
    }
    // An efficiency outside all rows, or an empty table, earns 0.
    return 0;
}

DificultysConfig::DificultysConfig()
    : listDificultyConfig{
          {LevelDataDificulty::EASY, 0.5f, 0.5f, false, false, false},
          {LevelDataDificulty::NORMAL, 1.0f, 1.0f, false, false, false},
          {LevelDataDificulty::HARD, 2.0f, 1.4f, false, false, false},
          {LevelDataDificulty::EXPERT, 4.0f, 1.6f, true, true, true},
      } {}

// Returns a reference into the list, so a caller's change is seen by later lookups of the same
// difficulty. The first matching record wins.
DificultyConfig& DificultysConfig::GetDificulty(LevelDataDificulty dificulty) {
    for (auto& record : listDificultyConfig) {
        if (record.dificulty == dificulty) return record;
    }
    engine::Log::Warning("something wrong geting DificultyConfig");
    // The fallback is written anew on each miss, so changes made through an earlier fallback
    // reference are lost. It is a member because the returned reference must outlive the call.
    fallback_ = DificultyConfig(LevelDataDificulty::EASY, 1.0f, 0.8f, false, false, true);
    return fallback_;
}

// Neighbouring rows of the ordinary calendar share a date but not a duty: duty 8 ends the first
// row on 21 June and duty 9 starts the second on the same day. The pandemic calendar is cut
// differently, with gaps between some dates and with duty 27 in two rows.
TimeCampaneConfig::TimeCampaneConfig()
    : listTimeToDuty{
          Row(2020, 3, 20, 2020, 6, 21, 0, 8),
          Row(2020, 6, 21, 2020, 9, 22, 9, 16),
          Row(2020, 9, 22, 2020, 12, 21, 17, 24),
          Row(2020, 12, 21, 2021, 3, 20, 25, 32),
      },
      listTimeToDutyPandemic{
          Row(2020, 3, 20, 2020, 6, 21, 0, 8),
          Row(2020, 6, 30, 2020, 9, 22, 9, 16),
          Row(2020, 9, 22, 2020, 10, 31, 17, 22),
          Row(2020, 11, 1, 2020, 11, 30, 23, 27),
          Row(2020, 12, 1, 2021, 3, 20, 27, 37),
      } {}

LocalDateTime TimeCampaneConfig::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // The whole seconds serve only to look up the zone offset; the result below is built from the
    // unrounded time and keeps its fraction.
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The offset is the one in force at this moment, daylight saving included.
    const auto offset = std::chrono::seconds(local.tm_gmtoff);
    return LocalDateTime{time_point_cast<DateTimeTicks>(now).time_since_epoch() + offset};
}

// Finds the row that holds the duty and places the duty in proportion between the row's two dates,
// so the first duty falls on the start date and the last on the end date. The result can have a
// time of day. Duty 4 of the ordinary calendar is halfway through 0 to 8, so it lies 46.5 of 93
// days after 20 March 2020: 5 May at noon.
LocalDateTime TimeCampaneConfig::GetDayFromDuty(int32_t dutyNumber) const {
    // Both ends start as the current time, so a duty that no row covers gets a difference of zero
    // and the answer is now.
    LocalDateTime start = Now();
    LocalDateTime end = start;
    const auto game = GameInProgress();
    // Without a game in progress the ordinary calendar applies.
    const auto& table = (game && game->dlcPandemic) ? listTimeToDutyPandemic : listTimeToDuty;

    double t = 1.0;
    bool found = false;
    for (const auto& row : table) {
        if (row.dutyStart <= dutyNumber && dutyNumber <= row.dutyEnd) {
            start = Midnight(row.startYear, row.startMonth, row.startDay);
            end = Midnight(row.endYear, row.endMonth, row.endDay);
            // At least 1, so a row covering a single duty does not divide by zero; its duty gets
            // the start date.
            const int32_t span = row.dutyEnd - row.dutyStart > 1 ? row.dutyEnd - row.dutyStart : 1;
            t = static_cast<double>(dutyNumber - row.dutyStart) / static_cast<double>(span);
            found = true;
            // The first matching row wins. In the pandemic calendar duty 27 is therefore the end
            // of the 23-27 row, 30 November, and not the start of the 27-37 row.
            break;
        }
    }
    if (!found) engine::Log::Warning("not fin go time for this duty");

    t = std::clamp(t, 0.0, 1.0);
    const double delta = static_cast<double>((end - start).count()) * t;
    // A season is about 8e13 ticks, well within what a double holds exactly, so only the fraction
    // of a tick is cut off.
    return start + DateTimeTicks(static_cast<int64_t>(std::trunc(delta)));
}

// ---- registry ----------------------------------------------------------------

void VehiclePreCareerPointsConfig::Describe(engine::ClassBuilder<VehiclePreCareerPointsConfig>& c) {
    c.field("careerPointsRequired", &VehiclePreCareerPointsConfig::careerPointsRequired);
    c.field("vehicleToAdd", &VehiclePreCareerPointsConfig::vehicleToAdd);
}

void VehicleAssigmentPerCareerPoints::Describe(engine::ClassBuilder<VehicleAssigmentPerCareerPoints>& c) {
    c.field("vehiclePerCareerPoints", &VehicleAssigmentPerCareerPoints::vehiclePerCareerPoints);
}

void Limits::Describe(engine::ClassBuilder<Limits>& c) {
    c.field("start", &Limits::start);
    c.field("end", &Limits::end);
    c.field("value", &Limits::value);
}

// The strings follow the members' own spelling, unusual ones included. They are the registered
// names, so correcting one here alone gives the setting a different name.
void CareerPointsConfig::Describe(engine::ClassBuilder<CareerPointsConfig>& c) {
    c.field("obligationNewDistrictLimit", &CareerPointsConfig::obligationNewDistrictLimit);
    c.field("factorAreaDistictCarrier", &CareerPointsConfig::factorAreaDistictCarrier);
    c.field("factorDensityDistrictCarrier", &CareerPointsConfig::factorDensityDistrictCarrier);
    c.field("valueWholeCityCarrier", &CareerPointsConfig::valueWholeCityCarrier);
    c.field("distictNeighberCostMinFake", &CareerPointsConfig::distictNeighberCostMinFake);
    c.field("distictNeighberCostMaxFake", &CareerPointsConfig::distictNeighberCostMaxFake);
    c.field("startingDistrictsMinRoads", &CareerPointsConfig::startingDistrictsMinRoads);
    c.field("addDistrictCareerPointsThreshold", &CareerPointsConfig::addDistrictCareerPointsThreshold);
    c.field("listLimitsEficientToCarrerPointEasy", &CareerPointsConfig::listLimitsEficientToCarrerPointEasy);
    c.field("listLimitsEficientToCarrerPointNormal", &CareerPointsConfig::listLimitsEficientToCarrerPointNormal);
    c.field("listLimitsEficientToCarrerPointHard", &CareerPointsConfig::listLimitsEficientToCarrerPointHard);
    c.field("listLimitsEficientToCarrerPointExpert", &CareerPointsConfig::listLimitsEficientToCarrerPointExpert);
}

void DificultyConfig::Describe(engine::ClassBuilder<DificultyConfig>& c) {
    c.field("dificulty", &DificultyConfig::dificulty);
    c.field("multiplayerRemovingReputationPoint", &DificultyConfig::multiplayerRemovingReputationPoint);
    c.field("divineTimeToNextIncident", &DificultyConfig::divineTimeToNextIncident);
    c.field("noActivePause", &DificultyConfig::noActivePause);
    c.field("onlnyAutoSave", &DificultyConfig::onlnyAutoSave);
    c.field("limitsIncidentsLikeUnitsCount", &DificultyConfig::limitsIncidentsLikeUnitsCount);
}

// The builder is left untouched and the cast only marks the parameter as used.
void DificultysConfig::Describe(engine::ClassBuilder<DificultysConfig>& c) {
    (void)c;
}

void CareerStage::Describe(engine::ClassBuilder<CareerStage>& c) {
    c.field("Type", &CareerStage::Type);
    c.field("extraStoryModule", &CareerStage::extraStoryModule);
    c.field("initialCareerPoints", &CareerStage::initialCareerPoints);
    c.field("minToSpendCareerPoints", &CareerStage::minToSpendCareerPoints);
    c.field("welcomeMail", &CareerStage::welcomeMail);
}

CareerConfig::CareerConfig() = default;

void CareerConfig::Describe(engine::ClassBuilder<CareerConfig>& c) {
    c.field("milestones", &CareerConfig::milestones);
    c.field("forceShowCareerStages", &CareerConfig::forceShowCareerStages);
    c.field("unlockAllCareerStages", &CareerConfig::unlockAllCareerStages);
    c.field("entryCareerStage", &CareerConfig::entryCareerStage);
}

void TimeToDuty::Describe(engine::ClassBuilder<TimeToDuty>& c) {
    c.field("startYear", &TimeToDuty::startYear);
    c.field("startMonth", &TimeToDuty::startMonth);
    c.field("startDay", &TimeToDuty::startDay);
    c.field("endYear", &TimeToDuty::endYear);
    c.field("endMonth", &TimeToDuty::endMonth);
    c.field("endDay", &TimeToDuty::endDay);
    c.field("dutyStart", &TimeToDuty::dutyStart);
    c.field("dutyEnd", &TimeToDuty::dutyEnd);
}

// Both calendars are registered whole, so their rows can differ from the constructor's.
// GetDayFromDuty makes no check that rows are ordered or free of gaps.
void TimeCampaneConfig::Describe(engine::ClassBuilder<TimeCampaneConfig>& c) {
    c.field("listTimeToDuty", &TimeCampaneConfig::listTimeToDuty);
    c.field("listTimeToDutyPandemic", &TimeCampaneConfig::listTimeToDutyPandemic);
}

void CampaignSquadSet::Describe(engine::ClassBuilder<CampaignSquadSet>& c) {
    c.field("police", &CampaignSquadSet::police);
    c.field("medical", &CampaignSquadSet::medical);
    c.field("fire", &CampaignSquadSet::fire);
}
