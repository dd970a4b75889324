/*
 * Keeps one game's unlock state and tells listeners and the mail service when it grows. Duty
 * progress enters through UnlockBasedOnDutyNumber, which turns the duty count into due ids and
 * hands them to the vehicle and gear unlocks. Those skip what is already held, extend the stored
 * lists, send mails and only then raise the events, so a listener finds the lists up to date.
 * Feature flags take a shorter path: one lookup finds the flag, and a derived list is rebuilt
 * before the event.
 */
#include "model/game/ProgressData.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelData.h"
#include "model/game/ModelServices.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"

CR_REGISTER(ProgressData);
CR_REGISTER(ProgressUnlocks);

// The events are static, so one subscription hears the changes of every ProgressData; only
// UnlockedFeatures passes the changed object itself.
engine::Event<ProgressData&> ProgressData::UnlockedFeatures;
engine::Event<const std::vector<std::shared_ptr<VehicleInstance>>&> ProgressData::UnlockedVehicles;
engine::Event<const std::vector<std::shared_ptr<GearType>>&, const std::vector<std::shared_ptr<GearType>>*>
    ProgressData::UnlockedGears;

void Describe(engine::EnumBuilder<ProgressUnlocks>& e) {
    e.value("Nothing", ProgressUnlocks::Nothing);
    e.value("TeamMemberSwap", ProgressUnlocks::TeamMemberSwap);
    e.value("GearSwap", ProgressUnlocks::GearSwap);
    e.value("VehicleSwap", ProgressUnlocks::VehicleSwap);
    e.value("NewSquad", ProgressUnlocks::NewSquad);
    e.value("PredefinedSquad", ProgressUnlocks::PredefinedSquad);
    e.value("Dispatchers", ProgressUnlocks::Dispatchers);
    e.value("Reinforcements", ProgressUnlocks::Reinforcements);
    e.value("AreaFire", ProgressUnlocks::AreaFire);
    e.value("AdvancedMembers", ProgressUnlocks::AdvancedMembers);
    e.value("Dog", ProgressUnlocks::Dog);
    e.value("Robot", ProgressUnlocks::Robot);
}

// unlockList is not described here because it is derived: UpdateUnlockList rebuilds it from the
// flags.
void ProgressData::Describe(engine::ClassBuilder<ProgressData>& c) {
    c.field("teamMemberSwapUnlocked", &ProgressData::teamMemberSwapUnlocked);
    c.field("gearSwapUnlocked", &ProgressData::gearSwapUnlocked);
    c.field("vehicleSwapUnlocked", &ProgressData::vehicleSwapUnlocked);
    c.field("newSquadUnlocked", &ProgressData::newSquadUnlocked);
    c.field("predefinedSquadsUnlocked", &ProgressData::predefinedSquadsUnlocked);
    c.field("dispatchersUnlocked", &ProgressData::dispatchersUnlocked);
    c.field("reinforcementsUnlocked", &ProgressData::reinforcementsUnlocked);
    c.field("areaFireUnlocked", &ProgressData::areaFireUnlocked);
    c.field("advancedMembersUnlock", &ProgressData::advancedMembersUnlock);
    c.field("dogUnlock", &ProgressData::dogUnlock);
    c.field("defuseRobotUnlock", &ProgressData::defuseRobotUnlock);
    c.field("maxUnlockedCareerStage", &ProgressData::maxUnlockedCareerStage);
    c.field("unlockedVehicles", &ProgressData::unlockedVehicles);
    c.field("unlockedGears", &ProgressData::unlockedGears);
    c.field("achievement_achiv_driving_Progress", &ProgressData::achievement_achiv_driving_Progress);
    c.field("achievement_achiv_envmerit_Progress", &ProgressData::achievement_achiv_envmerit_Progress);
    c.field("achievement_achiv_fires_Progress", &ProgressData::achievement_achiv_fires_Progress);
    c.field("achievement_achiv_form_Progress", &ProgressData::achievement_achiv_form_Progress);
    c.field("achievement_achiv_meds_Progress", &ProgressData::achievement_achiv_meds_Progress);
    c.field("achievement_achiv_virtuti_Progress", &ProgressData::achievement_achiv_virtuti_Progress);
    c.field("achievement_achiv_last_kills_Progress", &ProgressData::achievement_achiv_last_kills_Progress);
}

ProgressData::ProgressData(bool teamMemberSwap, bool gearSwap, bool vehicleSwap, bool newSquad,
                           bool predefinedSquads, bool dispatchers, bool reinforcements, bool areaFire,
                           bool advancedMembers, bool dog, bool defuseRobot, LevelDataCareerStage stage)
    : teamMemberSwapUnlocked(teamMemberSwap),
      gearSwapUnlocked(gearSwap),
      vehicleSwapUnlocked(vehicleSwap),
      newSquadUnlocked(newSquad),
      predefinedSquadsUnlocked(predefinedSquads),
      dispatchersUnlocked(dispatchers),
      reinforcementsUnlocked(reinforcements),
      areaFireUnlocked(areaFire),
      advancedMembersUnlock(advancedMembers),
      dogUnlock(dog),
      defuseRobotUnlock(defuseRobot),
      maxUnlockedCareerStage(stage) {}

// Replaces the whole list, so repeated calls cannot make it grow. The advanced members, dog and
// robot flags are not part of it and therefore do not count in GetUnlockCount.
void ProgressData::UpdateUnlockList() {
    unlockList = {teamMemberSwapUnlocked,   gearSwapUnlocked,    vehicleSwapUnlocked,    newSquadUnlocked,
                  predefinedSquadsUnlocked, dispatchersUnlocked, reinforcementsUnlocked, areaFireUnlocked};
}

int32_t ProgressData::GetUnlockCount() {
    // The flags are public and can be set without Unlock or Lock, so the list is refreshed before
    // counting. Three listed flags set and a stage whose value is 2 give 5.
    UpdateUnlockList();
    int32_t count = 0;
    for (bool b : unlockList) count += b ? 1 : 0;
    return count + static_cast<int32_t>(maxUnlockedCareerStage);
}

void ProgressData::Unlock(LevelDataCareerStage stage) {
    // Stages only rise here: an equal or lower one returns without an event.
    if (static_cast<int32_t>(stage) <= static_cast<int32_t>(maxUnlockedCareerStage)) return;
    maxUnlockedCareerStage = stage;
    UnlockedFeatures.Invoke(*this);
}

// Maps one feature to the field that stores it, so that Unlock and Lock share a single table. Only
// exact single values match: Nothing, or a combination such as 1 + 2 = 3, gives null and the
// callers then change no flag.
bool* ProgressData::FlagOf(ProgressUnlocks feature) {
    switch (feature) {
        case ProgressUnlocks::TeamMemberSwap: return &teamMemberSwapUnlocked;
        case ProgressUnlocks::GearSwap: return &gearSwapUnlocked;
        case ProgressUnlocks::VehicleSwap: return &vehicleSwapUnlocked;
        case ProgressUnlocks::NewSquad: return &newSquadUnlocked;
        case ProgressUnlocks::PredefinedSquad: return &predefinedSquadsUnlocked;
        case ProgressUnlocks::Dispatchers: return &dispatchersUnlocked;
        case ProgressUnlocks::Reinforcements: return &reinforcementsUnlocked;
        case ProgressUnlocks::AreaFire: return &areaFireUnlocked;
        case ProgressUnlocks::AdvancedMembers: return &advancedMembersUnlock;
        case ProgressUnlocks::Dog: return &dogUnlock;
        case ProgressUnlocks::Robot: return &defuseRobotUnlock;
        default: return nullptr;
    }
}

void ProgressData::Unlock(ProgressUnlocks featureToUnlock) {
    if (bool* flag = FlagOf(featureToUnlock)) *flag = true;
    UpdateUnlockList();
    UnlockedFeatures.Invoke(*this);
}

void ProgressData::Lock(ProgressUnlocks featureToUnlock) {
    if (bool* flag = FlagOf(featureToUnlock)) *flag = false;
    UpdateUnlockList();
    UnlockedFeatures.Invoke(*this);
}

std::vector<std::string> ProgressData::DueIds(const std::vector<std::pair<std::string, int>>& unlockDuties,
                                              int64_t n) {
    std::vector<std::string> ids;
    // With n = 15, entries at 0 and 15 are due, while 16 is not yet. A negative number is never
    // due.
    for (const auto& [id, onDuty] : unlockDuties)
        if (onDuty >= 0 && onDuty <= n) ids.push_back(id);
    return ids;
}

void ProgressData::UnlockBasedOnDutyNumber(const LevelData& game) {
    // Wide sum: a stored duty count near the int limit must not wrap to "nothing due".
    const int64_t n = static_cast<int64_t>(game.dutyNumber) + game.dutiesFromStartingStage + 1;
    IModelServices& services = ModelServices();
    // Duty number 4 with 10 duties from the starting stage gives n = 15. Everything due up to n is
    // returned each time, not just what became due now, so the unlock methods must skip what is
    // already held.
    std::vector<std::string> vehicles = DueIds(services.VehicleUnlockDuties(), n);
    if (!vehicles.empty()) UnlockVehicles(vehicles);
    std::vector<std::string> gears = DueIds(services.GearUnlockDuties(), n);
    if (!gears.empty()) UnlockGears(gears);
}

void ProgressData::UnlockVehicles(const std::vector<std::string>& ids) {
    // Searches the live list, which grows in the loop below, so an id given twice is added once.
    // Null entries are passed over.
    auto held = [this](const std::string& typeId) {
        return std::any_of(unlockedVehicles.begin(), unlockedVehicles.end(),
                           [&](const std::shared_ptr<VehicleInstance>& v) { return v && v->ofTypeId == typeId; });
    };
    IModelServices& services = ModelServices();
    std::vector<std::shared_ptr<VehicleInstance>> added;
    for (const std::string& id : ids) {
        if (id.empty() || held(id)) continue;
        auto vehicle = std::make_shared<VehicleInstance>(id);
        // An unknown id gives the fallback type, which may be unlocked already.
        if (held(vehicle->ofTypeId)) continue;
        const VehicleType* type = vehicle->VehicleType();
        // A skipped water vehicle is not recorded anywhere, so a later call with its id tests the
        // city again. A vehicle without a type passes this check.
        if (type && type->Terrain.find("water") != std::string::npos && !ModelCity().CityHasWater()) continue;
        unlockedVehicles.push_back(vehicle);
        added.push_back(vehicle);
    }
    services.SendVehicleMails(added);
    UnlockedVehicles.Invoke(added);
}

void ProgressData::UnlockGears(const std::vector<std::string>& ids) {
    // Null entries are removed first because the search below reads g->Id without a test. Going
    // backwards is safe with erase: the iterator it returns points at an element already checked,
    // or at the end.
    for (auto it = unlockedGears.end(); it != unlockedGears.begin();) {
        --it;
        if (!*it) it = unlockedGears.erase(it);
    }
    std::vector<std::shared_ptr<GearType>> found;
    for (const std::string& id : ids) {
        // Filters by id before the catalogue lookup. An id repeated in the input can still be
        // found twice; the overload called below drops the second one.
        const bool known = std::any_of(unlockedGears.begin(), unlockedGears.end(),
                                       [&](const std::shared_ptr<GearType>& g) { return g->Id == id; });
        if (known) continue;
        // The lookup logs an id that names no gear type.
        if (auto gear = GameContent::instance().GetGearTypeShared(id)) found.push_back(gear);
    }
    if (!found.empty()) UnlockGears(found);
}

void ProgressData::UnlockGears(const std::vector<std::shared_ptr<GearType>>& gears) {
    std::vector<std::shared_ptr<GearType>> added;
    for (const auto& gear : gears) {
        if (!gear) continue;
        // Compares with Equals rather than by pointer, so a separate object that counts as equal
        // is not added again.
        const bool known = std::any_of(unlockedGears.begin(), unlockedGears.end(),
                                       [&](const std::shared_ptr<GearType>& g) { return g && g->Equals(gear.get()); });
        if (known) continue;
        unlockedGears.push_back(gear);
        added.push_back(gear);
    }
    // Runs after the gears were stored, so the empty gear stays unlocked and is left out only of
    // the mail and of the event's new list.
    for (auto it = added.begin(); it != added.end();) {
        if ((*it)->Id == TeamMember::EMPTY_GEAR_ID) {
            engine::Log::Info("RemoveEmtyGearFromMail");
            it = added.erase(it);
        } else {
            ++it;
        }
    }
    ModelServices().SendGearMails(added);
    // Raised even when nothing was added. The second argument points to a local vector, so a
    // listener must copy what it wants to keep.
    UnlockedGears.Invoke(unlockedGears, &added);
}

void ProgressData::AddCustomGear(const std::shared_ptr<GearType>& gearType) {
    if (!gearType) return;
    // Compares by pointer, unlike UnlockGears, so a distinct object joins the list even if it
    // equals one there. No mail is sent.
    if (std::find(unlockedGears.begin(), unlockedGears.end(), gearType) == unlockedGears.end())
        unlockedGears.push_back(gearType);
    const std::vector<std::shared_ptr<GearType>> added{gearType};
    UnlockedGears.Invoke(unlockedGears, &added);
}

void ProgressData::HideCustomGear(const std::shared_ptr<GearType>& gearType) {
    if (!gearType) return;
    // The gear type stays in unlockedGears and only its flag changes, which every holder of the
    // shared object sees. The null list below tells listeners that nothing new arrived.
    gearType->HiddenInShop = true;
    UnlockedGears.Invoke(unlockedGears, nullptr);
}
