// The progress widget: the bar's share, the fire's scales, the drawing
// order, the service colours and when the widget goes.
#include <cmath>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/testing/EngineFixture.h"
#include "engine/render/RenderComponents.h"
#include "foundation/assets/TemplateDatabase.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/rules/OnsiteTemplates.h"
#include "onsite/figures/OnsiteTooltip.h"
#include "onsite/figures/OnsiteWork.h"
#include "tests/onsite/OnsiteFixture.h"

namespace {

// Every widget here comes out of a live template database, so the base fixture's set-up, the
// database component and the template registration all have to precede the first spawn.
class OnsiteWorkTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject::Create("TemplateDatabase")->AddComponent<TemplateDatabase>();
        OnsiteTemplates::Register();
    }
    // Asks the database for a new spawn on every call. A test that follows one widget through
    // several steps must keep the reference instead of calling again.
    OnsiteWork& Widget() {
        engine::GameObject* go = TemplateDatabase::instance()->Spawn(OnsiteWork::TEMPLATE_NAME).Get();
        return *go->GetComponent<OnsiteWork>();
    }
    Stage stage;
};

// The bar is drawn by stretching its transform, so the x scale is the share itself: half done
// reads as 0.5.
float BarWidth(const OnsiteWork& w) { return w.progressBarRenderer->transform()->localScale().x; }

// A fire is measured on two scales. A size of 500 fills half the bar but is 500 of 2500 in the
// tooltip, and a size of 3000 is cut to 1 on the bar and to 2500 in the tooltip.
TEST_F(OnsiteWorkTest, FireBarsAreCappedAtTheirScales) {
    struct Case {
        float size, bar, tooltipSize;
    };
    for (const Case c : {Case{3000, 1, 2500}, Case{500, 0.5f, 500}, Case{0, 0, 0}}) {
        OnsiteItemObject& fire = stage.Add("fire", OnsiteItemType::FIRE);
        OnsiteWork& w = Widget();
        w.Initialize(WorkType::FIRE, c.size, &fire, {});
        // For a fire Initialize already sets the share from the size, and an update with the same
        // size must leave it alone.
        EXPECT_FLOAT_EQ(w.workProgress, c.bar) << c.size;
        w.UpdateProgress(c.size);
        EXPECT_FLOAT_EQ(w.workProgress, c.bar) << c.size;
        EXPECT_FLOAT_EQ(BarWidth(w), c.bar) << c.size;
        OnsiteTooltip* t = w.DisplayInfo();
        // Both asserts guard the lines after them, which dereference the tooltip and read its
        // first skill.
        ASSERT_TRUE(t);
        ASSERT_EQ(t->skills.size(), 1u);
        EXPECT_FLOAT_EQ(t->skills[0].value, c.tooltipSize) << c.size;
        EXPECT_FLOAT_EQ(t->skills[0].maxValue, 2500);
        EXPECT_EQ(t->skills[0].format, OnsiteWork::FIRE_SIZE_FORMAT);
        EXPECT_EQ(t->status, OnsiteTooltip::NO_STATUS);
    }
}

TEST_F(OnsiteWorkTest, AWorkShowsTheShareDoneAndARisingWorkWidensTheScale) {
    OnsiteItemObject& tech = stage.Add("tech", OnsiteItemType::TECH);
    OnsiteWork& w = Widget();
    w.Initialize(WorkType::TECH, 100, &tech, {});
    EXPECT_FLOAT_EQ(w.workProgress, 0);
    // The argument is the amount still to do, not the amount done: 1 - 25 / 100 = 0.75.
    w.UpdateProgress(25);
    EXPECT_FLOAT_EQ(w.workProgress, 0.75f);
    // The work grows beyond its start: the full bar is the new amount, never below 0.
    w.UpdateProgress(200);
    // Against the old start of 100 the share would be 1 - 200 / 100 = -1, so the start has to
    // follow the amount upwards.
    EXPECT_FLOAT_EQ(w.startingWork, 200);
    EXPECT_FLOAT_EQ(w.workProgress, 0);
    w.UpdateProgress(50);
    // The share now counts from the raised start: 1 - 50 / 200 = 0.75. The tooltip gives the same
    // share out of a hundred, hence 75.
    EXPECT_FLOAT_EQ(w.workProgress, 0.75f);
    EXPECT_FLOAT_EQ(BarWidth(w), 0.75f);
    EXPECT_FLOAT_EQ(w.DisplayInfo()->skills[0].value, 75);
}

TEST_F(OnsiteWorkTest, AWorkStartingAtZeroShowsAnEmptyBar) {
    OnsiteItemObject& tech = stage.Add("tech", OnsiteItemType::TECH);
    OnsiteWork& w = Widget();
    w.Initialize(WorkType::TECH, 0, &tech, {});
    // Nothing left out of nothing would make the share 0 / 0, a NaN that would go on into the
    // bar's scale. The rule is an empty bar, not a full one, although no work remains.
    w.UpdateProgress(0);
    EXPECT_FALSE(std::isnan(w.workProgress));
    EXPECT_FLOAT_EQ(w.workProgress, 0);
    EXPECT_FLOAT_EQ(BarWidth(w), 0);
}

TEST_F(OnsiteWorkTest, DrawingOrderFollowsXThenZ) {
    struct Case {
        engine::Vector3 at;
        int m;
    };
    OnsiteItemObject& tech = stage.Add("tech", OnsiteItemType::TECH);
    // The expected bases agree with floor(100x) + floor(10z): 123 + 5 = 128 for the first place
    // and -2 + -1 = -3 for the last. The negative case tells flooring from cutting towards zero,
    // which would give -1.
    for (const Case c : {Case{{1.234f, 0, 0.56f}, 128}, Case{{0, 0, 0}, 0}, Case{{-0.015f, 0, -0.05f}, -3}}) {
        OnsiteWork& w = Widget();
        w.Initialize(WorkType::TECH, 10, &tech, c.at);
        auto order = [](engine::GameObject* part) {
            return part->GetComponent<engine::SpriteRendererComponent>()->renderer->sortingOrder;
        };
        // The four parts take consecutive orders above the shared base, so within one widget the
        // background lies lowest, then the bar, the border and the icon.
        EXPECT_EQ(order(w.progressBarBackground), c.m + 1000);
        EXPECT_EQ(order(w.progressBarRenderer), c.m + 1001);
        EXPECT_EQ(order(w.borderRenderer), c.m + 1002);
        EXPECT_EQ(order(w.workIconRenderer), c.m + 1003);
    }
}

TEST_F(OnsiteWorkTest, EachKindTakesItsServiceColour) {
    const UnitColors colors = OnsiteWork::Colors();
    using O = ManagementObject::ObjectType;
    // The expected colours are looked up in the widget's own palette, so changing a shade leaves
    // this test alone and only a changed mapping fails it. Technical work shares the fire colour,
    // the dead and dying take the medical one, and both searches use the neutral work colour.
    const std::vector<std::pair<WorkType, engine::Color>> table{
        {WorkType::FIRE, UnitColors::GetColor(colors, O::FIRE)},        {WorkType::TECH, UnitColors::GetColor(colors, O::FIRE)},
        {WorkType::MEDICAL, UnitColors::GetColor(colors, O::MEDICAL)},  {WorkType::DEAD, UnitColors::GetColor(colors, O::MEDICAL)},
        {WorkType::DYING, UnitColors::GetColor(colors, O::MEDICAL)},    {WorkType::POLICE, UnitColors::GetColor(colors, O::POLICE)},
        {WorkType::HANDCUFF, UnitColors::GetColor(colors, O::POLICE)},  {WorkType::TICKET, UnitColors::GetColor(colors, O::POLICE)},
        {WorkType::REPRIMAND, UnitColors::GetColor(colors, O::POLICE)}, {WorkType::BOMB, UnitColors::GetColor(colors, O::POLICE)},
        {WorkType::SEARCH, colors.workColor},                           {WorkType::ONSITE_SEARCH, colors.workColor},
    };
    // One widget goes through all the kinds in turn, so each call must overwrite the colour of the
    // one before on the border, the icon and the bar.
    OnsiteWork& w = Widget();
    for (const auto& [type, color] : table) {
        w.SetColor(type);
        for (engine::GameObject* part : {w.borderRenderer, w.workIconRenderer, w.progressBarRenderer})
            EXPECT_EQ(part->GetComponent<engine::SpriteRendererComponent>()->renderer->color, color)
                << static_cast<int>(type) << " " << part->name;
    }
    // A value that is none of the kinds must throw rather than quietly keep the last colour.
    EXPECT_THROW(w.SetColor(static_cast<WorkType>(12)), std::out_of_range);
}

// On a stage: a finished work's widget goes to the pool for good, a search's stays.
class OnsiteWorkOnStageTest : public OnsiteWorkTest {
protected:
    // The base set-up runs first because the scene's items are given widgets, which need the
    // registered templates. The logic is initialized before the scene is made.
    void SetUp() override {
        OnsiteWorkTest::SetUp();
        OnsiteLogic::Initialize();
        holder = engine::GameObject::Create("holder");
        scene = OnsiteScene::NewScene(nullptr, nullptr, {}, holder->transform());
    }
    // Only the item type varies between calls; the record's class, id and amount stay the same, so
    // a difference in outcome comes from the type.
    OnsiteItemObject& Item(OnsiteItemType type) {
        auto record = std::make_shared<WorkRecord>("IncidentTechWork");
        record->id = "w";
        record->onsiteItemType = type;
        record->workAmount = 10;
        return *scene->MakeItem(record, engine::Vector3{});
    }
    engine::Handle<engine::GameObject> holder;
    OnsiteScene* scene = nullptr;
};

TEST_F(OnsiteWorkOnStageTest, AWorkDoneRemovesItsWidgetButASearchKeepsIt) {
    for (const auto type : {OnsiteItemType::TECH, OnsiteItemType::SEARCH}) {
        OnsiteItemObject& item = Item(type);
        OnsiteWork* w = OnsiteWork::Of(item.GO());
        ASSERT_TRUE(w);
        // Both items get a widget of the same work kind. Whether the widget survives is therefore
        // decided by the item's type, not by the widget's own.
        w->Initialize(WorkType::TECH, 10, &item, {});
        // The widget is linked from the item and listed by the scene, and finishing the work has
        // to undo both links.
        item.onsiteWork = w;
        scene->AddOnsiteWork(w);
        EXPECT_TRUE(w->gameObject()->activeSelf());
        // Nothing left to do means the work is finished, and this single call sets off the whole
        // removal. For the technical item the widget turns inactive and uninitialized, leaves the
        // scene's list and is no longer the item's; for the search all four stay as they were.
        w->UpdateProgress(0);
        const bool search = type == OnsiteItemType::SEARCH;
        EXPECT_EQ(w->gameObject()->activeSelf(), search);
        EXPECT_EQ(w->initialized, search);
        const bool listed = std::find(scene->listOnsiteWork.begin(), scene->listOnsiteWork.end(), w) != scene->listOnsiteWork.end();
        EXPECT_EQ(listed, search);
        EXPECT_EQ(item.onsiteWork == w, search);
    }
}

// A shown work has its widget from the start (a fire's against the area-fire
// threshold); the dead and inactive works get none; people get one from the
// store when a member starts a work on them.
TEST_F(OnsiteWorkOnStageTest, ShownWorksHaveTheirWidgetAndPeopleGetOneWhenAWorkStarts) {
    // The class name doubles as the id, which keeps the items of this test apart.
    auto make = [&](const std::string& cls, OnsiteItemType type, float amount, bool active) -> OnsiteItemObject& {
        auto record = std::make_shared<WorkRecord>(cls);
        record->id = cls;
        record->onsiteItemType = type;
        record->workAmount = amount;
        record->isActive = active;
        return *scene->MakeItem(record, engine::Vector3{});
    };
    OnsiteItemObject& tech = make("IncidentTechWork", OnsiteItemType::TECH, 40, true);
    ASSERT_TRUE(tech.onsiteWork);
    auto* techWidget = static_cast<OnsiteWork*>(tech.onsiteWork);
    EXPECT_EQ(techWidget->workType, WorkType::TECH);
    EXPECT_FLOAT_EQ(techWidget->startingWork, 40);
    OnsiteItemObject& fire = make("IncidentFireWork", OnsiteItemType::FIRE, 500, true);
    ASSERT_TRUE(fire.onsiteWork);
    // The start is the threshold of 2500, not the fire's own 500, while the cutoff of 0.5 matches
    // the bar share of a size 500 fire.
    EXPECT_FLOAT_EQ(static_cast<OnsiteWork*>(fire.onsiteWork)->startingWork, 2500);
    EXPECT_FLOAT_EQ(static_cast<OnsiteWork*>(fire.onsiteWork)->maskCutoff, 0.5f);
    EXPECT_FALSE(make("IncidentDead", OnsiteItemType::DEAD, 10, true).onsiteWork);
    // The inactive flag is what withholds the widget here, since police work is a kind that has
    // one.
    EXPECT_FALSE(make("IncidentPoliceWork", OnsiteItemType::WORK_POLICE, 10, false).onsiteWork);

    auto suspect = std::make_shared<SuspectRecord>();
    suspect->id = "s1";
    suspect->onsiteItemType = OnsiteItemType::SUSPECT;
    OnsiteItemObject& person = *scene->MakeItem(suspect, engine::Vector3{});
    EXPECT_FALSE(person.onsiteWork) << "people carry no widget of their own";
    IOnsiteWorkWidget* cuffs = scene->MakeWorkWidget(person, WorkType::HANDCUFF, 5);
    ASSERT_TRUE(cuffs);
    auto* widget = static_cast<OnsiteWork*>(cuffs);
    EXPECT_EQ(widget->workType, WorkType::HANDCUFF);
    // The widget hangs under the person's own transform, so it follows that person about the
    // stage.
    EXPECT_EQ(widget->gameObject()->transform()->parent(), person.GO()->transform());
    EXPECT_NE(std::find(scene->listOnsiteWork.begin(), scene->listOnsiteWork.end(), widget), scene->listOnsiteWork.end());
}

}  // namespace
