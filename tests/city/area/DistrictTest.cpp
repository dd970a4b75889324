#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "mapdata/poi/AreaPOI.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/roads/NavNode.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "mapdata/tiles/CityData.h"
#include "foundation/maths/Polygon.h"

using engine::Vector3;

namespace {

// A point of interest with a single world coordinate. Tests recognise a point later by its id, so
// ids within one provider should differ.
std::shared_ptr<OsmPOI> Point(std::string type, Vector3 p, std::int64_t id) {
    auto s = std::make_shared<OsmPOI>();
    s->id = id;
    s->type = std::move(type);
    s->worldCoordinates = {p};
    return s;
}

// A provider over one road and the given points, kept apart by more than
// the providers' minimum distance.
std::shared_ptr<AreaPOI> Provider(std::vector<std::shared_ptr<OsmPOI>> points) {
    auto data = CityData::Create();
    auto road = std::make_shared<OsmRoute>();
    road->id = 1;
    // One road along x from 0 to 1. Test points start at x = 3, clear of it.
    road->worldCoordinates = {{0, 0, 0}, {1, 0, 0}};
    data->highways = {road};
    data->poi = std::move(points);
    auto poi = std::make_shared<AreaPOI>(data, 4);
    // The same id as the record that Make gives its districts.
    poi->Init(7);
    return poi;
}

// The event is a public member so that a test can play the player's reaction itself with
// reacted.Invoke().
struct Scene : IDistrictScene {
    engine::Event<> reacted;
    std::string SceneName() const override { return "fire"; }
    engine::Event<>& PlayerReacted() override { return reacted; }
};

// Counts the moves of its tag onto a merged marker and back.
template <class Base>
struct Tagged : Base {
    // The counts only grow, so a test can tell a tag that never moved from one that went and came
    // back. The marker, offset and order keep just the latest attach and are not reset by a
    // detach.
    int onto = 0, back = 0;
    engine::Transform* marker = nullptr;
    engine::Vector3 offset{};
    int order = -1;
    void AttachTagToMergedScene(engine::Transform* to, engine::Vector3 at, int drawOrder) override {
        ++onto;
        marker = to;
        offset = at;
        order = drawOrder;
    }
    void DetachTagFromMergedScene() override { ++back; }
};
struct AUnit : IDistrictUnit {
    std::int32_t SquadType() const override { return 1; }
};
using TaggedUnit = Tagged<AUnit>;
using TaggedScene = Tagged<Scene>;

// Who dispatches is an address compared for identity, kept apart from the list order. Two objects
// can thus stand for the same dispatcher with different orders.
struct Dispatching : IDistrictDispatcher {
    Dispatching(const void* who, int order) : who(who), order(order) {}
    const void* who;
    int order;
    const void* Dispatcher() const override { return who; }
    std::int32_t OrderInList() const override { return order; }
};

class DistrictTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        // A test may have installed a provider that holds its own level data. Putting back one
        // that returns null drops that data and lets the next test start without a game.
        LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
        NavNode::CleanStatic();
        EngineFixture::TearDown();
    }
    // Builds a district with record id 7 and a given name. The game object takes the name first,
    // because the record then moves it away. TestMode is set before Init, so Init already runs
    // with it. The provider may be null, as most tests leave it.
    District* Make(std::string name, std::shared_ptr<IDistrictPOI> poi = nullptr) {
        auto go = engine::GameObject::Create(name);
        auto* d = go->AddComponent<District>();
        d->TestMode = true;
        auto record = std::make_shared<DistrictBounds>();
        record->id = 7;
        record->name = std::move(name);
        d->Init(record, std::move(poi), nullptr, {}, nullptr);
        return d;
    }
};

TEST_F(DistrictTest, ExistingPointKindsEndWithRoad) {
    struct Case {
        std::shared_ptr<AreaPOI> poi;
        std::vector<PoiType> expected;
    };
    const Case cases[] = {
        {nullptr, {PoiType::ROAD}},
        // The provider lists no road points before its connections are handed over.
        {Provider({Point("school", {3, 0, 0}, 10), Point("police", {9, 0, 0}, 11)}),
         {PoiType::BRIDGE, PoiType::POLICE_STATION, PoiType::SCHOOL, PoiType::ROAD}},
    };
    for (const auto& c : cases) {
        District* d = Make("d", c.poi);
        std::vector<PoiType> got = d->existingPois;
        // BRIDGE is present only when the table holds bridges.
        std::erase_if(got, [&](PoiType t) { return t == PoiType::BRIDGE; });
        std::vector<PoiType> want = c.expected;
        std::erase_if(want, [&](PoiType t) { return t == PoiType::BRIDGE; });
        EXPECT_EQ(got, want);
        // Checked on the district's own list, before any erasing, so ROAD must be last even when
        // BRIDGE is present.
        EXPECT_EQ(d->existingPois.back(), PoiType::ROAD);
    }
}

// The destroy event reaches its listeners once, from the first district
// destroyed; the scene-change check reports whoever is still listening.
TEST_F(DistrictTest, DestroyEventFiresOnceAndTheCheckReportsListenersLeft) {
    struct Recording : IVerifyEventHandlers {
        std::vector<std::pair<std::size_t, std::string>> reports;
        void VerifyUnhooked(std::size_t count, const std::string& name) override { reports.push_back({count, name}); }
    };
    District* first = Make("first");
    District* second = Make("second");
    int raised = 0;
    // The subscription is held to the end of the test. The count of 0 afterwards therefore comes
    // from the event letting go of its listeners, not from this handle going away.
    auto listening = District::OnDistrictDestroy.Subscribe([&] { ++raised; });
    Recording before;
    District::VerifyHandlers(before);
    EXPECT_EQ(before.reports, (std::vector<std::pair<std::size_t, std::string>>{{1, "OnDistrictDestroy"}}));

    engine::Destroy(first->gameObject());
    engine::Destroy(second->gameObject());
    RunFrames(2);
    // Two districts were destroyed but one notice arrived: a listener cannot count destroyed
    // districts with this event.
    EXPECT_EQ(raised, 1);
    Recording after;
    District::VerifyHandlers(after);
    EXPECT_EQ(after.reports, (std::vector<std::pair<std::size_t, std::string>>{{0, "OnDistrictDestroy"}}));
}

TEST_F(DistrictTest, RegisteringASceneTwiceWarnsAndRaisesNothing) {
    District* d = Make("Old Town");
    int counts = 0, updates = 0;
    d->SceneCountChanged = [&](int) { ++counts; };
    auto sub = d->OnDistrictDataInfoNeedUpdate.Subscribe([&] { ++updates; });
    Scene scene;
    d->RegisterScene(&scene);
    ASSERT_EQ(counts, 1);
    ASSERT_EQ(updates, 1);
    // Capturing starts after the first registration, so the warning found can only come from the
    // second.
    engine::LogCapture log;
    d->RegisterScene(&scene);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Trying to add scene fire to area Old Town but it already exists in hashset. This should "
                             "not happen"));
    EXPECT_EQ(counts, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(d->SceneCount(), 1);
    // The player reacting raises one update, not one per registration.
    scene.reacted.Invoke();
    EXPECT_EQ(updates, 2);
}

// The figures the district views show: scenes a squad was sent to, and the
// units by their squad's service (POLICE 1, MEDICAL 2, FIRE 3).
TEST_F(DistrictTest, FiguresCountReachedScenesAndUnitsByService) {
    struct Reacting : Scene {
        bool reached = false;
        bool HasPlayerReacted() const override { return reached; }
    };
    struct Of : IDistrictUnit {
        explicit Of(std::int32_t type) : type(type) {}
        std::int32_t type;
        std::int32_t SquadType() const override { return type; }
    };
    District* d = Make("Old Town");
    // Scenes 0 and 2 count as reached, scene 1 not yet, which gives 2 interventions.
    Reacting scenes[3];
    scenes[0].reached = scenes[2].reached = true;
    for (auto& scene : scenes) d->RegisterScene(&scene);
    // Type 4 belongs to none of the three services. It is registered like the others but must not
    // show in any of their counts.
    Of units[] = {Of(1), Of(1), Of(2), Of(3), Of(4)};
    for (auto& unit : units) d->RegisterUnit(&unit);
    EXPECT_EQ(d->InterventionCount(), 2);
    EXPECT_EQ(d->PoliceUnitCount(), 2);
    EXPECT_EQ(d->MedicalUnitCount(), 1);
    EXPECT_EQ(d->FireUnitCount(), 1);
    d->UnregisterUnit(&units[0]);
    // Nothing is registered again after this flag changes, yet the count goes from 2 to 3: the
    // district asks its scenes at each query and keeps no stored total.
    scenes[1].reached = true;
    EXPECT_EQ(d->PoliceUnitCount(), 1);
    EXPECT_EQ(d->InterventionCount(), 3);
}

TEST_F(DistrictTest, CompareOrdersDispatchedDistrictsFirstThenByListThenByName) {
    int first = 0, second = 0;
    // Orders are 3, 1 and 9, and sameAsA shares its dispatcher with a. Against b, a gives 3 - 1 =
    // 2. Against sameAsA the list order would give 3 - 9 = -6, but the expected 1 shows that the
    // names "b" and "a" decide once the dispatcher is the same.
    auto a = std::make_shared<Dispatching>(&first, 3), b = std::make_shared<Dispatching>(&second, 1),
         sameAsA = std::make_shared<Dispatching>(&first, 9);
    struct Case {
        const char* what;
        std::shared_ptr<IDistrictDispatcher> x, y;
        const char *nx, *ny;
        int expected;
    };
    const Case cases[] = {
        {"only x dispatched", a, nullptr, "b", "a", std::numeric_limits<int>::min()},
        {"only y dispatched", nullptr, a, "a", "b", std::numeric_limits<int>::max()},
        {"different dispatchers: list order x - y", a, b, "a", "b", 2},
        {"same dispatcher: by name", a, sameAsA, "b", "a", 1},
        {"neither: by name", nullptr, nullptr, "a", "b", -1},
        {"neither, equal names", nullptr, nullptr, "a", "a", 0},
    };
    for (const auto& c : cases) {
        District* x = Make(c.nx);
        District* y = Make(c.ny);
        // A district without a dispatcher is left unassigned rather than given null.
        if (c.x) x->AssignDispatcher(c.x);
        if (c.y) y->AssignDispatcher(c.y);
        EXPECT_EQ(District::Compare(x, y), c.expected) << c.what;
    }
    District* self = Make("z");
    EXPECT_EQ(District::Compare(self, self), 0);
}

TEST_F(DistrictTest, LineWidthFollowsTheCameraHeightUnclamped) {
    District* d = Make("d");
    auto line = engine::GameObject::Create("bounds", d->transform());
    auto* renderer = line->AddComponent<engine::LineRendererComponent>();
    // The width is written to a property of the renderer's material, so the material must be there
    // before ChangeLineWidth is called.
    renderer->renderer->SetMaterial(std::make_shared<engine::Material>());
    d->borderRenderers.push_back(engine::Handle<engine::LineRendererComponent>(renderer));
    // The three pairs lie on one straight line: 20.65 is halfway between 0.3 and 41, and 0.575 is
    // halfway between 0.15 and 1.
    const std::pair<float, float> cases[] = {{41, 1}, {0.3f, 0.15f}, {20.65f, 0.575f}};
    for (auto [height, width] : cases) {
        d->ChangeLineWidth(height);
        EXPECT_NEAR(renderer->renderer->material()->properties.GetFloat(District::WIDTH_PROP), width, 1e-5f) << height;
    }
    // Carried on past 41, the same line gives about 1.81 at height 80. A clamp would stop it at 1.
    d->ChangeLineWidth(80);
    EXPECT_GT(renderer->renderer->material()->properties.GetFloat(District::WIDTH_PROP), 1.0f);
}

TEST_F(DistrictTest, RoadConnectionsInRangeIncludeTheBoundary) {
    auto poi = Provider({});
    // Seen from the origin, the second node is at exactly 5, as 3 * 3 + 4 * 4 = 25, and the third
    // just beyond at about 5.008.
    auto a = NavNode::Create(1, {0, 0, 0}, nullptr, false);
    auto b = NavNode::Create(2, {3, 0, 4}, nullptr, false);
    auto c = NavNode::Create(3, {3, 0, 4.01f}, nullptr, false);
    const auto connect = [](NavNode* from, NavNode* to) {
        return std::make_shared<NavConnection>(1, false, from, to, std::make_shared<std::vector<CityPointNode*>>(), 10,
                                               false, 10.0f, std::nullopt, "Road", 100);
    };
    // The node a connection leads to is what counts for range. The second connection starts at the
    // origin but ends 5 away, so range 0 leaves it out, while the first ends at the origin and
    // stays.
    auto atOrigin = connect(b.get(), a.get()), atFive = connect(a.get(), b.get()), beyond = connect(a.get(), c.get());
    District* d = Make("d", poi);
    d->AssignNavConnectionToPoi({atOrigin, atFive, beyond});
    // A point filed with the roads is no road connection: it is passed over.
    poi->AddPoi(Point("parking", {0, 0, 0}, 30), PoiType::ROAD, false);
    EXPECT_EQ(d->NavConnections.size(), 3u);
    using List = std::vector<std::shared_ptr<NavConnection>>;
    EXPECT_EQ(d->GetNavConnectionsInRange({0, 0, 0}, 5), (List{atOrigin, atFive})) << "end point at exactly 5";
    EXPECT_EQ(d->GetNavConnectionsInRange({0, 0, 0}, 0), (List{atOrigin})) << "range 0: the exact point only";
    EXPECT_TRUE(d->GetNavConnectionsInRange({100, 0, 0}, 5).empty());
}

TEST_F(DistrictTest, DaughterSchoolKeepsTheSavedPointAndSkipsOneOutOfRange) {
    std::vector<std::shared_ptr<OsmPOI>> schools;
    // Four schools at x = 3, 13, 23 and 33 with ids 20 to 23, so a school's index is its id minus
    // 20.
    for (int i = 0; i < 4; ++i) schools.push_back(Point("school", {3.0f + 10 * i, 0, 0}, 20 + i));
    // Gives the id of the placed school, or -1 when there is none, and fails the test if more than
    // one was placed.
    const auto placed = [](District* d) -> std::int64_t {
        const PoiObjects* got = d->poi->GetPoisOfType(PoiType::DAUGHTER_SCHOOL);
        if (!got || got->empty()) return -1;
        EXPECT_EQ(got->size(), 1u);
        return std::dynamic_pointer_cast<OsmPOI>(got->front())->id;
    };
    // Without a game the seeded draw, the same on every build, never the last point.
    District* fresh = Make("a", Provider(schools));
    fresh->AddDaughterSchoolPoi();
    const std::int64_t drawn = placed(fresh);
    // Ids 20 to 22 are allowed. 23, the last of the four, is outside the draw.
    EXPECT_GE(drawn, 20);
    EXPECT_LT(drawn, 23);
    // A second district with its own provider over the same points must draw the same school, so
    // the draw does not depend on what was drawn before.
    District* again = Make("b", Provider(schools));
    again->AddDaughterSchoolPoi();
    EXPECT_EQ(placed(again), drawn);
    EXPECT_EQ(again->existingPois.back(), PoiType::DAUGHTER_SCHOOL);

    auto game = std::make_shared<LevelData>();
    // Installed only now, because the two draws above must run without level data. The lambda
    // shares ownership of the game, which the loop below changes between cases.
    LevelDataHelper::levelDataProvider() = [game] { return game; };
    struct Case {
        std::shared_ptr<NullableInt> stored;
        std::int64_t expected;  // -1: not placed
        int storedAfter;
    };
    // A saved 3 places id 23, so a stored index may name the last point even though a draw does
    // not. With four schools, 9 and -1 are out of range: nothing is placed and the value stays.
    // With no value stored, the seeded draw runs and its index is saved, so id 21 would be stored
    // as 1.
    const Case cases[] = {
        {MakeNullable<NullableInt>(3), 23, 3},
        {MakeNullable<NullableInt>(9), -1, 9},
        {MakeNullable<NullableInt>(-1), -1, -1},
        {nullptr, drawn, static_cast<int>(drawn - 20)},
    };
    for (const auto& c : cases) {
        game->campaignData->daughterSchoolPoi = c.stored;
        // Each case gets its own provider, so a school placed in one case is not found in the
        // next.
        District* d = Make("c", Provider(schools));
        engine::LogCapture log;
        d->AddDaughterSchoolPoi();
        EXPECT_EQ(placed(d), c.expected);
        ASSERT_TRUE(game->campaignData->daughterSchoolPoi);
        EXPECT_EQ(game->campaignData->daughterSchoolPoi->value, c.storedAfter) << "a saved index stays as it is";
        if (c.expected < 0) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "daughter school is not placed"));
        }
    }

    // No school: a building; no building either: nothing, with a warning.
    engine::LogCapture log;
    District* none = Make("d", Provider({}));
    none->AddDaughterSchoolPoi();
    EXPECT_EQ(placed(none), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "will be placed on building poi"));
}

}  // namespace

namespace {

// The preview camera leaves out the tags' layer; each district frames its own
// area from straight above at 0.55 of its larger side, north up, into a
// 200-pixel texture of its own; without an area there is nothing to frame.
TEST_F(DistrictTest, PreviewsFrameTheirOwnAreaFromAbove) {
    engine::GameObject* cameraObject = District::CreatePreviewCamera();
    ASSERT_NE(cameraObject, nullptr);
    EXPECT_EQ(cameraObject->name, "cam-for-district-previews");
    const engine::Camera& camera = *cameraObject->GetComponent<engine::CameraComponent>()->camera;
    const int tags = engine::Physics::NameToLayer("Tag");
    ASSERT_GE(tags, 0);
    // The bit of the tag layer is off while that of layer 0 is still on, so the mask leaves out
    // tags without being empty.
    EXPECT_EQ(camera.cullingMask & (1 << tags), 0);
    EXPECT_NE(camera.cullingMask & 1, 0);

    District* wide = Make("wide");
    // The area spans 4 along x and 2 along z with its middle at (4, -5). The larger side sets the
    // size: 4 * 0.55 = 2.2.
    wide->SelectionArea = Polygon::PolygonWithPoints({{2, -6}, {6, -6}, {6, -4}, {2, -4}});
    District* bare = Make("bare");
    wide->RenderPreviewTexture(camera);
    bare->RenderPreviewTexture(camera);
    // The shared camera goes away before the framing is examined, because each district frames its
    // area with a camera of its own.
    District::DestroyPreviewCamera(cameraObject);

    ASSERT_TRUE(wide->texture && bare->texture);
    EXPECT_NE(wide->texture, bare->texture);
    EXPECT_EQ(wide->texture->width(), 200);
    EXPECT_EQ(wide->texture->height(), 200);
    ASSERT_TRUE(wide->PreviewCamera());
    const engine::Camera& framing = *wide->PreviewCamera();
    EXPECT_TRUE(framing.orthographic);
    EXPECT_FLOAT_EQ(framing.orthographicSize, 2.2f);
    EXPECT_EQ(framing.cullingMask, camera.cullingMask);
    // The middle of the area must land in the middle of the picture, at 0.5 both ways. The next
    // two points, one unit north and one unit east of it, then fix which way is up.
    const engine::Vector3 middle = framing.WorldToViewportPoint({4, 0, -5});
    EXPECT_NEAR(middle.x, 0.5f, 1e-4f);
    EXPECT_NEAR(middle.y, 0.5f, 1e-4f);
    EXPECT_GT(framing.WorldToViewportPoint({4, 0, -4}).y, 0.5f) << "north up";
    EXPECT_GT(framing.WorldToViewportPoint({5, 0, -5}).x, 0.5f) << "east right";
    // A district without an area still gets its texture, but no camera.
    EXPECT_FALSE(bare->PreviewCamera());
    // Headless: nothing draws, so no picture is offered.
    EXPECT_EQ(wide->PreviewTexture(), nullptr);
    EXPECT_EQ(bare->PreviewTexture(), nullptr);
}

}  // namespace

// Units and scenes moving between districts while the scenes are merged:
// each joins the tag of the district it enters and leaves the one it left,
// so no tag stays hidden on a district's marker once the districts part.
TEST_F(DistrictTest, TagsFollowUnitsAndScenesAcrossMergedDistricts) {
    District* from = Make("Old Town");
    District* to = Make("Harbour");
    TaggedUnit unit;
    TaggedScene scene;
    from->RegisterUnit(&unit);
    from->RegisterScene(&scene);
    // Merging moves the tags already registered, once each. The second district has none yet and
    // only takes on the merged state.
    from->ToggleMergedScenes(true);
    to->ToggleMergedScenes(true);
    ASSERT_EQ(unit.onto, 1);
    ASSERT_EQ(scene.onto, 1);

    from->UnregisterUnit(&unit);
    // Entering a district that is already merged attaches the tag at once, without another toggle.
    // The unregistration before it has sent the tag back, so the counts read one back and two
    // onto.
    to->RegisterUnit(&unit);
    EXPECT_EQ(unit.back, 1);
    EXPECT_EQ(unit.onto, 2);
    EXPECT_EQ(unit.marker, to->transform());
    from->UnregisterScene(&scene);
    to->RegisterScene(&scene);
    EXPECT_EQ(scene.back, 1);
    EXPECT_EQ(scene.marker, to->transform());

    // Parting: the district it is in now brings each tag home.
    from->ToggleMergedScenes(false);
    to->ToggleMergedScenes(false);
    EXPECT_EQ(unit.back, 2);
    EXPECT_EQ(scene.back, 2);
    // Not merged: moving districts moves no tag.
    to->UnregisterUnit(&unit);
    from->RegisterUnit(&unit);
    EXPECT_EQ(unit.onto, 2);
    EXPECT_EQ(unit.back, 2);
}

// Folded, the squads' tags stack on the district's marker, each a step above
// the last and drawn in turn; the scenes' tags take the next draw orders.
TEST_F(DistrictTest, FoldingStacksTheTagsOnTheMarker) {
    District* d = Make("Old Town");
    TaggedUnit units[3];
    TaggedScene scenes[2];
    for (auto& u : units) d->RegisterUnit(&u);
    for (auto& s : scenes) d->RegisterScene(&s);
    d->ToggleMergedScenes(true);
    std::vector<float> heights;
    std::vector<int> unitOrders, sceneOrders;
    // Tags are gathered in registration order but sorted before the comparison, so the test fixes
    // the set of places and not which unit gets which.
    for (auto& u : units) {
        heights.push_back(u.offset.y);
        unitOrders.push_back(u.order);
        EXPECT_EQ(u.offset.x, 0);
        EXPECT_EQ(u.offset.z, 0);
    }
    for (auto& s : scenes) {
        sceneOrders.push_back(s.order);
        // Scene tags are not stacked by height: they share the marker's own place and differ only
        // in draw order.
        EXPECT_EQ(s.offset, (engine::Vector3{0, 0, 0}));
    }
    std::sort(heights.begin(), heights.end());
    std::sort(unitOrders.begin(), unitOrders.end());
    std::sort(sceneOrders.begin(), sceneOrders.end());
    ASSERT_EQ(heights.size(), 3u);
    // Three tags sit 0.2 apart, starting at -0.27: -0.27, -0.07 and 0.13.
    EXPECT_NEAR(heights[0], -0.27f, 1e-5f);
    EXPECT_NEAR(heights[1], -0.07f, 1e-5f);
    EXPECT_NEAR(heights[2], 0.13f, 1e-5f);
    EXPECT_EQ(unitOrders, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(sceneOrders, (std::vector<int>{2, 3}));
}

// The duty's last scene gone, the districts unfold: nothing is left to stand
// for, and the squads' tags come back over their squads.
TEST_F(DistrictTest, TheDutysLastSceneGoneUnfoldsTheDistrict) {
    auto* duty = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    District* d = Make("Harbour");
    TaggedUnit unit;
    d->RegisterUnit(&unit);
    d->ToggleMergedScenes(true);
    ASSERT_TRUE(d->hideScenes);
    // Raised by hand: no scene was registered, so the event alone must unfold the district.
    duty->ZeroScenes.Invoke();
    EXPECT_FALSE(d->hideScenes);
    EXPECT_EQ(unit.back, 1);
    engine::Destroy(duty->gameObject());
}

// A scene that left the district no longer asks it to redraw when the
// player reacts to it.
TEST_F(DistrictTest, AnUnregisteredScenesReactionIsNoLongerTheDistricts) {
    District* d = Make("Larvotto");
    TaggedScene scene;
    int redraws = 0;
    auto counting = d->OnDistrictDataInfoNeedUpdate.Subscribe([&] { ++redraws; });
    d->RegisterScene(&scene);
    scene.reacted.Invoke();
    // Registering raises the first update and the reaction the second.
    EXPECT_EQ(redraws, 2) << "registered, then reacted";
    d->UnregisterScene(&scene);
    // The count is read on the scene's side, where a subscription left behind would keep the
    // district listening. The reaction that follows then adds nothing, and the total stays at 3.
    EXPECT_EQ(scene.reacted.SubscriberCount(), 0u);
    scene.reacted.Invoke();
    EXPECT_EQ(redraws, 3) << "only the unregistration";
}
