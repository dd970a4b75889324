// The unit's radio reports: the speaking routine with its suppression rules,
// the status report at the end of the frame, the named reports and the wait
// conditions of request bubbles.
#include <algorithm>
#include <random>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "model/catalogue/VehicleType.h"
#include "model/duty/GameManager.h"
#include "model/game/ModelText.h"
#include "model/people/PersonDetails.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "units/tasks/ChaseTask.h"
#include "units/tasks/OrderTasks.h"
#include "units/unit/IUnitRadio.h"
#include "units/scene/OnsiteNeeds.h"
#include "units/scene/SolveSceneTask.h"
#include "units/unit/Unit.h"

namespace {

// A hook, once set, replaces GameManager's answer entirely.
bool HandlingUserInput() {
    if (Unit::hooks.handlingUserInput) return Unit::hooks.handlingUserInput();
    return GameManager::HandlingUserInput();
}

// With neither hook nor manager the answer is 1e9 seconds, far past the one second
// TellOnRadioBaseOnStatus waits for, so a missing duty does not silence status reports.
float SecondsSinceDutyStart() {
    if (Unit::hooks.secondsSinceDutyStart) return Unit::hooks.secondsSinceDutyStart();
    GameManager* manager = GameManager::instance();
    return manager ? engine::Time::time() - manager->HelpTimeStartDuty() : 1e9f;
}

// The one-speaker flags of the named reports.
bool OneSpeaker(const std::string& id) {
    // Ids are compared whole and with their case. For a listed id, TellOnRadio drops the report
    // while the radio still plays the same message.
    static const char* const ones[] = {"spotted",  "goToIncident", "chase_start", "go",          "rtb",
                                       "stuck",    "resolved",     "cancelled",   "unable",      "choose",
                                       "callall",  "patrolonway",  "stuckInSnow", "immobilizedByWeather"};
    return std::any_of(std::begin(ones), std::end(ones), [&](const char* o) { return id == o; });
}

}  // namespace

// With a start index of 2 and an end index of 4, variant 0 becomes 2, 3 stays 3 and 9 becomes 4.
// std::clamp needs an upper bound no lower than the lower one, which the std::max ensures: start 3
// and end 0 give 3.
std::int32_t Unit::RadioTextVariant(const UnitRadioMessage& message, std::int32_t variant) {
    if (!message.editorTryFix) return variant;
    return std::clamp(variant, message.translateStartIndexx, std::max(message.translateStartIndexx,
                                                                      message.translateEndIndexx));
}

void Unit::TellOnRadio(const std::string& message) {
    // The hook hears each named report here, including those the checks of the other overload then
    // drop.
    if (hooks.tellOnRadio) hooks.tellOnRadio(*this, message);
    TellOnRadio(UnitRadioServices::Radio().GetMessage(message), OneSpeaker(message));
}

// A null message skips the checks that would read it and reaches TellOnRadioRoutine, which logs
// it; with radio messages switched off or a dead unit it ends here unlogged.
void Unit::TellOnRadio(const UnitRadioMessage* message, bool onlyOneSpeaker, const std::string& parameter) {
    IUnitRadio& radio = UnitRadioServices::Radio();
    if (message && onlyOneSpeaker && radio.IsPlayingSameOneShotRadioMessage(*message)) return;
    if (!DevSection<GameConfig>().radioMessages) return;
    if (HasBeenDead()) return;
    // A unit with a dispatcher speaks only messages marked for that case, or any message while the
    // player's own input is being handled.
    if (dispatcher_ && message && !message->tellInRadioWhenDispatcher && !HandlingUserInput()) return;
    TellOnRadioRoutine(message, parameter);
}

// The voice look-up and clip load are the radio's; what they give back is
// taken at once here, so the bubble and the bar follow in the same call.
void Unit::TellOnRadioRoutine(const UnitRadioMessage* message, const std::string& parameter) {
    // Stays 1 when the message has no voice or no clip is found, so the text name ends in _1
    // unless RadioTextVariant moves it.
    std::int32_t variant = 1;
    if (!message) {
        engine::Log::Error("message == null");
        return;
    }
    engine::Log::Info("Radio message " + message->id + " told");
    IUnitRadio& radio = UnitRadioServices::Radio();
    if (message->useVoice) {
        std::shared_ptr<TeamMember> driver = squad ? squad->GetDriver() : nullptr;
        // A voiced message needs a driver to speak it; without one the bubble, the bar line and
        // the Reported call are dropped too.
        if (!driver) {
            engine::Log::Error("TellOnRadioRoutine squad==null || squad.GetDriver() == null");
            return;
        }
        const bool male = driver->appearance && driver->appearance->appearance.sex == PeopleEnums::Sex::MALE;
        const int voiceSet = driver->appearance ? driver->appearance->appearance.voiceSet : 0;
        const std::vector<std::string> clips = radio.VoiceClips(*message, voiceSet, male);
        if (!clips.empty()) {
            // Both bounds are inclusive: three clips give 0, 1 or 2. The same number names the
            // text below, so clip 2 of "go" goes with "rvoice_go_2" when the variant is not
            // clamped. The empty list is ruled out first, as its upper bound would be -1.
            variant = std::uniform_int_distribution<std::int32_t>(0, static_cast<std::int32_t>(clips.size()) - 1)(radioDraws_);
            radio.PlayVoice(*this, *message, clips[static_cast<std::size_t>(variant)]);
        } else {
            engine::Log::Warning("No audio for message '" + message->id + "'");
        }
    }
    const std::string messageName = "rvoice_" + message->id + "_" + std::to_string(RadioTextVariant(*message, variant));
    if (message->useTooltip) {
        // A staying bubble gets a wait condition and an empty parameter; a passing one gets the
        // parameter and no condition.
        if (message->toolTipStay)
            radio.ShowBubble(*this, messageName, GetWaitUntilTooltip(message->id), "");
        else
            radio.ShowBubble(*this, messageName, nullptr, parameter);
    }
    if (message->useRadioBar) radio.AddBarLine(*this, *message, messageName, parameter);
    radio.Reported(*this, *message, messageName, parameter);
}

// Only stores the status; FlushStatusReport speaks it later. The early returns leave an already
// pending status in place, whereas the escape case below clears it.
void Unit::TellOnRadioBaseOnStatus(UnitStatusType status) {
    if (ChaseTask::chaseTaskFollowUpdateTask || SecondsSinceDutyStart() < 1.0f) return;
    if (gameObject() && !gameObject()->activeInHierarchy()) return;
    // An escape from the fire shows the chase's status but is no pursuit: it
    // says nothing, as a silent status does.
    if (status == UnitStatusType::CHASING && dynamic_cast<EscapeFromBigFireTask*>(CurrentTask().get())) {
        pendingStatusReport_.reset();
        return;
    }
    // A newer status of the same frame replaces the pending one.
    pendingStatusReport_ = status;
    pendingStatusFrame_ = engine::Time::frameCount();
}

void Unit::FlushStatusReport(bool force) {
    if (!pendingStatusReport_) return;
    // A status stored in frame 100 is held for the rest of that frame and goes out from frame 101
    // on; force skips the wait.
    if (!force && engine::Time::frameCount() <= pendingStatusFrame_) return;
    const UnitStatusType status = *pendingStatusReport_;
    // Cleared before speaking, so a status stored while the report runs is not wiped out.
    pendingStatusReport_.reset();
    TellOnRadioBaseOnStatusAfterFrame(status);
}

// Only a status that has a report counts as the one reported last: silent
// statuses in between (IDLE after a drive) do not make the next drive's
// report repeat.
void Unit::TellOnRadioBaseOnStatusAfterFrame(UnitStatusType status) {
    using S = UnitStatusType;
    const bool reported = status == S::CHASING || status == S::GOING || status == S::GOING_TO_INCIDENT ||
                          status == S::GOING_TO_BASE || status == S::IMMOBILIZED;
    if (!reported || status == statusTypeLAstTellOnRadioBaseOnStatusAfterFrame) return;
    // Remembered before TellOnRadio decides whether to speak, so a suppressed GOING is not tried
    // again by the next GOING. GOING, CHASING, GOING counts as three reports, as each differs from
    // the one before.
    statusTypeLAstTellOnRadioBaseOnStatusAfterFrame = status;
    TellOnRadioBaseOnStatusNow(status);
}

void Unit::TellOnRadioBaseOnStatusNow(UnitStatusType status) {
    switch (status) {
        case UnitStatusType::CHASING: {
            const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
            // Without a squad, a vehicle type or a positive ChaseProficiency the chase starts
            // silently, though it still counts as the last reported status.
            if (type && type->ChaseProficiency > 0) TellOnRadio("chase_start");
            break;
        }
        case UnitStatusType::GOING: TellOnRadio("go"); break;
        case UnitStatusType::GOING_TO_INCIDENT: TellOnRadio("goToIncident"); break;
        case UnitStatusType::GOING_TO_BASE: TellOnRadio("rtb"); break;
        case UnitStatusType::IMMOBILIZED: TellOnRadio("stuck"); break;
        default: break;
    }
}

void Unit::TellOnRadioSpotted(const std::string& incidentId) {
    const double now = engine::Time::realtimeSinceStartupAsDouble();
    // One timer serves all incidents. If timeSpottedCanSayAgain were 10, a report at 50 would
    // silence those up to and including 60. Zero means nothing was spotted yet, so the stored time
    // is kept above zero.
    if (timeSpotted > 0 && now - timeSpotted <= timeSpottedCanSayAgain) return;
    timeSpotted = std::max(now, 1e-6);
    // The id appears twice in the text key: "crash" looks up "incident.crash.crash".
    const std::string name = ModelText::Get("incident." + incidentId + "." + incidentId);
    // Called here because the overload used below takes a message pointer and does not call the
    // hook itself.
    if (hooks.tellOnRadio) hooks.tellOnRadio(*this, "spotted");
    TellOnRadio(UnitRadioServices::Radio().GetMessage("spotted"), true, name);
}

// Only the exact values 1, 2 and 4 speak; a sum such as 3 says nothing.
void Unit::TellOnRadioPolMedFireRequire(std::int32_t sceneType) {
    switch (sceneType) {
        case 1: TellOnRadio("polreq"); break;
        case 2: TellOnRadio("medreq"); break;
        case 4: TellOnRadio("fire"); break;
        default: break;
    }
}

void Unit::TellOnRadioDeployEnd() {
    // A unit without a squad counts as NONE and, like the army, reports nothing.
    const auto type = squad ? squad->Type() : ManagementObject::ObjectType::NONE;
    if (type == ManagementObject::ObjectType::POLICE) TellOnRadio("deploy_polstation");
    if (type == ManagementObject::ObjectType::MEDICAL) TellOnRadio("deploy_medstation");
    if (type == ManagementObject::ObjectType::FIRE) TellOnRadio("deploy_firestation");
}

// Looks at the current task only; with no task the cast yields null and the answer is false.
bool Unit::WaitingForBackup() {
    return dynamic_cast<GoToTheSceneAndWaitTask*>(CurrentTask().get()) != nullptr;
}

bool Unit::DefaultWaitUntil() {
    engine::Log::Error("not Implemnet");
    return false;
}

std::function<bool()> Unit::GetWaitUntilTooltip(const std::string& id) {
    // The bubble's condition outlives this call (the duty controller runs
    // it): it holds the unit by handle and turns false once the unit is gone.
    engine::Handle<Unit> self(this);
    if (id == "waiting_backup")
        return [self] {
            Unit* u = self.Get();
            return u && u->WaitingForBackup();
        };
    // The id is copied into the condition and the scene is looked up anew at each call, so the
    // condition turns false as soon as the unit has no scene.
    if (OnsiteNeeds::IsRequest(id))
        return [self, id] {
            Unit* u = self.Get();
            IOnsiteScene* site = u ? u->atOnsite.Get() : nullptr;
            return site && OnsiteNeeds::RequestHolds(id, *site);
        };
    // An unknown id still gets a callable condition, one that is false at each call and logs an
    // error while the unit exists.
    engine::Log::Error("idMessage=" + id);
    return [self] {
        Unit* u = self.Get();
        return u && u->DefaultWaitUntil();
    };
}
