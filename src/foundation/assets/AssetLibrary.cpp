/*
 * Builds the interface's sprites from the packaged file index and answers lookups by name. Main
 * finds the kept instance or creates a host object for it, and LoadPackaged then fills the tables
 * folder by folder through PicturesIn. A sprite's name, taken from its file, is the key that the
 * lookups compare.
 */
#include "foundation/assets/AssetLibrary.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "foundation/assets/TmpTextResorces.h"

namespace {
// The sprite covers the whole texture; a missing texture gives none, which lets callers skip it.
std::shared_ptr<engine::Sprite> Named(std::shared_ptr<engine::Texture2D> texture, std::string name) {
    if (!texture) return nullptr;
    auto sprite = engine::Sprite::Create(
        texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    sprite->name = std::move(name);
    return sprite;
}

// Every PNG picture directly in the folder, named by its file name without
// extension, in index order.
std::vector<std::shared_ptr<engine::Sprite>> PicturesIn(const std::string& folder) {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    const std::string prefix = TmpTextResorces::ToIndexForm(folder);
    for (const std::string& file : TmpTextResorces::Get().HelpGetFiles(folder)) {
        // Index entries carry the folder in index form, so that form's length is cut off to leave
        // the path below the folder.
        std::string rest = file.substr(prefix.size());
        // A remaining backslash means a subfolder. The size test also rejects a file called just
        // ".png", whose name would be empty.
        if (rest.find('\\') != std::string::npos || rest.size() <= 4 || rest.compare(rest.size() - 4, 4, ".png") != 0)
            continue;
        // "car.png" becomes "car", which serves both as the end of the resource path and as the
        // sprite's name.
        rest.resize(rest.size() - 4);
        if (auto sprite = Named(engine::Resources::LoadTexture(folder + rest), rest)) out.push_back(sprite);
    }
    return out;
}

// Exact, case-sensitive match; empty entries are skipped and the first match wins.
std::shared_ptr<engine::Sprite> ByName(const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                       const std::string& name) {
    auto it = std::find_if(sprites.begin(), sprites.end(), [&](const auto& s) { return s && s->name == name; });
    return it == sprites.end() ? nullptr : *it;
}
}  // namespace

std::shared_ptr<engine::Sprite> MailIconLibrary::GetMailIconById(const std::string& id) const {
    return ByName(customMailIcons, id);
}

AssetLibrary& AssetLibrary::Main() {
    if (AssetLibrary* library = instance()) return *library;
    engine::Handle<engine::GameObject> host = engine::GameObject::Create("AssetLibrary");
    engine::DontDestroyOnLoad(host);
    return *host->AddComponent<AssetLibrary>();
}

void AssetLibrary::InitializeSingleton() { LoadPackaged(); }

void AssetLibrary::LoadPackaged() {
    // Each table is emptied or replaced before filling, so loading again does not double the
    // entries.
    stringToSprite.list.clear();
    for (auto& sprite : PicturesIn(kSharedFolder)) stringToSprite.list.push_back({sprite->name, std::move(sprite)});
    stringToSprite.Rebuild();
    mailIconLibrary.customMailIcons = PicturesIn(kMailIconsFolder);
    mailIconLibrary.background = Named(engine::Resources::LoadTexture(kMailBackground), "background");
    mailSprites = PicturesIn(kVehiclesFolder);
    for (auto& sprite : PicturesIn(kEquipmentFolder)) mailSprites.push_back(std::move(sprite));
}

std::shared_ptr<engine::Sprite> AssetLibrary::GetSprite(const std::string& name) const {
    // Asks first whether the name is there, so an unknown name gives none without reaching the
    // table's own GetSprite.
    return stringToSprite.SpriteContains(name) ? stringToSprite.GetSprite(name) : nullptr;
}

bool AssetLibrary::HasMailSprite(const std::string& name) const { return ByName(mailSprites, name) != nullptr; }
