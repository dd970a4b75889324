// Member tags and the member information view: the gear's bonus lines, the
// gear button of dogs, the last-clicked member while an empty seat is open,
// a member leaving by its remove button, the view's buttons choosing the last
// clicked member or its gear, and the management warnings shown for a second.
#include <functional>

#include <gtest/gtest.h>

#include "app/state/GameStateServices.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Selectable.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/catalogue/EquipmentType.h"
#include "engine/render/Texture.h"
#include "model/people/PersonDetails.h"
#include "tests/ui/management/squads/SquadsFixture.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"

namespace {
using MemberTags = SquadsFixture;

// A tooltip's content operations write into the window only while their body
// is the one shown there, and never switch the status line on or off: that
// waits for the next opening.
TEST_F(MemberTags, ATooltipsContentOperationsReachTheWindowOnlyWhileItIsShown) {
    DutyTooltip* window = DutyTooltip::Build();
    ASSERT_TRUE(window);
    TagTooltip body, other;
    other.SetTooltipName("Other");
    body.SetTooltip("Kevlar vest", "On sale");
    auto target = std::make_shared<engine::Button>("Target");
    auto elsewhere = std::make_shared<engine::Button>("Elsewhere");
    TagTooltip::ShowOnHover(*target, body);
    TagTooltip::ShowOnHover(*elsewhere, other);
    engine::PointerEventData at;
    at.position = {200, 300};
    const std::string price = CurrencyCharacters::GetFormattedAmount(1500);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string title;
        std::vector<std::string> lines;
        std::string status;
    };
    const std::vector<Case> cases = {
        {"name", [&] { body.SetTooltipName("Vest"); }, "Vest", {"Kevlar vest"}, "hide"},
        {"body", [&] { body.SetTooltip("Light vest"); }, "", {"Light vest"}, "hide"},
        {"equipment", [&] { body.SetEquipmentTooltip("Helmet", "A hard hat", {Skill("Armour", 2.0f, 4.0f)}, 1500); },
         "Helmet", {"A hard hat", "Armour 2.00/4"}, price},
    };
    for (const Case& c : cases) {
        // Opened on another element: the window keeps that one's content.
        elsewhere->OnPointerEvent(engine::PointerEventType::Enter, at);
        c.change();
        EXPECT_EQ(window->title->text, "Other") << c.what;
        elsewhere->OnPointerEvent(engine::PointerEventType::Exit, at);
        // Opened on its own element: written at once, status line as it was.
        body.SetTooltip("Kevlar vest", "On sale");
        body.title.clear();
        target->OnPointerEvent(engine::PointerEventType::Enter, at);
        ASSERT_TRUE(window->status->activeSelf()) << c.what;
        c.change();
        EXPECT_EQ(window->title->text, c.title) << c.what;
        EXPECT_EQ(window->LineTexts(), c.lines) << c.what;
        EXPECT_EQ(body.status, c.status) << c.what;
        EXPECT_EQ(window->status->text, "On sale") << c.what << ": the status waits for the next opening";
        target->OnPointerEvent(engine::PointerEventType::Exit, at);
        target->OnPointerEvent(engine::PointerEventType::Enter, at);
        EXPECT_EQ(window->status->activeSelf(), c.status != "hide") << c.what;
        if (c.status != "hide") { EXPECT_EQ(window->status->text, price); }
        target->OnPointerEvent(engine::PointerEventType::Exit, at);
    }
    // A translated title replaces the stored one and hides the status line.
    body.SetTooltip("Kevlar vest", "On sale");
    body.translateKey = "text.descriptions.Price";
    target->OnPointerEvent(engine::PointerEventType::Enter, at);
    EXPECT_EQ(window->title->text, GameStateServices::Text("text.descriptions.Price"));
    EXPECT_FALSE(window->status->activeSelf());
    body.SetTooltipName("Vest");
    EXPECT_EQ(window->title->text, GameStateServices::Text("text.descriptions.Price")) << "the key wins";
}

// A person's card: the photo comes into the first layer once it has loaded,
// headgear, mask, gear and rank in theirs; the open window takes the pictures
// only while the card is the one it shows.
TEST_F(MemberTags, APersonsCardShowsTheFaceFromItsPartsAndItsPhotoOnceLoaded) {
    DutyTooltip* window = DutyTooltip::Build();
    ASSERT_TRUE(window);
    auto picture = [](const char* name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprite;
    };
    auto person = std::make_shared<PersonDetails>();
    person->photo = picture("photo");
    TagTooltip card, other;
    other.SetTooltipName("Other");
    auto target = std::make_shared<engine::Button>("Target");
    auto elsewhere = std::make_shared<engine::Button>("Elsewhere");
    TagTooltip::ShowOnHover(*target, card);
    TagTooltip::ShowOnHover(*elsewhere, other);
    engine::PointerEventData at;
    at.position = {200, 300};

    card.SetTooltip("Ann Lee", "", person, picture("cap"), picture("mask"), picture("vest"),
                    std::vector<Skill>{Skill("Speed", 1.0f, 2.0f)});
    ASSERT_TRUE(card.icon) << "a loaded photo arrives at once";
    EXPECT_EQ(card.icon->name, "photo");
    target->OnPointerEvent(engine::PointerEventType::Enter, at);
    EXPECT_EQ(window->title->text, "Ann Lee");
    ASSERT_TRUE(window->iconBackground->sprite);
    EXPECT_EQ(window->iconBackground->sprite->name, "photo");
    EXPECT_EQ(window->icon->sprite->name, "cap");
    EXPECT_EQ(window->thirdIcon->sprite->name, "mask");
    EXPECT_EQ(window->gearIcon->sprite->name, "vest");
    // Rewritten while shown: the new pictures go into the window at once.
    card.SetTooltip("Ann Lee", "", picture("badge"), nullptr, nullptr, nullptr, picture("sergeant"), "On duty");
    EXPECT_EQ(window->iconBackground->sprite->name, "badge");
    EXPECT_FALSE(window->icon->sprite);
    EXPECT_EQ(window->rankIcon->sprite->name, "sergeant");
    target->OnPointerEvent(engine::PointerEventType::Exit, at);

    // Another card shown: this card's photo stays out of the window.
    elsewhere->OnPointerEvent(engine::PointerEventType::Enter, at);
    card.SetIconAsync(person, [&card] { card.SetPrimaryIcon(); });
    EXPECT_EQ(card.icon->name, "photo");
    EXPECT_NE(window->iconBackground->sprite ? window->iconBackground->sprite->name : "", "photo");
    elsewhere->OnPointerEvent(engine::PointerEventType::Exit, at);
}

TEST_F(MemberTags, GearBonusesAddUpPerKindAndZeroKindsAreLeftOut) {
    GameContent::instance().ReadEquipment(R"(<equipment>
  <item id="eq_t_baton" type="POLICE" bonus="STUN=0.5,ARMOR=0" price="10" damage="8" fireRate="1" range="1" priority="2" isDangers="false" equipmentSlotType="WEAPON_MALE" />
  <item id="eq_t_spray" type="POLICE" bonus="STUN=0.25" price="10" damage="0" fireRate="0" range="0" priority="1" isDangers="false" equipmentSlotType="TOOL" />
</equipment>)");
    GameContent::instance().ReadGears(R"(<gears>
  <gear id="ge_t_patrol" type="POLICE"><items><item ofTypeId="eq_t_baton" /><item ofTypeId="eq_t_spray" /></items></gear>
</gears>)");
    const GearType* gear = GameContent::instance().GetGearTypeById("ge_t_patrol");
    ASSERT_TRUE(gear) << "the fixture's gear";
    Policeman officer;
    officer.equippedGear = std::make_shared<GearInstance>(*gear);
    const std::vector<Skill> lines = TeamMemberTag::GetGearSkills(officer);
    ASSERT_EQ(lines.size(), 1u) << "one stun line, no armour line";
    EXPECT_EQ(lines[0].name, "Stun") << "untranslated: the kind's name, first letter capital";
    EXPECT_FLOAT_EQ(lines[0].value, 0.75f);
    EXPECT_EQ(TeamMemberTag::BonusLineName("ARMOR_LIGHT"), "Armor light");
}

// The gear view names the member's gear and says what it does; a member
// without gear leaves it nothing to name, so no empty name line shows.
TEST_F(MemberTags, TheGearViewNamesTheGearAndShowsNoEmptyNameWithoutIt) {
    GameContent::instance().ReadEquipment(R"(<equipment>
  <item id="eq_t_baton" type="POLICE" bonus="STUN=0.5" price="10" damage="8" fireRate="1" range="1" priority="2" isDangers="false" equipmentSlotType="WEAPON_MALE" />
</equipment>)");
    GameContent::instance().ReadGears(R"(<gears>
  <gear id="ge_t_patrol" type="POLICE"><items><item ofTypeId="eq_t_baton" /></items></gear>
</gears>)");
    const GearType* gear = GameContent::instance().GetGearTypeById("ge_t_patrol");
    ASSERT_TRUE(gear) << "the fixture's gear";
    auto equipped = std::make_shared<Policeman>();
    equipped->equippedGear = std::make_shared<GearInstance>(*gear);
    auto bare = std::make_shared<Policeman>();
    TeamMemberTagShow view(TeamMemberTagShow::EWhatSelect::gear);
    view.UpdateView(equipped);
    EXPECT_TRUE(view.nameText->activeSelf()) << "the gear's name line";
    view.UpdateView(bare);
    EXPECT_FALSE(view.nameText->activeSelf() && view.nameText->text.empty()) << "an empty name line shown";
    EXPECT_FALSE(view.status->activeSelf() && view.status->text.empty()) << "an empty description shown";
    view.UpdateView(equipped);
    EXPECT_TRUE(view.nameText->activeSelf()) << "back for a member with gear";
}

// The member and gear shops opened before any member tag was chosen (a
// tutorial walking the reserve) show their hint, never an empty name line.
TEST_F(MemberTags, AShopOpenedBeforeAnyTagWasChosenShowsNoEmptyMemberName) {
    ASSERT_EQ(ManagementSeams::lastClickedMember, nullptr);
    ASSERT_TRUE(infoViews && infoViews->teamMemberTagShow && infoViews->gearTeamMemberTagShow);
    controller->ShowManagementUI();
    engine::LayoutCheckOptions options;
    options.emptyNames = true;
    const struct {
        const char* what;
        ShopType type;
        TeamMemberTagShow* view;
    } kShops[] = {
        {"member shop", ShopType::TEAMMEMBERS, infoViews->teamMemberTagShow.get()},
        {"gear shop", ShopType::GEARS, infoViews->gearTeamMemberTagShow.get()},
    };
    for (const auto& c : kShops) {
        ManagementController::ShopToggled.Invoke(c.type);
        // Long enough for the side panel to slide in.
        RunSeconds(2);
        engine::UiSystem::Main().SetScreenSize({1280, 720});
        engine::UiSystem::Main().Layout();
        ASSERT_TRUE(c.view->activeInHierarchy()) << c.what << ": the view stands on the open shop";
        std::vector<std::string> faults;
        for (const auto& f : engine::CheckLayout(engine::UiSystem::Main(), options))
            if (f.kind == engine::LayoutFaultKind::EmptyName && f.path.find("TeamMemberTagShow") != std::string::npos)
                faults.push_back(engine::Describe(f));
        EXPECT_TRUE(faults.empty()) << c.what << ": " << ::testing::PrintToString(faults);
    }
    // Chosen on a tag, the member's name shows.
    auto squad = NewSquad("Patrol", "ve_t_car");
    auto officer = Member(squad);
    officer->appearance = std::make_shared<PersonDetails>();
    officer->appearance->fullName = "Paul Laurent";
    infoViews->teamMemberTagShow->UpdateView(officer);
    EXPECT_TRUE(infoViews->teamMemberTagShow->nameText->activeSelf());
    EXPECT_EQ(infoViews->teamMemberTagShow->nameText->text, "Paul Laurent");
}

TEST_F(MemberTags, ADogsGearButtonDoesNothingAndAnOpenSeatKeepsTheLastClicked) {
    auto squad = NewSquad("K9", "ve_t_k9");
    auto officer = Member(squad);
    auto dog = Member<Dog>(squad);
    ShowSquads();
    std::vector<SelectionType> selections;
    auto watch = ManagementController::ElementSelected.Subscribe(
        [&](SelectionType t, bool, const std::shared_ptr<Squad>&, const std::shared_ptr<TeamMember>&, bool) {
            selections.push_back(t);
        });
    std::vector<TeamMemberTag*> tags = Row(squad)->MemberTags();
    ASSERT_EQ(tags.size(), 2u);
    tags[1]->EditGear();
    EXPECT_TRUE(selections.empty()) << "a dog has no gear to choose";

    // An empty seat open for adding.
    ManagementSeams::openEmptyTag = true;
    ManagementController::ElementSelected.Invoke(SelectionType::TEAMMEMBER, true, squad, officer, true);
    EXPECT_EQ(ManagementSeams::lastClickedMember, nullptr) << "an open seat keeps the tag unchosen";
    ManagementSeams::openEmptyTag = false;
    ManagementController::ElementSelected.Invoke(SelectionType::TEAMMEMBER, true, squad, officer, true);
    EXPECT_EQ(ManagementSeams::lastClickedMember, officer);
    EXPECT_TRUE(tags[0]->memberSelected);
}

TEST_F(MemberTags, ATagsRemoveButtonSendsItsMemberToTheReserve) {
    // The squad's update rebinds the very tag whose member is being removed.
    auto squad = NewSquad("Patrol", "ve_t_car");
    auto leaving = Member(squad);
    auto staying = Member(squad);
    ShowSquads();
    TeamMemberTag* tag = Row(squad)->squadMembersList->RowOf(leaving);
    ASSERT_TRUE(tag);
    tag->removeFromSquadButton->onClick.Invoke();
    EXPECT_EQ(squad->members, (std::vector<std::shared_ptr<TeamMember>>{staying}));
    EXPECT_EQ(leaving->assignedSquad.lock(), nullptr);
}

TEST_F(MemberTags, TheViewsButtonsChooseTheLastClickedWhileThePanelsStayAndADogHasNoGearToChoose) {
    auto squad = NewSquad("K9", "ve_t_k9");
    auto officer = Member(squad);
    auto dog = Member<Dog>(squad);
    dog->isHuman = false;  // as a dog made for the game is
    ShowSquads();
    struct Chosen {
        SelectionType type;
        std::shared_ptr<TeamMember> member;
        bool panelsHeld;
    };
    std::vector<Chosen> chosen;
    auto watch = ManagementController::ElementSelected.Subscribe(
        [&](SelectionType t, bool selected, const std::shared_ptr<Squad>&, const std::shared_ptr<TeamMember>& m, bool) {
            if (selected) chosen.push_back({t, m, TeamMemberTagShow::blockLeftRight});
        });
    TeamMemberTagShow& view = *infoViews->teamMemberTagShow;

    ManagementSeams::lastClickedMember = nullptr;
    view.teamMemberSelectButton->onClick.Invoke();
    EXPECT_TRUE(chosen.empty()) << "nothing clicked yet, nothing chosen";

    ManagementSeams::lastClickedMember = officer;
    view.teamMemberSelectButton->onClick.Invoke();
    view.gearSelectButton->onClick.Invoke();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].type, SelectionType::TEAMMEMBER);
    EXPECT_EQ(chosen[1].type, SelectionType::GEAR);
    for (const Chosen& c : chosen) {
        EXPECT_EQ(c.member, officer);
        EXPECT_TRUE(c.panelsHeld) << "the side panels keep still while the view acts";
    }
    EXPECT_FALSE(TeamMemberTagShow::blockLeftRight) << "and slide again afterwards";
    EXPECT_TRUE(view.IsHuman()) << "the member view shows the officer";

    ManagementSeams::lastClickedMember = dog;
    view.teamMemberSelectButton->onClick.Invoke();
    chosen.clear();
    view.gearSelectButton->onClick.Invoke();
    EXPECT_TRUE(chosen.empty()) << "the view shows a dog: no gear to choose";
}

TEST_F(MemberTags, TheLaterOfTwoWarningsStaysAFullSecond) {
    TeamMemberTagShow& view = *infoViews->teamMemberTagShow;
    ui->teamMemberShopPanel->SetActive(true);
    auto squad = NewSquad("A", "ve_t_car");
    LevelDataHelper::DisplayWarningMessage.Invoke(squad, "first", false);
    ASSERT_TRUE(view.WarningShown());
    RunSeconds(0.5f);
    LevelDataHelper::DisplayWarningMessage.Invoke(squad, "second", false);
    EXPECT_EQ(view.warning->text, "second");
    RunSeconds(0.9f);
    EXPECT_TRUE(view.WarningShown()) << "the second one restarted the second";
    RunSeconds(0.2f);
    EXPECT_FALSE(view.WarningShown());
    EXPECT_TRUE(view.chosseTeamMember->activeSelf()) << "the hint is back";
}

}  // namespace
