#pragma once
// Assets loaded by address with handles that are waited for and released.
// An address is a resource path of the packaged data folder (see Resources),
// unless an asset was registered under it (built-in assets, test doubles).
// The asset stays referenced by its handle until the handle is released.
//
// The kind T must have an AddressableLoader<T> specialisation that loads it
// from an address (this header gives them for textures, sprites and sound
// clips; the video layer gives one for video clips).
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

template <class T>
struct AddressableLoader;  // static std::shared_ptr<T> Load(const std::string& address)

enum class AsyncOperationStatus { None, Succeeded, Failed };

namespace detail {
struct AssetOperation {
    std::shared_ptr<void> result;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool done = false;
    bool released = false;
    std::vector<std::function<void()>> completed;
};
void CountOperation(int delta);
const std::function<std::shared_ptr<void>()>* RegisteredAsset(std::type_index type, const std::string& address);
void RegisterAsset(std::type_index type, const std::string& address, std::function<std::shared_ptr<void>()> make);
// Whether an asset of the kind is at the address: registered under it, or a
// packaged file of one of the kind's extensions (all kinds when null).
bool AddressExists(std::type_index type, const std::string& address, const std::vector<std::string>* extensions);
const std::vector<std::string>& LabelledAddresses(const std::string& label);
// Operations answered at the end of the current frame.
void DeferCompletion(std::shared_ptr<AssetOperation> op, std::function<void(AssetOperation&)> complete);
}  // namespace detail

// The file extensions of an asset kind (empty: any file).
template <class T>
struct AddressableKind {
    static const std::vector<std::string>* Extensions() { return nullptr; }
};

// The addresses a location look-up found.
using ResourceLocations = std::vector<std::string>;
enum class MergeMode { Union };

template <class T>
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    // Refers to an operation that has not been released.
    bool IsValid() const { return op_ && !op_->released; }
    bool IsDone() const { return IsValid() && op_->done; }
    AsyncOperationStatus Status() const { return IsValid() ? op_->status : AsyncOperationStatus::None; }
    std::shared_ptr<T> Result() const { return IsValid() ? std::static_pointer_cast<T>(op_->result) : nullptr; }
    // Called once the answer is there (at once when it already is); never
    // for a handle released before its answer.
    void OnCompleted(std::function<void()> fn) const {
        if (!IsValid()) return;
        if (op_->done) fn();
        else op_->completed.push_back(std::move(fn));
    }

private:
    friend class Addressables;
    std::shared_ptr<detail::AssetOperation> op_;
};

class Addressables {
public:
    template <class T>
    static AsyncOperationHandle<T> LoadAssetAsync(const std::string& address) {
        std::shared_ptr<T> asset;
        if (auto* make = detail::RegisteredAsset(typeid(T), address))
            asset = std::static_pointer_cast<T>((*make)());
        else
            asset = AddressableLoader<T>::Load(address);
        return Hold(std::move(asset));
    }
    // A handle on an asset already in memory (a caller's own cache of loads),
    // answered at once and released as any other; failed for null.
    template <class T>
    static AsyncOperationHandle<T> Hold(std::shared_ptr<T> asset) {
        AsyncOperationHandle<T> handle;
        handle.op_ = std::make_shared<detail::AssetOperation>();
        detail::CountOperation(+1);
        handle.op_->status = asset ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
        handle.op_->result = std::move(asset);
        handle.op_->done = true;
        return handle;
    }

    // The locations of every address that holds an asset of kind T, in the
    // order given, each once (their union); answered at the end of the frame.
    template <class T>
    static AsyncOperationHandle<ResourceLocations> LoadResourceLocationsAsync(std::vector<std::string> addresses,
                                                                              MergeMode /*mode*/ = MergeMode::Union) {
        return StartLocations([addresses = std::move(addresses)] { return Locate<T>(addresses); });
    }
    // The locations of the assets of kind T that carry the label (the
    // packaged label table, or labels set in code); answered at the end of
    // the frame. A label that no asset carries fails.
    template <class T>
    static AsyncOperationHandle<ResourceLocations> LoadResourceLocationsAsync(const std::string& label) {
        return StartLocations([label] { return Locate<T>(detail::LabelledAddresses(label)); }, true);
    }
    // The same union at once, for callers that cannot wait a frame.
    template <class T>
    static ResourceLocations Locate(const std::vector<std::string>& addresses) {
        ResourceLocations out;
        for (const std::string& address : addresses) {
            bool seen = false;
            for (const std::string& o : out) seen = seen || o == address;
            if (!seen && detail::AddressExists(typeid(T), address, AddressableKind<T>::Extensions()))
                out.push_back(address);
        }
        return out;
    }
    // The label table: "AssetLabels.txt" in the packaged data folder, one
    // "label<TAB>address" a line, read at the first look-up by label. Labels
    // set here (tests, content made in code) come on top.
    static void AddLabel(const std::string& label, const std::string& address);
    // No label at all, not even the table's (tests that set their own).
    static void ClearLabels();
    // The table is read again at the next look-up by label.
    static void ReloadLabels();

    // Drops the handle's reference to the asset; every copy of the handle is
    // then invalid. Releasing an invalid handle does nothing.
    template <class T>
    static void Release(AsyncOperationHandle<T>& handle) {
        if (!handle.IsValid()) return;
        handle.op_->released = true;
        handle.op_->result.reset();
        handle.op_.reset();
        detail::CountOperation(-1);
    }

    // Loads of `address` as T are answered by `make` from now on.
    template <class T>
    static void Register(const std::string& address, std::function<std::shared_ptr<T>()> make) {
        detail::RegisterAsset(typeid(T), address, [make = std::move(make)]() -> std::shared_ptr<void> { return make(); });
    }
    static void ClearRegistered();

    // Handles loaded and not yet released.
    static int LiveHandleCount();

private:
    static AsyncOperationHandle<ResourceLocations> StartLocations(std::function<ResourceLocations()> find,
                                                                 bool failWhenEmpty = false) {
        AsyncOperationHandle<ResourceLocations> handle;
        handle.op_ = std::make_shared<detail::AssetOperation>();
        detail::CountOperation(+1);
        detail::DeferCompletion(handle.op_, [find = std::move(find), failWhenEmpty](detail::AssetOperation& op) {
            auto found = std::make_shared<ResourceLocations>(find());
            const bool failed = failWhenEmpty && found->empty();
            op.result = failed ? nullptr : found;
            op.status = failed ? AsyncOperationStatus::Failed : AsyncOperationStatus::Succeeded;
        });
        return handle;
    }
};

// An asset address stored with a scene object.
struct AssetReference {
    std::string address;
    bool RuntimeKeyIsValid() const { return !address.empty(); }
    template <class T>
    AsyncOperationHandle<T> LoadAssetAsync() const {
        return Addressables::LoadAssetAsync<T>(address);
    }
};

class Texture2D;
class RenderTexture;
class Sprite;
class AudioClip;

template <>
struct AddressableLoader<Texture2D> {
    static std::shared_ptr<Texture2D> Load(const std::string& address);
};
// Render targets are made by code and registered under their address (a
// camera and the surface showing its picture meet there); no file holds one,
// so an address nobody registered fails.
template <>
struct AddressableLoader<RenderTexture> {
    static std::shared_ptr<RenderTexture> Load(const std::string&) { return nullptr; }
};
// A sprite covering a whole picture.
template <>
struct AddressableLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(const std::string& address);
};
template <>
struct AddressableKind<AudioClip> {
    static const std::vector<std::string>* Extensions() {
        static const std::vector<std::string> kinds = {".ogg", ".wav", ".mp3"};
        return &kinds;
    }
};
// "Assets/..." addresses name the packaged data folder's files.
template <>
struct AddressableLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const std::string& address);
};

}  // namespace engine
