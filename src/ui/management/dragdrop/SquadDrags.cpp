/*
 * Carries out the dragging of squad rows to a new place and the sliding of a vehicle slot to
 * remove its squad. While a row is dragged, the pointer position is compared with the shown rows
 * to find where it would land, and the row's number previews that place. Only the end of the drag
 * changes the game's squad list, which runs in the opposite direction to the screen: its first
 * squad is the bottom row. The pointer and the starting index set at the beginning serve all later
 * steps.
 */
#include "ui/management/dragdrop/SquadDrags.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "ui/management/squadlabel/NewSquadLabel.h"
#include "ui/management/squads/SquadsPanel.h"

namespace {
// The shown squad rows of the list, top to bottom.
std::vector<NewSquadLabel*> ShownRows(const engine::Widget* root) {
    std::vector<NewSquadLabel*> rows;
    // Inactive rows and rows without a squad are skipped, so an index into the result is a screen
    // position and not an index into the game's squads. A null root gives an empty list.
    for (int i = 0; root && i < root->childCount(); ++i)
        if (auto* row = dynamic_cast<NewSquadLabel*>(root->GetChild(i)); row && row->activeSelf() && row->Element)
            rows.push_back(row);
    return rows;
}
}  // namespace

// --- reordering --------------------------------------------------------------------------------

NewSquadLabelDrag::Landing NewSquadLabelDrag::WhereItLands() const {
    // The nearest rows above and below the pointer (screen y grows upwards).
    const std::vector<NewSquadLabel*> rows = ShownRows(newSquadLabel->parent());
    // An index of -1 means there is no row on that side.
    int above = -1, below = -1;
    float aboveGap = 0, belowGap = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rows[i] == newSquadLabel) continue;
        // Positive when the row lies above the pointer; a row exactly level with it counts as
        // below. With centres at 500, 400 and 300 and the pointer at 340, the gaps are 160, 60 and
        // -40, so the second row is the one above and the third the one below.
        const float gap = rows[i]->screenRect().center().y - pointer_.y;
        if (gap > 0 && (above < 0 || gap < aboveGap)) above = i, aboveGap = gap;
        if (gap <= 0 && (below < 0 || -gap < belowGap)) below = i, belowGap = -gap;
    }
    Landing landing;
    landing.hasAbove = above >= 0;
    // The place is unchanged when the neighbours are those the row started between: index 2
    // between 1 and 3, or index 0 with nothing above and 1 below. A row with no neighbours at all
    // does not count as the same place.
    landing.samePlace = (above < 0 || above == _currentSquadLabelIndex - 1) &&
                        (below < 0 || below == _currentSquadLabelIndex + 1) && (above >= 0 || below >= 0);
    // Moving down takes the upper neighbour's place, moving up the lower one's;
    // below every row the squad goes first in the game (the bottom row).
    if (above >= 0 && below >= 0) landing.replaced = _currentSquadLabelIndex < below ? rows[above] : rows[below];
    else if (below >= 0) landing.replaced = rows[below];
    return landing;
}

void NewSquadLabelDrag::ShowProspectiveNumber() {
    const Landing landing = WhereItLands();
    std::string number;
    // Numbers run from 01 at the top, so index 6 shows as 07. Below all other rows there is
    // nothing to replace and the number is the squad count, for example 12 for twelve squads.
    if (landing.samePlace) number = fmt::format("{:02}", _currentSquadLabelIndex + 1);
    else if (landing.replaced) number = landing.replaced->GetIndex();
    else if (!landing.hasAbove) number = "01";
    else if (auto game = LevelDataHelper::GetLevelData()) number = fmt::format("{:02}", game->squads.size());
    newSquadLabel->number->SetTextWithoutNotify(number);
}

void NewSquadLabelDrag::MyOnBeginDrag(const engine::PointerEventData& data) {
    _isDragged = true;
    _overTimeEdgeScrollSpeed = 1;
    newSquadLabel->currentAnimationState |= NewSquadLabel::DRAGGED;
    const std::vector<NewSquadLabel*> rows = ShownRows(newSquadLabel->parent());
    // The starting position that WhereItLands compares against for the whole drag; it must be
    // known before the first preview.
    _currentSquadLabelIndex =
        static_cast<int>(std::find(rows.begin(), rows.end(), newSquadLabel) - rows.begin());
    pointer_ = data.position;
    ShowProspectiveNumber();
}

void NewSquadLabelDrag::MyOnDrag(const engine::PointerEventData& data) {
    pointer_ = data.position;
    if (_isDragged) ShowProspectiveNumber();
}

// Scrolls the squads list while the pointer is held above or below its view, and does nothing when
// no drag is running or the panel is absent.
void NewSquadLabelDrag::ScrollAtEdges(float deltaTime) {
    if (!_isDragged) return;
    SquadsPanel* panel = SquadsPanel::instance();
    engine::ScrollView* scroll = panel ? panel->GetScrollRect() : nullptr;
    if (!scroll) return;
    const engine::Rect view = scroll->screenRect();
    float direction = 0;
    if (pointer_.y > view.y + view.height) direction = 1;
    else if (pointer_.y < view.y) direction = -1;
    if (direction == 0) {
        // Back inside the view the speed-up is lost, so the next scroll starts slowly again.
        _overTimeEdgeScrollSpeed = 1;
        return;
    }
    // Faster the longer the pointer stays at the edge.
    _overTimeEdgeScrollSpeed += OverTimeEdgeScrollSpeedIncrease;
    const float step = deltaTime * EdgeScrollSpeed * _overTimeEdgeScrollSpeed * direction;
    scroll->SetVerticalNormalizedPosition(std::clamp(scroll->verticalNormalizedPosition() + step, 0.0f, 1.0f));
    // The rows have moved under a pointer that may be still, so the landing place can change
    // without a call to MyOnDrag.
    ShowProspectiveNumber();
}

void NewSquadLabelDrag::MyOnEndDrag(const engine::PointerEventData& data) {
    if (!_isDragged) return;
    _isDragged = false;
    // Cleared before the early returns below, so the row cannot stay marked as dragged.
    newSquadLabel->currentAnimationState &= ~NewSquadLabel::DRAGGED;
    pointer_ = data.position;
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const std::shared_ptr<Squad> squad = newSquadLabel->Element;
    if (!game || !squad) return;
    // Worked out before the list is changed, as it depends on the rows still standing in their old
    // order.
    const Landing landing = WhereItLands();
    if (landing.samePlace) {
        LevelDataHelper::UpdateSquadList();
        return;
    }
    auto& squads = game->squads;
    auto at = [&](const std::shared_ptr<Squad>& s) {
        return static_cast<std::ptrdiff_t>(std::find(squads.begin(), squads.end(), s) - squads.begin());
    };
    const std::ptrdiff_t from = at(squad);
    // A squad that is no longer in the game's list yields the end position and is not moved.
    if (from >= static_cast<std::ptrdiff_t>(squads.size())) return;
    // Index 0 is the bottom row. With squads C, B, A shown as A, B, C, dropping A between B and C
    // replaces B: from is 2 and to is 1, giving C, A, B, shown as B, A, C.
    std::ptrdiff_t to = landing.replaced && landing.replaced->Element ? at(landing.replaced->Element) : 0;
    squads.erase(squads.begin() + from);
    // The target was measured before the removal, when the list was one longer. With three squads,
    // a replaced squad that is not found gives 3, which is cut to 2, the end of the shortened
    // list.
    to = std::min<std::ptrdiff_t>(to, static_cast<std::ptrdiff_t>(squads.size()));
    squads.insert(squads.begin() + to, squad);
    LevelDataHelper::UpdateSquadList();
}

// --- the vehicle slot ---------------------------------------------------------------------------

DragVehicle::DragVehicle(NewSquadLabel& label, NewSquadLabelDrag& reorder) : TrashSlide(true), newSquadLabel(&label) {
    newSquadLabelDrag = &reorder;
    // The slot and its frame slide together.
    transformToMove = label.unitFrame.get();
    Attach(*label.chooseVehicleButton);
}

// The slide moves the row's own slider; the pointer is not owned, so the row must outlive this
// drag.
MoveLeftRight* DragVehicle::Trash() { return &newSquadLabel->moveLeftRight; }

// A row without a delete-button blocker counts as not blocked, and the removal goes ahead.
void DragVehicle::Delete() {
    // What the row's delete button may not do (a progress lock, view-only mode), the slide may not either.
    if (newSquadLabel->removeSquadButtonInteractable && newSquadLabel->removeSquadButtonInteractable->Blocking()) return;
    newSquadLabel->RemoveSquad();
}
