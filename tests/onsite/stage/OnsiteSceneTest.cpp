/*
 * Plays out whole visits to an OnsiteScene: squads drive in, park, leave or are killed, items come
 * and go, and the scene is ended by its sweep or torn down. A test builds a stage from item
 * records, sends units in, steps frames until a condition holds, then reads the stage's lists, its
 * pool and the incident that records its calls. Two facts come back in many tests: whether a
 * drive-in has ended, and whether an item that was shown is still open.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/path/Path.h"
#include "engine/path/Seeker.h"
#include "mapdata/roads/Navigation.h"
#include "mapdata/roads/PathLineFactory.h"
#include "onsite/stage/StageElements.h"
#include "tests/onsite/stage/StageFixture.h"
#include "units/tasks/GenericTask.h"

using engine::Vector3;
using stagetest::StageTest;

namespace {

TEST_F(StageTest, StagesOfOneRunAreStackedApartUnderTheirHolder) {
    // The index is static, so the depth of a stage depends on how many were made earlier in the
    // same process. Read first, it gives the expected depths: from an index of 3, a lies at z
    // -1300 and b at -1400.
    const int before = OnsiteScene::sceneIndex;
    OnsiteScene* a = MakeStage();
    OnsiteScene* b = OnsiteScene::NewScene(nullptr, &incident, {}, holder->transform());
    EXPECT_EQ(a->gameObject()->name, "onsite-scene_a");
    EXPECT_EQ(a->gameObject()->transform()->parent(), holder->transform());
    EXPECT_FLOAT_EQ(a->gameObject()->transform()->localPosition().z, -1000.0f - 100.0f * static_cast<float>(before));
    EXPECT_FLOAT_EQ(b->gameObject()->transform()->localPosition().z, -1100.0f - 100.0f * static_cast<float>(before));
    ASSERT_TRUE(a->poolParent);
    EXPECT_FALSE(a->poolParent->activeSelf());
}

TEST_F(StageTest, ASquadParksInSlotZeroDrivesInAndIsOnTheStage) {
    MakeStage({Work("w1")});
    Unit* unit = MakeUnit();
    SquadObject* so = stage->SquadEnterObject(*unit->squad, *unit);
    ASSERT_NE(so, nullptr);
    entered.push_back(so);
    EXPECT_TRUE(unit->squad->isEnteringOnSite);
    EXPECT_EQ(unit->atOnsite.Get(), static_cast<IOnsiteScene*>(stage));
    EXPECT_EQ(stage->GetUnits(), std::vector<Unit*>{unit});
    EXPECT_TRUE(stage->GetSquads().empty());  // only once the drive-in ends
    ASSERT_TRUE(stage->SlotOf(so));
    EXPECT_EQ(stage->SlotOf(so)->slot, 0);
    EXPECT_TRUE(incident.HasLine("aar_squad_arrive_onsite"));

    ASSERT_TRUE(Drive([&] { return !unit->squad->isEnteringOnSite; }));
    EXPECT_EQ(stage->GetSquads(), std::vector<SquadObject*>{so});
    EXPECT_EQ(incident.visited, std::vector<Squad*>{unit->squad.get()});
    const Vector3 parked = so->GO()->transform()->position();
    const Vector3 goal = stage->ParkingPathOf(so).back();
    EXPECT_NEAR(parked.x, goal.x, 0.05f);
    EXPECT_NEAR(parked.z, goal.z, 0.05f);

    // Entering again: nothing new.
    EXPECT_EQ(stage->SquadEnterObject(*unit->squad, *unit), nullptr);
    EXPECT_EQ(stage->GetUnits().size(), 1u);
}

// Traces the slots: a takes 0 and b takes 1; a's leave frees 0 and c gets it; when a returns, 0
// and 1 are both held, so it gets 2. A returning squad thus keeps its object but not its place.
TEST_F(StageTest, ADriveOutFreesTheSlotPoolsTheSquadAndTheNextArrivalTakesIt) {
    MakeStage({Work("w1")});
    Unit* a = MakeUnit();
    Unit* b = MakeUnit();
    ASSERT_TRUE(DriveIn(a));
    ASSERT_TRUE(DriveIn(b));
    SquadObject* soA = stage->FindSquadObject(*a->squad);
    bool leftAction = false;
    stage->SquadLeave(*a->squad, [&] { leftAction = true; }, std::nullopt);
    EXPECT_TRUE(a->squad->isLeavingOnSite);
    ASSERT_TRUE(Drive([&] { return !a->atOnsite; }));
    EXPECT_TRUE(leftAction);
    EXPECT_FALSE(a->squad->isLeavingOnSite);
    EXPECT_EQ(stage->GetUnits(), std::vector<Unit*>{b});
    EXPECT_TRUE(stage->PoolHas(SquadObject::GetSquadId(*a->squad)));
    EXPECT_FALSE(soA->GO()->activeSelf());

    Unit* c = MakeUnit();
    SquadObject* soC = stage->SquadEnterObject(*c->squad, *c);
    ASSERT_NE(soC, nullptr);
    ASSERT_TRUE(stage->SlotOf(soC));
    EXPECT_EQ(stage->SlotOf(soC)->slot, 0);

    // The same squad back: its pooled object is reused.
    entered.push_back(soC);
    SquadObject* again = stage->SquadEnterObject(*a->squad, *a);
    EXPECT_EQ(again, soA);
    EXPECT_TRUE(soA->GO()->activeSelf());
    EXPECT_EQ(stage->SlotOf(soA)->slot, 2);
}

// A squad pulled off towards a new target shows the route its unit will
// drive while its members walk back, and the line goes once it has left.
TEST_F(StageTest, ALeavingSquadShowsItsRouteUntilItHasDrivenOff) {
    MakeStage({Work("w1")});
    Unit* unit = MakeUnit();
    ASSERT_TRUE(DriveIn(unit));
    SquadObject* so = stage->FindSquadObject(*unit->squad);
    ASSERT_FALSE(unit->squad->members.empty());
    // A member on foot holds the leave back, which gives time to look at the line before the car
    // drives off.
    TeamMemberObject* onFoot = stage->MakeTeamMember(unit->squad->members.front(), *so);
    const Vector3 target{5, 0, 5};
    // Replaces the path search by one that answers inside the request itself. Route and state are
    // filled in before the callback runs, because the callback is handed this same path and must
    // find it finished.
    engine::Seeker::RequestEntry() = [&](std::shared_ptr<engine::Path> p, bool, bool) {
        p->vectorPath = {p->originalStartPoint, {2, 0, 3}, target};
        // Makes the node list non-empty beside the points. The address belongs to no real node, so
        // code reached from the callback may count the entries but must not follow them.
        p->path.push_back(reinterpret_cast<engine::GraphNode*>(0x1));
        p->state = engine::PathState::Returned;
        p->callback(p);
    };
    bool left = false;
    stage->SquadLeave(*unit->squad, [&] { left = true; }, target);
    RunFrames(2);
    ASSERT_TRUE(so->outerLeaveLine);
    EXPECT_EQ(so->outerLeaveLine->lineObject->name, "SquadObjectLine");
    // The line is known in two places, on the squad object and in the holder under the unit's
    // object; both have to let go of it once the unit is off the stage.
    EXPECT_EQ(PathLineHolder::Current().LineOf(unit->gameObject()), so->outerLeaveLine);

    so->SquadMemberEnterCar(onFoot);
    ASSERT_TRUE(Drive([&] { return !unit->atOnsite; }));
    EXPECT_TRUE(left);
    EXPECT_FALSE(so->outerLeaveLine);
    EXPECT_FALSE(PathLineHolder::Current().LineOf(unit->gameObject()));
    // The hook is shared by the whole process and its lambda refers to locals of this test, so it
    // must not outlast the test body.
    engine::Seeker::RequestEntry() = nullptr;
}

// Unlike a drive-out, which frees the place, a death takes the squad off the list and the unit off
// the stage without a frame being run, while slot 0 of row 0 stays taken. The next arrival
// therefore cannot park there.
TEST_F(StageTest, AKilledSquadIsRemovedAtOnceAndKeepsItsSlot) {
    MakeStage({Work("w1")});
    Unit* a = MakeUnit();
    Unit* b = MakeUnit();
    ASSERT_TRUE(DriveIn(a));
    ASSERT_TRUE(DriveIn(b));
    a->squad->IsKilled = true;
    stage->SquadKilled(*a->squad);
    EXPECT_TRUE(incident.HasLine("aar_onsite_lost_fight"));
    EXPECT_FALSE(a->atOnsite);
    EXPECT_EQ(stage->GetSquads().size(), 1u);
    EXPECT_FALSE(stage->Parking().IsFree(0, 0));
    // A squad that is not on the stage: nothing.
    Unit* stranger = MakeUnit();
    stage->SquadKilled(*stranger->squad);
    EXPECT_EQ(stage->GetSquads().size(), 1u);
}

// The last squad that is not leaving stays with a workable injured person.
TEST_F(StageTest, WhoMayBePulledOff) {
    // A workable injured person holds the last squad back. A search over an area lifts that hold,
    // and so does a second squad that stays, which is why second sends in another unit before the
    // question is put.
    struct Case {
        const char* name;
        bool injured, searchArea, second;
        bool expected;
    };
    const Case cases[] = {
        {"alone with an injured person", true, false, false, false},
        {"alone, a search area", true, true, false, true},
        {"alone, no injured person", false, false, false, true},
        {"another squad stays", true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entered.clear();
        radio.clear();
        incident = {};
        incident.searchArea = c.searchArea;
        MakeStage(c.injured ? std::vector<std::shared_ptr<OnsiteItemRecord>>{Injured("inj")}
                            : std::vector<std::shared_ptr<OnsiteItemRecord>>{Work("w1")});
        Unit* a = MakeUnit("tv_med");
        ASSERT_TRUE(DriveIn(a));
        if (c.second) {
            ASSERT_TRUE(DriveIn(MakeUnit("tv_med")));
        }
        EXPECT_EQ(stage->CanInterruptScene(*a->squad, true), c.expected);
        EXPECT_EQ(radio.size(), c.expected ? 0u : 1u);
    }
}

// A squad waits to leave for its member on foot while the only other squad
// drives off: once everyone is back in, it is the last one with the injured.
// Its leave is called off (the action never runs, not even when another
// squad comes later), and it stays at work.
TEST_F(StageTest, AWaitingLeaveIsCalledOffWhenTheOthersLeaveTheInjuredToIt) {
    MakeStage({Injured("inj")});
    Unit* stays = MakeUnit("tv_med");
    Unit* other = MakeUnit("tv_med");
    ASSERT_TRUE(DriveIn(stays));
    ASSERT_TRUE(DriveIn(other));
    SquadObject* so = stage->FindSquadObject(*stays->squad);
    ASSERT_FALSE(stays->squad->members.empty());
    TeamMemberObject* onFoot = stage->MakeTeamMember(stays->squad->members.front(), *so);
    ASSERT_TRUE(so->AnyMemberOnFoot());
    bool stayedLeft = false, otherLeft = false;
    stage->SquadLeave(*stays->squad, [&] { stayedLeft = true; }, std::nullopt);
    // Nobody of this squad is outside, so it drives off while the first one still waits, which
    // turns the waiting squad into the last one here.
    stage->SquadLeave(*other->squad, [&] { otherLeft = true; }, std::nullopt);
    ASSERT_TRUE(Drive([&] { return !other->atOnsite; }));
    EXPECT_TRUE(otherLeft);

    so->SquadMemberEnterCar(onFoot);
    radio.clear();
    // The condition can never hold, so this runs Drive to its own limit and gives a leave that is
    // still stored the time to go through. The result is ignored, as there is no success to wait
    // for.
    Drive([] { return false; });
    EXPECT_FALSE(stayedLeft);
    EXPECT_EQ(stays->atOnsite.Get(), static_cast<IOnsiteScene*>(stage));
    EXPECT_FALSE(stays->squad->isLeavingOnSite);
    EXPECT_FALSE(so->interventionInterruptedFor) << "the leave is dropped";
    EXPECT_EQ(std::count(radio.begin(), radio.end(), "cant_inj"), 1);

    // With a second squad present the injured person no longer holds the first one, so a leave
    // that was merely postponed would now run.
    ASSERT_TRUE(DriveIn(MakeUnit("tv_med")));
    Drive([] { return false; });
    EXPECT_FALSE(stayedLeft) << "a squad coming later does not free the old leave";
    EXPECT_EQ(stays->atOnsite.Get(), static_cast<IOnsiteScene*>(stage));
}

TEST_F(StageTest, NoSceneAtAllAndAnEnteringSquadMayNotBePulledOff) {
    MakeStage();
    Unit* a = MakeUnit();
    // No frames are run after this, so the squad is still driving in when the question is asked;
    // the stage has no injured person that could explain the refusal.
    stage->SquadEnterObject(*a->squad, *a);
    EXPECT_FALSE(stage->CanInterruptScene(*a->squad, false));
}

// How the sweep ends a scene once nothing shown is left.
TEST_F(StageTest, TheSweepEndsTheScene) {
    // driveInFirst decides between the two endings: once a drive-in has ended, an emptied scene
    // counts as solved, before that as ignored. A search over an area, or a scenario that refuses,
    // gives 0 and 0: the item goes but the scene stays open.
    struct Case {
        const char* name;
        bool driveInFirst, search, searchArea, scenario, scenarioAllows;
        int solved, ignored;
    };
    const Case cases[] = {
        {"before any drive-in ended", false, false, false, false, false, 0, 1},
        {"after a drive-in ended", true, false, false, false, false, 1, 0},
        {"a search scene", true, true, true, false, false, 0, 0},
        {"a search scene before any drive-in", false, true, true, false, false, 0, 0},
        // Only a search over an area ends its scene: a scene whose last item
        // was an on-site search has nothing else that could end it.
        {"an on-site search done", true, true, false, false, false, 1, 0},
        {"an on-site search gone before any drive-in", false, true, false, false, false, 0, 1},
        {"a scenario that does not allow it", true, false, false, true, false, 0, 0},
        {"a scenario that allows it", true, false, false, true, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entered.clear();
        incident = {};
        incident.search = c.search;
        incident.searchArea = c.searchArea;
        incident.scenario = c.scenario;
        incident.scenarioAllows = c.scenarioAllows;
        MakeStage({Work("w1")});
        OnsiteItemObject* item = stage->onsiteItems.front();
        if (c.driveInFirst) {
            ASSERT_TRUE(DriveIn(MakeUnit()));
        }
        EXPECT_EQ(incident.solved + incident.ignored, 0);
        item->onsiteItem->done = true;
        stage->UpdateOnsiteItems();
        EXPECT_EQ(incident.solved, c.solved);
        EXPECT_EQ(incident.ignored, c.ignored);
        if (c.ignored) {
            EXPECT_FLOAT_EQ(incident.opinionOnIgnore, 0);
        }
        EXPECT_TRUE(stage->onsiteItems.empty());
    }
}

// The arrival's sweep ignores a scene without items; its end tears the stage
// down at once, so the arriving squad enters nothing.
TEST_F(StageTest, ASceneWithoutItemsIsIgnoredWhenTheFirstSquadArrivesAndNothingIsEntered) {
    MakeStage();
    // The hook runs inside SquadEnterObject, so that call sees its own stage torn down halfway and
    // has to return null instead of adding the squad.
    incident.onIgnore = [this] { stage->DestroyOnsite(); };
    Unit* a = MakeUnit();
    EXPECT_EQ(stage->SquadEnterObject(*a->squad, *a), nullptr);
    EXPECT_EQ(incident.ignored, 1);
    EXPECT_FLOAT_EQ(incident.opinionOnIgnore, 0);
    EXPECT_TRUE(stage->squads.empty());
    EXPECT_FALSE(a->atOnsite);
}

TEST_F(StageTest, ItemsNeverShownKeepNothingAliveAndShownOnesDo) {
    MakeStage({Work("shown"), Work("later", false)});
    ASSERT_TRUE(DriveIn(MakeUnit()));
    EXPECT_EQ(incident.solved, 0);
    OnsiteItemObject* shown = stage->onsiteItems.front();
    shown->onsiteItem->done = true;
    stage->UpdateOnsiteItems();
    // The second item was switched off from the start and has not been shown, so finishing the one
    // shown item is enough to solve the scene although the list still holds an entry.
    EXPECT_EQ(incident.solved, 1);
    // The waiting item is still listed, never shown.
    ASSERT_EQ(stage->onsiteItems.size(), 1u);
    EXPECT_FALSE(stage->onsiteItems.front()->WasSpawned);
}

// An event switches a scene's element on after its stage was made (the
// gunfight's shooters): the stage's waiting copy follows and keeps the scene
// open; one the stage itself has shown and hidden again stays hidden.
TEST_F(StageTest, AnElementSwitchedOnAfterTheStageWasMadeJoinsIt) {
    MakeStage({Work("cordon"), Work("shooter", false), Work("gone")});
    // New records with the same ids stand for the incident's state after the event; the stage
    // holds separate copies, so the two are matched by id.
    incident.elements = {Work("cordon"), Work("shooter"), Work("gone")};
    ASSERT_TRUE(DriveIn(MakeUnit()));
    OnsiteItemObject* gone = stage->onsiteItems.back();
    // Shown by the stage, then hidden and swept out of the list. The incident still has this
    // element switched on, so plainly copying the incident's state would bring it back.
    gone->SetActive(false);
    stage->UpdateOnsiteItems();
    StageElements::TakeSwitchedOnElements(*stage);
    stage->UpdateIsActiveStateOfOnSiteObjs();
    ASSERT_EQ(stage->onsiteItems.size(), 2u);
    OnsiteItemObject* shooter = stage->onsiteItems.back();
    EXPECT_EQ(shooter->onsiteItem->id, "shooter");
    EXPECT_TRUE(shooter->Active());
    EXPECT_TRUE(shooter->GO()->activeSelf());
    EXPECT_FALSE(gone->Active());
    stage->onsiteItems.front()->onsiteItem->done = true;
    stage->UpdateOnsiteItems();
    // The shooter is now a shown, open item, so finishing the cordon does not end the scene; had
    // it stayed unshown, the sweep would have solved it.
    EXPECT_EQ(incident.solved, 0);
}

TEST_F(StageTest, AnItemHiddenAfterBeingShownLeavesTheListAndGoesHiddenToThePool) {
    MakeStage({Work("a"), Work("b")});
    ASSERT_TRUE(DriveIn(MakeUnit()));
    OnsiteItemObject* a = stage->onsiteItems.front();
    a->SetActive(false);
    stage->UpdateOnsiteItems();
    EXPECT_EQ(stage->onsiteItems.size(), 1u);
    EXPECT_TRUE(a->hideAfterMovingToPool);
    EXPECT_TRUE(stage->PoolHas("0"));
    EXPECT_FALSE(a->GO()->activeSelf());
    EXPECT_EQ(incident.solved, 0);
}

// The list length goes 2, 2, 1, 1, 2, 2: the call changes nothing for an item that is already
// listed, inactive or unknown, and adds the made object back once both its flags are reset.
TEST_F(StageTest, ListingAMadeItemAgain) {
    MakeStage({Work("a"), Work("b")});
    OnsiteItemObject* a = stage->onsiteItems.front();
    stage->ActivateOnSiteItemFirstTime("a");  // already listed
    EXPECT_EQ(stage->onsiteItems.size(), 2u);
    a->onsiteItem->done = true;
    stage->UpdateOnsiteItems();
    ASSERT_EQ(stage->onsiteItems.size(), 1u);
    a->SetActive(false);
    stage->ActivateOnSiteItemFirstTime("a");  // inactive
    EXPECT_EQ(stage->onsiteItems.size(), 1u);
    a->SetActive(true);
    a->onsiteItem->done = false;
    stage->ActivateOnSiteItemFirstTime("a");
    EXPECT_EQ(stage->onsiteItems.size(), 2u);
    stage->ActivateOnSiteItemFirstTime("nobody");
    EXPECT_EQ(stage->onsiteItems.size(), 2u);
}

TEST_F(StageTest, GettingAnUnknownKeyFromThePoolThrowsItsMessage) {
    MakeStage();
    try {
        stage->GetFromOnsitePool("x1");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "no object  with id: x1 in onsite pool");
    }
}

TEST_F(StageTest, TheTearDownSendsUnitsHomeReturnsEachObjectOnceAndEveryHandleReadsNone) {
    MakeStage({Work("a"), Work("b")});
    Unit* a = MakeUnit();
    ASSERT_TRUE(DriveIn(a));
    OnsiteItemObject* item = stage->onsiteItems.front();
    item->onsiteItem->done = true;
    stage->UpdateOnsiteItems();  // "a" pooled for good
    item->onsiteItem->done = false;
    // Puts the item in two places at once, the list and the pool, so a tear-down that walks both
    // would meet the same object twice.
    stage->ActivateOnSiteItemFirstTime("a");  // listed again, still in the pool
    ASSERT_EQ(stage->onsiteItems.size(), 2u);
    OnsiteSceneRef held(stage);
    engine::Handle<engine::GameObject> root(stage->gameObject());

    stage->DestroyOnsite();
    EXPECT_EQ(backHome, std::vector<Unit*>{a});
    EXPECT_FALSE(a->atOnsite);  // set, but the stage is gone
    EXPECT_EQ(a->AtOnsite(), nullptr);
    EXPECT_FALSE(held);
    EXPECT_FALSE(root);
    RunFrames(1);
    EXPECT_FALSE(a->atOnsite);
}

TEST_F(StageTest, ASweepAfterTheTearDownBeganDoesNothing) {
    MakeStage({Work("a")});
    ASSERT_TRUE(DriveIn(MakeUnit()));
    stage->DestroyOnsite();
    // An empty list after an ended drive-in is the state in which a sweep would otherwise report
    // the scene as solved, so the zero below comes from the tear-down having begun.
    stage->onsiteItems.clear();
    stage->UpdateOnsiteItems();
    EXPECT_EQ(incident.solved, 0);
}

}  // namespace

namespace {

// Bystanders among a scene's suspects need no squad: done at the spawn.
TEST_F(StageTest, AHarmlessBystanderIsIgnoredAtTheSpawnAndEveryOtherSuspectStays) {
    // Apart from the first, each row differs from the harmless bystander in a single field, so any
    // one of the four is enough to keep a suspect. The -1 in the last row counts too: just a
    // reprimandWork of zero is harmless, not every amount that is not positive.
    struct Case {
        const char* id;
        bool prison;
        float aggressiveness;
        std::int32_t bill;
        float reprimandWork;
        bool ignored;
    };
    const std::vector<Case> cases = {
        {"bystander", false, 0, 0, 0, true},
        {"to_prison", true, 0, 0, 0, false},
        {"aggressive", false, 0.1f, 0, 0, false},
        {"fined", false, 0, 50, 0, false},
        {"reprimanded", false, 0, 0, 3, false},
        {"default_reprimand", false, 0, 0, -1, false},
    };
    std::vector<std::shared_ptr<OnsiteItemRecord>> records;
    for (const Case& c : cases) {
        auto r = std::make_shared<SuspectRecord>();
        r->id = c.id;
        r->onsiteItemType = OnsiteItemType::SUSPECT;
        r->prison = c.prison;
        r->aggressiveness = c.aggressiveness;
        r->bill = c.bill;
        r->reprimandWork = c.reprimandWork;
        records.push_back(r);
    }
    MakeStage(records);
    stage->CheckCitizens();
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(records[i]->done, cases[i].ignored) << cases[i].id;
}

}  // namespace
