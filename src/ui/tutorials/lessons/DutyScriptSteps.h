#pragma once
// The map lookups the fixed duty scripts share (defined in DutyScripts.cpp):
// the scripts' settings, the duty screen, an incident's first marker and the
// point a map press on it aims at.
#include "engine/core/Object.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine
class InGameUI;
class Incident;
class Scene;
class TutorialsConfig;

namespace DutyScriptSteps {

const TutorialsConfig& Settings();
InGameUI* Ui();
// The incident's first marker, or none.
Scene* FirstScene(Incident* incident);
// What a map press or frame on a marker aims at: its tag, else the marker.
engine::GameObject* MarkerTarget(Scene& marker);
// Scripts hold map objects by their game objects: a handle to a component
// kept in a script outlives the shutdown of the scene it was in.
engine::Handle<engine::GameObject> Hold(engine::Component* c);
Scene* SceneOn(const engine::Handle<engine::GameObject>& object);

}  // namespace DutyScriptSteps
