#pragma once
// What the game state needs of the rest of the game (the playable city, the
// dispatchers, the roster, the districts). The composition root installs the
// real ones; until then the null forms answer "nothing", except the catalogue
// and roster questions, which the content catalogue and the game state answer.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"

class ProgressData;
class LevelData;
class PersonResource;
class VehicleInstance;
class DistrictsData;
class DistrictBounds;
class TeamMember;
class Squad;

// The answer of a map web-service request: the downloaded text, or why not.
struct WebServiceAnswer {
    bool ok = false;
    std::string text;
    std::string error;
};

class IModelServices {
public:
    virtual ~IModelServices() = default;
    // Sum of the career points of the playable city's districts.
    virtual int CityCareerPoints() const { return 0; }
    // Whether the playable city has water, and water districts.
    virtual bool CityHasWater() const { return false; }
    virtual bool CityHasWaterDistricts() const { return false; }
    // The duty controller takes a squad's unit off the map.
    virtual void RemoveSquadFromMap(const std::shared_ptr<Squad>&) {}
    // The main menu's cached districts answer for a city's map id; none when not cached.
    virtual std::shared_ptr<DistrictsData> CachedDistrictsData(int64_t osmId) const;
    // The map web service's districts request for a city's map id: a routine
    // that ends with `answer` filled. Without a web service it fails at once.
    virtual engine::Routine DistrictsFromLocationService(int64_t osmId, std::shared_ptr<WebServiceAnswer> answer);
    // Salaries of the employed dispatchers.
    virtual int DispatchersSalaries() const { return 0; }
    // Catalogue entries that unlock by duty number: (type id, unlockOnDuty), in
    // catalogue order. Vehicles are those that can be unlocked for buying.
    virtual std::vector<std::pair<std::string, int>> VehicleUnlockDuties() const;
    virtual std::vector<std::pair<std::string, int>> GearUnlockDuties() const;
    // Turn ids into unlocked catalogue items on the progress.
    virtual void UnlockVehicles(ProgressData&, const std::vector<std::string>&) {}
    virtual void UnlockGears(ProgressData&, const std::vector<std::string>&) {}
    // Salaries of the members of the squads (only those outside their base when
    // asked) and their vehicles' maintenance.
    virtual int64_t SquadSalaries(const LevelData&, bool onlyOutsideBase) const;
    virtual int64_t SquadsMaintenance(const LevelData&, bool onlyOutsideBase) const;
    virtual int64_t MemberSalary(const TeamMember&) const;
    // The duty in which a member in hospital was injured (-1 for none).
    virtual int64_t InjuredOnDutyNumber(const TeamMember&) const;
    // Every vehicle type id of the catalogue, in catalogue order.
    virtual std::vector<std::string> VehicleTypeIds() const;
    // The roster's reserve: members without a squad (the dispatchers follow once
    // they are built), and vehicles without a squad.
    virtual std::vector<std::shared_ptr<PersonResource>> ReserveMembers(const LevelData&) const;
    virtual std::vector<std::shared_ptr<VehicleInstance>> ReserveVehicles(const LevelData&) const;
    // District records of a districts set, and their outline arrays (type-erased:
    // the districts model owns their form). TakeOutline answers the outline and
    // leaves the record without one.
    virtual std::vector<std::shared_ptr<DistrictBounds>> DistrictRecords(const DistrictsData&) const { return {}; }
    virtual bool HasOutline(const DistrictBounds&) const { return false; }
    virtual std::shared_ptr<void> TakeOutline(DistrictBounds&) { return {}; }
    virtual void PutOutline(DistrictBounds&, std::shared_ptr<void>) {}
};

// The installed services; the null form until something is installed.
IModelServices& ModelServices();
// Installs services (null restores the null form); answers the previous ones.
std::shared_ptr<IModelServices> SetModelServices(std::shared_ptr<IModelServices> services);
