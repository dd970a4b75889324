/*
 * Carries out a scenario's sounds, videos, cut-scenes, screen shakes and popularity changes. The
 * media actions share one pattern: Execute starts a routine that asks the media service to play
 * something and, where needed, waits until it is over. These routines mostly take a shared pointer
 * to their action and its event, so both outlive the queue that started them. The popularity
 * action works at once instead: it records which entries it changed in each district, so that a
 * timer or the end of the event can take exactly those changes back.
 */
#include "story/actions/PresentationActions.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Log.h"
#include "foundation/updates/UtilsGameTime.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/generation/IncidentPopularities.h"
#include "incidents/catalogue/ParsedIncidentTags.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

// ---- sound ----------------------------------------------------------------------

PlaySoundEventAction::PlaySoundEventAction(std::string id, std::shared_ptr<engine::Routine> whenToStop, bool oneShot,
                                           ActionDelay delay)
    : soundId(std::move(id)), WhenToStopPlayingSound(std::move(whenToStop)), playAsOneShoot(oneShot) {
    DelayBeforeExecution = std::move(delay);
}

void PlaySoundEventAction::Execute() {
    auto self = std::static_pointer_cast<PlaySoundEventAction>(shared_from_this());
    // The one-shot routine does not look at WhenToStopPlayingSound; a stop routine matters only
    // for background sound.
    ActionRoutine = ScenarioServices::StartRoutine(playAsOneShoot ? OneShot(self, heldEvent) : Background(self, heldEvent));
}

engine::Routine PlaySoundEventAction::OneShot(std::shared_ptr<PlaySoundEventAction> self, std::shared_ptr<ScenarioEvent>) {
    IStoryMedia& media = ScenarioServices::Media();
    // Skipped, not delayed, while a call is talked through.
    if (media.MutedByCall()) co_return;
    engine::Routine play = media.PlayOneShot(self->soundId);
    co_yield std::move(play);
}

engine::Routine PlaySoundEventAction::Background(std::shared_ptr<PlaySoundEventAction> self,
                                                 std::shared_ptr<ScenarioEvent>) {
    IStoryMedia& media = ScenarioServices::Media();
    if (media.MutedByCall()) co_return;
    // Read before the stop routine is moved out below, since the member is null from then on.
    const bool untilStopped = self->WhenToStopPlayingSound != nullptr;
    media.PlayEventBackground(self->soundId, untilStopped);
    if (!untilStopped) co_return;
    // Set only past the mute check and only for a sound with a stop routine, so OnStopScenario
    // leaves the background alone when this action never started such a sound.
    self->startedWithStopRoutine_ = true;
    // A routine can be run only once, so it is taken out of the action. The local pointer keeps it
    // alive while it is waited for.
    std::shared_ptr<engine::Routine> stop = std::exchange(self->WhenToStopPlayingSound, nullptr);
    co_yield std::move(*stop);
    // Runs only if the stop routine comes to its end; when the scenario is stopped earlier,
    // OnStopScenario does the fading.
    ScenarioServices::Media().FadeOutEventBackground();
}

void PlaySoundEventAction::OnStopScenario() {
    if (startedWithStopRoutine_) ScenarioServices::Media().FadeOutEventBackground();
}

// ---- video and cut-scene ------------------------------------------------------------

PlayVideoEventAction::PlayVideoEventAction(std::string name, ActionDelay delay, bool waitForFinish)
    : VideoName(std::move(name)) {
    DelayBeforeExecution = std::move(delay);
    waitForFinish_ = waitForFinish;
}

void PlayVideoEventAction::Execute() {
    ActionRoutine =
        ScenarioServices::StartRoutine(Run(std::static_pointer_cast<PlayVideoEventAction>(shared_from_this()), heldEvent));
}

engine::Routine PlayVideoEventAction::Run(std::shared_ptr<PlayVideoEventAction> self, std::shared_ptr<ScenarioEvent>) {
    ScenarioServices::Media().PlayVideo(self->VideoName);
    // Asks the service anew on each check, so the routine ends at the first check that finds no
    // video playing, also when none was started.
    co_yield engine::WaitWhile([] { return ScenarioServices::Media().IsVideoPlaying(); });
}

PlayCutsceneEventAction::PlayCutsceneEventAction(std::string name, std::function<void()> afterEnd, ActionDelay delay,
                                                 bool waitForEnd)
    : cutsceneName(std::move(name)), afterCutsceneEnd(std::move(afterEnd)) {
    DelayBeforeExecution = std::move(delay);
    waitForFinish_ = waitForEnd;
}

void PlayCutsceneEventAction::Execute() {
    ActionRoutine = ScenarioServices::StartRoutine(
        Run(std::static_pointer_cast<PlayCutsceneEventAction>(shared_from_this()), heldEvent));
}

engine::Routine PlayCutsceneEventAction::Run(std::shared_ptr<PlayCutsceneEventAction> self,
                                             std::shared_ptr<ScenarioEvent>) {
    // A cut-scene is held back, not skipped, while a conversation is rolling, in contrast to the
    // sounds above, which are dropped.
    co_yield engine::WaitWhile([] { return ScenarioServices::Calls().IsRollingConversation(); });
    ScenarioServices::Media().RunCutscene(self->cutsceneName, self->afterCutsceneEnd);
    // The end callback has already been handed to the media service, so it does not depend on this
    // routine waiting. Without waitForFinish_ the action is over as soon as the cut-scene has been
    // started.
    if (!self->waitForFinish_) co_return;
    co_yield engine::WaitWhile([] { return ScenarioServices::Media().IsCutsceneRunning(); });
}

ScreenShakeEventAction::ScreenShakeEventAction(float s, float d, ScreenShakeMode m, ActionDelay delay,
                                               bool waitForFinish)
    : strength(s), duration(d), mode(m) {
    DelayBeforeExecution = std::move(delay);
    waitForFinish_ = waitForFinish;
}

// The media service supplies the whole routine, and strength, duration and mode are read when it
// is created.
void ScreenShakeEventAction::Execute() {
    ActionRoutine = ScenarioServices::StartRoutine(
        ScenarioServices::Media().ShakeRoutine(strength, duration, static_cast<int32_t>(mode)));
}

void ChangeWeatherEventAction::Execute() { throw std::logic_error("ChangeWeatherEventAction is not implemented"); }

// ---- popularities -----------------------------------------------------------------------

ChangePopularitiesEventAction::ChangePopularitiesEventAction(std::vector<std::string> t, ModifierFunction m,
                                                             float amount, std::vector<District*> d, float duration,
                                                             bool revertAfterEnd, ActionDelay delay)
    : tags(std::move(t)),
      modifier(std::move(m)),
      modifierAmount(amount),
      districts(std::move(d)),
      durationTime(duration),
      setNormalPopularityAfterEnd(revertAfterEnd) {
    DelayBeforeExecution = std::move(delay);
}

// Forwards to the list form with a list of one. A null district stays in that list as its single
// entry, so Execute still handles one record.
ChangePopularitiesEventAction::ChangePopularitiesEventAction(std::vector<std::string> t, ModifierFunction m,
                                                             float amount, District* district, float duration,
                                                             bool revertAfterEnd, ActionDelay delay)
    : ChangePopularitiesEventAction(std::move(t), std::move(m), amount, std::vector<District*>{district}, duration,
                                    revertAfterEnd, std::move(delay)) {}

namespace {
// A tag whose value cannot be parsed counts as 0, so the plain additive change leaves the
// popularity as it was. A modifier function is still called, with 0 as its second argument.
float TagValue(const std::string& tag) {
    try {
        return ParsedIncidentTags::GetValueOutOfTag(tag);
    } catch (const std::invalid_argument&) {
        return 0;
    }
}
}  // namespace

void ChangePopularitiesEventAction::Execute() {
    IStoryPopularities& popularities = ScenarioServices::Popularities();
    // Without a generator per district nothing is changed or recorded, and no timer is started.
    if (!popularities.PerDistrictGenerator()) return;
    for (District* district : districts) {
        // One record for each listed district: a district listed twice is changed twice and later
        // taken back twice.
        Changed record{district, {}, false};
        for (const auto& entry : popularities.Entries(district)) {
            if (!entry || !entry->incidentType) continue;
            const auto& typeTags = entry->incidentType->tag;
            // The type's tags carry their value, the action's tags do not, so the value is cut off
            // before the two are compared. One shared tag is enough.
            const bool affected = std::any_of(typeTags.begin(), typeTags.end(), [&](const std::string& own) {
                const std::string bare = ParsedIncidentTags::GetTagWithoutValue(own);
                return std::find(tags.begin(), tags.end(), bare) != tags.end();
            });
            if (affected) record.affected.push_back(entry);
        }
        Apply(record, modifierAmount);
        // The record is kept after the change so that Revert works on these very entries and does
        // not select again.
        changed_.push_back(std::move(record));
    }
    if (setNormalPopularityAfterEnd)
        ActionRoutine = ScenarioServices::StartRoutine(
            TimedRevert(std::static_pointer_cast<ChangePopularitiesEventAction>(shared_from_this()), heldEvent));
}

// For each entry every matching tag adds its share in turn. With a base of 10, a tag value of 2
// and an amount of 1.5 the base is set to 13; Revert passes -1.5 and comes back to 10. A modifier
// function receives the same product, 3 and later -3, so it must undo itself when the sign of its
// second argument turns.
void ChangePopularitiesEventAction::Apply(Changed& record, float amount) {
    for (const auto& entry : record.affected) {
        for (const std::string& t : tags) {
            const auto& typeTags = entry->incidentType->tag;
            // The type's tag still has its value attached, so the search looks for the text inside
            // it instead of for equality; the first hit supplies the value.
            auto own = std::find_if(typeTags.begin(), typeTags.end(),
                                    [&](const std::string& tag) { return tag.find(t) != std::string::npos; });
            if (own == typeTags.end()) continue;
            const float v = TagValue(*own);
            entry->SetBasePopularity(modifier ? modifier(entry->BasePopularity(), v * amount)
                                              : entry->BasePopularity() + v * amount);
        }
    }
    // Once for the whole district, after its entries have their new bases.
    ScenarioServices::Popularities().Recalculate(record.district);
}

// May be called more than once: the flag on each record keeps the timer and the end of the event
// from both subtracting the change.
void ChangePopularitiesEventAction::Revert() {
    for (Changed& record : changed_) {
        if (record.reverted) continue;
        Apply(record, -modifierAmount);
        record.reverted = true;
    }
    popularitySetBack = true;
}

void ChangePopularitiesEventAction::EndEventAction() { Revert(); }

engine::Routine ChangePopularitiesEventAction::TimedRevert(std::shared_ptr<ChangePopularitiesEventAction> self,
                                                           std::shared_ptr<ScenarioEvent>) {
    // The duration is counted in gameplay time. If the event ends first, EndEventAction has
    // already reverted the records, and the later call changes no popularity.
    co_yield Utils::WaitByGameplayTime(self->durationTime);
    self->Revert();
}
