#pragma once
// What the game state needs of the rest of the game, one interface per library
// that answers it: the playable city (IModelCity), the units on the map
// (IModelUnits), the radio and the hired dispatchers (IModelDispatchers), the
// toasts (IModelToasts) and the management screens (IModelScreens). Each is a
// seam its library installs; until then its null form answers "nothing".
// The catalogue, roster, mail-box and web-service questions the model answers
// itself (IModelServices); tests swap that object for fakes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Seam.h"
#include "model/catalogue/ManagementObject.h"

class ProgressData;
class LevelData;
class PersonResource;
class VehicleInstance;
class TeamMember;
class Dispatcher;
class District;
class CityArea;
class GearType;
class Squad;
class DistrictsData;
class WeatherForecast;

// The answer of a map web-service request: the downloaded text, or why not.
struct WebServiceAnswer {
    bool ok = false;
    std::string text;
    std::string error;
};

// The model's own answers: the content catalogue, the roster, the mail box,
// the districts cache and web service, and the duty controller.
class IModelServices {
public:
    virtual ~IModelServices() = default;
    // The main menu's cached districts answer for a city's map id; none when not cached.
    virtual std::shared_ptr<DistrictsData> CachedDistrictsData(int64_t osmId) const;
    // The map web service's districts request for a city's map id: a routine
    // that ends with `answer` filled. Without a web service it fails at once.
    virtual engine::Routine DistrictsFromLocationService(int64_t osmId, std::shared_ptr<WebServiceAnswer> answer);
    // Catalogue entries that unlock by duty number: (type id, unlockOnDuty), in
    // catalogue order. Vehicles are those that can be unlocked for buying.
    virtual std::vector<std::pair<std::string, int>> VehicleUnlockDuties() const;
    virtual std::vector<std::pair<std::string, int>> GearUnlockDuties() const;
    // The mails announcing newly unlocked vehicles and gear: the mail box's.
    virtual void SendVehicleMails(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles);
    virtual void SendGearMails(const std::vector<std::shared_ptr<GearType>>& gears);
    // Salaries of the members of the squads (only those outside their base when
    // asked) and their vehicles' maintenance.
    virtual int64_t SquadSalaries(const LevelData&, bool onlyOutsideBase) const;
    virtual int64_t SquadsMaintenance(const LevelData&, bool onlyOutsideBase) const;
    virtual int64_t MemberSalary(const TeamMember&) const;
    // The duty in which a member in hospital was injured (-1 for none).
    virtual int64_t InjuredOnDutyNumber(const TeamMember&) const;
    // Every vehicle type id of the catalogue, in catalogue order.
    virtual std::vector<std::string> VehicleTypeIds() const;
    // The roster's reserve: members without a squad, then every dispatcher (each
    // person once), and vehicles without a squad.
    virtual std::vector<std::shared_ptr<PersonResource>> ReserveMembers(const LevelData&) const;
    virtual std::vector<std::shared_ptr<VehicleInstance>> ReserveVehicles(const LevelData&) const;
    // The running game's outgoing mails are dropped (a new city is loaded).
    virtual void ResetMailBox();
    // Ends the running duty at once: the scene's duty controller, when there is one.
    virtual void ForceFinishDuty(bool ignoreAll, bool gameOver, const std::string& reasonKey);
};

// The playable city's answers.
class IModelCity {
public:
    virtual ~IModelCity() = default;
    // Sum of the career points of the playable city's districts.
    virtual int CityCareerPoints() const { return 0; }
    // Whether the playable city has water (water vehicles unlock only there),
    // and water districts. A game drops its water units for good where there
    // is none, so without a known city both answer true.
    virtual bool CityHasWater() const { return true; }
    virtual bool CityHasWaterDistricts() const { return true; }
    // The playable city: land district names in order, every district (land,
    // then water) and a district's id.
    virtual std::vector<std::string> AreasNames(const CityArea&) const { return {}; }
    virtual std::vector<std::shared_ptr<District>> AllDistricts(const CityArea&) const { return {}; }
    virtual int64_t DistrictId(const District&) const { return 0; }
    // The map view: its selected district, its filter (the squad filter is
    // left alone), and a district's name.
    virtual std::shared_ptr<District> SelectedDistrict() const { return {}; }
    virtual void ChangeFilter(ManagementObject::ObjectType) {}
    virtual std::string DistrictName(const District&) const { return {}; }
    // The playable city's land districts in order, and its water districts
    // with what the initial squads read of them.
    struct WaterDistrictInfo {
        std::shared_ptr<District> district;
        double absArea = 0;
        bool spawnInitialSquads = false;
    };
    virtual std::vector<std::shared_ptr<District>> LandDistricts() const { return {}; }
    virtual std::vector<WaterDistrictInfo> WaterDistricts() const { return {}; }
    // The city's forecast generator (none without a city), and the incident-tag
    // factors of a forecast step of the running duty.
    virtual std::shared_ptr<WeatherForecast> NewWeather(int32_t month, bool night) {
        (void)month;
        (void)night;
        return {};
    }
    virtual std::vector<std::pair<std::string, float>> WeatherConditions(int32_t time) const {
        (void)time;
        return {};
    }
};

// The units' answers: the duty controller puts a squad's unit on the map (in
// a district, or with none) and takes it off, a renamed squad's labels, and
// whether a road unit of a service is left. Without the units nothing is on
// the map, so no unit is lost either.
class IModelUnits {
public:
    virtual ~IModelUnits() = default;
    virtual void SpawnSquad(const std::shared_ptr<Squad>&, const std::shared_ptr<District>& district) {
        (void)district;
    }
    virtual void RemoveSquadFromMap(const std::shared_ptr<Squad>&) {}
    virtual void SquadRenamed(const Squad&) {}
    virtual bool HasNonWaterUnitOfType(ManagementObject::ObjectType) const { return true; }
};

// The radio's and the hired dispatchers' answers.
class IModelDispatchers {
public:
    virtual ~IModelDispatchers() = default;
    // The radio library's dispatcher voice ids (female or male).
    virtual std::vector<int32_t> DispatcherVoiceIds(bool female) const { (void)female; return {}; }
    // Salaries of the employed dispatchers.
    virtual int DispatchersSalaries() const { return 0; }
    // A dispatcher took a district (its controller joins the dispatchers manager
    // and takes the district, and the district shows it), or left one (on its
    // last district the controller leaves the manager).
    virtual void DispatcherTookDistrict(Dispatcher&, const std::shared_ptr<District>&) {}
    virtual void DispatcherLeftDistrict(Dispatcher&, const std::shared_ptr<District>&, bool) {}
};

// A short toast; its kind picks its look (an objective's success or failure
// is not told as plain news).
class IModelToasts {
public:
    virtual ~IModelToasts() = default;
    enum class ToastKind { INFO = 0, SUCCESS = 1, FAILURE = 2 };
    virtual void ShowToast(const std::string& text, float seconds, ToastKind kind = ToastKind::INFO) {
        (void)text;
        (void)seconds;
        (void)kind;
    }
};

// The management screens' answers.
class IModelScreens {
public:
    virtual ~IModelScreens() = default;
    // Opens the incident statistics (for one district or all of them).
    virtual void ShowIncidentStats(std::optional<int64_t> districtId, bool withoutSelectingDistrict) {
        (void)districtId;
        (void)withoutSelectingDistrict;
    }
};

// The seams each answering library installs its part in.
struct ModelSeams {
    static Seam<IModelCity> city;
    static Seam<IModelUnits> units;
    static Seam<IModelDispatchers> dispatchers;
    static Seam<IModelToasts> toasts;
    static Seam<IModelScreens> screens;
};

inline IModelCity& ModelCity() { return ModelSeams::city.Get(); }
inline IModelUnits& ModelUnits() { return ModelSeams::units.Get(); }
inline IModelDispatchers& ModelDispatchers() { return ModelSeams::dispatchers.Get(); }
inline IModelToasts& ModelToasts() { return ModelSeams::toasts.Get(); }
inline IModelScreens& ModelScreens() { return ModelSeams::screens.Get(); }

// The model's own answers: its own form until a test swaps in another.
IModelServices& ModelServices();
// Swaps the model's own answers (null restores its own form); answers the previous ones.
std::shared_ptr<IModelServices> SetModelServices(std::shared_ptr<IModelServices> services);
