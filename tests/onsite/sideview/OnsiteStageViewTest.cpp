// A stage with the side view's templates: its background and backdrop, items
// in their areas, paths through the doors, displays bound to their items,
// and every template and picture the game names.
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "foundation/assets/TemplateDatabase.h"
#include "onsite/sideview/OnsiteArt.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/stage/IStageIncident.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/rules/OnsiteTemplates.h"
#include "onsite/sideview/OnsiteBackground.h"
#include "onsite/sideview/OnsiteCamera.h"
#include "onsite/figures/OnsiteSuspect.h"
#include "onsite/figures/OnsiteTeamMember.h"
#include "onsite/figures/OnsiteWork.h"
#include "onsite/figures/OnsiteWorkIconDatabase.h"
#include "units/tasks/TaskExecuter.h"

namespace {

using engine::Vector3;

// Stands in for the incident and decides just one thing, the background id, which the tests set
// through Stage().
struct BackgroundIncident : IStageIncident {
    std::string background;
    std::string OnsiteBackgroundId() const override { return background; }
};

// Builds whole stages from records. The template database is created first and the registration
// hook set next, so both are in place before a test calls Stage().
class OnsiteStageViewTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject::Create("TemplateDatabase")->AddComponent<TemplateDatabase>();
        OnsiteLogic::Initialize();
        OnsiteScene::registerTemplates = [] { OnsiteTemplates::Register(); };
        holder = engine::GameObject::Create("holder");
    }
    SeamSwap<decltype(OnsiteScene::registerTemplates)> keptRegisterTemplates_{OnsiteScene::registerTemplates};
    // The stage is handed the address of the fixture's one incident, so a second call in the same
    // test also changes the id that the first stage's incident reports.
    OnsiteScene* Stage(const std::string& background, std::vector<std::shared_ptr<OnsiteItemRecord>> items) {
        incident.background = background;
        return OnsiteScene::NewScene(nullptr, &incident, items, holder->transform());
    }
    // Looks at direct children and returns the first with that name; an object deeper in the tree
    // is not found and gives nullptr.
    static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
        for (engine::Transform* c : parent->transform()->children())
            if (c->gameObject()->name == name) return c->gameObject();
        return nullptr;
    }
    BackgroundIncident incident;
    engine::Handle<engine::GameObject> holder;
};

// Without an area the record asks for no particular place; with one, such as "house", the stage
// has to put the suspect inside the spawn area of that name.
std::shared_ptr<OnsiteItemRecord> Suspect(const std::string& area = {}) {
    auto r = std::make_shared<SuspectRecord>();
    r->id = "thief";
    r->onsiteItemType = OnsiteItemType::SUSPECT;
    r->spawnArea = area;
    return r;
}

TEST_F(OnsiteStageViewTest, AStageGetsItsBackgroundBackdropAndBoundDisplays) {
    auto fire = std::make_shared<WorkRecord>("IncidentFireWork");
    fire->id = "flames";
    fire->onsiteItemType = OnsiteItemType::FIRE;
    fire->workAmount = 500;
    // The record's yPos becomes the stage's z: (3, -2) is expected at (3, 0, -2), with the height
    // left at 0.
    fire->xPos = 3;
    fire->yPos = -2;
    OnsiteScene* stage = Stage("", {Suspect("house"), fire});
    engine::GameObject* root = stage->gameObject();
    ASSERT_TRUE(stage->onsiteBackground);
    EXPECT_EQ(stage->onsiteBackground->gameObject()->name, "BasicBackground");
    // The background lies 5 below the root, which keeps it under the items standing at height 0.
    EXPECT_FLOAT_EQ(stage->onsiteBackground->transform()->position().y, root->transform()->position().y - 5);
    // A second object beside onsiteBackground: the backdrop is a direct child of the root, with
    // its own scale and offset.
    engine::GameObject* backdrop = Child(root, "background");
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->transform()->localScale(), (Vector3{9, 9, 1}));
    EXPECT_EQ(backdrop->transform()->localPosition(), (Vector3{0, 0, -1.6f}));

    // Items keep the order of the records, so index 0 is the suspect and index 1 the fire in all
    // that follows.
    ASSERT_EQ(stage->onsiteItems.size(), 2u);
    // The suspect stands in the area it asked for; the fire at its set place with its widget.
    const Vector3 at = stage->onsiteItems[0]->position;
    const OnsiteSpawnArea* house = nullptr;
    for (const auto& a : stage->onsiteBackground->spawnAreas)
        if (a.name == "house") house = &a;
    ASSERT_TRUE(house);
    // The place within the area is not fixed, so the test accepts any point up to half the size
    // from the centre. The area is flat: its y is the stage's z.
    EXPECT_LE(std::abs(at.x - house->center.x), house->size.x / 2);
    EXPECT_LE(std::abs(at.z - house->center.y), house->size.y / 2);
    auto* view = stage->onsiteItems[0]->GO()->GetComponent<OnsiteSuspect>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->suspectObject, stage->onsiteItems[0]);
    EXPECT_EQ(stage->onsiteItems[1]->position, (Vector3{3, 0, -2}));
    auto* widget = OnsiteWork::Of(stage->onsiteItems[1]->GO());
    ASSERT_TRUE(widget);
    EXPECT_TRUE(widget->initialized);
    // The 500 set as the fire's workAmount shows as half of the widget's bar.
    EXPECT_FLOAT_EQ(widget->workProgress, 0.5f);
    // The item has to point at the very widget found on its object, not at another one of the same
    // kind.
    EXPECT_EQ(stage->onsiteItems[1]->onsiteWork, widget);
    // Two items but one entry: the fire has a work widget, the suspect has none.
    EXPECT_EQ(stage->listOnsiteWork.size(), 1u);

    // Everything on the stage lies on the on-site camera's layer.
    for (auto* r : root->GetComponentsInChildren<engine::SpriteRendererComponent>(true))
        EXPECT_EQ(r->renderer->layer, OnsiteCamera::StageLayer()) << r->gameObject()->name;

    // The house's door lies on the way from the street.
    const auto path = stage->GetPathTo({0, 0, 0}, {11, 0, 4});
    // Start, two points at the door, end. A path that missed the door would have two points.
    ASSERT_EQ(path.size(), 4u);
    EXPECT_FALSE(stage->SameArea({0, 0, 0}, {11, 0, 4}));
    stage->DestroyOnsite();
    RunFrames(1);
}

// Stages stand apart in the world: a walk through the house's door passes the
// door of its own stage, wherever the stage stands.
TEST_F(OnsiteStageViewTest, APathThroughTheDoorStaysOnItsStage) {
    OnsiteScene* stage = Stage("", {Suspect()});
    ASSERT_TRUE(stage->onsiteBackground);
    // With exactly one door, front() is the house's door, and the four points expected below can
    // come from no other.
    ASSERT_EQ(stage->onsiteBackground->doorWays.size(), 1u);
    const Vector3 door = stage->onsiteBackground->doorWays.front();
    // At the origin, stage and world coordinates are equal and a mix-up would go unseen. The
    // second root moves the stage along z, the third along all three axes.
    for (const Vector3 root : {Vector3{0, 0, 0}, Vector3{0, 0, -2600}, Vector3{40, 3, -900}}) {
        // The same stage is moved, not built anew, so GetPathTo has to use the root's place at the
        // time of the call; door points fixed at creation would fail from the second root on.
        stage->gameObject()->transform()->SetPosition(root);
        // For the root (40, 3, -900) the street is the root itself and the house point is (41 +
        // door.x, 3, -896).
        const Vector3 street = root + Vector3{0, 0, 0}, house = root + Vector3{door.x + 1, 0, 4};
        for (const auto& [from, to] : {std::pair{street, house}, std::pair{house, street}}) {
            const auto path = stage->GetPathTo(from, to);
            ASSERT_EQ(path.size(), 4u) << root.z;
            EXPECT_EQ(path.front(), from);
            EXPECT_EQ(path.back(), to);
            // Skips the first and last point, which are the walk's own ends and were compared
            // above.
            for (std::size_t i = 1; i + 1 < path.size(); ++i) {
                EXPECT_NEAR(path[i].z, root.z + door.z, 1e-3f) << "at the door's z on the stage at " << root.z;
                // The two points stand 2 to either side of the door: with the root at x 40 they
                // are at 38 + door.x and 42 + door.x. The house point at door.x + 1 lies between
                // them.
                EXPECT_NEAR(std::abs(path[i].x - (root.x + door.x)), 2, 1e-3f);
            }
            // Walking right, the smaller x comes first; on the way back the two points swap. A
            // fixed order would fail in one of the two directions.
            EXPECT_EQ(path[1].x < path[2].x, from.x < to.x) << "the door's points in walking order";
        }
    }
    stage->DestroyOnsite();
    RunFrames(1);
}

TEST_F(OnsiteStageViewTest, ABackgroundIdWithoutTemplateLeavesItemsAtTheCentreAndPathsStraight) {
    // Opened before the stage is built, since the warning is logged while building.
    engine::LogCapture log;
    OnsiteScene* stage = Stage("mods_harbour", {Suspect()});
    EXPECT_FALSE(stage->onsiteBackground);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Onsite background 'mods_harbour' has no template"));
    EXPECT_EQ(stage->onsiteItems.at(0)->position, Vector3{});
    // With no background there are no doors to pass, so the path is just its two ends, however far
    // apart.
    EXPECT_EQ(stage->GetPathTo({-5, 0, 0}, {20, 0, 1}), (std::vector<Vector3>{{-5, 0, 0}, {20, 0, 1}}));
    EXPECT_TRUE(stage->SameArea({-5, 0, 0}, {20, 0, 1}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(OnsiteStageViewTest, EveryTemplateTheGameNamesIsThereWithItsPictures) {
    // This test makes no stage, so it registers the templates itself instead of through the hook.
    OnsiteTemplates::Register();
    TemplateDatabase* db = TemplateDatabase::instance();
    // A set, because several classes or vehicles may share a template; each name is then spawned
    // and checked once.
    std::set<std::string> named{"OnsiteWork", "Blocked", "OnsiteBullet", "FireWorkTile", "BasicBackground", "BasicWater",
                                "background"};
    // The items' and members' templates.
    for (const char* cls : {"IncidentDead", "IncidentInjured", "IncidentSuspect", "IncidentTechWork", "IncidentFireWork",
                            "IncidentPoliceWork", "IncidentMedicalWork", "IncidentWaypoint", "IncidentSearchWork",
                            "IncidentDefuseBombWork"}) {
        // TemplateFor chooses by record, so a bare record holding just the class name is enough to
        // ask it.
        WorkRecord r(cls);
        named.insert(OnsiteLogic::TemplateFor(r));
    }
    for (const char* member : {"SquadMemberPolice", "SquadMemberMedical", "SquadMemberFire", "SquadMemberPoliceSergeant",
                               "SquadMemberFireSergeant", "SquadMemberDoctor", "SquadMemberDog", "SquadMemberSoldier",
                               "SquadMemberDefuseRobot"})
        named.insert(member);
    // Every vehicle of the packaged catalogue by its on-site model.
    for (const char* file : {"/Catalogue/vehicleTypes.xml", "/Catalogue/waterVehicles.xml"}) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((std::string(CONTROLROOM_DATA_DIR) + file).c_str())) << file;
        int vehicles = 0;
        for (pugi::xpath_node n : doc.select_nodes("//*[@id]")) {
            const std::string id = n.node().attribute("id").value();
            // rfind from position 0 is a test for the prefix: other nodes with an id are passed
            // over.
            if (id.rfind("ve_", 0) != 0) continue;
            const std::string model = n.node().attribute("onsiteModel").value();
            // A vehicle may name another on-site model; without the attribute pugixml gives an
            // empty value and the vehicle's own id is the template's name.
            named.insert(model.empty() ? id : model);
            ++vehicles;
        }
        // Without this, a catalogue whose ids no longer matched the prefix would add nothing and
        // the test would still pass.
        EXPECT_GT(vehicles, 0) << file;
    }
    for (const std::string& id : named) {
        ASSERT_TRUE(db->Exists(id)) << id;
        engine::Handle<engine::GameObject> object = db->Spawn(id);
        ASSERT_TRUE(object.Get()) << id;
        for (auto* r : object->GetComponentsInChildren<engine::SpriteRendererComponent>(true)) {
            // An assertion, because the next line reads the sprite's rect.
            ASSERT_TRUE(r->renderer->sprite) << id << "/" << r->gameObject()->name;
            EXPECT_GT(r->renderer->sprite->rect.width, 0) << id;
        }
        // A person's or a vehicle's runner ticks with the on-site people.
        if (auto* runner = object->GetComponent<TaskExecuter>()) {
            EXPECT_EQ(runner->GetUpdateCategory(), UpdateCategory::ONSITE_UNITS) << id;
        }
        if (auto* background = object->GetComponent<OnsiteBackground>()) {
            EXPECT_FALSE(background->spawnAreas.empty()) << id;
        }
    }
    // Goes through the pictures by name as well, so one that no template above uses is still
    // checked.
    for (const std::string& name : OnsiteArt::Names()) EXPECT_TRUE(OnsiteArt::Picture(name)) << name;
    // BOMB is the loop's upper end and is included; a work type added after it would not be
    // checked until this bound is moved.
    for (int t = 0; t <= static_cast<int>(WorkType::BOMB); ++t)
        EXPECT_TRUE(OnsiteWorkIconDatabase::Packaged().GetWorkSprite(static_cast<WorkType>(t))) << t;
}

TEST(OnsiteTextsTest, EveryTextTheDisplaysShowIsInEnglish) {
    // If the file cannot be opened, parse throws on the empty input and the test fails, so a
    // missing table does not pass unnoticed.
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    // These keys are listed by hand: a new text on a display has to be added here to be covered.
    // The status keys below come from StatusKey instead.
    std::vector<std::string> keys{"text.descriptions.infectedType", "text.descriptions.Fighting", "text.descriptions.Suspect",
                                  "text.descriptions.Injured",      "text.descriptions.Dead",     "text.descriptions.EMPTY",
                                  "text.descriptions.ProgressFireSize", "text.descriptions.Durability",
                                  "text.descriptions.ProgressSucceed",  "text.descriptions.Top speed",
                                  "text.descriptions.Transport seats",  "text.descriptions.Water capacity"};
    for (int s = 0; s <= static_cast<int>(OnsiteStatusType::REPRIMAND); ++s)
        keys.push_back(OnsiteTeamMember::StatusKey(static_cast<OnsiteStatusType>(s)));
    for (const std::string& key : keys) EXPECT_TRUE(table.contains(key)) << key;
}

// A member's status line is read in a Polish game too.
TEST(OnsiteTextsTest, EveryStatusLineIsInPolish) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/pl-PL.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    // Runs up to and including REPRIMAND, so a status placed after it in the enum would need a new
    // bound here and in the English test.
    for (int s = 0; s <= static_cast<int>(OnsiteStatusType::REPRIMAND); ++s) {
        const std::string key = OnsiteTeamMember::StatusKey(static_cast<OnsiteStatusType>(s));
        ASSERT_TRUE(table.contains(key)) << key;
        // An entry may exist and still hold no text, which would leave the status line blank.
        EXPECT_FALSE(table[key].get<std::string>().empty()) << key;
    }
}

}  // namespace
