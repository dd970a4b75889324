#pragma once
// What the start strategies use of the subsystems built above them: the duty
// controller, the map root, the management screen, analytics, achievements,
// the menus' remembered choices and the mods. Each is an interface owned here
// with a least-behaviour default; the composition root installs the real ones
// as they exist and tests install fakes. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/state/GameStateServices.h"
#include "engine/core/Event.h"
#include "engine/core/Seam.h"

class LevelData;
class DistrictsData;
class SpawnedPois;

// The duty controller of the gameplay scene.
class IStartDutyController {
public:
    virtual ~IStartDutyController() = default;
    // Makes the game the current one. The default makes it the game the model's
    // facade answers.
    virtual void SetLevelData(std::shared_ptr<LevelData> levelData);
    // Enters the management phase of the current game.
    virtual void StartInManagementDeployment(bool /*justLoaded*/) {
        SeamBase::DefaultReached("IStartDutyController::StartInManagementDeployment");
    }
};

// The duty controller of the gameplay scene when there is one (the default's
// behaviour otherwise): the form the composition root installs.
class GameManagerStartDuty : public IStartDutyController {
public:
    void SetLevelData(std::shared_ptr<LevelData> levelData) override;
    void StartInManagementDeployment(bool justLoaded) override;
};

// The duty controller the game states reach (entering the duty state starts
// the duty through it): the gameplay scene's one, when there is one. The
// story decides the campaign's walk-in and the calls hold the shown call,
// each through its duty seam.
class GameManagerDutyController : public IDutyController {
public:
    // UNSET outside the gameplay scene.
    GameMode GetGameMode() const override;
    // Without a duty controller: an error line, nothing started.
    void StartDuty(bool firstTimeCampane) override;
    void LogExitState(bool exitToMenu) override;
    bool HasDisplayedConversation() const override;
    // The shown call, through the duty's calls.
    void SetConversationRolling(bool rolling) override;
};

// The map root of the gameplay scene. The default has no city to build: it
// reports the city loaded one frame after the generation was asked for (at
// once when nothing steps routines), so a start without a map root still ends
// in the management phase instead of waiting for ever.
class IStartMapRoot {
public:
    virtual ~IStartMapRoot() = default;
    virtual void Init(bool /*spawnWater*/) { SeamBase::DefaultReached("IStartMapRoot::Init"); }
    virtual void GenerateFromCityBounds(const std::shared_ptr<DistrictsData>& districtsData,
                                        const std::shared_ptr<SpawnedPois>& spawnedPois);
    // Raised once the city is loaded. The start strategies read none of the
    // map root's arguments, so the adapter of the real map root drops them.
    engine::Event<> MapLoaded;
};

// The management screen of the gameplay scene.
class IManagementScreen {
public:
    virtual ~IManagementScreen() = default;
    virtual void ShowManagementUI() { SeamBase::DefaultReached("IManagementScreen::ShowManagementUI"); }
};

// The analytics client; the default sends nothing.
class IStartAnalytics {
public:
    virtual ~IStartAnalytics() = default;
    virtual void Event(const std::string& /*category*/, const std::string& /*action*/, const std::string& /*label*/,
                       int64_t /*value*/) { SeamBase::DefaultReached("IStartAnalytics::Event"); }
};

class IStartAchievements {
public:
    virtual ~IStartAchievements() = default;
    virtual void GrantAchivIntern() { SeamBase::DefaultReached("IStartAchievements::GrantAchivIntern"); }
};

// The district view's figures that the main menu leaves behind for the start
// of a game (the difficulty and customisation choices are NewGameChoices).
// The menu writes them; the strategies read (and some clear) them.
struct StartMenuChoices {
    // The district view of a new game: what the chosen districts cost in
    // career points, the points available and the computed neighbour costs.
    int32_t costInCareerPointsStatic = 0;
    int32_t availablePointsStatic = 0;
    int32_t distictNeighberCostMin = 0;
    int32_t distictNeighberCostMax = 0;
    // The district view of a loaded game remembers the neighbour costs it
    // computed; the saved-game start takes and clears them.
    std::optional<int32_t> rememberedNeighbourCostMin;
    std::optional<int32_t> rememberedNeighbourCostMax;
};

struct StartServices {
    static IStartDutyController& Duty() { return duty.Get(); }
    static IStartMapRoot& MapRoot() { return mapRoot.Get(); }
    static IManagementScreen& Management() { return management.Get(); }
    static IStartAnalytics& Analytics() { return analytics.Get(); }
    static IStartAchievements& Achievements() { return achievements.Get(); }

    static Seam<IStartDutyController> duty;
    static Seam<IStartMapRoot> mapRoot;
    static Seam<IManagementScreen> management;
    static Seam<IStartAnalytics> analytics;
    static Seam<IStartAchievements> achievements;

    static inline StartMenuChoices menu;
    // The id of the mod scenario being played; it restricts the mods consulted
    // to that scenario's mod. Empty when none.
    static inline std::string modsScenarioId;


private:
    template <class T>
    static T& Default() {
        return Seam<T>::Default();
    }
};
