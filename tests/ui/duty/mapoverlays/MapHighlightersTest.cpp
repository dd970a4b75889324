// Map-object highlighters: hover looks, highlight requests counted per
// requester, the enlarged click area, and dragging a placed facility, which
// water refuses for all but the drone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/testing/SeamSwap.h"
#include "ui/duty/mapoverlays/MapHighlighters.h"
#include "incidents/facilities/FacilityObject.h"

namespace {

// Facility double that logs Activate and Deactivate in call order, so a test can tell the look
// given during a drag from the one left at the end. It starts at x 10 and z 10, the place the drag
// fixture's record also holds, so an x of 10 after a drag means it never moved or was put back.
struct FakeFacility : IFacilityObject {
    FacilitiesObjectType type = FacilitiesObjectType::SPEED_CAMERA;
    engine::Vector3 position{10, 0, 10};
    bool active = true;
    std::vector<std::string> calls;
    FacilitiesObjectType Type() const override { return type; }
    std::string Id() const override { return "f1"; }
    engine::Vector3 Position() const override { return position; }
    void SetPosition(engine::Vector3 p) override { position = p; }
    void Activate() override {
        active = true;
        calls.push_back("Activate");
    }
    void Deactivate() override {
        active = false;
        calls.push_back("Deactivate");
    }
    bool IsSpriteRenderActive() const override { return active; }
};

// The three sizes differ so that each axis can be checked by itself: the constructor triples the
// first two, 2 to 6 and 1 to 3, and leaves the 0.5 alone.
HighlightedLook WithRange() {
    HighlightedLook look;
    look.hasHighlightObject = true;
    look.colliderSize = {2, 1, 0.5f};
    return look;
}

TEST(POIHighlighterTest, HoverTintsAndShowsTheHighlightUnlessTheOwnerControlsTheColour) {
    POIHighlighter h(WithRange());
    EXPECT_EQ(h.look.colliderSize.x, 6);
    EXPECT_EQ(h.look.colliderSize.y, 3);
    EXPECT_EQ(h.look.colliderSize.z, 0.5f) << "depth kept";
    h.MouseOver();
    EXPECT_EQ(h.look.spriteColor.r, 1);
    EXPECT_TRUE(h.look.highlightShown);
    h.MouseOut();
    EXPECT_EQ(h.look.spriteColor.r, 0.5f);
    EXPECT_FALSE(h.look.highlightShown);
    h.disabled = true;
    // 0.2 is neither the hover tint (1) nor the resting one (0.5), so either of them being applied
    // would show.
    h.look.spriteColor = {0.2f, 0.2f, 0.2f, 1};
    h.MouseOver();
    EXPECT_EQ(h.look.spriteColor.r, 0.2f) << "the owner's colour stays";
    int left = 0;
    auto sub = h.LeftClick.Subscribe([&left] { ++left; });
    // The highlighter is still disabled here, so this also pins that disabling stops the tint but
    // not the clicks. The right click must not reach LeftClick, which keeps the count at 1.
    h.LeftMouseButtonClick();
    h.RightMouseButtonClick();
    EXPECT_EQ(left, 1);
    EXPECT_EQ(h.GetOrder(), 500);
}

TEST(POIHighlighterTest, RequestsAreCountedPerRequesterAndHoldTheHighlightAgainstThePointer) {
    POIHighlighter h(WithRange());
    // Only the addresses matter: they tell one requester from another, and the values are not
    // used.
    int a = 0, b = 0;
    h.ShowHighlightObj(&a);
    h.ShowHighlightObj(&a);
    h.ShowHighlightObj(&b);
    EXPECT_EQ(h.Requesters(), 2u);
    h.MouseOver();
    h.MouseOut();
    EXPECT_TRUE(h.look.highlightShown) << "held: the pointer leaving does not hide it";
    // The first requester asked twice but is gone after this one call, so requests behave as a set
    // and not as a counter per requester.
    h.HideHighlightObj(&a);
    EXPECT_TRUE(h.look.highlightShown) << "b still holds it";
    h.HideHighlightObj(&b);
    EXPECT_FALSE(h.look.highlightShown) << "one withdrawal per requester, however often it asked";
    // Withdrawn while the pointer is over it: it stays until the pointer leaves.
    h.ShowHighlightObj(&a);
    // The pointer has to arrive before the withdrawal. It is then a second reason to show the
    // highlight, and only its leaving ends it.
    h.MouseOver();
    h.HideHighlightObj(&a);
    EXPECT_TRUE(h.look.highlightShown);
    h.MouseOut();
    EXPECT_FALSE(h.look.highlightShown);
    // The pointer is away by now, so this request alone turns the highlight on before OnDisable
    // drops it.
    h.ShowHighlightObj(&b);
    h.OnDisable();
    EXPECT_EQ(h.Requesters(), 0u);
    EXPECT_TRUE(h.look.highlightShown) << "deactivating forgets the requests, not the look";
    EXPECT_TRUE(h.updateHighlightObjectState);
}

// Drives a drag through the static hooks. Their lambdas read the fixture's members at each call,
// so a test can change the pointer or the management flag between frames. They capture this and
// must not be called once the fixture is gone.
class FacilityDragTest : public testing::Test {
protected:
    void SetUp() override {
        FacilityObjHighlighter::hooks.inManagement = [this] { return management; };
        FacilityObjHighlighter::hooks.mousePosition = [this] { return pointer; };
        // Only x decides: 200 is water, while 10, 40 and exactly 100 are land.
        FacilityObjHighlighter::hooks.isInWater = [](engine::Vector3 p) { return p.x > 100; };
        FacilityObjHighlighter::hooks.facilityInstances = [this] { return instances; };
        // The record shares the id "f1" and the starting place with FakeFacility. Its type stays
        // SPEED_CAMERA even when the dragged facility is a drone, and its place must follow all
        // the same.
        instances = {std::make_shared<FacilityInstance>(FacilitiesObjectType::SPEED_CAMERA, engine::Vector3{10, 0, 10},
                                                        engine::Vector2{10, 10}, "f1")};
    }
    void TearDown() override {
        // The flag is static and shared by all highlighters, so a test that stops in the middle of
        // a drag must not leave it set for the next.
        FacilityObjHighlighter::IsAnyFacilityObjDragged = false;
    }
    // Held over two frames at the pointer, then released.
    void Drag(FacilityObjHighlighter& h, engine::Vector3 to) {
        // The first frame is halfway there. For a target x of 200 that is 100, still land, so only
        // the second frame is over water.
        pointer = {to.x / 2, 3, to.z / 2};
        h.LeftMouseButtonHeld();
        pointer = to;
        h.LeftMouseButtonHeldAndMoving();
        h.LeftMouseButtonReleased(nullptr);
    }
    bool management = true;
    engine::Vector3 pointer;
    std::vector<std::shared_ptr<FacilityInstance>> instances;
    // Members are constructed before SetUp runs, so SetUp's hooks are laid over the fresh set and
    // not the other way round.
    SeamSwap<FacilityObjHighlighter::Hooks> facilityObjHighlighterHooks_{FacilityObjHighlighter::hooks, FacilityObjHighlighter::Hooks{}};
};

TEST_F(FacilityDragTest, ASpeedCameraDraggedOverWaterGoesBackWhileADroneMayStayThere) {
    const struct {
        FacilitiesObjectType type;
        engine::Vector3 to;
        float endX;
    } kCases[] = {
        {FacilitiesObjectType::SPEED_CAMERA, {200, 0, 5}, 10},
        {FacilitiesObjectType::CCTV, {200, 0, 5}, 10},
        {FacilitiesObjectType::DRONE, {200, 0, 5}, 200},
        {FacilitiesObjectType::SPEED_CAMERA, {40, 0, 5}, 40},
    };
    // The facility is new in each case but the record is not: the drone leaves it at 200, and the
    // last case must bring it to 40.
    for (const auto& c : kCases) {
        FakeFacility facility;
        facility.type = c.type;
        FacilityObjHighlighter h(facility, WithRange());
        int ended = 0;
        std::vector<bool> dragged;  // valid place each time
        auto d = FacilityObject::onDraggedFacilityObject.Subscribe([&](bool valid) { dragged.push_back(valid); });
        auto e = FacilityObject::onEndedDragging.Subscribe([&] { ++ended; });
        Drag(h, c.to);
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(facility.position.x, c.endX);
        EXPECT_EQ(facility.position.y, 0) << "on the ground";
        EXPECT_TRUE(facility.active) << "the active look after the release";
        ASSERT_EQ(dragged.size(), 2u);
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(FacilityObjHighlighter::IsAnyFacilityObjDragged);
        EXPECT_FALSE(h.IsDragged());
        EXPECT_EQ(h.Requesters(), 0u);
        EXPECT_EQ(instances[0]->assignedPlace.x, c.endX) << "the game's record follows";
        // Taken from the end place: 10 is the start, so a case with a valid target at x 10 would
        // be misread as refused.
        const bool refused = c.endX == 10;
        ASSERT_GE(facility.calls.size(), 2u);
        // Entry 1 belongs to the second frame if each frame makes one call. A refused drag needs a
        // later Activate as well, since the facility must end active.
        EXPECT_EQ(facility.calls[1], refused ? "Deactivate" : "Activate") << "the look of the frame at the target";
        EXPECT_EQ(dragged[1], !refused) << "the drag tells whether the place is valid";
    }
}

TEST_F(FacilityDragTest, HoldingDuringADutyMovesNothingAndTheRangeLayerHoldsTheHighlight) {
    management = false;
    FakeFacility facility;
    FacilityObjHighlighter h(facility, WithRange());
    int ended = 0;
    auto e = FacilityObject::onEndedDragging.Subscribe([&] { ++ended; });
    // The target is on land, so nothing but the management flag can be what keeps the facility in
    // place.
    Drag(h, {40, 0, 40});
    EXPECT_EQ(facility.position.x, 10);
    EXPECT_EQ(ended, 1) << "the release still reports the end";
    // A visible range layer acts like a requester: the pointer leaving does not hide the
    // highlight, but switching the layer off does.
    h.OnLayerVisibilityChanged(true);
    h.MouseOver();
    h.MouseOut();
    EXPECT_TRUE(h.look.highlightShown);
    h.OnLayerVisibilityChanged(false);
    EXPECT_FALSE(h.look.highlightShown);
}

}  // namespace
