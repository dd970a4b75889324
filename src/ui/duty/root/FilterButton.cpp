/*
 * Routes a button's click to the virtual Trigger; the click captures this, so the object must
 * outlive it.
 */
#include "ui/duty/root/FilterButton.h"

#include "city/view/ViewData.h"
#include "foundation/ui/ButtonAssignment.h"

void FilterButton::Start(std::shared_ptr<engine::Button> b) {
    button = std::move(b);
    if (button) ButtonAssignment::Assign(*button, [this] { Trigger(); }, ClickType::NORMAL);
}

void FilterButton::Trigger() { ViewData::ChangeFilter(false, filterMode); }
