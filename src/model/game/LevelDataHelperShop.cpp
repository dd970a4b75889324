// The facade's purchases, sales and gear stock. Money goes through AddMoney
// and SubtractMoney, so every purchase counts as spent in the running duty.
#include <algorithm>

#include "engine/log/Log.h"
#include "model/people/Dispatcher.h"
#include "model/catalogue/EquipmentType.h"
#include "model/squads/FacilityInstance.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/LevelDataHelperInternal.h"
#include "model/story/mail/Mails.h"
#include "model/squads/PredefinedSquad.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/PersonDetails.h"

using LevelDataHelperInternal::Game;
using LevelDataHelperInternal::Raise;

namespace {

// The wearer is held by a weak reference, so gear whose wearer no longer exists counts as unworn
// and can be sold or handed out again.
bool Worn(const GearInstance& g) { return !g.assignedTo.expired(); }

// False for an item whose type the catalogue does not know. Types are compared through Equals, so
// two separate objects can still match.
bool OfType(const GearInstance& item, const GearType& type) {
    const GearType* t = item.GearType();
    return t && t->Equals(&type);
}

template <class E, class... A>
void RaiseOrLog(const E& e, const char* missing, A&&... data) {
    if (e.HasListeners())
        e.Invoke(std::forward<A>(data)...);
    else
        engine::Log::Info(missing);
}

}  // namespace

// ---- purchases --------------------------------------------------------------------------------

std::shared_ptr<VehicleInstance> LevelDataHelper::Buy(const VehicleInstance& offer) {
    // The offer only names the type; the bought vehicle is a new instance and the offer itself is
    // left untouched. An unknown type returns null before any money is taken.
    const VehicleType* type = GameContent::instance().GetVehicleTypeById(offer.ofTypeId);
    if (!type) {
        engine::Log::Error("No vehicle type " + offer.ofTypeId + " to buy");
        return nullptr;
    }
    auto game = Game();
    SubtractMoney(type->Price);
    Raise(ItemBought, type->Id);
    auto vehicle = std::make_shared<VehicleInstance>(type->Id);
    // The purchase is stamped with the current duty, so it can be told apart from vehicles of
    // earlier duties.
    vehicle->boughtOnDutyNumber = game->dutyNumber;
    game->vehicles.push_back(vehicle);
    engine::Log::Info("Bought new vehicle " + type->Id);
    return vehicle;
}

// Moves a person from the shop list to the staff. The same object changes lists, so appearance and
// worn gear come along.
void LevelDataHelper::Buy(const std::shared_ptr<PersonResource>& person) {
    if (!person) return;
    auto game = Game();
    std::erase(game->buyableMembers, person);
    SubtractMoney(person->Price);
    if (auto member = std::dynamic_pointer_cast<TeamMember>(person)) {
        game->members.push_back(member);
        // Gear the person already wears must enter the stock list, because the gear counts look
        // only there.
        if (member->equippedGear) game->gears.push_back(member->equippedGear);
        // The hiring mail is written for human members only.
        if (member->isHuman) AddMail(Mails::Hired(*member, *game));
    } else if (auto dispatcher = std::dynamic_pointer_cast<Dispatcher>(person)) {
        game->dispatchers.push_back(dispatcher);
    }
    Raise(PredefinedSquadListUpdate);
    engine::Log::Info("Bought new temmember " + (person->appearance ? person->appearance->FullName() : std::string()) +
                      " (" + person->ofTypeId + ")");
}

// The returned item is the same object that lies in the stock, so a caller can assign it without
// searching for it.
std::shared_ptr<GearInstance> LevelDataHelper::Buy(const GearType& gearType) {
    auto game = Game();
    SubtractMoney(gearType.Price);
    Raise(ItemBought, gearType.Id);
    std::shared_ptr<GearInstance> item = gearType.MakeInstance();
    game->gears.push_back(item);
    engine::Log::Info("Bought new gear " + gearType.Id);
    return item;
}

// Works in two ways. With a member list it builds the squad and announces it; without one it only
// takes the price, in reputation for an army bundle and in money for the others.
void LevelDataHelper::Buy(const std::shared_ptr<PredefinedSquad>& bundle, const std::vector<PredefinedSquadTeamMember>* members) {
    if (!bundle) return;
    auto game = Game();
    if (members) {
        CreateSquad();
        // The Assign calls below name no squad, so the new one has to be selected first.
        // selectedMember plays the same part for the gear.
        selectedSquad = EmptySquad;
        Assign(std::make_shared<VehicleInstance>(bundle->vehicleType), true);
        for (const auto& entry : *members) {
            if (!entry.teamMember) continue;
            // The member's old gear is taken off first, so afterwards he wears only what the
            // bundle's entry names, or nothing if it names none.
            entry.teamMember->AssignGear(nullptr);
            Assign(entry.teamMember, true, false);
            selectedMember = entry.teamMember;
            if (entry.gearType) Assign(entry.gearType, true);
        }
        // An own pointer, so the squad handed to the listeners stays the same even if one of them
        // changes the selection.
        const std::shared_ptr<Squad> squad = selectedSquad;
        RaiseOrLog(SquadUpdated, "SquadUpdated event is null in Buy()", squad);
        RaiseOrLog(SquadListUpdate, "SquadListUpdate event is null in Buy()", game->squads, true);
        RaiseOrLog(PredefinedSquadUpdated, "PredefinedSquadUpdated event is null in Buy()", bundle);
        RaiseOrLog(PredefinedSquadListUpdate, "PredefinedSquadListUpdate event is null in Buy()");
    } else if (bundle->type == ManagementObject::ObjectType::ARMY) {
        // Army bundles cost reputation: a price of 50 is added as -50.
        AddReputation(static_cast<float>(-bundle->Price), ReputationInfo::Reason::army, std::string());
    } else {
        SubtractMoney(bundle->Price);
    }
    engine::Log::Info("Bought predefined squad " + bundle->id);
}

// ---- sales ------------------------------------------------------------------------------------

void LevelDataHelper::Sell(const std::shared_ptr<VehicleInstance>& vehicle) {
    // Pays half the catalogue price, so 1000 brings 500. A vehicle whose type is unknown brings 0
    // but still leaves the list.
    if (!vehicle) return;
    auto game = Game();
    const VehicleType* type = vehicle->VehicleType();
    AddMoney((type ? type->Price : 0) / 2);
    std::erase(game->vehicles, vehicle);
    Raise(UpdateVehicleReserve, game->ReserveVehicles());
    engine::Log::Info("Sold vehicle " + vehicle->ofTypeId);
}

void LevelDataHelper::Sell(ISellableFacility& facility) {
    auto game = Game();
    AddMoney(facility.FacilityPrice() / 2);
    const std::string id = facility.FacilityId();
    auto it = std::find_if(game->FacilityInstances.begin(), game->FacilityInstances.end(),
                           [&](const auto& f) { return f && f->Id == id; });
    // At most one instance is erased, the first with this id, and null entries are passed over by
    // the search.
    if (it != game->FacilityInstances.end()) game->FacilityInstances.erase(it);
    facility.OnSold();
    engine::Log::Info("Sold facility object " + facility.FacilityName());
}

void LevelDataHelper::Sell(const GearType& gearType) {
    auto game = Game();
    // Worn items are skipped, so a sale does not take gear from a team member.
    auto it = std::find_if(game->gears.begin(), game->gears.end(),
                           [&](const auto& g) { return g && !Worn(*g) && g->ofTypeId == gearType.Id; });
    // Only gear in stock is sold: nothing is paid for an item that is not there.
    if (it == game->gears.end()) {
        engine::Log::Warning("No unworn gear " + gearType.Id + " to sell");
        return;
    }
    game->gears.erase(it);
    AddMoney(gearType.Price / 2);
    // Follows the erase, so listeners receive the count without the sold item.
    UpdateGearTypes();
    engine::Log::Info("Sold gear " + gearType.Id);
}

// ---- gear stock -------------------------------------------------------------------------------

std::vector<std::shared_ptr<GearType>> LevelDataHelper::GetAllGearTypes() {
    // Each type appears once, in the order of its first item: helmet, vest, helmet gives helmet,
    // vest. Items whose type is not in the catalogue are left out.
    std::vector<std::shared_ptr<GearType>> out;
    for (const auto& item : Game()->gears) {
        if (!item) continue;
        std::shared_ptr<GearType> type = GameContent::instance().GetGearTypeShared(item->ofTypeId);
        if (type && std::find(out.begin(), out.end(), type) == out.end()) out.push_back(type);
    }
    return out;
}

// Starts from all types in stock and drops those whose every item is worn.
std::vector<std::shared_ptr<GearType>> LevelDataHelper::GetReserveGearTypes() {
    std::vector<std::shared_ptr<GearType>> out = GetAllGearTypes();
    std::erase_if(out, [](const auto& type) { return UnassignedGearCount(*type) == 0; });
    return out;
}

int32_t LevelDataHelper::UnassignedGearCount(const GearType& gearType) {
    const auto& gears = Game()->gears;
    return static_cast<int32_t>(std::count_if(gears.begin(), gears.end(), [&](const auto& g) {
        return g && !Worn(*g) && OfType(*g, gearType);
    }));
}

int32_t LevelDataHelper::EquippedGearCount(const GearType& gearType) {
    const auto& gears = Game()->gears;
    return static_cast<int32_t>(std::count_if(gears.begin(), gears.end(), [&](const auto& g) {
        return g && Worn(*g) && OfType(*g, gearType);
    }));
}

// Unlike UnassignedGearCount, this also accepts a match by id, so an item whose type cannot be
// resolved is still counted. An item that matches both ways counts once.
int32_t LevelDataHelper::GetGearReserveCount(const GearType& gearType) {
    const auto& gears = Game()->gears;
    return static_cast<int32_t>(std::count_if(gears.begin(), gears.end(), [&](const auto& g) {
        return g && !Worn(*g) && (OfType(*g, gearType) || g->ofTypeId == gearType.Id);
    }));
}

// Only finds the item; it stays in stock and unworn until the caller assigns it. Null means no
// game or no free item with this id.
std::shared_ptr<GearInstance> LevelDataHelper::GetGearNotAssign(const std::string& id) {
    std::shared_ptr<LevelData> game = GetLevelData();
    if (!game) return nullptr;
    for (const auto& g : game->gears)
        if (g && !Worn(*g) && g->ofTypeId == id) return g;
    return nullptr;
}

void LevelDataHelper::UpdateGearTypes() {
    // Without listeners the whole stock need not be counted.
    if (!GearUpdated.HasListeners()) return;
    // A type whose items are all worn is reported with 0.
    for (const auto& type : GetAllGearTypes()) GearUpdated.Invoke(type, UnassignedGearCount(*type));
}

// Exchanges each matching item for a new one, worn or not, and puts the new one on the same
// wearer. Items match by type or by id, so the old type may be gone from the catalogue.
void LevelDataHelper::ReplaceAllEquippedGears(const GearType& oldGear, const GearType& newGear) {
    auto game = Game();
    auto& gears = game->gears;
    // From the last original item down: the appended items are never visited.
    for (std::size_t i = gears.size(); i-- > 0;) {
        // A copy that keeps the old item alive past the erase. With old1, x, old2 the list becomes
        // old1, x, new1 and then x, new1, new2; its length does not change.
        const std::shared_ptr<GearInstance> item = gears[i];
        if (!item || !(OfType(*item, oldGear) || item->ofTypeId == oldGear.Id)) continue;
        const std::shared_ptr<TeamMember> wearer = item->assignedTo.lock();
        std::shared_ptr<GearInstance> replacement = newGear.MakeInstance();
        gears.erase(gears.begin() + static_cast<std::ptrdiff_t>(i));
        gears.push_back(replacement);
        // The replacement is already in the stock list when it is put on, so the gear counts
        // include it from the start.
        if (wearer) wearer->AssignGear(replacement);
    }
    UpdateGearTypes();
}

void LevelDataHelper::ReAssigneeGear(const GearType& gearType) {
    auto game = Game();
    // Iterates over a copy, so the loop holds even if AssignGear leads to changes in the game's
    // list.
    const std::vector<std::shared_ptr<GearInstance>> gears = game->gears;
    for (const auto& g : gears) {
        if (!g || !OfType(*g, gearType)) continue;
        // Assigns the same item to its present wearer again; unworn gear is left alone.
        if (auto wearer = g->assignedTo.lock()) wearer->AssignGear(g);
    }
    UpdateGearTypes();
}
