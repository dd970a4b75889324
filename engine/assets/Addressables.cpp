#include "engine/assets/Addressables.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
int g_live = 0;
std::map<std::pair<std::type_index, std::string>, std::function<std::shared_ptr<void>()>>& Registry() {
    static std::map<std::pair<std::type_index, std::string>, std::function<std::shared_ptr<void>()>> registry;
    return registry;
}
}  // namespace

namespace detail {
void CountOperation(int delta) { g_live += delta; }

const std::function<std::shared_ptr<void>()>* RegisteredAsset(std::type_index type, const std::string& address) {
    auto it = Registry().find({type, address});
    return it == Registry().end() ? nullptr : &it->second;
}

void RegisterAsset(std::type_index type, const std::string& address, std::function<std::shared_ptr<void>()> make) {
    Registry()[{type, address}] = std::move(make);
}
}  // namespace detail

void Addressables::ClearRegistered() { Registry().clear(); }

int Addressables::LiveHandleCount() { return g_live; }

std::shared_ptr<Texture2D> AddressableLoader<Texture2D>::Load(const std::string& address) {
    return Resources::LoadTexture(address);
}

std::shared_ptr<Sprite> AddressableLoader<Sprite>::Load(const std::string& address) {
    auto texture = Resources::LoadTexture(address);
    if (!texture) return nullptr;
    auto sprite = Sprite::Create(texture, Rect{0, 0, static_cast<float>(texture->width()),
                                               static_cast<float>(texture->height())});
    sprite->name = address;
    return sprite;
}

std::shared_ptr<AudioClip> AddressableLoader<AudioClip>::Load(const std::string& address) {
    return Resources::LoadAudioClip(address);
}

}  // namespace engine
