/*
 * Fills the squad list and keeps its rows, filters and scroll position in step with game events. A
 * change of the game's squads arrives through UpdateSquadList, which hands the rows over in
 * reverse order, while a squad filter event goes through Filter into the mode and district that
 * IsFiltered tests for each row. Filter buttons raise filter changes through the management
 * controller and set their dots from the resulting event. The sort selector is independent of the
 * list: it turns order names into drop-down texts and reports a changed value to its subclass.
 */
#include "ui/management/squads/SquadsPanel.h"

#include "city/area/District.h"
#include "model/game/LevelData.h"
#include "ui/management/shops/RowWidgets.h"

#include <algorithm>

#include "app/state/GameStateServices.h"
#include "mapdata/districts/DistrictBounds.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "ui/management/controller/ManagementController.h"

using ObjectType = ManagementObject::ObjectType;

// --- SquadsPanel ---------------------------------------------------------------------------------

SquadsPanel* SquadsPanel::Build(engine::GameObject& host, engine::Widget& frame) {
    std::shared_ptr<engine::Widget> content;
    auto scroll = RowWidgets::ListScroll(frame, "SquadsScroll", content);
    // Under the title, above the add-squad buttons.
    scroll->Stretch(4, 130, 4, 40);
    NewSquadLabel::RegisterTemplate();
    auto* panel = host.AddComponent<SquadsPanel>();
    panel->scrollRect = scroll;
    panel->ContentRoot = content;
    panel->listObject = scroll;
    // Squads that already exist would otherwise stay out of the list until the next
    // SquadListUpdate. Without a running game the panel starts empty.
    if (GameManager::instance())
        if (auto game = LevelDataHelper::GetLevelData()) panel->UpdateSquadList(game->squads, false);
    return panel;
}

void SquadsPanel::Awake() {
    SceneSingleton<SquadsPanel>::Awake();
    subscriptions_.push_back(LevelDataHelper::SquadListUpdate.Subscribe(
        [this](const std::vector<std::shared_ptr<Squad>>& squads, bool scrollDown) {
            UpdateSquadList(squads, scrollDown);
        }));
    subscriptions_.push_back(ViewData::FilterUpdated.Subscribe(
        [this](bool filterSquads, ObjectType mode, District* district) { Filter(filterSquads, mode, district); }));
    // The screen only fades out during a duty; the rows leave the frame's
    // layout meanwhile, so a long roster costs the duty nothing.
    subscriptions_.push_back(ManagementController::UIToggled.Subscribe([this](bool shown) {
        if (scrollRect) scrollRect->SetActive(shown);
    }));
}

void SquadsPanel::OnDestroy() {
    // The callbacks capture this, so they go before the rest of the teardown.
    subscriptions_.clear();
    filterButtons.clear();
    // Cleared only while it still points here, so a panel that has since taken the seam keeps it.
    if (ManagementSeams::squadsPanel == this) ManagementSeams::squadsPanel = nullptr;
    SceneSingleton<SquadsPanel>::OnDestroy();
}

void SquadsPanel::UpdateSquadList(const std::vector<std::shared_ptr<Squad>>& squads, bool scrollDown) {
    std::vector<std::shared_ptr<Squad>> reversed(squads.rbegin(), squads.rend());
    UpdateList(reversed);
    FiltersDirty();
    if (!scrollDown || !scrollRect) return;
    // Position 0 is the bottom. It is set now and once more after two yields, because rows just
    // added may not have been laid out yet.
    scrollRect->SetVerticalNormalizedPosition(0);
    ++scrolledToBottom;
    // On the duty controller, so that it completes even when the panel is hidden meanwhile.
    std::weak_ptr<engine::ScrollView> scroll = scrollRect;
    if (GameManager* duty = GameManager::instance()) duty->StartRoutine(ScrollToBottomLater(scroll));
    else StartRoutine(ScrollToBottomLater(scroll));
}

engine::Routine SquadsPanel::ScrollToBottomLater(std::weak_ptr<engine::ScrollView> scroll) {
    co_yield nullptr;
    co_yield nullptr;
    // The routine can outlive the panel, so after the yields it touches no member: the scroll view
    // is held weakly and the panel is looked up again.
    if (auto s = scroll.lock()) {
        s->SetVerticalNormalizedPosition(0);
        if (SquadsPanel* panel = SquadsPanel::instance()) ++panel->scrolledToBottom;
    }
}

void SquadsPanel::Filter(bool filterSquads, ObjectType mode, District* district) {
    if (!filterSquads) return;
    // The district is replaced by every squad event, also by one without a district, which clears
    // the restriction.
    districtId.reset();
    if (district && district->DistrictBounds) districtId = district->DistrictBounds->id;
    if (mode == ObjectType::ARMY || mode == ObjectType::CIVILIAN) {
        // The squads list has no army-only view: everyone hears NONE instead.
        ViewData::ChangeFilter(true, ObjectType::NONE);
        // filterMode is left alone here; the NONE event just raised comes back through this method
        // and sets it.
        return;
    }
    filterMode = mode;
    FiltersDirty();
}

// True keeps the squad out of the list. NONE lets every squad through, even with a district set.
// With another mode and district 7, a squad of that type in district 7 stays and one in district 8
// goes; without a district only the type counts.
bool SquadsPanel::IsFiltered(const std::shared_ptr<Squad>& squad) const {
    if (!squad) return true;
    if (filterMode == ObjectType::NONE) return false;
    if (squad->Type() != filterMode) return true;
    return districtId && squad->districtId != *districtId;
}

void SquadsPanel::ClearAllWarningMassages() {
    for (const auto& squad : Items())
        if (NewSquadLabel* row = RowOf(squad); row && !row->WarningNeedToStayTillValidation())
            row->SetWarningMessage({});
}

INewSquadLabel* SquadsPanel::GetNewSquadLabel(const std::shared_ptr<Squad>& squad) { return RowOf(squad); }

bool SquadsPanel::IsOnRectTransform(const engine::Rect& rect, engine::Vector2 point) { return rect.Contains(point); }

void SquadsPanel::TurnOffWhatNotInView() {
    if (!scrollRect) return;
    const engine::Rect view = scrollRect->canvasRect();
    for (const auto& squad : Items()) {
        NewSquadLabel* row = RowOf(squad);
        if (!row) continue;
        const engine::Rect r = row->canvasRect();
        const engine::Vector2 corners[] = {{r.x, r.y}, {r.xMax(), r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}};
        // One corner inside is enough, so a row cut by the view's edge keeps its button. Only the
        // remove button is switched; the row itself stays active.
        bool visible = false;
        for (auto c : corners) visible = visible || IsOnRectTransform(view, c);
        row->removeSquadButton->SetActive(visible);
    }
}

// --- SquadFilterButton ---------------------------------------------------------------------------

SquadFilterButton::SquadFilterButton(ObjectType mode, bool shop) : FilterButton(mode), isShop(shop) {
    // The callback holds this button's address, so the object must stay where it was built; the
    // panel keeps its buttons behind unique_ptr for the same effect.
    filter_ = ViewData::FilterUpdated.Subscribe(
        [this](bool filterSquads, ObjectType m, District* d) { HandleFilterChange(filterSquads, m, d); });
}

void SquadFilterButton::Trigger() {
    used = true;
    ManagementController* c = ManagementController::instance();
    if (!c) return;
    if (isShop) c->FilterShops(filterMode);
    else c->FilterSquads(filterMode);
}

void SquadFilterButton::HandleFilterChange(bool filterSquads, ObjectType, District*) {
    used = true;
    if (!(filterSquads || isShop) || !SelectionDot) return;
    // The mode in force, not the event's: the squads panel answers an army
    // filter by raising NONE from inside the army event, whose later
    // listeners would otherwise mark the army button last.
    const ObjectType current = filterSquads ? ViewData::FilterModeWithFilterSquad() : ViewData::CurrentFilterMode();
    SelectionDot->SetActive(current == filterMode);
}

// --- SortOrderSelector ---------------------------------------------------------------------------

void SortOrderSelector::Init(std::shared_ptr<engine::Dropdown> d) {
    dropdown = std::move(d);
    GetOrdersNamesFromLeManager();
    if (!dropdown) return;
    dropdown->onValueChanged.AddListener([this](int index) { OnOrderChange(index); });
    dropdown->ClearOptions();
    dropdown->AddOptions(orders);
}

void SortOrderSelector::GetOrdersNamesFromLeManager() {
    orders.clear();
    for (std::string name : GetSortType()) {
        // The blank goes into the text key itself: with replacement on, a name A_B is looked up as
        // "text.descriptions.A B".
        if (ReplaceFloorSign()) std::replace(name.begin(), name.end(), '_', ' ');
        orders.push_back(GameStateServices::Text("text.descriptions." + name));
    }
}

void SortOrderSelector::OnEnable() {
    // Announces only a value that changed while disabled: 0 noted by OnDisable and 2 found now
    // calls OnOrderChange(2), while 0 and 0 calls nothing.
    if (dropdown && dropdown->value() != dropDownValueBeforeDisable) OnOrderChange(dropdown->value());
}
