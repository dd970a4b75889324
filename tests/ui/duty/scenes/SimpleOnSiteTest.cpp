// The incident panel's list picture of a stage: which squads, members and
// items it lists and in what order, that it follows the stage's status
// updates with one hover binding per row, the connectors hovering draws, and
// letting go of a stage that ends; showing a face chooses nothing for the person.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "model/people/FacesDatabase.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "onsite/figures/OnsiteWorkIconDatabase.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/items/OnsiteRecords.h"
#include "onsite/items/TeamMemberObject.h"
#include "onsite/squads/SquadObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "ui/duty/scenes/SimpleOnSite.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

// Drives a SimpleOnSite view against a hand-built stage and reads back the rows, hover
// subscriptions and connector lines. Tests fill the stage through AddSquad, AddItem and Works,
// then connect the view; later changes to the stage are followed by StatusUpdated, which has the
// lists rebuilt. The stage and its items hold raw pointers to objects that the fixture's vectors
// own, so teardown unbinds the view and empties the stage before it frees them. Rows are looked up
// in the view's tag maps by member or item pointer, and checks on connector positions need a
// Layout pass first.
class SimpleOnSiteTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::UiSystem::Main().SetScreenSize({1280, 720});
        root = engine::UiSystem::Main().CreateCanvas("Canvas", 0);
        auto holder = root->AddChild<engine::Panel>("OnsiteView");
        holder->SetSizeDelta({316, 380});
        view.Build(*holder, 4, 28, 308, 348);
        stageObject = engine::GameObject::Create("onsite-a").Get();
        stage = stageObject->AddComponent<OnsiteScene>();
    }
    void TearDown() override {
        // Goes first, while the stage and its items still exist: it ends the subscription to the
        // stage and drops the rows that point at stage items.
        view.Disconnect();
        // The stage's two lists hold raw pointers into squadObjects and items, so they are emptied
        // before those owners free anything.
        stage->squads.clear();
        stage->onsiteItems.clear();
        squadObjects.clear();
        items.clear();
        // Freed after the items, whose workingMembers point at these objects.
        members.clear();
        EngineFixture::TearDown();
        // Main() is one database shared by the tests in the process, so it is emptied rather than
        // left filled for the next test.
        UiTemplateDatabase::Main().Clear();
    }
    // The crew members are default-built and have no names, so tests tell them apart by pointer,
    // as in squad->members[0]. The returned Squad is the model; the SquadObject around it stays in
    // squadObjects.
    std::shared_ptr<Squad> AddSquad(const std::string& name, int crew) {
        auto squad = std::make_shared<Squad>();
        squad->Name = name;
        for (int i = 0; i < crew; ++i) squad->members.push_back(std::make_shared<TeamMember>());
        // Held by unique_ptr so that its address stays the same when the vector grows: the stage
        // keeps that raw address.
        squadObjects.push_back(std::make_unique<SquadObject>(squad, stage, nullptr, "squad"));
        stage->squads.push_back(squadObjects.back().get());
        return squad;
    }
    // The person flag picks the record's class and kind is stored separately, with no check that
    // they agree. Callers pass true together with the INJURED kinds; a cast of the record to
    // InjuredRecord is valid only for items made that way.
    OnsiteItemObject* AddItem(const std::string& id, OnsiteItemType kind, bool person = false) {
        std::shared_ptr<OnsiteItemRecord> record;
        if (person) record = std::make_shared<InjuredRecord>();
        else record = std::make_shared<WorkRecord>("IncidentFireWork");
        record->id = id;
        record->onsiteItemType = kind;
        items.push_back(std::make_unique<OnsiteItemObject>(record, stage));
        stage->onsiteItems.push_back(items.back().get());
        return items.back().get();
    }
    // The member at work on the item, as the stage's work tasks record it.
    void Works(const std::shared_ptr<TeamMember>& member, OnsiteItemObject* item) {
        // A new wrapper is made on every call, so a member at work on two items has two
        // TeamMemberObjects that share one TeamMember pointer. Pairing a row with its work
        // therefore has to compare the member inside, not the wrapper.
        members.push_back(std::make_unique<TeamMemberObject>());
        members.back()->member = member;
        item->workingMembers.push_back(members.back().get());
    }
    // The item rows as shown, top to bottom.
    std::vector<std::string> ListedItems() {
        // Reads the widgets under the list's content root, not the view's own data, so a wrong
        // order on screen is caught. Children that are not item tags, or are tags without an item,
        // are skipped.
        std::vector<std::string> ids;
        auto column = view.sceneItemList.ContentRoot.lock();
        // If the content root is gone, the lock gives null and the loop never starts, so the
        // result is an empty list.
        for (int i = 0; column && i < column->childCount(); ++i)
            if (auto* row = dynamic_cast<SimpleOnSiteItemTag*>(column->GetChild(i)); row && row->IsBound())
                ids.push_back(row->Element->onsiteItem->id);
        return ids;
    }
    // Row rectangles are settled by this pass, so it runs before a hover whose line positions are
    // checked, and again after a scroll.
    static void Layout() { engine::UiSystem::Main().Layout(); }

    std::shared_ptr<engine::Widget> root;
    SimpleOnSite view;
    engine::GameObject* stageObject = nullptr;
    OnsiteScene* stage = nullptr;
    // These vectors own what the stage and the items only point at. They keep the order of the
    // calls that filled them, so items[2] is the item from the third AddItem call.
    std::vector<std::unique_ptr<SquadObject>> squadObjects;
    std::vector<std::unique_ptr<OnsiteItemObject>> items;
    std::vector<std::unique_ptr<TeamMemberObject>> members;
};

// The stage's order is car, flames, driver, passenger. The car is blocked by the flames and moves
// to the end, and the driver is in transport and drops out, which leaves flames, passenger, car.
// Once both conditions are lifted, the list is back in the stage's order.
TEST_F(SimpleOnSiteTest, ListsTheSquadsAndTheItemsUnblockedFirstLeavingOutPeopleInTransport) {
    std::shared_ptr<Squad> fire = AddSquad("Fire 1", 3);
    std::shared_ptr<Squad> medic = AddSquad("Medic 1", 2);
    // A member listed in two squads keeps its first row.
    medic->members.push_back(fire->members[0]);
    OnsiteItemObject* car = AddItem("car", OnsiteItemType::TECH);
    OnsiteItemObject* flames = AddItem("flames", OnsiteItemType::FIRE);
    // This item and the next are reached later as items[2] and items[3], so the order of the
    // AddItem calls matters.
    AddItem("driver", OnsiteItemType::INJURED_IN_TRANSPORT, true);
    AddItem("passenger", OnsiteItemType::INJURED, true);
    car->blockingObject = flames;

    view.Connect(*stage);
    ASSERT_EQ(view.squadList.Items(), (std::vector<std::shared_ptr<Squad>>{fire, medic}));
    EXPECT_EQ(ListedItems(), (std::vector<std::string>{"flames", "passenger", "car"}));
    // Fire's three members and Medic's own two: the shared member adds no sixth tag.
    EXPECT_EQ(view.teamMemberTags.size(), 5u);
    // The shared member's tag must hang under Fire, the first squad to list it, not under Medic.
    EXPECT_EQ(view.teamMemberTags.at(fire->members[0])->Parent, &view.squadList.RowOf(fire)->squadMembers);
    ASSERT_EQ(view.itemTags.size(), 3u);
    EXPECT_TRUE(view.itemTags.at(car)->lockIcon->activeSelf());
    EXPECT_FALSE(view.itemTags.at(flames)->lockIcon->activeSelf());
    // A person shows the person look; a work the work look.
    EXPECT_TRUE(view.itemTags.at(items[3].get())->person->activeSelf());
    EXPECT_FALSE(view.itemTags.at(items[3].get())->work->activeSelf());
    EXPECT_TRUE(view.itemTags.at(flames)->work->activeSelf());

    // Out of transport, the driver is listed again at the next status update.
    items[2]->onsiteItem->onsiteItemType = OnsiteItemType::INJURED;
    // Without a blocker the car loses its lock and returns to its place ahead of the flames.
    car->blockingObject = nullptr;
    stage->StatusUpdated();
    EXPECT_EQ(ListedItems(), (std::vector<std::string>{"car", "flames", "driver", "passenger"}));
    EXPECT_FALSE(view.itemTags.at(car)->lockIcon->activeSelf());
}

// A fight's dead are listed with the works: a body shows the dead icon, and
// asking for it is no error.
TEST_F(SimpleOnSiteTest, ADeadBodyIsListedWithTheDeadIconAndNoError) {
    // Created before Connect, because errors raised while the rows are built would otherwise be
    // missed.
    engine::LogCapture log;
    OnsiteItemObject* body = AddItem("shooter1_dead", OnsiteItemType::DEAD);
    view.Connect(*stage);
    ASSERT_EQ(ListedItems(), (std::vector<std::string>{"shooter1_dead"}));
    SimpleOnSiteItemTag* row = view.itemTags.at(body);
    EXPECT_TRUE(row->work->activeSelf());
    EXPECT_EQ(row->workIcon->sprite, OnsiteWorkIconDatabase::Packaged().GetWorkSprite(WorkType::DEAD));
    // GoogleTest evaluates the streamed message only on failure, and then at least one error
    // exists, so front() is never called on an empty list.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Messages(engine::LogLevel::Error).front();
}

TEST_F(SimpleOnSiteTest, EveryRebuildKeepsOneHoverBindingPerRowAndAStageBoundOnce) {
    AddSquad("Fire 1", 2);
    OnsiteItemObject* flames = AddItem("flames", OnsiteItemType::FIRE);
    view.Connect(*stage);
    // Connecting again to the same stage and the three updates that follow are the moments when a
    // second subscription could pile up; the counts are read after all of them.
    view.Connect(*stage);
    for (int i = 0; i < 3; ++i) stage->StatusUpdated();
    // With a second subscription, one status update would rebuild the lists twice.
    EXPECT_EQ(stage->OnOnsiteStatusUpdated.SubscriberCount(), 1u);
    for (auto& [member, tag] : view.teamMemberTags) {
        EXPECT_EQ(tag->OnMouseEntered.SubscriberCount(), 1u);
        EXPECT_EQ(tag->OnMouseLeft.SubscriberCount(), 1u);
    }
    EXPECT_EQ(view.itemTags.at(flames)->OnMouseEntered.SubscriberCount(), 1u);

    view.Disconnect();
    EXPECT_EQ(stage->OnOnsiteStatusUpdated.SubscriberCount(), 0u);
    EXPECT_FALSE(view.Connected());
    EXPECT_TRUE(view.itemTags.empty());
    EXPECT_TRUE(view.sceneItemList.Items().empty()) << "no row keeps a stage item once unbound";
    // The stage still holds its squad here, so if the view were still listening, this update would
    // fill the squad list again.
    stage->StatusUpdated();
    EXPECT_TRUE(view.squadList.Items().empty());
}

// The first member works on both items and the second on the flames only, so hovering the first
// draws two lines and hovering the flames draws two as well. The third member works on nothing. A
// line has four points: across from the member, up or down, then across to the item.
TEST_F(SimpleOnSiteTest, HoveringDrawsOneConnectorPerWorkPairFromTheMembersRightEdgeToTheItemsLeftEdge) {
    std::shared_ptr<Squad> fire = AddSquad("Fire 1", 3);
    OnsiteItemObject* flames = AddItem("flames", OnsiteItemType::FIRE);
    OnsiteItemObject* car = AddItem("car", OnsiteItemType::TECH);
    Works(fire->members[0], flames);
    Works(fire->members[0], car);
    Works(fire->members[1], flames);
    view.Connect(*stage);
    // The connectors start and end at row edges, so the rows must have their places before the
    // pointer enters.
    Layout();

    SimpleOnSiteTeamMemberTag* first = view.teamMemberTags.at(fire->members[0]);
    first->OnPointerEvent(engine::PointerEventType::Enter, {});
    // A copy, so the later pointer events do not change the lines being checked.
    const std::vector<SimpleOnSiteLines::Line> lines = view.lineCanvas->Points();
    ASSERT_EQ(lines.size(), 2u);
    const engine::Rect m = first->canvasRect();
    // Rows that were never laid out could have empty rectangles, and the edge checks below would
    // then prove nothing.
    ASSERT_GT(m.width, 0) << "laid out";
    std::vector<float> ends;
    for (const SimpleOnSiteLines::Line& line : lines) {
        EXPECT_FLOAT_EQ(line[0].x, m.x + m.width) << "from the member row's right edge";
        EXPECT_FLOAT_EQ(line[0].y, m.y + m.height / 2);
        EXPECT_FLOAT_EQ(line[0].y, line[1].y) << "a right-angled connector";
        EXPECT_FLOAT_EQ(line[1].x, line[2].x);
        EXPECT_FLOAT_EQ(line[2].y, line[3].y);
        ends.push_back(line[3].x);
    }
    std::vector<float> leftEdges{view.itemTags.at(flames)->canvasRect().x, view.itemTags.at(car)->canvasRect().x};
    // Both sides are sorted because the order in which the two lines are drawn is not part of what
    // is checked.
    std::sort(ends.begin(), ends.end());
    std::sort(leftEdges.begin(), leftEdges.end());
    EXPECT_EQ(ends, leftEdges) << "to each item row's left edge";
    first->OnPointerEvent(engine::PointerEventType::Exit, {});
    EXPECT_TRUE(view.lineCanvas->lines.empty());
    EXPECT_EQ(view.lastTeamMemberForLine, nullptr);

    // An item: one connector from each member working on it.
    view.itemTags.at(flames)->OnPointerEvent(engine::PointerEventType::Enter, {});
    EXPECT_EQ(view.lineCanvas->lines.size(), 2u);
    EXPECT_EQ(view.lastItemForLine, flames);
    // A member who works on nothing shown: the lines go, none are drawn.
    view.teamMemberTags.at(fire->members[2])->OnPointerEvent(engine::PointerEventType::Enter, {});
    // No Exit was sent to the flames row, so it is the Enter on another row that removes the
    // item's lines and forgets the item.
    EXPECT_TRUE(view.lineCanvas->lines.empty());
    EXPECT_EQ(view.lastItemForLine, nullptr);
}

TEST_F(SimpleOnSiteTest, ScrollingRedrawsTheShownItemsConnectorsAtTheRowsNewPlaces) {
    std::shared_ptr<Squad> fire = AddSquad("Fire 1", 2);
    // Sixty further member rows make the content taller than the view, so that the scroll below
    // really moves the rows.
    for (int i = 0; i < 12; ++i) AddSquad("Extra " + std::to_string(i), 5);
    OnsiteItemObject* flames = AddItem("flames", OnsiteItemType::FIRE);
    Works(fire->members[1], flames);
    view.Connect(*stage);
    Layout();
    view.itemTags.at(flames)->OnPointerEvent(engine::PointerEventType::Enter, {});
    ASSERT_EQ(view.lineCanvas->Points().size(), 1u);
    const float before = view.lineCanvas->Points()[0][0].y;
    ASSERT_GT(view.teamMemberTags.at(fire->members[1])->canvasRect().width, 0) << "laid out";

    // No pointer event follows, so the new line positions must come from the scroll itself while
    // the item stays the hovered one.
    view.scrollRect->SetNormalizedPosition({0, 0.5f});
    Layout();
    ASSERT_EQ(view.lineCanvas->Points().size(), 1u);
    const engine::Rect m = view.teamMemberTags.at(fire->members[1])->canvasRect();
    EXPECT_NE(view.lineCanvas->Points()[0][0].y, before);
    EXPECT_FLOAT_EQ(view.lineCanvas->Points()[0][0].y, m.y + m.height / 2);
    EXPECT_EQ(view.lastItemForLine, flames);
}

// Only the stage's own event is fired here. TearDown still calls Disconnect afterwards, so
// Disconnect has to accept a view that has already let go.
TEST_F(SimpleOnSiteTest, AStageThatEndsLetsTheViewGo) {
    AddSquad("Fire 1", 2);
    AddItem("flames", OnsiteItemType::FIRE);
    view.Connect(*stage);
    ASSERT_EQ(view.itemTags.size(), 1u);
    stage->stageEnded.Invoke();
    EXPECT_FALSE(view.Connected());
    EXPECT_TRUE(view.sceneItemList.Items().empty());
}

TEST_F(SimpleOnSiteTest, ShowingThePeoplesFacesChoosesNoMaskForThem) {
    // A mask pick draws from the game's shared random numbers: a list shown
    // or not must not change the duty's later draws, nor the person's looks.
    FacesDatabase faces;
    // Both mask lists are filled so that a pick would have something to choose and would show as a
    // maskName other than "any".
    faces.masksSprites.civilMasks = {"scarf"};
    faces.masksSprites.teamMemberMasks = {"gas mask"};
    // The builder's pointer is static and now refers to a local object, so it must be reset before
    // this test returns.
    PersonDetails::Builder::faces = &faces;
    auto look = [](HatType hat) {
        auto person = std::make_shared<PersonDetails>();
        person->photo = std::make_shared<engine::Sprite>();
        person->maskName = "any";
        person->hatType = hat;
        return person;
    };
    std::shared_ptr<Squad> police = AddSquad("Police 1", 1);
    police->members[0]->appearance = look(HatType::POLICE);
    OnsiteItemObject* driver = AddItem("driver", OnsiteItemType::INJURED, true);
    std::shared_ptr<PersonDetails> injured = look(HatType::CIVIL);
    // The cast holds because AddItem was called with person set, which makes the record an
    // InjuredRecord.
    static_cast<InjuredRecord&>(*driver->onsiteItem).personDetails = injured;

    view.Connect(*stage);
    stage->StatusUpdated();
    // Reset before the first ASSERT: a failing ASSERT returns from the test at once and would
    // leave the static pointer aimed at a destroyed object.
    PersonDetails::Builder::faces = nullptr;
    ASSERT_EQ(view.itemTags.size(), 1u);
    EXPECT_EQ(view.itemTags.at(driver)->photoProxy->PersonDetails(), injured) << "the injured person's face is shown";
    EXPECT_EQ(injured->maskName, "any");
    EXPECT_EQ(police->members[0]->appearance->maskName, "any");
}

}  // namespace
