/*
 * Loads audio clips by key and counts how often each key is held, so that its loads are released
 * together after the last hold ends. GetAsync asks the loader for a location, loads the first one
 * and records the load under the key; UnloadAudioClip takes one hold back. The loader keeps the
 * asset handles and gives out only ids. The packaged catalogue is a separate list, searched by
 * GetAll and not consulted by GetAsync.
 */
#include "ui/duty/radio/AudioLibrary.h"

#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace {
// Wraps a value that is already known in a finished task, so the loader can do its work directly
// behind an asynchronous interface.
template <class T>
AsyncTask<T> Completed(T value) {
    AsyncTaskSource<T> source;
    source.SetResult(std::move(value));
    return source.Task();
}
}  // namespace

AsyncTask<std::vector<std::string>> AddressablesAudioClipLoader::FindLocations(const std::string& key) {
    std::vector<std::string> locations;
    // The location is the key itself, without the extension that matched, and there is at most
    // one.
    if (!key.empty() && (engine::detail::RegisteredAsset(typeid(engine::AudioClip), key) ||
                         engine::Resources::Find(key, {".ogg", ".wav", ".mp3"})))
        locations.push_back(key);
    return Completed(std::move(locations));
}

AsyncTask<AudioClipLoad> AddressablesAudioClipLoader::LoadClip(const std::string& location) {
    engine::AsyncOperationHandle<engine::AudioClip> handle =
        engine::Addressables::LoadAssetAsync<engine::AudioClip>(location);
    AudioClipLoad load;
    load.clip = handle.Result();
    if (handle.IsValid()) {
        // The id is the caller's only way back to the handle. A load without a valid handle gets
        // none, and Release then finds nothing to do.
        load.id = nextId_++;
        handles_.emplace(load.id, handle);
    }
    return Completed(std::move(load));
}

bool AddressablesAudioClipLoader::IsValid(const AudioClipLoad& load) const {
    auto found = handles_.find(load.id);
    return found != handles_.end() && found->second.IsValid();
}

void AddressablesAudioClipLoader::Release(const AudioClipLoad& load) {
    auto found = handles_.find(load.id);
    if (found == handles_.end()) return;
    engine::Addressables::Release(found->second);
    // Erasing the entry makes a second Release of the same load a no-op.
    handles_.erase(found);
}

AudioLibrary::AudioLibrary(std::shared_ptr<IAudioClipLoader> loader)
    : listAudio(PackagedCatalogue()), loader_(std::move(loader)), soundHandles_(std::make_shared<std::map<std::string, Held>>()) {}

std::vector<AudioLibrary::StringToAuio> AudioLibrary::PackagedCatalogue() {
    std::vector<StringToAuio> out;
    auto text = engine::Resources::LoadText("Audio/AudioLibrary");
    if (!text) return out;
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        // Lines with Windows endings keep a carriage return after getline, which would become part
        // of the asset reference.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        // Splits at the first tab: "door", a tab and "clips/door" give the path "door" and the
        // reference "clips/door".
        out.push_back({line.substr(0, tab), engine::AssetReference{line.substr(tab + 1)}});
    }
    return out;
}

AsyncTask<std::shared_ptr<engine::AudioClip>> AudioLibrary::GetAsync(const std::string& key) {
    auto result = std::make_shared<AsyncTaskSource<std::shared_ptr<engine::AudioClip>>>();
    std::shared_ptr<IAudioClipLoader> loader = loader_;
    // The callbacks hold the loader and only a weak link to the table, never the library itself,
    // so a request may finish after the library is destroyed.
    std::weak_ptr<std::map<std::string, Held>> handles = soundHandles_;
    auto fail = [result](const std::exception_ptr& error) { result->SetException(error); };
    AsyncTask<std::vector<std::string>> found;
    try {
        found = loader->FindLocations(key);
    } catch (...) {
        fail(std::current_exception());
        return result->Task();
    }
    // Capturing by value copies the key too, which the callbacks need after the caller's string is
    // gone.
    found.OnCompleted([=] {
        if (found.IsFaulted() || found.IsCanceled()) {
            fail(found.FirstError() ? found.FirstError() : std::make_exception_ptr(TaskCanceledException()));
            return;
        }
        const std::vector<std::string>& locations = found.Result();
        if (locations.empty()) {
            engine::Log::Info("Audio library don't contain " + key);
            // An unknown key is a normal result with a null clip; only errors and cancellations
            // fault the task.
            result->SetResult(nullptr);
            return;
        }
        AsyncTask<AudioClipLoad> loading;
        try {
            loading = loader->LoadClip(locations.front());
        } catch (...) {
            fail(std::current_exception());
            return;
        }
        loading.OnCompleted([=] {
            if (loading.IsFaulted() || loading.IsCanceled()) {
                fail(loading.FirstError() ? loading.FirstError() : std::make_exception_ptr(TaskCanceledException()));
                return;
            }
            const AudioClipLoad& load = loading.Result();
            if (load.clip) {
                if (auto table = handles.lock()) {
                    // Every successful request adds a hold and its own load, even for a key
                    // already held. A null clip adds none, so it must not be matched by an
                    // UnloadAudioClip.
                    Held& held = (*table)[key];
                    ++held.holds;
                    held.loads.push_back(load);
                } else {
                    loader->Release(load);  // the library is gone: nobody could give it back
                }
            } else if (load.id != 0) {
                loader->Release(load);
            }
            result->SetResult(load.clip);
        });
    });
    return result->Task();
}

void AudioLibrary::UnloadAudioClip(const std::string& key) {
    auto found = soundHandles_->find(key);
    if (found == soundHandles_->end()) return;
    // After two requests for a key, the first unload lowers holds from 2 to 1 and releases
    // nothing; the second reaches 0 and releases both loads.
    if (--found->second.holds > 0) return;
    for (const AudioClipLoad& load : found->second.loads)
        if (loader_->IsValid(load)) loader_->Release(load);
    soundHandles_->erase(found);
}

std::vector<engine::AssetReference> AudioLibrary::GetAll(const std::string& prefix) const {
    std::vector<engine::AssetReference> out;
    for (const StringToAuio& entry : listAudio)
        if (entry.path.rfind(prefix, 0) == 0) out.push_back(entry.audioClipReference);
    if (out.empty()) engine::Log::Warning("getAll return 0 sounds");
    return out;
}

int AudioLibrary::Holds(const std::string& key) const {
    auto found = soundHandles_->find(key);
    return found == soundHandles_->end() ? 0 : found->second.holds;
}
