#pragma once
// The weather ambience on the audio manager's weather source: a label chosen
// from the current hour of the forecast, the label's clips looked up and
// loaded, one of them cross-faded in. Holds at most one label's clips.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class WeatherForecast;

class WeatherSound {
public:
    static constexpr const char* lightWindLabel = "Light_Wind";
    static constexpr const char* mediumWindLabel = "Medium_Wind";
    static constexpr const char* strongWindLabel = "Strong_Wind";
    static constexpr const char* lightRainLabel = "Light_Rain";
    static constexpr const char* mediumRainLabel = "Medium_Rain";
    static constexpr const char* strongRainLabel = "Strong_Rain";
    static constexpr const char* stormLabel = "Storm";

    // crossFade hands a clip to the source (the audio manager's cross-fade);
    // startRoutine runs the label load on the owner's object.
    WeatherSound(engine::AudioSource& audioSource,
                 std::function<void(engine::AudioSource&, std::shared_ptr<engine::AudioClip>)> crossFade,
                 std::function<void(engine::Routine)> startRoutine);
    ~WeatherSound();

    engine::AudioSource& audioSource;
    std::optional<std::string> currentWeatherClipsLabel;
    engine::AsyncOperationHandle<engine::ResourceLocations> loadingLabelHandle;
    std::vector<engine::AsyncOperationHandle<engine::AudioClip>> loadingSoundsHandles;
    bool isLoadingSound = false;

    // The label of an hour ("" for none), first match wins.
    static std::string Label(const WeatherForecast& forecast, int hour);

    // The weather-time handler: reads the current game's forecast.
    void UpdateSounds(int hour);
    void PlaySound(int hour) { UpdateSounds(hour); }
    void SelectSoundToPlay(const WeatherForecast& forecast, int hour);
    void ReleaseHandles();
    void ToggleMute();

    // Draws 0..n-1 (tests replace it).
    std::function<int(int)> randomIndex;

private:
    engine::Routine TryToPlayWeatherSound(std::string label);
    // Ends a load and starts the label asked for meanwhile, if any.
    void LoadEnded();

    std::optional<std::string> pendingLabel_;

    std::function<void(engine::AudioSource&, std::shared_ptr<engine::AudioClip>)> crossFade_;
    std::function<void(engine::Routine)> startRoutine_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
