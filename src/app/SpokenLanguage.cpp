/*
 * Passes language changes on to the resource system, with US English sent as the empty string.
 */
#include "app/SpokenLanguage.h"

#include "app/LEManager.h"
#include "engine/assets/Resources.h"

namespace SpokenLanguage {

void Install() {
    // The local static is initialised once, so repeated calls to Install still subscribe once, and
    // the subscription is held until the program exits.
    static engine::Subscription languageChanged = LEManager::OnLanguageChanged.Subscribe([] {
        const std::string& code = LEManager::CurrentLocSet();
        engine::Resources::SetSpokenLanguage(code == "en-US" ? std::string() : code);
    });
}

}  // namespace SpokenLanguage
