// The facade's roster operations: squads, the assignments of vehicles,
// members, dispatchers and gear, and the pre-duty check. A refusal is shown
// through DisplayWarningMessage and leaves the roster as it was.
#include <algorithm>
#include <charconv>
#include <set>

#include "engine/log/Log.h"
#include "model/game/LevelData.h"
#include "model/people/Dispatcher.h"
#include "model/catalogue/EquipmentType.h"
#include "model/squads/InitialSquadGenerator.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/LevelDataHelperInternal.h"
#include "model/game/ModelServices.h"
#include "model/game/ModelSettings.h"
#include "model/game/ModelText.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/PersonDetails.h"

using LevelDataHelperInternal::Game;
using LevelDataHelperInternal::Raise;

namespace {

// A vehicle swap never sends more members than this to the reserve.
constexpr std::size_t kMaxMembersMovedBySwap = 12;

// The squad may be null, for example when gear is refused to a member without one, so listeners
// must cope with that. ValidateSquads is the caller here that sets the last flag.
void Warn(const std::shared_ptr<Squad>& squad, const std::string& text, bool needToStayTillValidation = false) {
    Raise(LevelDataHelper::DisplayWarningMessage, squad, text, needToStayTillValidation);
}

// Several callers pass a whole English sentence as the key. Rewording such a string changes the
// lookup, not just the text shown.
std::string TextOf(const std::string& key) { return ModelText::Get("text.descriptions." + key); }

std::string FullName(const PersonResource& p) { return p.appearance ? p.appearance->FullName() : std::string(); }

// Does the same as Raise for squad lists, but leaves a log line when nobody listens.
void RaiseOrLog(const LevelDataHelper::SquadUpdate& e, const std::vector<std::shared_ptr<Squad>>& squads, bool created,
                const char* missing) {
    if (e.HasListeners())
        e.Invoke(squads, created);
    else
        engine::Log::Info(missing);
}

// Counts a bought unit of the vehicle's service and type in the running duty.
void CountBoughtVehicle(const VehicleInstance& vehicle) {
    auto game = Game();
    if (!game->activeStatistics) return;
    // Two separate counts for one purchase: one under the vehicle's service, one under its exact
    // type id.
    game->activeStatistics->SumBoughtUnits(vehicle.Type(), 1);
    game->activeStatistics->SumBoughtUnits(vehicle.ofTypeId, 1);
}

// A vehicle whose type can't be found has 0 seats, so swapping to it would send the whole squad to
// the reserve, within the swap limit.
int Seats(const VehicleInstance& vehicle) {
    const VehicleType* type = vehicle.VehicleType();
    return type ? type->TeammembersSeats : 0;
}

}  // namespace

// ---- squads -----------------------------------------------------------------------------------

std::string LevelDataHelper::GenerateSquadId(const LevelData& game) {
    // Finds the lowest positive number not in use: with ids "1", "2", "4" and "x7" the result is
    // "3". The number of a deleted squad is therefore given out again.
    std::set<long long> taken;
    for (const auto& squad : game.squads) {
        if (!squad) continue;
        const std::string& id = squad->squadId;
        long long n = 0;
        // An id counts as taken only if the whole string is a number that fits. "12a", an empty id
        // or an overflowing one is ignored; none of these can equal the plain number returned
        // below.
        auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), n);
        if (ec == std::errc() && end == id.data() + id.size()) taken.insert(n);
    }
    long long candidate = 1;
    while (taken.count(candidate)) ++candidate;
    return std::to_string(candidate);
}

// The new squad goes to the front of the list and is remembered as EmptySquad, which lets
// DeleteCreatedSquad take it back while it has no vehicle. Its id is made before the insertion,
// from the squads already there.
void LevelDataHelper::CreateSquad() {
    auto game = Game();
    auto squad = std::make_shared<Squad>(GenerateSquadId(*game), false);
    game->squads.insert(game->squads.begin(), squad);
    RaiseOrLog(SquadListUpdate, game->squads, true, "SquadListUpdate event is null in createSquad");
    ResetEmptySquad(squad, true);
    Raise(UpdateVehicleReserve, game->ReserveVehicles());
    Raise(NewUnitCreated, squad);
}

// Null clears the remembered squad. A pending member replacement is dropped in either case, since
// it belongs to the earlier selection.
void LevelDataHelper::ResetEmptySquad(std::shared_ptr<Squad> squad, bool changeFilter) {
    EmptySquad = std::move(squad);
    memberToReplace.reset();
    if (changeFilter) ModelCity().ChangeFilter(ManagementObject::ObjectType::NONE);
}

void LevelDataHelper::DeleteCreatedSquad() {
    // Once the squad has a vehicle it is no longer discarded here. A repeated call does nothing,
    // because EmptySquad is cleared at the end.
    if (!EmptySquad || EmptySquad->HasVehicle()) return;
    auto game = Game();
    std::erase(game->squads, EmptySquad);
    RaiseOrLog(SquadListUpdate, game->squads, false, "SquadListUpdate is null in DeleteCreatedSquad");
    ResetEmptySquad(nullptr, true);
}

void LevelDataHelper::RenameSquad(const std::shared_ptr<Squad>& squad, const std::string& newName) {
    if (!squad) return;
    squad->Name = newName;
    // Without a unit there is nothing for ModelUnits to rename; the name itself is changed
    // regardless.
    if (squad->unit) ModelUnits().SquadRenamed(*squad);
    if (SquadUpdated.HasListeners())
        SquadUpdated.Invoke(squad);
    else
        engine::Log::Info("SquadUpdated event is null in RenameSquad");
}

// Brings in a ready-made squad with all it holds: members, their gear and the vehicle are entered
// in the game's own lists too. Nothing checks for duplicates, so none of them may be in those
// lists already.
void LevelDataHelper::AddSquad(const std::shared_ptr<Squad>& squad, const std::shared_ptr<District>& district) {
    if (!squad) return;
    auto game = Game();
    game->squads.insert(game->squads.begin(), squad);
    for (const auto& member : squad->members) {
        if (!member) continue;
        game->members.push_back(member);
        if (member->equippedGear) game->gears.push_back(member->equippedGear);
    }
    if (squad->vehicle) game->vehicles.push_back(squad->vehicle);
    RaiseOrLog(SquadListUpdate, game->squads, false, "SquadListUpdate event is null in AddSquad");
    ModelUnits().SpawnSquad(squad, district);
}

std::shared_ptr<Squad> LevelDataHelper::AddRandomSquad(ManagementObject::ObjectType type) {
    auto game = Game();
    std::shared_ptr<Squad> squad = InitialSquadGenerator().GenerateRandom(*game, type);
    // The generator's result may be null; then nothing is added and the caller gets null. The null
    // district leaves the place to SpawnSquad.
    if (squad) AddSquad(squad, nullptr);
    engine::Log::Info(std::string("Random squad added of type ") + ObjectTypeName(type));
    return squad;
}

// Sends the list again with the created flag false, as no squad is new.
void LevelDataHelper::UpdateSquadList() {
    auto game = Game();
    Raise(SquadListUpdate, game->squads, false);
}

// Returns true at once when the setting is off, even without a game. Otherwise each squad gets at
// most one warning, for the first test it fails, and one failing squad makes the result false.
bool LevelDataHelper::ValidateSquads() {
    if (!ModelSettings::Current().validateSquads) return true;
    auto game = Game();
    bool allPass = true;
    // A copy, because Warn runs listeners inside the loop, and a change they made to game->squads
    // would invalidate the iteration.
    const std::vector<std::shared_ptr<Squad>> squads = game->squads;
    for (const auto& squad : squads) {
        if (!squad) continue;
        std::string key;
        const VehicleType* type = squad->VehicleType();
        if (squad->members.empty() && !squad->HasVehicle()) {
            key = "No members and no vehicle assigned to squad";
        } else if (squad->members.empty()) {
            key = "No members assigned";
        } else if (type && type->AllDrive) {
            // On an AllDrive vehicle each member must have a drivingSkill of at least 0.01, and
            // one below that fails the squad. The test for members who can be alone is not reached
            // for these vehicles. A squad whose type is null goes to that test instead.
            if (std::any_of(squad->members.begin(), squad->members.end(),
                            [](const auto& m) { return m && m->drivingSkill < 0.01f; }))
                key = "Some members of this squad cannot be transported on this type of vehicle.";
        } else if (std::none_of(squad->members.begin(), squad->members.end(),
                                [](const auto& m) { return m && m->canBeAlone; })) {
            key = "Members of this squad cannot go on a duty alone.";
        }
        if (key.empty()) continue;
        // The loop goes on after a failure, so all failing squads are reported in one run.
        allPass = false;
        Warn(squad, TextOf(key), true);
    }
    return allPass;
}

bool LevelDataHelper::HasFreeSeats(int32_t seats) {
    if (!selectedSquad) {
        engine::Log::Info("menu audio try check if sound monny ?");
        return false;
    }
    // With a maximum of 4 and 3 members, one more seat fits (4 >= 4); with 4 members it doesn't.
    // The cast to a signed 64-bit value keeps the sum from wrapping and the comparison signed.
    return selectedSquad->MaxMemberCount() >= static_cast<int64_t>(selectedSquad->members.size()) + seats;
}

// A pending replacement makes room in a full squad, since one member leaves as the other enters.
// With no squad selected and no replacement pending this is true as well.
bool LevelDataHelper::UnitIsFull() { return !HasFreeSeats(1) && !memberToReplace; }

// ---- assignments ------------------------------------------------------------------------------

bool LevelDataHelper::Assign(const std::shared_ptr<VehicleInstance>& vehicleOffered, bool buy) {
    // A local copy, because the calls and listeners below could change selectedSquad halfway
    // through.
    const std::shared_ptr<Squad> squad = selectedSquad;
    if (!squad) {
        engine::Log::Warning("Cannot assign vehicle if no squad is selected");
        return false;
    }
    if (!vehicleOffered) return false;
    // The first vehicle fixes the squad's terrain; later ones must match it. A squad without a
    // vehicle takes any.
    if (squad->vehicle && squad->vehicle->GetTerrainInt() != vehicleOffered->GetTerrainInt()) {
        Warn(squad, TextOf("cantChangeVehicleType"));
        return false;
    }
    engine::Log::Info("Assign " + vehicleOffered->ofTypeId + " to selected squad");
    auto game = Game();

    // First vehicle of the squad: no members have to move, and the unit appears in the selected
    // district.
    if (!squad->vehicle) {
        std::shared_ptr<VehicleInstance> vehicle = vehicleOffered;
        if (buy) {
            CountBoughtVehicle(*vehicleOffered);
            // The instance returned by Buy is the one assigned from here on, not the one offered.
            // Null ends the assignment with the squad still without a vehicle.
            vehicle = Buy(*vehicleOffered);
            if (!vehicle) return false;
        }
        vehicle->AssignSquad(squad.get());
        Raise(UpdateVehicleReserve, game->ReserveVehicles());
        Raise(SquadUpdated, squad);
        ModelUnits().SpawnSquad(squad, ModelCity().SelectedDistrict());
        return true;
    }

    // The service may change only while nobody is in the squad; members are tied to their service.
    if (!squad->members.empty() && squad->Type() != vehicleOffered->Type()) {
        Warn(squad, ModelText::Format("text.descriptions.Can't assign a {0} vehicle in a {1} squad",
                                      {ManagementObject::TranslatedType(vehicleOffered->Type()),
                                       ManagementObject::TranslatedType(squad->Type())}));
        return false;
    }
    // Checked before anything moves, so a refused swap changes nothing.
    const std::size_t seats = static_cast<std::size_t>(std::max(0, Seats(*vehicleOffered)));
    // The size is compared first because the subtraction is unsigned and would wrap for a squad
    // smaller than the vehicle. With 2 seats, 14 members pass (12 must move) and 15 are refused
    // (13).
    if (squad->members.size() > seats && squad->members.size() - seats > kMaxMembersMovedBySwap) {
        engine::Log::Error("fuse Assign(vehicle)");
        return false;
    }
    std::shared_ptr<VehicleInstance> vehicle = vehicleOffered;
    if (buy) {
        CountBoughtVehicle(*vehicleOffered);
        vehicle = Buy(*vehicleOffered);
        if (!vehicle) return false;
    }
    // The old vehicle is released before the new one is attached, and the reserve is announced
    // after each of the two steps.
    squad->vehicle->AssignSquad(nullptr);
    Raise(UpdateVehicleReserve, game->ReserveVehicles());
    // Those at the end of the list leave first: with 6 members and 4 seats the last two go. The
    // loop ends only because AssignSquad(nullptr) takes the member out of squad->members; a null
    // entry can't do that and is popped directly, or the loop would not finish.
    while (squad->members.size() > seats) {
        std::shared_ptr<TeamMember> last = squad->members.back();
        if (last)
            last->AssignSquad(nullptr);
        else
            squad->members.pop_back();
        Raise(UpdateTeamMemberReserve, game->ReserveMembers());
    }
    vehicle->AssignSquad(squad.get());
    Raise(UpdateVehicleReserve, game->ReserveVehicles());
    Raise(SquadUpdated, squad);
    // The unit on the map still stands for the old vehicle, so it is taken off and spawned anew.
    // Here no district is passed, unlike for a first vehicle.
    ModelUnits().RemoveSquadFromMap(squad);
    ModelUnits().SpawnSquad(squad, nullptr);
    return false;
}

// All refusals come before Buy, so a member who can't join is not bought. The member then either
// takes the place of memberToReplace or is added to the selected squad.
bool LevelDataHelper::Assign(const std::shared_ptr<TeamMember>& member, bool buy, bool changeFilterToTeamMemberType) {
    if (!member) {
        engine::Log::Error("Can't assign null member");
        return false;
    }
    const std::shared_ptr<Squad> squad = selectedSquad;
    if (!squad) {
        engine::Log::Warning("Can't assign member " + member->OccupationName() + " if vehicle is not selected");
        return false;
    }
    // A Soldier may join a squad of any type; everyone else must match it.
    if (member->type != squad->Type() && !dynamic_cast<Soldier*>(member.get())) {
        Warn(squad, ModelText::Format("text.descriptions.Can't put a {0} team member in a {1} squad",
                                      {ManagementObject::TranslatedType(member->type),
                                       ManagementObject::TranslatedType(squad->Type())}));
        return false;
    }
    // A full squad still accepts a member who replaces another, because the head count stays the
    // same.
    if (!HasFreeSeats(1) && !memberToReplace) {
        Warn(squad, TextOf("This squad is full"));
        return false;
    }
    auto game = Game();
    if (buy) Buy(std::static_pointer_cast<PersonResource>(member));
    if (memberToReplace) {
        member->ReplaceMember(*memberToReplace);
        Raise(UpdateTeamMemberShop, game->buyableMembers);
        Raise(UpdateTeamMemberReserve, game->ReserveMembers());
        Raise(SquadUpdated, squad);
        ModelCity().ChangeFilter(member->type);
        // The member just placed becomes the next to be replaced, so picking another one swaps the
        // same place again.
        memberToReplace = member;
    } else {
        member->AssignSquad(squad.get());
        Raise(UpdateTeamMemberShop, game->buyableMembers);
        Raise(UpdateTeamMemberReserve, game->ReserveMembers());
        Raise(SquadUpdated, squad);
        // The caller decides about the filter here, while a replacement always changes it.
        if (changeFilterToTeamMemberType) ModelCity().ChangeFilter(member->type);
    }
    engine::Log::Info("Teammember " + FullName(*member) + " assigned to " + squad->Name);
    return true;
}

// A dispatcher belongs to a district, not to a squad. The district is checked before buying, so
// without a selection nothing is spent or counted.
void LevelDataHelper::Assign(const std::shared_ptr<Dispatcher>& dispatcher, bool buy) {
    if (!dispatcher) return;
    const std::shared_ptr<District> district = ModelCity().SelectedDistrict();
    if (!district) {
        engine::Log::Error("No district selected to assign dispatcher!");
        return;
    }
    auto game = Game();
    if (buy) {
        if (game->activeStatistics) game->activeStatistics->SumBoughtDispatcher(1);
        Buy(std::static_pointer_cast<PersonResource>(dispatcher));
    }
    dispatcher->AssignToArea(district);
    Raise(UpdateTeamMemberShop, game->buyableMembers);
    Raise(UpdateTeamMemberReserve, game->ReserveMembers());
    // A replacement begun for a squad member must not carry over to the next assignment.
    memberToReplace.reset();
    Raise(DispatcherAssigned, district, dispatcher, true);
    engine::Log::Info("Dispatcher " + FullName(*dispatcher) + " assigned to " + ModelCity().DistrictName(*district));
}

// The gear goes to selectedMember, whose own squad is used for warnings and may be null. Soldiers
// take no gear from here, and each refusal comes before an item is bought or taken from stock.
void LevelDataHelper::Assign(const std::shared_ptr<GearType>& gearType, bool buy) {
    const std::shared_ptr<TeamMember> member = selectedMember;
    if (!member || !gearType) return;
    const std::shared_ptr<Squad> squad = member->assignedSquad.lock();
    if (dynamic_cast<Soldier*>(member.get())) {
        Warn(squad, TextOf("SoldierGearWarning"));
        return;
    }
    // Gear of type NONE fits members of every service; other gear must match the member's type.
    if (gearType->Type != ManagementObject::ObjectType::NONE && gearType->Type != member->type) {
        Warn(squad, ModelText::Format("text.descriptions.Can't assign a {0} gear in a {1} team member",
                                      {ManagementObject::TranslatedType(gearType->Type),
                                       ManagementObject::TranslatedType(member->type)}));
        return;
    }
    // Either buys a new item or picks an unworn one with this id from stock.
    std::shared_ptr<GearInstance> item = buy ? Buy(*gearType) : GetGearNotAssign(gearType->Id);
    if (!item) {
        // Nothing in stock to wear: the member keeps what it has.
        engine::Log::Warning("No unworn gear " + gearType->Id + " to assign");
        return;
    }
    member->AssignGear(item);
    Raise(GearAssigned, item, member, selectedSquad, true);
    // Called after AssignGear so that the gear list reflects the item now being worn.
    UpdateGearTypes();
    engine::Log::Info("Gear " + gearType->Id + " assigned to " + FullName(*member));
}

void LevelDataHelper::Unassign(const std::shared_ptr<Squad>& squadRef, const std::shared_ptr<TeamMember>& memberRef) {
    // Copies: the caller's pointers may belong to a row that the list updates below rebind.
    const std::shared_ptr<Squad> squad = squadRef;
    const std::shared_ptr<TeamMember> member = memberRef;
    if (!member) return;
    auto game = Game();
    member->AssignSquad(nullptr);
    Raise(UpdateTeamMemberReserve, game->ReserveMembers());
    // Neither selection may keep pointing at the member, or a later gear assignment or replacement
    // would act on someone who has left.
    if (selectedMember == member) selectedMember.reset();
    if (memberToReplace == member) memberToReplace.reset();
    // The squad given by the caller serves only this event and the log line; AssignSquad(nullptr)
    // does the detaching. It may be null.
    Raise(SquadUpdated, squad);
    engine::Log::Info("Teammember " + FullName(*member) + " unassigned from " + (squad ? squad->Name : std::string()));
}

// Removes a member from the game altogether. Persons who are not a TeamMember, dispatchers for
// instance, are silently ignored, and a member outside the reserve is refused with a log line.
void LevelDataHelper::RemoveReservedMember(const std::shared_ptr<PersonResource>& person) {
    auto member = std::dynamic_pointer_cast<TeamMember>(person);
    if (!member) return;
    auto game = Game();
    const auto reserve = game->ReserveMembers();
    if (std::find(reserve.begin(), reserve.end(), person) == reserve.end()) {
        engine::Log::Warning("Can't remove member, that isn't in reserve");
        return;
    }
    std::erase(game->members, member);
    // The link is cut on both sides. The item itself is not erased from game->gears, so it remains
    // with the game after its wearer has gone.
    if (member->equippedGear) {
        member->equippedGear->assignedTo.reset();
        member->equippedGear.reset();
        UpdateGearTypes();
    }
    Raise(UpdateTeamMemberReserve, game->ReserveMembers());
}

// Needs a loaded game even when nobody listens, since Game() runs before Raise checks for
// listeners.
void LevelDataHelper::UpdateTeamMemberReserveContents() { Raise(UpdateTeamMemberReserve, Game()->ReserveMembers()); }
