// The request for backup: the service each cause asks for, the numbers and
// sides of its answers, the opinion of a timed-out request, and a request
// that finds no place.
#include <gtest/gtest.h>

#include <map>

#include "incidents/live/IncidentElements.h"
#include "story/events/BackupEvent.h"
#include "tests/story/StoryTestSupport.h"

namespace {

using ObjectType = ManagementObject::ObjectType;
using BackupEventTest = StoryTest;

TEST_F(BackupEventTest, EachCauseAsksForItsServices) {
    const std::map<std::string, std::set<std::string>> services = {
        {"happen_riot", {"units_p"}},          {"happen_terrorists", {"units_p"}},
        {"happen_areafire", {"units_f"}},      {"happen_pandemic", {"units_m"}},
        {"happen_protests", {"units_p", "units_m"}}, {"happen_train", {"units_m", "units_f"}},
        {"happen_search", {"units_p", "units_f"}},   {"happen_blackout", {"units_p", "units_m", "units_f"}},
        {"happen_meteor", {"units_p"}}};
    for (const auto& [happen, allowed] : services) {
        std::set<std::string> seen;
        for (int i = 0; i < 60; ++i) seen.insert(BackupEvent::GetUnitsBaseOnHappen(happen));
        EXPECT_EQ(seen, allowed) << happen;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No value: happen_meteor in dictionary"));
    EXPECT_EQ(BackupEvent::GetNeededType("units_f"), ObjectType::FIRE);
    EXPECT_EQ(BackupEvent::GetNeededType("units_m"), ObjectType::MEDICAL);
    EXPECT_EQ(BackupEvent::GetNeededType("units_x"), ObjectType::POLICE);
}

TEST_F(BackupEventTest, NumbersAndSidesOfTheAnswers) {
    EXPECT_EQ(BackupEvent::GetNeededAmount("many_5"), 5);
    EXPECT_EQ(BackupEvent::GetNeededAmount("many_"), std::nullopt);
    EXPECT_EQ(BackupEvent::GetNeededAmount("many"), std::nullopt);
    EXPECT_EQ(BackupEvent::GetNeededAmount("many_x4"), std::nullopt);
    // The reference lies far out opposite the named side.
    EXPECT_EQ(BackupEvent::GetIncidentLocation("w_west"), (engine::Vector3{1000, 0, 0}));
    EXPECT_EQ(BackupEvent::GetIncidentLocation("w_north"), (engine::Vector3{0, 0, -1000}));
    EXPECT_EQ(BackupEvent::GetIncidentLocation("w_up"), (engine::Vector3{0, 0, 0}));
}

TEST_F(BackupEventTest, ATimedOutRequestCountsTheWorkLeftPerSquadAsked) {
    struct Case {
        float left;  // of 400
        int32_t opinion;
    };
    for (const Case& c : {Case{100, -21}, Case{0, -10}, Case{400, -54}}) {
        BackupEvent event(BackupEvent::kEventId, "c_op_backup", false, {});
        event.amountNeeded = 4;
        event.startingWorkAmount = 400;
        for (int i = 0; i < 4; ++i) {
            auto work = std::make_shared<IncidentPoliceWork>();
            work->workAmount = c.left / 4;
            event.onSiteItem.push_back(work);
        }
        EXPECT_EQ(event.GetAdditionalOpinion(), c.opinion) << c.left << " left";
    }
    BackupEvent nothing(BackupEvent::kEventId, "c_op_backup", false, {});
    nothing.amountNeeded = 3;
    EXPECT_EQ(nothing.GetAdditionalOpinion(), -10) << "no work switched on leaves none undone";
}

TEST_F(BackupEventTest, ARequestWithoutAPlaceFailsItsCheckUnlessTheCheckIsOff) {
    BackupEvent checked(BackupEvent::kEventId, "c_op_backup", false, {});
    EXPECT_FALSE(checked.CheckPrerequisites());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "event_backup: no border road for the request"));
    BackupEvent unchecked(BackupEvent::kNotCheckPrerequisitesId, "c_op_backup", true, {});
    EXPECT_TRUE(unchecked.CheckPrerequisites());
    EXPECT_EQ(unchecked.planedAnswered.size(), 4u);
    EXPECT_EQ(unchecked.GetCallCount(), 1);
}

}  // namespace
