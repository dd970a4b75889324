/*
 * Puts the developer's fire cursor on the running duty's input and turns its right clicks into
 * fire. One cursor sits in a file-local slot: a right click stores a cell, a right double click
 * burns the stored cell, and the update step looks for Escape or a changed duty. registered_ ties
 * these together, since Stop and CustomUpdate do nothing once it is false.
 */
#include "city/cursors/FireBurnCursor.h"

#include "app/InputManager.h"
#include "city/grids/GridsParent.h"
#include "engine/core/Input.h"
#include "engine/log/Log.h"
#include "foundation/UpdateSystem.h"
#include "model/duty/GameManager.h"
#include "model/input/UserInput.h"

namespace {
// Never destroyed at exit: the dispatcher may be gone by then.
FireBurnCursor*& Slot() {
    static FireBurnCursor* cursor = nullptr;
    return cursor;
}

BigFireGrid* FireGrid() {
    GridsParent* holder = GridsParent::instance();
    return holder && holder->FireGrid && holder->FireGrid->IsSet() ? holder->FireGrid.get() : nullptr;
}
}  // namespace

FireBurnCursor::FireBurnCursor(UserInput& input) : input_(&input) {
    input_->AddClickHandler(this);
    registered_ = true;
    UpdateSystem::AddUpdateable(this);
}

FireBurnCursor::~FireBurnCursor() {
    UpdateSystem::RemoveUpdateable(this);
    Stop();
}

void FireBurnCursor::Stop() {
    if (!registered_) return;
    registered_ = false;
    // The input goes with its duty; a cursor left from an earlier duty only forgets it.
    GameManager* duty = GameManager::instance();
    if (duty && duty->userInput() == input_) input_->RemoveClickHandler(this);
}

bool FireBurnCursor::OnRightClick(engine::Vector3 point) {
    // Without a set fire grid the cell picked earlier stays as it was.
    if (BigFireGrid* grid = FireGrid()) lastIgniteCell = grid->FireGridCell(point);
    return true;
}

bool FireBurnCursor::OnRightDoubleClick() {
    BigFireGrid* grid = FireGrid();
    if (!grid || !lastIgniteCell) return true;
    GridsParent::instance()->StartRoutine(grid->AddFire(lastIgniteCell->x, lastIgniteCell->y, kFireValue, true));
    return true;
}

void FireBurnCursor::CustomUpdate() {
    if (!registered_) return;
    GameManager* duty = GameManager::instance();
    // Only the pointers are compared, because the remembered input may have gone with its duty and
    // must not be called here.
    if (!duty || duty->userInput() != input_) {
        registered_ = false;
        return;
    }
    if (!InputManager::GetKeyDown(engine::Input::KeyFromName("Escape"))) return;
    engine::Log::Info("Fire cursors stopped");
    Stop();
}

bool FireBurnCursor::Install() {
    GameManager* duty = GameManager::instance();
    UserInput* input = duty ? duty->userInput() : nullptr;
    if (!input) return false;
    FireBurnCursor*& slot = Slot();
    if (slot && slot->Registered()) return false;
    // A stopped cursor stays in the slot and on the update list until this point; its destructor
    // takes it off. On the first install the slot is null and the delete does nothing.
    delete slot;
    slot = new FireBurnCursor(*input);
    engine::Log::Info("Fire burn cursor - RMB to start, double click for extra fire, ESC to stop");
    return true;
}

FireBurnCursor* FireBurnCursor::Current() { return Slot(); }
