// The room's look: boxes show their outsides; the globe camera renders into
// the wall screen's texture only while it is enabled and only when the room
// registered one; the globe wears its packaged picture, and without the
// pictures it is drawn plain with a warning, the menu going on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/assets/Addressables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "ui/menu/room/MenuEarth.h"
#include "ui/menu/room/MainMenuBigscreenCamera.h"
#include "ui/menu/room/MainMenuRoomCamera.h"
#include "ui/menu/room/MenuRoomLook.h"

namespace fs = std::filesystem;

namespace {

// Checks the built room, its cameras and the globe through real engine objects: box geometry on
// its own, then the texture shared by the globe camera and the wall screen, then the globe's
// materials with and without data files. BuildRoom registers the screen texture under an address
// and the globe camera's component loads it from there on enabling, so the room has to be built
// first for the two to meet. Registered addresses and configured paths outlive a single test,
// which is why the teardown resets both.
class MenuRoomLookTest : public engine::testing::EngineFixture {
protected:
    void TearDown() override {
        engine::Addressables::ClearRegistered();
        engine::Paths::Reset();
        EngineFixture::TearDown();
    }
    // Builds the globe camera and hands the object back through the reference, so a test can
    // switch it off and on. The returned camera belongs to its component and must not be used once
    // the object is destroyed.
    engine::Camera* BigscreenCamera(engine::GameObject*& object) {
        auto handle = engine::GameObject::Create("BigscreenCamera");
        object = handle.Get();
        MenuRoomLook::BuildBigscreenCamera(*object);
        // The object is off while the component is added, so the texture address is already set
        // when the first enabling loads it. Added to an active object, the component would be
        // enabled with no address yet.
        object->SetActive(false);
        auto* bigscreen = object->AddComponent<MainMenuBigscreenCamera>();
        bigscreen->renderTextureReference.address = MenuRoomLook::kScreenTextureAddress;
        object->SetActive(true);
        return object->GetComponent<engine::CameraComponent>()->camera.get();
    }
};

TEST_F(MenuRoomLookTest, BoxesShowTheirOutsidesWithTheTopLightest) {
    const engine::Mesh box = MenuRoomLook::Box({2, 1, 4}, {0.5f, 0.5f, 0.5f, 1});
    ASSERT_EQ(box.Validate(), "");
    const std::vector<int> t = box.triangles();
    // Six faces of two triangles, three indices each.
    ASSERT_EQ(t.size(), 36u);
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const engine::Vector3 a = box.vertices[t[i]], b = box.vertices[t[i + 1]], c = box.vertices[t[i + 2]];
        // The box is centred on the origin, so a triangle's centroid points out of it and a normal
        // from the winding must have a positive dot product with it. On the top face the centroid
        // has y 0.5, so the normal has to point up.
        const engine::Vector3 n = engine::Vector3::Cross(b - a, c - a);
        const engine::Vector3 centre = (a + b + c) * (1.0f / 3.0f);
        EXPECT_GT(engine::Vector3::Dot(n, centre), 0) << "triangle " << i / 3 << " faces inwards";
    }
    EXPECT_FLOAT_EQ(box.bounds().max().z, 2);
    for (const engine::Color32& c : box.colors) EXPECT_LE(c.r, box.colors.front().r) << "the top face is first";
}

TEST_F(MenuRoomLookTest, GlobeCameraRendersIntoTheWallScreenWhileEnabled) {
    engine::GameObject* screen = nullptr;
    {
        engine::LogCapture log;
        engine::Camera* alone = BigscreenCamera(screen);
        EXPECT_EQ(alone->targetTexture, nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "wall screen's texture")) << "no room, no screen";
        engine::Destroy(screen);
        RunFrames(1);
    }
    auto room = engine::GameObject::Create("Room");
    auto* roomCamera = room->AddComponent<MainMenuRoomCamera>();
    std::shared_ptr<engine::RenderTexture> texture = MenuRoomLook::BuildRoom(*roomCamera);
    ASSERT_TRUE(texture);
    engine::Camera* camera = BigscreenCamera(screen);
    EXPECT_EQ(camera->targetTexture, texture);
    EXPECT_EQ(camera->cullingMask, engine::Physics::Mask(MenuRoomLook::GlobeLayer()));
    // Counted while the camera holds its texture, and compared as a difference because other
    // handles may be live; switching off must give back exactly one.
    const int handles = engine::Addressables::LiveHandleCount();
    screen->SetActive(false);
    EXPECT_EQ(camera->targetTexture, nullptr);
    EXPECT_EQ(engine::Addressables::LiveHandleCount(), handles - 1) << "the load is released";
    screen->SetActive(true);
    EXPECT_EQ(camera->targetTexture, texture) << "loaded again on the next enabling";
    // The room camera draws the room's layer and not the globe's.
    const auto& roomView = *room->GetComponent<engine::CameraComponent>()->camera;
    EXPECT_EQ(roomView.cullingMask, engine::Physics::Mask(MenuRoomLook::RoomLayer()));
    EXPECT_LT(camera->depth, roomView.depth) << "the screen's picture is made before the room shows it";
}

TEST_F(MenuRoomLookTest, GlobeWearsItsPictureOrIsDrawnPlain) {
    struct Case {
        bool packaged;
        bool textured;
    } cases[] = {{true, true}, {false, false}};
    // The process id keeps test runs going on at the same time out of each other's folders.
    const fs::path empty = fs::temp_directory_path() / ("menu_room_look_" + std::to_string(::getpid()));
    fs::create_directories(empty / "user");
    fs::create_directories(empty / "data");
    for (const Case& c : cases) {
        // Set before the globe is created, since the pictures are looked up under the data folder:
        // the packaged one in the first case, an empty one in the second.
        ASSERT_TRUE(engine::Paths::Configure((empty / "user").string(),
                                             c.packaged ? std::string(CONTROLROOM_DATA_DIR) : (empty / "data").string()));
        engine::LogCapture log;
        MenuEarth* earth = MenuEarth::Create();
        MenuRoomLook::DressGlobe(*earth);
        RunFrames(1);
        auto* sphere = earth->lonTransform->gameObject()->GetComponent<engine::MeshRendererComponent>();
        ASSERT_NE(sphere, nullptr);
        EXPECT_TRUE((*sphere)->cullBackFaces);
        EXPECT_EQ((*sphere)->material()->mainTexture() != nullptr, c.textured) << c.packaged;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.packaged ? 0u : 3u) << "each missing picture, once";
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(earth->cityLightScaler->gameObject()->GetComponent<engine::SpriteRendererComponent>() != nullptr,
                  c.packaged);
        engine::Destroy(earth->gameObject());
        RunFrames(1);
        engine::Paths::Reset();
    }
    fs::remove_all(empty);
}

}  // namespace
