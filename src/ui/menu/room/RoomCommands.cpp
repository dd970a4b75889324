/*
 * Builds console commands that switch the menu room's decoration objects and its camera, and adds
 * them to the command sets of two scenes. Each command looks its targets up anew when it runs, so
 * nothing is held between calls and a command that finds no target does nothing.
 */
#include "ui/menu/room/RoomCommands.h"

#include <string>
#include <vector>

#include "app/console/SceneObjects.h"
#include "app/state/GameState.h"
#include "engine/console/SetCommands.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "ui/menu/room/MainMenuRoomCamera.h"

void Describe(engine::EnumBuilder<EHelpDebugOptymalizeMenuTurnOffObject>& e) {
    using E = EHelpDebugOptymalizeMenuTurnOffObject;
    // These texts repeat the ones in kNames; a new enumerator needs an entry in both places.
    e.value("klawiatura2", E::klawiatura2);
    e.value("krzeslo03", E::krzeslo03);
    e.value("stolik001", E::stolik001);
    e.value("Facet_low_v0", E::Facet_low_v0);
    e.value("Kobieta_low_v0", E::Kobieta_low_v0);
}

namespace {

// Shows or hides the menu room's objects of that name (the two figures:
// that name followed by a digit from 0 to 8), inactive ones included.
void DebugOptymalizeMenuTurnOffObject(bool turnOnOff, EHelpDebugOptymalizeMenuTurnOffObject which) {
    using E = EHelpDebugOptymalizeMenuTurnOffObject;
    static const char* const kNames[] = {"klawiatura2", "krzeslo03", "stolik001", "Facet_low_v0", "Kobieta_low_v0"};
    // The enumerator's value is the index, so kNames must keep the enum's order and length.
    const std::string name = kNames[static_cast<int>(which)];
    const bool figure = which == E::Facet_low_v0 || which == E::Kobieta_low_v0;
    for (engine::GameObject* object : SceneObjects::All()) {
        const std::string& objectName = object->name;
        // For Facet_low_v0 this takes Facet_low_v03, but not the bare name, Facet_low_v09 or
        // Facet_low_v012. The size test comes first and ensures that back() is the one character
        // after the name.
        const bool matches = figure ? objectName.size() == name.size() + 1 && objectName.starts_with(name) &&
                                          objectName.back() >= '0' && objectName.back() <= '8'
                                    : objectName == name;
        if (matches) object->SetActive(turnOnOff);
    }
}

// The menu room's camera on or off; nothing outside the main menu.
void DebugOptymalizeMenuTurnOffPostProces(bool turnOnOff) {
    const std::vector<MainMenuRoomCamera*> cameras = SceneObjects::InLoadedScenes<MainMenuRoomCamera>();
    // Only the first camera found is switched.
    if (!cameras.empty()) cameras.front()->SetEnabled(turnOnOff);
}

}  // namespace

void RoomCommands::Register() {
    using A = engine::SetAccess;
    using engine::ConsoleFunctionOf;
    engine::SetCommands& gameplay = engine::SetCommands::Named(ManagementState::GAMEPLAY_SCENE);
    engine::SetCommands& menu = engine::SetCommands::Named(MainMenuState::MAIN_MENU_SCENE);
    // One command object serves both sets, so the two scenes cannot differ in its name or
    // arguments. The camera command goes to the gameplay set alone.
    const engine::ConsoleCommand objects =
        ConsoleFunctionOf("DebugOptymalizeMenuTurnOffObject", &DebugOptymalizeMenuTurnOffObject,
                          {"turnOnOff", "helpDebugOptymalizeMenuTurnOffObject"});
    gameplay.Add(A::Developer, objects);
    menu.Add(A::Developer, objects);
    gameplay.Add(A::Developer, ConsoleFunctionOf("DebugOptymalizeMenuTurnOffPostProces",
                                                 &DebugOptymalizeMenuTurnOffPostProces, {"turnOnOff"}));
}
