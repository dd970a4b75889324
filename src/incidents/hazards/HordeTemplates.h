#pragma once
// The horde's object templates (our own flat art): "HordeScene", the object
// that carries a scene's horde, and "HordeAnimation", one dot of it (a dark
// red disc on the map with its trigger area). Registered with the template
// database on first use; built directly without one (tests).
#include <string_view>

#include "engine/core/GameObject.h"

namespace HordeTemplates {

constexpr const char* kSceneName = "HordeScene";
constexpr const char* kDotName = "HordeAnimation";

void BuildScene(engine::GameObject& root);
void BuildDot(engine::GameObject& root);
engine::Handle<engine::GameObject> SpawnScene();
// A dot of the named template (the packaged one when the name is unknown).
engine::Handle<engine::GameObject> SpawnDot(std::string_view name);

}  // namespace HordeTemplates
