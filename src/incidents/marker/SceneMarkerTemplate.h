#pragma once
// The map marker's object template "IncidentScene": the marker component with
// its selection glow, dot (its collider tagged "IncidentDot"), pin, tag (with two
// lights hidden while markers are merged), name label and points; in a duty it
// keeps about its size on screen while the map zooms. Registered with the
// scene's template database on first use; a scene without one (tests) gets the
// same object built directly.
#include "engine/core/GameObject.h"

namespace SceneMarkerTemplate {

constexpr const char* kName = "IncidentScene";
constexpr const char* kDotTag = "IncidentDot";
// The selection glow, a child of the marker object.
constexpr const char* kGlowName = "selectionGlow";

void Build(engine::GameObject& root);
// A new marker object under parent.
engine::Handle<engine::GameObject> Spawn(engine::Transform* parent);

}  // namespace SceneMarkerTemplate
