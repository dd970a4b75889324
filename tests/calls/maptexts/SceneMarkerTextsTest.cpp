#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/CameraManager.h"
#include "tests/app/TopDownGameCamera.h"
#include "calls/maptexts/SceneMarkerTextsView.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutCheck.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneMarkerTemplate.h"
#include "incidents/marker/SceneTagName.h"

namespace {

engine::Canvas* MapTextsCanvas() {
    for (const auto& canvas : engine::UiSystem::Main().canvases())
        if (canvas->name == MapScreenText::kCanvasName) return canvas.get();
    return nullptr;
}

// A marker built with the drawing installed, under a game camera looking
// down on the map.
class SceneMarkerTextsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        cameras = apptest::TopDownGameCamera();
        SceneMarkerTexts::drawing = &drawing;
        marker = SceneMarkerTemplate::Spawn(nullptr);
        scene = marker->GetComponent<Scene>();
        view = marker->GetComponent<SceneMarkerTextsView>();
    }
    SeamSwap<decltype(SceneMarkerTexts::drawing)> keptDrawing_{SceneMarkerTexts::drawing};
    // Where the game camera shows an object, in the map texts' canvas.
    engine::Vector2 OnScreen(engine::GameObject& object) const {
        const engine::Vector3 s = cameras->gameCamera->Cam()->WorldToScreenPoint(object.transform()->position());
        engine::Canvas* canvas = MapTextsCanvas();
        return canvas ? canvas->ScreenToCanvas({s.x, s.y}) : engine::Vector2{s.x, s.y};
    }
    SceneMarkerTextsDrawing drawing;
    CameraManager* cameras = nullptr;
    engine::Handle<engine::GameObject> marker;
    Scene* scene = nullptr;
    SceneMarkerTextsView* view = nullptr;
};

void ExpectAt(const engine::Panel& panel, engine::Vector2 expected) {
    EXPECT_NEAR(panel.anchoredPosition.x, expected.x, 0.01f);
    EXPECT_NEAR(panel.anchoredPosition.y, expected.y, 0.01f);
}

// The label is drawn only while it plays: it opens over its marker's screen
// point, follows the marker when it moves, and is gone once it has played;
// a later click hides it at once.
TEST_F(SceneMarkerTextsTest, TheNameLabelFollowsItsMarkerWhilePlaying) {
    ASSERT_NE(view, nullptr) << "the marker built got no view of its texts";
    SceneTagName& name = *scene->nameLabel.Get();
    RunFrames(2);
    EXPECT_FALSE(view->label.Shown()) << "no label before the first click";

    name.ShowName("Robbery at the port");
    RunFrames(30);
    ASSERT_TRUE(view->label.Shown());
    EXPECT_EQ(view->label.text->text, "Robbery at the port");
    const float opening = view->label.panel->sizeDelta.x;
    ExpectAt(*view->label.panel, OnScreen(*name.gameObject()));

    const engine::Vector2 before = view->label.panel->anchoredPosition;
    marker->transform()->SetLocalPosition({1.5f, 0, -0.5f});
    RunFrames(30);
    ExpectAt(*view->label.panel, OnScreen(*name.gameObject()));
    EXPECT_GT(view->label.panel->anchoredPosition.x, before.x + 100) << "east on the map is right on screen";
    EXPECT_GT(view->label.panel->sizeDelta.x, opening) << "the panel opens with the reveal";
    EXPECT_NEAR(view->label.text->color.a, 1.0f, 1e-3f);

    ASSERT_TRUE(RunUntil([&] { return !name.Animating(); }, 600));
    RunFrames(1);
    EXPECT_FALSE(view->label.Shown()) << "the label is drawn after it has played";

    name.ShowName("Robbery at the port");
    RunFrames(1);
    EXPECT_FALSE(view->label.Shown()) << "a later click hides it at once";
}

// The end's points float over the marker in the colour of their sign, hide
// without a game camera, and their drawing (and the shared canvas with the
// last one) goes with the marker.
TEST_F(SceneMarkerTextsTest, TheEndPointsShowOverTheMarkerUntilItLeaves) {
    ASSERT_NE(view, nullptr);
    RunFrames(1);
    EXPECT_FALSE(view->points.Shown()) << "no points before the end";
    struct Case {
        float points;
        const char* text;
        bool green;
    };
    for (const Case& c : {Case{-2.5f, "-2.5", false}, Case{3, "+3", true}}) {
        scene->ShowPoints(c.points);
        RunFrames(1);
        ASSERT_TRUE(view->points.Shown()) << c.text;
        EXPECT_EQ(view->points.text->text, c.text);
        EXPECT_EQ(view->points.text->color.g > view->points.text->color.r, c.green) << c.text;
        // Readable on its plate whether the map under it is a light street
        // or the dark sea.
        for (const engine::Color map : {engine::Color{0.95f, 0.94f, 0.91f, 1}, engine::Color{0.12f, 0.12f, 0.16f, 1}})
            EXPECT_GE(engine::ContrastRatio(view->points.text->color, engine::Composite(view->points.panel->color, map)),
                      4.5f)
                << c.text;
        ASSERT_NE(view->pointsAnchor.Get(), nullptr);
        ExpectAt(*view->points.panel, OnScreen(*view->pointsAnchor.Get()));
        EXPECT_GT(view->points.panel->anchoredPosition.y, OnScreen(*marker.Get()).y) << "over the marker's spot";
    }

    CameraBase* game = cameras->gameCamera;
    cameras->gameCamera = nullptr;
    RunFrames(1);
    EXPECT_FALSE(view->points.Shown()) << "nothing drawn without a game camera";
    cameras->gameCamera = game;
    RunFrames(1);
    ASSERT_TRUE(view->points.Shown());

    ASSERT_NE(MapTextsCanvas(), nullptr);
    engine::Object::Destroy(marker.Get());
    RunFrames(1);
    EXPECT_EQ(MapTextsCanvas(), nullptr) << "the last text's canvas goes with it";
}

// The map texts draw by their owners' order, lowest first, whichever was
// shown first; equal orders keep the order they came in, and a shown text
// whose order changes moves to its new place.
TEST_F(SceneMarkerTextsTest, MapTextsDrawByTheirOrderLowestFirst) {
    MapScreenText a{"A"}, b{"B"}, c{"C"}, d{"D"};
    const std::pair<MapScreenText*, int> orders[] = {{&a, 5}, {&b, -3}, {&c, 5}, {&d, 0}};
    for (const auto& [text, order] : orders) {
        text->SetOrder(order);
        ASSERT_TRUE(text->Show({0, 0, 0}, {}));
    }
    auto drawn = [] {
        std::string names;
        for (const auto& child : MapTextsCanvas()->children()) names += child->name;
        return names;
    };
    EXPECT_EQ(drawn(), "BDAC");
    b.SetOrder(9);
    EXPECT_EQ(drawn(), "DACB") << "raised over the rest";
    a.SetOrder(-1);
    EXPECT_EQ(drawn(), "ADCB");
    a.Release();
    MapScreenText e{"E"};
    e.SetOrder(0);
    ASSERT_TRUE(e.Show({0, 0, 0}, {}));
    EXPECT_EQ(drawn(), "DECB") << "after the equal one already shown";
    for (MapScreenText* text : {&b, &c, &d, &e}) text->Release();
}

// Texts of the map make way for one another: a text shown where one shown
// earlier in the frame stands goes up the screen until it is clear (a column
// of them at one point), one clear of the rest stays on its point, and only
// texts of the same frame count: once the first is hidden or not shown again,
// the second is back on its own point.
TEST_F(SceneMarkerTextsTest, MapTextsMakeWayForTheOnesShownBeforeThemInTheFrame) {
    MapScreenText a{"A"}, b{"B"}, c{"C"}, far{"Far"};
    MapScreenText::Look look;
    look.text = "Arrived";
    look.size = {80, 24};
    look.pivot = {0.5f, 0};
    auto pointOf = [&](engine::Vector3 world) {
        const engine::Vector3 s = cameras->gameCamera->Cam()->WorldToScreenPoint(world);
        return MapTextsCanvas()->ScreenToCanvas({s.x, s.y});
    };
    auto bottomOf = [](const MapScreenText& text) { return text.panel->anchoredPosition.y; };
    const engine::Vector3 here{0, 0, 0};
    ASSERT_TRUE(a.Show(here, look));
    ASSERT_TRUE(b.Show(here, look));
    ASSERT_TRUE(c.Show(here, look));
    const engine::Vector2 point = pointOf(here);
    const struct {
        const char* what;
        const MapScreenText& text;
        float bottom;
    } column[] = {{"the first stays on its point", a, point.y},
                  {"the second stands on the first", b, point.y + 24},
                  {"the third on the second", c, point.y + 48}};
    for (const auto& row : column) {
        EXPECT_NEAR(bottomOf(row.text), row.bottom, 0.01f) << row.what;
        EXPECT_NEAR(row.text.panel->anchoredPosition.x, point.x, 0.01f) << row.what << ": only lifted";
    }
    // Wider than the text by half its width: no part of the two is shared.
    const engine::Vector3 aside{0.6f, 0, 0};
    ASSERT_GT(pointOf(aside).x - point.x, 80) << "the fixture's second point lies within a text's width";
    ASSERT_TRUE(far.Show(aside, look));
    EXPECT_NEAR(bottomOf(far), pointOf(aside).y, 0.01f) << "a text clear of the rest moved";

    RunFrames(1);
    a.Hide();
    ASSERT_TRUE(b.Show(here, look));
    EXPECT_NEAR(bottomOf(b), point.y, 0.01f) << "lifted over a text hidden since";
    ASSERT_TRUE(c.Show(here, look));
    EXPECT_NEAR(bottomOf(c), point.y + 24, 0.01f);
    RunFrames(1);
    ASSERT_TRUE(c.Show(here, look));
    EXPECT_NEAR(bottomOf(c), point.y, 0.01f) << "lifted over a text of the frame before";
    for (MapScreenText* text : {&a, &b, &c, &far}) text->Release();
}

// A column of texts near the window's top stays inside the window: the texts
// that would climb past the top go down from the point instead, each clear
// of the rest, and one with room neither way is not drawn.
TEST_F(SceneMarkerTextsTest, MapTextsNearTheTopMakeWayDownInsideTheWindow) {
    MapScreenText::Look look;
    look.text = "Arrived";
    look.size = {80, 24};
    look.pivot = {0.5f, 0};
    MapScreenText first{"First"};
    const engine::Vector3 nearTop{0, 0, 2.8f};
    ASSERT_TRUE(first.Show(nearTop, look));
    engine::UiSystem::Main().Layout();  // the new canvas's window
    ASSERT_TRUE(first.Show(nearTop, look));
    const engine::Canvas& canvas = *MapTextsCanvas();
    const float top = canvas.canvasRect().height;
    ASSERT_GT(top, 0);
    const float point = first.panel->anchoredPosition.y;
    ASSERT_GT(point + 48, top) << "the fixture's point leaves room for a text above it";
    MapScreenText second{"Second"}, third{"Third"};
    ASSERT_TRUE(second.Show(nearTop, look));
    ASSERT_TRUE(third.Show(nearTop, look));
    const struct {
        const char* what;
        const MapScreenText& text;
        float bottom;
    } column[] = {{"the first stays on its point", first, point},
                  {"the second goes under the first", second, point - 24},
                  {"the third under the second", third, point - 48}};
    for (const auto& row : column) EXPECT_NEAR(row.text.panel->anchoredPosition.y, row.bottom, 0.01f) << row.what;

    // Texts taller than a third of the window: two fit at one point.
    RunFrames(1);
    look.size = {80, top * 0.4f};
    MapScreenText crowd[3] = {MapScreenText{"A"}, MapScreenText{"B"}, MapScreenText{"C"}};
    const bool shown[] = {crowd[0].Show(nearTop, look), crowd[1].Show(nearTop, look), crowd[2].Show(nearTop, look)};
    EXPECT_TRUE(shown[0] && shown[1]);
    EXPECT_FALSE(shown[2]) << "a text with no room drawn anyway";
    EXPECT_FALSE(crowd[2].Shown());
    for (MapScreenText* text : {&first, &second, &third, &crowd[0], &crowd[1], &crowd[2]}) text->Release();
}

}  // namespace
