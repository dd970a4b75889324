/*
 * Passes a dispatcher's message to the speak hook when one is set, and otherwise to the main radio
 * message library.
 */
#include "calls/dispatchers/DispatcherVoice.h"

#include "calls/dispatchers/DispatcherController.h"
#include "calls/radio/RadioMessageLibrary.h"
#include "city/area/District.h"

namespace DispatcherVoice {

void Tell(const std::string& messageId, Dispatcher& person, District* district) {
    if (DispatcherHooks::speak)
        DispatcherHooks::speak(messageId, person, district);
    else
        RadioMessageLibrary::Main().TellInRadioMessageDispatcher(messageId, person, district);
}

bool TellOverDistrict(District& district, const std::string& messageId) {
    // The cast gives null for an empty slot or another kind of dispatcher. The controller is only
    // weakly held there, so it may have expired; both cases end in false.
    auto* dispatcher = dynamic_cast<DistrictDispatcher*>(district.DistrictDispatcher.get());
    auto controller = dispatcher ? dispatcher->Controller() : nullptr;
    if (!controller) return false;
    Tell(messageId, controller->DispatcherPerson(), &district);
    return true;
}

}  // namespace DispatcherVoice
