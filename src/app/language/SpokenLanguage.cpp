#include "app/language/SpokenLanguage.h"

#include "app/state/LEManager.h"
#include "engine/assets/Resources.h"

namespace SpokenLanguage {

void Install() {
    // Once per language event: a new language source empties the event, and the
    // install then subscribes again.
    static engine::Subscription languageChanged;
    if (languageChanged.Connected()) return;
    languageChanged = LEManager::OnLanguageChanged.Subscribe([] {
        const std::string& code = LEManager::CurrentLocSet();
        engine::Resources::SetSpokenLanguage(code == "en-US" ? std::string() : code);
    });
}

}  // namespace SpokenLanguage
