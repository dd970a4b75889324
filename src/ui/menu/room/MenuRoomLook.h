#pragma once
// What the menu room looks like: a dispatch room of plain boxes and panels
// (walls, ceiling lights, three rows of desks with their monitors) facing a
// wall screen, and the globe that the wall screen shows. The room camera and
// the big-screen camera get their engine cameras here; the globe camera
// renders into a texture registered under the wall screen's address.
//
// The device draws without a depth buffer: every part culls its back faces
// and the parts are drawn from the back wall forwards, which holds for every
// shot of the room (they all look towards the screen).
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace engine {
class GameObject;
class RenderTexture;
}  // namespace engine

class CameraToMonitor;
class MainMenuBigscreenCamera;
class MainMenuRoomCamera;
class MenuEarth;

namespace MenuRoomLook {

inline constexpr const char* kScreenTextureAddress = "Menu/BigscreenTexture";
inline constexpr const char* kGlobePicture = "Graphics/Menu/globe";
inline constexpr const char* kCityLightPicture = "Graphics/Menu/globe_city_light";
inline constexpr const char* kShadePicture = "Graphics/Menu/globe_shade";
// The wall screen's place and size (it faces the desks, towards -z).
inline constexpr engine::Vector3 kScreenCentre{0, 2.2f, 4.45f};
inline constexpr engine::Vector2 kScreenSize{3.2f, 1.8f};
// The city screens' size and their centres' distance from the wall screen's.
inline constexpr engine::Vector2 kCityScreenSize{2.2f, 1.24f};
inline constexpr float kCityScreenOffset = 3.6f;
// The globe camera's place at zoom 0 (the big-screen camera's far shot).
inline constexpr engine::Vector3 kGlobeFarShot{0, 0, -3.2f};
inline constexpr float kGlobeRadius = 0.5f;

int RoomLayer();
int GlobeLayer();

// A box about its centre with one shade of the colour per side (the top
// lightest), its faces outwards with the quad's winding.
engine::Mesh Box(engine::Vector3 size, engine::Color color);

// The room around the room camera's shots and the wall screen with its
// texture (registered under kScreenTextureAddress, the returned one).
std::shared_ptr<engine::RenderTexture> BuildRoom(MainMenuRoomCamera& roomCamera);
// The two smaller screens on either side of the wall screen, both showing
// the returned texture (the demo city camera's picture); they join the
// monitor fit.
std::shared_ptr<engine::RenderTexture> BuildCityScreens();
// The fit of the wall and city screens to the window's shape (on an
// inactive child of the room camera until FitMonitors, after the screens are
// built), or nullptr before the room is.
CameraToMonitor* MonitorFit();
void FitMonitors();
// The engine camera of the big-screen camera: it films the globe layer and
// renders into the wall screen's texture while it is enabled.
void BuildBigscreenCamera(engine::GameObject& object);
// The globe's sphere with its picture, the city marker's light and the shade
// over its disc. A picture that cannot be read is logged and the globe stays
// plain (a flat colour, no marker glow or shade).
void DressGlobe(MenuEarth& earth);
// The globe camera's ray through the point of its picture that the wall
// screen shows under a window point (as the room camera sees the screen);
// none off the screen or without the cameras.
std::optional<engine::Ray> GlobeRayAt(engine::Vector2 windowPoint);

}  // namespace MenuRoomLook
