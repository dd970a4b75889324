// The team member panel's rows and lists, apart from the panel so that neither
// file takes long to compile.
#include "ui/management/members/TeamMemberPanel.h"

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "foundation/assets/AssetLibrary.h"
#include "model/game/LevelDataHelper.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/shops/RowWidgets.h"

namespace {

using ObjectType = ManagementObject::ObjectType;

// The test goes by class, not by the type field, because TeamMemberReserve sorts soldiers apart
// from whatever service their type names.
bool IsSoldier(const PersonResource& person) { return dynamic_cast<const Soldier*>(&person) != nullptr; }

// With no filter chosen everyone passes but dispatchers; with one chosen only its own type passes.
// A dispatcher is therefore listed under the DISPATCHER filter alone, while a FIRE person shows
// under both NONE and FIRE.
bool HiddenByService(ObjectType filter, const PersonResource& person) {
    if (filter == ObjectType::NONE) return person.type == ObjectType::DISPATCHER;
    return person.type != filter;
}
}  // namespace

// --- rows ------------------------------------------------------------------------------------------

TeamMemberLabel::TeamMemberLabel(std::string name, bool dismissable) : ClickableListElement(std::move(name)) {
    SetTicks(true);
    color = {0.12f, 0.15f, 0.22f, 1};
    SetSizeDelta({280, 72});
    SetPreferredHeight(72);
    // The button covers the whole 280 by 72 row and is fully transparent, so the row's own colour
    // shows through. The card's parts are placed inside the button.
    auto rowButton = RowWidgets::Place<engine::Button>(*this, "RowButton", {280, 72}, {0, 0});
    rowButton->color = {0, 0, 0, 0};
    SetButton(rowButton);
    BuildCard(*rowButton);
    salaryIcon = RowWidgets::PlaceInert<engine::Image>(*rowButton, "SalaryIcon", {14, 14}, {192, -55});
    salaryIcon->preserveAspect = true;
    const AssetLibrary& assets = AssetLibrary::Main();
    defaultSalarySprite = assets.GetSprite("salary_default");
    dogSalaryIcon = assets.GetSprite("salary_dog");
    robotSalaryIcon = assets.GetSprite("salary_robot");
    drag = std::make_unique<TeamMemberGridLabelDrag>(*this);
    // A row that can't be dismissed ends here, without remove button, trash strip or slide. That
    // is why the methods below test removeButton and moveLeftRight before using them.
    if (!dismissable) return;
    removeButton = rowButton->AddChild<HoldableButton>("RemoveButton");
    removeButton->color = {0.55f, 0.16f, 0.12f, 1};
    removeButton->SetAnchors({1, 1}, {1, 1});
    // Grows leftwards over the card while held.
    removeButton->SetPivot({1, 1});
    removeButton->height = 20;
    removeButton->maxWidth = 110;
    removeButton->SetSizeDelta({20, 20});
    removeButton->SetAnchoredPosition({-4, -4});
    removeButton->progressText->SetFontSize(12);
    removeButton->progressText->color = RowWidgets::kTextColor;
    removeButton->progressText->SetActive(false);
    auto cross = removeButton->AddChild<engine::Text>("Cross");
    cross->SetText("x");
    cross->SetFontSize(13);
    cross->color = RowWidgets::kTextColor;
    cross->alignment = engine::TextAnchor::MiddleCenter;
    cross->raycastTarget = false;
    cross->Stretch();
    removeCross_ = cross;
    ButtonAssignment::Assign(*removeButton, [this] { MyDelete(); });
    moveLeftRight = std::make_unique<MoveLeftRight>();
    moveLeftRight->rectTrash = RowWidgets::TrashStrip(*this);
    slide = std::make_unique<DragTeamMemberGridLabel>(*this);
    // A hold on the remove button is not a drag of the row.
    drag->holdableButton = removeButton.get();
    slide->holdableButton = removeButton.get();
}

// A null person leaves the row as it was. The salary picture follows the person's class, with the
// default for anyone who is neither dog nor robot.
void TeamMemberLabel::UpdateElementData(const std::shared_ptr<PersonResource>& person) {
    if (!person) return;
    // The reserve's card counts gear and vehicle for humans.
    FillCard(*person, false);
    salaryIcon->SetSprite(dynamic_cast<const Dog*>(person.get())           ? dogSalaryIcon
                         : dynamic_cast<const DefuseRobot*>(person.get()) ? robotSalaryIcon
                                                                          : defaultSalarySprite);
    // A dispatcher leaves through the districts, not by dismissal.
    if (removeButton) {
        removeButton->SetActive(person->type != ObjectType::DISPATCHER);
        removeButton->SetProgressText(LEManager::Get("text.descriptions.Removing") + "...");
    }
}

void TeamMemberLabel::OnDespawnElementData() {
    if (moveLeftRight) moveLeftRight->OnDisable();
}

// The cross and the progress text are swapped on each tick from the button's current hold state,
// so letting go early brings the cross back without a separate event.
void TeamMemberLabel::Tick(float deltaTime) {
    ClickableListElement::Tick(deltaTime);
    if (moveLeftRight) moveLeftRight->Step();
    if (removeButton) {
        const bool held = removeButton->FillingInImageCorutineOn();
        removeCross_->SetActive(!held);
        removeButton->progressText->SetActive(held);
    }
}

void TeamMemberLabel::MyDelete() {
    // UpdateElementData hides the button for dispatchers, so the activeSelf test also keeps a
    // dispatcher from being removed by this path.
    if (!removeButton || !removeButton->activeSelf() || !Element) return;
    // A copy: the reserve's refill may free this row.
    const std::shared_ptr<PersonResource> person = Element;
    LevelDataHelper::RemoveReservedMember(person);
}

// A reserve row hands its person to the controller for assignment; the shop row overrides this to
// buy instead.
void TeamMemberLabel::ButtonAction() {
    if (ManagementController* c = ManagementController::instance(); c && Element) c->Assign(Element, false);
}

// The base is built as not dismissable, and its constructor must have run first because the price
// line is placed on the button it makes.
TeamMemberShopLabel::TeamMemberShopLabel() : TeamMemberLabel(kTemplate, false) {
    price = MemberCard::ThirdLine(*button, "Price");
    shopRow = true;
    // The purchase sound only when the purchase can happen.
    ButtonAssignment::Assign(*button, [this] { ButtonAction(); }, ClickType::BUY, [this] { return CanBuyMember(); });
}

// The row follows the money for as long as it shows a person. OnDespawnElementData replaces the
// subscription with an empty one, so a row put away no longer reacts.
void TeamMemberShopLabel::OnSetupElementData() {
    money_ = LevelDataHelper::MoneyUpdated.Subscribe([this](int32_t) { CheckAffordable(); });
}

void TeamMemberShopLabel::OnDespawnElementData() {
    TeamMemberLabel::OnDespawnElementData();
    money_ = {};
}

// Not everyone offered has to be a TeamMember, hence the cast before default gear is given.
// CheckAffordable runs last because a new person brings a new price even when the money hasn't
// changed.
void TeamMemberShopLabel::UpdateElementData(const std::shared_ptr<PersonResource>& person) {
    TeamMemberLabel::UpdateElementData(person);
    if (!person) return;
    price->SetText(GameStateServices::Text("text.descriptions.RECRUIT") + " " + std::to_string(person->Price));
    if (auto member = std::dynamic_pointer_cast<TeamMember>(person)) member->AssignDefaultGear();
    CheckAffordable();
}

// Blocks the button under the money reason when the row is empty or the price can't be paid. A
// full unit isn't shown here; CanBuyMember tests for it at the click.
void TeamMemberShopLabel::CheckAffordable() {
    buttonInteractableChange->SetBlocking(!(Element && LevelDataHelper::CanBuy(*Element)),
                                          EButtonInteractableReson::ReasonMoney);
}

// Dispatchers skip the full-unit test but still have to be affordable. An empty row passes, and
// ButtonAction then does nothing for it.
bool TeamMemberShopLabel::CanBuyMember() const {
    if (!Element) return true;
    if (Element->type != ObjectType::DISPATCHER && LevelDataHelper::UnitIsFull()) return false;
    return LevelDataHelper::CanBuy(*Element);
}

void TeamMemberShopLabel::ButtonAction() {
    if (ManagementController* c = ManagementController::instance(); c && Element) c->Buy(Element);
}

// --- lists -----------------------------------------------------------------------------------------

bool TeamMemberShop::IsFiltered(const std::shared_ptr<PersonResource>& person) const {
    return !person || HiddenByService(FilterMode, *person);
}

// Soldiers are picked out by class before the service test and appear under ARMY alone. With the
// filter at NONE they are hidden here, whereas the shop goes purely by type.
bool TeamMemberReserve::IsFiltered(const std::shared_ptr<PersonResource>& person) const {
    if (!person) return true;
    if (IsSoldier(*person)) return FilterMode != ObjectType::ARMY;
    return HiddenByService(FilterMode, *person);
}

