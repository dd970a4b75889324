// The duty screen's tooltip window and what the map's unit tags take from
// the duty screen: the content drawn with its bars, the window kept on the
// screen, one owner's exit never closing another's tooltip, the tag's cells
// following the squad's seats, and a tag's tooltip shown only while enabled
// and not blocked.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/state/LEManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/marker/SceneTag.h"
#include "model/duty/GameManager.h"
#include "model/squads/Squad.h"
#include "onsite/figures/OnsiteTooltip.h"
#include "ui/duty/scenes/OnsitePanelPicture.h"
#include "tests/ui/duty/UnitFakes.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "ui/duty/mapoverlays/SceneTagTooltip.h"
#include "ui/duty/unitpanels/UnitLook.h"
#include "ui/duty/unitpanels/UnitRows.h"
#include "ui/duty/unitpanels/DutyUnitTagScreens.h"
#include "ui/toolkit/popup/TooltipTrigger.h"
#include "units/tags/UnitTag.h"
#include "units/unit/Unit.h"

namespace {

using namespace unitfakes;

class DutyTooltipTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        screenBefore_ = engine::UiSystem::Main().screenSize();
        engine::UiSystem::Main().SetScreenSize({800, 600});
        window = DutyTooltip::Build();
    }
    // Later tests lay the interface out on the screen they found.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::UiSystem::Main().SetScreenSize(screenBefore_);
    }
    UnitTooltip Content() {
        UnitTooltip c;
        c.title = "Alpha - Patrol car";
        c.skills.emplace_back("Top speed", 150.0f, 300.0f);
        c.skills.emplace_back("Crew", false);
        c.crew.push_back(std::make_shared<Policeman>());
        return c;
    }
    DutyTooltip* window = nullptr;
    engine::Vector2Int screenBefore_;
};

TEST_F(DutyTooltipTest, ShowsTheContentWithBarsBesideThePointerInsideTheScreen) {
    UnitTooltip content = Content();
    content.showStatus = true;
    int owner = 0;
    window->Show(content, {100, 500}, &owner, "On patrol");
    ASSERT_TRUE(window->Shown());
    EXPECT_EQ(window->title->text, "Alpha - Patrol car");
    ASSERT_EQ(window->LineTexts().size(), 2u) << "the crew are rows of their own";
    EXPECT_EQ(window->LineTexts()[0], "Top speed 150.00/300");
    EXPECT_EQ(window->LineTexts()[1], "Crew") << "a name-only line has no value";
    engine::Widget* fill = window->lines->Find("Line1/Bar/Fill");
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->sizeDelta.x, 42) << "half of the bar for 150 of 300";
    EXPECT_EQ(window->lines->Find("Line2/Bar"), nullptr);
    EXPECT_TRUE(window->status->activeSelf());
    EXPECT_EQ(window->status->text, "On patrol");
    EXPECT_FLOAT_EQ(window->window->anchoredPosition.x, 100 + DutyTooltip::kOffset);
    // Near the right and bottom edges the window turns to stay on the screen.
    window->Show(Content(), {790, 10}, &owner, "On patrol");
    EXPECT_FALSE(window->status->activeSelf()) << "the content does not ask for a status line";
    EXPECT_LE(window->window->anchoredPosition.x + DutyTooltip::kWidth, 800);
    EXPECT_GE(window->window->anchoredPosition.y - window->window->sizeDelta.y, 0);
    EXPECT_EQ(window->LineTexts().size(), 2u) << "the lines of the last show replace the earlier ones";
    EXPECT_EQ(window->teamMembers->children().size(), 1u) << "the crew row of the last show replaces the earlier one";
    // A card that carries its own status line (a member's upkeep) shows it.
    content.status = "Upkeep $120";
    window->Show(content, {100, 500}, &owner);
    EXPECT_TRUE(window->status->activeSelf());
    EXPECT_EQ(window->status->text, "Upkeep $120");
}

// A line's format gives its digits: a work's share reads as a whole percent
// (no "/100" after it), a fire's size in whole square metres out of its
// largest, the plain lines with two decimals.
// The body stands between the title and the lines in its own colour, at
// three times its nominal size (drawn at the window's third of the nominal
// units), left or centred; without a text there is no body and the lines
// sit right under the title.
TEST_F(DutyTooltipTest, TheBodyShowsInItsColourSizeAndAlignmentBetweenTitleAndLines) {
    int owner = 0;
    UnitTooltip plain = Content();
    window->Show(plain, {100, 500}, &owner);
    EXPECT_FALSE(window->text->activeSelf());
    const float plainHeight = window->window->sizeDelta.y, plainLines = window->lines->anchoredPosition.y;
    struct Case {
        TooltipText body;
        std::string markup;
        float fontSize;
        engine::TextAnchor drawn;
    };
    TooltipText later;
    later.text = "NOT ENOUGH MONEY";
    for (const Case& c :
         {Case{later, "<color=#FFFFFF>NOT ENOUGH MONEY", 36, engine::TextAnchor::UpperLeft},
          Case{TooltipText("Armed robber", "#0feabb", 16, engine::TextAnchor::MiddleCenter),
               "<color=#0feabb>Armed robber", 48, engine::TextAnchor::UpperCenter},
          Case{TooltipText("Wait", "#FFFFFF", 14), "<color=#FFFFFF>Wait", 42, engine::TextAnchor::UpperLeft}}) {
        SCOPED_TRACE(c.markup);
        UnitTooltip content = Content();
        content.body = c.body;
        window->Show(content, {100, 500}, &owner);
        ASSERT_TRUE(window->text->activeSelf());
        EXPECT_EQ(window->text->text, c.markup);
        EXPECT_FLOAT_EQ(Tooltip::BodyFontSize(c.body), c.fontSize);
        EXPECT_FLOAT_EQ(window->text->fontSize, c.fontSize / 3);
        EXPECT_EQ(window->text->alignment, c.drawn);
        EXPECT_EQ(window->title->text, "Alpha - Patrol car") << "the body is no title";
        EXPECT_EQ(window->LineTexts().size(), 2u) << "nor one of the lines";
        // Laid out, the body lies inside the window, under the title and over the first line.
        engine::LayoutWidget(*window->window, window->canvas->canvasRect());
        const engine::Rect box = window->window->canvasRect(), body = window->text->canvasRect(),
                           title = window->title->canvasRect(), line = window->lines->Find("Line1")->canvasRect();
        EXPECT_GE(body.height, c.fontSize / 3) << "as tall as its text";
        // y grows upwards.
        EXPECT_LE(body.yMax(), title.y + 0.5f);
        EXPECT_LE(line.yMax(), body.y + 0.5f);
        EXPECT_GE(body.x, box.x);
        EXPECT_LE(body.xMax(), box.xMax());
        EXPECT_GE(line.y, box.y);
        EXPECT_FLOAT_EQ(window->window->sizeDelta.y - plainHeight, plainLines - window->lines->anchoredPosition.y)
            << "the window grows by what the lines move down";
    }
    window->Show(plain, {100, 500}, &owner);
    EXPECT_FALSE(window->text->activeSelf()) << "the next content without a body shows none";
    EXPECT_FLOAT_EQ(window->window->sizeDelta.y, plainHeight);
    EXPECT_FLOAT_EQ(window->lines->anchoredPosition.y, plainLines);

    // A plain hint (a body only) leaves no empty title band above it.
    UnitTooltip hint;
    hint.body = TooltipText("NOT AVAILABLE YET");
    window->Show(hint, {100, 500}, &owner);
    engine::LayoutWidget(*window->window, window->canvas->canvasRect());
    const engine::Rect box = window->window->canvasRect(), body = window->text->canvasRect();
    EXPECT_FLOAT_EQ(box.yMax() - body.yMax(), 8);
    EXPECT_FALSE(window->iconBackground->activeSelf());
    EXPECT_LE(box.height, body.height + 24) << "the window is the body's margins around it";
}

// A stage person's tooltip: the name as the title, the scene's text for them
// as the body (green, centred), as the on-site objects fill it.
TEST_F(DutyTooltipTest, AStagePersonShowsItsNameOverItsBody) {
    OnsiteTooltip person;
    person.name = "Jan Kowalski";
    person.text = "Armed robber";
    person.textColor = "#0feabb";
    person.textSize = 16;
    person.textAlignment = engine::TextAnchor::MiddleCenter;
    person.status = OnsiteTooltip::NO_STATUS;
    DutyOnsiteTooltipWindow tooltips;
    tooltips.Show(person);
    ASSERT_TRUE(window->Shown());
    EXPECT_EQ(window->title->text, "Jan Kowalski");
    ASSERT_TRUE(window->text->activeSelf());
    EXPECT_EQ(window->text->text, "<color=#0feabb>Armed robber");
    EXPECT_FLOAT_EQ(window->text->fontSize, 16) << "48 nominal";
    EXPECT_EQ(window->text->alignment, engine::TextAnchor::UpperCenter);
    // A work has a name only: no body, the window's white default otherwise.
    OnsiteTooltip work;
    work.name = "Fire";
    tooltips.Show(work);
    EXPECT_FALSE(window->text->activeSelf());
    work.text = "Spreading";
    EXPECT_EQ(DutyOnsiteTooltipWindow::Content(work).body.HexTextColor, "#FFFFFF");
    EXPECT_FLOAT_EQ(DutyOnsiteTooltipWindow::Content(work).body.textSize, 12);
}

TEST_F(DutyTooltipTest, EachLineReadsItsValueByItsFormat) {
    UnitTooltip content;
    content.title = "Burning car";
    content.skills.emplace_back("Progress", 3.4885828f, 100.0f, false, "{0:0}%");
    content.skills.emplace_back("Fire size", 12.6f, 40.0f, false, "{0:0}m<sup>2</sup>");
    content.skills.emplace_back("Top speed", 150.0f, 300.0f);
    content.skills.emplace_back("Armour", 1.26f, 5.0f, false, "{0:0.0}");
    int owner = 0;
    window->Show(content, {100, 500}, &owner);
    EXPECT_EQ(window->LineTexts(), (std::vector<std::string>{"Progress 3%", "Fire size 13m<sup>2</sup>/40",
                                                             "Top speed 150.00/300", "Armour 1.3/5"}));
}

// A squad's transported people are named in the game's language (the keys
// stand for their texts here): the words stayed English on a Polish screen.
TEST_F(DutyTooltipTest, TransportedPeopleAreNamedByTheirTexts) {
    struct Person : ITransportedPerson {
        explicit Person(bool suspect) : suspect(suspect) {}
        bool IsSuspect() const override { return suspect; }
        bool IsInjured() const override { return !suspect; }
        ITransportScene* Scene() const override { return nullptr; }
        void SetDone(const std::string&) override {}
        void Hide() override {}
        bool suspect;
    };
    UnitTooltip content;
    content.title = "Alpha - Police van";
    content.transported = {std::make_shared<Person>(true), std::make_shared<Person>(false)};
    LEManager::debugShowKey = true;
    int owner = 0;
    window->Show(content, {100, 500}, &owner);
    LEManager::debugShowKey = false;
    EXPECT_EQ(window->LineTexts(),
              (std::vector<std::string>{"text.descriptions.Suspect", "text.descriptions.Injured"}));
}

// A title that wraps past the icon's height and line names that wrap past a
// row's: the title and rows grow, the lines below move down, the window holds
// them all, and the layout check finds no text running out of its box.
TEST_F(DutyTooltipTest, ALongTitleAndLongLineNamesGrowTheirBoxesAndTheWindow) {
    int owner = 0;
    window->Show(Content(), {100, 500}, &owner);
    const float shortHeight = window->window->sizeDelta.y;
    UnitTooltip content = Content();
    content.title = "Fire-resistant protective suit with breathing apparatus and thermal camera";
    content.skills[0].name = "Protection against heat, smoke and falling debris";
    window->Show(content, {100, 500}, &owner);
    engine::UiSystem::Main().Layout();
    const auto overflows = [&] {
        std::vector<std::string> out;
        for (const auto& f : engine::CheckLayout(*window->canvas))
            if (f.kind == engine::LayoutFaultKind::TextOverflow) out.push_back(engine::Describe(f));
        return out;
    };
    EXPECT_TRUE(overflows().empty()) << ::testing::PrintToString(overflows());
    EXPECT_GT(window->title->sizeDelta.y, DutyTooltip::kTitleHeight);
    auto* first = window->lines->Find("Line1");
    auto* second = window->lines->Find("Line2");
    ASSERT_TRUE(first && second);
    EXPECT_GT(first->sizeDelta.y, DutyTooltip::kLineHeight);
    EXPECT_FLOAT_EQ(second->anchoredPosition.y, -first->sizeDelta.y) << "the next row starts below the grown one";
    EXPECT_GE(window->title->canvasRect().y, window->lines->canvasRect().yMax()) << "the lines start below the title";
    const float grown = (window->title->sizeDelta.y - DutyTooltip::kTitleHeight) +
                        (first->sizeDelta.y - DutyTooltip::kLineHeight);
    EXPECT_FLOAT_EQ(window->window->sizeDelta.y, shortHeight + grown);
}

TEST_F(DutyTooltipTest, ACardWithAMinimumTimeOutlastsItsOwnersExitAndShowsItsBlockingLine) {
    UnitTooltip card = Content();
    card.timeNoClose = 1.5f;
    card.blockedBy = "Only between duties";
    int owner = 0;
    window->Show(card, {100, 500}, &owner);
    EXPECT_TRUE(window->blocked->activeSelf());
    EXPECT_EQ(window->blocked->text, "Only between duties");
    window->Hide(&owner);
    RunFrames(80);
    EXPECT_TRUE(window->Shown()) << "1.33 s after the exit";
    RunFrames(12);
    EXPECT_FALSE(window->Shown()) << "1.53 s after it";
    // A card without a blocking text has no such line; one without a minimum
    // time closes with the exit.
    window->Show(Content(), {100, 500}, &owner);
    EXPECT_FALSE(window->blocked->activeSelf());
    window->Hide(&owner);
    EXPECT_FALSE(window->Shown());
}

// A stage object's live values reach its open tooltip as a new status and
// new bars; the crew lines, the window's place and a pending close stay.
TEST_F(DutyTooltipTest, TheOpenTooltipTakesNewBarsAndStatusInPlaceAndKeepsItsPendingClose) {
    UnitTooltip card = Content();
    card.timeNoClose = 1.5f;
    int owner = 0;
    window->Show(card, {100, 500}, &owner, "Moving");
    const engine::Vector2 placed = window->window->anchoredPosition;
    const float height = window->window->sizeDelta.y;
    window->Hide(&owner);
    ASSERT_TRUE(window->ClosePending());
    struct Case {
        std::vector<Skill> skills;
        std::string status;
        std::vector<std::string> lines;
        bool statusShown;
    };
    for (const Case& c : {Case{{Skill("Top speed", 75.0f, 300.0f)}, "Working", {"Top speed 75.00/300"}, true},
                          Case{{}, "hide", {}, false},
                          Case{{Skill("Top speed", 1.0f, 2.0f), Skill("Fire", 2.0f, 4.0f)}, "", {"Top speed 1.00/2", "Fire 2.00/4"}, false}}) {
        window->SetStatus(c.status);
        window->UpdateSkillList(c.skills);
        EXPECT_EQ(window->LineTexts(), c.lines) << c.status;
        EXPECT_EQ(window->teamMembers->children().size(), 1u) << "the crew row stays: " << c.status;
        EXPECT_EQ(window->status->activeSelf(), c.statusShown) << c.status;
        EXPECT_EQ(window->window->anchoredPosition.x, placed.x) << c.status;
        EXPECT_EQ(window->window->anchoredPosition.y, placed.y) << c.status;
        EXPECT_TRUE(window->ClosePending()) << c.status;
    }
    EXPECT_EQ(window->window->sizeDelta.y, height) << "the same lines, crew row and no status again: the first height";
    RunFrames(92);
    EXPECT_FALSE(window->Shown()) << "the minimum time still runs from the exit";

    // Through the on-site view's refresh, only for the tooltip it shows.
    OnsiteTooltip stage, other;
    stage.name = "Fire";
    stage.status = "Waiting";
    stage.skills = {{"Fire", 40, 80, "{:.0f}%"}};
    DutyOnsiteTooltipWindow tooltips;
    tooltips.Show(stage);
    const engine::Vector2 at = window->window->anchoredPosition;
    stage.status = "Extinguishing";
    stage.skills[0].value = 20;
    tooltips.Refresh(other);
    EXPECT_EQ(window->status->text, "Waiting") << "another object's refresh";
    tooltips.Refresh(stage);
    EXPECT_EQ(window->status->text, "Extinguishing");
    EXPECT_EQ(window->LineTexts(), (std::vector<std::string>{"Fire 20%"}));
    // The refreshed line stands in the window before the next layout pass
    // (the stage refreshes it every frame).
    const engine::Widget* line = window->lines->Find("Line1");
    ASSERT_NE(line, nullptr);
    const engine::Rect box = window->window->canvasRect(), row = line->canvasRect();
    EXPECT_TRUE(row.width > 0 && row.x >= box.x && row.xMax() <= box.xMax() && row.y >= box.y &&
                row.yMax() <= box.yMax())
        << "the line at " << row.x << "," << row.y << " outside the window at " << box.x << "," << box.y;
    EXPECT_EQ(window->window->anchoredPosition.x, at.x);
    EXPECT_EQ(window->window->anchoredPosition.y, at.y);
}

TEST_F(DutyTooltipTest, TheEndOfADutyClosesTheOpenTooltip) {
    auto* duty = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    RunFrames(1);
    int owner = 0;
    window->Show(Content(), {100, 500}, &owner);
    ASSERT_TRUE(window->Shown());
    duty->DutyEnded.Invoke();
    EXPECT_FALSE(window->Shown());
    window->Show(Content(), {100, 500}, &owner);
    engine::GameObject::Destroy(window->gameObject());
    RunFrames(1);
    EXPECT_EQ(duty->DutyEnded.SubscriberCount(), 0u) << "a destroyed window stops listening";
}

TEST_F(DutyTooltipTest, AnOwnersExitClosesOnlyItsOwnTooltip) {
    UnitInfo first, second;
    auto a = std::make_shared<engine::Button>("A");
    auto b = std::make_shared<engine::Button>("B");
    first.tooltip = Content();
    second.tooltip = Content();
    second.tooltip.title = "Bravo";
    DutyTooltip::ShowOnHover(*a, first.tooltip);
    DutyTooltip::ShowOnHover(*b, second.tooltip);
    engine::PointerEventData at;
    at.position = {200, 300};
    a->OnPointerEvent(engine::PointerEventType::Enter, at);
    EXPECT_EQ(window->title->text, "Alpha - Patrol car");
    b->OnPointerEvent(engine::PointerEventType::Enter, at);
    a->OnPointerEvent(engine::PointerEventType::Exit, at);
    EXPECT_TRUE(window->Shown()) << "the late exit of the first row";
    EXPECT_EQ(window->title->text, "Bravo");
    b->OnPointerEvent(engine::PointerEventType::Exit, at);
    EXPECT_FALSE(window->Shown());
    second.tooltip.enabled = false;
    b->OnPointerEvent(engine::PointerEventType::Enter, at);
    EXPECT_FALSE(window->Shown()) << "a switched-off tooltip does not open";
}

// The menus block tooltips for a moment after a click: the duty window's
// hover opening honours it.
TEST_F(DutyTooltipTest, NoTooltipOpensWhileTooltipsAreBlocked) {
    UnitInfo unit;
    unit.tooltip = Content();
    auto row = std::make_shared<engine::Button>("Row");
    DutyTooltip::ShowOnHover(*row, unit.tooltip);
    engine::PointerEventData at;
    at.position = {200, 300};
    TooltipTrigger::blockTooltipTriger = true;
    row->OnPointerEvent(engine::PointerEventType::Enter, at);
    const bool shownWhileBlocked = window->Shown();
    TooltipTrigger::blockTooltipTriger = false;
    EXPECT_FALSE(shownWhileBlocked);
    row->OnPointerEvent(engine::PointerEventType::Exit, at);
    row->OnPointerEvent(engine::PointerEventType::Enter, at);
    EXPECT_TRUE(window->Shown());
}

int ActiveSprites(engine::GameObject& bar) {
    int n = 0;
    for (engine::Transform* child : bar.transform()->children())
        if (child->gameObject()->activeSelf() && child->gameObject()->GetComponent<engine::SpriteRendererComponent>()) ++n;
    return n;
}

TEST_F(DutyTooltipTest, TheTagsCellsFollowTheSquadsSeatsAndItsTooltipOpensOnlyWhileEnabled) {
    DutyUnitTagScreens screens;
    EXPECT_EQ(&screens.Colors(), &PackagedUnitColors());
    auto squad = MakeSquad({"tip_van", ObjectType::POLICE, 2, 3}, "Van");
    auto barObject = engine::GameObject::Create("UnitBar");
    screens.SetupCellsForUnit(*barObject, *squad);
    EXPECT_EQ(barObject->transform()->childCount(), 6) << "a background and a fill per seat";
    EXPECT_EQ(ActiveSprites(*barObject), 3) << "empty seats show no fill";
    squad->transportInVehicle.push_back(std::make_shared<CarriedSuspect>());
    squad->OnTransportSeatChanged.Invoke();
    RunFrames(1);
    EXPECT_EQ(ActiveSprites(*barObject), 4) << "a seat taken fills its cell";
    screens.SetupCellsForUnit(*barObject, *squad);
    RunFrames(1);
    EXPECT_EQ(barObject->transform()->childCount(), 6) << "a second set-up replaces the cells";

    auto tagObject = engine::GameObject::Create("Tag");
    auto* tag = tagObject->AddComponent<UnitTag>();
    UnitTooltipContent content;
    content.title = "Van - Police van";
    content.skills.push_back({"Top speed", 120, 300});
    content.statusLine = "hide";
    screens.SetupTooltip(*tag, content);
    screens.ShowTooltip(*tag);
    EXPECT_FALSE(window->Shown()) << "not before the hold enables it";
    screens.EnableTooltip(*tag, true);
    screens.ShowTooltip(*tag);
    ASSERT_TRUE(window->Shown());
    EXPECT_EQ(window->title->text, "Van - Police van");
    EXPECT_EQ(window->LineTexts().front(), "Top speed 120.00/300");
    screens.EnableTooltip(*tag, false);
    EXPECT_FALSE(window->Shown());
}

// A hold opens the tag's tooltip; the pointer leaving the tag closes it and
// switches it off again, so only the next hold opens it.
TEST_F(DutyTooltipTest, TheHoldTooltipClosesAndSwitchesOffWhenThePointerLeavesTheTag) {
    DutyUnitTagScreens screens;
    SeamSwap installed(UnitTagServices::screens, &screens);
    auto tagObject = engine::GameObject::Create("Tag");
    auto* tag = tagObject->AddComponent<UnitTag>();
    UnitTooltipContent content;
    content.title = "Van - Police van";
    content.statusLine = "hide";
    screens.SetupTooltip(*tag, content);
    for (int frame = 0; frame < 60 && !window->Shown(); ++frame) {
        RunFrames(1);
        tag->LeftMouseButtonHeld();
    }
    ASSERT_TRUE(window->Shown()) << "a hold opens it";
    EXPECT_TRUE(tag->tooltipEnabled);
    tag->MouseOut();
    EXPECT_FALSE(window->Shown()) << "leaving the tag closes it";
    EXPECT_FALSE(tag->tooltipEnabled) << "and switches it off";
    screens.ShowTooltip(*tag);
    EXPECT_FALSE(window->Shown()) << "only the next hold opens it";
}

// What the status tooltip asks of the shared window.
struct RecordingWindow : ITooltipWindow {
    std::vector<std::pair<std::string, const void*>> shown;
    std::vector<const void*> hidden;
    void Show(const std::string& title, const TooltipText&, engine::Vector2, const void* owner) override {
        shown.emplace_back(title, owner);
    }
    void Hide(const void* owner) override { hidden.push_back(owner); }
};

// The unit's status tooltip opens over its tag as a title, unless tooltips
// are blocked, the unit blocks it (the extra unit info layer is off) or a
// scene tag's tooltip is up; its close is its own, not the hold tooltip's.
TEST_F(DutyTooltipTest, TheUnitsStatusTooltipGoesToTheSharedWindowUnlessBlocked) {
    RecordingWindow recording;
    SeamSwap window(TooltipTrigger::window, &recording);
    DutyUnitTagScreens screens;
    auto tagObject = engine::GameObject::Create("Tag");
    auto* tag = tagObject->AddComponent<UnitTag>();
    screens.ShowStatusTooltip(*tag, "Van - Police van");
    EXPECT_TRUE(recording.shown.empty()) << "a tag without its unit shows nothing";
    tag->unit = tagObject->AddComponent<Unit>();
    struct Case {
        const char* blocked;
        bool unitBlocks, interfaceBlocks, sceneTagUp, shown;
    };
    for (const Case& c : {Case{"nothing", false, false, false, true}, Case{"the unit", true, false, false, false},
                          Case{"the interface", false, true, false, false},
                          Case{"a scene tag's tooltip", false, false, true, false}}) {
        SCOPED_TRACE(c.blocked);
        recording.shown.clear();
        tag->unit->statusTooltipBlocked = c.unitBlocks;
        TooltipTrigger::blockTooltipTriger = c.interfaceBlocks;
        TooltipTrigger::IsSceneTagTooltipOn = c.sceneTagUp;
        screens.ShowStatusTooltip(*tag, "Van - Police van");
        TooltipTrigger::blockTooltipTriger = TooltipTrigger::IsSceneTagTooltipOn = false;
        ASSERT_EQ(recording.shown.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(recording.shown[0].first, "Van - Police van");
        }
    }
    tag->unit->statusTooltipBlocked = false;
    screens.ShowStatusTooltip(*tag, "Van - Police van");
    const void* owner = recording.shown.back().second;
    recording.hidden.clear();
    screens.HideStatusTooltip(*tag);
    EXPECT_NE(owner, static_cast<const void*>(tag)) << "the hold tooltip stays open";
    EXPECT_EQ(recording.hidden, std::vector<const void*>{owner});
}

// A scene tag's open tooltip stands over the map objects under it until that
// tag's own tooltip closes; another tag's late close leaves it standing.
TEST_F(DutyTooltipTest, ASceneTagsTooltipHoldsOffTheMapObjectsUntilItCloses) {
    RecordingWindow recording;
    SeamSwap shownIn(TooltipTrigger::window, &recording);
    SeamSwap keptTooltip(SceneTag::tooltip);
    InstallSceneTagTooltip();
    auto first = engine::GameObject::Create("First"), second = engine::GameObject::Create("Second");
    auto* a = first->AddComponent<SceneTag>();
    auto* b = second->AddComponent<SceneTag>();
    const std::string name = "CAR THEFT";
    SceneTag::tooltip(*a, &name);
    EXPECT_TRUE(TooltipTrigger::IsSceneTagTooltipOn);
    SceneTag::tooltip(*b, &name);
    SceneTag::tooltip(*a, nullptr);
    EXPECT_TRUE(TooltipTrigger::IsSceneTagTooltipOn) << "the first tag's late close";
    SceneTag::tooltip(*b, nullptr);
    EXPECT_FALSE(TooltipTrigger::IsSceneTagTooltipOn);
    EXPECT_EQ(recording.shown.size(), 2u);
}

}  // namespace
