/*
 * Reads timeline tracks from JSON into clip assets and makes from each asset a behaviour that acts
 * on the scene during playback. RegisterGameTrackTypes ties track names to readers; ReadTrack
 * builds the track and its clips, with a small function filling in each clip's own settings.
 * CreatePlayable then makes a new behaviour that holds its own playing state. Behaviours keep
 * scene objects by handle or weak pointer and look them up again at each use, because an object
 * may vanish while the timeline runs.
 */
#include "services/timeline/Tracks.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/state/LEManager.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "foundation/serialization/Json.h"
#include "services/shake/ScreenShake.h"

using nlohmann::json;

// ---- destroy ------------------------------------------------------------------------

void DestroyObjAsset::DestroyOwner(PlayableDirector& director) const {
    if (engine::GameObject* object = director.ResolveReference(owner)) {
        engine::Log::Info(fmt::format("Timeline {0}: {1} destroyed", director.name(), owner));
        engine::Object::Destroy(object);
    }
}

std::unique_ptr<PlayableBehaviour> DestroyObjAsset::CreatePlayable(PlayableDirector& director) {
    auto behaviour = std::make_unique<DestroyObjBehaviour>();
    engine::Handle<PlayableDirector> player(&director);
    // The lambda holds the asset by plain pointer, so the asset must outlive the behaviour. The
    // director is held by handle, and if it is gone by the graph's start nothing is destroyed.
    behaviour->OnStart = [this, player] {
        if (PlayableDirector* live = player.Get()) DestroyOwner(*live);
    };
    return behaviour;
}

// ---- typed text ---------------------------------------------------------------------

namespace {

// The byte offsets where each UTF-8 character starts, and the end.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    // Bytes of the form 10xxxxxx continue a character and are skipped. For "aé", which is one byte
    // and then two, the result is 0, 1, 3; an empty text gives just 0.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::string DisplayTextProBehaviour::Typed(const std::string& text, double share) {
    const std::vector<std::size_t> starts = CharacterStarts(text);
    // The last entry marks the end of the text, not a character.
    const std::size_t length = starts.size() - 1;
    share = std::clamp(share, 0.0, 1.0);
    // nearbyint rounds halves to the even number in the default rounding mode.
    const auto count = static_cast<std::size_t>(std::nearbyint(share * static_cast<double>(length)));
    // Cutting at a character start keeps multi-byte characters whole. At share 0.5, five
    // characters give 2.5 and show 2, while seven give 3.5 and show 4.
    return text.substr(0, starts[std::min(count, length)]);
}

std::unique_ptr<PlayableBehaviour> DisplayTextProAsset::CreatePlayable(PlayableDirector&) {
    auto behaviour = std::make_unique<DisplayTextProBehaviour>();
    behaviour->leTextKey = leTextKey;
    behaviour->displayFraction = displayFraction;
    behaviour->clearText = clearText;
    return behaviour;
}

void DisplayTextProBehaviour::ProcessFrame(const ClipInfo& info, const TimelineBinding& binding) {
    std::shared_ptr<engine::Text> element = binding.text.lock();
    if (!element) return;
    textPro = element;
    // The text is chosen once, before this behaviour first writes to the element; reading the
    // element later would pick up a half-typed text. clearText wins over the key, and the key over
    // the text already there. The flag stays set after a pause, so entering the clip again types
    // the same text.
    if (!firstFramePlayed) {
        firstFramePlayed = true;
        if (clearText)
            text.clear();
        else if (leTextKey.empty())
            text = element->text;
        else
            text = LEManager::Get(leTextKey);
    }
    if (text.empty()) {
        element->SetText(text);
        return;
    }
    // Typing fills only a part of the clip. With duration 4 and displayFraction 0.5 the span is 2,
    // so time 1 shows half the text and from time 2 on all of it. A span of zero shows everything
    // at once.
    const double span = info.duration * displayFraction;
    const double share = span > 0 ? info.time / span : 1.0;
    element->SetText(Typed(text, share));
}

void DisplayTextProBehaviour::OnBehaviourPause(const ClipInfo&) {
    // Leaving the clip puts up the full text however far the typing had come. If no frame was
    // processed there is no element to lock, and nothing is written.
    if (std::shared_ptr<engine::Text> element = textPro.lock()) element->SetText(text);
}

// ---- shake ----------------------------------------------------------------------------

std::unique_ptr<PlayableBehaviour> ShakeGameCameraAsset::CreatePlayable(PlayableDirector& director) {
    auto behaviour = std::make_unique<ShakeGameCameraBehaviour>();
    behaviour->strength = strength;
    behaviour->mode = mode;
    // The name is resolved once, here; the behaviour afterwards checks the handle each time it
    // needs the object.
    behaviour->shakeObject = engine::Handle<engine::GameObject>(director.ResolveReference(shakeObject));
    behaviour->shakeAmplitude = shakeAmplitude;
    return behaviour;
}

void ShakeGameCameraBehaviour::OnGraphStart() {
    // This is the rest position that each shaken frame is measured from, so it has to be read
    // before the first ProcessFrame.
    if (engine::GameObject* object = shakeObject.Get()) startingPosition = object->transform()->localPosition();
}

void ShakeGameCameraBehaviour::OnGraphStop() {
    // The object is put back when the graph stops; leaving the clip does not move it.
    if (engine::GameObject* object = shakeObject.Get()) object->transform()->SetLocalPosition(startingPosition);
}

void ShakeGameCameraBehaviour::ProcessFrame(const ClipInfo& info, const TimelineBinding&) {
    engine::GameObject* object = shakeObject.Get();
    // A clip of zero duration ends here as well, which keeps the division below from dividing by
    // zero.
    if (!object || !(info.time < info.duration)) return;
    const float a = ScreenShake::Amplitude(mode, strength, static_cast<float>(info.time / info.duration));
    const float r1 = ScreenShake::random();
    const float r2 = ScreenShake::random();
    const float r3 = ScreenShake::random();
    // The offset is added to the rest position, not to the current one, so shakes do not add up
    // and drift. Each axis has its own random factor and scale: with a at 0.5 and shakeAmplitude
    // 1, 0, 2 the offsets are 0.5 * r1, 0 and r3.
    object->transform()->SetLocalPosition(startingPosition + engine::Vector3{a * shakeAmplitude[0] * r1,
                                                                             a * shakeAmplitude[1] * r2,
                                                                             a * shakeAmplitude[2] * r3});
}

// ---- the plain tracks -----------------------------------------------------------------

namespace {

// Writes a straight-line value to every component of the bound object that takes animated floats.
// The result of SetAnimatedFloat is ignored, since a component without that property may simply
// refuse it.
class AnimatedFloatBehaviour : public PlayableBehaviour {
public:
    std::string property;
    float from = 0, to = 1;
    void ProcessFrame(const ClipInfo& info, const TimelineBinding& binding) override {
        object_ = binding.object;
        engine::GameObject* object = object_.Get();
        if (!object) return;
        // From 2 to 6 over 4 seconds, time 1 gives share 0.25 and value 3. A clip without duration
        // goes straight to the end value.
        const float share = info.duration > 0 ? static_cast<float>(std::clamp(info.time / info.duration, 0.0, 1.0)) : 1;
        const float value = from + (to - from) * share;
        for (IAnimatedFloats* target : object->GetComponents<IAnimatedFloats>()) target->SetAnimatedFloat(property, value);
    }
    // The end value stays when the clip is left, as an animation holds its last key.
    void OnBehaviourPause(const ClipInfo& info) override {
        // The last processed frame may fall short of the end, so the exact end value is written
        // here. A pause before the end leaves the value where it was.
        if (info.time >= info.duration && object_.IsAlive())
            for (IAnimatedFloats* target : object_.Get()->GetComponents<IAnimatedFloats>())
                target->SetAnimatedFloat(property, to);
    }

private:
    engine::Handle<engine::GameObject> object_;
};

// Keeps the bound object from the latest frame, because OnBehaviourPause receives no binding. The
// state before the clip is not restored: leaving the clip switches the object off even if it was
// on beforehand.
class ActivationBehaviour : public PlayableBehaviour {
public:
    void ProcessFrame(const ClipInfo&, const TimelineBinding& binding) override {
        object_ = binding.object;
        if (engine::GameObject* object = object_.Get(); object && !object->activeSelf()) object->SetActive(true);
    }
    void OnBehaviourPause(const ClipInfo&) override {
        if (engine::GameObject* object = object_.Get()) object->SetActive(false);
    }

private:
    engine::Handle<engine::GameObject> object_;
};

class AudioPlayableBehaviour : public PlayableBehaviour {
public:
    std::shared_ptr<engine::AudioClip> clip;
    void ProcessFrame(const ClipInfo&, const TimelineBinding& binding) override {
        if (started_) return;
        // Set before the checks below, so a missing source or sound is not tried again on every
        // frame, only when the clip is next entered.
        started_ = true;
        source_ = binding.audio;
        TimelineAudioSource* audio = source_.Get();
        if (!audio || !clip) return;
        audio->source.clip = clip;
        audio->source.Play();
    }
    void OnBehaviourPause(const ClipInfo&) override {
        if (TimelineAudioSource* audio = source_.Get()) audio->source.Stop();
        // Lets the sound start again if the clip is re-entered.
        started_ = false;
    }

private:
    bool started_ = false;
    engine::Handle<TimelineAudioSource> source_;
};

// Builds a track of the given type from its JSON text. One bad clip refuses the whole track with a
// null result, so no track comes back with some clips missing. The settings parameter is a plain
// function pointer, so the lambdas passed in cannot capture anything.
template <class Track, class Asset>
std::shared_ptr<TrackAsset> ReadTrack(const std::string& text, void (*settings)(const json&, Asset&)) {
    const json entry = json::parse(text, nullptr, false);
    auto track = std::make_shared<Track>();
    // A track without a clip list is valid and empty. The check also has to precede the lookup
    // below, as indexing a const JSON object requires the key to exist.
    if (!entry.contains("clips")) return track;
    if (!entry["clips"].is_array()) return nullptr;
    for (const json& c : entry["clips"]) {
        if (!c.is_object()) return nullptr;
        auto asset = std::make_shared<Asset>();
        try {
            // Defaults stand in only for missing keys. A value of the wrong type throws, as does
            // an unknown shake mode, and both end in the catch below.
            settings(c, *asset);
            track->clips.push_back({c.value("start", 0.0), c.value("duration", 0.0), asset});
        } catch (const json::exception&) {
            return nullptr;
        }
    }
    return track;
}

ScreenShakeMode ModeNamed(const std::string& name) {
    if (name == "EASE_OUT") return ScreenShakeMode::EASE_OUT;
    if (name == "EASE_IN") return ScreenShakeMode::EASE_IN;
    if (name == "EASE_IN_OUT") return ScreenShakeMode::EASE_IN_OUT;
    if (name == "CONSTANT") return ScreenShakeMode::CONSTANT;
    // Thrown as a JSON exception so that ReadTrack treats an unknown name like any other malformed
    // value. Names must match exactly, including case.
    throw json::other_error::create(501, "unknown shake mode " + name, nullptr);
}

}  // namespace

std::unique_ptr<PlayableBehaviour> AnimatedFloatAsset::CreatePlayable(PlayableDirector&) {
    auto behaviour = std::make_unique<AnimatedFloatBehaviour>();
    behaviour->property = property;
    behaviour->from = from;
    behaviour->to = to;
    return behaviour;
}

std::unique_ptr<PlayableBehaviour> ActivationAsset::CreatePlayable(PlayableDirector&) {
    return std::make_unique<ActivationBehaviour>();
}

std::unique_ptr<PlayableBehaviour> AudioPlayableAsset::CreatePlayable(PlayableDirector&) {
    auto behaviour = std::make_unique<AudioPlayableBehaviour>();
    // The sound is shared with the asset; the started flag and the source belong to each
    // behaviour.
    behaviour->clip = clip;
    return behaviour;
}

void RegisterGameTrackTypes() {
    static bool registered = false;
    if (registered) return;
    // Later calls return early, so each type is registered once.
    registered = true;
    TimelineAsset::RegisterTrackType("DestroyObjTrack", [](const std::string& text) {
        return ReadTrack<DestroyObjTrack, DestroyObjAsset>(
            text, [](const json& c, DestroyObjAsset& a) { a.owner = c.value("owner", std::string()); });
    });
    TimelineAsset::RegisterTrackType("DisplayTextProTrack", [](const std::string& text) {
        return ReadTrack<DisplayTextProTrack, DisplayTextProAsset>(text, [](const json& c, DisplayTextProAsset& a) {
            a.leTextKey = c.value("leTextKey", std::string());
            a.displayFraction = c.value("displayFraction", 1.0f);
            a.clearText = c.value("clearText", false);
        });
    });
    TimelineAsset::RegisterTrackType("ShakeGameCameraTrack", [](const std::string& text) {
        return ReadTrack<ShakeGameCameraTrack, ShakeGameCameraAsset>(text, [](const json& c, ShakeGameCameraAsset& a) {
            a.strength = c.value("strength", 1.0f);
            // A missing mode goes through the same lookup as a written one.
            a.mode = ModeNamed(c.value("mode", std::string("CONSTANT")));
            a.shakeObject = c.value("shakeObject", std::string());
            // Without the key the scale stays 1, 1, 1. A list shorter than three throws, and the
            // track is refused.
            if (c.contains("shakeAmplitude")) a.shakeAmplitude = c["shakeAmplitude"].get<std::array<float, 3>>();
        });
    });
    TimelineAsset::RegisterTrackType("AnimationTrack", [](const std::string& text) {
        return ReadTrack<AnimationTrack, AnimatedFloatAsset>(text, [](const json& c, AnimatedFloatAsset& a) {
            // The one required setting: at() throws when the key is missing, since without a
            // property name the clip would animate nothing.
            a.property = c.at("property").get<std::string>();
            a.from = c.value("from", 0.0f);
            a.to = c.value("to", 1.0f);
        });
    });
    TimelineAsset::RegisterTrackType("ActivationTrack", [](const std::string& text) {
        return ReadTrack<ActivationTrack, ActivationAsset>(text, [](const json&, ActivationAsset&) {});
    });
    TimelineAsset::RegisterTrackType("AudioTrack", [](const std::string& text) {
        return ReadTrack<AudioTrack, AudioPlayableAsset>(text, [](const json& c, AudioPlayableAsset& a) {
            a.clipPath = c.value("clip", std::string());
            // The sound is loaded while the track is read, not when the clip starts. With an empty
            // path the clip stays null, and unless one is set later the behaviour plays nothing.
            if (!a.clipPath.empty()) a.clip = engine::Resources::LoadAudioClip(a.clipPath);
        });
    });
}
