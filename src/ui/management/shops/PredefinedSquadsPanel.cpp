/*
 * Keeps the bundles in two lists, waiting and unlocked, and moves one across once the player's
 * progress makes it available. Progress events lead to UpdateProgress or straight to the
 * availability check, and a move there rebuilds the visible list. Sorting rebuilds it too, while a
 * filter change only marks the filters for renewal and a money change only refreshes the buy
 * buttons. UpdateProgress does the first pass, and the vehicle and gear events are ignored until
 * it has succeeded. A pass that fails is logged and can be repeated.
 */
#include "ui/management/shops/PredefinedSquadsPanel.h"

#include "city/area/District.h"
#include "model/game/LevelData.h"
#include "ui/management/shops/RowWidgets.h"

#include <algorithm>
#include <typeinfo>

#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelDataHelper.h"

namespace {
using ObjectType = ManagementObject::ObjectType;
}  // namespace

// --- the shop ------------------------------------------------------------------------------------

void PredefinedSquadsPanel::Awake() {
    SceneSingleton<PredefinedSquadsPanel>::Awake();
    subscriptions_.push_back(ViewData::FilterUpdated.Subscribe(
        [this](bool filterSquads, ObjectType mode, District* district) { Filter(filterSquads, mode, district); }));
    subscriptions_.push_back(LevelDataHelper::PredefinedSquadListUpdate.Subscribe([this] { UpdatePredefinedSquadList(); }));
    subscriptions_.push_back(LevelDataHelper::MoneyUpdated.Subscribe([this](int32_t m) { UpdateBuyButtonMaterial(m); }));
    // Before the squads are unlocked there is nothing to check; the first pass reads the vehicles
    // and gear unlocked up to then.
    subscriptions_.push_back(ProgressData::UnlockedVehicles.Subscribe([this](const auto&) {
        if (squadsUnlocked) CheckPredefinedSquadsAvailability(LevelDataHelper::GetProgressData());
    }));
    subscriptions_.push_back(ProgressData::UnlockedGears.Subscribe([this](const auto&, const auto*) {
        if (squadsUnlocked) CheckPredefinedSquadsAvailability(LevelDataHelper::GetProgressData());
    }));
    subscriptions_.push_back(ProgressData::UnlockedFeatures.Subscribe([this](ProgressData& p) { UpdateProgress(p); }));
    subscriptions_.push_back(VehiclesSelector::UpdateVehicleShopSortOrder.Subscribe(
        [this](VehiclePanel::SortOrder order) { Sort(order); }));
}

void PredefinedSquadsPanel::Start() {
    // Picks up progress made before the subscriptions existed. Without level data the panel waits
    // for the next feature event.
    if (LevelDataHelper::GetLevelData()) UpdateProgress(LevelDataHelper::GetProgressData());
}

void PredefinedSquadsPanel::OnDestroy() {
    // The handlers hold a plain pointer to this panel, so they must go before it does.
    subscriptions_.clear();
    SceneSingleton<PredefinedSquadsPanel>::OnDestroy();
}

// Compares with the state of the last successful pass, so that a feature event that matters to no
// bundle does no work.
bool PredefinedSquadsPanel::CheckIfSomethingChanged(const ProgressData& p) const {
    return p.advancedMembersUnlock != advancedTeamMembers || p.predefinedSquadsUnlocked != squadsUnlocked ||
           p.dogUnlock != dog || p.defuseRobotUnlock != robot;
}

void PredefinedSquadsPanel::UpdateProgress(ProgressData& progress) {
    try {
        if (!progress.predefinedSquadsUnlocked) return;
        if (!CheckIfSomethingChanged(progress)) return;
        CheckPredefinedSquadsAvailability(progress);
        // Kept only once the squads are in: after a failure the next update tries again.
        advancedTeamMembers = progress.advancedMembersUnlock;
        squadsUnlocked = progress.predefinedSquadsUnlocked;
        dog = progress.dogUnlock;
        robot = progress.defuseRobotUnlock;
    } catch (const std::exception& e) {
        engine::Log::Error("exceptiontry catch durning PredefinedSquadsPanel");
        engine::Log::Exception(e);
    }
}

void PredefinedSquadsPanel::LoadWaitingSquads() {
    // The catalogue is copied once only. Loading it again would bring back bundles that have
    // already moved, and they would be offered twice.
    if (waitingLoaded) return;
    waitingLoaded = true;
    if (auto bundles = GameContent::instance().GetPredefinedSquads()) waitingSquads = *bundles;
}

void PredefinedSquadsPanel::CheckPredefinedSquadsAvailability(ProgressData& progress) {
    LoadWaitingSquads();
    BundleUnlocks unlocks;
    // Null entries are passed over; the check needs just the type ids of the vehicles, but the
    // gear list as a whole.
    for (const auto& v : progress.unlockedVehicles)
        if (v) unlocks.unlockedVehicleIds.push_back(v->ofTypeId);
    unlocks.unlockedGears = std::make_shared<std::vector<std::shared_ptr<GearType>>>(progress.unlockedGears);
    unlocks.advancedMembersUnlock = progress.advancedMembersUnlock;
    unlocks.dogUnlock = progress.dogUnlock;
    unlocks.defuseRobotUnlock = progress.defuseRobotUnlock;
    bool moved = false;
    // Going backwards, an erase shifts only entries already visited. From A, B, C with B and C
    // available, C moves first, then B, leaving A waiting and C, B unlocked.
    for (int i = static_cast<int>(waitingSquads.size()) - 1; i >= 0; --i) {
        // Caught for each bundle, so that one whose check throws stays waiting while the others
        // are still tried.
        try {
            const auto bundle = waitingSquads[static_cast<std::size_t>(i)];
            if (!bundle || !bundle->IsAvailable(unlocks)) continue;
            unlockedSquads.push_back(bundle);
            waitingSquads.erase(waitingSquads.begin() + i);
            moved = true;
        } catch (const std::exception& e) {
            engine::Log::Error("PredefineSquads unlockedSquads try catch");
            engine::Log::Exception(e);
        }
    }
    // Squads moved by an earlier pass whose list update failed are still to show.
    if (moved) listBehind_ = true;
    if (!listBehind_) return;
    UpdatePredefinedSquadList();
    // Reached only when the list update did not throw; otherwise the mark stays and the next pass
    // repeats the update.
    listBehind_ = false;
}

void PredefinedSquadsPanel::UpdatePredefinedSquadList() {
    // Works on a copy, so unlockedSquads keeps the order of unlocking, which is also the order
    // shown until a sort is first chosen.
    std::vector<std::shared_ptr<PredefinedSquad>> items = unlockedSquads;
    if (sorted)
        std::stable_sort(items.begin(), items.end(), [order = VehiclePanel::ToModelOrder(VehiclePanel::VehicleSortOrder)](
                                                         const auto& a, const auto& b) {
            return PredefinedSquad::Compare(a.get(), b.get(), order) < 0;
        });
    // The first update gives the bundles their rows, and filling a row decides whether it is
    // buyable. Only then can the offers be divided, and the second update puts the rows in the
    // final order.
    UpdateList(items);
    // The offers that cannot be bought go last.
    std::stable_partition(items.begin(), items.end(), [this](const auto& b) {
        // A bundle without a row counts as buyable and keeps its place. The partition is stable,
        // so the sort order holds within both groups.
        PredefinedSquadLabel* row = RowOf(b);
        return !row || row->buyable;
    });
    UpdateList(items);
    FiltersDirty();
}

// The new amount is not used; each row asks again whether its bundle can be paid for.
void PredefinedSquadsPanel::UpdateBuyButtonMaterial(int32_t) {
    for (const auto& bundle : Items())
        if (PredefinedSquadLabel* row = RowOf(bundle)) row->SetAssignButtonMaterial();
}

// Only the service matters here; the squads flag and the district are ignored, as an offer is
// judged by its type alone.
void PredefinedSquadsPanel::Filter(bool, ObjectType mode, District*) {
    filterMode = mode;
    FiltersDirty();
}

// True means left out: a null bundle, or one of another service than the chosen one. NONE lets all
// types through.
bool PredefinedSquadsPanel::IsFiltered(const std::shared_ptr<PredefinedSquad>& bundle) const {
    if (!bundle) return true;
    return filterMode != ObjectType::NONE && bundle->type != filterMode;
}

// The order is kept in VehiclePanel's static setting, where the list update reads it, so it is not
// private to this shop.
void PredefinedSquadsPanel::Sort(VehiclePanel::SortOrder order) {
    VehiclePanel::VehicleSortOrder = order;
    sorted = true;
    UpdatePredefinedSquadList();
}

// Read from the widgets themselves, so it tells the order on screen and skips rows that hold no
// bundle. It is empty if the content is gone.
std::vector<std::shared_ptr<PredefinedSquad>> PredefinedSquadsPanel::RowOrder() const {
    std::vector<std::shared_ptr<PredefinedSquad>> order;
    auto root = ContentRoot.lock();
    if (!root) return order;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* row = dynamic_cast<PredefinedSquadLabel*>(root->GetChild(i)); row && row->IsBound())
            order.push_back(row->Element);
    return order;
}

PredefinedSquadsPanel* PredefinedSquadsPanel::Build(engine::GameObject& host, engine::Widget& frame) {
    // Both row types are registered before the panel is added, so that their templates are there
    // when its list first needs rows.
    RowWidgets::RegisterTemplate<PredefinedSquadLabel>();
    RowWidgets::RegisterTemplate<PredefinedSquadTeamMemberTag>();
    std::shared_ptr<engine::Widget> content;
    auto scroll = RowWidgets::ListScroll(frame, "PredefinedSquads", content);
    scroll->Stretch(4, 4, 4, 40);
    auto* panel = host.AddComponent<PredefinedSquadsPanel>();
    // The panel holds its content weakly, so the widget tree under the frame has to keep it alive.
    panel->ContentRoot = content;
    panel->listObject = scroll;
    return panel;
}
