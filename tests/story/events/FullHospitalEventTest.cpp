// The hospital closure: which hospitals close (never the first one, so a
// patient always has a hospital), that the choice is the same on every run,
// and the end variant opening them again when its duty ends.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "city/area/CityArea.h"
#include "foundation/random/RandomSource.h"
#include "model/duty/GameManager.h"
#include "story/events/FullHospitalEvent.h"
#include "tests/story/PackagedCalls.h"
#include "tests/story/StoryTestSupport.h"
#include "tests/story/events/HospitalsPOI.h"

namespace {

using storytest::HospitalsPOI;

// Each test gets an empty city, which it fills with MakeHospitalCity. The closing in force is
// static state of FullHospitalEvent, so it is cleared both before and after a test; otherwise a
// closing from one test would keep the next from closing anything.
class FullHospitalEventTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        calls.current.reset();
        cityObject = engine::GameObject::Create("city");
        city = cityObject->AddComponent<CityArea>();
        // Start hands the event no city, so the one under test is put in this global handle, which
        // TearDown empties again.
        LevelDataHelper::cityArea = city->SharedHandle();
        FullHospitalEvent::CleanStatic();
    }
    void TearDown() override {
        FullHospitalEvent::CleanStatic();
        LevelDataHelper::cityArea.reset();
        StoryTest::TearDown();
    }
    // Starts the event without running its queue, so the actions it queued can still be counted
    // afterwards.
    std::shared_ptr<FullHospitalEvent> Start(const char* id, bool start, bool continue2) {
        auto event = std::make_shared<FullHospitalEvent>(id, start, continue2);
        event->StartEvent();
        return event;
    }
    // Positions can be compared between two cities built alike, where the hospital objects
    // themselves differ.
    static std::vector<engine::Vector3> Points(const std::vector<std::shared_ptr<IObjectOnMap>>& objects) {
        std::vector<engine::Vector3> out;
        for (const auto& o : objects) out.push_back(o->GetPoint());
        return out;
    }

    engine::Handle<engine::GameObject> cityObject;
    CityArea* city = nullptr;
};

TEST_F(FullHospitalEventTest, TheFirstHospitalStaysOpenAndTheSecondCloses) {
    struct Case {
        std::vector<int> perDistrict;
        std::size_t closed;
    };
    // One hospital: nothing closes. Two in two districts: the second one.
    for (const Case& c : {Case{{1}, 0}, Case{{1, 1}, 1}, Case{{0, 1, 1}, 1}}) {
        // A closing still in force would make the next case's start close nothing.
        FullHospitalEvent::CleanStatic();
        city->Districts.clear();
        auto providers = storytest::MakeHospitalCity(*cityObject, *city, c.perDistrict);
        // Looked up before the start, which takes hospitals out of these lists. Districts without
        // one are skipped: for {0, 1, 1} the first hospital is in the second district, and the one
        // that closes is in the third.
        const std::shared_ptr<IObjectOnMap> first = [&] {
            for (const auto& p : providers)
                if (!p->hospitals.empty()) return p->hospitals.front();
            return std::shared_ptr<IObjectOnMap>();
        }();
        auto event = Start(FullHospitalEvent::kStart2EventId, true, true);
        EXPECT_EQ(event->hospitalsDelete.size(), c.closed) << c.perDistrict.size() << " districts";
        for (const auto& h : event->hospitalsDelete) EXPECT_NE(h, first) << "the first hospital never closes";
        std::size_t open = 0;
        // A closed hospital has left its provider's list, so what is left in the lists is open:
        // for {1, 1} that is 2 - 1 = 1.
        for (const auto& p : providers) open += p->hospitals.size();
        EXPECT_GE(open, 1u) << "a patient always has a hospital";
        // Holds for the single hospital as well: a start that closes nothing is still the event in
        // force.
        EXPECT_EQ(FullHospitalEvent::fullHospitalEvent(), event);
    }
}

TEST_F(FullHospitalEventTest, ANeighbourClosesWithItsHospitalAndTheChoiceRepeatsOnEveryRun) {
    // Three hospitals one unit apart: the second closes, the third (within
    // 1.3 of it) closes with it, whatever it drew.
    auto providers = storytest::MakeHospitalCity(*cityObject, *city, {3, 4});
    // Positions are copied before anything closes. Indexes 0 to 2 are the first district's
    // hospitals at x 10, 11 and 12, and 3 to 6 the second's at 110 to 113.
    const std::vector<engine::Vector3> all = [&] {
        std::vector<engine::Vector3> points = Points(providers[0]->hospitals);
        for (const auto& p : Points(providers[1]->hospitals)) points.push_back(p);
        return points;
    }();
    auto first = Start(FullHospitalEvent::kStart2EventId, true, true);
    const std::vector<engine::Vector3> chosen = Points(first->hospitalsDelete);
    // Only the first two entries are fixed by the layout; the list may be longer, so a minimum is
    // asserted before they are read.
    ASSERT_GE(chosen.size(), 2u);
    EXPECT_EQ(chosen[0], all[2]) << "the neighbour is listed before the closed one";
    EXPECT_EQ(chosen[1], all[1]);
    // This hospital is also one unit from the closed one at x 11, yet it stays because it is the
    // first.
    EXPECT_EQ(providers[0]->hospitals.front()->GetPoint(), all[0]);

    // A second start while the first is in force closes nothing more.
    auto again = Start(FullHospitalEvent::kStart2EventId, true, true);
    EXPECT_TRUE(again->hospitalsDelete.empty());

    // Another run after other draws: the same hospitals.
    FullHospitalEvent::CleanStatic();
    city->Districts.clear();
    providers = storytest::MakeHospitalCity(*cityObject, *city, {3, 4});
    // Moves the shared random source on by 17 draws; a choice that depended on its position could
    // now come out differently.
    for (int i = 0; i < 17; ++i) GameRandom::Shared().Value();
    EXPECT_EQ(Points(Start(FullHospitalEvent::kStart2EventId, true, true)->hospitalsDelete), chosen);
}

TEST_F(FullHospitalEventTest, TheEndVariantReopensAtTheDutysEndAndWarnsWithoutAClosing) {
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto providers = storytest::MakeHospitalCity(*cityObject, *city, {1, 1});
    // No closing is in force yet, so at the duty's end this event has nothing to reopen and logs
    // the warning.
    auto lonelyEnd = Start(FullHospitalEvent::kEndEventId, false, true);
    manager->DutyEnded.Invoke();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "fullHospitalEvent shoud not be null"));

    auto closing = Start(FullHospitalEvent::kStartEventId, true, false);
    ASSERT_EQ(closing->hospitalsDelete.size(), 1u);
    EXPECT_TRUE(providers[1]->hospitals.empty()) << "closed: out of its district";
    auto end = Start(FullHospitalEvent::kEndEventId, false, true);
    manager->DutyEnded.Invoke();
    // AddPoi appends without looking for duplicates, so a count of 1 also shows that the hospital
    // was given back just once.
    ASSERT_EQ(providers[1]->hospitals.size(), 1u) << "open again";
    // Compares pointers: the very object that was taken out comes back, not a new one at its
    // place.
    EXPECT_EQ(providers[1]->hospitals.front(), closing->hospitalsDelete.front());
    // Once: a later duty's end leaves it be.
    manager->DutyEnded.Invoke();
    EXPECT_EQ(providers[1]->hospitals.size(), 1u);
}

TEST_F(FullHospitalEventTest, OnlyTheAnnouncedStartRingsItsCall) {
    storytest::MakeHospitalCity(*cityObject, *city, {1, 1});
    struct Case {
        const char* id;
        bool start, continue2;
        std::size_t queued;
    };
    for (const Case& c : {Case{FullHospitalEvent::kStartEventId, true, false, 1},
                          Case{FullHospitalEvent::kStart2EventId, true, true, 0},
                          Case{FullHospitalEvent::kEndEventId, false, true, 0}}) {
        FullHospitalEvent::CleanStatic();
        EXPECT_EQ(Start(c.id, c.start, c.continue2)->QueuedActions(), c.queued) << c.id;
    }
    // The event below has the same id and flags as the first case, which queued one action, so the
    // difference comes from this setting alone.
    game->answerCalls = false;
    FullHospitalEvent::CleanStatic();
    auto unanswered = std::make_shared<FullHospitalEvent>(FullHospitalEvent::kStartEventId, true, false);
    unanswered->StartEvent();
    EXPECT_EQ(unanswered->QueuedActions(), 0u) << "no call when the player does not answer calls";
    // The call is not rung here, but its id must still name a call that can be loaded.
    EXPECT_TRUE(LoadPackagedCall(unanswered->CALL_ID));
}

}  // namespace
