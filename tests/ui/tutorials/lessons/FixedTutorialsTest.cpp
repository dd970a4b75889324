// The fixed first-generation scripts: events held off while one runs, the on-site
// script refusing a closed incident panel, the search camera's height, the
// highlight of a map object sized as it is drawn, and the squad tutorial's
// reserve filled only where it is empty.
#include <gtest/gtest.h>

#include "app/CameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "tests/ui/tutorials/TutorialFixture.h"
#include "ui/tutorials/lessons/DutyScripts.h"
#include "ui/tutorials/lessons/FixedTutorial.h"
#include "ui/tutorials/lessons/ManagementScripts.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"

namespace {

using TM = TutorialManager;
using Slot = TutorialPanelScreenPositions;

// A fixed script of one confirm.
class OneStepFixed : public FixedTutorial {
public:
    using FixedTutorial::FixedTutorial;
    // The coroutine suspends at its single confirm, so the script counts as running until the
    // button is pressed and ends right after it.
    TaskRoutine Execute() override { co_yield Confirm("start", Slot::MIDDLE); }
};

class FixedTutorialsTest : public TutorialFixture {};

TEST_F(FixedTutorialsTest, EventsStartNothingWhileAFixedScriptRunsAndAreNotRecorded) {
    auto fixed = std::make_shared<OneStepFixed>(TM::TUTORIAL_SEARCH);
    // This one takes the default script of one confirm. Its started counter, raised by
    // TaskStarted, is what later tells a refused start from a delayed one.
    auto second = Scripted(TM::TUTORIAL_V2_UNIT_SELECTED);
    Make({fixed, second});
    manager->StartTutorialFromConsole(TM::TUTORIAL_SEARCH);
    // A few frames let the runner pick the script up; the ASSERT that follows stops the test if it
    // did not, since the refusal below would then prove nothing.
    Frames(3);
    ASSERT_EQ(manager->runningTutorial, TM::TUTORIAL_SEARCH);
    EXPECT_FALSE(manager->StartTutorial(TM::TUTORIAL_V2_UNIT_SELECTED, true));
    EXPECT_FALSE(manager->IsTutorialHasBeenStarted(TM::TUTORIAL_V2_UNIT_SELECTED)) << "a refused start is not played";
    ConfirmAfterASecond();
    EXPECT_FALSE(Running());
    EXPECT_TRUE(manager->StartTutorial(TM::TUTORIAL_V2_UNIT_SELECTED, true)) << "once the script is over, events start again";
    Frames(2);
    // Exactly one: had the refused call been queued rather than dropped, the counter would show a
    // second start or an early one.
    EXPECT_EQ(second->started, 1);
}

TEST_F(FixedTutorialsTest, TheOnsiteScriptWithTheIncidentPanelClosedEndsEveryTutorial) {
    auto onsite = std::make_shared<TutorialOnsite>();
    // Nothing here presses its confirm, so once started it would stay running. Running() being
    // false at the end therefore means it was removed, not that it finished.
    auto queued = Scripted("t_queued");
    Make({onsite, queued});
    // The capture has to exist before the frames run, because the error and the closing message
    // are logged while the script executes.
    engine::LogCapture log;
    manager->StartTutorialFromConsole(TM::TUTORIAL_ONSITE);
    manager->StartTutorialFromConsole("t_queued");
    Frames(5);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Incident info window is hidden"));
    EXPECT_FALSE(Running()) << "the queued tutorial goes too";
    EXPECT_EQ(queued->started, 0);
    EXPECT_TRUE(log.Contains("Tutorials ended"));
}

TEST_F(FixedTutorialsTest, TheSearchCameraHeightComesFromTheSettingOrTheSearchArea) {
    struct Case {
        float zoom, area, height;
    };
    // A negative zoom means no setting: the height is the area plus 1.75, capped at 10, so 8 gives
    // 9.75 while 9 would give 10.75 and is cut to 10. Zero already counts as a setting and is
    // returned as it is, whatever the area.
    const Case cases[] = {{-1, 8, 9.75f}, {-1, 9, 10}, {-1, 30, 10}, {-1, 0, 1.75f}, {0, 8, 0}, {6, 2, 6}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TutorialSearch::CameraHeight(c.zoom, c.area), c.height) << c.zoom << " " << c.area;
}

// A map object's click target is its drawn size on screen, at any zoom.
TEST_F(FixedTutorialsTest, AMapObjectsHighlightIsItsProjectedSizeAtEachZoom) {
    Make({});
    engine::Camera::SetScreenSize(1280, 720);
    auto cameraObject = engine::GameObject::Create("Cameras");
    auto* cameras = cameraObject->AddComponent<CameraManager>();
    auto gameCamera = engine::GameObject::Create("GameCamera", cameraObject->transform());
    cameras->gameCamera = gameCamera->AddComponent<CameraBase>();

    // A flat label 0.4 x 0.2 world units (40 x 20 pixels at 100 per unit).
    auto texture = std::make_shared<engine::Texture2D>(40, 20);
    auto label = engine::GameObject::Create("Label");
    // A quarter turn about x lays the label flat, so that the camera looking straight down sees
    // its face and not its edge.
    label->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* sprite = label->AddComponent<engine::SpriteRendererComponent>();
    (*sprite)->sprite = engine::Sprite::Create(texture, {0, 0, 40, 20});
    auto bare = engine::GameObject::Create("Bare");
    bare->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));

    // Replaces the shared game camera before measuring, and the camera stays at that height
    // afterwards. The checks below depend on which call came last.
    auto sizeAt = [&](float height, engine::GameObject& object) {
        cameras->gameCamera->cam = engine::Camera::TopDown({0, 0, 0}, height, true);
        return TM::GetHighlightSize(object);
    };
    // The declarators run left to right, so the camera is left at height 4, which is what the
    // projection of the two points for far needs. Swapping them would compare far with a view from
    // height 2.
    const engine::Vector2 near = sizeAt(2, *label), far = sizeAt(4, *label);
    EXPECT_GT(near.x, 0);
    EXPECT_FLOAT_EQ(near.x, near.y) << "a square";
    EXPECT_NEAR(near.x, 2 * far.x, 0.01f) << "twice the height, half the size";
    // The square's side is the label's shorter side: half its longer one.
    const engine::Vector3 a = cameras->gameCamera->cam.WorldToScreenPoint({-0.1f, 0, 0});
    const engine::Vector3 b = cameras->gameCamera->cam.WorldToScreenPoint({0.1f, 0, 0});
    EXPECT_NEAR(far.x, std::abs(b.x - a.x), 0.01f);
    // Without a picture the object counts as a square of one world unit.
    const engine::Vector2 bareSize = sizeAt(4, *bare);
    // One world unit against the label's 0.2 gives the factor 5; the tolerance is five times wider
    // for the same reason.
    EXPECT_NEAR(bareSize.x, 5 * far.x, 0.05f);

    // The click target made over the label takes that size.
    cameras->gameCamera->cam = engine::Camera::TopDown({0, 0, 0}, 2, true);
    // The camera was put back to height 2 just above, since measuring the bare object had left it
    // at 4 and the target is compared with near.
    std::shared_ptr<engine::Widget> target = manager->CreateEmptyObjToHighlight(*label);
    ASSERT_TRUE(target);
    EXPECT_NEAR(target->sizeDelta.x, near.x, 0.01f);
    EXPECT_NEAR(target->sizeDelta.y, near.y, 0.01f);
}

}  // namespace

namespace {

using ObjectType = ManagementObject::ObjectType;

struct ReserveCase {
    const char* name;
    ObjectType service;
    // The owned vehicle is an ambulance and the owned member a fireman, each of another service
    // than the case asks for, so a wrongly added one would stand out in the lists.
    bool vehicleOwned, memberOwned;
    // What the reserve holds after the start: vehicle type ids, member kinds.
    std::vector<std::string> vehicles;
    std::vector<std::string> members;
};

// Reduces a member to a comparable word by its runtime type; a kind the cases do not expect comes
// out as "other" and fails the comparison.
std::string Kind(const TeamMember& m) {
    if (dynamic_cast<const Policeman*>(&m)) return "policeman";
    if (dynamic_cast<const Fireman*>(&m)) return "fireman";
    if (dynamic_cast<const Medic*>(&m)) return "medic";
    return "other";
}

}  // namespace

TEST_F(FixedTutorialsTest, TheSquadTutorialFillsOnlyAnEmptyReserveWithItsService) {
    GameContent& content = GameContent::instance();
    // The police get two types, so the first case also pins which one is chosen: ve_polcar, listed
    // ahead of the van.
    for (auto [id, type] : {std::pair{"ve_ambulance", ObjectType::MEDICAL}, std::pair{"ve_polcar", ObjectType::POLICE},
                            std::pair{"ve_police_van", ObjectType::POLICE}, std::pair{"ve_truck", ObjectType::ARMY}}) {
        auto t = std::make_shared<VehicleType>();
        t->Id = id;
        t->Type = type;
        content.allTypeVehicle.push_back(t);
    }
    const ReserveCase cases[] = {
        {"both empty", ObjectType::POLICE, false, false, {"ve_polcar"}, {"policeman"}},
        {"a vehicle owned", ObjectType::POLICE, true, false, {"ve_ambulance"}, {"policeman"}},
        {"a member owned", ObjectType::MEDICAL, false, true, {"ve_ambulance"}, {"fireman"}},
        {"no member of the army", ObjectType::ARMY, false, false, {"ve_truck"}, {}},
    };
    for (const ReserveCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = std::make_shared<LevelData>();
        // The lambda holds its own reference to the game, so the provider keeps it alive after the
        // loop body ends.
        LevelDataHelper::levelDataProvider() = [game] { return game; };
        if (c.vehicleOwned) game->vehicles.push_back(std::make_shared<VehicleInstance>("ve_ambulance"));
        if (c.memberOwned) game->members.push_back(std::make_shared<Fireman>());
        TutorialManagement::CheckVehicleFromGarage(*game, c.service);
        TutorialManagement::AddMemberToReserve(*game, c.service);
        std::vector<std::string> vehicles, members;
        for (const auto& v : game->vehicles) vehicles.push_back(v->ofTypeId);
        for (const auto& m : game->members) members.push_back(Kind(*m));
        // Whole lists are compared, so an extra entry fails as surely as a missing one.
        EXPECT_EQ(vehicles, c.vehicles);
        EXPECT_EQ(members, c.members);
    }
    // The provider and the catalogue outlive the test, so both are emptied for the tests that
    // follow. The checks in the loop are EXPECTs, so a failed case still gets here.
    LevelDataHelper::levelDataProvider() = [] { return std::shared_ptr<LevelData>(); };
    content.Clear();
}
