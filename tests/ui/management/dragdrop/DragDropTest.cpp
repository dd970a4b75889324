// Drag and drop on the management screen: the press delay and the gating of
// a gesture, and member and vehicle rows dropped on a squad's parts doing
// their tap for the squad under the pointer; a gear row dropped on a member
// tag equips that member; a squad row's vehicle slot dragged up or down
// moves the squad between the rows it is let go between.
#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "model/people/PersonDetails.h"
#include "tests/ui/management/squads/SquadsFixture.h"
#include "ui/management/dragdrop/Draggable.h"
#include "ui/management/dragdrop/RowDrags.h"
#include "ui/management/gear/GearPanel.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/squadlabel/NewSquadLabel.h"
#include "ui/management/vehicles/VehiclePanel.h"
#include "ui/toolkit/gestures/SwipeManager.h"

namespace {

// Makes an event with a position and nothing else. A test that depends on movement must fill in
// delta itself.
engine::PointerEventData At(engine::Vector2 p) {
    engine::PointerEventData d;
    d.position = p;
    return d;
}

// Counts the hooks that Draggable calls, so a test can tell a gesture that started from one that
// was only a press. The numbers are totals over the object's life.
class RecordingDrag : public Draggable {
public:
    int copies = 0, begins = 0, drags = 0, ends = 0;
protected:
    void InstantiateDraggedObject() override { ++copies; }
    void MyOnBeginDrag(const engine::PointerEventData&) override { ++begins; }
    void MyOnDrag(const engine::PointerEventData&) override { ++drags; }
    void MyOnEndDrag(const engine::PointerEventData&) override { ++ends; }
};

// Puts real rows on a shown screen and drags them by screen position, so a drop finds its target
// through the layout as in play.
class DragDropTest : public SquadsFixture {
protected:
    void SetUp() override {
        SquadsFixture::SetUp();
        members = TeamMemberPanel::Build(*controller->gameObject(), *ui->teamMemberShopPanel);
        // A static pointer to a member of this fixture. It is set back to null in TearDown, before
        // the member is destroyed.
        ManagementController::swipeDetector = &swipes;
        ui->squadsPanel->SetActive(true);
        ui->ToggleManagementUI(true);
        // A fixed screen size keeps the computed centres repeatable, and lets tests use the corner
        // point {1, 1} as a place with no drop target.
        engine::UiSystem::Main().SetScreenSize({1600, 900});
    }
    void TearDown() override {
        ManagementController::swipeDetector = nullptr;
        SquadsFixture::TearDown();
    }
    // A whole gesture from one screen point to another, a frame between the events.
    static void Gesture(Draggable& drag, engine::Vector2 from, engine::Vector2 to) {
        // The frame between begin and drag gives the press delay time to run out. Without it a
        // gesture could count as a mere press. The drag and its end then share one frame.
        drag.OnBeginDrag(At(from));
        RunFrames(1);
        drag.OnDrag(At(to));
        drag.OnEndDrag(At(to));
    }
    static engine::Vector2 Centre(const engine::Widget& w) {
        // The layout is run first because the rectangle is otherwise the one from the last layout,
        // which can be out of date after rows are added or moved.
        engine::UiSystem::Main().Layout();
        return w.screenRect().center();
    }
    TeamMemberPanel* members = nullptr;
    SwipeManager swipes;
};

// The cases differ in the delay and in whether the drag is switched off halfway. They separate two
// duties of ending a gesture: telling the drag that it ended, and turning the swipes back on.
TEST_F(DragDropTest, APressShorterThanTheDelayStartsNothingAndTheSwipesComeBack) {
    RunFrames(1);
    struct Case {
        const char* name;
        float delay;
        bool runtimeOffMidway;
        int copies, begins, ends;
    } kCases[] = {
        {"the default delay is spent by the first frame", 0.01f, false, 1, 1, 1},
        {"released before the delay ran out: a press", 10.0f, false, 0, 0, 0},
        {"switched off after the begin: no end delivered", 0.01f, true, 1, 1, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecordingDrag drag;
        // With 0.01 seconds the drag begins inside OnBeginDrag itself. With 10 seconds no time is
        // left for it, so copies, begins and ends stay 0.
        drag.timeToStartDragging = c.delay;
        engine::Widget host("Row");
        drag.Attach(host);
        drag.OnBeginDrag(At({10, 10}));
        EXPECT_EQ(drag.begins, c.begins) << "the drag starts in the begin's own frame";
        if (c.begins) EXPECT_FALSE(swipes.isEnable) << "no swipes while dragging";
        // Switching off after the start suppresses the end hook, giving 1 begin and 0 ends. The
        // swipes must come back all the same, or the screen would stay without them.
        if (c.runtimeOffMidway) drag.setEnableRuntime(false);
        drag.OnDrag(At({40, 10}));
        drag.OnEndDrag(At({40, 10}));
        EXPECT_EQ(drag.copies, c.copies);
        EXPECT_EQ(drag.ends, c.ends);
        EXPECT_TRUE(swipes.isEnable) << "every end turns the swipes back on";
    }
    RecordingDrag inert;
    // With dragging disabled on the object neither hook may run, even though the whole gesture is
    // delivered and a frame passes in the middle.
    inert.dragingEnabel = false;
    engine::Widget host("Row");
    inert.Attach(host);
    Gesture(inert, {0, 0}, {30, 0});
    EXPECT_EQ(inert.begins + inert.ends, 0);
}

// A is the selected squad and B the one under the pointer. A tap would serve the selected squad,
// so the member landing in B shows that the drop's position decides.
TEST_F(DragDropTest, AReserveMemberDroppedOnASquadsAddButtonJoinsThatSquad) {
    auto selected = NewSquad("A", "ve_t_van");
    auto target = NewSquad("B", "ve_t_van");
    ShowSquads();
    LevelDataHelper::selectedSquad = selected;
    auto policeman = std::make_shared<Policeman>();
    game->members.push_back(policeman);
    // The policeman is put in the game's list first and then announced, which fills the reserve
    // list. The frames that follow come before the row is looked up and measured.
    LevelDataHelper::UpdateTeamMemberReserve.Invoke({policeman});
    ui->teamMemberShopPanel->SetActive(true);
    RunFrames(2);
    TeamMemberLabel* row = members->teamMemberReserve.RowOf(policeman);
    ASSERT_TRUE(row && row->drag && Row(target));
    // A blocked add button still takes the drop: only the checks inside the assignment apply.
    Row(target)->chooseTeamMemberButton->interactable = false;
    Gesture(*row->drag, Centre(*row), Centre(*Row(target)->chooseTeamMemberButton));
    EXPECT_TRUE(selected->members.empty());
    ASSERT_EQ(target->members.size(), 1u);
    EXPECT_EQ(target->members[0], policeman);
}

// The member dropped on a tag either takes that seat or changes nothing at all: there is no half
// result in which the sitting member leaves and the newcomer is refused.
TEST_F(DragDropTest, AMemberDroppedOnATagReplacesItOnlyWithinItsService) {
    struct Case {
        const char* name;
        bool medic;
        bool replaced;
    } kCases[] = {{"a police officer on a police tag takes its seat", false, true},
                  {"a medic on a police tag unassigns nobody", true, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case makes a squad and a sitting member of its own, so the first case's replacement
        // does not affect the second.
        auto squad = NewSquad(c.name, "ve_t_car");
        auto sitting = Member(squad);
        ShowSquads();
        std::shared_ptr<TeamMember> dragged;
        if (c.medic) dragged = std::make_shared<Medic>();
        else dragged = std::make_shared<Policeman>();
        game->members.push_back(dragged);
        LevelDataHelper::UpdateTeamMemberReserve.Invoke({dragged});
        ui->teamMemberShopPanel->SetActive(true);
        RunFrames(2);
        TeamMemberLabel* row = members->teamMemberReserve.RowOf(dragged);
        ASSERT_TRUE(row && Row(squad));
        TeamMemberTag* tag = Row(squad)->squadMembersList->RowOf(sitting);
        ASSERT_TRUE(tag);
        Gesture(*row->drag, Centre(*row), Centre(*tag));
        // Both lookups go by object identity, so another police officer in the squad would not be
        // mistaken for the sitting one.
        const bool sittingStays = std::find(squad->members.begin(), squad->members.end(), sitting) != squad->members.end();
        const bool draggedIn = std::find(squad->members.begin(), squad->members.end(), dragged) != squad->members.end();
        EXPECT_EQ(sittingStays, !c.replaced);
        EXPECT_EQ(draggedIn, c.replaced);
    }
}

// The limit is tested from both sides: 4499 buys nothing and keeps the money, while 4500 is just
// enough and leaves 4500 - 4500 = 0.
TEST_F(DragDropTest, AShopVehicleIsBoughtIntoTheSquadUnderThePointerOnlyWhenAffordable) {
    auto squad = NewSquad("A");
    ShowSquads();
    auto offer = std::make_shared<VehicleInstance>("ve_t_car");
    ui->vehicleShopPanel->SetActive(true);
    LevelDataHelper::UpdateVehicleShop.Invoke({offer});
    RunFrames(2);
    NewVehicleShopLabel* row = vehicles->vehicleShop.RowOf(offer);
    ASSERT_TRUE(row && row->drag && Row(squad));
    // The slot's position is measured once and used for both attempts, so the money is what
    // changes between them.
    const engine::Vector2 slot = Centre(*Row(squad)->chooseVehicleButton);
    game->money = 4499;
    Gesture(*row->drag, Centre(*row), slot);
    EXPECT_FALSE(squad->vehicle) << "not affordable: nothing";
    EXPECT_EQ(game->money, 4499);
    game->money = 4500;
    Gesture(*row->drag, Centre(*row), slot);
    ASSERT_TRUE(squad->vehicle);
    EXPECT_EQ(squad->vehicle->ofTypeId, "ve_t_car");
    EXPECT_EQ(game->money, 0);
    Gesture(*row->drag, Centre(*row), {1, 1});
    EXPECT_EQ(game->money, 0) << "dropped on nothing: nothing";
}

// Covers the two sources of a gear row. Dragging from the reserve hands over an item already
// owned, while dragging from the shop pays for a new one. Each goes to the member whose tag is
// hit.
TEST_F(DragDropTest, AGearRowDroppedOnAMemberTagEquipsThatMember) {
    GameContent::instance().ReadEquipment(R"(<equipment>
  <item id="eq_t_cuffs" type="POLICE" bonus="HANDCUFFS=0.3" price="100" damage="0" fireRate="0" range="0" accuracy="0" priority="1" isDangers="false" equipmentSlotType="TOOL" />
</equipment>)");
    GameContent::instance().ReadGears(R"(<gears>
  <gear id="ge_t_cuffs" type="POLICE"><items><item ofTypeId="eq_t_cuffs" /></items></gear>
</gears>)");
    std::shared_ptr<GearType> cuffs = GameContent::instance().GetGearTypeShared("ge_t_cuffs");
    // The type is unlocked and one instance is put in the reserve further down, so the same gear
    // has a row in both lists, as the assertion before the gestures requires.
    game->progressData->UnlockGears(std::vector<std::string>{"ge_t_cuffs"});
    GearPanel* gear = GearPanel::Build(*controller->gameObject(), *ui->gearShopPanel);
    auto squad = NewSquad("A", "ve_t_car");
    auto first = Member(squad);
    auto second = Member(squad);
    ShowSquads();
    game->gears.push_back(std::make_shared<GearInstance>(*cuffs));
    LevelDataHelper::UpdateGearTypes();
    ui->gearShopPanel->SetActive(true);
    RunFrames(2);
    ASSERT_TRUE(gear->gearReserve.RowOf(cuffs) && gear->gearShop.RowOf(cuffs));
    TeamMemberTag* secondTag = Row(squad)->squadMembersList->RowOf(second);
    ASSERT_TRUE(secondTag);
    {
        engine::LogCapture log;
        GearLabel* row = gear->gearReserve.RowOf(cuffs);
        // Letting go in the empty corner must log the miss and leave the member without gear. It
        // runs first, while the reserve still has its item.
        Gesture(*row->drag, Centre(*row), {1, 1});
        EXPECT_TRUE(log.Contains("Not found any collider under draggable object"));
        EXPECT_FALSE(second->equippedGear);
    }
    GearLabel* row = gear->gearReserve.RowOf(cuffs);
    // The second member is the target, not the first. An implementation that simply took the first
    // free member would fail here.
    Gesture(*row->drag, Centre(*row), Centre(*secondTag));
    ASSERT_TRUE(second->equippedGear) << "the reserve's item goes to the member under the pointer";
    EXPECT_EQ(second->equippedGear->ofTypeId, "ge_t_cuffs");
    EXPECT_FALSE(first->equippedGear);
    // From the shop: bought and worn by the first member.
    const int32_t money = game->money;
    GearShopLabel* offer = gear->gearShop.RowOf(cuffs);
    TeamMemberTag* firstTag = Row(squad)->squadMembersList->RowOf(first);
    ASSERT_TRUE(offer && firstTag);
    Gesture(*offer->drag, Centre(*offer), Centre(*firstTag));
    ASSERT_TRUE(first->equippedGear);
    EXPECT_EQ(first->equippedGear->ofTypeId, "ge_t_cuffs");
    // The gear has one item priced at 100, so the shop drag costs exactly that. The money was read
    // after the reserve drag.
    EXPECT_EQ(game->money, money - 100);
}

// Rows stand in reverse order of the game's list: {a, b, c} is shown as C, B, A from top to
// bottom. The names in Where follow the shown order, and so do the expected lists.
TEST_F(DragDropTest, AVehicleSlotDraggedUpOrDownMovesTheSquadBetweenTheRowsItIsLetGoBetween) {
    auto a = NewSquad("A", "ve_t_car");
    auto b = NewSquad("B", "ve_t_car");
    auto c = NewSquad("C", "ve_t_car");
    enum class Where { BetweenCAndB, BetweenBAndA, BelowA, AboveC };
    struct Case {
        const char* name;
        std::shared_ptr<Squad> dragged;
        Where where;
        bool sideways;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"the bottom row up one", a, Where::BetweenCAndB, false, {"C", "A", "B"}},
        {"the top row down one", c, Where::BetweenBAndA, false, {"B", "C", "A"}},
        {"the top row below all", c, Where::BelowA, false, {"B", "A", "C"}},
        {"the bottom row above all", a, Where::AboveC, false, {"A", "C", "B"}},
        {"let go where it was", b, Where::BetweenCAndB, false, {"C", "B", "A"}},
        {"a sideways start reorders nothing", a, Where::AboveC, true, {"C", "B", "A"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // An earlier case may have reordered the squads, so the list is set back and shown again
        // before positions are measured.
        game->squads = {a, b, c};
        ShowSquads();
        RunFrames(1);
        const float yA = Centre(*Row(a)).y, yB = Centre(*Row(b)).y, yC = Centre(*Row(c)).y;
        ASSERT_GT(yC, yB) << "the last squad of the game stands on top";
        // A larger y is higher on the screen. The two gaps are hit at the midpoint between
        // neighbouring rows, and the outer places 80 units beyond the lowest or highest row.
        const float y = k.where == Where::BetweenCAndB   ? (yC + yB) / 2
                        : k.where == Where::BetweenBAndA ? (yB + yA) / 2
                        : k.where == Where::BelowA       ? yA - 80
                                                         : yC + 80;
        NewSquadLabel* row = Row(k.dragged);
        const engine::Vector2 from = Centre(*row->chooseVehicleButton);
        // The pointer keeps the x of its start, so the move is straight up or down. For b let go
        // in place, the target is 20 above its own centre instead of the midpoint, which leaves it
        // between the same neighbours.
        const engine::Vector2 to{from.x, k.where == Where::BetweenCAndB && k.dragged == b ? yB + 20 : y};
        engine::PointerEventData step = At(from);
        row->dragVehicle->OnBeginDrag(step);
        RunFrames(1);
        if (k.sideways) {
            step = At({from.x + 40, from.y});
            // A first step of 40 to the side settles the gesture as horizontal, so the long
            // vertical step that follows must not reorder the rows.
            step.delta = {40, 0};
            row->dragVehicle->OnDrag(step);
        }
        step = At(to);
        // The event was just rebuilt at the target, so the x part comes out as 0 and y holds the
        // whole distance from the start.
        step.delta = {to.x - step.position.x, to.y - from.y};
        row->dragVehicle->OnDrag(step);
        row->dragVehicle->OnEndDrag(At(to));
        std::vector<std::string> shown;
        // Keeps the text after the first space of a row's description, which is the squad's name.
        // If there were no space, npos + 1 wraps to 0 and the whole text would stay.
        for (const std::string& r : Rows()) shown.push_back(r.substr(r.find(' ') + 1));
        EXPECT_EQ(shown, k.shown);
    }
}

// Three steps of {3, 1} add up to {9, 3} and stay open; a fourth event makes {10, 3} and decides
// for the larger axis. Two steps of {2, 10} reach 20 vertically, and one of {16, 0} reaches 16, so
// both decide early. A step of {12, 12} is about 17 long yet stays undecided, so the straight-line
// length is not what counts.
TEST(SquadDragDirection, SettledByFifteenPixelsOrTheFourthEvent) {
    using D = DragVehicle::Direction;
    struct Case {
        std::vector<engine::Vector2> steps;
        D answer;
    } cases[] = {
        {{{3, 1}, {3, 1}, {3, 1}}, D::Undecided},
        {{{3, 1}, {3, 1}, {3, 1}, {1, 0}}, D::Horizontal},
        {{{2, 10}, {2, 10}}, D::Vertical},
        {{{16, 0}}, D::Horizontal},
        {{{12, 12}}, D::Undecided},
    };
    for (const Case& c : cases) {
        // The sum and the event count live with the caller and are passed in on every step. They
        // must start fresh for each case, or the fourth-event rule would fire too soon.
        engine::Vector2 delta;
        int count = 0;
        D answer = D::Undecided;
        for (engine::Vector2 s : c.steps) answer = DragVehicle::EstablinshDragingHorizontalOrVertical(delta, count, s);
        EXPECT_EQ(answer, c.answer) << c.steps.size() << " steps";
    }
}

}  // namespace
