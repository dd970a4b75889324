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
};
void CountOperation(int delta);
const std::function<std::shared_ptr<void>()>* RegisteredAsset(std::type_index type, const std::string& address);
void RegisterAsset(std::type_index type, const std::string& address, std::function<std::shared_ptr<void>()> make);
}  // namespace detail

template <class T>
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    // Refers to an operation that has not been released.
    bool IsValid() const { return op_ && !op_->released; }
    bool IsDone() const { return IsValid() && op_->done; }
    AsyncOperationStatus Status() const { return IsValid() ? op_->status : AsyncOperationStatus::None; }
    std::shared_ptr<T> Result() const { return IsValid() ? std::static_pointer_cast<T>(op_->result) : nullptr; }

private:
    friend class Addressables;
    std::shared_ptr<detail::AssetOperation> op_;
};

class Addressables {
public:
    template <class T>
    static AsyncOperationHandle<T> LoadAssetAsync(const std::string& address) {
        AsyncOperationHandle<T> handle;
        handle.op_ = std::make_shared<detail::AssetOperation>();
        detail::CountOperation(+1);
        std::shared_ptr<T> asset;
        if (auto* make = detail::RegisteredAsset(typeid(T), address))
            asset = std::static_pointer_cast<T>((*make)());
        else
            asset = AddressableLoader<T>::Load(address);
        handle.op_->result = asset;
        handle.op_->status = asset ? AsyncOperationStatus::Succeeded : AsyncOperationStatus::Failed;
        handle.op_->done = true;
        return handle;
    }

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
class Sprite;
class AudioClip;

template <>
struct AddressableLoader<Texture2D> {
    static std::shared_ptr<Texture2D> Load(const std::string& address);
};
// A sprite covering a whole picture.
template <>
struct AddressableLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(const std::string& address);
};
template <>
struct AddressableLoader<AudioClip> {
    static std::shared_ptr<AudioClip> Load(const std::string& address);
};

}  // namespace engine
