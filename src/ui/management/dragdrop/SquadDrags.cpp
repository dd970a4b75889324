#include "ui/management/dragdrop/SquadDrags.h"

#include <algorithm>
#include <vector>

#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "ui/management/squadlabel/NewSquadLabel.h"

namespace {
// The shown squad rows of the list, top to bottom.
std::vector<NewSquadLabel*> ShownRows(const engine::Widget* root) {
    std::vector<NewSquadLabel*> rows;
    for (int i = 0; root && i < root->childCount(); ++i)
        if (auto* row = dynamic_cast<NewSquadLabel*>(root->GetChild(i)); row && row->activeSelf() && row->Element)
            rows.push_back(row);
    return rows;
}
}  // namespace

// --- reordering --------------------------------------------------------------------------------

void NewSquadLabelDrag::MyOnBeginDrag(const engine::PointerEventData& data) {
    _isDragged = true;
    const std::vector<NewSquadLabel*> rows = ShownRows(newSquadLabel->parent());
    _currentSquadLabelIndex =
        static_cast<int>(std::find(rows.begin(), rows.end(), newSquadLabel) - rows.begin());
    pointer_ = data.position;
}

void NewSquadLabelDrag::MyOnDrag(const engine::PointerEventData& data) { pointer_ = data.position; }

void NewSquadLabelDrag::MyOnEndDrag(const engine::PointerEventData& data) {
    if (!_isDragged) return;
    _isDragged = false;
    pointer_ = data.position;
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const std::shared_ptr<Squad> squad = newSquadLabel->Element;
    if (!game || !squad) return;
    // The nearest rows above and below where the row was let go (screen y grows upwards).
    const std::vector<NewSquadLabel*> rows = ShownRows(newSquadLabel->parent());
    int above = -1, below = -1;
    float aboveGap = 0, belowGap = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rows[i] == newSquadLabel) continue;
        const float gap = rows[i]->screenRect().center().y - pointer_.y;
        if (gap > 0 && (above < 0 || gap < aboveGap)) above = i, aboveGap = gap;
        if (gap <= 0 && (below < 0 || -gap < belowGap)) below = i, belowGap = -gap;
    }
    const bool samePlace = (above < 0 || above == _currentSquadLabelIndex - 1) &&
                           (below < 0 || below == _currentSquadLabelIndex + 1) && (above >= 0 || below >= 0);
    if (samePlace) {
        LevelDataHelper::UpdateSquadList();
        return;
    }
    // Moving down takes the upper neighbour's place, moving up the lower one's;
    // below every row the squad goes first in the game (the bottom row).
    NewSquadLabel* replaced = nullptr;
    if (above >= 0 && below >= 0) replaced = _currentSquadLabelIndex < below ? rows[above] : rows[below];
    else if (below >= 0) replaced = rows[below];
    auto& squads = game->squads;
    auto at = [&](const std::shared_ptr<Squad>& s) {
        return static_cast<std::ptrdiff_t>(std::find(squads.begin(), squads.end(), s) - squads.begin());
    };
    const std::ptrdiff_t from = at(squad);
    if (from >= static_cast<std::ptrdiff_t>(squads.size())) return;
    std::ptrdiff_t to = replaced && replaced->Element ? at(replaced->Element) : 0;
    squads.erase(squads.begin() + from);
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

MoveLeftRight* DragVehicle::Trash() { return &newSquadLabel->moveLeftRight; }

void DragVehicle::Delete() {
    // What the row's delete button may not do (a progress lock, view-only mode), the slide may not either.
    if (newSquadLabel->removeSquadButtonInteractable && newSquadLabel->removeSquadButtonInteractable->Blocking()) return;
    newSquadLabel->RemoveSquad();
}
