#pragma once
// The least timeline player the cut-scenes and their tracks need: a timeline
// is tracks of clips over time; building a player's graph makes one
// behaviour per clip, and playing it walks the clips in and out by the
// player's time. Timelines are packaged as JSON documents of our own
// ("Cutscenes/<name>.json"): each track names its type, the binding it works
// on and its clips with their settings.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class PlayableDirector;

// A scene audio source a timeline's audio tracks can be bound to.
class TimelineAudioSource : public engine::Component {
public:
    engine::AudioSource source;
    void Update() override { source.Update(); }
};

// What a track works on: an object, a rich-text element or an audio source.
struct TimelineBinding {
    engine::Handle<engine::GameObject> object;
    std::weak_ptr<engine::Text> text;
    engine::Handle<TimelineAudioSource> audio;
    bool Empty() const { return !object.IsAlive() && text.expired() && !audio.IsAlive(); }
};

// Where a clip stands: its local time and its length (seconds).
struct ClipInfo {
    double time = 0;
    double duration = 0;
};

// The per-frame logic of one clip, made when a player's graph is built.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnGraphStart() {}
    virtual void OnGraphStop() {}
    virtual void OnBehaviourPlay(const ClipInfo&) {}
    // The clip is left (or the graph stops while it plays).
    virtual void OnBehaviourPause(const ClipInfo&) {}
    virtual void ProcessFrame(const ClipInfo&, const TimelineBinding&) {}
};

// The settings of one clip.
class ClipAsset {
public:
    virtual ~ClipAsset() = default;
    virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector& director) = 0;
};

class TrackAsset {
public:
    enum class BindingType { None, Object, Text, Audio };
    struct Clip {
        double start = 0;
        double duration = 0;
        std::shared_ptr<ClipAsset> asset;
    };

    virtual ~TrackAsset() = default;
    virtual BindingType bindingType() const { return BindingType::None; }
    // An audio track: its clips' sounds can be swapped after loading.
    virtual bool IsAudioTrack() const { return false; }

    std::string name;
    // The name of the binding the player resolves for this track.
    std::string binding;
    std::vector<Clip> clips;
};

class TimelineAsset {
public:
    std::string name;
    std::vector<std::shared_ptr<TrackAsset>> tracks;
    double duration() const;

    // Makes a track of a type from its JSON text form ("type", "clips"...);
    // null for a type it does not know. The game's track types register here.
    using TrackFactory = std::function<std::shared_ptr<TrackAsset>(const std::string& trackJson)>;
    static void RegisterTrackType(const std::string& type, TrackFactory factory);

    // A timeline from its document: {"tracks": [{"type", "name", "binding",
    // "clips": [{"start", "duration", ...settings}]}]}. Null, with the reason
    // in `error`, for a document that is not one or names a track type
    // nobody registered.
    static std::shared_ptr<TimelineAsset> FromJson(const std::string& text, std::string name, std::string* error);
    // The packaged timeline "Cutscenes/<name>"; null (quietly) when there is none.
    static std::shared_ptr<TimelineAsset> Packaged(const std::string& name, std::string* error);
};

enum class PlayState { Paused, Playing };

// Plays a timeline on its object. Its time runs by the engine's frame time
// (unscaled when asked: the credits run in real time); reaching the end
// stops the graph and raises `stopped`.
class PlayableDirector : public engine::Component {
public:
    std::shared_ptr<TimelineAsset> playableAsset;
    bool unscaledTime = false;
    double time = 0;
    // Bindings and exposed references by name, filled by whoever builds the scene.
    std::map<std::string, TimelineBinding> namedBindings;
    std::map<std::string, engine::Handle<engine::GameObject>> references;

    void SetGenericBinding(const TrackAsset* track, TimelineBinding binding);
    // The track's explicit binding, else the named one; empty when neither.
    TimelineBinding GetGenericBinding(const TrackAsset* track) const;
    engine::GameObject* ResolveReference(const std::string& name) const;

    void Play();
    void Pause();
    void Resume();
    void Stop();
    // Applies the clips at the current time without advancing it.
    void Evaluate();
    // Rebuilds the graph from the asset (new clip settings take effect).
    void RebuildGraph();

    bool graphValid() const { return graph_ != nullptr; }
    PlayState state() const { return playing_ && !paused_ ? PlayState::Playing : PlayState::Paused; }
    bool IsPlaying() const { return graph_ && playing_ && !paused_; }

    engine::Event<> stopped;

    void Update() override;
    void OnDestroy() override;

private:
    struct Node {
        const TrackAsset* track;
        const TrackAsset::Clip* clip;
        std::unique_ptr<PlayableBehaviour> behaviour;
        bool active = false;
    };
    struct Graph {
        std::vector<Node> nodes;
    };
    void BuildGraph();
    void DestroyGraph();
    std::unique_ptr<Graph> graph_;
    std::map<const TrackAsset*, TimelineBinding> bindings_;
    bool playing_ = false, paused_ = false;
};
