/*
 * Tests the counters that Statistics keeps for incidents and the reputation it sums at the end of
 * a duty. An occurrence creates or raises the counter for its type and district; outcomes and info
 * lines then look that counter up, so an occurrence has to be notified first. Queries combine the
 * counters by incident, type or category. The reputation sums do not use the counters: they walk
 * the list of incidents removed from the map and read their opinions and scenes.
 */
#include <gtest/gtest.h>

#include "../GameStateFixture.h"
#include "model/statistics/IncidentStats.h"
#include "model/statistics/StatisticsIncident.h"

namespace {

// Answers with the fixed values it was built from. Statistics matches incidents by type and
// district, so two separate objects with equal values reach the same counter.
class FakeIncident : public IStatisticsIncident {
public:
    FakeIncident(std::string type, int64_t district, std::string name, float opinion = 0,
                 std::vector<IncidentSceneOpinion> scenes = {}, std::vector<std::string> categories = {"road"})
        : type_(std::move(type)),
          district_(district),
          name_(std::move(name)),
          opinion_(opinion),
          scenes_(std::move(scenes)),
          categories_(std::move(categories)) {}
    std::string TypeId() const override { return type_; }
    std::vector<std::string> TypeCategories() const override { return categories_; }
    int64_t DistrictId() const override { return district_; }
    std::string Name() const override { return name_; }
    float OpinionEffect() const override { return opinion_; }
    std::vector<IncidentSceneOpinion> SceneOpinions() const override { return scenes_; }

private:
    std::string type_;
    int64_t district_;
    std::string name_;
    float opinion_;
    std::vector<IncidentSceneOpinion> scenes_;
    std::vector<std::string> categories_;
};

// Fills the five lines in argument order; different numbers per line let a test see which line an
// amount landed in.
StatisticInfo Info(int billed, int dead, int hospitalized, int healed, int imprisoned) {
    StatisticInfo i;
    i.billed->value = billed;
    i.dead->value = dead;
    i.hospitalized->value = hospitalized;
    i.healed->value = healed;
    i.imprisoned->value = imprisoned;
    return i;
}

// Fire in district 3 is notified with 1 and 2 and ends at 3 occurrences, while district 4 gets a
// counter of its own. The name and categories stay those of the first incident, although fire_2
// brings the category road.
TEST(IncidentCountersTest, OccurrenceMakesOneCounterPerTypeAndDistrict) {
    Statistics s;
    FakeIncident fire("fire", 3, "fire_1", 0, {}, {"fire", "building"});
    s.NotifyIncidentOccurrence(fire, 1);
    s.NotifyIncidentOccurrence(FakeIncident("fire", 3, "fire_2"), 2);
    s.NotifyIncidentOccurrence(FakeIncident("fire", 4, "fire_3"), 1);
    ASSERT_EQ(s.incidentsStats.size(), 2u);
    const auto& first = *s.incidentsStats[0];
    EXPECT_EQ(first.incidentId, "fire_1");  // named after the incident that made it
    EXPECT_EQ(first.incidentTypeId, "fire");
    EXPECT_EQ(first.incidentTypeCategories, (std::vector<std::string>{"fire", "building"}));
    EXPECT_EQ(first.districtId, 3);
    EXPECT_EQ(first.occurrences, 3);
    EXPECT_EQ(s.GetIncidentStatsPerDistrict("fire", 4), s.incidentsStats[1]);
    EXPECT_EQ(s.GetIncidentStatsPerDistrict("fire", 5), nullptr);
    ASSERT_TRUE(first.info);
    EXPECT_EQ(first.info->stats.size(), 5u);
    EXPECT_EQ(first.info->stats[3]->id, "Healed / Assisted");
}

// The opinion is cut toward zero before it is stored: 2.9 gives 2, -3.7 gives -3 and -0.5 gives 0.
// It is added once per notification, not once per counted incident; with a count of 2, multiplying
// 2.9 first would give 5.
TEST(IncidentCountersTest, OutcomesAddTheOpinionTowardZeroAndTheirCount) {
    struct Case {
        void (Statistics::*notify)(const IStatisticsIncident&, int32_t);
        int32_t IncidentStats::*counter;
        float opinion;
        int expectedOpinion;
    } cases[] = {{&Statistics::NotifyIncidentResolved, &IncidentStats::resolved, 2.9f, 2},
                 {&Statistics::NotifyIncidentFailed, &IncidentStats::failed, -3.7f, -3},
                 {&Statistics::NotifyIncidentTimedOut, &IncidentStats::timedOut, -0.5f, 0}};
    for (const auto& c : cases) {
        Statistics s;
        FakeIncident incident("theft", 1, "theft_1", c.opinion);
        s.NotifyIncidentOccurrence(incident, 1);
        (s.*c.notify)(incident, 2);
        const IncidentStats& counter = *s.incidentsStats.at(0);
        EXPECT_EQ(counter.*c.counter, 2);
        EXPECT_EQ(counter.opinion, c.expectedOpinion) << c.opinion;
    }
}

// Without a counter for the exact type and district, a notification logs one warning, creates no
// counter and changes none. The three info notifications share the same SETSTATS label.
TEST(IncidentCountersTest, NotificationsWithoutACounterOnlyWarn) {
    struct Case {
        std::function<void(Statistics&, const IStatisticsIncident&)> notify;
        const char* warning;
    } cases[] = {
        {[](Statistics& s, const IStatisticsIncident& i) { s.NotifyIncidentResolved(i, 1); },
         "Cannot add stats for incident 'theft' at district -7 (RESOLVED)"},
        {[](Statistics& s, const IStatisticsIncident& i) { s.NotifyIncidentFailed(i, 1); },
         "Cannot add stats for incident 'theft' at district -7 (FAILED)"},
        {[](Statistics& s, const IStatisticsIncident& i) { s.NotifyIncidentTimedOut(i, 1); },
         "Cannot add stats for incident 'theft' at district -7 (TIMEOUT)"},
        {[](Statistics& s, const IStatisticsIncident& i) { s.SetIncidentStatisticInfo(i, StatisticInfo()); },
         "Cannot add stats for incident 'theft' at district -7 (SETSTATS)"},
        {[](Statistics& s, const IStatisticsIncident& i) { s.AddIncidentImprisonedInfo(i, StatisticInfo()); },
         "Cannot add stats for incident 'theft' at district -7 (SETSTATS)"},
        {[](Statistics& s, const IStatisticsIncident& i) { s.AddIncidentHospitalizedInfo(i, StatisticInfo()); },
         "Cannot add stats for incident 'theft' at district -7 (SETSTATS)"},
    };
    for (const auto& c : cases) {
        Statistics s;
        // A counter of the same type in another district does not count.
        s.NotifyIncidentOccurrence(FakeIncident("theft", 7, "t"), 1);
        // Starts after the occurrence, so that the single warning counted below belongs to the
        // notification under test.
        engine::LogCapture log;
        c.notify(s, FakeIncident("theft", -7, "theft_1", 5));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << c.warning;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        ASSERT_EQ(s.incidentsStats.size(), 1u);
        EXPECT_EQ(s.incidentsStats[0]->opinion, 0);
    }
}

// The first call fills all five lines, and the other two each add only their own: imprisoned goes
// from 5 to 10 and hospitalized from 3 to 6, while billed, dead and healed stay as they were.
TEST(IncidentCountersTest, InfoNotificationsAddAllLinesOrOnlyTheirOwn) {
    Statistics s;
    FakeIncident incident("riot", 2, "riot_1");
    s.NotifyIncidentOccurrence(incident, 1);
    const StatisticInfo one = Info(1, 2, 3, 4, 5);
    s.SetIncidentStatisticInfo(incident, one);
    s.AddIncidentImprisonedInfo(incident, one);
    s.AddIncidentHospitalizedInfo(incident, one);
    const StatisticInfo& info = *s.incidentsStats[0]->info;
    EXPECT_EQ(info.billed->value, 1);
    EXPECT_EQ(info.dead->value, 2);
    EXPECT_EQ(info.hospitalized->value, 6);
    EXPECT_EQ(info.healed->value, 4);
    EXPECT_EQ(info.imprisoned->value, 10);

    s.NotifyIncidentOccurrence(FakeIncident("riot", 3, "riot_2"), 1);
    // A new object with the same type and district finds the counter made by the line above. The
    // overall sum then joins both districts: billed 1 + 10 and imprisoned 10 + 1.
    s.SetIncidentStatisticInfo(FakeIncident("riot", 3, "riot_2"), Info(10, 0, 0, 0, 1));
    auto sum = s.GetStatisticInfo();
    EXPECT_EQ(sum->billed->value, 11);
    EXPECT_EQ(sum->imprisoned->value, 11);
    EXPECT_EQ(sum->hospitalized->value, 6);
}

// With nothing to divide by, the effectiveness queries answer 1, for unknown ids as well as for
// counters without occurrences, but the counter's own OccurrenceEfficiency answers 0.
TEST(IncidentCountersTest, QueriesAndRatiosAnswerTheirValueWithNothingToDivideBy) {
    Statistics s;
    EXPECT_EQ(s.GetIncidentEffectiveness("none"), 1.0f);
    EXPECT_EQ(s.GetTypeEffectiveness("none"), 1.0f);
    EXPECT_EQ(s.GetCategoryEffectiveness("none"), 1.0f);
    EXPECT_EQ(s.GetIncidentSolvedCount("none"), 0);
    EXPECT_EQ(s.GetIncidentCount("none"), 0);

    FakeIncident quiet("fire", 1, "fire_1", 0, {}, {"fire"});
    s.NotifyIncidentOccurrence(quiet, 0);  // a counter without occurrences
    EXPECT_EQ(s.GetIncidentEffectiveness("fire_1"), 1.0f);
    EXPECT_EQ(s.GetTypeEffectiveness("fire"), 1.0f);
    EXPECT_EQ(s.incidentsStats[0]->OccurrenceEfficiency(), 0.0f);

    FakeIncident fire("fire", 2, "fire_2", 4.5f, {}, {"fire", "building"});
    FakeIncident crash("crash", 2, "crash_1", -2, {}, {"road"});
    s.NotifyIncidentOccurrence(fire, 4);
    s.NotifyIncidentResolved(fire, 1);
    s.NotifyIncidentOccurrence(crash, 2);
    s.NotifyIncidentResolved(crash, 2);
    s.NotifyIncidentTimedOut(crash, 1);
    EXPECT_FLOAT_EQ(s.GetIncidentEffectiveness("fire_2"), 0.25f);
    // The empty counter of district 1 does not lift the type's ratio: it is 1 resolved of 4, where
    // averaging 1.0 and 0.25 would give 0.625.
    EXPECT_FLOAT_EQ(s.GetTypeEffectiveness("fire"), 0.25f);
    EXPECT_EQ(s.GetTypeOccurrences("fire"), 4);
    EXPECT_EQ(s.GetTypeResolved("crash"), 2);
    EXPECT_EQ(s.GetIncidentStatsOfType("fire").size(), 2u);
    EXPECT_FLOAT_EQ(s.GetCategoryEffectiveness("building"), 0.25f);
    EXPECT_EQ(s.GetCategoryOpinion("fire"), 4);
    // The crash opinion of -2 counts twice, once for the resolved and once for the timed out
    // notification.
    EXPECT_EQ(s.GetCategoryOpinion("road"), -4);
    EXPECT_EQ(s.NumberOfIncidentsResolved(), 3);
    // Six occurrences less three resolved leave three. The timed out incident is not subtracted as
    // well, which would leave two.
    EXPECT_EQ(s.NumberOfIncidentsUnresolved(), 3);
    EXPECT_EQ(s.NumberOfIncidentsTimedOut(), 1);
    EXPECT_FLOAT_EQ(s.incidentsStats[1]->OccurrenceEfficiency(), 0.25f);
}

using ReputationStateTest = GameStateTest;

IncidentSceneOpinion Scene(bool active, int maximum, float final, bool merged = false, bool bigFire = false) {
    IncidentSceneOpinion scene;
    scene.active = active;
    scene.maximumOpinionEffect = maximum;
    scene.finalOpinionEffect = final;
    scene.merged = merged;
    scene.bigFire = bigFire;
    return scene;
}

// Covers collected, obtainable and big fire reputation in one pass, starting from non-zero sums to
// show that the first two are added to and not replaced. The null entry must be skipped.
TEST_F(ReputationStateTest, EndOfDutySumsCollectedObtainableAndBigFires) {
    settings.bigFireBasicOpinion = 25;
    Statistics s;
    s.collectedPositivelyReputation = 1;
    s.maxReputationToGet = 2;
    auto add = [&](float opinion, std::vector<IncidentSceneOpinion> scenes) {
        s.incidentsRemovedFromMap.push_back(std::make_shared<FakeIncident>("x", 1, "x", opinion, std::move(scenes)));
    };
    // Positive effects are summed as floats before the whole part is taken.
    add(2.6f, {Scene(true, 10, 12.7f), Scene(true, 10, 8), Scene(false, 100, 100)});
    add(3.6f, {Scene(true, 5, 5, false, true)});      // big fire
    add(-4.0f, {Scene(true, 6, -1, true, true)});      // merged first scene: no big fire
    add(-1.0f, {});                                    // no scenes
    s.incidentsRemovedFromMap.push_back(nullptr);
    s.SaveActiveReputationState();
    // 2.6 + 3.6 = 6.2 gives 6, where cutting each effect first would give only 5. The negative
    // effects are left out.
    EXPECT_EQ(s.collectedPositivelyReputation, 1 + 6);
    // 12.7 exceeds its maximum of 10 and counts as 12, while 8 stays below and counts as the full
    // 10. The inactive scene adds nothing. The incident with a negative opinion still adds its
    // scene's maximum of 6.
    EXPECT_EQ(s.maxReputationToGet, 2 + 12 + 10 + 5 + 6);
    // Only the unmerged big fire counts; with the merged one the opinion would be 3.6 - 4.0 and
    // the maximum twice 25.
    EXPECT_FLOAT_EQ(s.bigFireOpinion, 3.6f);
    EXPECT_EQ(s.bigFireMaxOpinion, 25);
}

// A final effect above the maximum replaces it, rounded down and not toward zero, so -3.5 over -10
// gives -4. An effect equal to or below the maximum leaves the maximum in force. 1e30 does not fit
// the counter and stops at the largest 32-bit value.
TEST_F(ReputationStateTest, ObtainableTakesTheFinalEffectRoundedDownOnlyAboveTheMaximum) {
    struct Case {
        int maximum;
        float final;
        int added;
    } cases[] = {{10, 12.7f, 12}, {10, 8.0f, 10}, {10, 10.0f, 10}, {-10, -3.5f, -4}, {0, 1e30f, 2147483647}};
    for (const auto& c : cases) {
        Statistics s;
        s.incidentsRemovedFromMap.push_back(
            std::make_shared<FakeIncident>("x", 1, "x", 0, std::vector<IncidentSceneOpinion>{Scene(true, c.maximum, c.final)}));
        s.SumMaxDutyReputation();
        EXPECT_EQ(s.maxReputationToGet, c.added) << c.maximum << " " << c.final;
    }
}

// The sum holds pointers to the duty's own counters, so a later change to one is seen through
// both. Nothing is merged by type and district: adding the same duty twice lists its counter
// twice.
TEST(IncidentCountersTest, SummingDutiesAppendsTheSameCounters) {
    Statistics duty;
    duty.NotifyIncidentOccurrence(FakeIncident("fire", 1, "f"), 1);
    Statistics sum;
    LevelDataHelper::AddDutyTo(sum, duty);
    LevelDataHelper::AddDutyTo(sum, duty);
    ASSERT_EQ(sum.incidentsStats.size(), 2u);
    EXPECT_EQ(sum.incidentsStats[0], duty.incidentsStats[0]);
    EXPECT_EQ(sum.incidentsStats[1], duty.incidentsStats[0]);
}

}  // namespace
