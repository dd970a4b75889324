// How the shop and roster rows change the game: which facade call a row's
// action makes, the money check first, and the screen kept in step after.
#include "engine/log/Log.h"
#include "city/view/ViewData.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/VehicleType.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/Dispatcher.h"
#include "model/people/TeamMember.h"
#include "model/squads/PredefinedSquad.h"
#include "model/squads/Squad.h"
#include "model/squads/VehicleInstance.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "model/people/PersonDetails.h"

using engine::Log;

namespace {
void NotEnoughMoney() { Log::Info("NOT ENOUGH MONEY"); }
}  // namespace

// Management shown during a duty is for looking only: nothing is bought.
bool ManagementController::RefusedInViewOnly(const std::string& what) const {
    if (!viewOnly) return false;
    Log::Info("Can't buy " + what + " in view-only mode (ReasonOnlyView)");
    return true;
}

// The view-only check comes before the price, so a refused purchase is logged with its real
// reason. A null vehicle, or one without a type, has no price to check and ends in the money
// message.
void ManagementController::Buy(const std::shared_ptr<VehicleInstance>& vehicle) {
    const ::VehicleType* type = vehicle ? vehicle->VehicleType() : nullptr;
    if (vehicle && RefusedInViewOnly(vehicle->ofTypeId)) return;
    if (type && LevelDataHelper::CanBuy(*type)) Assign(vehicle, true);
    else NotEnoughMoney();
}

// The view-only check is repeated because callers can come here without going through Buy. It
// applies to purchases only, and the price is not checked here.
void ManagementController::Assign(const std::shared_ptr<VehicleInstance>& vehicle, bool buy) {
    if (buy && vehicle && RefusedInViewOnly(vehicle->ofTypeId)) return;
    if (LevelDataHelper::Assign(vehicle, buy)) {
        canSwipeBetweenPanel = true;
        curentleftPanel = true;
        UpdateLeftRightPanel(false);
    }
    // The vehicle view is refreshed whether or not the assignment succeeded; only success returns
    // the screen to the info side.
    ManagementSeams::MemberViews().ShowVehicleOfSquad(ManagementSeams::lastClickedSquad);
}

void ManagementController::Buy(const std::shared_ptr<PersonResource>& person) {
    if (person && RefusedInViewOnly(person->ofTypeId)) return;
    if (person && LevelDataHelper::CanBuy(*person)) Assign(person, true);
    else NotEnoughMoney();
}

// The runtime type picks the path: a team member also updates the member view, a dispatcher goes
// straight to the facade, and any other person is ignored.
void ManagementController::Assign(const std::shared_ptr<PersonResource>& person, bool buy) {
    if (!person || (buy && RefusedInViewOnly(person->ofTypeId))) return;
    if (auto member = std::dynamic_pointer_cast<TeamMember>(person)) AssignMember(member, buy);
    else if (auto dispatcher = std::dynamic_pointer_cast<Dispatcher>(person)) LevelDataHelper::Assign(dispatcher, buy);
}

// Only a successful assignment makes this member the last clicked one, which is the member the
// gear overload of Assign shows afterwards.
void ManagementController::AssignMember(const std::shared_ptr<TeamMember>& member, bool buy) {
    if (!LevelDataHelper::Assign(member, buy, true)) return;
    ManagementSeams::lastClickedMember = member;
    ManagementSeams::MemberViews().ShowMember(member, false);
}

void ManagementController::Buy(const std::shared_ptr<GearType>& gear) {
    if (gear && RefusedInViewOnly(gear->Id)) return;
    if (gear && LevelDataHelper::CanBuy(*gear)) Assign(gear, true);
    else NotEnoughMoney();
}

void ManagementController::Assign(const std::shared_ptr<GearType>& gear, bool buy) {
    if (buy && gear && RefusedInViewOnly(gear->Id)) return;
    LevelDataHelper::Assign(gear, buy);
    ManagementSeams::MemberViews().ShowMember(ManagementSeams::lastClickedMember, true);
}

bool ManagementController::CanBuy(const std::shared_ptr<PredefinedSquad>& predefinedSquad) const {
    return predefinedSquad && LevelDataHelper::CanBuy(*predefinedSquad);
}

// False means that view-only mode or CanBuy, which also rejects a null squad, stopped the purchase
// before the facade was called. The teamMembers pointer is passed on unchecked, null included.
bool ManagementController::Buy(const std::shared_ptr<PredefinedSquad>& predefinedSquad,
                               const std::vector<PredefinedSquadTeamMember>* teamMembers) {
    if (predefinedSquad && RefusedInViewOnly(predefinedSquad->id)) return false;
    if (!CanBuy(predefinedSquad)) {
        NotEnoughMoney();
        return false;
    }
    LevelDataHelper::Buy(predefinedSquad, teamMembers);
    return true;
}

void ManagementController::Sell(const std::shared_ptr<VehicleInstance>& vehicle) { LevelDataHelper::Sell(vehicle); }

void ManagementController::Sell(const std::shared_ptr<GearType>& gearType) {
    if (gearType) LevelDataHelper::Sell(*gearType);
}

void ManagementController::Unassign(const std::shared_ptr<Squad>& squad, const std::shared_ptr<TeamMember>& member) {
    // The tag is unmarked before the roster changes.
    ManagementSeams::MemberViews().UnmarkMemberTag(member);
    LevelDataHelper::Unassign(squad, member);
}

// The member is selected on screen and handed to the facade before the shop opens, so the
// ShopToggled handlers run with the replacement already set up. The shop is then narrowed to the
// squad's type, or to NONE without a squad.
void ManagementController::ReplaceMember(const std::shared_ptr<Squad>& squad,
                                         const std::shared_ptr<TeamMember>& memberToReplace) {
    SelectTeamMember(squad, memberToReplace, false);
    LevelDataHelper::SelectSquad(squad, memberToReplace);
    ShopToggled.Invoke(ShopType::TEAMMEMBERS);
    FilterShops(squad ? squad->Type() : ObjectType::NONE);
}

void ManagementController::CreateNewSquad() {
    ViewData::ChangeFilter(true, ObjectType::NONE);
    DeselectSelected(nullptr);
    const std::shared_ptr<Squad>& building = LevelDataHelper::EmptySquad;
    // An empty squad that has no vehicle yet is used again, so repeated presses don't pile up new
    // squads. Another is created only when there is none or the present one already has its
    // vehicle.
    if (!building || building->vehicle) {
        LevelDataHelper::CreateSquad();
        ShopToggled.Invoke(ShopType::VEHICLES);
    }
    SelectVehicle(LevelDataHelper::EmptySquad);
}

void ManagementController::OpenPredefinedSquadsPanel() {
    ViewData::ChangeFilter(true, ObjectType::NONE);
    DeselectSelected(nullptr);
    // The squad being built is dropped before the predefined squads are offered.
    LevelDataHelper::DeleteCreatedSquad();
    ShopToggled.Invoke(ShopType::PREDEFINED_SQUADS);
}

void ManagementController::Remove(const std::shared_ptr<Squad>& squad) {
    // The filter and shop are reset only if they belong to the squad being removed, and before it
    // goes; removing another squad leaves them open. The null test keeps a null squad from
    // matching an empty selection.
    if (squad && squad == LevelDataHelper::selectedSquad) {
        FilterShops(ObjectType::NONE);
        ShopToggled.Invoke(ShopType::NONE);
    }
    LevelDataHelper::RemoveSquad(squad, true);
}

void ManagementController::OpenGearEditor() {
    ManagementSeams::GearEditor().OpenGearEditor();
    ShopToggled.Invoke(ShopType::GEAR_EDITOR);
}

void ManagementController::OpenGearEditor(const std::shared_ptr<GearType>& gearType) {
    OpenGearEditor();
    // The gear is loaded after the editor has been opened and the shop handlers have run.
    ManagementSeams::GearEditor().LoadGearType(gearType);
}

void ManagementController::OpenGearEditor(const std::shared_ptr<GearType>& gearType, bool duplicate) {
    OpenGearEditor();
    // With duplicate set this does the same as the overload without the flag; otherwise the gear
    // is marked as the one being edited.
    if (duplicate) ManagementSeams::GearEditor().LoadGearType(gearType);
    else ManagementSeams::GearEditor().MarkGearAsEdited(gearType);
}
