#pragma once
// Builds the gameplay scene's duty interface: the HUD canvas with its top bar,
// drop panels and their components, and the InGameUI object that holds them.
#include <memory>

class InGameUI;

namespace InGameUIBuilder {
constexpr int kSortingOrder = 100;
constexpr const char* kCanvasName = "GameUICanvas";
// Creates the canvas in the game's interface and the object in the active scene.
InGameUI* Build();
}  // namespace InGameUIBuilder
