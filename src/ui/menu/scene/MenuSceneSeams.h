#pragma once
// The play menu's globe and room camera: the menu scene's live ones.
namespace MenuSceneSeams {
void Install();
}
