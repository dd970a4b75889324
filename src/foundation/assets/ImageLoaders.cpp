/*
 * Three loaders run the same cycle on different elements. Enabling starts a routine that begins
 * the load, waits until the handle settles and hands the result to the element; unloading empties
 * the element and releases the handle. The handle member is shared by the waiting routine and the
 * unload methods, so the routine checks it again after the wait.
 */
#include "foundation/assets/ImageLoaders.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

using engine::Addressables;
using engine::AsyncOperationStatus;

namespace {
// Raw images are shown through a sprite, so the texture is wrapped in one of its full size; no
// texture gives no sprite.
std::shared_ptr<engine::Sprite> WholeTexture(const std::shared_ptr<engine::Texture2D>& texture) {
    if (!texture) return nullptr;
    return engine::Sprite::Create(texture, engine::Rect{0, 0, static_cast<float>(texture->width()),
                                                        static_cast<float>(texture->height())});
}
// Starts a new load of `reference`, releasing a load that was kept.
template <class T>
void StartLoad(engine::AsyncOperationHandle<T>& handle, const engine::AssetReference& reference) {
    // The old handle must be released before it is overwritten, since this member is what the
    // loader releases through.
    Addressables::Release(handle);
    handle = reference.template LoadAssetAsync<T>();
}

// The loaded asset once the handle is valid and done; none for a failed load.
template <class T>
std::shared_ptr<T> Loaded(const engine::AsyncOperationHandle<T>& handle) {
    // A failed load gives null, which clears the element's picture instead of leaving an old one.
    return handle.Status() == AsyncOperationStatus::Succeeded ? handle.Result() : nullptr;
}

// A handle without a load counts as settled, so a routine does not wait on for one that is gone.
// Validity is tested first, and IsDone is asked only of a valid handle.
template <class T>
bool Settled(const engine::AsyncOperationHandle<T>& h) {
    return !h.IsValid() || h.IsDone();
}
}  // namespace

// ImageLoader

void ImageLoader::OnEnable() { StartRoutine(LoadImageAsync()); }

void ImageLoader::OnDisable() {
    // With the flag off, picture and handle stay through the disable; the next enable releases
    // that handle in StartLoad.
    if (unloadOnDisable) UnloadSprite();
}

engine::Routine ImageLoader::LoadImageAsync() {
    // Without a usable address nothing starts, and the element keeps what it shows.
    if (!spriteReference.RuntimeKeyIsValid()) co_return;
    StartLoad(asyncOperationHandle, spriteReference);
    // The lambda reads the member at each check, not a copy, so it sees a handle released or
    // replaced meanwhile.
    co_yield engine::WaitUntil([&] { return Settled(asyncOperationHandle); });
    if (asyncOperationHandle.IsDone() && image) image->SetSprite(Loaded(asyncOperationHandle));
}

void ImageLoader::UnloadSprite() {
    if (!asyncOperationHandle.IsValid()) return;
    // The element lets go of the sprite before the release, so it does not go on showing an asset
    // the loader no longer holds.
    if (image) image->SetSprite(nullptr);
    Addressables::Release(asyncOperationHandle);
}

// RawImageLoader

void RawImageLoader::OnEnable() { StartRoutine(LoadTextureAsync()); }
void RawImageLoader::OnDisable() { UnloadTexture(); }
// Unloads here as well as on disable; UnloadTexture returns at once when no load is held.
void RawImageLoader::OnDestroy() { UnloadTexture(); }

engine::Routine RawImageLoader::LoadTextureAsync() {
    if (!textureReference.RuntimeKeyIsValid()) co_return;
    StartLoad(asyncOperationHandle, textureReference);
    co_yield engine::WaitUntil([&] { return Settled(asyncOperationHandle); });
    // The result is not checked for success here: WholeTexture turns a null texture into a null
    // sprite.
    if (asyncOperationHandle.IsValid() && image) image->SetSprite(WholeTexture(asyncOperationHandle.Result()));
}

void RawImageLoader::UnloadTexture() {
    if (!asyncOperationHandle.IsValid()) return;
    if (image) image->SetSprite(nullptr);
    Addressables::Release(asyncOperationHandle);
}

// SpriteLoader

void SpriteLoader::OnEnable() { StartRoutine(LoadSpriteAsync()); }
void SpriteLoader::OnDisable() { UnloadSprite(); }

engine::Routine SpriteLoader::LoadSpriteAsync() {
    if (!spriteReference.RuntimeKeyIsValid()) co_return;
    StartLoad(asyncOperationHandle, spriteReference);
    // Ends early when the load could not be started, leaving the renderer's sprite as it was.
    if (!asyncOperationHandle.IsValid()) co_return;
    co_yield engine::WaitUntil([&] { return Settled(asyncOperationHandle); });
    if (asyncOperationHandle.IsDone() && spriteRenderer) spriteRenderer->sprite = Loaded(asyncOperationHandle);
}

void SpriteLoader::UnloadSprite() {
    if (!asyncOperationHandle.IsValid()) return;
    if (spriteRenderer) spriteRenderer->sprite = nullptr;
    Addressables::Release(asyncOperationHandle);
}
