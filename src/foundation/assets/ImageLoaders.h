#pragma once
// Pictures kept out of memory until the element showing them is enabled: each
// loader loads its asset when enabled, puts it into its element, and releases
// it again when disabled.
#include <memory>

#include "engine/assets/Addressables.h"
#include "engine/core/Component.h"

namespace engine {
class Image;
class Sprite;
class SpriteRenderer;
class Texture2D;
}  // namespace engine

// A UI image's sprite.
class ImageLoader : public engine::Component {
public:
    engine::AssetReference spriteReference;
    std::shared_ptr<engine::Image> image;
    bool unloadOnDisable = true;
    engine::AsyncOperationHandle<engine::Sprite> asyncOperationHandle;

    void OnEnable() override;
    void OnDisable() override;
    engine::Routine LoadImageAsync();
    void UnloadSprite();
};

// A raw UI image's texture (shown as a sprite covering the whole texture).
class RawImageLoader : public engine::Component {
public:
    engine::AssetReference textureReference;
    std::shared_ptr<engine::Image> image;
    engine::AsyncOperationHandle<engine::Texture2D> asyncOperationHandle;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    engine::Routine LoadTextureAsync();
    void UnloadTexture();
};

// A world sprite renderer's sprite.
class SpriteLoader : public engine::Component {
public:
    engine::AssetReference spriteReference;
    std::shared_ptr<engine::SpriteRenderer> spriteRenderer;
    engine::AsyncOperationHandle<engine::Sprite> asyncOperationHandle;

    void OnEnable() override;
    void OnDisable() override;
    engine::Routine LoadSpriteAsync();
    void UnloadSprite();
};
