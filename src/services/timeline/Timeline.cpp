/*
 * Loads timelines from JSON and plays them by telling clip behaviours when the player's time
 * enters, crosses and leaves their clips. FromJson hands each track to the factory registered for
 * its type, so registration has to come before loading. Play builds a graph with one node per
 * clip, Update advances the time and calls Evaluate, and Stop takes the graph down. Callbacks may
 * stop or rebuild the player they run in, which shapes the order of steps in the teardown and
 * evaluation.
 */
#include "services/timeline/Timeline.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/serialization/Json.h"

namespace {

std::map<std::string, TimelineAsset::TrackFactory>& Factories() {
    // Made at first use, so track types can register during static initialisation, whatever the
    // order of the source files.
    static std::map<std::string, TimelineAsset::TrackFactory> factories;
    return factories;
}

}  // namespace

// The latest clip end over the tracks: clips of 0 to 4 and 3 to 5 seconds give 5. Without clips it
// is 0, and the player stops at its first Update.
double TimelineAsset::duration() const {
    double end = 0;
    for (const auto& track : tracks)
        for (const TrackAsset::Clip& clip : track->clips) end = std::max(end, clip.start + clip.duration);
    return end;
}

void TimelineAsset::RegisterTrackType(const std::string& type, TrackFactory factory) {
    // Registering a type again replaces its earlier factory.
    Factories()[type] = std::move(factory);
}

std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const std::string& text, std::string name, std::string* error) {
    auto fail = [error](std::string why) -> std::shared_ptr<TimelineAsset> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // Parsing without exceptions: broken text gives a discarded value, which the next check turns
    // into a failure.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("tracks") ||
        !document["tracks"].is_array())
        return fail("not a timeline (no list of tracks)");
    auto timeline = std::make_shared<TimelineAsset>();
    timeline->name = std::move(name);
    for (const nlohmann::json& entry : document["tracks"]) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            return fail("a track without a type");
        const std::string type = entry["type"].get<std::string>();
        auto factory = Factories().find(type);
        if (factory == Factories().end()) return fail("unknown track type " + type);
        // The factory gets the whole track entry as text and reads the clips from it; name and
        // binding are set here afterwards.
        std::shared_ptr<TrackAsset> track = factory->second(entry.dump());
        if (!track) return fail("track " + type + " has unreadable clips");
        track->name = entry.value("name", type);
        track->binding = entry.value("binding", std::string());
        timeline->tracks.push_back(std::move(track));
    }
    return timeline;
}

std::shared_ptr<TimelineAsset> TimelineAsset::Packaged(const std::string& name, std::string* error) {
    std::optional<std::string> text = engine::Resources::LoadText("Cutscenes/" + name);
    // Leaves error untouched, so a caller that passed an empty one can tell a missing timeline
    // from an unreadable one.
    if (!text) return nullptr;
    return FromJson(*text, name, error);
}

// ---- the player ------------------------------------------------------------------

void PlayableDirector::SetGenericBinding(const TrackAsset* track, TimelineBinding binding) {
    bindings_[track] = std::move(binding);
}

TimelineBinding PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
    if (!track) return {};
    // An explicit binding wins even when it is empty or its object has gone; the named one is not
    // tried then.
    if (auto found = bindings_.find(track); found != bindings_.end()) return found->second;
    if (auto named = namedBindings.find(track->binding); named != namedBindings.end()) return named->second;
    return {};
}

engine::GameObject* PlayableDirector::ResolveReference(const std::string& name) const {
    auto found = references.find(name);
    return found == references.end() ? nullptr : found->second.Get();
}

// The nodes keep raw pointers to the asset's tracks and clips, so the asset must stay alive and
// its clip lists unchanged in size while the graph exists. A clip without settings gets a node
// without a behaviour: it is skipped in play but still counts towards the duration.
void PlayableDirector::BuildGraph() {
    graph_ = std::make_unique<Graph>();
    if (!playableAsset) return;
    for (const auto& track : playableAsset->tracks)
        for (const TrackAsset::Clip& clip : track->clips)
            graph_->nodes.push_back(Node{track.get(), &clip, clip.asset ? clip.asset->CreatePlayable(*this) : nullptr});
}

void PlayableDirector::DestroyGraph() {
    if (!graph_) return;
    // Moved out first: a behaviour's stop may destroy objects that stop this player again.
    std::unique_ptr<Graph> graph = std::move(graph_);
    for (Node& node : graph->nodes) {
        if (!node.behaviour) continue;
        // Clips still playing are paused before their graph stop, with the time at which the
        // player was stopped; Stop resets time after this.
        if (node.active) node.behaviour->OnBehaviourPause({time - node.clip->start, node.clip->duration});
        node.behaviour->OnGraphStop();
    }
}

void PlayableDirector::Play() {
    // An existing graph goes on from its current time, so Play also ends a pause. After Stop there
    // is no graph and playing begins again at 0.
    if (!graph_) {
        BuildGraph();
        time = 0;
        for (Node& node : graph_->nodes)
            if (node.behaviour) node.behaviour->OnGraphStart();
    }
    playing_ = true;
    paused_ = false;
    Evaluate();
}

void PlayableDirector::Pause() {
    if (playing_) paused_ = true;
}

void PlayableDirector::Resume() { paused_ = false; }

void PlayableDirector::Stop() {
    // Read before the teardown, so a paused graph raises the event too, while a nested Stop from a
    // behaviour finds no graph and raises nothing.
    const bool wasPlaying = graph_ != nullptr;
    DestroyGraph();
    playing_ = paused_ = false;
    time = 0;
    // Raised last, when the player is already reset, so a listener can call Play again.
    if (wasPlaying) stopped.Invoke();
}

void PlayableDirector::RebuildGraph() {
    if (!graph_) return;
    // Kept aside because a behaviour's stop may call Stop, which resets the time and both flags.
    // The new nodes start inactive, so the clip under the current time is entered again at the
    // next Evaluate.
    const double at = time;
    const bool wasPlaying = playing_, wasPaused = paused_;
    DestroyGraph();
    BuildGraph();
    for (Node& node : graph_->nodes)
        if (node.behaviour) node.behaviour->OnGraphStart();
    time = at;
    playing_ = wasPlaying;
    paused_ = wasPaused;
}

void PlayableDirector::Evaluate() {
    Graph* graph = graph_.get();
    if (!graph) return;
    for (std::size_t i = 0; i < graph->nodes.size(); ++i) {
        Node& node = graph->nodes[i];
        if (!node.behaviour) continue;
        const ClipInfo info{time - node.clip->start, node.clip->duration};
        // The end is exclusive: a clip starting at 2 and lasting 3 seconds is inside at 2 but not
        // at 5, so a clip that follows at 5 does not overlap it. A clip that begins and ends
        // between two evaluations gets no calls.
        const bool inside = time >= node.clip->start && time < node.clip->start + node.clip->duration;
        if (inside) {
            if (!node.active) {
                node.active = true;
                node.behaviour->OnBehaviourPlay(info);
            }
            node.behaviour->ProcessFrame(info, GetGenericBinding(node.track));
        } else if (node.active) {
            // Cleared before the call, so a Stop made from within it does not pause the same clip
            // twice.
            node.active = false;
            node.behaviour->OnBehaviourPause(info);
        }
        // A behaviour's frame may have stopped or rebuilt the graph.
        if (graph_.get() != graph) return;
    }
}

void PlayableDirector::Update() {
    if (!IsPlaying()) return;
    time += unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    Evaluate();
    // Checked after Evaluate, so clips that end with the timeline are left in the normal way
    // first. The graph may already be gone if a behaviour stopped the player.
    if (graph_ && playableAsset && time >= playableAsset->duration()) Stop();
}

void PlayableDirector::OnDestroy() {
    // Behaviours still get their pause and stop calls, but the stopped event is not raised.
    DestroyGraph();
    playing_ = paused_ = false;
}
