// Selection, filters, purchases and roster changes through the controller.
#include <gtest/gtest.h>

#include <tuple>

#include "city/area/District.h"
#include "city/view/SelectionManager.h"
#include "city/view/ViewData.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"
#include "model/duty/GameManager.h"
#include "tests/ui/management/ManagementFixture.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Holds one heard ElementSelected event without its fifth argument. The defaulted comparison
// matches the shared pointers by address, so an expected entry must name the very same squad and
// member objects, not equal copies.
struct Selected {
    SelectionType type;
    bool selected;
    std::shared_ptr<Squad> squad;
    std::shared_ptr<TeamMember> member;
    bool operator==(const Selected&) const = default;
};

// Records what the controller announces, so tests can compare whole event lists, order included.
// The inherited controller, game and shopLog supply the rest.
class Selection : public ManagementFixture {
protected:
    void SetUp() override {
        ManagementFixture::SetUp();
        engine::GameObject::Create("SelectionManager")->AddComponent<SelectionManager>();
        // The handler captures this and writes to events, so the subscription must end before the
        // fixture is gone. TearDown disconnects it.
        heard = ManagementController::ElementSelected.Subscribe(
            [this](SelectionType t, bool on, const std::shared_ptr<Squad>& s, const std::shared_ptr<TeamMember>& m, bool) {
                events.push_back({t, on, s, m});
            });
    }
    void TearDown() override {
        // Input is reached through static calls, so a Control press injected by a test is reset
        // here instead of being left for the next one.
        engine::Input::Reset();
        heard.Disconnect();
        ManagementFixture::TearDown();
    }
    engine::Subscription heard;
    std::vector<Selected> events;
};

// Both cases start with a selected and then pick b for its vehicle. Without Control four
// deselections name a, in a fixed order and with no member. No event with selected = true is
// expected for b, because the whole list is compared.
TEST_F(Selection, SelectingASquadWithAndWithoutControl) {
    auto a = AddSquad(true, "A");
    auto b = AddSquad(true, "B");
    const auto none = std::shared_ptr<TeamMember>();
    const struct {
        const char* name;
        bool control;
        std::vector<Selected> expected;
    } kCases[] = {
        {"alone: the squad edited so far is deselected", false,
         {{SelectionType::SQUAD, false, a, none},
          {SelectionType::VEHICLE, false, a, none},
          {SelectionType::TEAMMEMBER, false, a, none},
          {SelectionType::GEAR, false, a, none}}},
        {"with Control: added, nothing deselected", true, {}},
    };
    for (const auto& c : kCases) {
        LevelDataHelper::selectedSquad = a;
        // Both logs are emptied per case; otherwise the first case's four events would break the
        // second case's empty expectation.
        events.clear();
        shopLog.clear();
        // The first case injects the key as released and the second as pressed. The frame that
        // follows lies between the key change and the selection that depends on it.
        engine::Input::InjectKey(engine::Input::KeyFromName("Left Ctrl"), c.control);
        engine::testing::EngineFixture::RunFrames(1);
        controller->SelectSquad(b, ShopType::VEHICLES, true);
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_EQ(LevelDataHelper::selectedSquad, b) << c.name;
        EXPECT_EQ(shopLog, std::vector<ShopType>{ShopType::VEHICLES}) << c.name;
    }
}

// One call must set three places that name the member: the one to replace, the selected one and
// the last clicked one. Deselecting is then checked as a complete ordered list.
TEST_F(Selection, SelectingAMemberForGearMakesItTheMemberToReplaceAndDeselectingClearsIt) {
    auto squad = AddSquad(true, "A");
    auto member = squad->members.front();
    controller->SelectGear(squad, member);
    EXPECT_EQ(LevelDataHelper::memberToReplace, member);
    EXPECT_EQ(LevelDataHelper::selectedMember, member);
    EXPECT_EQ(ManagementSeams::lastClickedMember, member);
    EXPECT_EQ(shopLog.back(), ShopType::GEARS);
    ASSERT_FALSE(events.empty());
    // Only the last event is pinned here; earlier ones raised by the same call are left open.
    EXPECT_EQ(events.back(), (Selected{SelectionType::GEAR, true, squad, member}));
    events.clear();
    controller->DeselectSelected(nullptr);
    const auto none = std::shared_ptr<TeamMember>();
    // The squad-level deselections carry no member. The two that do carry it, TEAMMEMBER and GEAR,
    // come before the final squad-level GEAR event.
    EXPECT_EQ(events, (std::vector<Selected>{{SelectionType::SQUAD, false, squad, none},
                                              {SelectionType::VEHICLE, false, squad, none},
                                              {SelectionType::TEAMMEMBER, false, squad, none},
                                              {SelectionType::TEAMMEMBER, false, squad, member},
                                              {SelectionType::GEAR, false, squad, member},
                                              {SelectionType::GEAR, false, squad, none}}));
    EXPECT_EQ(LevelDataHelper::selectedMember, nullptr);
    // The last gear member left every squad: nothing to go back to.
    events.clear();
    squad->members.clear();
    // The link between squad and member is cut in both directions. Emptying the squad's list alone
    // would leave the member still pointing at its old squad.
    member->assignedSquad.reset();
    controller->SelectLastGear();
    EXPECT_TRUE(events.empty());
}

// The second argument of SelectDistrict separates a click (true) from a selection made by code
// (false). A click on nothing must not cancel a selection that code made in the same frame.
TEST_F(Selection, AClickedEmptySelectionInTheSameFrameAsACodeSelectionIsIgnored) {
    auto managerObject = engine::GameObject::Create("GameManager");
    GameManager* manager = managerObject->AddComponent<GameManager>();
    manager->SetGameMode(GameManager::GameMode::MANAGEMENT);
    auto districtObject = engine::GameObject::Create("District");
    District* district = districtObject->AddComponent<District>();
    RunSeconds(0.4f);  // the start's slide has ended
    controller->SelectDistrict(district, false);
    ASSERT_EQ(ViewData::SelectedDistrict(), district);
    // No frame runs between this call and the code selection above. The RunFrames(1) further down
    // is the one difference between the ignored call and the obeyed one.
    controller->SelectDistrict(nullptr, true);
    EXPECT_EQ(ViewData::SelectedDistrict(), district) << "same frame: the click does not undo it";
    RunFrames(1);
    controller->SelectDistrict(nullptr, true);
    EXPECT_EQ(ViewData::SelectedDistrict(), nullptr) << "a later click empties it";
    // Outside management a district is not selected; emptying always works.
    manager->SetGameMode(GameManager::GameMode::DUTY);
    // The selection is already empty at this point, so a null result means that the district was
    // refused in DUTY mode.
    controller->SelectDistrict(district, true);
    EXPECT_EQ(ViewData::SelectedDistrict(), nullptr);
    manager->SetGameMode(GameManager::GameMode::MANAGEMENT);
    controller->SelectDistrict(district, true);
    EXPECT_EQ(ViewData::SelectedDistrict(), district);
    ManagementController::InfoToggled.Invoke(InfoType::MAIL);
    EXPECT_EQ(ViewData::SelectedDistrict(), nullptr) << "any info-panel change clears the map district";
    // The selected district is held in static state, so it is cleared by hand before the next
    // test.
    ViewData::Clear();
}

using Purchases = Selection;

// The second call must find the squad still being built and reuse it: one existing squad plus one
// new one gives 2, not 3.
TEST_F(Purchases, CreatingANewSquadTwiceGivesOneEmptySquad) {
    AddSquad(true, "1");
    controller->CreateNewSquad();
    controller->CreateNewSquad();
    ASSERT_EQ(game->squads.size(), 2u);
    EXPECT_EQ(game->squads.front(), LevelDataHelper::EmptySquad) << "the new squad stands at the top";
    EXPECT_EQ(LevelDataHelper::selectedSquad, LevelDataHelper::EmptySquad);
    // The count is 1 + 2 = 3: the squad is created once, but its vehicle slot is selected on both
    // calls.
    EXPECT_EQ(std::count(shopLog.begin(), shopLog.end(), ShopType::VEHICLES), 3)
        << "one for the new squad, one per vehicle-slot selection";
    controller->OpenPredefinedSquadsPanel();
    EXPECT_EQ(game->squads.size(), 1u) << "the squad being built goes without a vehicle";
    EXPECT_EQ(shopLog.back(), ShopType::PREDEFINED_SQUADS);
}

// The price of 500 is far above the 10 in hand. The refusal must show in three places: the log,
// the money and the squad, which keeps its single member.
TEST_F(Purchases, BuyingWithoutMoneyLogsAndLeavesTheMoney) {
    AddSquad(true, "1");
    game->SetMoney(10);
    auto person = std::make_shared<TeamMember>();
    person->Price = 500;
    LogCapture log;
    controller->Buy(std::static_pointer_cast<PersonResource>(person));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "NOT ENOUGH MONEY"));
    EXPECT_EQ(game->Money(), 10);
    EXPECT_EQ(game->squads.front()->members.size(), 1u);
}

// The order of steps inside Remove is made visible by recording the number of squads at the moment
// of the shop event. A count of 2 means the squad was still there, while 1 would mean it was
// dissolved first.
TEST_F(Purchases, RemovingTheEditedSquadClosesTheShopBeforeItIsDissolved) {
    auto edited = AddSquad(true, "1");
    auto other = AddSquad(true, "2");
    std::vector<std::pair<ShopType, std::size_t>> seen;
    auto watch = ManagementController::ShopToggled.Subscribe(
        [&](ShopType t) { seen.emplace_back(t, game->squads.size()); });
    LevelDataHelper::selectedSquad = edited;
    // A filter other than NONE is set beforehand, so finding NONE after the removal shows that
    // closing the shop reset it.
    ViewData::ChangeFilter(false, ManagementObject::ObjectType::FIRE);
    controller->Remove(edited);
    EXPECT_EQ(seen, (std::vector<std::pair<ShopType, std::size_t>>{{ShopType::NONE, 2u}}))
        << "NONE raised while the squad still exists";
    EXPECT_EQ(ViewData::CurrentFilterMode(), ManagementObject::ObjectType::NONE);
    EXPECT_EQ(game->squads, std::vector<std::shared_ptr<Squad>>{other});
    seen.clear();
    // This squad is not the one that was being edited, so no shop event may follow.
    controller->Remove(other);
    EXPECT_TRUE(seen.empty()) << "another squad's removal leaves the shop";
}

}  // namespace
