#pragma once
// Builds the end-of-duty summary of a gameplay scene in code: its object with
// the DutySummary and the two lists, and the canvas "DutySummaryCanvas" with
// the regular, game-over and congratulations panels and their buttons.
// Hidden until a duty ends.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

struct SummaryScreen {
    static constexpr int kSortingOrder = 400;
    static engine::GameObject* Build(engine::Scene& scene);
};
