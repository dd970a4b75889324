#pragma once
// Developer test scenes set up by hand, without the main menu or a saved
// game: the unit-orders scene (one squad, a patrolling criminal to chase with
// T), the call scene (one call played at once in English with missing texts
// marked) and the radio scene. A developer opens them with `LoadScene NAME`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class CallWindow;
class CityTileMap;

namespace TestScenes {
constexpr const char* kTasksTestScene = "TasksTestScene";
constexpr const char* kCallTest = "CallTest";
constexpr const char* kRadioTestScene = "RadioTestScene";
}  // namespace TestScenes

class TasksTestScene : public engine::Component {
public:
    static constexpr const char* kTestSquadId = "TasksTestSquad";
    static constexpr const char* kCriminalName = "MrBadCriminal";

    // The scene's city map, and the ground unit template the criminal is made of.
    engine::Handle<CityTileMap> Map;
    std::string squadObjectTemplate = "GroundUnit";
    engine::Handle<engine::GameObject> criminalObject;

    // The scene's own object, on the gameplay scene's objects.
    static void Build();

    void Start() override;
    void Update() override;

private:
    engine::Routine SetUp();
};

class CallTest : public engine::Component {
public:
    engine::Handle<CallWindow> cw;
    // The call played; the scene may name another.
    std::string callId = "102";

    // The scene's own object and its call window, on the application frame.
    static void Build();

    void Start() override;

private:
    engine::Routine Play();
};

// Marks a radio test scene; its one operation, offered on the console while
// the scene is loaded, does nothing.
class RadioTestScene : public engine::Component {
public:
    static void Build();

    void Awake() override;
    void OnDestroy() override;
    void TestPlayRadio() {}
};
