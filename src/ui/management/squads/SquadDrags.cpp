#include "ui/management/squads/SquadDrags.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/squads/Squad.h"
#include "ui/management/squads/NewSquadLabel.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/toolkit/popup/TooltipTrigger.h"


// --- reordering --------------------------------------------------------------------------------

std::vector<NewSquadLabel*> NewSquadLabelDrag::Rows() const {
    std::vector<NewSquadLabel*> rows;
    const engine::Widget* root = newSquadLabel->parent();
    for (int i = 0; root && i < root->childCount(); ++i) {
        engine::Widget* child = root->GetChild(i);
        // Held, the row is drawn last but still counts where its place is.
        if (_isDragged && place_ && child == place_.get()) rows.push_back(newSquadLabel);
        else if (auto* row = dynamic_cast<NewSquadLabel*>(child);
                 row && row->activeSelf() && row->Element && !(_isDragged && place_ && row == newSquadLabel))
            rows.push_back(row);
    }
    return rows;
}

void NewSquadLabelDrag::FollowPointer() {
    // Out of the layout, placed from the list's top left corner: its middle at
    // the pointer's height, its x as the layout left it.
    const engine::Widget* list = newSquadLabel->parent();
    if (!_isDragged || !place_ || !list) return;
    const float scale = newSquadLabel->canvasScale();
    const engine::Rect& area = list->canvasRect();
    const float height = newSquadLabel->sizeDelta.y;
    newSquadLabel->SetAnchoredPosition({newSquadLabel->anchoredPosition.x,
                                        pointer_.y / scale - (area.y + area.height) + height * (newSquadLabel->pivot.y - 0.5f)});
}

NewSquadLabelDrag::Landing NewSquadLabelDrag::WhereItLands() const {
    // The nearest rows above and below the pointer (screen y grows upwards).
    const std::vector<NewSquadLabel*> rows = Rows();
    int above = -1, below = -1;
    float aboveGap = 0, belowGap = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        if (rows[i] == newSquadLabel) continue;
        const float gap = rows[i]->screenRect().center().y - pointer_.y;
        if (gap > 0 && (above < 0 || gap < aboveGap)) above = i, aboveGap = gap;
        if (gap <= 0 && (below < 0 || -gap < belowGap)) below = i, belowGap = -gap;
    }
    Landing landing;
    landing.hasAbove = above >= 0;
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
    if (landing.samePlace) number = fmt::format("{:02}", _currentSquadLabelIndex + 1);
    else if (landing.replaced) number = landing.replaced->GetIndex();
    else if (!landing.hasAbove) number = "01";
    else if (auto game = LevelDataHelper::GetLevelData()) number = fmt::format("{:02}", game->squads.size());
    newSquadLabel->number->SetTextWithoutNotify(number);
}

void NewSquadLabelDrag::MyOnBeginDrag(const engine::PointerEventData& data) {
    Release();
    engine::Widget* list = newSquadLabel->parent();
    if (!list) return;
    _isDragged = true;
    _overTimeEdgeScrollSpeed = 1;
    TooltipTrigger::DisableTooltips();
    newSquadLabel->currentAnimationState |= NewSquadLabel::DRAGGED;
    const std::vector<NewSquadLabel*> rows = Rows();
    _currentSquadLabelIndex =
        static_cast<int>(std::find(rows.begin(), rows.end(), newSquadLabel) - rows.begin());
    // An empty row of its size keeps its place, so the rows the drop is
    // measured against stay where they were; the row itself is drawn on top.
    place_ = std::make_shared<engine::Widget>("NewSquadLabelPlace");
    place_->SetSizeDelta(newSquadLabel->sizeDelta);
    place_->SetLayoutElement(newSquadLabel->layoutElement);
    place_->SetPreferredHeight(newSquadLabel->canvasRect().height);
    place_->SetMinHeight(newSquadLabel->canvasRect().height);
    place_->SetPreferredWidth(newSquadLabel->canvasRect().width);
    list->Attach(place_, newSquadLabel->GetSiblingIndex());
    newSquadLabel->SetIgnoreLayout(true);
    newSquadLabel->SetAsLastSibling();
    pointer_ = data.position;
    FollowPointer();
    ShowProspectiveNumber();
}

NewSquadLabelDrag::~NewSquadLabelDrag() {
    if (_isDragged) TooltipTrigger::EnableTooltips();
}

void NewSquadLabelDrag::Release(bool fromList) {
    if (_isDragged) TooltipTrigger::EnableTooltips();
    _isDragged = false;
    newSquadLabel->currentAnimationState &= ~NewSquadLabel::DRAGGED;
    newSquadLabel->SetIgnoreLayout(false);
    if (!place_) return;
    place_->SetActive(false);
    // The list may be walking its children while it lets the row go: the
    // empty place leaves it at this row's next frame or hold.
    if (fromList) return;
    if (place_->parent() == newSquadLabel->parent()) newSquadLabel->SetSiblingIndex(place_->GetSiblingIndex());
    place_->Destroy();
    place_.reset();
}

void NewSquadLabelDrag::MyOnDrag(const engine::PointerEventData& data) {
    pointer_ = data.position;
    if (!_isDragged) return;
    FollowPointer();
    ShowProspectiveNumber();
}

void NewSquadLabelDrag::ScrollAtEdges(float deltaTime) {
    if (!_isDragged) {
        if (place_) Release();
        return;
    }
    // The list may have scrolled under the row.
    FollowPointer();
    SquadsPanel* panel = SquadsPanel::instance();
    engine::ScrollView* scroll = panel ? panel->GetScrollRect() : nullptr;
    if (!scroll) return;
    const engine::Rect view = scroll->screenRect();
    float direction = 0;
    if (pointer_.y > view.y + view.height) direction = 1;
    else if (pointer_.y < view.y) direction = -1;
    if (direction == 0) {
        _overTimeEdgeScrollSpeed = 1;
        return;
    }
    // Faster the longer the pointer stays at the edge.
    _overTimeEdgeScrollSpeed += OverTimeEdgeScrollSpeedIncrease;
    const float step = deltaTime * EdgeScrollSpeed * _overTimeEdgeScrollSpeed * direction;
    scroll->SetVerticalNormalizedPosition(std::clamp(scroll->verticalNormalizedPosition() + step, 0.0f, 1.0f));
    ShowProspectiveNumber();
}

void NewSquadLabelDrag::MyOnEndDrag(const engine::PointerEventData& data) {
    if (!_isDragged) return;
    pointer_ = data.position;
    // Measured before the row goes back in its place.
    const Landing landing = WhereItLands();
    Release();
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const std::shared_ptr<Squad> squad = newSquadLabel->Element;
    if (!game || !squad) return;
    if (landing.samePlace) {
        LevelDataHelper::UpdateSquadList();
        return;
    }
    auto& squads = game->squads;
    auto at = [&](const std::shared_ptr<Squad>& s) {
        return static_cast<std::ptrdiff_t>(std::find(squads.begin(), squads.end(), s) - squads.begin());
    };
    const std::ptrdiff_t from = at(squad);
    if (from >= static_cast<std::ptrdiff_t>(squads.size())) return;
    std::ptrdiff_t to = landing.replaced && landing.replaced->Element ? at(landing.replaced->Element) : 0;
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
