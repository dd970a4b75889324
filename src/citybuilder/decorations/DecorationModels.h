#pragma once
// The packaged decoration models as templates of flat-coloured boxes: the
// construction crane, the power tower, the hanging bridge and the roof dome.
// They are added to the template database on first use.
#include <string>

#include "engine/core/GameObject.h"

namespace DecorationModels {

inline constexpr const char* CONSTRUCTION_CRANE = "Models/ConstructionCrane";
inline constexpr const char* POWER_TOWER = "Models/PowerTower";
inline constexpr const char* BRIDGE_HANGING = "Models/Bridge_Hanging";
inline constexpr const char* ROOF_DOME = "Models/RoofDome";
inline constexpr const char* BUILDINGS_FOLDER = "Models/buildings/";

// Adds the four models to the registered template database (none: nothing).
void EnsureTemplates();
// The template object of a model, or none (no database, unknown id).
engine::GameObject* Load(const std::string& id);
// A new active copy of a model, or none.
engine::Handle<engine::GameObject> Instantiate(const std::string& id);

}  // namespace DecorationModels
