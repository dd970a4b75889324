// The squad editor row: typed numbers, free seats and the add button, driver
// marks, the vehicle slot's single and double click, deleting, warnings and
// the vehicle characteristics lines.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "model/duty/GameManager.h"
#include "tests/ui/management/squads/SquadsFixture.h"
#include "ui/toolkit/popup/PopUpWindow.h"

namespace {
using O = ManagementObject::ObjectType;

using SquadRow = SquadsFixture;

// Numbers outside the list are clamped, not refused: with three rows, 0 and -3 both put B on top
// and 99 puts it at the bottom, while the squads it passes move by one. Text that is no number
// leaves the order alone and logs a warning.
TEST_F(SquadRow, ATypedNumberMovesTheSquadToThatRow) {
    // The typed text goes to the row as it stands; rows is the whole list expected afterwards, so
    // a squad lost or doubled by the move fails the case too.
    struct Case {
        const char* typed;
        std::vector<std::string> rows;
        bool warns;
    };
    // Rows start as 01 C, 02 B, 03 A; B is edited each time.
    const Case cases[] = {
        {"0", {"01 B", "02 C", "03 A"}, false},
        {"-3", {"01 B", "02 C", "03 A"}, false},
        {"99", {"01 C", "02 A", "03 B"}, false},
        {"abc", {"01 C", "02 B", "03 A"}, true},
    };
    for (const Case& c : cases) {
        // The game is shared by the four cases, so the list is emptied first; squads left from the
        // case before would take rows of their own.
        game->squads.clear();
        NewSquad("A");
        auto b = NewSquad("B");
        NewSquad("C");
        ShowSquads();
        // Made after the rows are shown and inside the loop, so a case answers for the warning of
        // its own edit and not for one logged earlier.
        engine::LogCapture log;
        Row(b)->IndexChanged(c.typed);
        EXPECT_EQ(Rows(), c.rows) << c.typed;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "error filling squad index: "), c.warns) << c.typed;
    }
}

TEST_F(SquadRow, FreeSeatsAddButtonAndDriverMarks) {
    auto van = NewSquad("Van", "ve_t_van");  // six seats
    // Four members in six seats leave two free. The add button stands for one of them, which
    // leaves one marker; two more members fill the van and both go.
    for (int i = 0; i < 4; ++i) Member(van);
    auto k9 = NewSquad("K9", "ve_t_k9");  // everyone drives
    Member(k9);
    Member(k9);
    auto dog = Member<Dog>(k9);
    // Member sets nothing but the squad link, so the flag that keeps the dog from being marked as
    // a driver is set by hand.
    dog->isHuman = false;
    ShowSquads();

    NewSquadLabel* vanRow = Row(van);
    EXPECT_TRUE(vanRow->chooseTeamMemberButton->activeSelf());
    EXPECT_EQ(vanRow->EmptySeatsShown(), 1) << "the add button takes one free seat's place";
    for (int i = 0; i < 2; ++i) Member(van);
    // Member changes the model and raises no event; this one makes the row count its seats again
    // before the checks.
    LevelDataHelper::SquadUpdated.Invoke(van);
    EXPECT_FALSE(vanRow->chooseTeamMemberButton->activeSelf());
    EXPECT_EQ(vanRow->EmptySeatsShown(), 0);
    // More free seats than the row has markers shows every marker, no more.
    vanRow->UpdateEmptySeats(NewSquadLabel::kSeatMarkers + 5);
    EXPECT_EQ(vanRow->EmptySeatsShown(), NewSquadLabel::kSeatMarkers);

    std::vector<bool> marks;
    // The marks are read tag by tag in the order the members joined, so the check also tells who
    // is marked: the dog came last and is third.
    for (TeamMemberTag* tag : Row(k9)->MemberTags()) marks.push_back(tag->DriverIconShown());
    EXPECT_EQ(marks, (std::vector<bool>{true, true, false})) << "the two humans drive, the dog does not";
    // In a plain vehicle only the driver is marked.
    std::size_t marked = 0;
    // By now the van holds six members, and its catalogue line has allDrive false, so one mark
    // among six tags is right.
    for (TeamMemberTag* tag : vanRow->MemberTags()) marked += tag->DriverIconShown() ? 1 : 0;
    EXPECT_EQ(marked, 1u);
}

TEST_F(SquadRow, VehicleSlotOneClickOpensTheShopTwoSelectTheUnit) {
    auto managerObject = engine::GameObject::Create("GameManager");
    GameManager* manager = managerObject->AddComponent<GameManager>();
    manager->SetGameMode(GameManager::GameMode::MANAGEMENT);
    auto police = NewSquad("P", "ve_t_car");
    auto army = NewSquad("A", "ve_t_army");
    ShowSquads();
    // Time runs on and the shop log is emptied before the click, so a shop opened while the squads
    // were being shown is not taken for the click's.
    RunSeconds(0.5f);

    shopLog.clear();
    Row(police)->SelectVehicleAction();
    // Read before another frame runs: the filter changes inside SelectVehicleAction itself, while
    // the shop waits for a possible second click.
    EXPECT_EQ(ViewData::CurrentFilterMode(), O::POLICE) << "the shops follow the squad's service at once";
    RunSeconds(0.1f);
    EXPECT_TRUE(shopLog.empty()) << "the click waits for a second one";
    // Now 0.3 seconds after the click. Nothing was open at 0.1, so the wait for a second click
    // must end between the two.
    RunSeconds(0.2f);
    ASSERT_FALSE(shopLog.empty());
    EXPECT_EQ(shopLog.back(), ShopType::VEHICLES);

    // Longer than that wait, so the next click starts a new pair instead of counting as the second
    // half of the last one.
    RunSeconds(0.5f);
    shopLog.clear();
    recording.selected.clear();
    // The panels toggle, so the test compares with the state from before the clicks and does not
    // expect them to be hidden or shown.
    const bool hiddenBefore = controller->ArePanelsHidden();
    Row(police)->SelectVehicleAction();
    // Two frames are far shorter than the wait, so the second call is taken as a double click.
    RunFrames(2);
    Row(police)->SelectVehicleAction();
    RunSeconds(0.3f);
    ASSERT_FALSE(recording.selected.empty()) << "the unit is selected through the duty screen";
    EXPECT_EQ(recording.selected.front(), police);
    RunSeconds(1);
    EXPECT_NE(controller->ArePanelsHidden(), hiddenBefore) << "and the side panels toggle";
    EXPECT_FALSE(shopLog.empty()) << "a police squad's vehicle slot still opens";

    RunSeconds(0.5f);
    shopLog.clear();
    Row(army)->SelectVehicleAction();
    Row(army)->SelectVehicleAction();
    RunSeconds(0.3f);
    // Other kinds of shop may stand in the log after these clicks; the check looks for VEHICLES
    // alone.
    EXPECT_TRUE(std::find(shopLog.begin(), shopLog.end(), ShopType::VEHICLES) == shopLog.end())
        << "an army squad's double click does not open the vehicle slot";
}

TEST_F(SquadRow, AnArmySquadIsDeletedOnlyOnceConfirmed) {
    auto army = NewSquad("A", "ve_t_army");
    auto police = NewSquad("P", "ve_t_car");
    ShowSquads();
    Row(army)->RemoveSquad();
    EXPECT_TRUE(PopUpWindow::IsPopUpWindowActive()) << "it asks first";
    EXPECT_EQ(game->squads.size(), 2u);
    // Closes the question without an answer. The army squad must then still be in the list, and
    // the last check finds it there alone once the police squad is gone.
    PopUpWindow::Hide();
    Row(police)->RemoveSquad();
    EXPECT_EQ(game->squads.size(), 1u) << "another squad goes at once";
    EXPECT_EQ(game->squads.front(), army);
}

TEST_F(SquadRow, AValidationWarningStaysUntilTheRowIsRefreshed) {
    auto a = NewSquad("A", "ve_t_car");
    auto b = NewSquad("B", "ve_t_car");
    ShowSquads();
    // The last argument separates the two warnings: with true it outlives a selection, with false
    // the next selection clears it.
    LevelDataHelper::DisplayWarningMessage.Invoke(a, "No members", true);
    LevelDataHelper::DisplayWarningMessage.Invoke(b, "Wrong vehicle", false);
    ASSERT_TRUE(Row(a)->WarningShown());
    ASSERT_TRUE(Row(b)->WarningShown());
    EXPECT_EQ(Row(a)->warningText->text, "No members");
    // The squad selected is a, yet it is b's row that drops its warning, so a row also reacts when
    // another squad is selected.
    ManagementController::ElementSelected.Invoke(SelectionType::SQUAD, true, a, nullptr, true);
    EXPECT_TRUE(Row(a)->WarningShown()) << "survives another selection";
    EXPECT_FALSE(Row(b)->WarningShown()) << "a refusal's warning is cleared";
    ShowSquads();
    EXPECT_FALSE(Row(a)->WarningShown()) << "gone at the next refresh";
}

// A squad's row shows its vehicle's picture in the slot; a vehicle without a
// packaged picture (a mod's) leaves the slot empty instead of a white box.
TEST_F(SquadRow, ASquadsRowShowsItsVehicleOrAnEmptySlot) {
    // The picture is set on the shared vehicle type and must be there before ShowSquads fills the
    // rows. The fixture reads the catalogue afresh for the next test, so it does not carry over.
    GameContent::instance().GetVehicleTypeById("ve_t_van")->vehicleIcon =
        engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4});
    auto van = NewSquad("Van", "ve_t_van");
    Member(van);
    auto plain = NewSquad("Plain", "ve_t_plain");
    Member<Medic>(plain);
    ShowSquads();
    NewSquadLabel* row = Row(van);
    ASSERT_TRUE(row && row->vehicleIcon.Background && row->vehicleIcon.Icon);
    EXPECT_TRUE(row->vehicleIcon.Background->activeSelf() && row->vehicleIcon.Icon->activeSelf())
        << "the vehicle's picture is shown in its slot";
    EXPECT_EQ(row->vehicleIcon.Icon->sprite, GameContent::instance().GetVehicleTypeById("ve_t_van")->vehicleIcon);
    NewSquadLabel* other = Row(plain);
    ASSERT_TRUE(other && other->vehicleIcon.Icon);
    EXPECT_TRUE(other->vehicleIcon.Background->activeSelf()) << "the slot's service colour stays";
    EXPECT_FALSE(other->vehicleIcon.Icon->activeSelf()) << "no picture: no white box";
}

TEST_F(SquadRow, VehicleCharacteristicsLines) {
    auto plain = NewSquad("M", "ve_t_plain");
    auto van = NewSquad("V", "ve_t_van");
    // A characteristic at zero gets no line. ve_t_plain has no transport seats, water, armour or
    // bonus, which leaves its speed; ve_t_van has 4 seats, 100 water, 0.2 armour and SEARCH=0.1,
    // which makes five lines in a fixed order.
    const std::vector<Skill> plainLines = NewSquadLabel::GetSkills(plain.get());
    ASSERT_EQ(plainLines.size(), 1u) << "a plain vehicle has only its top speed";
    EXPECT_EQ(plainLines[0].name, "text.descriptions.Top speed");
    // The vehicle's own top speed is 140, so maxValue is the end of the scale and not the
    // vehicle's figure.
    EXPECT_EQ(plainLines[0].maxValue, 300);
    std::vector<std::string> names;
    for (const Skill& s : NewSquadLabel::GetSkills(van.get())) names.push_back(s.name);
    EXPECT_EQ(names, (std::vector<std::string>{"text.descriptions.Top speed", "text.descriptions.Transport seats",
                                               "text.descriptions.Water capacity", "text.descriptions.ARMOR",
                                               "text.descriptions.Search bonus"}));
    // A null squad and a squad without a vehicle both give an empty list, so callers need no check
    // of their own.
    EXPECT_EQ(NewSquadLabel::GetSkills(nullptr).size(), 0u);
    EXPECT_EQ(NewSquadLabel::GetSkills(NewSquad("none").get()).size(), 0u);
}

TEST_F(SquadRow, APlayerTypedNameIsShownAsTyped) {
    // The name holds both a markup tag and a format placeholder; neither may be interpreted on its
    // way into the field.
    auto squad = NewSquad("<b>{0}</b>", "ve_t_car");
    ShowSquads();
    EXPECT_EQ(Row(squad)->nameInput->text(), "<b>{0}</b>");
    // The field does not own its text component, so the lock can come back empty and is checked
    // before use.
    auto text = Row(squad)->nameInput->textComponent.lock();
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->richText);
}

}  // namespace
