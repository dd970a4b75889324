#pragma once
// Route lines: a unit's route, a queued order's route and a drone's flight
// line drawn on the ground with a marker at the destination; their width and
// texture tiling follow the map camera's height. The holder keeps one line per
// owner and recolours or lifts it when the unit is selected.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class LineRenderer;
class Material;
}  // namespace engine

class PathLineFactory {
public:
    enum class PathLineType { OUTER = 0, TASK = 1, DRONE = 2, CLOSING_DRONE = 3 };

    // The width and tiling constants of the unit move tasks.
    static constexpr float a1 = 0.01f, a2 = 0.3f, a3 = 21.0f, a4 = 7.0f, a5 = 3.0f;
    static constexpr float SELECTED_PATH_POSITION = 0.0001f;

    struct PathLine {
        engine::Handle<engine::GameObject> lineObject;
        engine::LineRenderer* lineRender = nullptr;
        engine::Handle<engine::GameObject> lineEnding;
        PathLineType pathLineType = PathLineType::OUTER;
        engine::Handle<engine::GameObject> owner;
        std::shared_ptr<engine::Material> ownMaterial;

        bool Exists() const { return lineObject.Get() != nullptr; }
        // Colours this line alone (it gets its own material copy on first use).
        void SetColor(engine::Color color);
        void SetPosition(bool selected);
    };

    // The line width at a camera height: a1 + (a2 - a1) * clamp01(h / a3).
    static float LineWidth(float cameraHeight);
    // The texture repeats along tiled lines: a4 + (a5 - a4) * clamp01(h / a3).
    static float TextureTiling(float cameraHeight);

    // The destination first; every point lifted by 0.01.
    static std::shared_ptr<PathLine> CreateLine(const std::vector<engine::Vector3>& points, const std::string& name,
                                                PathLineType type, engine::GameObject* owner, bool airLine);
    static engine::Handle<engine::GameObject> DrawLineEnding(engine::Vector3 position, engine::GameObject* parent,
                                                             const std::string& templateId);
    // The camera-height update: hides lines above the player's threshold when
    // paths are hidden, sets every line's width and the tiled kinds' tiling.
    static void ChangeLineWidth(float cameraHeight);
    static void listVectorLineClear();
    static void CleanStatic();
    static const std::vector<std::shared_ptr<PathLine>>& allPathLineFromFactory();
    // The material a kind's lines share (the process's own copy).
    static std::shared_ptr<engine::Material> MaterialOf(PathLineType type);
    // The camera height the last update saw (markers of new lines follow it).
    static float LastCameraHeight();

    static bool IsCBetweenAB(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c);
};

// One line per owner; a scene's single holder.
class PathLineHolder {
public:
    static PathLineHolder& Current();
    engine::Handle<engine::GameObject> holderObject;

    engine::Color standardInnerPathColor = engine::Color::White();
    engine::Color standardOuterPathColor = engine::Color::White();
    engine::Color selectedInnerPathColor = engine::Color::White();
    engine::Color selectedOuterPathColor = engine::Color::White();
    engine::Color standardOuterPathColorRoadMoveTask = engine::Color::White();
    bool isFocusedOnIncident = false;

    void AddPathLine(const std::shared_ptr<PathLineFactory::PathLine>& line);
    void DeletePathLine(const std::shared_ptr<PathLineFactory::PathLine>& line);
    void DeletePathLine(const engine::GameObject* owner);
    std::shared_ptr<PathLineFactory::PathLine> LineOf(const engine::GameObject* owner) const;
    void ChangePathColor(const engine::GameObject* owner, engine::Color inner, engine::Color outer);
    void ChangePathColor(const engine::GameObject* owner, bool selected);
    void ChangePathColorBaseMoveTAsk(const engine::GameObject* owner, bool selected);
    void ChangeAllPathColor(bool selected);
    void FocusOnIncident() { isFocusedOnIncident = true; }
    void CleanOldLine();
    // Stops every routine run on the holder's object (a game starting from
    // the menu freezes the demo city's lines where they are).
    void StopRoutines();

private:
    engine::GameObject* HolderObject();
    std::unordered_map<const engine::GameObject*, std::shared_ptr<PathLineFactory::PathLine>> toOuterPathLine;
};

// The nearest reachable point on the road or off-road graph.
class PathfindingUtils {
public:
    static constexpr unsigned ROAD_MASK = 1;
    static constexpr unsigned OFFROAD_MASK = 4;
    static constexpr float ROAD_PRIORITY = 3.0f;

    // The nearest node point with a tag in the mask, from the path-search
    // facility; the point itself without one.
    using NearestQuery = std::function<engine::Vector3(engine::Vector3 point, unsigned tagMask)>;
    static engine::Vector3 GetNearestPositionOnMap(engine::Vector3 point, unsigned tagMask);
    // The nearest road point, unless it is more than roadPriority times as far
    // as the nearest off-road point.
    static engine::Vector3 ClampUnitTargetPoint(engine::Vector3 target, float roadPriority,
                                                const NearestQuery& nearest = GetNearestPositionOnMap);
};
