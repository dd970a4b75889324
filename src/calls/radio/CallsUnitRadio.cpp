/*
 * Turns a unit's report into a voice, a bubble and a line in the radio bar. The constructor
 * indexes the library's records by id, and the other methods go from the units' view of a message
 * back to its library record through that index. Voice clips are located and loaded through one
 * cache, which is emptied at the end of a duty.
 */
#include "calls/radio/CallsUnitRadio.h"

#include "calls/audio/AudioManager.h"
#include "calls/dispatchers/DispatcherController.h"
#include "calls/dispatchers/DispatcherVoice.h"
#include "calls/radio/RadioMessageLibrary.h"
#include "calls/radio/RadioServices.h"
#include "calls/radio/RadioTooltip.h"
#include "engine/assets/Addressables.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "units/spawn/DutySquads.h"
#include "units/unit/Unit.h"

// Each entry pairs a copy of the flags the units need with a bare pointer to the record itself,
// which the audio manager and the bar take. That pointer is why the library has to stay alive and
// keep its records.
CallsUnitRadio::CallsUnitRadio(const RadioMessageLibrary& library) : library_(library) {
    for (const auto& record : library.radioMessages) {
        if (!record || records_.count(record->id)) continue;  // the first record of an id answers
        UnitRadioMessage m;
        m.id = record->id;
        m.useVoice = record->useVoice;
        m.useTooltip = record->useTooltip;
        m.toolTipStay = record->toolTipStay;
        m.useRadioBar = record->useRadioBar;
        m.tellInRadioWhenDispatcher = record->tellInRadioWhenDispatcher;
        m.editorTryFix = record->editorTryFix;
        m.translateStartIndexx = record->translateStartIndexx;
        m.translateEndIndexx = record->translateEndIndexx;
        records_.emplace(record->id, std::make_pair(m, record.get()));
    }
}

// The answer points into the map, which nothing changes after the constructor, so it stays valid
// as long as this object does.
const UnitRadioMessage* CallsUnitRadio::GetMessage(const std::string& id) {
    auto found = records_.find(id);
    if (found == records_.end()) {
        engine::Log::Error("rm==null RadioMessage GetMessage id=" + id);
        return nullptr;
    }
    return &found->second.first;
}

// Goes by the id alone, so a message that the caller filled in itself is matched too. An unknown
// id gives null without a log line.
const RadioMessage* CallsUnitRadio::Record(const UnitRadioMessage& message) const {
    auto found = records_.find(message.id);
    return found == records_.end() ? nullptr : found->second.second;
}

bool CallsUnitRadio::IsPlayingSameOneShotRadioMessage(const UnitRadioMessage& message) {
    AudioManager* manager = AudioManager::instance();
    return manager && manager->IsPlayingSameOneShotRadioMessage(Record(message));
}

std::vector<std::string> CallsUnitRadio::VoiceClips(const UnitRadioMessage& message, int voiceSet, bool male) {
    const RadioMessage* record = Record(message);
    if (!record) return {};
    // The unit takes its clip in the same call, so the look-up is answered at once.
    const std::string key = message.id + (male ? "|m|" : "|f|") + std::to_string(voiceSet);
    // The key keeps each mix of id, sex and voice set apart: "roger", male, set 1 gives
    // "roger|m|1". The addresses are built only if the cache runs the lambda.
    return voices_.Located(key, [&] {
        return engine::Addressables::Locate<engine::AudioClip>(record->VoiceAddresses(male, voiceSet));
    });
}

void CallsUnitRadio::PlayVoice(Unit&, const UnitRadioMessage& message, const std::string& clip) {
    auto handle = voices_.Load(clip);
    AudioManager* manager = AudioManager::instance();
    // With no manager or no loaded clip nobody else takes the handle, so it is released here;
    // otherwise it is handed to the audio manager.
    if (!manager || !handle.Result()) {
        engine::Addressables::Release(handle);
        return;
    }
    manager->PlayAudio(handle, AudioManager::MuteReason::UNIT, false, true, Record(message));
}

// The object and its children are searched before anything is made, so a bubble already there is
// used again. A caller passing make as false must expect null.
RadioTooltip* CallsUnitRadio::BubbleOf(Unit& unit, bool make) {
    engine::GameObject* object = unit.gameObject();
    if (!object) return nullptr;
    if (auto* bubble = object->GetComponentInChildren<RadioTooltip>()) return bubble;
    return make ? RadioTooltip::Create(*object) : nullptr;
}

void CallsUnitRadio::ShowBubble(Unit& unit, const std::string& messageName, std::function<bool()> waitUntil,
                                const std::string& parameter) {
    if (RadioTooltip* bubble = BubbleOf(unit, true)) bubble->ShowRadioTooltip(messageName, std::move(waitUntil), parameter);
}

void CallsUnitRadio::AddBarLine(Unit& unit, const UnitRadioMessage& message, const std::string& messageName,
                                const std::string& parameter) {
    const RadioMessage* record = Record(message);
    if (!record) return;
    RadioServices::Bar().NewReport(*record, messageName, engine::Handle<engine::GameObject>(unit.gameObject()),
                                   parameter);
}

void CallsUnitRadio::CleanBubbles() {
    voices_.Clear();  // the duty's end: the next duty's squads speak in voices of their own
    // Asked with make as false: a unit without a bubble has nothing to clean and must not be given
    // one now.
    for (Unit* unit : DutySquads::Current().UnitList())
        if (RadioTooltip* bubble = BubbleOf(*unit, false)) bubble->CleanOnEndDuty();
}

// A unit with no dispatcher, with one of another type, or with one whose controller is gone falls
// through to the library's record below.
void CallsUnitRadio::TellDispatcherUnitLost(Unit& unit) {
    // The unit's hired dispatcher speaks in its own voice (over no district).
    if (auto* dispatcher = dynamic_cast<DistrictDispatcher*>(unit.Dispatcher()))
        if (auto controller = dispatcher->Controller()) {
            DispatcherVoice::Tell("unit_lost", controller->DispatcherPerson(), nullptr);
            return;
        }
    // A dispatcher of no known kind: the library's first voice of the id speaks.
    const RadioMessageDispatcher* record = nullptr;
    // Searched here rather than through GetDispatcherMessage, which wants a voice number and logs
    // an error when no record has that voice.
    for (const auto& m : library_.dispatcherRadioMessages)
        if (m && m->id == "unit_lost") {
            record = m.get();
            break;
        }
    if (!record) {
        engine::Log::Error("rm==null RadioMessage GetMessage id=unit_lost");
        return;
    }
    const std::string messageName = "rvoice_" + record->id;
    if (record->useRadioBar) RadioServices::Bar().NewReport(*record, messageName, {});
    // Reported takes the units' view of a message, and records_ holds none for the dispatcher
    // records, so one is made here with just the id and default flags.
    UnitRadioMessage said;
    said.id = record->id;
    Reported(unit, said, messageName, "");
}
