/*
 * Reads the packaged radio records once and has the hired dispatchers speak them.
 * TellInRadioMessageDispatcher picks the record for the dispatcher's voice, starts the search for
 * its clips, and goes on to the bubble and the bar line without needing the outcome. The sound
 * comes from the search's callback, which draws one of the found clips at random and hands it to
 * the audio manager.
 */
#include "calls/radio/RadioMessageLibrary.h"

#include <random>

#include "calls/audio/AudioManager.h"
#include "calls/radio/RadioServices.h"
#include "calls/radio/RadioTooltip.h"
#include "city/area/District.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Serializer.h"
#include "model/people/Dispatcher.h"
#include "model/people/PersonDetails.h"

namespace {
// Gives an index from 0 to n - 1, so n must be at least 1; for 0 the distribution would get the
// range 0 to -1, which it does not allow. When the randomIndex hook is set, it answers instead of
// the generator.
int RandomIndex(int n) {
    if (RadioMessageLibrary::randomIndex) return RadioMessageLibrary::randomIndex(n);
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, n - 1)(random);
}

// Loads one found clip and hands it to the audio manager, which releases it.
void PlayDispatcherClip(const std::string& location, const RadioMessage* message) {
    auto handle = engine::Addressables::LoadAssetAsync<engine::AudioClip>(location);
    AudioManager* manager = AudioManager::instance();
    // A handle that is not passed on to the manager has no other owner, so it is released here.
    if (!manager || !handle.Result()) {
        engine::Addressables::Release(handle);
        return;
    }
    manager->PlayAudio(handle, AudioManager::MuteReason::UNIT, false, true, message);
}
}  // namespace

void RadioMessageLibrary::Describe(engine::ClassBuilder<RadioMessageLibrary>& c) {
    c.field("radioMessages", &RadioMessageLibrary::radioMessages);
    c.field("messageDispatcherIDMale", &RadioMessageLibrary::messageDispatcherIDMale);
    c.field("messageDispatcherIDFemale", &RadioMessageLibrary::messageDispatcherIDFemale);
    c.field("dispatcherRadioMessages", &RadioMessageLibrary::dispatcherRadioMessages);
}

std::shared_ptr<RadioMessageLibrary> RadioMessageLibrary::FromJson(const std::string& text) {
    return Serializer::ParseJsonFast<RadioMessageLibrary>(text);
}

RadioMessageLibrary& RadioMessageLibrary::Main() {
    // The static is filled on the first call and shared by the later ones. A failed read ends in
    // an empty library, so callers still get a valid reference and their look-ups simply find
    // nothing.
    static std::shared_ptr<RadioMessageLibrary> library = [] {
        std::shared_ptr<RadioMessageLibrary> read;
        try {
            if (auto text = engine::Resources::LoadText("Config/RadioMessageLibrary")) read = FromJson(*text);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("RadioMessageLibrary not read: ") + e.what());
        }
        // Reached by a missing text, a null parse result and a caught exception alike; the
        // exception has then already logged its reason.
        if (!read) {
            engine::Log::Error("RadioMessageLibrary missing: Config/RadioMessageLibrary.json");
            read = std::make_shared<RadioMessageLibrary>();
        }
        return read;
    }();
    return *library;
}

// The first record with the id wins, as in the index of CallsUnitRadio. The pointer stays owned by
// the library's list.
const RadioMessage* RadioMessageLibrary::GetMessage(const std::string& id) const {
    for (const auto& m : radioMessages)
        if (m && m->id == id) return m.get();
    engine::Log::Error("rm==null RadioMessage GetMessage id=" + id);
    return nullptr;
}

// A record matching both id and voice is preferred. Failing that, the mismatch is logged and the
// first record of the id is used whatever its voice, so the message is still told. Null means that
// no voice has the id.
const RadioMessageDispatcher* RadioMessageLibrary::GetDispatcherMessage(const std::string& id, std::int32_t voice) const {
    for (const auto& m : dispatcherRadioMessages)
        if (m && m->id == id && m->idDispatcher == voice) return m.get();
    engine::Log::Error("rm==null RadioMessage GetMessage id=" + id + "dispatcher.IdVoice =" + std::to_string(voice));
    for (const auto& m : dispatcherRadioMessages)
        if (m && m->id == id) return m.get();
    engine::Log::Error("rm==null RadioMessage GetMessage id=" + id);
    return nullptr;
}

void RadioMessageLibrary::FindClips(const RadioMessage& message, bool male, int index, std::weak_ptr<void> alive,
                                    std::function<void(engine::ResourceLocations)> done) {
    // The handle is shared with its own callback, which keeps it alive after this method returns
    // and lets the callback release it.
    auto handle = std::make_shared<engine::AsyncOperationHandle<engine::ResourceLocations>>(
        engine::Addressables::LoadResourceLocationsAsync<engine::AudioClip>(message.VoiceAddresses(male, index)));
    handle->OnCompleted([handle, alive, done = std::move(done)] {
        // The locations are copied out before the Release below, after which the result can no
        // longer be counted on. A search without a result leaves the list empty, so done hears of
        // it as no clips.
        engine::ResourceLocations found;
        if (auto result = handle->Result()) found = *result;
        engine::Addressables::Release(*handle);
        // When the object behind alive is gone, done is not called, since whatever it captured may
        // be gone as well.
        if (!alive.expired()) done(std::move(found));
    });
}

void RadioMessageLibrary::TellInRadioMessageDispatcher(const std::string& id, Dispatcher& dispatcher,
                                                       District* districtToolTip) {
    const std::int32_t voice = dispatcher.IdVoice();
    engine::Log::Info("id=" + id + "dispatcher.IdVoice=" + std::to_string(voice));
    const RadioMessageDispatcher* record = GetDispatcherMessage(id, voice);
    if (!record) return;
    // The voice plays when its clip is found; the library outlives every look-up.
    // A record that is not spoken has no clips to look for (the look-up would
    // only log their absence).
    const bool male = dispatcher.appearance && dispatcher.appearance->appearance.sex == PeopleEnums::Sex::MALE;
    // FindClips needs something to watch; this static does not expire while the game runs, so the
    // callbacks are not dropped.
    static const std::shared_ptr<int> always = std::make_shared<int>(0);
    // Record pointer and sex are captured by value because the callback may run after this method
    // has returned and its locals are gone.
    if (record->useVoice) FindClips(*record, male, -1, always, [record, male](engine::ResourceLocations found) {
        auto play = [record](const engine::ResourceLocations& clips) {
            // The index is settled before the empty test because the error text prints it.
            // RandomIndex is not called for an empty list, which it could not draw from.
            const int n = clips.empty() ? 0 : RandomIndex(static_cast<int>(clips.size()));
            if (clips.empty()) {
                engine::Log::Error("finalId >= clipVariants.Length finalId=" + std::to_string(n));
                return;
            }
            PlayDispatcherClip(clips[static_cast<std::size_t>(n)], record);
        };
        if (!found.empty()) {
            play(found);
            return;
        }
        engine::Log::Error("shoud not hapen eventualy from cheat addDispatcher");
        // One more search at most: it is given play itself, which logs an empty result and starts
        // nothing further.
        FindClips(*record, !male, -1, always, play);
    });
    const std::string messageName = "rvoice_" + record->id;
    engine::Handle<engine::GameObject> focus;
    // ShowMessage is asked first, and when it answers false the district's own bubble shows the
    // message; either way the focus becomes the district's object. Without a district the second
    // branch logs an error and the focus stays empty.
    if (record->useTooltip && districtToolTip && districtToolTip->ShowMessage(messageName)) {
        focus = engine::Handle<engine::GameObject>(districtToolTip->gameObject());
    } else if (record->useTooltip) {
        RadioTooltip* bubble = districtToolTip ? dynamic_cast<RadioTooltip*>(districtToolTip->RadioTolTip.Get()) : nullptr;
        if (!bubble) {
            engine::Log::Error("Shoud not hapend districtToolTip != null && districtToolTip.RadioTolTip != null");
        } else {
            bubble->ShowRadioTooltip(messageName);
            focus = engine::Handle<engine::GameObject>(districtToolTip->gameObject());
        }
    }
    // Independent of the tooltip: the line is added even when the focus is empty.
    if (record->useRadioBar) RadioServices::Bar().NewReport(*record, messageName, focus);
}
