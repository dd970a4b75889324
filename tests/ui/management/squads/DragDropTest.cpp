// Drag and drop on the management screen: the press delay and the gating of
// a gesture, and member and vehicle rows dropped on a squad's parts doing
// their tap for the squad under the pointer; a gear row dropped on a member
// tag equips that member; a squad row's vehicle slot dragged up or down
// moves the squad between the rows it is let go between, drawn under the
// pointer while the others keep their places, numbering it where it would
// land and scrolling the list at its edges; a squad row's
// vehicle part, a member tag or a reserve row slid onto the row's trash
// removes what it stands for; a reserve row's remove button dismisses only
// when held until full, and the row does not slide while it fills.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Input.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "model/people/PersonDetails.h"
#include "tests/ui/management/squads/SquadsFixture.h"
#include "ui/toolkit/input/Draggable.h"
#include "ui/management/squads/RowDrags.h"
#include "ui/toolkit/input/MoveLeftRight.h"
#include "ui/management/members/GearPanel.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/squads/NewSquadLabel.h"
#include "ui/management/shops/VehiclePanel.h"
#include "ui/toolkit/input/SwipeManager.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

namespace {

// Fills in the position alone. A test that needs movement, a press position or the dragging flag
// sets those on the returned event.
engine::PointerEventData At(engine::Vector2 p) {
    engine::PointerEventData d;
    d.position = p;
    return d;
}

// Counts the hooks that Draggable calls, so the delay and the gating can be tested without a real
// row. No copy is drawn, as the hook that would make one just counts.
class RecordingDrag : public Draggable {
public:
    int copies = 0, begins = 0, drags = 0, ends = 0;
protected:
    void InstantiateDraggedObject() override { ++copies; }
    void MyOnBeginDrag(const engine::PointerEventData&) override { ++begins; }
    void MyOnDrag(const engine::PointerEventData&) override { ++drags; }
    void MyOnEndDrag(const engine::PointerEventData&) override { ++ends; }
};

// Adds to the squads fixture what a gesture needs: the member panel, a swipe detector to observe,
// a visible management screen and a fixed screen size, so that positions taken from the layout can
// serve as pointer positions.
class DragDropTest : public SquadsFixture {
protected:
    void SetUp() override {
        // The base goes first, because the controller and the ui used below come from it.
        SquadsFixture::SetUp();
        members = TeamMemberPanel::Build(*controller->gameObject(), *ui->teamMemberShopPanel);
        // A static pointer to a member of this fixture; it has to be cleared in TearDown before
        // the fixture is destroyed.
        ManagementController::swipeDetector = &swipes;
        ui->squadsPanel->SetActive(true);
        ui->ToggleManagementUI(true);
        // Drop targets are found by screen position, so the size is fixed to give the same layout
        // in each run.
        engine::UiSystem::Main().SetScreenSize({1600, 900});
    }
    void TearDown() override {
        ManagementController::swipeDetector = nullptr;
        SquadsFixture::TearDown();
    }
    // A whole gesture from one screen point to another, a frame between the events.
    static void Gesture(Draggable& drag, engine::Vector2 from, engine::Vector2 to) {
        // The frame after the begin lets a start delay pass. The events carry no delta, so this
        // helper suits copies dropped on a target, not the slides and reorders that are judged by
        // their direction.
        drag.OnBeginDrag(At(from));
        RunFrames(1);
        drag.OnDrag(At(to));
        drag.OnEndDrag(At(to));
    }
    static engine::Vector2 Centre(const engine::Widget& w) {
        // The screen rectangle is that of the last layout pass, so one is run first; otherwise a
        // row just added or moved would report an old place.
        engine::UiSystem::Main().Layout();
        return w.screenRect().center();
    }
    TeamMemberPanel* members = nullptr;
    SwipeManager swipes;
};

TEST_F(DragDropTest, APressShorterThanTheDelayStartsNothingAndTheSwipesComeBack) {
    RunFrames(1);
    struct Case {
        const char* name;
        float delay;
        bool runtimeOffMidway;
        // How often each hook is expected to have run by the end of the gesture.
        int copies, begins, ends;
    } kCases[] = {
        {"the default delay is spent by the first frame", 0.01f, false, 1, 1, 1},
        {"released before the delay ran out: a press", 10.0f, false, 0, 0, 0},
        {"switched off after the begin: no end delivered", 0.01f, true, 1, 1, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh drag for each case, so the counters start at 0 and no state of the previous
        // gesture is carried over.
        RecordingDrag drag;
        drag.timeToStartDragging = c.delay;
        engine::Widget host("Row");
        drag.Attach(host);
        drag.OnBeginDrag(At({10, 10}));
        // No frame runs between the begin and this check, so a delay of 0.01 s has to be used up
        // inside OnBeginDrag, while one of 10 s leaves begins at 0.
        EXPECT_EQ(drag.begins, c.begins) << "the drag starts in the begin's own frame";
        if (c.begins) {
            EXPECT_FALSE(swipes.isEnable) << "no swipes while dragging";
        }
        // Switched off between begin and end: the hook for the end is then skipped, yet the swipes
        // must still come back, or the screen would stay without them.
        if (c.runtimeOffMidway) drag.setEnableRuntime(false);
        drag.OnDrag(At({40, 10}));
        drag.OnEndDrag(At({40, 10}));
        EXPECT_EQ(drag.copies, c.copies);
        EXPECT_EQ(drag.ends, c.ends);
        EXPECT_TRUE(swipes.isEnable) << "every end turns the swipes back on";
    }
    // With dragging disabled even a full gesture, with a frame in which the delay could pass,
    // reaches neither the begin nor the end hook.
    RecordingDrag inert;
    inert.dragingEnabel = false;
    engine::Widget host("Row");
    inert.Attach(host);
    Gesture(inert, {0, 0}, {30, 0});
    EXPECT_EQ(inert.begins + inert.ends, 0);
}

TEST_F(DragDropTest, AReserveMemberDroppedOnASquadsAddButtonJoinsThatSquad) {
    auto selected = NewSquad("A", "ve_t_van");
    auto target = NewSquad("B", "ve_t_van");
    ShowSquads();
    // Another squad than the target is selected, so the test can tell the squad under the pointer
    // from the one a plain tap would serve.
    LevelDataHelper::selectedSquad = selected;
    auto policeman = std::make_shared<Policeman>();
    // The member is in the game as well as in the list sent to the reserve panel: the event fills
    // the rows, while the assignment works on the game's people.
    game->members.push_back(policeman);
    LevelDataHelper::UpdateTeamMemberReserve.Invoke({policeman});
    ui->teamMemberShopPanel->SetActive(true);
    // Gives the new rows time to be laid out, so that their centres are real places on the screen.
    RunFrames(2);
    TeamMemberLabel* row = members->teamMemberReserve.RowOf(policeman);
    ASSERT_TRUE(row && row->drag && Row(target));
    // A blocked add button still takes the drop: only the checks inside the assignment apply.
    Row(target)->chooseTeamMemberButton->interactable = false;
    // Ends on the add button of B. Had the drop fallen back on the selection, the policeman would
    // be found in A.
    Gesture(*row->drag, Centre(*row), Centre(*Row(target)->chooseTeamMemberButton));
    EXPECT_TRUE(selected->members.empty());
    ASSERT_EQ(target->members.size(), 1u);
    EXPECT_EQ(target->members[0], policeman);
}

TEST_F(DragDropTest, AMemberDroppedOnATagReplacesItOnlyWithinItsService) {
    struct Case {
        const char* name;
        bool medic;
        bool replaced;
    } kCases[] = {{"a police officer on a police tag takes its seat", false, true},
                  {"a medic on a police tag unassigns nobody", true, false}};
    // Both cases drop on the tag of a seated member and differ in the service of the person
    // dragged.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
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
        // The tag is looked up by the seated member, so the drop aims at this person's seat and
        // not at the add button.
        TeamMemberTag* tag = Row(squad)->squadMembersList->RowOf(sitting);
        ASSERT_TRUE(tag);
        Gesture(*row->drag, Centre(*row), Centre(*tag));
        // Both sides are checked, since a swap has two halves: a refused drop must neither remove
        // the seated member nor add the dragged one, and an accepted one must do both.
        const bool sittingStays = std::find(squad->members.begin(), squad->members.end(), sitting) != squad->members.end();
        const bool draggedIn = std::find(squad->members.begin(), squad->members.end(), dragged) != squad->members.end();
        EXPECT_EQ(sittingStays, !c.replaced);
        EXPECT_EQ(draggedIn, c.replaced);
    }
}

TEST_F(DragDropTest, AShopVehicleIsBoughtIntoTheSquadUnderThePointerOnlyWhenAffordable) {
    auto squad = NewSquad("A");
    ShowSquads();
    auto offer = std::make_shared<VehicleInstance>("ve_t_car");
    ui->vehicleShopPanel->SetActive(true);
    LevelDataHelper::UpdateVehicleShop.Invoke({offer});
    RunFrames(2);
    NewVehicleShopLabel* row = vehicles->vehicleShop.RowOf(offer);
    ASSERT_TRUE(row && row->drag && Row(squad));
    // The drop point is the squad's own vehicle button. No squad is selected here, so the pointer
    // is what names the buyer.
    const engine::Vector2 slot = Centre(*Row(squad)->chooseVehicleButton);
    // One short of the price of 4500; the same gesture is repeated below with exactly 4500, which
    // leaves 0.
    game->money = 4499;
    Gesture(*row->drag, Centre(*row), slot);
    EXPECT_FALSE(squad->vehicle) << "not affordable: nothing";
    EXPECT_EQ(game->money, 4499);
    game->money = 4500;
    Gesture(*row->drag, Centre(*row), slot);
    ASSERT_TRUE(squad->vehicle);
    EXPECT_EQ(squad->vehicle->ofTypeId, "ve_t_car");
    EXPECT_EQ(game->money, 0);
    // The corner point lies over no squad, so the gesture ends without a receiver.
    Gesture(*row->drag, Centre(*row), {1, 1});
    EXPECT_EQ(game->money, 0) << "dropped on nothing: nothing";
}

TEST_F(DragDropTest, AGearRowDroppedOnAMemberTagEquipsThatMember) {
    // One item priced at 100, wrapped below in a gear of the same service that refers to it by id;
    // the gear's price of 100 in the last check comes from here.
    GameContent::instance().ReadEquipment(R"(<equipment>
  <item id="eq_t_cuffs" type="POLICE" bonus="HANDCUFFS=0.3" price="100" damage="0" fireRate="0" range="0" accuracy="0" priority="1" isDangers="false" equipmentSlotType="TOOL" />
</equipment>)");
    GameContent::instance().ReadGears(R"(<gears>
  <gear id="ge_t_cuffs" type="POLICE"><items><item ofTypeId="eq_t_cuffs" /></items></gear>
</gears>)");
    std::shared_ptr<GearType> cuffs = GameContent::instance().GetGearTypeShared("ge_t_cuffs");
    game->progressData->UnlockGears(std::vector<std::string>{"ge_t_cuffs"});
    GearPanel* gear = GearPanel::Build(*controller->gameObject(), *ui->gearShopPanel);
    auto squad = NewSquad("A", "ve_t_car");
    auto first = Member(squad);
    auto second = Member(squad);
    ShowSquads();
    // A single piece in the reserve. It goes to the second member, so what the first member gets
    // later has to come from the shop.
    game->gears.push_back(std::make_shared<GearInstance>(*cuffs));
    LevelDataHelper::UpdateGearTypes();
    ui->gearShopPanel->SetActive(true);
    RunFrames(2);
    // Both lists are keyed by gear type, so the same key finds the reserve row and the shop row.
    ASSERT_TRUE(gear->gearReserve.RowOf(cuffs) && gear->gearShop.RowOf(cuffs));
    TeamMemberTag* secondTag = Row(squad)->squadMembersList->RowOf(second);
    ASSERT_TRUE(secondTag);
    {
        // Captures the log for this block alone: a drop on no target is reported there and equips
        // nobody.
        engine::LogCapture log;
        GearLabel* row = gear->gearReserve.RowOf(cuffs);
        Gesture(*row->drag, Centre(*row), {1, 1});
        EXPECT_TRUE(log.Contains("Not found any collider under draggable object"));
        EXPECT_FALSE(second->equippedGear);
    }
    // The row is fetched again instead of reusing the pointer from the block above, so the test
    // does not depend on rows outliving a gesture.
    GearLabel* row = gear->gearReserve.RowOf(cuffs);
    // Aims at the second tag on purpose: equipping simply the first member without gear would pass
    // with the first tag and fails here.
    Gesture(*row->drag, Centre(*row), Centre(*secondTag));
    ASSERT_TRUE(second->equippedGear) << "the reserve's item goes to the member under the pointer";
    EXPECT_EQ(second->equippedGear->ofTypeId, "ge_t_cuffs");
    EXPECT_FALSE(first->equippedGear);
    // From the shop: bought and worn by the first member.
    const int32_t money = game->money;
    GearShopLabel* offer = gear->gearShop.RowOf(cuffs);
    // Looked up after the earlier drop, because equipping may have refreshed the tags.
    TeamMemberTag* firstTag = Row(squad)->squadMembersList->RowOf(first);
    ASSERT_TRUE(offer && firstTag);
    Gesture(*offer->drag, Centre(*offer), Centre(*firstTag));
    ASSERT_TRUE(first->equippedGear);
    EXPECT_EQ(first->equippedGear->ofTypeId, "ge_t_cuffs");
    // Just one purchase is charged: the piece from the reserve was free, and the money was noted
    // after it had been handed out.
    EXPECT_EQ(game->money, money - 100);
}

TEST_F(DragDropTest, AVehicleSlotDraggedUpOrDownMovesTheSquadBetweenTheRowsItIsLetGoBetween) {
    auto a = NewSquad("A", "ve_t_car");
    auto b = NewSquad("B", "ve_t_car");
    auto c = NewSquad("C", "ve_t_car");
    // Places are named by the starting order on screen, C over B over A, which is the reverse of
    // the order in the game's list.
    enum class Where { BetweenCAndB, BetweenBAndA, BelowA, AboveC };
    // One gesture: who is dragged, where it is let go, whether it starts sideways, and the number
    // and order that must result.
    struct Case {
        const char* name;
        std::shared_ptr<Squad> dragged;
        Where where;
        bool sideways;
        // The row's number while it is held there.
        const char* prospective;
        // The squad names from top to bottom once the row has been let go.
        std::vector<std::string> shown;
    };
    // Numbers count from the top, so C, B, A start as 01, 02, 03. Dragging A between C and B makes
    // it 02 and gives C, A, B; dragging C below A makes it 03 and gives B, A, C.
    const Case cases[] = {
        {"the bottom row up one", a, Where::BetweenCAndB, false, "02", {"C", "A", "B"}},
        {"the top row down one", c, Where::BetweenBAndA, false, "02", {"B", "C", "A"}},
        {"the top row below all", c, Where::BelowA, false, "03", {"B", "A", "C"}},
        {"the bottom row above all", a, Where::AboveC, false, "01", {"A", "C", "B"}},
        {"let go where it was", b, Where::BetweenCAndB, false, "02", {"C", "B", "A"}},
        {"a sideways start reorders nothing", a, Where::AboveC, true, "03", {"C", "B", "A"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Set anew for each case, since the case before may have changed the order.
        game->squads = {a, b, c};
        ShowSquads();
        RunFrames(1);
        // Measured before the gesture, as these are the places the rows not held must keep while
        // it lasts. A larger y is higher on the screen.
        const float yA = Centre(*Row(a)).y, yB = Centre(*Row(b)).y, yC = Centre(*Row(c)).y;
        ASSERT_GT(yC, yB) << "the last squad of the game stands on top";
        // A gap is aimed at by the middle between its two rows; the outer places lie 80 beyond the
        // last or the first row.
        const float y = k.where == Where::BetweenCAndB   ? (yC + yB) / 2
                        : k.where == Where::BetweenBAndA ? (yB + yA) / 2
                        : k.where == Where::BelowA       ? yA - 80
                                                         : yC + 80;
        NewSquadLabel* row = Row(k.dragged);
        const engine::Vector2 from = Centre(*row->chooseVehicleButton);
        // B let go 20 above its own centre is still in its own place and keeps number 02. The 20
        // are also more than the fifteen pixels that settle a direction, so this is a real reorder
        // that changes nothing.
        const engine::Vector2 to{from.x, k.where == Where::BetweenCAndB && k.dragged == b ? yB + 20 : y};
        engine::PointerEventData step = At(from);
        row->dragVehicle->OnBeginDrag(step);
        RunFrames(1);
        // A first move of 40 to the side settles the gesture as horizontal. The climb that follows
        // must not turn it into a reorder, so A keeps 03.
        if (k.sideways) {
            step = At({from.x + 40, from.y});
            step.delta = {40, 0};
            row->dragVehicle->OnDrag(step);
        }
        step = At(to);
        // The x part comes out as 0, because step already stands at the target: the event is a
        // purely vertical move, large enough to settle the direction at once.
        step.delta = {to.x - step.position.x, to.y - from.y};
        row->dragVehicle->OnDrag(step);
        // Read while the row is still held, so the number is a forecast; the order after the
        // release has to agree with it.
        EXPECT_EQ(row->number->text(), k.prospective);
        if (!k.sideways) {
            // Centre runs a layout pass, so this also shows that the layout does not pull the held
            // row back into its slot.
            EXPECT_NEAR(Centre(*row).y, to.y, 1) << "the held row is drawn under the pointer";
            for (const auto& [squad, y0] : {std::pair{a, yA}, {b, yB}, {c, yC}})
                if (squad != k.dragged) { EXPECT_FLOAT_EQ(Centre(*Row(squad)).y, y0) << "the other rows keep their places"; }
            EXPECT_FALSE(TooltipTrigger::TooltipsEnabled()) << "no tooltips while a row is held";
        }
        // Let go after a layout pass: it lands where its number said.
        row->dragVehicle->OnEndDrag(At(to));
        EXPECT_TRUE(TooltipTrigger::TooltipsEnabled());
        // The place kept open for the held row is given up at the end, also in the sideways case.
        EXPECT_EQ(row->newSquadLabelDrag->Place(), nullptr);
        std::vector<std::string> shown;
        // Rows() gives number and name, so "02 A" is cut after the space to "A".
        for (const std::string& r : Rows()) shown.push_back(r.substr(r.find(' ') + 1));
        EXPECT_EQ(shown, k.shown);
    }
}

// Covers a list that changes under a running drag: the row must be given back to the list in its
// normal state, without waiting for the pointer to be released.
TEST_F(DragDropTest, AHeldRowsSquadGoneFromTheListPutsTheRowBackAndTooltipsOn) {
    auto a = NewSquad("A", "ve_t_car");
    auto b = NewSquad("B", "ve_t_car");
    ShowSquads();
    RunFrames(1);
    NewSquadLabel* row = Row(a);
    const engine::Vector2 from = Centre(*row->chooseVehicleButton);
    engine::PointerEventData step = At(from);
    row->dragVehicle->OnBeginDrag(step);
    RunFrames(1);
    step = At({from.x, from.y + 60});
    // A vertical move of 60 settles the gesture as a reorder, which the check for an open place
    // confirms before the squad is taken away.
    step.delta = {0, 60};
    row->dragVehicle->OnDrag(step);
    ASSERT_NE(row->newSquadLabelDrag->Place(), nullptr);
    // The list is noted now, because the row may have no parent after the refresh.
    const engine::Widget* list = row->parent();
    // Keeps the row alive across the refresh, so the checks on it below stay valid even if the
    // list drops it.
    const std::shared_ptr<engine::Widget> keep = row->shared_from_this();
    // Removed from the game (as a story event may) while held.
    game->squads = {b};
    // Refills the list without A, while no end event has been delivered yet.
    ShowSquads();
    RunFrames(1);
    EXPECT_TRUE(TooltipTrigger::TooltipsEnabled());
    EXPECT_EQ(row->newSquadLabelDrag->Place(), nullptr);
    EXPECT_FALSE(row->layoutElement.ignoreLayout) << "a reused row must take its place in the layout";
    for (int i = 0; i < list->childCount(); ++i)
        EXPECT_FALSE(list->GetChild(i)->name == "NewSquadLabelPlace" && list->GetChild(i)->activeSelf())
            << "no empty place is left in the list";
    // The end of the gesture still arrives afterwards, for a row that stands for no squad now. It
    // must change nothing: B stays alone as 01.
    row->dragVehicle->OnEndDrag(step);
    EXPECT_EQ(Rows(), std::vector<std::string>{"01 B"});
}

TEST_F(DragDropTest, ARowHeldBeyondTheListsEdgeScrollsItFasterTheLongerItStays) {
    std::vector<std::shared_ptr<Squad>> all;
    // Twelve squads make the list longer than its view, as there would be nothing to scroll
    // otherwise.
    for (int i = 0; i < 12; ++i) all.push_back(NewSquad("S" + std::to_string(i), "ve_t_car"));
    ShowSquads();
    RunFrames(5);
    engine::ScrollView& scroll = *squads->GetScrollRect();
    // A row from the middle of the list, so it has neighbours on both sides.
    NewSquadLabel* row = Row(all[6]);
    ASSERT_TRUE(row && row->activeInHierarchy());
    const engine::Vector2 from = Centre(*row->chooseVehicleButton);
    const engine::Rect view = scroll.screenRect();
    engine::PointerEventData step = At(from);
    row->dragVehicle->OnBeginDrag(step);
    RunFrames(1);
    // Mid-list, free to scroll either way.
    scroll.SetVerticalNormalizedPosition(0.5f);
    engine::UiSystem::Main().Layout();
    // From the middle the three steps below add about 0.033 in total, far from the end at 1, so no
    // step is cut short.
    ASSERT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-3f);
    // Ten pixels above the upper edge of the view: still a normal pointer position, but outside
    // the list.
    const engine::Vector2 above{from.x, view.y + view.height + 10};
    step = At(above);
    step.delta = {0, above.y - from.y};
    row->dragVehicle->OnDrag(step);
    ASSERT_TRUE(row->newSquadLabelDrag->Dragged());
    // The starting position is kept as the first entry, so the difference of two neighbours is
    // what one tick scrolled.
    std::vector<float> positions{scroll.verticalNormalizedPosition()};
    for (int frame = 0; frame < 3; ++frame) {
        // Ticked by hand with a fixed 0.1 s instead of running frames, so the distances can be
        // worked out exactly. The pointer does not move meanwhile: staying there is enough to
        // scroll.
        row->Tick(0.1f);
        engine::UiSystem::Main().Layout();
        positions.push_back(scroll.verticalNormalizedPosition());
    }
    // 0.1 s at 0.1 units a second times a factor of 1.05, then 1.10, then 1.15.
    EXPECT_NEAR(positions[1] - positions[0], 0.0105f, 1e-4f);
    EXPECT_NEAR(positions[3] - positions[2], 0.0115f, 1e-4f);
    // Back to the middle of the view, with the same row still held.
    step = At({from.x, view.y + view.height / 2});
    step.delta = {0, step.position.y - above.y};
    row->dragVehicle->OnDrag(step);
    // Taken after the move and before the tick, so just the effect of the tick is compared.
    const float inside = scroll.verticalNormalizedPosition();
    row->Tick(0.1f);
    engine::UiSystem::Main().Layout();
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), inside) << "inside the list nothing scrolls";
    row->dragVehicle->OnEndDrag(step);
    // A tick after the release must find no row held, or the list might go on scrolling.
    row->Tick(0.1f);
    EXPECT_FALSE(row->newSquadLabelDrag->Dragged());
}

// Runs the same slide for three parts that share one mechanism: the vehicle part of a squad row,
// the tag of a member and a row of the reserve.
TEST_F(DragDropTest, APartSlidOntoItsRowsTrashRemovesAsItsDeleteButtonDoes) {
    enum class Part { SquadsVehicle, MemberTag, ReserveRow };
    struct Case {
        const char* name;
        Part part;
        // army: the vehicle makes it an army squad; vertical: the first move goes up; locked:
        // deleting and swapping are barred; ontoTrash: let go on the strip and not short of it;
        // removed: what must be gone afterwards.
        bool army, vertical, locked, ontoTrash, removed;
    } kCases[] = {
        {"a squad by its vehicle part", Part::SquadsVehicle, false, false, false, true, true},
        {"a vehicle part let go short of the trash", Part::SquadsVehicle, false, false, false, false, false},
        {"an army squad asks first", Part::SquadsVehicle, true, false, false, true, false},
        {"a squad whose delete is locked stays", Part::SquadsVehicle, false, false, true, true, false},
        {"a member tag leaves its squad", Part::MemberTag, false, false, false, true, true},
        {"a member tag let go short of the trash", Part::MemberTag, false, false, false, false, false},
        {"a member whose swaps are locked stays", Part::MemberTag, false, false, true, true, false},
        {"a reserve member is dismissed", Part::ReserveRow, false, false, false, true, true},
        {"a reserve row let go short of the trash", Part::ReserveRow, false, false, false, false, false},
        {"a reserve row pulled upwards: no reorder to hand it to", Part::ReserveRow, false, true, false, true, false},
    };
    ui->teamMemberShopPanel->SetActive(true);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Squads are cleared before each case and members after it, so a removal in one case
        // cannot be mistaken for one in the next.
        game->squads.clear();
        auto squad = NewSquad("A", c.army ? "ve_t_army" : "ve_t_car");
        auto sitting = Member(squad);
        game->members.push_back(sitting);
        auto reserved = std::make_shared<Policeman>();
        game->members.push_back(reserved);
        ShowSquads();
        LevelDataHelper::UpdateTeamMemberReserve.Invoke({reserved});
        RunFrames(2);
        NewSquadLabel* row = Row(squad);
        TeamMemberLabel* reserveRow = members->teamMemberReserve.RowOf(reserved);
        ASSERT_TRUE(row && reserveRow && reserveRow->slide);
        TeamMemberTag* tag = row->squadMembersList->RowOf(sitting);
        ASSERT_TRUE(tag && tag->slide);
        // The career's progress locks the row's delete buttons, or not.
        row->SetLockSquadDelete(!c.locked, EButtonInteractableReson::ReasonProgresData);
        // The value passed is true when the action is allowed, hence the negation. Both locks are
        // set in each case, so the part under test meets its own.
        row->SetLockTeammateSwap(!c.locked, EButtonInteractableReson::ReasonProgresData);
        Draggable* drag = c.part == Part::SquadsVehicle ? static_cast<Draggable*>(row->dragVehicle.get())
                          : c.part == Part::MemberTag  ? static_cast<Draggable*>(tag->slide.get())
                                                       : static_cast<Draggable*>(reserveRow->slide.get());
        // Where the pointer presses. It differs from what moves: a squad is pressed on its vehicle
        // button.
        engine::Widget& grip = c.part == Part::SquadsVehicle ? static_cast<engine::Widget&>(*row->chooseVehicleButton)
                               : c.part == Part::MemberTag  ? static_cast<engine::Widget&>(*tag)
                                                            : static_cast<engine::Widget&>(*reserveRow);
        // What must follow the pointer: the whole unit frame for a squad, the tag itself for a
        // member, and for the reserve the button inside the row, while the row stays as the frame
        // around it.
        engine::Widget& moved = c.part == Part::SquadsVehicle ? static_cast<engine::Widget&>(*row->unitFrame)
                                : c.part == Part::MemberTag  ? static_cast<engine::Widget&>(*tag)
                                                             : static_cast<engine::Widget&>(*reserveRow->button);
        // A member tag has no strip of its own and uses the one of its squad's row; a reserve row
        // brings its own.
        MoveLeftRight& trash = c.part == Part::ReserveRow ? *reserveRow->moveLeftRight : row->moveLeftRight;
        const engine::Vector2 from = Centre(grip);
        // The place at rest, from which the slide is measured and to which a part that was not
        // removed must return.
        const engine::Vector2 rest = moved.anchoredPosition;
        const float addAt = Centre(*row->chooseTeamMemberButton).x;
        // The motion counts as a drag a little way from the press; the part is held where it was pressed.
        engine::PointerEventData step = At({from.x + 10, from.y});
        step.pressPosition = from;
        step.dragging = true;
        drag->OnBeginDrag(step);
        RunFrames(1);
        // Either 30 up, or 30 to the side with 4 up: the slight slant must still count as
        // sideways, and the part must not follow the 4.
        const engine::Vector2 first = c.vertical ? engine::Vector2{from.x, from.y + 30} : engine::Vector2{from.x + 30, from.y + 4};
        step = At(first);
        step.delta = {first.x - from.x, first.y - from.y};
        drag->OnDrag(step);
        // Time for the strip to open, as it does so gradually; both the frames and the ui system
        // have to advance.
        for (int frame = 0; frame < 20; ++frame) {
            RunFrames(1);
            engine::UiSystem::Main().Update(kStep);
        }
        if (!c.vertical) {
            EXPECT_FLOAT_EQ(trash.rectTrash->sizeDelta.x, trash.moveByRectTrash) << "the strip is open while sliding";
            if (c.part == Part::SquadsVehicle) {
                EXPECT_FLOAT_EQ(trash.toMove->anchoredPosition.x, -trash.moveByRectTrash) << "pushing the toggle aside";
            }
        }
        // Measured now and not earlier, because the strip has its full width and its final place
        // just while it is open.
        const engine::Vector2 end = c.ontoTrash ? Centre(*trash.rectTrash) : first;
        step = At(end);
        step.delta = {end.x - first.x, end.y - first.y};
        drag->OnDrag(step);
        if (!c.vertical) {
            // In canvas units: the canvas is scaled from its reference size.
            const float scale = ui->managementCanvas->scaleFactor();
            // Pointer distances are screen pixels and positions are canvas units: at a scale of 2,
            // a pointer 30 pixels from the press would mean 15 units.
            EXPECT_NEAR(moved.anchoredPosition.x - rest.x, (end.x - from.x) / scale, 1.0f) << "the part follows the pointer";
            EXPECT_FLOAT_EQ(moved.anchoredPosition.y, rest.y) << "sideways only";
            // The add button follows the tags in the row, so it would shift if a sliding tag gave
            // up its seat in the layout.
            EXPECT_FLOAT_EQ(Centre(*row->chooseTeamMemberButton).x, addAt) << "the tag's seat stays in the row";
        }
        drag->OnEndDrag(At(end));
        // Looks in the list that owns the part: the game's squads, the squad's members or the
        // game's people.
        const bool gone = c.part == Part::SquadsVehicle ? std::find(game->squads.begin(), game->squads.end(), squad) == game->squads.end()
                          : c.part == Part::MemberTag
                              ? std::find(squad->members.begin(), squad->members.end(), sitting) == squad->members.end()
                              : std::find(game->members.begin(), game->members.end(), reserved) == game->members.end();
        EXPECT_EQ(gone, c.removed);
        // Just the army squad opens a question, and it is still there at this point because nobody
        // has answered it.
        EXPECT_EQ(PopUpWindow::IsPopUpWindowActive(), c.army);
        // Closed without an answer, so the window does not stay open into the next case.
        PopUpWindow::Hide();
        // Checked for parts that stayed, since a removed one has no row to go back to: the part is
        // at rest again and the strip is closed.
        if (!c.removed) {
            EXPECT_EQ(moved.anchoredPosition, rest) << "back where it was";
            EXPECT_FALSE(trash.Showing());
        }
        game->members.clear();
    }
}

TEST(SquadDragDirection, SettledByFifteenPixelsOrTheFourthEvent) {
    using D = DragVehicle::Direction;
    // The moves of one gesture in order, and the answer expected after the last of them.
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
    // Three steps of {3, 1} sum to 9 by 3 and stay undecided; a fourth of {1, 0} makes 10 by 3,
    // still under fifteen, but the count now forces the larger axis. {2, 10} twice reaches 20
    // upwards and is vertical at the second event.
    for (const Case& c : cases) {
        // The running sum and the count live outside the call, which updates both, so they have to
        // start fresh for each gesture.
        engine::Vector2 delta;
        int count = 0;
        D answer = D::Undecided;
        // Just the last answer counts. A single {12, 12} is about 17 long on the diagonal but
        // stays undecided, as neither axis has reached fifteen.
        for (engine::Vector2 s : c.steps) answer = DragVehicle::EstablinshDragingHorizontalOrVertical(delta, count, s);
        EXPECT_EQ(answer, c.answer) << c.steps.size() << " steps";
    }
}

TEST_F(DragDropTest, AReserveMemberIsDismissedOnlyByAFullHoldAndTheRowDoesNotSlideMeanwhile) {
    ui->teamMemberShopPanel->SetActive(true);
    auto reserved = std::make_shared<Policeman>();
    game->members.push_back(reserved);
    LevelDataHelper::UpdateTeamMemberReserve.Invoke({reserved});
    RunFrames(2);
    TeamMemberLabel* row = members->teamMemberReserve.RowOf(reserved);
    ASSERT_TRUE(row && row->removeButton && row->removeButton->activeInHierarchy());
    // Asks the game's list and not the row, because dismissing is about the person and the row may
    // be gone by then.
    const auto kept = [&] { return std::find(game->members.begin(), game->members.end(), reserved) != game->members.end(); };
    HoldableButton& remove = *row->removeButton;
    // A tap is not enough.
    remove.OnPointerEvent(engine::PointerEventType::Click, {});
    EXPECT_TRUE(kept());
    // The hold needs the button down in the input state as well as the Down event, so both are
    // given.
    engine::Input::InjectMouseButton(engine::MouseButton::Left, true);
    remove.OnPointerEvent(engine::PointerEventType::Down, {});
    remove.Tick(0.05f);
    // Fatal, because the slide below is meant to be tried while the fill is running.
    ASSERT_TRUE(remove.FillingInImageCorutineOn());
    // Sliding the row while the button fills does nothing, also once the fill is over.
    const engine::Vector2 from = Centre(*row);
    const float rest = row->button->anchoredPosition.x;
    engine::PointerEventData step = At(from);
    row->slide->OnBeginDrag(step);
    // A frame passes after the begin and the move of 40 is well over fifteen pixels, so neither
    // the delay nor the direction can explain why the slide does not start.
    RunFrames(1);
    step = At({from.x + 40, from.y});
    step.delta = {40, 0};
    row->slide->OnDrag(step);
    EXPECT_FALSE(row->slide->Started());
    EXPECT_FLOAT_EQ(row->button->anchoredPosition.x, rest) << "the card stays";
    // At most 40 ticks of 0.05 s, so 2 s of holding; the loop stops as soon as the member is gone,
    // and the limit keeps a fill that does not finish from hanging the test.
    for (int i = 0; i < 40 && kept(); ++i) remove.Tick(0.05f);
    EXPECT_FALSE(kept()) << "a full hold dismisses";
    // The input state is shared between tests, so the button is released for those that follow.
    engine::Input::InjectMouseButton(engine::MouseButton::Left, false);
}

}  // namespace
