#pragma once
// The units' radio reports through the radio library, the audio manager, the
// units' bubbles and the radio bar.
#include <map>
#include <memory>
#include <string>

#include "calls/radio/VoiceClipCache.h"
#include "units/unit/IUnitRadio.h"

class RadioMessage;
class RadioMessageLibrary;
class RadioTooltip;

class CallsUnitRadio : public IUnitRadio {
public:
    // The library must outlive this object (the packaged one does).
    explicit CallsUnitRadio(const RadioMessageLibrary& library);

    const UnitRadioMessage* GetMessage(const std::string& id) override;
    bool IsPlayingSameOneShotRadioMessage(const UnitRadioMessage& message) override;
    std::vector<std::string> VoiceClips(const UnitRadioMessage& message, int voiceSet, bool male) override;
    void PlayVoice(Unit& unit, const UnitRadioMessage& message, const std::string& clip) override;
    void ShowBubble(Unit& unit, const std::string& messageName, std::function<bool()> waitUntil,
                    const std::string& parameter) override;
    void AddBarLine(Unit& unit, const UnitRadioMessage& message, const std::string& messageName,
                    const std::string& parameter) override;

    // The unit's bubble (made on first use), or null without a scene object.
    static RadioTooltip* BubbleOf(Unit& unit, bool make);
    // The duty end: every unit's staying bubble lets go.
    void CleanBubbles() override;
    // The dispatcher's loss report: the "unit_lost" record of the library's
    // dispatcher messages, in the bar and as the unit's information line.
    void TellDispatcherUnitLost(Unit& unit) override;

private:
    const RadioMessage* Record(const UnitRadioMessage& message) const;

    const RadioMessageLibrary& library_;
    // The units' view of each record, by id.
    std::map<std::string, std::pair<UnitRadioMessage, const RadioMessage*>> records_;
    VoiceClipCache voices_;
};
