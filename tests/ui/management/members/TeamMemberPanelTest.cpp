// The member shop and reserve: the service filters (dispatchers and
// soldiers), a shop row following the money, a purchase into the selected
// squad, the reserve card, the faces of the rows and tags, and the hospital
// view shown only when in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/render/Texture.h"
#include "model/people/Dispatcher.h"
#include "model/people/FacesDatabase.h"
#include "model/people/PersonDetails.h"
#include "engine/core/Paths.h"
#include "engine/render/Texture.h"
#include "foundation/assets/TmpTextResorces.h"
#include "model/squads/VehicleInstance.h"
#include "tests/model/TemporaryPaths.h"
#include "tests/ui/management/squads/SquadsFixture.h"
#include "ui/duty/unitpanels/UnitLook.h"
#include "ui/management/members/TeamMemberPanel.h"

namespace {
using O = ManagementObject::ObjectType;

// Drives one member panel by invoking the LevelDataHelper events with lists of people and then
// reading the rows those events leave behind. The filter settles which rows are active, and a shop
// row's button leads through the controller to the money and the selected squad. Squads, game,
// controller and ui come from the base fixture, so its set-up has to run before the panel is
// built. The selected squad and the sort order are static state outside the fixture, so a test
// sets the squad it buys into and puts a changed sort order back.
class TeamMemberPanelTest : public SquadsFixture {
protected:
    void SetUp() override {
        SquadsFixture::SetUp();
        members = TeamMemberPanel::Build(*controller->gameObject(), *ui->teamMemberShopPanel);
    }
    // A missing row and an inactive row both give false, so an expected false doesn't tell which
    // of the two it was.
    template <class L>
    static bool Shown(L& list, const std::shared_ptr<PersonResource>& person) {
        auto* row = list.RowOf(person);
        return row && row->activeSelf();
    }
    // Not deleted here. The panel is built on the controller's game object, so treat this pointer
    // as dead once that object is destroyed.
    TeamMemberPanel* members = nullptr;
};

TEST_F(TeamMemberPanelTest, DispatchersAndSoldiersFollowTheServiceFilter) {
    // Held as PersonResource because one list has to carry the dispatcher together with the team
    // members.
    std::shared_ptr<PersonResource> policeman = std::make_shared<Policeman>(), soldier = std::make_shared<Soldier>(),
                                    medic = std::make_shared<Medic>(), dispatcher = std::make_shared<Dispatcher>();
    const std::vector<std::shared_ptr<PersonResource>> people{policeman, soldier, medic, dispatcher};
    // Shop and reserve get the same four people, so a difference between the two lists comes from
    // the filter and not from the input.
    LevelDataHelper::UpdateTeamMemberShop.Invoke(people);
    LevelDataHelper::UpdateTeamMemberReserve.Invoke(people);
    // The soldier is the odd case: the shop offers him under NONE and POLICE but not under ARMY,
    // while the reserve shows him under ARMY alone. The medic has a shop column only; his reserve
    // row isn't checked.
    const struct {
        O filter;
        bool shopPolice, shopSoldier, shopMedic, shopDispatcher, reservePolice, reserveSoldier, reserveDispatcher;
    } kCases[] = {
        {O::NONE, true, true, true, false, true, false, false},
        {O::POLICE, true, true, false, false, true, false, false},
        {O::ARMY, false, false, false, false, false, true, false},
        {O::DISPATCHER, false, false, false, true, false, false, true},
    };
    // The filters run one after another on the same rows without a refill, so a later case also
    // proves that a row hidden earlier comes back: the soldier's reserve row is off under POLICE
    // and on again under ARMY.
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.filter));
        members->Filter(false, c.filter, nullptr);
        EXPECT_EQ(Shown(members->teamMemberShop, policeman), c.shopPolice);
        EXPECT_EQ(Shown(members->teamMemberShop, soldier), c.shopSoldier);
        EXPECT_EQ(Shown(members->teamMemberShop, medic), c.shopMedic);
        EXPECT_EQ(Shown(members->teamMemberShop, dispatcher), c.shopDispatcher);
        EXPECT_EQ(Shown(members->teamMemberReserve, policeman), c.reservePolice);
        EXPECT_EQ(Shown(members->teamMemberReserve, soldier), c.reserveSoldier);
        EXPECT_EQ(Shown(members->teamMemberReserve, dispatcher), c.reserveDispatcher);
    }
}

TEST_F(TeamMemberPanelTest, AShopRowFollowsTheMoneyAndBuysIntoTheSelectedSquad) {
    auto squad = NewSquad("A", "ve_t_car");
    // The purchase names no squad; the bought member lands in whichever one is selected here.
    LevelDataHelper::selectedSquad = squad;
    auto policeman = std::make_shared<Policeman>();
    // The price is worked out before it is read, since both the money and the expected text below
    // are derived from it.
    policeman->UpdatePrice();
    const int price = policeman->Price;
    // With a price of 0 the money below would start at -1 and the step from blocked to affordable
    // would mean nothing.
    ASSERT_GT(price, 0);
    game->buyableMembers = {policeman};
    // One short of the price, so adding 1 lands exactly on it: equality has to unblock the row,
    // and the purchase then leaves 0.
    game->money = price - 1;
    LevelDataHelper::UpdateTeamMemberShop.Invoke(game->buyableMembers);
    TeamMemberShopLabel* row = members->teamMemberShop.RowOf(policeman);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->Blocked());
    EXPECT_FALSE(row->CanBuyMember()) << "no purchase sound without the money";
    EXPECT_NE(row->price->text.find(std::to_string(price)), std::string::npos);
    // The money goes up through AddMoney and the list isn't filled again, so the row already on
    // screen has to notice the change itself.
    LevelDataHelper::AddMoney(1);
    EXPECT_FALSE(row->Blocked()) << "unblocked the moment the money reaches the price";
    row->ButtonAction();
    EXPECT_EQ(game->money, 0);
    // Stops the test here if nobody was hired, because the next line reads the first element.
    ASSERT_EQ(squad->members.size(), 1u);
    EXPECT_EQ(squad->members[0], policeman);
}

TEST_F(TeamMemberPanelTest, AReserveRowShowsTheMembersSkillsAndUpkeep) {
    auto policeman = std::make_shared<Policeman>();
    policeman->accuracy = 0.8f;
    policeman->drivingSkill = 0.55f;
    // The displayed name comes from the appearance, which has to be in place before the event
    // fills the row.
    policeman->appearance = std::make_shared<PersonDetails>();
    policeman->appearance->fullName = "Ann Lee";
    LevelDataHelper::UpdateTeamMemberReserve.Invoke({policeman});
    TeamMemberLabel* row = members->teamMemberReserve.RowOf(policeman);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->memberName->text, "Ann Lee");
    EXPECT_EQ(row->professionIconName, MemberCard::policeSkill);
    // Skills are fractions of 1 shown as whole percentages: 0.8 gives 80% and 0.55 gives 55%.
    EXPECT_EQ(row->professionSkillValue->text, "80%");
    EXPECT_EQ(row->drivingSkillValue->text, "55%");
    EXPECT_TRUE(row->infoTooltip.enabled);
    // Compared with the row's own salary text rather than a literal, so the check holds whatever
    // the upkeep or the currency format is.
    EXPECT_EQ(row->infoTooltip.status, row->salaryValue->text);
    EXPECT_FALSE(row->infoTooltip.skills.empty());
}

// A dispatcher's row shows its actions per minute with their mark and, in the
// reserve, the number of districts it serves with theirs (in the shop it
// serves none); a member's row shows the driving mark beside its driving skill.
TEST_F(TeamMemberPanelTest, ADispatchersRowShowsItsActionsAndDistrictsAndAMembersItsDrivingMark) {
    // The icon checks below need pictures from the packaged data, so the paths are configured
    // before any row is filled.
    TemporaryPaths paths("dispatcher_rows", CONTROLROOM_DATA_DIR);
    ASSERT_TRUE(paths.configured);
    auto dispatcher = std::make_shared<Dispatcher>();
    dispatcher->ActionsPerMinute = 12;
    auto policeman = std::make_shared<Policeman>();
    LevelDataHelper::UpdateTeamMemberReserve.Invoke({dispatcher, policeman});
    TeamMemberLabel* reserve = members->teamMemberReserve.RowOf(dispatcher);
    ASSERT_TRUE(reserve);
    EXPECT_EQ(reserve->professionIconName, MemberCard::dispatcherSkill);
    EXPECT_TRUE(reserve->professionSkillIcon->activeSelf() && reserve->professionSkillIcon->sprite);
    // The 12 actions appear with one decimal, unlike a member's percentage in the same field.
    EXPECT_EQ(reserve->professionSkillValue->text, "12.0");
    EXPECT_TRUE(reserve->professionSkillValue->activeSelf());
    // In a dispatcher's row the driving value and icon are reused for the districts, so this 0 is
    // a plain count and not a percentage.
    EXPECT_EQ(reserve->drivingSkillValue->text, "0") << "it serves no district yet";
    EXPECT_TRUE(reserve->drivingSkillIcon->activeSelf() && reserve->drivingSkillIcon->sprite);
    ASSERT_EQ(reserve->infoTooltip.skills.size(), 1u) << "the dispatcher's own skill line";

    game->buyableMembers = {dispatcher};
    LevelDataHelper::UpdateTeamMemberShop.Invoke(game->buyableMembers);
    TeamMemberShopLabel* shop = members->teamMemberShop.RowOf(dispatcher);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->professionSkillValue->text, "12.0");
    // In the shop the reused value and icon are switched off altogether, where the reserve row
    // shows a 0.
    EXPECT_FALSE(shop->drivingSkillValue->activeSelf());
    EXPECT_FALSE(shop->drivingSkillIcon->activeSelf());

    TeamMemberLabel* member = members->teamMemberReserve.RowOf(policeman);
    ASSERT_TRUE(member);
    EXPECT_TRUE(member->drivingSkillIcon->activeSelf() && member->drivingSkillIcon->sprite);
}

// Each service's profession mark is packaged and shown on the member's row.
TEST_F(TeamMemberPanelTest, ARowShowsItsServicesPackagedProfessionIcon) {
    TemporaryPaths paths("profession_icons", CONTROLROOM_DATA_DIR);
    ASSERT_TRUE(paths.configured);
    const std::vector<std::shared_ptr<TeamMember>> crew = {std::make_shared<Policeman>(), std::make_shared<Medic>(),
                                                           std::make_shared<Fireman>()};
    // A vector of TeamMember pointers doesn't convert to one of PersonResource pointers; building
    // the list from the iterator pair converts element by element.
    LevelDataHelper::UpdateTeamMemberReserve.Invoke({crew.begin(), crew.end()});
    for (const auto& member : crew) {
        TeamMemberLabel* row = members->teamMemberReserve.RowOf(member);
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->professionIconName.empty());
        EXPECT_TRUE(row->professionSkillIcon->activeSelf()) << row->professionIconName;
        // The texture is checked as well, since a sprite object without one would draw nothing and
        // still pass the first half.
        EXPECT_TRUE(row->professionSkillIcon->sprite && row->professionSkillIcon->sprite->texture)
            << row->professionIconName;
    }
}

TEST_F(TeamMemberPanelTest, RowsAndTagsShowThePackagedFaceOrTheCrewKindsPicture) {
    TemporaryPaths paths("member_faces", CONTROLROOM_DATA_DIR);
    ASSERT_TRUE(paths.configured);
    const FacesDatabase faces = FacesDatabase::LoadPackaged(CONTROLROOM_DATA_DIR);
    // Both lists are checked before front() is called on them below, which is undefined on an
    // empty vector.
    ASSERT_FALSE(faces.facesSets.empty() || faces.facesSets.front().spriteReferencesGUID.empty());
    auto squad = NewSquad("A", "ve_t_k9");
    // The policeman sits in a squad and is also handed to the reserve event, which gives him a tag
    // and a row to compare.
    auto policeman = Member(squad);
    policeman->appearance = std::make_shared<PersonDetails>();
    // Only the address is set and the photo stays empty, so the picture can't appear unless
    // something loads it.
    policeman->appearance->photoReferenceAddress = faces.facesSets.front().spriteReferencesGUID.front();
    // The dog gets no appearance, so its row has to fall back to the picture of its kind.
    auto dog = std::make_shared<Dog>();
    ShowSquads();
    LevelDataHelper::UpdateTeamMemberReserve.Invoke({policeman, dog});
    TeamMemberLabel* face = members->teamMemberReserve.RowOf(policeman);
    TeamMemberLabel* noFace = members->teamMemberReserve.RowOf(dog);
    ASSERT_TRUE(face && noFace);
    ASSERT_TRUE(face->PersonImage->sprite) << "the packaged picture loads";
    // This compares pointers: the row must hold the very sprite stored with the person, and the
    // tag checked below must share it.
    EXPECT_EQ(face->PersonImage->sprite, policeman->appearance->photo) << "once, kept with the person";
    EXPECT_EQ(noFace->PersonImage->sprite, PackagedUnitColors().GetSpriteForTeamMember(dog.get()));
    TeamMemberTag* tag = Row(squad)->squadMembersList->RowOf(policeman);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->portrait->sprite, policeman->appearance->photo);
}

TEST_F(TeamMemberPanelTest, TheHospitalViewIsShownOnlyWithSomeoneInIt) {
    auto view = members->teamMemberHospital.listObject.lock();
    ASSERT_TRUE(view);
    // The empty list goes first, so the view is seen going off and then coming on again with a
    // single patient.
    LevelDataHelper::UpdateTeamMemberHospitalized.Invoke({});
    EXPECT_FALSE(view->activeSelf());
    LevelDataHelper::UpdateTeamMemberHospitalized.Invoke({std::make_shared<Medic>()});
    EXPECT_TRUE(view->activeSelf());
    EXPECT_EQ(members->teamMemberHospital.HowMuchElemnts(), 1);
}

TEST_F(TeamMemberPanelTest, ItsSubscriptionsGoWithTheScreen) {
    struct Counts : IVerifyEventHandlers {
        // Results are stored by event name, so one object can take the reports of several classes
        // as long as their names differ.
        void VerifyUnhooked(std::size_t count, const std::string& name) override { left[name] = count; }
        // Looking up a name that was never reported yields 0, so an event missing from the report
        // fails the check for live handlers.
        std::map<std::string, std::size_t> left;
    };
    // Puts a row in the shop, so the destruction below covers a filled list and not just an empty
    // panel.
    LevelDataHelper::UpdateTeamMemberShop.Invoke({std::make_shared<Policeman>()});
    Counts alive;
    // Counted while the panel is alive, because zeros after its destruction prove nothing if
    // nobody had subscribed.
    LevelDataHelper::VerifyHandlers(alive);
    for (const char* name : {"UpdateTeamMemberShop", "UpdateTeamMemberReserve", "UpdateTeamMemberHospitalized",
                             "UpdateTeamMemberPandemic"})
        EXPECT_GT(alive.left[name], 0u) << name;
    engine::Destroy(controller->gameObject());
    // A frame passes before the second count, so that a destruction carried out by the frame loop
    // is finished by then.
    RunFrames(1);
    Counts gone;
    LevelDataHelper::VerifyHandlers(gone);
    MemberSelector::VerifyHandlers(gone);
    // Goes through every reported name, not just the four checked above, so a handler left on
    // another reported event fails here too.
    for (const auto& [name, count] : gone.left) EXPECT_EQ(count, 0u) << name;
}

TEST_F(TeamMemberPanelTest, TheSortDropDownOrdersEveryMemberListAndReadsBlanksForUnderscores) {
    auto* selector = dynamic_cast<MemberSelector*>(members->selector.get());
    ASSERT_TRUE(selector);
    // Guards the index used on the next line, where the key is expected with a blank between its
    // two words.
    ASSERT_EQ(selector->orders.size(), 11u);
    EXPECT_EQ(selector->orders[6], "text.descriptions.Critically injured");
    auto person = [](float driving) {
        auto p = std::make_shared<Policeman>();
        p->drivingSkill = driving;
        return p;
    };
    std::shared_ptr<PersonResource> fast = person(0.9f), slow = person(0.2f), middle = person(0.5f);
    // Slow, fast, middle is neither rising nor falling, so the unsorted order can't be mistaken
    // for a sorted one.
    LevelDataHelper::UpdateTeamMemberShop.Invoke({slow, fast, middle});
    LevelDataHelper::UpdateTeamMemberReserve.Invoke({middle, fast});
    // The rows top to bottom, by their driving skill.
    auto order = [](const auto& list) {
        std::vector<float> skills;
        // Reads the order from the child objects, which is what the player sees. Children that
        // aren't member rows or have no person bound are skipped, and a root that is gone gives an
        // empty result.
        auto root = list.ContentRoot.lock();
        for (int i = 0; root && i < root->childCount(); ++i)
            if (auto* row = dynamic_cast<TeamMemberLabel*>(root->GetChild(i)); row && row->Element)
                skills.push_back(row->Element->GetDrivingSkill());
        return skills;
    };
    EXPECT_EQ(order(members->teamMemberShop), (std::vector<float>{0.2f, 0.9f, 0.5f})) << "unsorted: as given";
    // The sort order's number is passed as the drop-down position, so the enum and the entries
    // have to stay in the same sequence.
    selector->OnOrderChange(static_cast<int>(TeamMemberPanel::SortOrder::Driving));
    EXPECT_EQ(TeamMemberPanel::MembersSortOrder, TeamMemberPanel::SortOrder::Driving);
    EXPECT_EQ(order(members->teamMemberShop), (std::vector<float>{0.9f, 0.5f, 0.2f})) << "best driver first";
    EXPECT_EQ(order(members->teamMemberReserve), (std::vector<float>{0.9f, 0.5f}));
    // A refill keeps the chosen order.
    LevelDataHelper::UpdateTeamMemberShop.Invoke({middle, slow, fast});
    EXPECT_EQ(order(members->teamMemberShop), (std::vector<float>{0.9f, 0.5f, 0.2f}));
    controller->FilterShops(O::DISPATCHER);
    EXPECT_FALSE(selector->dropdown->activeSelf()) << "no sorting of dispatchers";
    controller->FilterShops(O::POLICE);
    EXPECT_TRUE(selector->dropdown->activeSelf());
    // The order is static and outlives this panel, so it is put back for the tests that follow. An
    // ASSERT added after the change of order could return before reaching this line.
    TeamMemberPanel::MembersSortOrder = TeamMemberPanel::SortOrder::Price;
}

}  // namespace

namespace {

// Management shown during a duty: the shop is hidden for view-only mode, and
// the controller refuses every purchase with that reason, whatever reaches it.
TEST_F(TeamMemberPanelTest, ViewOnlyModeHidesTheShopAndRefusesEveryPurchase) {
    auto squad = NewSquad("A", "ve_t_car");
    LevelDataHelper::selectedSquad = squad;
    auto policeman = std::make_shared<Policeman>();
    policeman->UpdatePrice();
    game->buyableMembers = {policeman};
    // Far more than needed, so a refusal can't be put down to a lack of money.
    game->money = 100000;
    LevelDataHelper::UpdateTeamMemberShop.Invoke(game->buyableMembers);
    auto shop = members->teamMemberShop.listObject.lock();
    ASSERT_TRUE(shop);

    members->SetBlockByOnlyViewMode(true);
    EXPECT_TRUE(members->viewOnly);
    EXPECT_TRUE(members->ShopBlocked());
    EXPECT_FALSE(shop->activeSelf());

    // The panel's block and the controller's flag are separate: the first hides the list, the
    // second makes the controller refuse.
    controller->viewOnly = true;
    engine::LogCapture log;
    // The button is called directly although its list is hidden, so the refusal has to come from
    // behind the panel.
    members->teamMemberShop.RowOf(policeman)->ButtonAction();
    auto vehicle = std::make_shared<VehicleInstance>();
    vehicle->ofTypeId = "ve_t_car";
    controller->Buy(vehicle);
    // Passing true asks for the member to be bought while being assigned, the third way to a
    // purchase.
    controller->Assign(std::static_pointer_cast<PersonResource>(policeman), true);
    EXPECT_EQ(game->money, 100000) << "nothing was paid";
    EXPECT_TRUE(squad->members.empty()) << "nobody was hired";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Can't buy ve_t_car in view-only mode (ReasonOnlyView)"));
    const std::vector<std::string> lines = log.Messages(engine::LogLevel::Info);
    // Three attempts must leave exactly three lines: a silent refusal would give fewer, a repeated
    // one more.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("in view-only mode (ReasonOnlyView)") != l.npos; }),
              3)
        << "the member's row, the vehicle and the member assigned with buying";

    // Both flags have to be cleared, one for the controller and one for the panel, before the shop
    // works again.
    controller->viewOnly = false;
    members->SetBlockByOnlyViewMode(false);
    EXPECT_FALSE(members->ShopBlocked());
    EXPECT_TRUE(shop->activeSelf());
    members->teamMemberShop.RowOf(policeman)->ButtonAction();
    EXPECT_EQ(squad->members.size(), 1u) << "the purchase goes through again";
}

// Under the dispatcher filter the shop's list takes the information view's
// room and the dispatcher background shows; any other filter puts both back.
TEST_F(TeamMemberPanelTest, TheDispatcherLayoutMovesTheShopListUpAndBack) {
    auto shop = members->teamMemberShop.listObject.lock();
    ASSERT_TRUE(shop && members->contentPanelFakeDispatcher && members->contentPanelRealCopyDispatcher);
    // Copied before the filter moves the list, so the way back is compared with the original
    // values.
    const engine::Vector2 normalPosition = shop->anchoredPosition, normalSize = shop->sizeDelta;
    // If both heights were equal, the checks below would pass without the list having moved.
    ASSERT_NE(normalPosition.y, members->contentPanelFakeDispatcher->anchoredPosition.y)
        << "the two placements differ";

    members->Filter(false, O::DISPATCHER, nullptr);
    EXPECT_TRUE(members->dispatcherLayout);
    EXPECT_EQ(shop->anchoredPosition.y, members->contentPanelFakeDispatcher->anchoredPosition.y);
    EXPECT_EQ(shop->sizeDelta.y, members->contentPanelFakeDispatcher->sizeDelta.y);
    EXPECT_TRUE(members->backGroundTurnOnFakeDispatcher->activeSelf());
    EXPECT_FALSE(members->backGroundTurnOffFakeDispatcher->activeSelf());
    EXPECT_TRUE(members->removeDispatcherFromSelectedDistrictBtn->activeSelf());

    members->Filter(false, O::POLICE, nullptr);
    EXPECT_FALSE(members->dispatcherLayout);
    EXPECT_EQ(shop->anchoredPosition.y, normalPosition.y);
    EXPECT_EQ(shop->sizeDelta.y, normalSize.y);
    EXPECT_FALSE(members->backGroundTurnOnFakeDispatcher->activeSelf());
    EXPECT_TRUE(members->backGroundTurnOffFakeDispatcher->activeSelf());
    EXPECT_FALSE(members->removeDispatcherFromSelectedDistrictBtn->activeSelf());
}

TEST_F(TeamMemberPanelTest, DogsAndRobotsShowTheirOwnSalaryMark) {
    // The packaged pictures of the shared asset library.
    ASSERT_TRUE(engine::Paths::Configure(::testing::TempDir() + "/salary_marks_user", CONTROLROOM_DATA_DIR));
    // Called after the paths are configured and before the rows are filled.
    TmpTextResorces::Reset();
    std::shared_ptr<PersonResource> dog = std::make_shared<Dog>(), robot = std::make_shared<DefuseRobot>(),
                                    policeman = std::make_shared<Policeman>();
    LevelDataHelper::UpdateTeamMemberReserve.Invoke({dog, robot, policeman});
    members->Filter(false, O::POLICE, nullptr);
    // All three stand in one list, with the policeman as the ordinary case, so a mark given to
    // everybody would fail.
    const std::pair<std::shared_ptr<PersonResource>, const char*> kCases[] = {
        {dog, "salary_dog"}, {robot, "salary_robot"}, {policeman, "salary_default"}};
    for (const auto& [person, sprite] : kCases) {
        TeamMemberLabel* row = members->teamMemberReserve.RowOf(person);
        ASSERT_TRUE(row) << sprite;
        // Stops before the name is read through an empty sprite pointer.
        ASSERT_TRUE(row->salaryIcon->sprite) << sprite << " is packaged";
        EXPECT_EQ(row->salaryIcon->sprite->name, sprite);
    }
}

}  // namespace
