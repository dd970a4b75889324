#pragma once
// The developer console's map cursors. The gameplay scene's command set makes
// them once and they tick for as long as it lives; each takes clicks only
// while a command has put it on the duty's input, and Escape puts it away
// with its own line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/TestOverride.h"
#include "foundation/updates/IUpdatable.h"
#include "model/input/IMapClickHandler.h"

class IMapInput;

class DeveloperCursor : public IMapClickHandler, public IUpdatable {
public:
    explicit DeveloperCursor(std::string stopLine);
    ~DeveloperCursor() override;
    DeveloperCursor(const DeveloperCursor&) = delete;
    DeveloperCursor& operator=(const DeveloperCursor&) = delete;

    // Joins the running duty's click handlers; false (and nothing joins) when
    // it is on them already or no duty runs.
    bool Install();
    // On the running duty's click handlers.
    bool Registered() const;
    // Leaves the click handlers, without the line.
    void Stop();

    bool OnRightClick(engine::Vector3) override { return true; }
    bool OnRightDoubleClick() override { return true; }
    bool OnLeftClick(engine::Vector3) override { return true; }
    bool OnLeftDoubleClick() override { return true; }
    // Escape puts an installed cursor away; then the cursor's own keys.
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::MAP_UNITS; }

protected:
    // Each frame while installed, after Escape.
    virtual void Tick() {}

private:
    IMapInput* input_ = nullptr;
    std::string stopLine_;
};

// A right click spawns an incident of `incidentID` where it lands.
class AddIncidentAtCursor : public DeveloperCursor {
public:
    using Spawn = std::function<void(const std::string& incidentID, engine::Vector3 point)>;
    explicit AddIncidentAtCursor(Spawn spawn);
    std::string incidentID;
    bool OnRightClick(engine::Vector3 point) override;

private:
    Spawn spawn_;
};

// A right click picks the fire-grid cell under the pointer, a right double
// click sets it alight.
class FireBurnCursor : public DeveloperCursor {
public:
    static constexpr float kFireValue = 10;
    FireBurnCursor();
    std::optional<engine::Vector2Int> lastIgniteCell;
    bool OnRightClick(engine::Vector3 point) override;
    bool OnRightDoubleClick() override;
};

// Right clicks record camera points; Z, X, C or V moves the tracker to the
// next one with the game camera following it at that key's speed, and past
// the last point the camera is let go.
class CameraSequenceCursor : public DeveloperCursor {
public:
    static constexpr float kSpeedZ = 5, kSpeedX = 2.5f, kSpeedC = 1, kSpeedV = 0.3f;
    // The keys come through the game's key input (blocked while a text
    // field has focus). The camera that follows: the game camera unless set.
    struct Hooks {
        TestOverride<void(engine::Transform* target, float maxSpeed)> follow;
    };
    static Hooks hooks;

    explicit CameraSequenceCursor(engine::Handle<engine::GameObject> tracker);
    std::vector<engine::Vector3> UpdatePoints;
    int currentPoint = 0;
    engine::Handle<engine::GameObject> tracker;

    bool OnRightClick(engine::Vector3 point) override;
    // The next point at the speed, or the camera let go past the last one.
    void Step(float speed);

protected:
    void Tick() override;
};
