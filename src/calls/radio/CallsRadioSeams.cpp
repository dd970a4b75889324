/*
 * Plugs the radio into the hooks of the units, the game state, the districts and the incidents,
 * which then reach it through an interface or a callable. The three installs do not depend on one
 * another.
 */
#include "calls/radio/CallsRadioSeams.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/state/GameStateServices.h"
#include "calls/audio/AudioManager.h"
#include "calls/dispatchers/DispatcherVoice.h"
#include "calls/radio/CallsUnitRadio.h"
#include "calls/radio/RadioMessageLibrary.h"
#include "calls/radio/RadioTooltip.h"
#include "city/area/District.h"
#include "incidents/live/Incident.h"

namespace {

// A district's hired dispatcher speaks for the incidents ("fire_cont").
class DispatcherIncidentRadio : public IIncidentRadio {
public:
    void TellInRadioMessageDispatcher(District& district, const std::string& messageKey) override {
        DispatcherVoice::TellOverDistrict(district, messageKey);
    }
};

}  // namespace

void CallsRadioSeams::Install() {
    // The radio: the units' reports, the duty start's hold-back, the escape
    // menu's mute, the dispatchers' voice ids and every district's bubble.
    static CallsUnitRadio unitRadio(RadioMessageLibrary::Main());
    UnitRadioServices::SetRadio(&unitRadio);
    // The audio manager is looked up at each call rather than captured, so a call made while there
    // is none does nothing. Both branches name the same reason, ESC_MENU, so that the unmute
    // matches the mute.
    GameStateServices::muteForEscMenu = [](bool muted) {
        AudioManager* audio = AudioManager::instance();
        if (!audio) return;
        if (muted)
            audio->Mute(AudioManager::MuteReason::ESC_MENU);
        else
            audio->UnMute(AudioManager::MuteReason::ESC_MENU);
    };
}

void CallsRadioSeams::InstallDistrictBubbles() {
    District::makeRadioTooltip = [](District& district) -> engine::Component* {
        return RadioTooltip::Create(*district.gameObject());
    };
}

void CallsRadioSeams::InstallDispatcherVoice() {
    // Incident::radio holds only the address, hence the static: a local object would be gone by
    // the time an incident speaks.
    static DispatcherIncidentRadio incidentRadio;
    Incident::radio = &incidentRadio;
}
