/*
 * Install first hands SceneAssembly two builders for the gameplay scene, then connects the calls
 * library to its seams and registers the console commands. The builders are only stored here, so
 * the call window and the audio manager come into being when they are run.
 */
#include "calls/CallsWiring.h"

#include "app/state/GameState.h"
#include "app/scenes/SceneAssembly.h"
#include "calls/audio/AudioCommands.h"
#include "calls/audio/AudioManager.h"
#include "calls/dispatchers/DispatcherCommands.h"
#include "calls/maptexts/SceneMarkerTextsView.h"
#include "calls/radio/CallsModelServices.h"
#include "calls/radio/CallsRadioSeams.h"
#include "calls/radio/RadioCommands.h"
#include "calls/scheduler/SchedulerCitySetUp.h"
#include "calls/window/CallCommands.h"
#include "calls/window/CallWindow.h"
#include "calls/window/CallWindowIncidents.h"
#include "calls/window/CallWindowSeams.h"
#include "engine/core/SceneManager.h"
#include "model/game/ModelServices.h"

void CallsWiring::Install() {
    // The duty's calls ring in the call window.
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::Calls, "call window",
                       [](engine::Scene&) { CallWindow::Create(); });
    SceneAssembly::Add(ManagementState::GAMEPLAY_SCENE, GameplayScenePlace::Screens, "audio channels",
                       [](engine::Scene&) { AudioManager::Create(); });
    SchedulerCitySetUp::Install();
    CallWindowSeams::Install();
    CallWindowIncidents::Install();
    CallsRadioSeams::Install();
    // The seam keeps a bare address, so the object is a function static that outlives every scene.
    // A second Install would hand over the same object again.
    static CallsModelServices modelDispatchers;
    ModelSeams::dispatchers = &modelDispatchers;
    CallsRadioSeams::InstallDistrictBubbles();
    // The markers' points and name labels are drawn over the map as the bubbles are.
    static SceneMarkerTextsDrawing markerTexts;
    // As with the dispatchers, only the address is passed on, which the static keeps valid.
    SceneMarkerTexts::drawing = &markerTexts;
    CallsRadioSeams::InstallDispatcherVoice();
    RadioCommands::Register();
    CallCommands::Register();
    AudioCommands::Register();
    DispatcherCommands::Register();
}
