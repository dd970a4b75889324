#pragma once
// The game's own timeline tracks: destroying an object at the start,
// typing a text out letter by letter, shaking an object, and the plain
// ones the cut-scenes need beside them (an animated float, an object
// switched on for a clip's time, sounds).
#include <array>
#include <memory>
#include <string>

#include "app/config/events/EventConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "services/timeline/Timeline.h"

// Makes the track types known to TimelineAsset::FromJson (once).
void RegisterGameTrackTypes();

// ---- destroy ------------------------------------------------------------------------

class DestroyObjAsset : public ClipAsset {
public:
    // The name of the object to destroy, resolved through the player's references.
    std::string owner;
    void DestroyOwner(PlayableDirector& director) const;
    std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& director) override;
};

// Destroys its clip's owner when the graph starts, whatever the clip's time.
class DestroyObjBehaviour : public PlayableBehaviour {
public:
    std::function<void()> OnStart;
    void OnGraphStart() override {
        if (OnStart) OnStart();
    }
};

class DestroyObjTrack : public TrackAsset {};

// ---- typed text ---------------------------------------------------------------------

class DisplayTextProAsset : public ClipAsset {
public:
    std::string leTextKey;
    float displayFraction = 1;
    bool clearText = false;
    std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& director) override;
};

class DisplayTextProBehaviour : public PlayableBehaviour {
public:
    std::string leTextKey;
    float displayFraction = 1;
    bool clearText = false;
    std::weak_ptr<engine::Text> textPro;
    bool firstFramePlayed = false;
    std::string text;

    // The first `share` of the text, in characters, rounded half to even.
    static std::string Typed(const std::string& text, double share);

    void ProcessFrame(const ClipInfo& info, const TimelineBinding& binding) override;
    void OnBehaviourPause(const ClipInfo& info) override;
};

class DisplayTextProTrack : public TrackAsset {
public:
    BindingType bindingType() const override { return BindingType::Text; }
};

// ---- shake ----------------------------------------------------------------------------

class ShakeGameCameraAsset : public ClipAsset {
public:
    float strength = 1;
    ScreenShakeMode mode = ScreenShakeMode::CONSTANT;
    std::string shakeObject;  // an exposed reference of the player
    std::array<float, 3> shakeAmplitude{1, 1, 1};
    std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& director) override;
};

class ShakeGameCameraBehaviour : public PlayableBehaviour {
public:
    float strength = 1;
    ScreenShakeMode mode = ScreenShakeMode::CONSTANT;
    engine::Handle<engine::GameObject> shakeObject;
    std::array<float, 3> shakeAmplitude{1, 1, 1};
    engine::Vector3 startingPosition;

    void OnGraphStart() override;
    void OnGraphStop() override;
    void ProcessFrame(const ClipInfo& info, const TimelineBinding& binding) override;
};

class ShakeGameCameraTrack : public TrackAsset {};

// ---- the plain tracks -----------------------------------------------------------------

// A component whose fields a timeline animates by name.
class IAnimatedFloats {
public:
    virtual ~IAnimatedFloats() = default;
    virtual bool SetAnimatedFloat(const std::string& property, float value) = 0;
};

// A float of the bound object's components, from `from` to `to` over the clip.
class AnimatedFloatAsset : public ClipAsset {
public:
    std::string property;
    float from = 0, to = 1;
    std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& director) override;
};

class AnimationTrack : public TrackAsset {
public:
    BindingType bindingType() const override { return BindingType::Object; }
};

// The bound object is active exactly while the clip plays.
class ActivationAsset : public ClipAsset {
public:
    std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& director) override;
};

class ActivationTrack : public TrackAsset {
public:
    BindingType bindingType() const override { return BindingType::Object; }
};

// The clip's sound plays on the bound audio source from the clip's start.
class AudioPlayableAsset : public ClipAsset {
public:
    std::string clipPath;  // packaged sound, may be empty (set after loading)
    std::shared_ptr<engine::AudioClip> clip;
    std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& director) override;
};

class AudioTrack : public TrackAsset {
public:
    BindingType bindingType() const override { return BindingType::Audio; }
    bool IsAudioTrack() const override { return true; }
};
