/*
 * Adds console commands that remove animated screen effects or switch post-processing layers in
 * the loaded scenes. Register puts two of them in the gameplay scene's set and one in the main
 * menu's, all with developer access. The commands look up their components when they are run, so
 * they act on whatever is loaded then.
 */
#include "services/timeline/ScreenEffectCommands.h"

#include <fmt/format.h>

#include <vector>

#include "app/console/SceneObjects.h"
#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "services/timeline/TimelineComponents.h"

namespace {

void ODRemoveScreenEffect() {
    // Counts the effects handed to Destroy; the line is logged even when there were none.
    int removed = 0;
    for (AnimatablePostProcess* effect : SceneObjects::InLoadedScenes<AnimatablePostProcess>()) {
        engine::Object::Destroy(effect);
        ++removed;
    }
    engine::Log::Info(fmt::format("ODRemoveScreenEffect removed {0} screen effects", removed));
}

// Despite the name, true turns the layers on. It covers every layer found, where FirstLayerOnOff
// takes just the front one.
void DebugOptymalizeCutsceneuTurnOffPostProces(bool turnOnOff) {
    for (PostProcessLayer* layer : SceneObjects::InLoadedScenes<PostProcessLayer>()) layer->SetEnabled(turnOnOff);
}

// The first post-processing layer of the scene on or off.
void FirstLayerOnOff(bool turnOnOff) {
    const std::vector<PostProcessLayer*> layers = SceneObjects::InLoadedScenes<PostProcessLayer>();
    // Without a loaded layer the command does nothing.
    if (!layers.empty()) layers.front()->SetEnabled(turnOnOff);
}

}  // namespace

void ScreenEffectCommands::Register() {
    using A = engine::SetAccess;
    using engine::ConsoleFunctionOf;
    engine::SetCommands& gameplay = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    gameplay.Add(A::Developer, ConsoleFunctionOf("ODRemoveScreenEffect", &ODRemoveScreenEffect));
    gameplay.Add(A::Developer, ConsoleFunctionOf("DebugOptymalizeCutsceneuTurnOffPostProces",
                                                 &DebugOptymalizeCutsceneuTurnOffPostProces, {"turnOnOff"}));
    // The gameplay set's command of this name switches the menu room's camera
    // (the main menu's install adds it).
    engine::SetCommands::Named(MainMenuState::MAIN_MENU_SCENE)
        .Add(A::Developer, ConsoleFunctionOf("DebugOptymalizeMenuTurnOffPostProces", &FirstLayerOnOff, {"turnOnOff"}));
}
