#pragma once
// Builds the management screen of a gameplay scene in code: one object with
// the progress locks, the shell and the controller, and the canvas with every
// widget they reference. Panels and shops are titled frames until their own
// contents exist.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

struct ManagementScreen {
    static constexpr int kSortingOrder = 100;
    static constexpr float kPanelWidth = 300, kPanelHeight = 520;
    // A side panel's inset from its area's sides.
    static constexpr float kSideInset = 8;
    static engine::GameObject* Build(engine::Scene& scene);
};
