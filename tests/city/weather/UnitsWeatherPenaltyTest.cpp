/*
 * Checks how weather stops and frees units. A forecast sample becomes a list of conditions, these
 * are compared with a vehicle type's thresholds, and the result either changes units or merely
 * predicts a stop. The first tests use hand-made forecasts and types. The later ones load the
 * packaged vehicles and climates, to show that the thresholds fit the weather the generator really
 * draws. Those go through the shared content object, so they clear it before loading and again at
 * the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "city/weather/UnitsWeatherPenalty.h"
#include "app/config/world/WeatherConfig.h"
#include "city/weather/WeatherForecastGenerator.h"
#include "foundation/random/RandomSource.h"
#include "mapdata/districts/DistrictsData.h"
#include "engine/log/Log.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/WeatherForecast.h"

namespace {

// A unit stopped by a set of reasons; it moves again when none is left.
struct FakeUnit : IWeatherUnit {
    // Left null, this is a unit without a vehicle type, which the evaluation has to skip.
    const VehicleType* type = nullptr;
    // Two separate reasons to stand still. Freeing from weather clears just the first, so a unit
    // held by the other stays immobilized.
    bool weather = false, other = false;
    // Keeps the order of the calls, since a stop after a free ends differently from a free after a
    // stop.
    std::vector<std::string> calls;
    const VehicleType* WeatherVehicleType() const override { return type; }
    bool IsImmobilized() const override { return weather || other; }
    void MakeImmobileByWeather() override {
        weather = true;
        calls.push_back("stop");
    }
    void MakeMobileFromWeather() override {
        weather = false;
        calls.push_back("free");
    }
};

// Fills twelve equal samples, so any index from 0 to 11 gives the same answer until a test changes
// one. The snow flag also brings the temperature down to -5.
WeatherForecast Forecast(float wind, float precipitation, bool snow) {
    WeatherForecast f;
    f.temperature.assign(12, snow ? -5.0f : 5.0f);
    f.windSpeed.assign(12, wind);
    f.precipitation.assign(12, precipitation);
    f.windDir.assign(12, 0.0f);
    f.clouds.assign(12, 50.0f);
    f.storm.assign(12, false);
    f.changeRainToSnow = snow;
    return f;
}

TEST(UnitsWeatherPenalty, ConditionsOfASample) {
    WeatherForecast rainy = Forecast(7, 3, false);
    // Only sample 4 differs from the general 7, so the 11 expected below proves that the requested
    // sample was read.
    rainy.windSpeed[4] = 11;
    auto c = UnitsWeatherPenalty::GetConditions(rainy, 4);
    EXPECT_EQ(c, (UnitsWeatherPenalty::Conditions{{IncidentTagType::Wind, 11.0f}, {IncidentTagType::Rain, 3.0f}}));
    // The same 3 of precipitation is now reported as Snow instead of Rain: the forecast's flag
    // picks the tag, and the two do not appear together.
    c = UnitsWeatherPenalty::GetConditions(Forecast(7, 3, true), 0);
    EXPECT_EQ(c, (UnitsWeatherPenalty::Conditions{{IncidentTagType::Wind, 7.0f}, {IncidentTagType::Snow, 3.0f}}));
    // A weather time outside the forecast gives no conditions.
    for (int time : {-1, 12, 40}) EXPECT_TRUE(UnitsWeatherPenalty::GetConditions(rainy, time).empty()) << time;
}

// A threshold acts only if its condition occurs in the sample. At or above it the unit is stopped;
// below it a unit that is immobilized gets freed, and a mobile one gets no call. A missing
// condition changes nothing: under rain, a Snow threshold neither stops a unit nor lifts an
// earlier stop.
TEST(UnitsWeatherPenalty, EvaluationTable) {
    struct Case {
        const char* name;
        // A map, so thresholds are visited in key order and not as written in the case. The case
        // that frees and then stops depends on it.
        std::map<IncidentTagType, float> thresholds;
        WeatherForecast forecast;
        // The unit's state before the pass: held by weather, held by something else.
        bool weatherBefore, otherBefore;
        std::vector<std::string> calls;
        bool immobilizedAfter;
    } cases[] = {
        {"equality immobilises", {{IncidentTagType::Wind, 10}}, Forecast(10, 0, false), false, false, {"stop"}, true},
        {"below frees nothing that is mobile", {{IncidentTagType::Wind, 10}}, Forecast(9, 0, false), false, false, {}, false},
        {"snow-only threshold ignores rain", {{IncidentTagType::Snow, 1}}, Forecast(0, 50, false), false, false, {}, false},
        {"earlier snow stop stays under rain", {{IncidentTagType::Snow, 1}}, Forecast(0, 50, false), true, false, {}, true},
        {"snow threshold reached", {{IncidentTagType::Snow, 1}}, Forecast(0, 1, true), false, false, {"stop"}, true},
        {"flood stop survives freeing from weather", {{IncidentTagType::Wind, 10}}, Forecast(2, 0, false), false, true,
         {"free"}, true},
        {"weather stop is lifted", {{IncidentTagType::Wind, 10}}, Forecast(2, 0, false), true, false, {"free"}, false},
        // Rain comes first in the map: it frees the unit, then wind stops it again.
        {"freed then stopped in one pass", {{IncidentTagType::Rain, 5}, {IncidentTagType::Wind, 10}},
         Forecast(12, 1, false), true, false, {"free", "stop"}, true},
        {"hot and cold thresholds are ignored", {{IncidentTagType::Hot, 0}, {IncidentTagType::Cold, 0}},
         Forecast(50, 50, false), false, false, {}, false},
    };
    for (Case& c : cases) {
        VehicleType type;
        type.ImmobilizedBy = c.thresholds;
        FakeUnit unit;
        unit.type = &type;
        unit.weather = c.weatherBefore;
        unit.other = c.otherBefore;
        // Two cases traced: with rain 1 against 5 the unit is freed, then wind 12 against 10 stops
        // it again. With wind 2 against 10 and another reason set, the free call is made because
        // the unit is immobilized, but it remains so.
        UnitsWeatherPenalty::Evaluate({&unit}, c.forecast, 3);
        EXPECT_EQ(unit.calls, c.calls) << c.name;
        EXPECT_EQ(unit.IsImmobilized(), c.immobilizedAfter) << c.name;
    }
}

TEST(UnitsWeatherPenalty, UnitsWithoutVehicleTypeAreSkipped) {
    FakeUnit none;
    // Covers both a unit without a type and a null entry in the list. The values of 99 make sure
    // that mild weather is not the reason for the missing calls.
    UnitsWeatherPenalty::Evaluate({&none, nullptr}, Forecast(99, 99, false), 0);
    EXPECT_TRUE(none.calls.empty());
}

TEST(UnitsWeatherPenalty, WillBeImmobilized) {
    VehicleType type;
    type.ImmobilizedBy = {{IncidentTagType::Wind, 10}};
    WeatherForecast f = Forecast(4, 0, false);
    // One sample reaches the threshold: index 5 has wind 4 and passes, index 6 has 10 and is held,
    // as equality counts. Index 12 is outside the forecast and holds nothing.
    f.windSpeed[6] = 10;
    EXPECT_FALSE(UnitsWeatherPenalty::WillBeImmobilized(&f, 5, type));
    EXPECT_TRUE(UnitsWeatherPenalty::WillBeImmobilized(&f, 6, type));
    EXPECT_FALSE(UnitsWeatherPenalty::WillBeImmobilized(&f, 12, type));
    engine::LogCapture log;
    // A missing forecast is answered with false and a log entry, so it looks like harmless weather
    // to the caller.
    EXPECT_FALSE(UnitsWeatherPenalty::WillBeImmobilized(nullptr, 0, type));
    EXPECT_TRUE(log.Contains("Weather forecast is null"));
}

// The packaged thresholds are in the conditions' own units (wind in m/s): an
// ordinary windy day holds no vehicle, a storm holds every boat and aircraft.
TEST(UnitsWeatherPenalty, PackagedWindThresholdsAreMetresPerSecond) {
    GameContent& c = GameContent::instance();
    // The content object is shared by the whole process, so types left by an earlier test must go
    // before the packaged ones are loaded.
    c.Clear();
    c.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
    c.LoadAllTypes();
    ASSERT_FALSE(c.GetAllVehicles().empty());
    // The windiest packaged month (3.4 m/s) at the generator's highest multiplier (1.5).
    const WeatherForecast breezy = Forecast(5.1f, 0, false);
    // Like the breezy forecast it has no precipitation, so wind alone decides in both.
    const WeatherForecast storm = Forecast(25, 0, false);
    // Counts the types with a wind threshold. Without the check after the loop, data with no such
    // threshold at all would pass the storm test unnoticed.
    int windHeld = 0;
    for (const auto& type : c.GetAllVehicles()) {
        EXPECT_FALSE(UnitsWeatherPenalty::WillBeImmobilized(&breezy, 0, *type)) << type->Id;
        if (type->ImmobilizedBy.count(IncidentTagType::Wind)) {
            ++windHeld;
            EXPECT_TRUE(UnitsWeatherPenalty::WillBeImmobilized(&storm, 0, *type)) << type->Id;
        }
        // Together with the storm check above, this means that the storm holds each water vehicle.
        if (type->IsWaterVehicle()) { EXPECT_TRUE(type->ImmobilizedBy.count(IncidentTagType::Wind)) << type->Id; }
    }
    EXPECT_GT(windHeld, 0);
    c.Clear();
}

// The packaged precipitation thresholds against the packaged climates, played
// through the generator as duties draw them (every month, day and night): a
// wet duty stops the light vehicles some of the time and the heavy ones in its
// worst hours, but never holds every first-duty vehicle of a service for the
// whole duty, which left the city with no service at all.
TEST(UnitsWeatherPenalty, PackagedPrecipitationStopsSomeVehiclesSomeOfTheTime) {
    GameContent& c = GameContent::instance();
    c.Clear();
    c.resourceReader = GameContent::PackagedReader(CONTROLROOM_DATA_DIR);
    c.LoadAllTypes();
    using Service = ManagementObject::ObjectType;
    // The road vehicles a new game's squads drive (unlocked from the start).
    std::map<Service, std::vector<const VehicleType*>> firstDuty;
    for (const auto& type : c.GetAllVehicles())
        if ((type->Terrain == "road" || type->Terrain == "offroad") && type->UnlockOnDuty <= 1 &&
            (type->Type == Service::POLICE || type->Type == Service::MEDICAL || type->Type == Service::FIRE))
            firstDuty[type->Type].push_back(type.get());
    // A service gets its key with its first matching vehicle, so three keys mean that none of the
    // three lists is empty. The pointers in them are valid only until the content is cleared at
    // the end.
    ASSERT_EQ(firstDuty.size(), 3u);
    // The flag says which kind of wet duty is counted for the city: those with snow or those with
    // rain.
    struct City {
        const char* name;
        bool snow;
    };
    for (const City city : {City{"liechtenstein", true}, City{"monaco", false}}) {
        std::ifstream file(std::string(CONTROLROOM_DATA_DIR) + "/BuiltinMaps/DistrictsData/" + city.name + ".json");
        std::stringstream text;
        text << file.rdbuf();
        std::shared_ptr<DistrictsData> districts = DistrictsData::FromJson(text.str());
        ASSERT_TRUE(districts) << city.name;
        const WeatherForecastGenerator generator(districts->climate, WeatherGeneration{});
        // Seeded anew for each city, so the draws repeat from run to run and do not depend on the
        // city handled before.
        GameRandom::SeedDefault(7);
        // Counted per city, so a mild climate cannot hide a harsh one.
        int wetDuties = 0, dutiesStoppingSome = 0, stoppedSamples = 0, samples = 0;
        for (int month = 1; month <= 12; ++month)
            for (const bool day : {true, false})
                for (int draw = 0; draw < 60; ++draw) {
                    const std::shared_ptr<WeatherForecast> f = generator.Generate(month, day);
                    // Of the 12 * 2 * 60 = 1440 forecasts per city, dry ones and those with the
                    // other kind of precipitation are left out, as they would dilute the shares
                    // checked below.
                    if (f->changeRainToSnow != city.snow ||
                        std::none_of(f->precipitation.begin(), f->precipitation.end(), [](float p) { return p > 0; }))
                        continue;
                    ++wetDuties;
                    bool stoppedSome = false;
                    for (const auto& [service, types] : firstDuty) {
                        int serviceStopped = 0;
                        for (int t = 0; t < 12; ++t) {
                            // Vehicles of this service held in this one sample. With two of three
                            // held the service still runs; only three of three adds to its stopped
                            // samples.
                            int held = 0;
                            for (const VehicleType* type : types) {
                                const bool stopped = UnitsWeatherPenalty::WillBeImmobilized(f.get(), t, *type);
                                // The bool adds as 0 or 1.
                                held += stopped;
                                stoppedSamples += stopped;
                                ++samples;
                            }
                            stoppedSome = stoppedSome || held > 0;
                            serviceStopped += held == static_cast<int>(types.size());
                        }
                        // Eleven stopped samples are still accepted; twelve would mean the service
                        // never had a vehicle able to drive.
                        EXPECT_LT(serviceStopped, 12) << city.name << " month " << month << ": "
                                                      << ObjectTypeName(service) << " held all duty";
                    }
                    dutiesStoppingSome += stoppedSome;
                }
        // Guards the ratios below, which would say little with only a handful of wet duties.
        ASSERT_GT(wetDuties, 20) << city.name;
        // Some wet duties stop something, and most vehicle-hours still drive.
        EXPECT_GT(dutiesStoppingSome, wetDuties / 10) << city.name;
        // At least one wet duty must stop nothing at all.
        EXPECT_LT(dutiesStoppingSome, wetDuties) << city.name;
        // Less than a third of the vehicle samples may be held: of 300, 99 pass and 100 fail.
        // Multiplying avoids the rounding of an integer division.
        EXPECT_LT(stoppedSamples * 3, samples) << city.name;
    }
    c.Clear();
}

TEST(UnitsWeatherPenalty, DefaultListsNoUnit) {
    // Setting null must still leave a usable unit source behind, one that lists nothing, so
    // callers can ask for units without a check.
    WeatherServices::SetUnits(nullptr);
    EXPECT_TRUE(WeatherServices::Units().DutyUnits().empty());
}

}  // namespace
