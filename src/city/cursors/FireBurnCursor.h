#pragma once
// The developer's fire cursor: a right click picks the fire-grid cell under
// the pointer, a right double click sets it alight, Escape puts the cursor
// away. The console installs one at a time on the duty's input.
#include <optional>

#include "engine/core/Math.h"
#include "foundation/IUpdatable.h"
#include "model/input/IMapClickHandler.h"

class UserInput;

class FireBurnCursor : public IMapClickHandler, public IUpdatable {
public:
    static constexpr float kFireValue = 10;

    explicit FireBurnCursor(UserInput& input);
    ~FireBurnCursor() override;
    FireBurnCursor(const FireBurnCursor&) = delete;
    FireBurnCursor& operator=(const FireBurnCursor&) = delete;

    std::optional<engine::Vector2Int> lastIgniteCell;

    bool OnRightClick(engine::Vector3 point) override;
    bool OnRightDoubleClick() override;
    bool OnLeftClick(engine::Vector3) override { return true; }
    bool OnLeftDoubleClick() override { return true; }
    // Escape: leaves the click handlers.
    void CustomUpdate() override;
    UpdateCategory GetUpdateCategory() const override { return UpdateCategory::MAP_UNITS; }
    bool Registered() const { return registered_; }
    void Stop();

    // Installs the cursor on the duty's input; false (and nothing installed)
    // when one is installed already or no duty is running.
    static bool Install();
    static FireBurnCursor* Current();

private:
    UserInput* input_;
    bool registered_ = false;
};
