// What is selected on the management screen and which service the shops and
// the squad list are filtered by. The selection itself lives in the game
// facade and the map view; this keeps them in step and announces each change.
#include <fmt/format.h>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/view/SelectionManager.h"
#include "city/view/ViewData.h"
#include "engine/core/Time.h"
#include "mapdata/tiles/CityData.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"

namespace {
// Stands in for the member in events that concern a squad, its vehicle or an empty member slot.
const std::shared_ptr<TeamMember> kNoMember;
}  // namespace

// Makes the squad the selected one, opens the given shop tab and filters the shops by the squad's
// service. Holding the select key turns this into a toggle: the earlier selection stays, and a
// squad that was already selected in the duty is taken out again.
void ManagementController::SelectSquad(const std::shared_ptr<Squad>& squad, ShopType elementType, bool wasClicked) {
    const bool addKey = SelectionManager::IsHoldsKeyToSelect();
    // Has to run before the helper gets the new squad, because a null argument makes
    // DeselectSelected read the squad to deselect from LevelDataHelper::selectedSquad.
    if (!addKey) DeselectSelected(nullptr);
    LevelDataHelper::SelectSquad(squad);
    if (GameManager* duty = GameManager::instance()) {
        if (!addKey) duty->SelectUnit(squad, true, wasClicked);
        else if (duty->IsSelected(squad)) duty->DeselectUnit(squad);
        else duty->SelectUnitWithoutDeselect(squad, true);
    }
    ShopToggled.Invoke(elementType);
    // A null squad leads to the NONE filter.
    FilterShops(squad ? squad->Type() : ObjectType::NONE);
}

// Announces a tapped squad row without touching the shops or the duty. With no subscriber it
// returns first, so the stored selection stays as it was too. A multi-select adds this row and
// leaves the other rows and the helper's selected squad alone.
void ManagementController::SelectSquadLabel(const std::shared_ptr<Squad>& squad, bool multiSelect, bool wasClicked) {
    if (ElementSelected.SubscriberCount() == 0) return;
    if (!multiSelect) {
        DeselectAllSquadLabel();
        LevelDataHelper::SelectSquad(squad);
    }
    ElementSelected.Invoke(SelectionType::SQUAD, true, squad, kNoMember, wasClicked);
}

void ManagementController::DeselectAllSquadLabel() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return;
    // Iterates over a copy, since handlers of the deselect events may change the game's squad list
    // while the loop runs.
    const std::vector<std::shared_ptr<Squad>> squads = game->squads;
    for (const auto& squad : squads)
        if (squad) DeselectSelected(squad);
}

// Raises a deselect event for every kind of element of the squad. Null means the currently
// selected squad; when there is none either, no event is raised and the remembered member stays.
// The by-value parameter keeps the squad alive while the handlers run.
void ManagementController::DeselectSelected(std::shared_ptr<Squad> squad) {
    if (!squad) squad = LevelDataHelper::selectedSquad;
    if (!squad) return;
    auto raise = [](SelectionType type, const std::shared_ptr<Squad>& s, const std::shared_ptr<TeamMember>& m) {
        if (ElementSelected.SubscriberCount() > 0) ElementSelected.Invoke(type, false, s, m, false);
    };
    raise(SelectionType::SQUAD, squad, kNoMember);
    raise(SelectionType::VEHICLE, squad, kNoMember);
    raise(SelectionType::TEAMMEMBER, squad, kNoMember);
    // The selected member gets its own pair of events, then is forgotten. When
    // DeselectAllSquadLabel loops over several squads, only the first round that finds a member
    // carries it.
    if (std::shared_ptr<TeamMember> member = LevelDataHelper::selectedMember) {
        raise(SelectionType::TEAMMEMBER, squad, member);
        raise(SelectionType::GEAR, squad, member);
        LevelDataHelper::SelectMember(nullptr);
    }
    raise(SelectionType::GEAR, squad, kNoMember);
}

// Selects the member's squad first and then the member itself, for the gear shop or the members
// shop depending on gear.
void ManagementController::SelectTeamMember(const std::shared_ptr<Squad>& squad,
                                            const std::shared_ptr<TeamMember>& member, bool gear) {
    ManagementSeams::lastClickedMember = member;
    LevelDataHelper::memberToReplace = member;
    SelectSquad(squad, gear ? ShopType::GEARS : ShopType::TEAMMEMBERS, false);
    ElementSelected.Invoke(gear ? SelectionType::GEAR : SelectionType::TEAMMEMBER, true, squad, member, false);
    // Must come after SelectSquad: without the select key that call ends in DeselectSelected,
    // which clears the selected member and would wipe one set earlier.
    LevelDataHelper::SelectMember(member);
}

void ManagementController::SelectGear(const std::shared_ptr<Squad>& squad, const std::shared_ptr<TeamMember>& member) {
    // Remembered so that SelectLastGear can return to this member later.
    lastSelectedMemberToAddGear = member;
    SelectTeamMember(squad, member, true);
    ShopToggled.Invoke(ShopType::GEARS);
}

// Reopens the gear of the member last passed to SelectGear. Does nothing if there was none, or if
// the member's weak link to its squad has expired or was never set.
void ManagementController::SelectLastGear() {
    if (!lastSelectedMemberToAddGear) return;
    std::shared_ptr<Squad> squad = lastSelectedMemberToAddGear->assignedSquad.lock();
    if (squad) SelectGear(squad, lastSelectedMemberToAddGear);
}

void ManagementController::SelectAddingMembers(const std::shared_ptr<Squad>& squad) {
    SelectSquad(squad, ShopType::TEAMMEMBERS, false);
    // Selected with no member: the event points to the squad's place for a new member, not to a
    // person.
    ElementSelected.Invoke(SelectionType::TEAMMEMBER, true, squad, kNoMember, false);
}

void ManagementController::SelectVehicle(const std::shared_ptr<Squad>& squad) {
    SelectSquad(squad, ShopType::VEHICLES, false);
    ElementSelected.Invoke(SelectionType::VEHICLE, true, squad, kNoMember, false);
}

// Dispatchers are chosen without a squad, so only the shop tab and its filter change and the
// current selection is kept.
void ManagementController::SelectDispatcher() {
    ShopToggled.Invoke(ShopType::TEAMMEMBERS);
    FilterShops(ObjectType::DISPATCHER);
}

void ManagementController::HideShops() {
    DeselectSelected(nullptr);
    ShopToggled.Invoke(ShopType::NONE);
    FilterSquads(ObjectType::NONE);
}

// The flag of ChangeFilter picks the list: false for the shops, true for the squads.
void ManagementController::FilterShops(ObjectType filterMode) { ViewData::ChangeFilter(false, filterMode); }

void ManagementController::FilterSquads(ObjectType filterMode) {
    ViewData::ChangeFilter(true, filterMode);
    ShopToggled.Invoke(ShopType::NONE);
}

// Selects a district on the map view, or clears the selection when it is null. Calls from code
// pass wasClicked false and leave a time stamp; a clearing click with the same time is dropped, so
// it cannot undo the selection just made. With a stamp of 12.5, a null click at 12.5 is ignored
// and one at 12.75 clears.
void ManagementController::SelectDistrict(District* district, bool wasClicked) {
    const float now = engine::Time::realtimeSinceStartup();
    if (!wasClicked) timeSelectDistrictWasClickFalse = now;
    else if (!district && timeSelectDistrictWasClickFalse == now) return;
    GameManager* duty = GameManager::instance();
    const bool management = duty && duty->GetGameMode() == GameManager::GameMode::MANAGEMENT;
    // Clearing works in every mode; choosing a district needs management mode and side panels that
    // are not sliding.
    if (!district || (management && !leftRightMove())) ViewData::SelectDistrict(district, wasClicked);
}

void ManagementController::SelectDistrictByIndex(int districtIndex) {
    std::shared_ptr<CityArea> area = LevelDataHelper::cityArea.lock();
    // With three names the indexes 0 to 2 pass; anything else, or an expired city area, leaves the
    // selection as it is.
    if (!area || districtIndex < 0 || districtIndex >= static_cast<int>(LevelDataHelper::Districts.size())) return;
    SelectDistrict(area->GetAreaByName(LevelDataHelper::Districts[static_cast<std::size_t>(districtIndex)]), false);
}

// Null returns the statistics to the incidents of all districts.
void ManagementController::SelectDistrictStatistic(District* district) {
    ViewData::SelectDistrictStatistic(district);
    if (district) LevelDataHelper::ShowIncidentsPerDistrict(district->Id(), false);
    else LevelDataHelper::ShowAllIncidents();
}

void ManagementController::ShowIncidentStats(std::optional<int64_t> districtId, bool withoutSelectingDistrict) {
    InfoToggled.Invoke(InfoType::INCIDENTS_STATS);
    // Callers that have already set the chooser pass true, so it is not driven a second time.
    if (!withoutSelectingDistrict) ManagementSeams::Districts().SelectorSelectDistrict(true, districtId);
}

void ManagementController::FinishLoadingCityData(const std::shared_ptr<CityArea>& cityArea) {
    ManagementSeams::Districts().DistrictsLoaded(cityArea);
}

void ManagementController::SetDistrictSelectorSquad(std::optional<int64_t> districtId) {
    ManagementSeams::Districts().SelectorSelectDistrict(false, districtId);
}
