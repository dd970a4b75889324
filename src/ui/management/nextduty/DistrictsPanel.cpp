/*
 * Fills and runs the rows of the districts tab: a row binds to one district, shows its unit counts
 * and dispatcher, and turns presses, drops and slides into selection, dismissal or statistics. A
 * row looks its dispatcher up in the level data when it is filled and then follows the assignment
 * event; both paths meet in UpdateDispatcherAfterAssignment, which redraws portrait, tooltip and
 * dismiss handle together. The panel passes a freshly sorted list to its list view whenever
 * dispatchers, the shop or the reserve change. It also turns dispatcher faces and water borders on
 * the map on and off as info panels open.
 */
#include "ui/management/nextduty/DistrictsPanel.h"

#include <algorithm>

#include "app/state/GameStateServices.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "app/config/Config.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/ui/ScrollView.h"
#include "city/view/ViewData.h"
#include "mapdata/districts/DistrictBounds.h"
#include "model/catalogue/ManagementObject.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ProgressData.h"
#include "model/people/Dispatcher.h"
#include "model/people/PersonDetails.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/toolkit/input/Draggable.h"
#include "ui/management/shops/RowWidgets.h"
#include "ui/management/members/MemberShopButtons.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {
using ObjectType = ManagementObject::ObjectType;
using RowWidgets::Place;
using RowWidgets::RowText;

constexpr engine::Color kRowColor{0.12f, 0.15f, 0.22f, 1};
constexpr engine::Color kMouseOverColor{0.17f, 0.21f, 0.30f, 1};
constexpr engine::Color kSelectedColor{0.20f, 0.30f, 0.45f, 1};

// Walks the level's dispatchers and returns the first that holds the district. Null means that
// nobody does or that no level is loaded; callers treat both alike.
std::shared_ptr<Dispatcher> DispatcherOf(const District& district) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return nullptr;
    for (const auto& d : game->dispatchers)
        if (d && d->HoldsDistrict(district)) return d;
    return nullptr;
}

// A dispatcher counts as on offer when one can be bought or already waits in the reserve. Without
// a level the answer is no, which leaves the portrait without a press.
bool AnyDispatcherOnOffer() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return false;
    auto isDispatcher = [](const std::shared_ptr<PersonResource>& p) { return p && p->type == ObjectType::DISPATCHER; };
    // Kept in one local so that begin and end below come from the same vector.
    const std::vector<std::shared_ptr<PersonResource>> reserve = game->ReserveMembers();
    return std::any_of(game->buyableMembers.begin(), game->buyableMembers.end(), isDispatcher) ||
           std::any_of(reserve.begin(), reserve.end(), isDispatcher);
}

// A person without an appearance has no name to give; the result is then empty, not a placeholder.
std::string FullName(const PersonResource& p) { return p.appearance ? p.appearance->FullName() : std::string(); }

// The first letters of the first two words of a name.
std::string Initials(const std::string& name) {
    // "Anna Maria Nowak" gives "AM": a space arms start, the next character is taken while fewer
    // than two are held, and the N finds the result full. Repeated spaces only arm start again,
    // and an empty name gives an empty result.
    std::string out;
    bool start = true;
    for (char ch : name) {
        if (ch == ' ') start = true;
        else if (start && out.size() < 2) {
            out += ch;
            start = false;
        } else start = false;
    }
    return out;
}
}  // namespace

// Builds the widgets and handlers once, before the row has a district. The handlers read Element
// when they run instead of capturing a district, so the same row can be bound to another one
// later. Handlers that can run on an unbound row therefore have to cope with a null Element.
DistrictLabel::DistrictLabel() : ClickableListElement("DistrictLabel") {
    SetTicks(true);
    color = {0.12f, 0.15f, 0.22f, 1};
    SetSizeDelta({280, 48});
    SetPreferredHeight(48);
    // Fully transparent, so the row's own colour, which SetHighlight changes, shows through. It is
    // 200 wide and the statistics button starts at 206, so the two do not overlap.
    auto rowButton = Place<engine::Button>(*this, "RowButton", {200, 48}, {0, 0});
    rowButton->color = {0, 0, 0, 0};
    SetButton(rowButton);
    districtName = RowText(*rowButton, "DistrictName", 14, {190, 20}, {8, -4});
    policeNumber = RowText(*rowButton, "PoliceNumber", 12, {50, 16}, {8, -26});
    medicalNumber = RowText(*rowButton, "MedicalNumber", 12, {50, 16}, {60, -26});
    fireNumber = RowText(*rowButton, "FireNumber", 12, {50, 16}, {112, -26});
    // Light enough to read at 4.5:1 on the row's blue.
    policeNumber->color = {0.66f, 0.77f, 1, 1};
    medicalNumber->color = {0.35f, 0.85f, 0.45f, 1};
    fireNumber->color = {1, 0.70f, 0.64f, 1};
    statisticsButton = Place<engine::Button>(*this, "StatisticsButton", {68, 28}, {206, -10});
    statisticsButton->color = {0.16f, 0.22f, 0.32f, 1};
    auto caption = RowText(*statisticsButton, "Text", 11, {68, 28}, {0, 0});
    GameStateServices::Localize(caption, "text.descriptions.Statistics");
    caption->alignment = engine::TextAnchor::MiddleCenter;
    ButtonAssignment::Assign(*statisticsButton, [this] { ShowDistrictStatistics(); }, ClickType::NORMAL);

    photoProxyButton = Place<engine::Button>(*this, "DispatcherButton", {36, 36}, {164, -6});
    photoProxyButton->color = {0.16f, 0.22f, 0.32f, 1};
    personImage = Place<engine::Image>(*photoProxyButton, "PersonImage", {32, 32}, {2, -2}, false);
    personImage->color = {0.86f, 0.72f, 0.58f, 1};
    // The picture ignores the pointer, so a press on the face goes to the button that holds it.
    personImage->raycastTarget = false;
    personInitials = RowText(*personImage, "Initials", 12, {32, 32}, {0, 0});
    personInitials->alignment = engine::TextAnchor::MiddleCenter;
    personInitials->color = {0.1f, 0.1f, 0.12f, 1};
    personImage->SetActive(false);
    ButtonAssignment::Assign(*photoProxyButton, [this] { DispatcherImageClicked(); }, ClickType::NORMAL);
    TagTooltip::ShowOnHover(*photoProxyButton, tooltipTrigger);
    removeDispatcherButton = Place<engine::Button>(*this, "RemoveDispatcherButton", {16, 16}, {190, -2});
    removeDispatcherButton->color = {0.55f, 0.18f, 0.18f, 1};
    auto cross = RowText(*removeDispatcherButton, "Text", 11, {16, 16}, {0, 0});
    cross->SetText("x");
    cross->alignment = engine::TextAnchor::MiddleCenter;
    removeDispatcherButton->SetActive(false);
    ButtonAssignment::Assign(*removeDispatcherButton, [this] { RemoveDispatcher(); }, ClickType::NORMAL);
    // Has to exist before LockByProgress is called at the end of the constructor, which uses it at
    // once.
    dispatcherFrameBlock = std::make_unique<ObjectSetActivetveChange>(photoProxyButton);
    moveLeftRight = std::make_unique<MoveLeftRight>();
    // One trash strip serves both slide helpers; deleteLabel is given the same rectangle below.
    moveLeftRight->rectTrash = RowWidgets::TrashStrip(*this);
    moveLeftRight->toMove = statisticsButton;
    deleteLabel = std::make_unique<DeleteLabel>();
    // The name and counts move; the portrait and the statistics button stay.
    deleteLabel->toMoveee = button ? button.get() : static_cast<engine::Widget*>(this);
    deleteLabel->button = button.get();
    deleteLabel->moveLeftRight = moveLeftRight.get();
    deleteLabel->rectTrash = moveLeftRight->rectTrash.get();
    // Asked at the time of the gesture, so a row that gains or loses its dispatcher needs no new
    // wiring.
    deleteLabel->canSlide = [this] { return dispatcher != nullptr; };
    deleteLabel->MyInit(*this, *this);

    // A dispatcher row dropped on the row or its portrait does the portrait's click.
    for (const std::shared_ptr<engine::Widget>& target :
         {std::static_pointer_cast<engine::Widget>(rowButton), std::static_pointer_cast<engine::Widget>(photoProxyButton)}) {
        // Made anew for each target, because it is moved into Mark.
        Droppable marker;
        marker.droppableType = DroppableType::DistrictLabel;
        marker.districtAction = [this] { return DispatcherImageClicked(); };
        Droppable::Mark(target, std::move(marker));
    }
    rowButton->On(engine::PointerEventType::Enter).AddListener([this](const engine::PointerEventData&) {
        ViewData::DistrictTagMouseOver(Element);
        // The row sets its own flag here as well as through the ViewData event, which is bound
        // only while the row has a district.
        SetHighlight(MOUSEOVER, true);
    });
    rowButton->On(engine::PointerEventType::Exit).AddListener([this](const engine::PointerEventData&) {
        SetHighlight(MOUSEOVER, false);
        ViewData::DistrictTagMouseOver(nullptr);
    });
    // The subscription covers later changes and the direct call below applies the present state.
    // It is kept apart from bound_, so the lock goes on following progress when the row is
    // despawned.
    progress_ = ProgressData::UnlockedFeatures.Subscribe([this](ProgressData& p) { LockByProgress(p); });
    LockByProgress(LevelDataHelper::GetProgressData());
}

// These subscriptions last only as long as the row holds a district. They are collected in bound_
// so that OnDespawnElementData can drop them together.
void DistrictLabel::OnSetupElementData() {
    bound_.push_back(ViewData::DistrictSelected.Subscribe([this](District* d, bool) {
        SetHighlight(SELECTED, d && d == Element);
    }));
    bound_.push_back(ViewData::DistrictTagMouseOverEvent.Subscribe([this](IMapDistrict* d, bool) {
        // The event carries the map's interface, so Element is converted to the same type before
        // the pointers are compared.
        SetHighlight(MOUSEOVER, d && d == static_cast<IMapDistrict*>(Element));
    }));
    // Each bound row hears of every assignment; the update itself decides whether the change
    // concerns its district.
    bound_.push_back(LevelDataHelper::DispatcherAssigned.Subscribe(
        [this](const std::shared_ptr<District>& d, const std::shared_ptr<Dispatcher>& who, bool assigned) {
            UpdateDispatcherAfterAssignment(d.get(), who, assigned);
        }));
}

// Returns the row to a neutral state before reuse: slides stopped, events dropped, no dispatcher
// held, no highlight left over. Without this the next district could start with the last one's
// colour or react to its events.
void DistrictLabel::OnDespawnElementData() {
    moveLeftRight->OnDisable();
    deleteLabel->OnDisable();
    bound_.clear();
    dispatcher.reset();
    currentAnimationState = 0;
    color = kRowColor;
}

// The flags are bits and can be set together: a selected row (1) under the pointer holds 3, and
// when the pointer leaves it falls back to 1. Selection wins over hover, so a selected row keeps
// its colour while the pointer passes.
void DistrictLabel::SetHighlight(int flag, bool on) {
    currentAnimationState = on ? (currentAnimationState | flag) : (currentAnimationState & ~flag);
    color = (currentAnimationState & SELECTED) ? kSelectedColor : (currentAnimationState & MOUSEOVER) ? kMouseOverColor : kRowColor;
}

void DistrictLabel::LockByProgress(const ProgressData& progress) {
    dispatcherFrameBlock->SetBlocking(!progress.dispatchersUnlocked, EButtonInteractableReson::ReasonProgresData);
}

// Nobody on offer: the portrait takes no press and the tooltip says why. Somebody on offer and the
// row empty: the tooltip is switched off. Somebody on offer and a dispatcher present: the tooltip
// is left alone, so the card written by UpdateDispatcherAfterAssignment stands. That is why this
// runs at the end of that method.
void DistrictLabel::UpdateNoDispatcherTooltip() {
    const bool none = !AnyDispatcherOnOffer();
    photoProxyButton->interactable = !none;
    if (none) {
        tooltipTrigger.enabled = true;
        tooltipTrigger.title.clear();
        tooltipTrigger.SetTooltip(GameStateServices::Text("text.descriptions.NoDispatcher"));
    } else if (!dispatcher) {
        tooltipTrigger.enabled = false;
    }
}

// Works in two parts: the held dispatcher changes only when the message is about this row's
// district, but the drawing below runs for any message. Callers can therefore also use it as a
// plain redraw, as RemoveDispatcher does with a null dispatcher.
void DistrictLabel::UpdateDispatcherAfterAssignment(District* district, const std::shared_ptr<Dispatcher>& assigned,
                                                    bool isAssigned) {
    if (district && district == Element) {
        // A removal clears the row only if it names the dispatcher held now. If B has already
        // replaced A, a later message that A left does not take B away.
        if (isAssigned && assigned) dispatcher = assigned;
        else if (!isAssigned && assigned == dispatcher) dispatcher.reset();
    }
    if (dispatcher) {
        tooltipTrigger.enabled = true;
        // The text key is put together from the occupation's name, so each occupation needs an
        // entry under this prefix.
        const std::string occupation = GameStateServices::Text("text.descriptions." + dispatcher->OccupationName());
        if (dispatcher->appearance) {
            // The card shows the dispatcher's face from its parts.
            const PersonImageProxy::Parts parts = PersonImageProxy::ChosenParts(*dispatcher->appearance);
            tooltipTrigger.SetTooltip(FullName(*dispatcher), occupation, dispatcher->appearance, parts.hat,
                                      parts.mask ? parts.mask : parts.mask2, nullptr, "hide");
        } else {
            // Without an appearance FullName is empty, so the title is blank and the occupation
            // alone tells who this is.
            tooltipTrigger.title = FullName(*dispatcher);
            tooltipTrigger.text = occupation;
            tooltipTrigger.status = "hide";
        }
        // The photo decides between two looks: with one, the face is drawn and the initials are
        // emptied; without one, the face is hidden and the initials stand in.
        const std::shared_ptr<engine::Sprite> photo = dispatcher->appearance ? dispatcher->appearance->photo : nullptr;
        personImage->SetSprite(photo);
        personInitials->SetText(photo ? std::string() : Initials(FullName(*dispatcher)));
        if (photo) face.Show(*personImage, dispatcher->appearance);
        else face.Hide();
    }
    // Outside the branch above, so that portrait and dismiss handle also go away when the row has
    // just lost its dispatcher.
    personImage->SetActive(dispatcher != nullptr);
    removeDispatcherButton->SetActive(dispatcher != nullptr);
    // Dismissed another way mid-slide: the gesture goes on without the row.
    if (!dispatcher) deleteLabel->CancelSlide();
    UpdateNoDispatcherTooltip();
}

void DistrictLabel::Tick(float deltaTime) {
    ClickableListElement::Tick(deltaTime);
    moveLeftRight->Step();
    deleteLabel->Step();
}

// Reached through IDelete by the slide. The check belongs here because RemoveDispatcher runs its
// steps even for a row that holds nobody.
void DistrictLabel::Delete() {
    if (dispatcher) RemoveDispatcher();
}

void DistrictLabel::UpdateElementData(District* const& district) {
    if (!district) return;
    // A water district's name comes with its mark from the district.
    districtName->SetText(district->DistrictName());
    policeNumber->SetText(std::to_string(district->PoliceUnitCount()));
    medicalNumber->SetText(std::to_string(district->MedicalUnitCount()));
    fireNumber->SetText(std::to_string(district->FireUnitCount()));
    // Looked up afresh, since assignments made while the row was unbound did not reach it.
    dispatcher = DispatcherOf(*district);
    // Passes the result back in as if it were a new assignment to reuse the drawing. The argument
    // refers to the member itself, so the update assigns it to itself, which shared_ptr allows;
    // with no dispatcher both sides are null and the row just hides its portrait.
    UpdateDispatcherAfterAssignment(district, dispatcher, dispatcher != nullptr);
    deleteLabel->SetStartPositionLocal();
    // The selection event reports only changes made while the row is bound, so the current
    // selection is read here.
    SetHighlight(SELECTED, ViewData::SelectedDistrict() == district);
}

void DistrictLabel::ButtonAction() {
    if (ManagementController* c = ManagementController::instance(); c && Element) c->SelectDistrict(Element, false);
}

bool DistrictLabel::DispatcherImageClicked() {
    ManagementController* c = ManagementController::instance();
    if (!c || !Element) return false;
    // The district comes first: the shop's dismissal works on whichever district ViewData holds as
    // selected.
    c->SelectDistrict(Element, false);
    c->SelectDispatcher();
    // Read back from ViewData because the controller may refuse the selection. The drop marker
    // returns the same answer for a dragged dispatcher.
    return ViewData::SelectedDistrict() == Element;
}

// Releases both sides of the binding, then the row's own reference, then redraws and sorts. Unlike
// Delete, it also clears the district's side when the row knows of no dispatcher.
void DistrictLabel::RemoveDispatcher() {
    if (!Element) return;
    // A copy of its own, because the member is reset before the log line below still needs the
    // name.
    const std::shared_ptr<Dispatcher> leaving = dispatcher;
    // The person's record lets the district go, and the district its side of
    // the binding; the face leaves the district's bubble either way.
    Element->RemoveDispatcherFace();
    if (leaving) leaving->RemoveArea(Element->SharedHandle());
    Element->RemoveDispatcher(true);
    dispatcher.reset();
    if (leaving) engine::Log::Info("Dispatcher " + FullName(*leaving) + " removed from " + Element->DistrictName());
    UpdateDispatcherAfterAssignment(Element, nullptr, false);
    // Comes last: the new order may bind this row to another district, so Element must not be
    // relied on after it.
    if (DistrictsPanel* panel = DistrictsPanel::instance()) panel->Resort();
}

void DistrictLabel::ShowDistrictStatistics() {
    ManagementController* c = ManagementController::instance();
    if (c && c->leftRightMove()) {
        engine::Log::Info("Preventym bad ui hapend");
        return;
    }
    // Statistics are asked for by the id in the bounds, so a district without bounds leaves the
    // press without effect.
    if (Element && Element->DistrictBounds) LevelDataHelper::ShowIncidentsPerDistrict(Element->DistrictBounds->id, false);
}

// Takes the list by value, so the caller's order stays as it was. Nulls go out before sorting, so
// that Compare is handed real districts only. The stable sort keeps districts that compare equal
// in the order the city gave them.
std::vector<District*> DistrictsPanel::Ordered(std::vector<District*> districts) {
    districts.erase(std::remove(districts.begin(), districts.end(), nullptr), districts.end());
    std::stable_sort(districts.begin(), districts.end(),
                     [](const District* a, const District* b) { return District::Compare(a, b) < 0; });
    return districts;
}

// A null area passes an empty list, which is how the rows let go of a city that is being unloaded.
void DistrictsPanel::MapLoaded(const CityArea* area) {
    UpdateList(area ? Ordered(area->GetAllDistricts()) : std::vector<District*>{});
}

void DistrictsPanel::Resort() {
    // Held for the whole call, so the area cannot go away while its districts are read. With no
    // city the list stays as it is.
    std::shared_ptr<CityArea> area = LevelDataHelper::cityArea.lock();
    if (area) MapLoaded(area.get());
}

void DistrictsPanel::DeleteDispatcherFromCurentSelectDistrict() {
    District* selected = ViewData::SelectedDistrict();
    DistrictLabel* row = selected ? GetLabel(selected) : nullptr;
    if (!row) {
        engine::Log::Error("shoud not hapend fix me");
        return;
    }
    // Ends in a new sort that may give this row another district; the call below therefore uses
    // the selected pointer taken at the start, not the row's Element.
    row->RemoveDispatcher();
    // A dismissal raises no static dispatcher change: the shop's button learns it here.
    MemberShopButtons::RefreshRemoveDispatcher(selected);
}

void DistrictsPanel::SetStartPositionLocal() {
    auto root = ContentRoot.lock();
    if (!root) return;
    // The content may hold widgets that are not rows; the cast passes over them.
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* row = dynamic_cast<DistrictLabel*>(root->GetChild(i))) row->deleteLabel->SetStartPositionLocal();
}

// Goes from point to district to row, and gives null when there is no city, no district at the
// point or no row for it.
DistrictLabel* DistrictsPanel::GetLabelAt(engine::Vector2 planePoint) const {
    std::shared_ptr<CityArea> area = LevelDataHelper::cityArea.lock();
    District* district = area ? area->GetDistrictForPoint(planePoint) : nullptr;
    return district ? GetLabel(district) : nullptr;
}

// Called by Build and again through the controller's tab service. The assignment replaces the
// subscription already held, so a second call does not make the handler run twice.
void DistrictsPanel::Init() {
    infoToggled_ = ManagementController::InfoToggled.Subscribe([this](InfoType type) {
        // The faces and the tab's borders leave the map when the duty starts
        // (the duty controller may have come after the tab).
        if (!dutyStarted_.Connected())
            if (GameManager* duty = GameManager::instance())
                dutyStarted_ = duty->DutyStarted.Subscribe([this] {
                    HideDispatcherFaces();
                    // NONE counts as the tab being closed, so the borders fall back to the
                    // player's display option.
                    ShowWaterBorders(InfoType::NONE);
                });
        ToggleDispatcherFace(type);
        ShowWaterBorders(type);
    });
}

// Ends only the reaction to info panels; Init can connect it again. The duty-start and refresh
// subscriptions are left in place.
void DistrictsPanel::DestroyPanel() { infoToggled_.Disconnect(); }

void DistrictsPanel::ToggleDispatcherFace(InfoType infoType) {
    // Closing a panel leaves the faces as they are; opening one that is neither the districts nor
    // the incident statistics hides them.
    if (infoType == InfoType::NONE) return;
    if (infoType != InfoType::INCIDENTS_STATS && infoType != InfoType::DISTRICTS) {
        HideDispatcherFaces();
        return;
    }
    // Showing needs dispatchers unlocked and a living city, while the hiding above does not ask
    // about the unlock.
    if (!LevelDataHelper::GetProgressData().dispatchersUnlocked || LevelDataHelper::cityArea.expired()) return;
    // The live districts: the area held between scenes may be gone already.
    for (District* district : District::AllListDistrict()) district->ShowDispatcherFace();
}

void DistrictsPanel::HideDispatcherFaces() {
    if (LevelDataHelper::cityArea.expired()) return;
    for (District* district : District::AllListDistrict()) district->HideDispatcherFace();
}

void DistrictsPanel::ShowWaterBorders(InfoType infoType) {
    const bool tabShown = infoType == InfoType::DISTRICTS;
    // Nothing to do unless the tab is open or was open at the last call. Opening districts shows
    // the borders, going on to weather puts them back to the player's option, and closing weather
    // then returns here without touching them.
    if (!tabShown && !waterBordersShown_) return;
    waterBordersShown_ = tabShown;
    const bool shown = tabShown || Config::instance().playerConfig.display.waterBorders;
    for (District* district : District::AllListDistrict())
        if (auto* water = dynamic_cast<WaterDistrict*>(district)) water->ToggleWaterBorders(shown);
}

DistrictsPanel* DistrictsPanel::Build(engine::GameObject& host, engine::Widget& frame) {
    // Rows are made by template name, so the name has to be known before the panel asks for its
    // first row.
    RowWidgets::RegisterTemplate<DistrictLabel>();
    auto* panel = host.AddComponent<DistrictsPanel>();
    std::shared_ptr<engine::Widget> content;
    auto scroll = RowWidgets::ListScroll(frame, "DistrictsList", content);
    // Between the frame's title and the add-district button at its foot.
    scroll->SetAnchors({0, 0}, {1, 1});
    scroll->SetPivot({0.5f, 0});
    // The anchors stretch over the frame, so this is what the list is smaller by: 76 stay free at
    // the foot and 116 - 76 = 40 at the top.
    scroll->SetSizeDelta({-8, -116});
    scroll->SetAnchoredPosition({0, 76});
    panel->ContentRoot = content;
    panel->listObject = scroll;
    using People = std::vector<std::shared_ptr<PersonResource>>;
    // The handlers hold the panel as a raw pointer; the subscriptions are its own members, so they
    // go when it goes.
    panel->refresh_.push_back(LevelDataHelper::DispatcherAssigned.Subscribe(
        [panel](const std::shared_ptr<District>&, const std::shared_ptr<Dispatcher>&, bool) { panel->Resort(); }));
    // The list of people in the event is not read: refilled rows ask the level data themselves who
    // is on offer.
    panel->refresh_.push_back(LevelDataHelper::UpdateTeamMemberShop.Subscribe([panel](const People&) { panel->Resort(); }));
    panel->refresh_.push_back(
        LevelDataHelper::UpdateTeamMemberReserve.Subscribe([panel](const People&) { panel->Resort(); }));
    // The shell is built before its tabs: the tab takes up the shell's info panels itself.
    panel->Init();
    return panel;
}
