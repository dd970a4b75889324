#pragma once
// What scenario events and their actions ask of the subsystems around them,
// each a small interface owned here. The call window and the scheduler are
// reached through IStoryCalls, whose default is the real call window; the
// rest (the incident spawner, the per-district popularities, the fire grid,
// the event sounds, videos, cut-scenes and the screen shake) default to doing
// nothing until their owners install them.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Seam.h"
#include "incidents/spawner/StoryIncidents.h"

class Conversation;
class District;
class Incident;
class IncidentPopularities;
class IncidentType;

using PlannedAnswers = std::map<std::string, std::string>;

// The call window and the call scheduler as the call actions use them.
class IStoryCalls {
public:
    virtual ~IStoryCalls() = default;
    virtual engine::Routine SafeGenerateRandomCall();
    // The call scheduler can play the call in this city ("any" always);
    // false without a scheduler.
    virtual bool CanSpawnCall(const std::string& callId);
    virtual engine::Routine TryStartCall(std::string callId, bool forceReload, PlannedAnswers answers,
                                         std::string firstLine, std::function<void()> onStart);
    virtual engine::Routine StartCall(std::string callId, bool forceReload, bool test, bool planned,
                                      PlannedAnswers answers, std::string firstLine);
    // Places the call's incident and caller scene as if the caller had been
    // located, then fills the holder with the call's incident (empty when none came).
    virtual engine::Routine SetLocation(std::shared_ptr<Conversation> call, std::shared_ptr<IncidentHolder> holder);
    // The id of the call in the window; none without one.
    virtual std::optional<std::string> CurrentCallId() const;
    // The caller incident of the call in the window.
    virtual std::shared_ptr<Incident> CurrentCallIncident() const;
    // The incident of the current call, spawned at pick-up.
    virtual std::shared_ptr<Incident> WindowCallIncident() const;
    // The caller's scene of the current call is on the map.
    virtual bool HasCurrentCallScene() const;
    virtual bool IsRollingConversation() const;
    // Raised at the end of every call.
    virtual engine::Event<>& CallEnded();
    // Raised when a ringing call was not picked up in time.
    virtual engine::Event<>& CallPickUpDeadline();
    // The call window's events: the caller was located, and the player hung
    // up without sending help; none without a window.
    virtual engine::Event<>* CallLocationSet();
    virtual engine::Event<>* CallHungUpWithoutHelp();
    // Loads a call's conversation without playing it; the result stays empty on failure.
    virtual engine::Routine LoadConversation(std::string callId,
                                             std::shared_ptr<engine::RoutineResponse<std::shared_ptr<Conversation>>> result);
};

// The per-district incident generator's popularity tables.
class IStoryPopularities {
public:
    virtual ~IStoryPopularities() = default;
    // The duty's land generator is the per-district one.
    virtual bool PerDistrictGenerator() const {
        SeamBase::DefaultReached("IStoryPopularities::PerDistrictGenerator");
        return false;
    }
    // The district's popularity entries, one per incident type.
    virtual std::vector<std::shared_ptr<IncidentPopularities>> Entries(District* /*district*/) {
        SeamBase::DefaultReached("IStoryPopularities::Entries");
        return {};
    }
    virtual void Recalculate(District* /*district*/) { SeamBase::DefaultReached("IStoryPopularities::Recalculate"); }
};

// The event sounds, videos, cut-scenes and the screen shake.
class IStoryMedia {
public:
    virtual ~IStoryMedia() = default;
    // Game audio is muted because a call is talked through.
    virtual bool MutedByCall() const { SeamBase::DefaultReached("IStoryMedia::MutedByCall"); return false; }
    // Plays a sound of the "Scenarios" folder once; the routine ends with it.
    virtual engine::Routine PlayOneShot(std::string /*soundId*/) {
        SeamBase::DefaultReached("IStoryMedia::PlayOneShot");
        co_return;
    }
    // Plays a sound of the "Scenarios" folder on the event-background channel,
    // muting the background; loop repeats it until faded out.
    virtual void PlayEventBackground(const std::string& /*soundId*/, bool /*loop*/) {
        SeamBase::DefaultReached("IStoryMedia::PlayEventBackground");
    }
    virtual void FadeOutEventBackground() { SeamBase::DefaultReached("IStoryMedia::FadeOutEventBackground"); }
    virtual void PlayVideo(const std::string& /*name*/) { SeamBase::DefaultReached("IStoryMedia::PlayVideo"); }
    virtual bool IsVideoPlaying() const { SeamBase::DefaultReached("IStoryMedia::IsVideoPlaying"); return false; }
    virtual void RunCutscene(const std::string& /*name*/, std::function<void()> /*afterEnd*/) {
        SeamBase::DefaultReached("IStoryMedia::RunCutscene");
    }
    virtual bool IsCutsceneRunning() const { SeamBase::DefaultReached("IStoryMedia::IsCutsceneRunning"); return false; }
    virtual engine::Routine ShakeRoutine(float /*strength*/, float /*duration*/, int32_t /*mode*/) {
        SeamBase::DefaultReached("IStoryMedia::ShakeRoutine");
        co_return;
    }
};

struct ScenarioServices {
    static IStoryCalls& Calls() { return calls.Get(); }
    static IStoryIncidents& Incidents() { return incidents.Get(); }
    static IStoryPopularities& Popularities() { return popularities.Get(); }
    static IStoryMedia& Media() { return media.Get(); }

    static Seam<IStoryCalls> calls;
    // The seam lives with the incidents that fill it; this is the same seam.
    static inline Seam<IStoryIncidents>& incidents = StoryIncidentServices::incidents;
    static Seam<IStoryPopularities> popularities;
    static Seam<IStoryMedia> media;

    // Starts a routine on the shared routine runner; an empty handle without one.
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    static void StopRoutine(const engine::RoutineHandle& handle);
};
