/*
 * Holds the shared state behind the address templates: registered makers, the label table, the
 * count of live handles and the operations waiting for the end of the frame. Loads ask the
 * registry first and fall back to the loaders at the bottom, which go through Resources. Location
 * look-ups are queued by DeferCompletion and answered by CompletePending, which the engine's
 * frame-end event calls. None of this state is locked.
 */
#include "engine/assets/Addressables.h"

#include <filesystem>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
// Goes up when an operation is made, failed ones included, and down only in Release; a handle
// merely dropped stays counted.
int g_live = 0;
// The type is part of the key, so one address can serve a texture and a sprite with separate
// makers.
std::map<std::pair<std::type_index, std::string>, std::function<std::shared_ptr<void>()>>& Registry() {
    static std::map<std::pair<std::type_index, std::string>, std::function<std::shared_ptr<void>()>> registry;
    return registry;
}
// A packaged file's path in the data folder: a leading "Assets/" is the folder itself.
std::string DataRelative(const std::string& address) {
    // The prefix is 7 characters long: "Assets/Audio/a.ogg" becomes "Audio/a.ogg", and any other
    // address passes unchanged.
    return address.rfind("Assets/", 0) == 0 ? address.substr(7) : address;
}

struct Labels {
    bool tableRead = false;
    std::map<std::string, std::vector<std::string>> table;
};
Labels& LabelState() {
    static Labels labels;
    return labels;
}

struct Deferred {
    std::shared_ptr<detail::AssetOperation> op;
    std::function<void(detail::AssetOperation&)> complete;
};
std::vector<Deferred>& Pending() {
    static std::vector<Deferred> pending;
    return pending;
}
Subscription& FrameEndSubscription() {
    static Subscription subscription;
    return subscription;
}
void CompletePending() {
    // The queue is emptied before anything runs, so an operation deferred by a callback waits for
    // the next frame end and cannot disturb this loop.
    std::vector<Deferred> now = std::move(Pending());
    Pending().clear();
    for (Deferred& d : now) {
        if (d.op->released) continue;  // given back before its answer: nothing to fill
        d.complete(*d.op);
        d.op->done = true;
        // done is already set, so an OnCompleted call made inside a callback runs at once and does
        // not grow this list. The released check is made before each callback, since an earlier
        // one may have released the handle.
        std::vector<std::function<void()>> callbacks = std::move(d.op->completed);
        d.op->completed.clear();
        for (auto& fn : callbacks)
            if (!d.op->released) fn();
    }
}
}  // namespace

namespace detail {
bool AddressExists(std::type_index type, const std::string& address, const std::vector<std::string>* extensions) {
    if (address.empty()) return false;
    if (RegisteredAsset(type, address)) return true;
    const std::string relative = DataRelative(address);
    if (extensions) {
        const std::string ext = std::filesystem::path(relative).extension().string();
        bool kind = false;
        for (const std::string& e : *extensions) kind = kind || e == ext;
        if (!kind) return false;
    }
    // With no extensions to try, only a file of exactly this name counts.
    auto file = Resources::Find(relative, {});
    return file.has_value();
}

// The reference points into the table, so ClearLabels and ReloadLabels end its life.
const std::vector<std::string>& LabelledAddresses(const std::string& label) {
    Labels& labels = LabelState();
    if (!labels.tableRead) {
        // Set before the read, so an absent table is not looked for again until ReloadLabels.
        labels.tableRead = true;
        if (auto text = Resources::LoadText("AssetLabels")) {
            std::istringstream lines(*text);
            std::string line;
            while (std::getline(lines, line)) {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                // The first tab splits the line: "ui<TAB>Icons/a.png" files "Icons/a.png" under
                // "ui". Blank lines, "#" lines and lines without a tab are skipped.
                const auto tab = line.find('\t');
                if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
                labels.table[line.substr(0, tab)].push_back(line.substr(tab + 1));
            }
        }
    }
    static const std::vector<std::string> none;
    auto it = labels.table.find(label);
    return it == labels.table.end() ? none : it->second;
}

void DeferCompletion(std::shared_ptr<AssetOperation> op, std::function<void(AssetOperation&)> complete) {
    Pending().push_back({std::move(op), std::move(complete)});
    // Subscribed at the first deferral and kept, so later ones add no second call per frame.
    if (!FrameEndSubscription().Connected()) FrameEndSubscription() = Engine::onFrameEnd.Subscribe(CompletePending);
}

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

void Addressables::AddLabel(const std::string& label, const std::string& address) {
    detail::LabelledAddresses(label);  // the packaged table first, so it does not replace these later
    LabelState().table[label].push_back(address);
}

void Addressables::ClearLabels() {
    LabelState() = Labels{};
    // Marks the table as read, which keeps the next look-up from loading the packaged labels
    // again.
    LabelState().tableRead = true;
}

void Addressables::ReloadLabels() { LabelState() = Labels{}; }

int Addressables::LiveHandleCount() { return g_live; }

std::shared_ptr<Texture2D> AddressableLoader<Texture2D>::Load(const std::string& address) {
    return Resources::LoadTexture(address);
}

std::shared_ptr<Sprite> AddressableLoader<Sprite>::Load(const std::string& address) {
    auto texture = Resources::LoadTexture(address);
    // A null result reaches Hold, which turns it into a failed handle.
    if (!texture) return nullptr;
    auto sprite = Sprite::Create(texture, Rect{0, 0, static_cast<float>(texture->width()),
                                               static_cast<float>(texture->height())});
    sprite->name = address;
    return sprite;
}

std::shared_ptr<AudioClip> AddressableLoader<AudioClip>::Load(const std::string& address) {
    return Resources::LoadAudioClip(DataRelative(address));
}

}  // namespace engine
