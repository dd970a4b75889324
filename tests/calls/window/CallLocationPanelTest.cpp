// The location panel: the search view that closes in on the caller, the
// not-available text, the address view and its zoom button.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutCheck.h"
#include "foundation/geo/IPosMapper.h"
#include "foundation/geo/MercatorProjection.h"

#include "tests/calls/window/CallWindowTestSupport.h"

// These tests drive a location panel built anew for each test, together with a conversation whose
// whole search time of 100 is still left. Giving the panel the conversation leads to the search
// view and giving it a scene leads to the address view; ShowLocationPanel then switches the
// matching one on. The hook WorldToLatLon is static and shared between panels, so the test that
// replaces it sets an empty answer again. The last test needs no panel and calls the static
// conversion directly.
class CallLocationPanelTest : public CallWindowTest {
protected:
    void SetUp() override {
        CallWindowTest::SetUp();
        panel = CallLocationPanel::Build();
        // A fixed seed repeats the same jitter from run to run, which the exact digits expected of
        // the coordinate text rely on.
        panel->random.seed(3);
        call = std::make_shared<Conversation>("c_search");
        call->callIncidentLatitude = 43.73f;
        call->callIncidentLongtitude = 7.42f;
        call->timeToSetLocation = 100;
        call->timeLeftToSetLocation = 100;
    }
    std::shared_ptr<CallLocationPanel> panel;
    std::shared_ptr<Conversation> call;
};

TEST_F(CallLocationPanelTest, TheSearchBlurClosesInFromHalfADegreeToAFiftieth) {
    float worstStart = 0, worstEnd = 0;
    // The blur is jittered, so one draw proves little: the largest miss of 200 draws is held
    // against the bound.
    for (int i = 0; i < 200; ++i) {
        worstStart = std::max(worstStart, std::abs(panel->Blur(43.73f, 0.0f) - 43.73f - 0.5f));
        worstEnd = std::max(worstEnd, std::abs(panel->Blur(43.73f, 1.0f) - 43.73f - 0.05f));
    }
    // The two limits add up to 0.0146 degrees; the 0.0001 above the jitter of 0.01 leaves room for
    // float rounding.
    EXPECT_LE(worstStart, 0.0045f + 0.0101f) << "about half a degree at the start";
    EXPECT_LE(worstEnd, 0.0101f) << "0.05 degrees plus a jitter of at most 0.01 at the end";

    panel->SetConversationLocation(call);
    // With 25 of 100 left, the bar shows the part already used: 1 - 25 / 100 = 0.75.
    call->timeLeftToSetLocation = 25;
    panel->UpdateSearch();
    EXPECT_FLOAT_EQ(panel->progressBar->fillAmount, 0.75f);
    // A find from the back that may only start at 0 is a prefix test, so later digits and the
    // longitude stay free. 43.89 against the true 43.73 is an offset of about 0.16 at three
    // quarters of the search.
    EXPECT_EQ(panel->locationCoordinates->text.rfind("Locating: 43.89", 0), 0u) << panel->locationCoordinates->text;
}

TEST_F(CallLocationPanelTest, ACallThatCannotBeLocatedShowsTheNotAvailableTextAndNoBar) {
    // A time of -1 marks a call that cannot be located. A plain ratio would read -1 / -1 as a full
    // time left, so the panel has to treat this case apart.
    call->timeToSetLocation = -1;
    call->timeLeftToSetLocation = -1;
    panel->SetConversationLocation(call);
    panel->ShowLocationPanel();
    // Repeated updates must not write coordinates over the text or bring the bar back.
    for (int i = 0; i < 20; ++i) panel->UpdateSearch();
    EXPECT_EQ(panel->locationCoordinates->text, "Localization not available");
    EXPECT_FALSE(panel->progressBar->activeInHierarchy());
    EXPECT_TRUE(panel->callLocationPanel->activeSelf());
    EXPECT_FALSE(panel->incidentLocationPanel->activeSelf());
}

TEST_F(CallLocationPanelTest, TheAddressViewShowsTheSceneAndItsButtonZoomsOnlyToAScene) {
    panel->SetConversationLocation(call);
    // The panel has a conversation but no scene yet, so the zoom must do nothing at all.
    panel->ZoomOnScene();
    EXPECT_EQ(incidents.scene->centred, 0) << "no scene, no zoom";

    // The replacement returns z as latitude and x as longitude, so the text "20.0000 10.0000"
    // belongs to a scene at x 10 and z 20.
    CallLocationPanel::WorldToLatLon() = [](engine::Vector3 p) { return std::optional<engine::Vector2>({p.z, p.x}); };
    panel->SetIncidentLocation(incidents.scene);
    panel->ShowLocationPanel();
    EXPECT_EQ(panel->incidentLocationAddress->text, "Boulevard Albert 1er");
    EXPECT_EQ(panel->incidentLocation->text, "20.0000 10.0000");
    EXPECT_TRUE(panel->incidentLocationPanel->activeSelf());
    EXPECT_FALSE(panel->callLocationPanel->activeSelf());
    // One press both centres the map on the scene and counts as an interaction with it; the zoom
    // tried without a scene has added nothing to either count.
    panel->locationButton->Press();
    EXPECT_EQ(incidents.scene->centred, 1);
    EXPECT_EQ(incidents.scene->interactions, 1);
    CallLocationPanel::WorldToLatLon() = [](engine::Vector3) { return std::optional<engine::Vector2>(); };

    panel->HideLocationPanel();
    EXPECT_FALSE(panel->pinImage->activeSelf());
    EXPECT_FALSE(panel->incidentLocationPanel->activeSelf());
}

// Street names run long in some cities: the address fits its line by a
// smaller font, and only past the smallest one-line size takes two lines.
TEST_F(CallLocationPanelTest, ALongAddressShrinksAndThenWrapsToStayInItsBox) {
    // The panel as the call window places it.
    engine::Canvas canvas;
    canvas.scaler.uiScaleMode = engine::ScaleMode::ConstantPixelSize;
    auto window = canvas.AddChild<engine::Widget>("CallWindow");
    window->SetAnchors({0, 1}, {0, 1});
    window->SetPivot({0, 1});
    window->SetSize({424, 200});
    window->Attach(panel);
    // Anchored to both sides of the 424 wide window with a size delta of -20, the panel is 404
    // wide, 10 in from each side.
    panel->SetAnchors({0, 1}, {1, 1});
    panel->SetPivot({0.5f, 1});
    panel->SetSizeDelta({-20, 52});
    panel->SetIncidentLocation(incidents.scene);
    panel->ShowLocationPanel();

    // The rows share one panel, so each address starts from the font size the one before it left
    // behind.
    const struct {
        std::string address;
        bool smaller, twoLines;
    } cases[] = {
        {"Boulevard Albert 1er", false, false},
        {"Avenue de la Princesse Grace et Boulevard du Larvotto", true, false},
        {"Rue Grimaldi, Quartier de la Condamine, pres du Marche et de la Place d'Armes, Monaco", true, true},
        // A short one again takes the full size back.
        {"Rue Grimaldi", false, false},
    };
    engine::Text& text = *panel->incidentLocationAddress;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        panel->SetLocationAddress(c.address);
        canvas.Layout({1280, 720});
        // The check covers the whole canvas, but only text running out of its box fails this test.
        for (const engine::LayoutFault& f : engine::CheckLayout(canvas))
            if (f.kind == engine::LayoutFaultKind::TextOverflow) ADD_FAILURE() << engine::Describe(f);
        EXPECT_EQ(text.fontSize < CallLocationPanel::kAddressFontSize, c.smaller) << text.fontSize;
        EXPECT_EQ(text.layout().lineCount, c.twoLines ? 2 : 1);
        // The floor depends on the outcome: a single line may not go below the one-line minimum,
        // while a wrapped address may shrink as far as the general one.
        EXPECT_GE(text.fontSize, c.twoLines ? CallLocationPanel::kAddressMinSize
                                            : CallLocationPanel::kAddressOneLineMinSize);
    }
}

TEST(CallLocationPanelCoordinates, AWorldPointGoesBackThroughTheMapperToLatitudeAndLongitude) {
    // A mapper whose world is Mercator metres shifted to Monaco's palace.
    class Shifted : public IPosMapper {
    public:
        engine::Vector3 toSceneSpace(float, float, float) const override { return {}; }
        // The scene's origin maps to 826000 m east, and 826000 / 111319.5 m per degree gives the
        // longitude 7.42. The result carries latitude in x and longitude in y, the reverse of the
        // metres, where x is the easting.
        engine::Vector2 ToWorldSpace(engine::Vector3 p) const override { return {p.x + 826000.0f, p.z + 5423000.0f}; }
    };
    class OneWay : public IPosMapper {
    public:
        engine::Vector3 toSceneSpace(float, float, float) const override { return {}; }
        // A mapper without this direction throws, and the conversion must turn that into an empty
        // result instead of letting the exception through.
        engine::Vector2 ToWorldSpace(engine::Vector3) const override { throw NotImplementedException(); }
    };
    auto latLon = CallLocationPanel::MercatorLatLon(Shifted{}, {0, 0, 0});
    ASSERT_TRUE(latLon);
    EXPECT_NEAR(latLon->x, 43.73f, 0.01f);
    EXPECT_NEAR(latLon->y, 7.42f, 0.01f);
    EXPECT_FALSE(CallLocationPanel::MercatorLatLon(OneWay{}, {0, 0, 0}));
}
