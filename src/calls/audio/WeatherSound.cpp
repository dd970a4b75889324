/*
 * Turns an hour of the forecast into a label and the label into a sounding clip. UpdateSounds
 * passes the forecast to SelectSoundToPlay, which stops the source on a calm hour or starts
 * TryToPlayWeatherSound; that routine looks up the label's clips, loads them one by one and
 * cross-fades to one of them. isLoadingSound keeps hours that come during a load from starting a
 * second one, and LoadEnded must close each load that finishes so that a waiting label gets its
 * turn.
 */
#include "calls/audio/WeatherSound.h"

#include <random>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {
int DefaultRandomIndex(int n) {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, n - 1)(random);
}
// An hour outside the series reads as 0 or false, so an hour beyond the forecast counts as calm.
template <class T>
T At(const std::vector<T>& series, int hour) {
    return hour >= 0 && static_cast<std::size_t>(hour) < series.size() ? series[static_cast<std::size_t>(hour)] : T{};
}
}  // namespace

WeatherSound::WeatherSound(engine::AudioSource& source,
                           std::function<void(engine::AudioSource&, std::shared_ptr<engine::AudioClip>)> crossFade,
                           std::function<void(engine::Routine)> startRoutine)
    : audioSource(source),
      randomIndex(DefaultRandomIndex),
      crossFade_(std::move(crossFade)),
      startRoutine_(std::move(startRoutine)) {}

WeatherSound::~WeatherSound() {
    *alive_ = false;
    ReleaseHandles();
}

std::string WeatherSound::Label(const WeatherForecast& forecast, int hour) {
    const float wind = At(forecast.windSpeed, hour);
    const float rain = At(forecast.precipitation, hour);
    const bool storm = At(forecast.storm, hour);
    // The order decides between rain and wind, and the limits are strict. Without a storm, rain 12
    // and wind 20 give strong rain; rain 3 and wind 12 fail both rain limits and give medium wind;
    // rain of exactly 10 is still medium if wind is 15 or less.
    if (rain > 0 && storm && wind > 0) return stormLabel;
    // This flag belongs to the whole forecast, so it settles each hour that is not a storm,
    // whatever its figures.
    if (forecast.changeRainToSnow) return mediumWindLabel;
    if (rain > 10) return strongRainLabel;
    if (wind > 15) return strongWindLabel;
    if (rain > 5) return mediumRainLabel;
    if (wind > 10) return mediumWindLabel;
    if (rain > 0) return lightRainLabel;
    if (wind > 5) return lightWindLabel;
    return "";
}

void WeatherSound::UpdateSounds(int hour) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Without a game or a forecast the source is left as it is.
    if (!game || !game->weatherData) return;
    SelectSoundToPlay(*game->weatherData, hour);
}

void WeatherSound::SelectSoundToPlay(const WeatherForecast& forecast, int hour) {
    const float wind = At(forecast.windSpeed, hour);
    const float rain = At(forecast.precipitation, hour);
    const std::string label = Label(forecast, hour);
    if (wind <= 0 && rain <= 0) {
        audioSource.clip.reset();
        audioSource.Stop();
        // A calm hour forgets the label, so the same weather coming back is heard again.
        currentWeatherClipsLabel.reset();
        pendingLabel_.reset();
        return;
    }
    // Wind of 3 without rain is neither calm nor strong enough for a label, so whatever is playing
    // goes on.
    if (label.empty()) {
        engine::Log::Info("no sounds for weather");
        return;
    }
    // An hour that changes the weather while a clip still loads is not lost:
    // its label plays once the load ends.
    if (isLoadingSound) {
        // Only the latest label waits; a further hour during the same load overwrites it.
        pendingLabel_ = label;
        return;
    }
    startRoutine_(TryToPlayWeatherSound(label));
}

void WeatherSound::LoadEnded() {
    isLoadingSound = false;
    if (!pendingLabel_) return;
    const std::string next = *pendingLabel_;
    // Cleared before the start, because the routine started below can itself come back to
    // LoadEnded.
    pendingLabel_.reset();
    if (currentWeatherClipsLabel != next) startRoutine_(TryToPlayWeatherSound(next));
}

engine::Routine WeatherSound::TryToPlayWeatherSound(std::string label) {
    std::shared_ptr<bool> alive = alive_;
    isLoadingSound = true;
    if (currentWeatherClipsLabel && *currentWeatherClipsLabel == label) {
        LoadEnded();
        co_return;
    }
    // The clip still sounding keeps its own reference until the cross-fade
    // below replaces it.
    ReleaseHandles();
    // Set before the lookup, so a label that turns out to have no clips also counts as current and
    // is not looked up again until another label or a calm hour replaces it.
    currentWeatherClipsLabel = label;
    engine::Log::Info("Weather sound " + label);
    loadingLabelHandle = engine::Addressables::LoadResourceLocationsAsync<engine::AudioClip>(label);
    while (*alive && loadingLabelHandle.IsValid() && !loadingLabelHandle.IsDone()) co_yield nullptr;
    // Nothing to release here: the handles are members, and the destructor has already given them
    // back.
    if (!*alive) co_return;
    std::shared_ptr<engine::ResourceLocations> locations;
    // The shared pointer keeps the list of locations usable after its handle is released on the
    // next line.
    if (loadingLabelHandle.Status() == engine::AsyncOperationStatus::Succeeded) locations = loadingLabelHandle.Result();
    engine::Addressables::Release(loadingLabelHandle);
    if (!locations || locations->empty()) {
        LoadEnded();
        co_return;
    }
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (const std::string& location : *locations) {
        engine::AsyncOperationHandle<engine::AudioClip> handle =
            engine::Addressables::LoadAssetAsync<engine::AudioClip>(location);
        // Stored before the wait, so that ReleaseHandles can reach a load that is still under way.
        loadingSoundsHandles.push_back(handle);
        while (*alive && handle.IsValid() && !handle.IsDone()) co_yield nullptr;
        if (!*alive) co_return;
        if (handle.Result()) clips.push_back(handle.Result());
    }
    // The clips that were not drawn stay loaded as well, until the next label or the destructor
    // releases them.
    if (!clips.empty()) crossFade_(audioSource, clips[static_cast<std::size_t>(randomIndex(static_cast<int>(clips.size())))]);
    LoadEnded();
}

void WeatherSound::ReleaseHandles() {
    engine::Addressables::Release(loadingLabelHandle);
    for (auto& handle : loadingSoundsHandles) engine::Addressables::Release(handle);
    loadingSoundsHandles.clear();
}

void WeatherSound::ToggleMute() { audioSource.SetMute(!audioSource.mute()); }
