// The side view in the incident panel: the on-site view of a scene with a
// stage draws that stage through the on-site camera into the view, the
// pointer over the view shows a stage person's tooltip in the duty screen's
// window, and leaving the view gives the camera back; the tooltip window's
// content for stage objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/CameraManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "model/duty/GameManager.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/sideview/OnsiteCamera.h"
#include "onsite/figures/IOnsiteViewObject.h"
#include "tests/ui/duty/IncidentFakes.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/incidentpanels/IncidentPanelsScreens.h"
#include "ui/duty/scenes/OnsitePanelPicture.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

using namespace incidentfakes;

// A stage person as the camera sees it: a tooltip behind a collider.
class Pointed : public engine::Component, public IOnsiteViewObject {
public:
    // The tooltip is looked up on this component's own object, while the collider the pointer
    // meets sits on the child "Hit". The test therefore passes only if a hit on the child leads up
    // to the member that carries both components.
    OnsiteTooltip* DisplayInfo() override { return GetComponent<OnsiteTooltip>(); }
};

class OnsitePanel : public engine::testing::EngineFixture {
protected:
    // The order matters here: the screen sizes and the static pointers are set first, then the
    // game manager and camera, and only then the screens that work with them.
    void SetUp() override {
        EngineFixture::SetUp();
        // Camera and interface get the same 1280 by 720 size, so a point taken from a view's
        // rectangle is also a valid pointer position. PointAt relies on the same height of 720.
        engine::Camera::SetScreenSize(1280, 720);
        engine::UiSystem::Main().SetScreenSize({1280, 720});
        SceneScreens::screens = &sceneScreens;
        OnsiteView::panel = &dutyPanel;
        OnsiteTooltip::window = &tooltips;
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->SetGameMode(GameManager::GameMode::DUTY);
        // The factory has to be in place before CameraManager::Create, because the onsiteCamera it
        // fills is read straight afterwards. If that camera is of another type, the cast leaves a
        // null pointer, which the first test asserts against.
        CameraManager::makeOnsiteCamera = [](engine::GameObject& o) -> CameraBase* {
            return o.AddComponent<OnsiteCamera>();
        };
        camera = dynamic_cast<OnsiteCamera*>(CameraManager::Create()->onsiteCamera);
        ui = InGameUIBuilder::Build();
        DutyTooltip::Build();
        picture = OnsitePanelPicture::Create();
        engine::Engine::Frame();
        // This is a bare pointer into an object that ui keeps, so it must not be used once the
        // interface is gone.
        panel = ui->incidentInfo.get();
    }
    // Incidents, input and templates are reached through statics and outlive a single fixture, so
    // what one test leaves behind would otherwise show up in the next.
    void TearDown() override {
        IncidentsOnMap::Clear();
        engine::Input::Reset();
        EngineFixture::TearDown();
        UiTemplateDatabase::Main().Clear();
    }
    // These four members are initialised in the fixture's constructor, before SetUp overwrites the
    // statics, so each is handed the value that stood before the test. Setting the statics in the
    // constructor body or in an earlier member would defeat that.
    SeamSwap<decltype(SceneScreens::screens)> keptScreens_{SceneScreens::screens};
    SeamSwap<decltype(OnsiteView::panel)> keptPanel_{OnsiteView::panel};
    SeamSwap<decltype(OnsiteTooltip::window)> keptWindow_{OnsiteTooltip::window};
    SeamSwap<decltype(CameraManager::makeOnsiteCamera)> keptMakeOnsiteCamera_{CameraManager::makeOnsiteCamera};
    // A stage 1200 down the z axis with a member standing at its centre.
    OnsiteScene& Stage(Scene& scene) {
        engine::GameObject* root = engine::GameObject::Create("onsite-a").Get();
        // The x of 3 is there so that the camera check can tell a camera moved to the stage from
        // one that merely moved along z.
        root->transform()->SetPosition({3, 0, -1200});
        auto* stage = root->AddComponent<OnsiteScene>();
        engine::GameObject* member = engine::GameObject::Create("member", root->transform()).Get();
        // The member goes on the layer that the on-site camera itself names, so the test does not
        // depend on a layer number.
        member->layer = OnsiteCamera::StageLayer();
        auto* tooltip = member->AddComponent<OnsiteTooltip>();
        tooltip->name = "Officer Dale";
        tooltip->status = "Handcuffing";
        member->AddComponent<Pointed>();
        engine::GameObject* hit = engine::GameObject::Create("Hit", member->transform()).Get();
        hit->transform()->SetLocalPosition({0, 0.3f, 0});
        // The area starts at -0.4 and is 0.8 wide, so it reaches 0.4 to either side of the centre
        // of "Hit". That leaves room for the pointer at the view's centre to land on it in spite
        // of the 0.3 offset.
        hit->AddComponent<engine::PlaneCollider>()->area = {-0.4f, -0.4f, 0.8f, 0.8f};
        // The scene refers to the stage and does not need to be told again when the view opens.
        // The reference returned below is good only until the root object is destroyed.
        scene.Onsite = OnsiteSceneRef(stage);
        return *stage;
    }
    // A frame with the canvases laid out, as the game's loop does.
    static void Frame() {
        // Layout comes first so that components updated in the frame read this frame's rectangles
        // and not those of the frame before.
        engine::UiSystem::Main().Layout();
        engine::Engine::Frame();
    }
    // The pointer on a screen point (y up).
    static void PointAt(engine::Vector2 screen) { engine::Input::InjectMouseMove({screen.x, 720 - screen.y}); }
    // The rectangle comes from the layout, so call this only after a Frame() in which the view was
    // open.
    engine::Vector2 ViewCentre() const {
        const engine::Rect r = panel->onsiteView->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // The statics set in SetUp point at these three objects, which lets a test ask them directly
    // what the panel did, as with dutyPanel.ScrolledIn().
    DutySceneScreens sceneScreens;
    DutyOnsitePanel dutyPanel;
    DutyOnsiteTooltipWindow tooltips;
    OnsiteCamera* camera = nullptr;
    InGameUI* ui = nullptr;
    IncidentInfo* panel = nullptr;
    OnsitePanelPicture* picture = nullptr;
};

TEST_F(OnsitePanel, TheOnsiteViewDrawsTheScenesStageAndPointsAtItsPeopleUntilTheViewChanges) {
    FakeIncident theft = MakeIncident("rep_car_theft");
    Scene& car = theft.AddScene("car", 1, "Stolen car");
    OnsiteScene& stage = Stage(car);
    ASSERT_NE(camera, nullptr);

    // The stage is already attached at this point, so the checks below show that having a stage is
    // not enough: nothing is drawn until ShowOnsite is called.
    panel->ShowSceneInfo(false, &car);
    Frame();
    EXPECT_FALSE(dutyPanel.ScrolledIn()) << "the info view is not the side view";
    EXPECT_EQ(picture->Drawn(), nullptr);
    EXPECT_FALSE(camera->cam.enabled);

    panel->ShowOnsite();
    Frame();
    // The frame above has laid out the opened view, so its centre is known now. Asking for it
    // before that frame would use a stale rectangle.
    PointAt(ViewCentre());
    Frame();
    Frame();
    EXPECT_TRUE(dutyPanel.ScrolledIn());
    EXPECT_EQ(picture->Drawn(), &stage);
    // The 3 and -1200 are the stage root's own x and z, and the 10 is the camera's height above
    // the stage, whose y is 0.
    EXPECT_EQ(camera->transform()->position(), (engine::Vector3{3, 10, -1200})) << "centred over the stage";
    EXPECT_TRUE(camera->cam.enabled);
    const engine::Rect r = panel->onsiteView->screenRect();
    // This is an assertion and not an expectation because the next lines dereference the texture.
    ASSERT_TRUE(camera->cam.targetTexture);
    // A laid out rectangle may have a fractional size while a texture has whole pixels. Both sides
    // must round to the nearest, so a width of 400.5 asks for 401 pixels, where plain truncation
    // would give 400.
    EXPECT_EQ(camera->cam.targetTexture->width(), static_cast<int>(std::lround(r.width)));
    EXPECT_EQ(camera->cam.targetTexture->height(), static_cast<int>(std::lround(r.height)));
    // The image is found by its name, so renaming that child of the view breaks this test.
    auto* shown = dynamic_cast<engine::Image*>(panel->onsiteView->Find("Picture"));
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->sprite);
    EXPECT_EQ(shown->sprite->texture, camera->cam.targetTexture) << "the view shows what the camera draws";

    // The pointer on the view's centre rests on the member.
    DutyTooltip* window = DutyTooltip::instance();
    ASSERT_TRUE(window->Shown());
    EXPECT_EQ(window->title->text, "Officer Dale");
    EXPECT_EQ(window->status->text, "Handcuffing");
    // Off the view the side view stops pointing and the tooltip goes.
    PointAt({1200, 700});
    // PointAt turned the y of 700 into 720 - 700 = 20, so the mouse is now near the top right
    // corner of the window.
    Frame();
    Frame();
    EXPECT_FALSE(window->Shown());

    // The tooltip is brought back first and the pointer then stays where it is. When the window is
    // hidden at the end, the change of view must be the cause, not the pointer moving away.
    PointAt(ViewCentre());
    Frame();
    Frame();
    ASSERT_TRUE(window->Shown());
    // Back to the info view: the camera and the tooltip are given back.
    panel->ShowInfo(car);
    Frame();
    EXPECT_FALSE(dutyPanel.ScrolledIn());
    EXPECT_EQ(picture->Drawn(), nullptr);
    // Switching the camera off and taking its texture away are checked separately, since a
    // disabled camera could still hold the view's texture.
    EXPECT_FALSE(camera->cam.enabled);
    EXPECT_FALSE(camera->cam.targetTexture) << "a later full-window view draws on the screen again";
    EXPECT_FALSE(window->Shown());
}

TEST_F(OnsitePanel, AViewWithoutAStageOrACameraHeldElsewhereIsLeftAlone) {
    FakeIncident theft = MakeIncident("rep_car_theft");
    Scene& car = theft.AddScene("car", 1, "Stolen car");
    panel->ShowSceneInfo(false, &car);
    // The scene has no stage yet, and no frame runs between this call and the camera being enabled
    // by hand, so the first frame meets both conditions at once.
    panel->ShowOnsite();
    // A developer's full-window view holds the camera: the panel never took it.
    camera->Enable();
    Frame();
    // Scrolling in follows the chosen view and not the stage, so it happens even with nothing to
    // draw.
    EXPECT_TRUE(dutyPanel.ScrolledIn());
    EXPECT_EQ(picture->Drawn(), nullptr) << "the scene has no stage";
    EXPECT_TRUE(camera->cam.enabled);
    EXPECT_FALSE(camera->cam.targetTexture);
    // The stage torn down while shown: nothing is drawn and the camera goes back.
    Stage(car);
    // The view is already open when the stage appears. One frame is enough for the picture to pick
    // it up, without showing the panel again.
    Frame();
    ASSERT_NE(picture->Drawn(), nullptr);
    // The scene's Onsite reference is not cleared here, so the picture has to notice by itself
    // that the stage it refers to is gone.
    engine::Object::Destroy(picture->Drawn()->gameObject());
    Frame();
    Frame();
    EXPECT_EQ(picture->Drawn(), nullptr);
    // Once the picture has drawn a stage through the camera, giving it back means switching it
    // off, even though it was enabled by hand earlier.
    EXPECT_FALSE(camera->cam.enabled);
}

class OnsiteTooltipContent : public engine::testing::EngineFixture {};

TEST_F(OnsiteTooltipContent, LinesIconsMembersAndStatusAsTheWindowShowsThem) {
    OnsiteTooltip tooltip;
    tooltip.name = "Fire";
    tooltip.skills.push_back({"Extinguishing", 40, 80, "{:.0f}%"});
    tooltip.teamMembers = {"Firefighter Ames", "Firefighter Bo"};
    tooltip.transported = {"Injured"};
    struct Case {
        std::string status, blockedBy, shown;
    };
    // An empty status gives no text, and NO_STATUS gives none either, even with a blocker "x" set.
    // A blocker is added in brackets only to a real status, so "Waiting" with "Police" reads
    // "Waiting (Police)" while "Burning" alone gets no brackets.
    for (const Case& c : {Case{"", "", ""}, Case{OnsiteTooltip::NO_STATUS, "x", ""}, Case{"Burning", "", "Burning"},
                          Case{"Waiting", "Police", "Waiting (Police)"}}) {
        tooltip.status = c.status;
        tooltip.blockedBy = c.blockedBy;
        EXPECT_EQ(DutyOnsiteTooltipWindow::StatusText(tooltip), c.shown) << c.status;
        EXPECT_EQ(DutyOnsiteTooltipWindow::Content(tooltip).showStatus, !c.shown.empty()) << c.status;
    }
    // A member's photo with the hat over it, its gear and rank beside the title.
    auto picture = [] {
        // Each call makes a new sprite, so the four icons are four different pointers and a mix-up
        // between two fields fails the comparisons below.
        auto texture = std::make_shared<engine::Texture2D>(4, 4);
        return engine::Sprite::Create(texture, {0, 0, 4, 4});
    };
    tooltip.icon = picture();
    tooltip.icon2 = picture();
    tooltip.secondaryIcon = picture();
    tooltip.rankIcon = picture();
    const UnitTooltip content = DutyOnsiteTooltipWindow::Content(tooltip);
    EXPECT_EQ(content.icon, tooltip.icon);
    EXPECT_EQ(content.secondIcon, tooltip.icon2);
    EXPECT_EQ(content.gearIcon, tooltip.secondaryIcon);
    EXPECT_EQ(content.rankIcon, tooltip.rankIcon);
    DutyTooltip* window = DutyTooltip::Build();
    window->Show(content, {100, 500}, &tooltip);
    EXPECT_TRUE(window->gearIcon->activeSelf());
    EXPECT_EQ(window->rankIcon->sprite, tooltip.rankIcon);
    // The window is not hidden between the two calls, so Show itself has to clear the gear and
    // rank left over from the first content.
    window->Show(UnitTooltip{}, {100, 500}, &tooltip);
    EXPECT_FALSE(window->gearIcon->activeSelf()) << "content without gear shows none";
    EXPECT_FALSE(window->rankIcon->activeSelf());
    EXPECT_EQ(content.title, "Fire");
    // The lines are one skill, two team members and one transported person, 1 + 2 + 1 = 4, in that
    // order. Members thus start at index 1 and the transported one is at 3. The assertion guards
    // the indexing below.
    ASSERT_EQ(content.skills.size(), 4u);
    EXPECT_EQ(content.skills[0].value, 40);
    EXPECT_EQ(content.skills[0].maxValue, 80);
    EXPECT_EQ(content.skills[0].format, "{:.0f}%");
    EXPECT_TRUE(content.skills[1].displayOnlyName);
    EXPECT_EQ(content.skills[3].name, "Injured");
}

}  // namespace
