#pragma once
// What the game state needs of the rest of the game (the playable city, the
// dispatchers, the roster). The composition root installs the real ones;
// until then the null forms answer "nothing", except the catalogue and roster
// questions, which the content catalogue and the game state answer.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ProgressData;
class LevelData;
class PersonResource;
class VehicleInstance;
class TeamMember;

class IModelServices {
public:
    virtual ~IModelServices() = default;
    // Sum of the career points of the playable city's districts.
    virtual int CityCareerPoints() const { return 0; }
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
};

// The installed services; the null form until something is installed.
IModelServices& ModelServices();
// Installs services (null restores the null form); answers the previous ones.
std::shared_ptr<IModelServices> SetModelServices(std::shared_ptr<IModelServices> services);
