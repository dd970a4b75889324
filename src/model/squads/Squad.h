#pragma once
// One unit as the player owns it: a vehicle, its crew, the people it
// carries, its water and its flags.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/core/Seam.h"
#include "model/catalogue/ManagementObject.h"
#include "model/game/NullableValue.h"
#include "model/squads/ISquadUnit.h"

class TeamMember;
class VehicleInstance;
class VehicleType;
// A connection of the road network (owned by the road network).
class RoadConnection;

// An incident-site scene that takes delivered people (owned by the on-site
// simulation).
class ITransportScene {
public:
    virtual ~ITransportScene() = default;
    virtual void TransportedToPoliceStation(int count) = 0;
    virtual void TransportedToHospital(int count) = 0;
};

// A carried suspect or injured person (an on-site object).
class ITransportedPerson {
public:
    virtual ~ITransportedPerson() = default;
    virtual bool IsSuspect() const = 0;
    virtual bool IsInjured() const = 0;
    virtual ITransportScene* Scene() const = 0;
    virtual void SetDone(const std::string& reason) = 0;
    virtual void Hide() = 0;
};

// What a squad asks of the city: map/world conversion and the road network.
// Without a city, map and world ground points are the same and no road is near.
class ISquadWorld {
public:
    virtual ~ISquadWorld() = default;
    // World ground point of a map point (Mercator metres), and back.
    virtual engine::Vector2 MapToWorld(engine::Vector2 map) const {
        SeamBase::DefaultReached("ISquadWorld::MapToWorld");
        return map;
    }
    virtual engine::Vector2 WorldToMap(engine::Vector3 world) const {
        SeamBase::DefaultReached("ISquadWorld::WorldToMap");
        return {world.x, world.z};
    }
    virtual std::shared_ptr<RoadConnection> GetClosestRoad(engine::Vector3 /*world*/) const {
        SeamBase::DefaultReached("ISquadWorld::GetClosestRoad");
        return nullptr;
    }
};

class Squad : public std::enable_shared_from_this<Squad> {
public:
    static void Describe(engine::ClassBuilder<Squad>& c);
    static constexpr int kMaxSortingId = 10000;
    static int fakeCountIDToSorting;
    // The player's automatic-patrol option (set by the composition root).
    static SeamFn<bool()> autoPatrollingOption;
    // Installed by the units library; tests install fakes.
    static Seam<ISquadWorld> world;

    Squad();
    Squad(const std::string& id, bool reinforcement);

    bool isPatrollingOn = false;
    bool autoPatrollingSet = false;
    bool wasAddedToList = false;
    bool isLeavingOnSite = false;  // not stored
    bool isEnteringOnSite = false;  // not stored
    bool isInBase = true;
    std::string squadId;
    std::vector<int> groupIds;
    std::shared_ptr<NullableVector2> assignedToPlace;
    std::shared_ptr<RoadConnection> AssignedToRoad;
    std::optional<engine::Vector3> dispatcherAssignedToPlace;
    bool IsKilled = false;
    std::shared_ptr<VehicleInstance> vehicle;
    std::vector<std::shared_ptr<TeamMember>> members;
    // An empty entry is a placeholder that only fills a seat.
    std::vector<std::shared_ptr<ITransportedPerson>> transportInVehicle;
    int voiceId = 1;
    std::int64_t districtId = -1;
    float WaterAmount = 0;
    std::string Name;
    bool reinforcements = false;
    ISquadUnit* unit = nullptr;
    int fakeIDToSorting = 0;
    bool usableByDispatcher = true;

    engine::Event<> SquadKilled;
    engine::Event<> OnTransportSeatChanged;
    engine::Event<> OnWaterAmountChanged;
    engine::Event<> OnTeamMemberRemoved;
    // Members hurt and killed in the current duty (where each fell); not stored.
    std::vector<std::shared_ptr<TeamMember>> injuredMembers;
    std::map<std::shared_ptr<TeamMember>, IOnsiteScene*> deadMembers;

    void SetName();
    void InvokeSquadKilled();
    void RemoveTeamMember(const TeamMember* member);
    void ClearInjuredDead();
    int GetVoiceId() const { return voiceId; }

    // The first squad of the current game with the id; none without one.
    static std::shared_ptr<Squad> FindSquadById(const std::string& id);
    // Squads of the service in the list (the current game's when none is given).
    static int GetSquadOfTypeCount(ManagementObject::ObjectType type,
                                   const std::vector<std::shared_ptr<Squad>>* squads = nullptr);

    const ::VehicleType* VehicleType() const;
    bool HasVehicle() const { return vehicle != nullptr; }
    int MaxMemberCount() const;
    ManagementObject::ObjectType Type() const;
    bool IsWaterUnit() const;
    bool IsWaterRoadUnit() const;
    bool IsFlyingUnit() const;
    bool IsAbleToPatrol() const;
    std::shared_ptr<TeamMember> GetDriver() const;
    void SetUsableByDispatcher(bool v);

    // The home as a world ground point; zero without a home.
    engine::Vector3 AssignedToPlace() const;
    void AssignedToPlace(engine::Vector3 world);
    engine::Vector3 DispatcherAssignedToPlace() const;
    void DispatcherAssignedToPlace(engine::Vector3 post);
    void RecalculateAssignedRoad();
    // A killed unit leaves the map until the duty ends.
    void MakeDead();
    void MakeAlive();

    void SetStartingWater();
    void AddWater(float amount);
    void SubstractWater(float amount);

    int TransportCount() const { return static_cast<int>(transportInVehicle.size()); }
    int TransportSeats() const;
    bool HasFreeSeats() const { return TransportCount() < TransportSeats(); }
    int FreeSeats() const { return TransportSeats() - TransportCount(); }
    bool HasFreeInjuredSeats() const;
    bool HasFreeSuspectSeats() const;
    // The carried entries as injured persons of a medical squad (an entry that
    // is none gives none); no sequence at all for other squads.
    std::optional<std::vector<std::shared_ptr<ITransportedPerson>>> InjuredInVehicle() const;
    // The same for suspects in a squad that can arrest.
    std::optional<std::vector<std::shared_ptr<ITransportedPerson>>> SuspectsInVehicle() const;
    void AddTransportedOnsiteItemObject(const std::shared_ptr<ITransportedPerson>& person);
    void FakeAddTransportedOnsiteItemObject();
    void RemoveAllTransportedOnsiteItemObject();
    void DropOffTransported();

    static void TryActivatingAutoPatrolling(Squad& squad);

private:
    void RaiseWaterChanged();
    engine::Subscription aliveAtDutyEnd;
};

namespace SquadInfo {
bool CompareType(ManagementObject::ObjectType a, ManagementObject::ObjectType b);
bool CanArrest(const Squad& s);
bool IsMedical(const Squad& s);
bool IsPolice(const Squad& s);
bool IsFire(const Squad& s);
}  // namespace SquadInfo
