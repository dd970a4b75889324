/*
 * Start leaves everything alone when the watched label already has text. Otherwise it selects
 * English if no language is current, then calls the panel hook if one is set, and last runs the
 * before-scene-load step.
 */
#include "app/state/MakeShureLEManagerWork.h"

#include "app/AppInit.h"
#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "foundation/text/CurrencyCharacters.h"

void MakeShureLEManagerWork::Start() {
    if (translateText && !translateText->text.empty()) return;
    engine::Log::Warning("after dowloading obb text is empy tryfix check it work");
    if (LEManager::CurrentLocSet().empty()) {
        LEManager::SetCurrentLocSet(std::string(CommonLanguages::EN_US));
        engine::Log::Error("curentLocSet was null shoud not hapend fix me");
    }
    if (gameplayOptionsPanel) gameplayOptionsPanel();
    AppInit::PublicOnBeforeSceneLoadRuntimeMethod();
}
