/*
 * Fills the incident panel's hint tags and keeps them in step with the shown scene. The provider
 * loads the pictures, then its Init maps hint types to them, so LoadPackaged has to come before
 * the list's Init. SetHints with a scene's hints draws them at once and subscribes to their
 * changes; an update reads the list again and redraws the tags from the start.
 */
#include "ui/duty/scenes/SceneHints.h"

#include "engine/assets/Addressables.h"
#include "engine/render/Texture.h"
#include "engine/log/Log.h"

// The position is the hint type's number, as Init casts the index to HintType: "bigFire" at index
// 2 belongs to type 2. Inserting a name in the middle shifts the types after it.
const std::vector<std::string>& SceneHintIconsProvider::HintNames() {
    static const std::vector<std::string> names = {"armed",  "arrest", "bigFire",  "bigTech",  "bomb",
                                                   "chase",  "dead",   "doctor",   "fire",     "fireUnit",
                                                   "ladder", "medic",  "police",   "roadBlock", "search",
                                                   "tech",   "urgent", "snowTech", "infected"};
    return names;
}

void SceneHintIconsProvider::LoadPackaged() {
    sprites.clear();
    for (const std::string& name : HintNames())
        if (auto sprite = engine::AddressableLoader<engine::Sprite>::Load(kFolder + name)) {
            // Named by the bare name, which is what GetSprite compares. A picture that fails to
            // load is left out here and reported when Init looks for it.
            sprite->name = name;
            sprites.push_back(sprite);
        }
}

void SceneHintIconsProvider::Init() {
    icons.clear();
    const auto& names = HintNames();
    // A missing picture stores the default icon as it is now, so the default should be set before
    // Init.
    for (std::size_t i = 0; i < names.size(); ++i) icons[static_cast<HintType>(i)] = GetSprite(names[i]);
}

std::shared_ptr<engine::Sprite> SceneHintIconsProvider::GetSprite(const std::string& name) const {
    for (const auto& s : sprites)
        if (s && s->name == name) return s;
    engine::Log::Error("missing hint sprite using default name = " + name);
    return defaultHintIcon;
}

std::shared_ptr<engine::Sprite> SceneHintIconsProvider::GetSprite(HintType type) const {
    auto found = icons.find(type);
    // A type without an entry, or with a null one, takes the current default icon without logging.
    return found != icons.end() && found->second ? found->second : defaultHintIcon;
}

void SceneHintTag::SetTag(const HintDetails& hint, const SceneHintIconsProvider& provider) {
    Show();
    if (text) text->SetText(hint.description);
    if (icon) icon->SetSprite(provider.GetSprite(hint.type));
}

void SceneHintsList::Init() {
    HideTags();
    iconsProvider.Init();
}

void SceneHintsList::HideTags() {
    for (auto& tag : tags) tag.Hide();
}

void SceneHintsList::SetHints(SceneHints* hints) {
    // The former scene's updates are cut off first, or they would go on redrawing these tags. The
    // new handler captures this, so the list must stay at its address while subscribed.
    updated_.Disconnect();
    if (hints) {
        updated_ = hints->updateShowInfo.Subscribe([this] {
            if (!lastSceneHints) {
                engine::Log::Error("lastSceneHints==null why????");
                return;
            }
            // Reads the member, not the argument, so the pointer kept in lastSceneHints must stay
            // valid as long as updates can arrive; the list does not own it.
            SetHints(lastSceneHints->Hints());
        });
        SetHints(hints->Hints());
    }
    lastSceneHints = hints;
}

void SceneHintsList::SetHints(const std::vector<HintDetails>& hints) {
    HideTags();
    // Hints beyond the number of tags are not shown.
    for (std::size_t i = 0; i < hints.size() && i < tags.size(); ++i) {
        tags[i].SetTag(hints[i], iconsProvider);
        // SetTag has already shown the tag, so a hint not meant for display is hidden again but
        // keeps its slot: with the second of three hints hidden, tags 0 and 2 are seen.
        if (hints[i].showInHint)
            tags[i].Show();
        else
            tags[i].Hide();
    }
}
