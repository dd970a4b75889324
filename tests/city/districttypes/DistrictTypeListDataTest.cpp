/*
 * Checks how per-incident multipliers for district types are read from XML and applied to an
 * incident's popularity. Small inline documents go through the parser, and the resulting list is
 * asked for scaled values or inspected entry by entry. A multiplier of 0 means "none given" and
 * leaves the popularity as it was, so missing, unsupported and non-finite values all end up
 * harmless. The last test loads the packaged file through the configured paths and holds its
 * content to the same rules.
 */
#include "city/districttypes/DistrictTypeListData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/config/events/EventConfig.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "tests/app/ConfigTestSupport.h"

namespace {

std::shared_ptr<DistrictTypeListData> Read(const std::string& text) {
    // The second argument names the source in log lines, which is how the broken document's error
    // is recognised.
    return DistrictTypeListData::Read(text, "fixture");
}

TEST(DistrictTypeListData, AMultiplierScalesOnlyItsOwnDistrictType) {
    auto list = Read(R"(<districtTypes><incident id="rep_x" park="2"/><incident id="rep_y" industrial="3"/></districtTypes>)");
    ASSERT_EQ(list->IncidentsWithDistrictTypesMultiplier.size(), 2u);
    struct Case {
        const char* type;
        const char* incident;
        bool ignored;
        float expected;
    } cases[] = {
        {"park", "rep_x", false, 10.f},        // doubled in parks
        {"residential", "rep_x", false, 5.f},  // a missing attribute (0) leaves it
        {"buisness", "rep_x", false, 5.f},
        {"industrial", "rep_y", false, 15.f},
        {"park", "rep_y", false, 5.f},
        {"mixed", "rep_x", false, 5.f},        // mixed districts keep every popularity
        {"", "rep_x", false, 5.f},             // no type
        {"park", "rep_x", true, 5.f},          // ignored by the district
        {"park", "rep_other", false, 5.f},     // no entry
    };
    // Traced from popularity 5: park doubles it to 10 for rep_x, and industrial triples it to 15
    // for rep_y.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(list->ScalePopularity(c.incident, 5.f, c.type, c.ignored), c.expected)
            << c.type << " " << c.incident;
}

TEST(DistrictTypeListData, SlumsAndUnknownKeysAreNotSupported) {
    auto list = Read(R"(<districtTypes><incident id="rep_x" slums="4" park="1"/></districtTypes>)");
    const auto& entry = list->IncidentsWithDistrictTypesMultiplier.at(0);
    EXPECT_FLOAT_EQ(entry.slumsMultiplier, 4.f);  // read, but no district type selects it
    engine::LogCapture capture;
    EXPECT_EQ(entry.GetMultiplier("slums"), 0.f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "District type slums is not supported"));
    // Mixed gives 0 as well, which scaling treats as no change.
    EXPECT_EQ(entry.GetMultiplier("mixed"), 0.f);
}

TEST(DistrictTypeListData, EmptyBrokenAndNonFiniteDocuments) {
    EXPECT_TRUE(Read("<districtTypes/>")->IncidentsWithDistrictTypesMultiplier.empty());
    {
        // The inner scope ends this capture before the next one starts.
        engine::LogCapture capture;
        // A document cut off in mid-tag still yields a list, an empty one, so callers need no null
        // check here.
        EXPECT_TRUE(Read("<districtTypes><incident id=")->IncidentsWithDistrictTypesMultiplier.empty());
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "District types fixture could not be read"));
    }
    engine::LogCapture capture;
    auto list = Read(R"(<districtTypes><incident id="rep_x" park="INF" industrial="NaN" buisness="1.5"/></districtTypes>)");
    const auto& entry = list->IncidentsWithDistrictTypesMultiplier.at(0);
    EXPECT_EQ(entry.parkMultiplier, 0.f);
    EXPECT_EQ(entry.industialMultiplier, 0.f);
    EXPECT_FLOAT_EQ(entry.buisnessMultiplier, 1.5f);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "non-finite park multiplier"));
    // The infinite multiplier was stored as 0, so 2 stays 2.
    EXPECT_FLOAT_EQ(list->ScalePopularity("rep_x", 2.f, "park", false), 2.f);
}

TEST(DistrictTypeListData, ThePackagedFileNamesOnlyKnownIncidentsAndMakesTheTypesDiffer) {
    TempUserFolder user;
    ASSERT_TRUE(engine::Paths::Configure(user.path(), CONTROLROOM_DATA_DIR));
    engine::LogCapture capture;
    auto list = DistrictTypeListData::Load();
    // Reset right after loading, so that no later test reads from this temporary folder.
    engine::Paths::Reset();
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning) + capture.Count(engine::LogLevel::Error), 0u);
    ASSERT_FALSE(list->IncidentsWithDistrictTypesMultiplier.empty());
    const FloodConfig flood;
    // Incidents allowed in the file: these two, plus the building and road incidents of a default
    // flood configuration.
    std::set<std::string> named{"rep_burningcar", "rep_evacfire"};
    named.insert(flood.buildingIncidents.begin(), flood.buildingIncidents.end());
    named.insert(flood.roadIncidents.begin(), flood.roadIncidents.end());
    std::set<std::string> seen;
    for (const auto& entry : list->IncidentsWithDistrictTypesMultiplier) {
        EXPECT_TRUE(named.count(entry.incidentId)) << entry.incidentId;
        // Insert reports false for an id already in the set, which exposes a duplicate.
        EXPECT_TRUE(seen.insert(entry.incidentId).second) << "listed twice: " << entry.incidentId;
        const float park = entry.GetMultiplier("park"), industry = entry.GetMultiplier("industrial");
        // An entry with neither attribute would also fail, since both would be 0.
        EXPECT_NE(park, industry) << entry.incidentId;
    }
    // These two must be present; the flood incidents are merely allowed.
    EXPECT_TRUE(seen.count("rep_burningcar") && seen.count("rep_evacfire"));
}

}  // namespace
