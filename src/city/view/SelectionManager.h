#pragma once
// Box selection and group keys. With Control held, dragging on the map spans
// a rectangle that selects the units whose labels it covers; Control and a
// digit store the selection as a numbered group. The main camera drives both;
// the selection itself belongs to the duty controller.
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Input.h"
#include "engine/physics/Physics.h"
#include "foundation/updates/SceneSingleton.h"
#include "engine/core/Seam.h"

// The rectangle on the map: a trigger area whose size follows the drag.
class SelectBox : public engine::Component {
public:
    engine::TriggerArea* boxCollider = nullptr;
    // The drawn rectangle: signed width (east) and height (south).
    engine::Vector2 rectSize;
    // Extent across the map plane.
    float thickness = 1;

    void Awake() override;
    // Width grows to the east, height to the south; either may be negative.
    void SetSize(engine::Vector2 size, float thickness);
};

class SelectionManager : public SceneSingleton<SelectionManager> {
public:
    static inline const char* kTemplate = "SelectBox";

    bool selecting = false;
    engine::Vector3 mouseDownPoint;
    engine::Handle<engine::GameObject> selectBoxObj;
    SelectBox* selectBox = nullptr;
    bool deselectedUnitsInThisSelect = false;

    static const std::array<engine::KeyCode, 2>& keysToSelect();
    static const std::map<engine::KeyCode, int>& keysToCreateGroup();
    static const std::vector<engine::KeyCode>& createGroupKeys();

    // What the selection asks of the duty controller and the unit labels;
    // the composition root fills them once units exist.
    struct Hooks {
        SeamFn<void()> deselectAllUnits{"SelectionManager::hooks.deselectAllUnits"};
        // A collider entering the box: selects its unit when it is an
        // unselected unit label (answers whether it was).
        SeamFn<bool(engine::GameObject*)> selectLabelUnit{"SelectionManager::hooks.selectLabelUnit"};
        // A collider leaving the box: deselects its unit when it is a selected label.
        SeamFn<bool(engine::GameObject*)> deselectLabelUnit{"SelectionManager::hooks.deselectLabelUnit"};
        SeamFn<int()> selectedUnitCount{"SelectionManager::hooks.selectedUnitCount"};
    };
    static Hooks& hooks();

    static bool IsHoldsKeyToSelect();
    // The group number 1..9 of the first group key that went down this frame, else 0.
    static int IsDigitKeyDown();

    void StartSelect();
    void Selecting();
    void FinishSelecting();
    bool IsSelecting() const { return selecting; }
    static float InvertMouseY(float y);

    // The ground point under the mouse: (x, z, 0).
    engine::Vector3 GetCurrentPos() const;

    void Awake() override;

private:
    void SpawnSelectBox();
    engine::Subscription entered_, exited_;
};
