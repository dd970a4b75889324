#pragma once
// What each scene is built from. Every library adds its part of a scene from
// its own install function; loading the scene runs the parts by their place
// in the scene's order, then by the order in which they were added. The order
// is the scene's own, so the order of the installs does not decide it.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The places of the gameplay scene's parts: the application frame, the duty
// controller and what rides on it, the cut-scene player, the map view, the
// console, the call window, the city's map, then the screens over them.
namespace GameplayScenePlace {
constexpr int Frame = 0, DutyController = 10, DutyCompanions = 20, Video = 30, MapView = 40, Console = 50,
              Calls = 60, CityMap = 70, Screens = 100;
}

// The places of the main menu scene's parts: the frame, the game state, the
// menu, the console, then the panels over the menu.
namespace MenuScenePlace {
constexpr int Frame = 0, GameState = 10, Menu = 20, Console = 30, Panels = 40;
}

class SceneAssembly {
public:
    using Part = std::function<void(engine::Scene&)>;

    // Adds a part to the named scene (registering the scene with the engine
    // the first time); `name` says what it builds, and a part of the same
    // name in that scene gives way to it.
    static void Add(const std::string& scene, int place, std::string name, Part part);
    // Builds the named scene's parts placed below `before` into `into` (a
    // developer's test scene made of the gameplay scene's world).
    static void BuildParts(const std::string& scene, engine::Scene& into, int before);
    // The scene's parts in the order they run.
    static std::vector<std::string> PartNames(const std::string& scene);
    static bool Has(const std::string& scene);

    // The objects every full scene brings and that survive scene loads
    // (copies in a later scene remove themselves).
    static void BuildAppFrame();
};
