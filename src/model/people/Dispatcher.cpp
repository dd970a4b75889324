/*
 * Creates senior dispatchers, prices them and keeps two records of their districts: Districts,
 * weak pointers to the objects, and DistrictsId, the stored ids. Construction draws speed and
 * salary, and InitNew sets up the person through a builder. AssignToArea and RemoveArea change
 * both records and tell the dispatcher services. After a load, ValidateLoaded has to tidy the ids
 * before CheckIfShouldBeAssigned binds them to districts again through AssignToArea.
 */
#include "model/people/Dispatcher.h"

#include <algorithm>

#include "app/config/DevSection.h"
#include "app/config/GameConfig.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/random/RandomSource.h"
#include "model/game/ModelServices.h"
#include "model/game/ModelText.h"
#include "model/people/PersonDetails.h"

CR_REGISTER(Dispatcher);

namespace {
// Taken once, when the class is first used.
const DispatcherStats& StatsConfig() {
    // A copy, so a later change to the configuration does not reach the dispatchers of a running
    // process.
    static const DispatcherStats config = DevSection<GameConfig>().dispatcherStats;
    return config;
}
const EconomyConfig& Economy() {
    static const EconomyConfig economy = DevSection<GameConfig>().economy;
    return economy;
}
}  // namespace

void Dispatcher::Describe(engine::ClassBuilder<Dispatcher>& c) {
    c.base<PersonResource>();
    // The ids are listed but the Districts pointers are not; CheckIfShouldBeAssigned rebuilds
    // those from the ids.
    c.field("DistrictsId", &Dispatcher::DistrictsId);
    c.field("ActionsPerMinute", &Dispatcher::ActionsPerMinute);
    c.field("OrderInList", &Dispatcher::OrderInList);
    c.field("DispatcherSalary", &Dispatcher::DispatcherSalary);
    c.field("idVoice", &Dispatcher::idVoice);
}

int32_t& Dispatcher::assignedDispatchers() {
    static int32_t counter = 0;
    return counter;
}

Dispatcher::Dispatcher() {
    type = ManagementObject::ObjectType::DISPATCHER;
    const DispatcherStats& config = StatsConfig();
    // Both ends inclusive; a configuration with min above max draws min.
    ActionsPerMinute = GameRandom::Shared().Range(config.minAPM, std::max(config.minAPM, config.maxAPM) + 1);
    // The speed has to be drawn before this, because the salary is worked out from it.
    DispatcherSalary = CalculateSalary(ActionsPerMinute);
}

std::shared_ptr<Dispatcher> Dispatcher::RandomDispatcher() {
    auto dispatcher = std::make_shared<Dispatcher>();
    PersonDetails::Builder builder;
    dispatcher->InitNew(builder);
    return dispatcher;
}

// With made-up settings: base 1204, a random draw of 37 and a cost of 4.5 at speed 3 (13.5, cut to
// 13) add up to 1254, and the integer division drops the last digit, giving 1250. A random upkeep
// of zero or less skips the draw.
int32_t Dispatcher::CalculateSalary(int32_t apm) {
    const EconomyConfig& e = Economy();
    const int32_t r = e.dispatcherMaxRandomUpkeep > 0 ? GameRandom::Shared().Range(0, e.dispatcherMaxRandomUpkeep) : 0;
    const auto t = static_cast<int32_t>(e.dispatcherAPMUpkeepCost * static_cast<float>(apm));
    return (e.baseSeniorDispatcherUpkeep + r + t) / 10 * 10;
}

std::string Dispatcher::OccupationName() const {
    if (occupationName.empty()) occupationName = "DISPATCHER_MID";
    return occupationName;
}

void Dispatcher::InitNew(PersonDetails::Builder& builder) {
    builder.SetHatIfNull(HatType::DISPATCHER);
    builder.SetAge(PeopleEnums::Age::ADULT);
    PersonResource::InitNew(builder);
}

int Dispatcher::GetPersonPrice() const { return Economy().baseDispatcherPrice; }

const std::vector<Skill>& Dispatcher::SkillsList() {
    if (skillsList.empty())
        skillsList.emplace_back(ModelText::Get("text.descriptions.actionsPerMinute"),
                                static_cast<float>(ActionsPerMinute), static_cast<float>(StatsConfig().maxAPM), false,
                                "{0:0.0}");
    return skillsList;
}

// A voice is kept just when it came from a filled list for a person with an appearance. Otherwise
// the next call tries again, so the result may differ between calls.
int32_t Dispatcher::IdVoice() {
    if (idVoice) return idVoice->value;
    IModelDispatchers& services = ModelDispatchers();
    auto draw = [](const std::vector<int32_t>& ids) {
        return ids.empty() ? 0 : ids[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(ids.size())))];
    };
    if (!appearance) {
        engine::Log::Error("Shoud not hapend dispatcher have not appearance");
        return draw(services.DispatcherVoiceIds(false));
    }
    const std::vector<int32_t> ids = services.DispatcherVoiceIds(appearance->appearance.sex == PeopleEnums::Sex::FEMALE);
    // Without the radio library's lists nothing is kept, so a real voice is
    // drawn once they exist.
    if (ids.empty()) return 0;
    idVoice = MakeNullable<NullableInt>(draw(ids));
    return idVoice->value;
}

bool Dispatcher::HoldsDistrict(const District& district) const {
    // Compares object identity, not ids; an expired pointer locks to null and so matches no
    // district.
    return std::any_of(Districts.begin(), Districts.end(),
                       [&](const std::weak_ptr<District>& d) { return d.lock().get() == &district; });
}

std::size_t Dispatcher::DistrictCount() const {
    return static_cast<std::size_t>(
        std::count_if(Districts.begin(), Districts.end(), [](const std::weak_ptr<District>& d) { return !d.expired(); }));
}

void Dispatcher::AssignToArea(const std::shared_ptr<District>& district) {
    if (!district || HoldsDistrict(*district)) return;
    Districts.push_back(district);
    // Zero means no number yet. A number brought from a save is kept, so the dispatcher does not
    // move in the order.
    if (OrderInList == 0) OrderInList = ++assignedDispatchers();
    ModelDispatchers().DispatcherTookDistrict(*this, district);
    const int64_t id = ModelCity().DistrictId(*district);
    if (std::find(DistrictsId.begin(), DistrictsId.end(), id) == DistrictsId.end()) DistrictsId.push_back(id);
}

void Dispatcher::RemoveArea(const std::shared_ptr<District>& district) {
    if (!district || !HoldsDistrict(*district)) return;
    // Expired pointers go out in the same sweep, so that a destroyed district cannot keep the list
    // from counting as empty below.
    std::erase_if(Districts, [&](const std::weak_ptr<District>& d) {
        auto held = d.lock();
        return !held || held == district;
    });
    const bool last = Districts.empty();
    if (last) OrderInList = 0;
    ModelDispatchers().DispatcherLeftDistrict(*this, district, last);
    std::erase(DistrictsId, ModelCity().DistrictId(*district));
}

void Dispatcher::CheckIfShouldBeAssigned(const CityArea& cityArea) {
    int32_t& counter = assignedDispatchers();
    // Runs even for a dispatcher without districts. With the counter at 2 and a stored number of
    // 5, the counter becomes 5 and the next newcomer gets 6.
    counter = std::max(counter, OrderInList);
    if (DistrictsId.empty()) return;
    IModelCity& city = ModelCity();
    for (const auto& district : city.AllDistricts(cityArea)) {
        if (!district) continue;
        const int64_t id = city.DistrictId(*district);
        if (std::find(DistrictsId.begin(), DistrictsId.end(), id) != DistrictsId.end()) AssignToArea(district);
        // Stops once every stored id has its district. This count works because the ids are
        // unique: AssignToArea adds no id that is already listed.
        if (DistrictCount() >= DistrictsId.size()) break;
    }
}

void Dispatcher::ValidateLoaded() {
    // Keeps the first of each id in its old order: 4, 7, 4 becomes 4, 7. With the repeat left in,
    // the early stop in CheckIfShouldBeAssigned would wait for a third district.
    std::vector<int64_t> unique;
    for (int64_t id : DistrictsId)
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) unique.push_back(id);
    if (unique.size() != DistrictsId.size()) engine::Log::Warning("Saved dispatcher district ids repeated were dropped");
    DistrictsId = std::move(unique);
    // AssignToArea hands out a number just when it finds 0, so a negative one would otherwise
    // stay.
    if (OrderInList < 0) {
        engine::Log::Warning("Saved dispatcher order number " + std::to_string(OrderInList) + " set to 0");
        OrderInList = 0;
    }
}
