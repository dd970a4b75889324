/*
 * Answers the model's questions about the catalogue, the roster, mails, cached districts and the
 * running duty, and builds the settings snapshot. Callers go through ModelServices(), which
 * dereferences one shared pointer that SetModelServices can swap. The default methods read
 * GameContent or the LevelData passed in, or forward to the mail box, the duty controller, the
 * city cache or the web client. ModelSettings::Current is separate from that pointer and has its
 * own override, which it consults before the configuration.
 */
#include "engine/core/Seam.h"
#include "model/game/ModelServices.h"

#include "model/game/ModelSettings.h"

#include <algorithm>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/DevConfig.h"
#include "mapdata/web/CitySearchCache.h"
#include "mapdata/web/WebServiceManagerRoutines.h"
#include "model/people/Dispatcher.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/story/mail/MailBox.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/squads/Squad.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/PersonDetails.h"

Seam<IModelCity> ModelSeams::city{"ModelSeams::city"};
Seam<IModelUnits> ModelSeams::units{"ModelSeams::units"};
Seam<IModelDispatchers> ModelSeams::dispatchers{"ModelSeams::dispatchers"};
Seam<IModelToasts> ModelSeams::toasts{"ModelSeams::toasts"};
Seam<IModelScreens> ModelSeams::screens{"ModelSeams::screens"};

namespace {
// Built on first use, so it can be called during static initialisation. The pointer is never null,
// because SetModelServices replaces null with a default object; ModelServices() relies on that.
std::shared_ptr<IModelServices>& Installed() {
    static std::shared_ptr<IModelServices> services = std::make_shared<IModelServices>();
    return services;
}
}  // namespace

// The content catalogue answers the catalogue questions.
std::vector<std::pair<std::string, int>> IModelServices::VehicleUnlockDuties() const {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& type : GameContent::instance().GetAllVehiclesCanBeUnlockToBuy())
        if (type) out.emplace_back(type->Id, type->UnlockOnDuty);
    return out;
}

std::vector<std::pair<std::string, int>> IModelServices::GearUnlockDuties() const {
    std::vector<std::pair<std::string, int>> out;
    // Takes the whole gear list, whereas the vehicle version starts from a list already narrowed
    // to what can be unlocked for buying.
    for (const auto& type : GameContent::instance().allTypeGear)
        if (type) out.emplace_back(type->Id, type->UnlockOnDuty);
    return out;
}

std::vector<std::string> IModelServices::VehicleTypeIds() const {
    std::vector<std::string> out;
    for (const auto& type : GameContent::instance().GetAllVehicles())
        if (type) out.push_back(type->Id);
    return out;
}

// The roster answers from the game state.
int64_t IModelServices::SquadSalaries(const LevelData& game, bool onlyOutsideBase) const {
    // With a squad in base earning 100 and 120 and one outside earning 90, the sum is 310, or 90
    // with onlyOutsideBase. Each salary goes through the virtual MemberSalary, so overriding that
    // changes this total too.
    int64_t sum = 0;
    for (const auto& squad : game.squads) {
        if (!squad || (onlyOutsideBase && squad->isInBase)) continue;
        for (const auto& member : squad->members)
            if (member) sum += MemberSalary(*member);
    }
    return sum;
}

int64_t IModelServices::SquadsMaintenance(const LevelData& game, bool onlyOutsideBase) const {
    int64_t sum = 0;
    // A squad without a vehicle adds nothing; the base filter is the same as for salaries.
    for (const auto& squad : game.squads)
        if (squad && squad->vehicle && !(onlyOutsideBase && squad->isInBase)) sum += squad->vehicle->GetMaintenance();
    return sum;
}

int64_t IModelServices::MemberSalary(const TeamMember& member) const { return member.GetSalary(); }

int64_t IModelServices::InjuredOnDutyNumber(const TeamMember& member) const {
    return member.injuredOnDutyNumber;
}

std::vector<std::shared_ptr<PersonResource>> IModelServices::ReserveMembers(const LevelData& game) const {
    std::vector<std::shared_ptr<PersonResource>> reserve;
    // Compares pointers, not contents, so the same person object found in both lists is kept once,
    // at its first position.
    auto add = [&reserve](std::shared_ptr<PersonResource> person) {
        if (std::find(reserve.begin(), reserve.end(), person) == reserve.end()) reserve.push_back(std::move(person));
    };
    // expired() is true both for a member never given a squad and for one whose squad object is
    // gone, so the latter returns to the reserve without any clean-up.
    for (const auto& member : game.members)
        if (member && member->assignedSquad.expired()) add(member);
    for (const auto& dispatcher : game.dispatchers)
        if (dispatcher) add(dispatcher);
    return reserve;
}

std::vector<std::shared_ptr<VehicleInstance>> IModelServices::ReserveVehicles(const LevelData& game) const {
    std::vector<std::shared_ptr<VehicleInstance>> reserve;
    for (const auto& vehicle : game.vehicles)
        if (vehicle && vehicle->assignedSquad.expired()) reserve.push_back(vehicle);
    return reserve;
}

std::shared_ptr<DistrictsData> IModelServices::CachedDistrictsData(int64_t osmId) const {
    return CitySearchCache::LoadDistrictsDataFromCacheStatic(osmId);
}

void IModelServices::ForceFinishDuty(bool ignoreAll, bool gameOver, const std::string& reasonKey) {
    // Without a duty controller the call does nothing.
    if (GameManager* duty = GameManager::instance())
        duty->ForceFinishDuty(ignoreAll ? ForceFinishType::IGNORE_ALL : ForceFinishType::SOLVE_ALL, gameOver, reasonKey);
}

engine::Routine IModelServices::DistrictsFromLocationService(int64_t osmId, std::shared_ptr<WebServiceAnswer> answer) {
    // The client and the response are held by the coroutine across the co_yield, and answer is
    // taken by value, so all three outlive the wait even if the caller lets go of its pointer.
    auto client = std::make_shared<WebServiceManagerRoutines>();
    client->InitializeAddresses();
    auto response = std::make_shared<WebServiceManagerRoutines::Response>();
    co_yield client->DistrictsFromLocationService(osmId, response);
    // Success needs both the PASS code and a request object. Text and error are copied below even
    // without PASS, so a failed answer keeps whatever details came back.
    answer->ok = response->code == WebServiceManager::ResponseCode::PASS && response->request;
    if (response->request) {
        answer->text = response->request->text();
        answer->error = response->request->error;
    }
    // Ensures that an answer that is not ok carries an error text.
    if (!answer->ok && answer->error.empty()) answer->error = "No answer from the map web service";
}

// The reference is good only while its object stays installed, so fetch it anew after a swap.
IModelServices& ModelServices() { return *Installed(); }

// The previous object lives on through the returned pointer; passing that pointer back in restores
// it.
std::shared_ptr<IModelServices> SetModelServices(std::shared_ptr<IModelServices> services) {
    if (!services) services = std::make_shared<IModelServices>();
    return std::exchange(Installed(), std::move(services));
}

namespace {
// Copies values out of the developer configuration, two of them computed by the economy section's
// methods. The player's position is not set here because it comes from Config.
ModelSettings FromConfig(const DevConfig& dev) {
    ModelSettings s;
    s.initialMoney = dev.game.economy.initialMoney;
    s.baseIncome = dev.game.economy.baseIncome;
    s.moneyForOneCareerPoint = dev.game.economy.MoneyForOneCareerPoint();
    s.maxIncomePerDuty = dev.game.economy.MaxIncomePerDuty();
    s.incidentTimesMin = dev.incidents.incidentTimesMin;
    s.incidentTimesMax = dev.incidents.incidentTimesMax;
    s.distictNeighberCostMinFake = dev.game.careerPointsConfig.distictNeighberCostMinFake;
    s.distictNeighberCostMaxFake = dev.game.careerPointsConfig.distictNeighberCostMaxFake;
    s.bigFireBasicOpinion = dev.bigFire.bigFireBasicOpinion;
    s.createShortsSaveWitchOutBounds = dev.optimizationConfig.createShortsSaveWitchOutBounds;
    s.skipCache = dev.webService.skipCache;
    s.membersAvailability = dev.game.membersAvailability;
    s.validateSquads = dev.validation.validateSquads;
    s.healAmount = dev.game.healAmount;
    s.maxRank = dev.game.maxRank;
    s.vehiclePerCareerPoints = dev.game.vehicleAssigmentPerCareerPoints.vehiclePerCareerPoints;
    s.initialWaterUnits = dev.game.waterConfig.initialWaterUnits;
    return s;
}
}  // namespace

// An installed source wins outright and nothing from the configuration is merged into its result.
// Otherwise each call builds a new snapshot, so a copy kept by a caller does not follow later
// configuration changes.
ModelSettings ModelSettings::Current() {
    auto& source = Source();
    if (source) return source();
    ModelSettings s = FromConfig(DevSection<DevConfig>());
    s.playerLat = Config::instance().playerConfig.lat;
    s.playerLon = Config::instance().playerConfig.lon;
    return s;
}

// Returns a reference to the one shared override, so what is set through it is what Current()
// sees.
TestOverride<ModelSettings()>& ModelSettings::Source() {
    static TestOverride<ModelSettings()> source;
    return source;
}

void IModelServices::SendVehicleMails(const std::vector<std::shared_ptr<VehicleInstance>>& vehicles) {
    // The box is looked up on every call and not kept, so mails sent after ResetMailBox go to
    // whichever box is then current.
    MailBox::Current().SendMailAboutUnlockedUnit(vehicles);
}

void IModelServices::SendGearMails(const std::vector<std::shared_ptr<GearType>>& gears) {
    MailBox::Current().SendGearMails(gears);
}

void IModelServices::ResetMailBox() { MailBox::Reset(); }
