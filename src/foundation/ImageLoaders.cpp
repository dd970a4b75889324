/*
 * Loads addressable pictures while a component is enabled and gives them back afterwards. The
 * three loaders follow one path: OnEnable starts a routine that checks the key, releases the
 * previous handle, starts the load, waits and sets the picture. Unloading takes the picture off
 * and releases the handle. The handle is shared by the routine and the unload, which may come
 * during the wait, so the routine tests its validity again before using the result.
 */
#include "foundation/ImageLoaders.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

using engine::Addressables;
using engine::AsyncOperationStatus;

namespace {
// A 256 x 128 texture gives the rectangle 0, 0, 256, 128. A null texture gives a null sprite.
std::shared_ptr<engine::Sprite> WholeTexture(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) return nullptr;
    return engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(texture->width()),
                                                        static_cast<float>(texture->height())});
}
}  // namespace

// ImageLoader

void ImageLoader::OnEnable() { StartRoutine(LoadImageAsync()); }

void ImageLoader::OnDisable() {
    // With the flag off, both picture and handle survive the disable, and the next load releases
    // the handle.
    if (unloadOnDisable) UnloadSprite();
}

engine::Routine ImageLoader::LoadImageAsync() {
    // Leaves before the handle is touched, so a reference without a key keeps whatever is shown.
    if (!spriteReference.RuntimeKeyIsValid()) co_return;
    // A new load replaces an earlier one that was kept (unloadOnDisable off).
    Addressables::Release(asyncOperationHandle);
    asyncOperationHandle = spriteReference.LoadAssetAsync<engine::Sprite>();
    // An invalid handle ends the wait too; otherwise a load given up midway could leave the
    // routine waiting for a completion that never comes.
    co_yield engine::WaitUntil([&] { return !asyncOperationHandle.IsValid() || asyncOperationHandle.IsDone(); });
    // A load that finished without success sets a null sprite, so an earlier picture does not stay
    // on.
    if (asyncOperationHandle.IsValid() && asyncOperationHandle.IsDone() && image)
        image->sprite = asyncOperationHandle.Status() == AsyncOperationStatus::Succeeded
                            ? asyncOperationHandle.Result()
                            : nullptr;
}

void ImageLoader::UnloadSprite() {
    if (!asyncOperationHandle.IsValid()) return;
    // The picture is taken off before the release, so the image does not keep showing an asset
    // that has been given back.
    if (image) image->sprite = nullptr;
    Addressables::Release(asyncOperationHandle);
}

// RawImageLoader

void RawImageLoader::OnEnable() { StartRoutine(LoadTextureAsync()); }
void RawImageLoader::OnDisable() { UnloadTexture(); }
void RawImageLoader::OnDestroy() { UnloadTexture(); }

engine::Routine RawImageLoader::LoadTextureAsync() {
    if (!textureReference.RuntimeKeyIsValid()) co_return;
    Addressables::Release(asyncOperationHandle);
    asyncOperationHandle = textureReference.LoadAssetAsync<engine::Texture2D>();
    co_yield engine::WaitUntil([&] { return !asyncOperationHandle.IsValid() || asyncOperationHandle.IsDone(); });
    // A null texture passes through WholeTexture as a null sprite and clears the image.
    if (asyncOperationHandle.IsValid() && image) image->sprite = WholeTexture(asyncOperationHandle.Result());
}

void RawImageLoader::UnloadTexture() {
    // Both OnDisable and OnDestroy come here, so a call that finds no valid handle must do
    // nothing.
    if (!asyncOperationHandle.IsValid()) return;
    if (image) image->sprite = nullptr;
    Addressables::Release(asyncOperationHandle);
}

// SpriteLoader

void SpriteLoader::OnEnable() { StartRoutine(LoadSpriteAsync()); }
void SpriteLoader::OnDisable() { UnloadSprite(); }

engine::Routine SpriteLoader::LoadSpriteAsync() {
    if (!spriteReference.RuntimeKeyIsValid()) co_return;
    Addressables::Release(asyncOperationHandle);
    asyncOperationHandle = spriteReference.LoadAssetAsync<engine::Sprite>();
    // If no load could be started, the routine ends without waiting and leaves the renderer's
    // sprite alone.
    if (!asyncOperationHandle.IsValid()) co_return;
    co_yield engine::WaitUntil([&] { return !asyncOperationHandle.IsValid() || asyncOperationHandle.IsDone(); });
    if (asyncOperationHandle.IsValid() && asyncOperationHandle.IsDone() && spriteRenderer)
        spriteRenderer->sprite = asyncOperationHandle.Status() == AsyncOperationStatus::Succeeded
                                     ? asyncOperationHandle.Result()
                                     : nullptr;
}

void SpriteLoader::UnloadSprite() {
    if (!asyncOperationHandle.IsValid()) return;
    // The renderer may be missing; the handle is released all the same.
    if (spriteRenderer) spriteRenderer->sprite = nullptr;
    Addressables::Release(asyncOperationHandle);
}
