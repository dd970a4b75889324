/*
 * Checks the components that load a picture by address when enabled and release it when disabled.
 * Registered addresses stand in for real assets, and the number of live handles shows whether
 * loads and releases balance. Each test fills in the components while their object is inactive,
 * then activates it and runs a frame so that the picture arrives.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Addressables.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "foundation/assets/ImageLoaders.h"

using engine::Addressables;

namespace {

class ImageLoadersTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto texture = std::make_shared<engine::Texture2D>(16, 8);
        Addressables::Register<engine::Sprite>("Menu/background",
                                               [texture] { return engine::Sprite::Create(texture, {0, 0, 16, 8}); });
        Addressables::Register<engine::Texture2D>("Menu/illustration", [texture] { return texture; });
        // Baseline taken before a test loads anything, so that Live counts only the handles the
        // test itself opened.
        live_ = Addressables::LiveHandleCount();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The registrations are static and would otherwise carry over to the next test.
        Addressables::ClearRegistered();
    }
    int Live() const { return Addressables::LiveHandleCount() - live_; }
    int live_ = 0;
};

TEST_F(ImageLoadersTest, LoadOnEnableAndReleaseOnDisable) {
    auto go = engine::GameObject::Create("menu");
    // Inactive first: a component added to an active object could start its load before its
    // address and target are set.
    go->SetActive(false);
    auto* image = go->AddComponent<ImageLoader>();
    image->spriteReference.address = "Menu/background";
    image->image = std::make_shared<engine::Image>();
    auto* raw = go->AddComponent<RawImageLoader>();
    raw->textureReference.address = "Menu/illustration";
    raw->image = std::make_shared<engine::Image>();
    auto* world = go->AddComponent<SpriteLoader>();
    world->spriteReference.address = "Menu/background";
    world->spriteRenderer = std::make_shared<engine::SpriteRenderer>();
    EXPECT_EQ(Live(), 0);

    // The second round shows that a released loader can load again and that handles do not build
    // up.
    for (int round = 0; round < 2; ++round) {
        go->SetActive(true);
        RunFrames(1);
        // Three handles for two addresses: each load holds its own, even where two components ask
        // for the same sprite.
        EXPECT_EQ(Live(), 3);
        ASSERT_TRUE(image->image->sprite);
        EXPECT_EQ(image->image->sprite->rect.width, 16);
        ASSERT_TRUE(raw->image->sprite);
        EXPECT_EQ(raw->image->sprite->texture->width(), 16);
        EXPECT_TRUE(world->spriteRenderer->sprite);

        go->SetActive(false);
        EXPECT_EQ(Live(), 0);
        EXPECT_FALSE(image->image->sprite);
        EXPECT_FALSE(raw->image->sprite);
        EXPECT_FALSE(world->spriteRenderer->sprite);
    }
    engine::Object::Destroy(go);
    RunFrames(1);
    EXPECT_EQ(Live(), 0);
}

TEST_F(ImageLoadersTest, KeepsTheSpriteWhileDisabledWhenAsked) {
    auto go = engine::GameObject::Create("menu");
    go->SetActive(false);
    auto* loader = go->AddComponent<ImageLoader>();
    loader->spriteReference.address = "Menu/background";
    loader->image = std::make_shared<engine::Image>();
    loader->unloadOnDisable = false;
    go->SetActive(true);
    RunFrames(1);
    // Disables only the component; with unloadOnDisable off, the sprite and its handle stay until
    // UnloadSprite or the next load.
    loader->SetEnabled(false);
    EXPECT_TRUE(loader->image->sprite);
    EXPECT_EQ(Live(), 1);
    // Enabling again replaces the kept load instead of leaking it.
    loader->SetEnabled(true);
    RunFrames(1);
    EXPECT_EQ(Live(), 1);
    loader->UnloadSprite();
    EXPECT_EQ(Live(), 0);
}

TEST_F(ImageLoadersTest, NothingToDoWithoutAReferenceAndNoPictureOnAFailedLoad) {
    auto go = engine::GameObject::Create("menu");
    go->SetActive(false);
    // Gets no address, so it opens no handle; the one counted below belongs to the other loader.
    auto* none = go->AddComponent<ImageLoader>();
    none->image = std::make_shared<engine::Image>();
    auto* missing = go->AddComponent<SpriteLoader>();
    missing->spriteReference.address = "Menu/no-such-picture";
    missing->spriteRenderer = std::make_shared<engine::SpriteRenderer>();
    go->SetActive(true);
    RunFrames(1);
    EXPECT_FALSE(none->image->sprite);
    EXPECT_FALSE(missing->spriteRenderer->sprite);
    EXPECT_EQ(Live(), 1);  // the failed load's handle, until disabled
    go->SetActive(false);
    EXPECT_EQ(Live(), 0);
}

}  // namespace
