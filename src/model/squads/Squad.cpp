/*
 * Keeps the live state of one squad: its crew, vehicle, water, passengers and post. Questions
 * about service, seats, terrain and water capacity are answered from the vehicle's catalogue type,
 * so a squad without a vehicle gives neutral answers such as 0, false or NONE. Changes go out
 * through events and through the map unit, which may be absent and is tested before each use.
 * Places are stored in map coordinates and converted through the shared world seam.
 */
#include "model/squads/Squad.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/updates/ActionExtensions.h"
#include "foundation/random/RandomSource.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/game/ModelText.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"

Seam<ISquadWorld> Squad::world{"Squad::world"};

CR_REGISTER(Squad);

int Squad::fakeCountIDToSorting = 0;
SeamFn<bool()> Squad::autoPatrollingOption{"Squad::autoPatrollingOption"};

void Squad::Describe(engine::ClassBuilder<Squad>& c) {
    c.field("isPatrollingOn", &Squad::isPatrollingOn);
    c.field("autoPatrollingSet", &Squad::autoPatrollingSet);
    c.field("wasAddedToList", &Squad::wasAddedToList);
    c.field("squadId", &Squad::squadId);
    c.field("groupIds", &Squad::groupIds);
    c.field("assignedToPlace", &Squad::assignedToPlace);
    c.field("IsKilled", &Squad::IsKilled);
    c.field("vehicle", &Squad::vehicle);
    c.field("members", &Squad::members);
    c.field("voiceId", &Squad::voiceId);
    c.field("districtId", &Squad::districtId);
    c.field("WaterAmount", &Squad::WaterAmount);
    c.field("Name", &Squad::Name);
    c.field("fakeIDToSorting", &Squad::fakeIDToSorting);
    c.field("usableByDispatcher", &Squad::usableByDispatcher);
}

Squad::Squad() = default;

Squad::Squad(const std::string& id, bool reinforcement) {
    fakeIDToSorting = fakeCountIDToSorting;
    // The counter is shared by all squads and returns to 0 after the limit: with a limit of 5 it
    // runs 4, 5, 0. Numbers can therefore repeat, so they serve for ordering and not as identity.
    fakeCountIDToSorting = fakeCountIDToSorting + 1 > kMaxSortingId ? 0 : fakeCountIDToSorting + 1;
    // Must be set before SetName, which puts the id into the name.
    squadId = id;
    voiceId = GameRandom::Shared().Range(1, 3);
    if (reinforcement)
        Name = id;
    else
        SetName();
}

void Squad::SetName() {
    std::string text = ModelText::Get("text.descriptions.SquadSpecial");
    std::size_t at = text.find("{0}");
    // Replaces the three characters of the placeholder: "Unit {0}" with id 12 becomes "Unit 12". A
    // text without the placeholder becomes the name as it stands.
    Name = at == std::string::npos ? text : text.replace(at, 3, squadId);
}

void Squad::InvokeSquadKilled() {
    // Set before the event, so that listeners already see the squad as killed.
    IsKilled = true;
    SquadKilled.Invoke();
}

// Finds the member by address; one that is not in the squad changes nothing and raises no event.
// The erase may drop the last owner, so the caller should not use the pointer afterwards unless it
// holds the member itself.
void Squad::RemoveTeamMember(const TeamMember* member) {
    auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.get() == member; });
    if (it == members.end()) return;
    members.erase(it);
    OnTeamMemberRemoved.Invoke();
}

void Squad::ClearInjuredDead() {
    deadMembers.clear();
    injuredMembers.clear();
}

std::shared_ptr<Squad> Squad::FindSquadById(const std::string& id) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    if (!game) return nullptr;
    for (const auto& squad : game->squads)
        if (squad && squad->squadId == id) return squad;
    return nullptr;
}

int Squad::GetSquadOfTypeCount(ManagementObject::ObjectType type, const std::vector<std::shared_ptr<Squad>>* squads) {
    // Declared outside the block because squads may point into this level data; the shared pointer
    // keeps it alive until the count is done.
    std::shared_ptr<LevelData> game;
    if (!squads) {
        game = LevelDataHelper::GetLevelData();
        if (!game) return 0;
        squads = &game->squads;
    }
    return static_cast<int>(
        std::count_if(squads->begin(), squads->end(), [type](const auto& s) { return s && s->Type() == type; }));
}

namespace {
std::vector<std::shared_ptr<ITransportedPerson>> CarriedWhere(
    const std::vector<std::shared_ptr<ITransportedPerson>>& carried, bool (ITransportedPerson::*is)() const) {
    std::vector<std::shared_ptr<ITransportedPerson>> out;
    // A person who does not match leaves a null instead of being dropped, so that positions stay
    // those of transportInVehicle. Asked for the injured, {suspect, null, injured} gives {null,
    // null, injured}.
    for (const auto& p : carried) out.push_back(p && ((*p).*is)() ? p : nullptr);
    return out;
}
}  // namespace

std::optional<std::vector<std::shared_ptr<ITransportedPerson>>> Squad::InjuredInVehicle() const {
    // No value means the squad cannot carry injured at all, while an empty list means that nobody
    // is aboard.
    if (!SquadInfo::IsMedical(*this)) return std::nullopt;
    return CarriedWhere(transportInVehicle, &ITransportedPerson::IsInjured);
}

std::optional<std::vector<std::shared_ptr<ITransportedPerson>>> Squad::SuspectsInVehicle() const {
    if (!SquadInfo::CanArrest(*this)) return std::nullopt;
    return CarriedWhere(transportInVehicle, &ITransportedPerson::IsSuspect);
}

const VehicleType* Squad::VehicleType() const { return vehicle ? vehicle->VehicleType() : nullptr; }

int Squad::MaxMemberCount() const {
    // The leading :: is needed because inside Squad the plain name means the method, not the
    // class.
    const ::VehicleType* t = VehicleType();
    return t ? t->TeammembersSeats : 0;
}

ManagementObject::ObjectType Squad::Type() const {
    const ::VehicleType* t = VehicleType();
    return t ? t->Type : ManagementObject::ObjectType::NONE;
}

bool Squad::IsWaterUnit() const {
    const ::VehicleType* t = VehicleType();
    // A substring test, so "water_road" vehicles count as water units too.
    return t && t->Terrain.find("water") != std::string::npos;
}

bool Squad::IsWaterRoadUnit() const {
    const ::VehicleType* t = VehicleType();
    return t && t->Terrain.find("water_road") != std::string::npos;
}

bool Squad::IsFlyingUnit() const {
    const ::VehicleType* t = VehicleType();
    return t && t->Terrain == "air";
}

bool Squad::IsAbleToPatrol() const {
    const ::VehicleType* t = VehicleType();
    return t && t->DeployInto == PoiType::NONE;
}

std::shared_ptr<TeamMember> Squad::GetDriver() const {
    const ::VehicleType* t = VehicleType();
    if (!t || members.empty()) return nullptr;
    std::shared_ptr<TeamMember> best;
    for (const auto& m : members) {
        if (!m) continue;
        // An all-drive vehicle is driven by the least skilled member.
        if (!best || (t->AllDrive ? m->drivingSkill < best->drivingSkill : m->drivingSkill > best->drivingSkill))
            best = m;
    }
    return best;
}

void Squad::SetUsableByDispatcher(bool v) {
    // Stored even without a unit, and before the unit is told, so that it finds the new value if
    // it asks.
    usableByDispatcher = v;
    if (!unit) return;
    if (v)
        unit->ReturnToDispatcher();
    else
        unit->TakeFromDispatcher();
}

void Squad::RaiseWaterChanged() { ActionExtensions::IvokeWithCatch(OnWaterAmountChanged); }

void Squad::SetStartingWater() {
    const ::VehicleType* t = VehicleType();
    WaterAmount = t ? t->WaterCapacity : 0;
    RaiseWaterChanged();
}

void Squad::AddWater(float amount) {
    const ::VehicleType* t = VehicleType();
    // Capped at the capacity: 90 plus 20 in a tank of 100 gives 100. Without a vehicle type the
    // cap is 0.
    WaterAmount = std::min(WaterAmount + amount, t ? t->WaterCapacity : 0.0f);
    RaiseWaterChanged();
}

void Squad::SubstractWater(float amount) {
    WaterAmount -= amount;
    // The test is for zero or below because one draw can step past zero, as 3 less 5 does.
    if (WaterAmount <= 0 && unit) unit->TellOnRadio("need_water");
    RaiseWaterChanged();
}

int Squad::TransportSeats() const {
    const ::VehicleType* t = VehicleType();
    return t ? t->TransportSeats : 0;
}

bool Squad::HasFreeInjuredSeats() const { return SquadInfo::IsMedical(*this) && HasFreeSeats(); }
bool Squad::HasFreeSuspectSeats() const { return SquadInfo::CanArrest(*this) && HasFreeSeats(); }

void Squad::AddTransportedOnsiteItemObject(const std::shared_ptr<ITransportedPerson>& person) {
    // The person and the service must fit: suspects go with police or army, injured with medical
    // squads. Anyone else is logged and refused without an event.
    bool ok = person && ((person->IsSuspect() && SquadInfo::CanArrest(*this)) ||
                         (person->IsInjured() && SquadInfo::IsMedical(*this)));
    if (!ok) {
        engine::Log::Error("Something went wrong in AddTransportedOnsiteItemObject");
        return;
    }
    transportInVehicle.push_back(person);
    OnTransportSeatChanged.Invoke();
}

void Squad::FakeAddTransportedOnsiteItemObject() {
    engine::Log::Info("FakeAddTransportedOnsiteItemObject");
    // The null takes a place in the list with no person behind it, which is why code that walks
    // the list has to test each entry.
    transportInVehicle.push_back(nullptr);
    OnTransportSeatChanged.Invoke();
}

void Squad::RemoveAllTransportedOnsiteItemObject() {
    transportInVehicle.clear();
    OnTransportSeatChanged.Invoke();
}

// Finishes each passenger, reports the arrivals, and empties the list last because the reports are
// counted from it. The seat event is raised even when nobody was aboard.
void Squad::DropOffTransported() {
    for (const auto& p : transportInVehicle) {
        if (!p) continue;
        p->SetDone("transported to POI");
        p->Hide();
    }
    if (!transportInVehicle.empty()) {
        bool prison = SquadInfo::CanArrest(*this);
        bool hospital = !prison && SquadInfo::IsMedical(*this);
        if (prison || hospital) {
            if (unit) unit->TellOnRadio(prison ? "inprison" : "inhospital");
            // One report per scene, in the order the scenes were first met.
            std::vector<std::pair<ITransportScene*, int>> counts;
            for (const auto& p : transportInVehicle) {
                if (!p || !p->Scene()) continue;
                // A linear search in a vector keeps the order of first meeting. Passengers from
                // scenes A, B and A give A 2 and B 1; those without a scene are not counted.
                auto it = std::find_if(counts.begin(), counts.end(), [&](auto& c) { return c.first == p->Scene(); });
                if (it == counts.end()) counts.emplace_back(p->Scene(), 1);
                else ++it->second;
            }
            for (auto [scene, n] : counts) prison ? scene->TransportedToPoliceStation(n) : scene->TransportedToHospital(n);
        }
    }
    RemoveAllTransportedOnsiteItemObject();
}

void Squad::TryActivatingAutoPatrolling(Squad& squad) {
    // The flag lets the option apply once per squad, so a later change of isPatrollingOn is not
    // overwritten by another call.
    if (squad.Type() != ManagementObject::ObjectType::POLICE || squad.autoPatrollingSet) return;
    squad.autoPatrollingSet = true;
    squad.isPatrollingOn = autoPatrollingOption ? autoPatrollingOption() : false;
}

bool SquadInfo::CompareType(ManagementObject::ObjectType a, ManagementObject::ObjectType b) { return a == b; }
bool SquadInfo::CanArrest(const Squad& s) {
    return s.Type() == ManagementObject::ObjectType::POLICE || s.Type() == ManagementObject::ObjectType::ARMY;
}
bool SquadInfo::IsMedical(const Squad& s) { return s.Type() == ManagementObject::ObjectType::MEDICAL; }
bool SquadInfo::IsPolice(const Squad& s) { return s.Type() == ManagementObject::ObjectType::POLICE; }
bool SquadInfo::IsFire(const Squad& s) { return s.Type() == ManagementObject::ObjectType::FIRE; }

engine::Vector3 Squad::AssignedToPlace() const {
    if (!assignedToPlace) return {};
    engine::Vector2 p = world.Get().MapToWorld(assignedToPlace->value);
    // The map is flat: its y becomes the world's z, and the height is 0.
    return {p.x, 0, p.y};
}

void Squad::AssignedToPlace(engine::Vector3 point) {
    assignedToPlace = MakeNullable<NullableVector2>(world.Get().WorldToMap(point));
    // Has to follow the assignment, since the road search reads the stored place back through
    // AssignedToPlace. The height of the given point is lost on that way.
    RecalculateAssignedRoad();
}

engine::Vector3 Squad::DispatcherAssignedToPlace() const {
    // The dispatcher's own post wins; without one the squad's assigned place serves.
    return dispatcherAssignedToPlace ? *dispatcherAssignedToPlace : AssignedToPlace();
}

void Squad::DispatcherAssignedToPlace(engine::Vector3 post) { dispatcherAssignedToPlace = post; }

void Squad::RecalculateAssignedRoad() {
    // Water units are skipped and keep whatever AssignedToRoad held.
    if (!IsWaterUnit()) AssignedToRoad = world.Get().GetClosestRoad(AssignedToPlace());
}

void Squad::MakeDead() {
    if (unit) unit->SetDeadStateAndRemove();
    // Back when the duty ends.
    if (GameManager* duty = GameManager::instance())
        aliveAtDutyEnd = duty->DutyEnded.Subscribe([this] { MakeAlive(); });
}

void Squad::MakeAlive() {
    // Nothing to revive when the unit is gone or is not dead.
    if (!unit || !unit->IsDead()) return;
    try {
        unit->SetNormalState();
    } catch (const std::exception& e) {
        // Logged rather than passed on, since this runs as a listener of DutyEnded. The
        // subscription below is then dropped all the same, so a failed revival is not repeated.
        engine::Log::Exception(e);
        engine::Log::Error("try catch squad MakeAlive");
    }
    aliveAtDutyEnd.Disconnect();
}
