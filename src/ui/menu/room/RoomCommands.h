#pragma once
// The command sets' commands on the menu room: its decoration objects shown
// or hidden, and its camera on or off.
#include "engine/reflect/ReflectFwd.h"

// Decoration objects of the menu room, by name.
enum class EHelpDebugOptymalizeMenuTurnOffObject { klawiatura2, krzeslo03, stolik001, Facet_low_v0, Kobieta_low_v0 };
void Describe(engine::EnumBuilder<EHelpDebugOptymalizeMenuTurnOffObject>& e);

namespace RoomCommands {

// Adds them to the gameplay scene's set, the objects' one to the main menu's
// set too (the main menu's install does).
void Register();

}  // namespace RoomCommands
