/*
 * Builds the member shop, reserve, hospital and quarantine lists in one frame and keeps them
 * current. Build makes the widgets and fills the lists once if a game is running; after that the
 * events subscribed to in Awake bring each change. The service filter switches between a normal
 * and a dispatcher layout by copying stored placements onto the shop list. A choice in the sort
 * drop-down travels through a static event to Sort, which stores the order that MembersBefore
 * reads.
 */
#include "ui/management/members/TeamMemberPanel.h"

#include "app/state/GameStateServices.h"
#include "city/area/District.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollView.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/members/MemberShopButtons.h"
#include "ui/management/nextduty/DistrictsPanel.h"
#include "ui/management/shops/RowWidgets.h"

namespace {

using ObjectType = ManagementObject::ObjectType;

// A list under the frame between two heights (fractions of the frame, from
// the bottom), the top one lowered by topInset.
std::shared_ptr<engine::ScrollView> Band(engine::Widget& frame, const char* name, engine::Vector2 from, engine::Vector2 to,
                                         float topInset, std::shared_ptr<engine::Widget>& content) {
    auto scroll = RowWidgets::ListScroll(frame, name, content);
    scroll->SetAnchors(from, to);
    scroll->SetPivot({0.5f, 1});
    // The size is relative to the band and the pivot is at its top. With a topInset of 114 the
    // list is 118 shorter than its band and starts 114 down, which leaves 4 free at the bottom and
    // 4 at each side.
    scroll->SetSizeDelta({-8, -topInset - 4});
    scroll->SetAnchoredPosition({0, -topInset});
    return scroll;
}

// The reserve leaves room for the remove-dispatcher button above it.
constexpr float kRemoveDispatcherHeight = 26;

}  // namespace

// --- the panel -------------------------------------------------------------------------------------

void TeamMemberPanel::Awake() {
    SceneSingleton<TeamMemberPanel>::Awake();
    using People = std::vector<std::shared_ptr<PersonResource>>;
    using Members = std::vector<std::shared_ptr<TeamMember>>;
    // The callbacks capture this, so their subscriptions are kept in subscriptions_ and dropped in
    // OnDestroy.
    subscriptions_.push_back(LevelDataHelper::UpdateTeamMemberShop.Subscribe([this](const People& p) { UpdateShop(p); }));
    subscriptions_.push_back(
        LevelDataHelper::UpdateTeamMemberReserve.Subscribe([this](const People& p) { UpdateReserve(p); }));
    subscriptions_.push_back(
        LevelDataHelper::UpdateTeamMemberHospitalized.Subscribe([this](const Members& m) { UpdateHospitalized(m); }));
    subscriptions_.push_back(
        LevelDataHelper::UpdateTeamMemberPandemic.Subscribe([this](const Members& m) { UpdatePandemic(m); }));
    FollowServiceFilter();
    subscriptions_.push_back(MemberSelector::UpdateMembersShopSortOrder.Subscribe([this](SortOrder o) { Sort(o); }));
    subscriptions_.push_back(ViewData::DistrictSelected.Subscribe(
        [this](District* district, bool wasClicked) { UpdateRemoveDispatcherFromDistrictBtnState(district, wasClicked); }));
    // This event names no district, so the selected one is read when it arrives.
    subscriptions_.push_back(District::DispatcherChangedStatic.Subscribe(
        [this] { UpdateRemoveDispatcherFromDistrictBtnState(ViewData::SelectedDistrict(), false); }));
}

void TeamMemberPanel::OnDestroy() {
    // Dropped before the base class takes the panel down, so no event reaches a panel half gone.
    subscriptions_.clear();
    SceneSingleton<TeamMemberPanel>::OnDestroy();
}

// True only when a comes strictly before b; two people who compare equal come before neither. The
// order is read at each call, so a list sorted earlier has to be sorted again after a change.
bool MembersBefore(const PersonResource* a, const PersonResource* b) {
    return PersonResource::Compare(a, b, TeamMemberPanel::MembersSortOrder) < 0;
}

void TeamMemberPanel::UpdateShop(const std::vector<std::shared_ptr<PersonResource>>& people) {
    ShowList(teamMemberShop, people);
}

void TeamMemberPanel::UpdateReserve(const std::vector<std::shared_ptr<PersonResource>>& people) {
    ShowList(teamMemberReserve, people);
}

void TeamMemberPanel::UpdateHospitalized(const std::vector<std::shared_ptr<TeamMember>>& members) {
    if (auto view = teamMemberHospital.listObject.lock()) view->SetActive(!members.empty());
    // Called for an empty list too, so the list also learns that its last member has left.
    ShowList(teamMemberHospital, members);
}

void TeamMemberPanel::UpdatePandemic(const std::vector<std::shared_ptr<TeamMember>>& members) {
    if (auto view = teamMemberPandemic.listObject.lock()) view->SetActive(!members.empty());
    ShowList(teamMemberPandemic, members);
}

void TeamMemberPanel::Start() { StartSortSelector(); }

void TeamMemberPanel::Sort(SortOrder order) {
    // Stored before the lists are ordered, since the comparison reads this value.
    MembersSortOrder = order;
    ApplyChosenOrder();
}

void TeamMemberPanel::Filter(bool filterSquads, ObjectType filterMode, District* district) {
    // Dispatchers are not sorted: the drop-down goes with their layout.
    if (selector && selector->dropdown) selector->dropdown->SetActive(filterMode != ObjectType::DISPATCHER);
    ShopPanelBase::Filter(filterSquads, filterMode, district);
    // Each filter other than DISPATCHER takes the second path, even if the normal layout is
    // already in place, so each such change also clears the district selection.
    if (filterMode == ObjectType::DISPATCHER) PrepareForDispatchers();
    else CleanForDispatchers();
}

namespace {
// Copies the anchors, position and size but not the pivot. The list keeps its own top pivot, and
// the holders serve only as stores of these values.
void CopyPlacement(engine::Widget& to, const engine::Widget& from) {
    to.SetAnchorMin(from.anchorMin);
    to.SetAnchorMax(from.anchorMax);
    to.SetAnchoredPosition(from.anchoredPosition);
    to.SetSizeDelta(from.sizeDelta);
}

// The reserve's extra row: under the dispatcher filter the remove-dispatcher
// button sits above the reserve.
void ShowRemoveDispatcherRow(TeamMemberPanel& panel, bool dispatchers) {
    if (panel.removeDispatcherFromSelectedDistrictBtn) panel.removeDispatcherFromSelectedDistrictBtn->SetActive(dispatchers);
    if (auto reserve = panel.teamMemberReserve.listObject.lock()) {
        // With dispatchers the inset is 26 + 4 = 30, so the reserve starts 30 lower and is 34
        // shorter than its band. Otherwise the values are -4 and 0, the same as Band gives it with
        // no inset.
        const float inset = dispatchers ? kRemoveDispatcherHeight + 4 : 0;
        reserve->SetSizeDelta({-8, -inset - 4});
        reserve->SetAnchoredPosition({0, -inset});
    }
}
}  // namespace

void TeamMemberPanel::PrepareForDispatchers() {
    dispatcherLayout = true;
    if (infoSection) infoSection->SetActive(false);
    if (backGroundTurnOffFakeDispatcher) backGroundTurnOffFakeDispatcher->SetActive(false);
    // Only the placement changes; the shop list stays the same widget with its rows.
    if (contentPanelRealDispatcher && contentPanelFakeDispatcher)
        CopyPlacement(*contentPanelRealDispatcher, *contentPanelFakeDispatcher);
    if (backGroundTurnOnFakeDispatcher) backGroundTurnOnFakeDispatcher->SetActive(true);
    ShowRemoveDispatcherRow(*this, true);
}

void TeamMemberPanel::CleanForDispatchers() {
    dispatcherLayout = false;
    if (backGroundTurnOffFakeDispatcher) backGroundTurnOffFakeDispatcher->SetActive(true);
    // Puts back the placement that Build saved from the finished shop list.
    if (contentPanelRealDispatcher && contentPanelRealCopyDispatcher)
        CopyPlacement(*contentPanelRealDispatcher, *contentPanelRealCopyDispatcher);
    if (backGroundTurnOnFakeDispatcher) backGroundTurnOnFakeDispatcher->SetActive(false);
    ShowRemoveDispatcherRow(*this, false);
    if (ManagementController* c = ManagementController::instance()) c->SelectDistrict(nullptr, true);
}

void TeamMemberPanel::SetBlockByOnlyViewMode(bool value) {
    viewOnly = value;
    if (teamMemberShopObjectSetActivetveChange)
        teamMemberShopObjectSetActivetveChange->SetBlocking(value, EButtonInteractableReson::ReasonOnlyView);
}

bool TeamMemberPanel::ShopBlocked() const {
    return teamMemberShopObjectSetActivetveChange && teamMemberShopObjectSetActivetveChange->Blocking();
}

// The caller's district decides the button's caption and state here, not the selected one.
void MemberShopButtons::RefreshRemoveDispatcher(District* district) {
    if (TeamMemberPanel* members = TeamMemberPanel::instance())
        members->UpdateRemoveDispatcherFromDistrictBtnState(district, false);
}

void TeamMemberPanel::UpdateRemoveDispatcherFromDistrictBtnState(District* district, bool) {
    // Build sets the button and its caption together, so this test covers the text as well.
    if (!removeDispatcherFromSelectedDistrictBtn) return;
    removeDispatcherFromSelectedDistrictText->SetText(GameStateServices::Text(
        district ? "text.descriptions.RemoveDispatcherFromDistrict" : "text.descriptions.Choose an area"));
    // The caption needs only a district, but pressing needs a dispatcher too: a district without
    // one shows the removal caption on a button that cannot be pressed.
    removeDispatcherFromSelectedDistrictBtn->interactable = district && district->DistrictDispatcher;
}

// The order matters: row templates are registered first, then the lists and their content roots
// are set, and only at the end are the lists filled.
TeamMemberPanel* TeamMemberPanel::Build(engine::GameObject& host, engine::Widget& frame) {
    RowWidgets::RegisterTemplate<TeamMemberShopLabel>();
    RowWidgets::RegisterTemplate<TeamMemberLabel>();
    HospitalLists::RegisterTemplates();
    auto* panel = host.AddComponent<TeamMemberPanel>();
    panel->BuildSortSelector<MemberSelector>(frame);
    // Below the member information view at the frame's top.
    std::shared_ptr<engine::Widget> shop, reserve, hospital, quarantine;
    // The bands share the frame by height: the shop has the top 45 percent, the reserve the next
    // 30, and the hospital and quarantine split the lowest 25 side by side.
    auto shopBand = Band(frame, "TeamMemberShop", {0, 0.55f}, {1, 1}, 114, shop);
    // Members for hire sit on a tint of their own: the shop's last row, cut by
    // the band's edge, would otherwise read as the reserve's first.
    shopBand->color = {0.10f, 0.24f, 0.26f, 0.85f};
    // Takes the height from -118 to -122. As the pivot is at the top, the lower edge rises by 4
    // and leaves a gap above the reserve.
    shopBand->SetSizeDelta({shopBand->sizeDelta.x, shopBand->sizeDelta.y - 4});
    panel->teamMemberShop.listObject = shopBand;
    panel->teamMemberReserve.listObject = Band(frame, "TeamMemberReserve", {0, 0.25f}, {1, 0.55f}, 0, reserve);
    panel->teamMemberHospital.listObject = Band(frame, "TeamMemberHospital", {0, 0}, {0.5f, 0.25f}, 0, hospital);
    panel->teamMemberPandemic.listObject = Band(frame, "TeamMemberPandemic", {0.5f, 0}, {1, 0.25f}, 0, quarantine);
    panel->teamMemberShop.ContentRoot = shop;
    // The shop's two placements: as built, and up to the frame's top in the
    // dispatcher layout (the information view is hidden there).
    auto shopList = panel->teamMemberShop.listObject.lock();
    panel->contentPanelRealDispatcher = shopList;
    panel->contentPanelRealCopyDispatcher = RowWidgets::PlaceInert<engine::Widget>(frame, "ShopPlacement", {0, 0}, {0, 0});
    // Copied after the list was shortened above, so returning to the normal layout keeps that gap.
    CopyPlacement(*panel->contentPanelRealCopyDispatcher, *shopList);
    panel->contentPanelFakeDispatcher =
        RowWidgets::PlaceInert<engine::Widget>(frame, "ShopPlacementDispatchers", {0, 0}, {0, 0});
    CopyPlacement(*panel->contentPanelFakeDispatcher, *shopList);
    // The list then starts 36 below the frame's top instead of 114, still clear of the strip above
    // it, and its height is the band's less 40.
    panel->contentPanelFakeDispatcher->SetSizeDelta({-8, -40});
    panel->contentPanelFakeDispatcher->SetAnchoredPosition({0, -36});
    // The two holders only carry numbers, so they are never shown.
    for (auto* placement : {&panel->contentPanelRealCopyDispatcher, &panel->contentPanelFakeDispatcher})
        (*placement)->SetActive(false);
    // The backgrounds behind the lists, one for each layout.
    auto background = [&frame](const char* name, engine::Color color) {
        auto image = frame.AddChild<engine::Image>(name);
        image->raycastTarget = false;
        image->Stretch(4, 4, 4, 36);
        image->color = color;
        // The lists already exist at this point, so each background has to move to the front of
        // the child order to be drawn behind them.
        image->SetAsFirstSibling();
        return image;
    };
    panel->backGroundTurnOffFakeDispatcher = background("MembersBackground", {0.10f, 0.13f, 0.19f, 0.6f});
    panel->backGroundTurnOnFakeDispatcher = background("DispatchersBackground", {0.16f, 0.12f, 0.22f, 0.6f});
    panel->backGroundTurnOnFakeDispatcher->SetActive(false);
    panel->teamMemberShopObjectSetActivetveChange = std::make_unique<ObjectSetActivetveChange>(shopList);
    // The information views have to exist before this runs; without them infoSection stays null
    // and the dispatcher layout has nothing to hide.
    if (MemberInfoViews* views = MemberInfoViews::instance()) panel->infoSection = views->teamMemberTagShow;
    panel->teamMemberReserve.ContentRoot = reserve;
    panel->teamMemberHospital.ContentRoot = hospital;
    panel->teamMemberPandemic.ContentRoot = quarantine;
    auto remove = frame.AddChild<engine::Button>("RemoveDispatcherFromDistrict");
    // The button hangs down from the line between shop and reserve, into the 30 that
    // ShowRemoveDispatcherRow frees at the reserve's top.
    remove->SetAnchors({0, 0.55f}, {1, 0.55f});
    remove->SetPivot({0.5f, 1});
    remove->SetSizeDelta({-16, kRemoveDispatcherHeight});
    remove->SetAnchoredPosition({0, 0});
    remove->color = {0.45f, 0.18f, 0.18f, 1};
    auto caption = remove->AddChild<engine::Text>("Text");
    caption->SetFontSize(13);
    caption->color = RowWidgets::kTextColor;
    caption->raycastTarget = false;
    caption->alignment = engine::TextAnchor::MiddleCenter;
    caption->Stretch();
    // The districts panel is looked up at the press, so it may be built after this button, and a
    // press without it does nothing.
    ButtonAssignment::Assign(*remove, [] {
        if (DistrictsPanel* districts = DistrictsPanel::instance()) districts->DeleteDispatcherFromCurentSelectDistrict();
    }, ClickType::NORMAL);
    panel->removeDispatcherFromSelectedDistrictBtn = remove;
    panel->removeDispatcherFromSelectedDistrictText = caption;
    // Needs both the button and the caption assigned above, as it writes to the caption without
    // testing it.
    panel->UpdateRemoveDispatcherFromDistrictBtnState(ViewData::SelectedDistrict(), false);
    // The starting state follows the reserve's current filter, so the button is hidden unless
    // dispatchers are being shown.
    ShowRemoveDispatcherRow(*panel, panel->teamMemberReserve.FilterMode == ObjectType::DISPATCHER);
    // Both lists use the same row template, named before the first fill below.
    panel->teamMemberHospital.TemplateName = TeamMemberInjuredLabel::kTemplate;
    panel->teamMemberPandemic.TemplateName = TeamMemberInjuredLabel::kTemplate;
    // The management phase can announce its lists before the gameplay scene
    // builds this screen: a game already running fills them once.
    if (auto game = LevelDataHelper::GetLevelData(); game && game->progressData) {
        // The same methods serve the events, so this first fill also hides an empty hospital or
        // quarantine.
        panel->UpdateShop(game->buyableMembers);
        panel->UpdateReserve(game->ReserveMembers());
        panel->UpdateHospitalized(game->injuredMembers);
        panel->UpdatePandemic(game->pandemicIllMembers);
    }
    return panel;
}

// --- the sort drop-down --------------------------------------------------------------------------

std::vector<std::string> MemberSelector::GetSortType() const {
    // The position of a name is its sort order: OnOrderChange casts the chosen index to the enum,
    // so index 0 is "Price" and index 2 is "Driving". A name added or moved here needs the same
    // change in PersonSortOrder.
    return {"Price",   "Upkeep", "Driving",   "skillPolice", "Suspects", "Injured",
            "Critically_injured", "Fire", "Technical", "Search", "Bomb"};
}

void MemberSelector::OnOrderChange(int index) {
    // The selector does not touch the lists itself; the panel's subscription from Awake hands the
    // order to Sort.
    if (UpdateMembersShopSortOrder.HasListeners())
        UpdateMembersShopSortOrder.Invoke(static_cast<TeamMemberPanel::SortOrder>(index));
}

// The event is static and outlives any panel, so a subscription that was not released would still
// be counted here.
void MemberSelector::VerifyHandlers(IVerifyEventHandlers& verifier) {
    verifier.VerifyUnhooked(UpdateMembersShopSortOrder.SubscriberCount(), "UpdateMemberShopSortOrder");
}
