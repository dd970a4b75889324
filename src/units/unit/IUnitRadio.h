#pragma once
#include "engine/core/Seam.h"
// What the units' radio reports ask of the radio above them: the message
// records by id, the one-shot test of the audio manager, the driver's voice
// clips, the speech bubble, the radio bar and the dispatcher's loss report.
// The default answers every report id with a record that uses no voice,
// bubble or bar and writes each report said as one information line
// "Radio {squad}: {short text}", so runs without the radio still show them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Unit;

struct UnitRadioMessage {
    std::string id;
    bool useVoice = false;
    bool useTooltip = false;
    bool toolTipStay = false;
    bool useRadioBar = false;
    bool tellInRadioWhenDispatcher = false;
    bool editorTryFix = false;
    std::int32_t translateStartIndexx = 1;
    std::int32_t translateEndIndexx = 1;
};

class IUnitRadio {
public:
    virtual ~IUnitRadio() = default;

    // The record of a message id; null (after an error line) when unknown.
    virtual const UnitRadioMessage* GetMessage(const std::string& id);
    // The audio manager plays or has just played (0.7 s of real time) a radio
    // message or voice, or plays this same message.
    virtual bool IsPlayingSameOneShotRadioMessage(const UnitRadioMessage& message);
    // Voice clip locations of the message for a voice set and sex.
    virtual std::vector<std::string> VoiceClips(const UnitRadioMessage&, int /*voiceSet*/, bool /*male*/) {
        SeamBase::DefaultReached("IUnitRadio::VoiceClips");
        return {};
    }
    virtual void PlayVoice(Unit&, const UnitRadioMessage&, const std::string& /*clip*/) {
        SeamBase::DefaultReached("IUnitRadio::PlayVoice");
    }
    // The speech bubble over the unit; with a condition it stays while the
    // condition holds.
    virtual void ShowBubble(Unit&, const std::string& /*messageName*/, std::function<bool()> /*waitUntil*/,
                            const std::string& /*parameter*/) { SeamBase::DefaultReached("IUnitRadio::ShowBubble"); }
    virtual void AddBarLine(Unit&, const UnitRadioMessage&, const std::string& /*messageName*/,
                            const std::string& /*parameter*/) { SeamBase::DefaultReached("IUnitRadio::AddBarLine"); }
    // A report has been said (after voice, bubble and bar).
    virtual void Reported(Unit& unit, const UnitRadioMessage& message, const std::string& messageName,
                          const std::string& parameter);
    // The duty end: every unit's staying bubble lets go.
    virtual void CleanBubbles() { SeamBase::DefaultReached("IUnitRadio::CleanBubbles"); }
    // The automatic dispatcher reports a lost unit ("unit_lost").
    virtual void TellDispatcherUnitLost(Unit& unit);

    // Every report id of the units, plus the dispatcher's "unit_lost" and "fire_cont".
    static const std::vector<std::string>& MessageIds();

private:
    double lastReport_ = -1;
    std::string lastId_;
};

namespace UnitRadioServices {
// The installed radio, or the default.
IUnitRadio& Radio();
void SetRadio(IUnitRadio* radio);
}  // namespace UnitRadioServices
