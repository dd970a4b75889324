/*
 * Holds the working parts of the game state: starting values, small queries, consistency checks,
 * preparation for a save and repair after a load. A save is bracketed by PrepareToSave, which
 * moves neighbour outlines into dictionaryBounds, and AfterToSave, which moves them back. After a
 * load, ValidateLoaded fills in missing records, drops unusable entries and then rebuilds the
 * links from members and vehicles to their squads. The check and save steps catch standard
 * exceptions and log them, so such a failure does not reach the caller.
 */
#include "model/game/LevelData.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/config/GameConfig.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/people/Dispatcher.h"
#include "model/catalogue/EquipmentType.h"
#include "model/story/GenericObjective.h"
#include "model/story/mail/MailInstance.h"
#include "model/squads/FacilityInstance.h"
#include "model/statistics/IncidentStats.h"
#include "model/people/PersonDetails.h"
#include "model/story/ScriptedEvent.h"
#include "model/story/ScenarioConversations.h"
#include "model/story/ScenarioConversationsGenerationStrategy.h"
#include "model/squads/Squad.h"
#include "model/story/StoryModule.h"
#include "model/people/TeamMember.h"
#include "model/squads/VehicleInstance.h"
#include "model/duty/WeatherForecast.h"
#include "model/game/ModelServices.h"
#include "model/game/ModelSettings.h"
#include "model/game/SpawnedPois.h"

// Registered here, with the record itself: the field list in
// LevelDataReflect.cpp is linked in through them.
template const engine::TypeInfo* engine::typeOf<LevelData>();
CR_REGISTER(LevelData);
CR_REGISTER(LevelData::DevSettings);
CR_REGISTER(LevelData::CampaignData);

namespace {
// The local date and time in 100-nanosecond ticks since the start of year 1.
int64_t LocalTicksNow() {
    constexpr int64_t kSecondsFromYear1ToUnixEpoch = 62135596800LL;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The offset moves UTC to local wall-clock time; a zone two hours ahead adds 7200 seconds.
    const int64_t localSeconds = static_cast<int64_t>(now) + local.tm_gmtoff;
    // One second is 10,000,000 ticks, so the result has whole-second precision. Present-day values
    // are near 6.4e17, well inside int64_t.
    return (localSeconds + kSecondsFromYear1ToUnixEpoch) * 10000000LL;
}
}  // namespace

// The switch has no default, which lets a compiler warn when a new reason is not handled; a value
// outside the enumeration falls through to "unknown".
const char* ReasonName(ReputationInfo::Reason reason) {
    switch (reason) {
        case ReputationInfo::Reason::debug: return "debug";
        case ReputationInfo::Reason::ignoreCall: return "ignoreCall";
        case ReputationInfo::Reason::finishScene: return "finishScene";
        case ReputationInfo::Reason::army: return "army";
    }
    return "unknown";
}

// The settings are read once into s, so the values taken from them belong to the same moment. The
// availability record gets its own object, which lets ModifyMemberAvailability change this game
// without touching the settings.
LevelData::LevelData() : spawnedPois(std::make_shared<SpawnedPois>()) {
    const ModelSettings s = ModelSettings::Current();
    incidentTimesMin = s.incidentTimesMin;
    incidentTimesMax = s.incidentTimesMax;
    startDateTs = LocalTicksNow();
    distictNeighberCostMin = s.distictNeighberCostMinFake;
    distictNeighberCostMax = s.distictNeighberCostMaxFake;
    money = s.initialMoney;
    baseIncome = s.baseIncome;
    membersAvailability = std::make_shared<ShopTeamMembersAvailability>(s.membersAvailability);
    engine::Log::Info("<color=orange>Creating LevelData</color>");
}

// Copies are shallow: the lists are duplicated, but their shared pointers still lead to the same
// squads, members and records, so a change made to a squad through one copy shows in the other.
LevelData::LevelData(const LevelData&) = default;
LevelData::LevelData(LevelData&&) = default;
LevelData& LevelData::operator=(const LevelData&) = default;
LevelData& LevelData::operator=(LevelData&&) = default;
LevelData::~LevelData() = default;

// The value of are991CallsEnable counts only when the generator is made; changing it later does
// not rebuild the queue that is already held.
std::shared_ptr<ScenarioConversationsGenerationStrategy_AllCallsOnce> LevelData::GetCallGenerator() {
    if (!callGenerator)
        callGenerator = std::make_shared<ScenarioConversationsGenerationStrategy_AllCallsOnce>(
            ScenarioConversations::GetAllCallsIds(are991CallsEnable));
    return callGenerator;
}

std::vector<std::shared_ptr<PersonResource>> LevelData::ReserveMembers() const {
    return ModelServices().ReserveMembers(*this);
}

std::vector<std::shared_ptr<VehicleInstance>> LevelData::ReserveVehicles() const {
    return ModelServices().ReserveVehicles(*this);
}

std::vector<std::string> LevelData::GetStoryModulesIds() const {
    std::vector<std::string> ids;
    ids.reserve(storyModulesList.size());
    for (const auto& module : storyModulesList)
        if (module) ids.push_back(module->id);
    return ids;
}

// Null modules and modules in any other completion state add nothing to the sum.
int32_t LevelData::GetCallCount() const {
    int32_t count = 0;
    for (const auto& module : storyModulesList)
        if (module && module->completionState == CompletionState::IN_PROGRESS) count += module->GetCallCount();
    return count;
}

// The ranges join without gaps, so a duty number fits one stage at most: duty 7 belongs to stage 2
// and duty 8 to stage 3. Stage 1 has no lower limit, and a stage outside 1 to 5 agrees with
// nothing.
bool LevelData::StageAgreesWithDuty(int32_t stage, int32_t dutyNumber) {
    switch (stage) {
        case 1: return dutyNumber < 3;
        case 2: return dutyNumber >= 3 && dutyNumber <= 7;
        case 3: return dutyNumber >= 8 && dutyNumber <= 14;
        case 4: return dutyNumber >= 15 && dutyNumber <= 21;
        case 5: return dutyNumber >= 22 && dutyNumber <= 100000000;
        default: return false;
    }
}

// Squads are compared by pointer, so an equal copy of a squad does not count as being in the list.
// A member whose squad no longer exists locks to null and is treated as having none.
void LevelData::CheckItIsOk() const {
    try {
        for (const auto& member : members) {
            if (!member) continue;
            const auto squad = member->assignedSquad.lock();
            if (squad && std::find(squads.begin(), squads.end(), squad) == squads.end())
                engine::Log::Error(
                    "there exists teamMember that have squad witch one is not in squadsList How this is posible.");
        }
        // The map unit clears the squad's pointer when it is destroyed.
        for (const auto& squad : squads)
            if (squad && !squad->unit) engine::Log::Error("squad not have unit why this is error");
        // The stage rule is tied to campaign play; in other games the two numbers may differ
        // freely.
        if (campaignData && campaignData->isCampaignPlay && !StageAgreesWithDuty(stage, dutyNumber)) {
            engine::Log::Info("error stage and dutyNumber is not ok");
            engine::Log::Info("stage=" + std::to_string(stage));
            engine::Log::Info("dutyNumber=" + std::to_string(dutyNumber));
        }
    } catch (const std::exception& e) {
        engine::Log::Error("error durnig CheckItIsOk");
        engine::Log::Exception(e);
    }
}

// Matching items are collected first and erased afterwards, because erasing from gears inside the
// loop over it would invalidate the loop's iterators. An item counts as unworn when its assignedTo
// reference has expired.
void LevelData::DeleteEmptyGears() {
    try {
        std::vector<std::shared_ptr<GearInstance>> empty;
        for (const auto& gear : gears)
            if (gear && gear->assignedTo.expired() && gear->ofTypeId == "ge_empty") empty.push_back(gear);
        for (const auto& gear : empty) std::erase(gears, gear);
        engine::Log::Info("delet empty gears=" + std::to_string(empty.size()));
    } catch (const std::exception& e) {
        engine::Log::Error("try catch DeleteEmptyGears");
        engine::Log::Exception(e);
    }
}

// Gear cleanup and the consistency check run for each save. Holding outlines aside applies only
// when freeGameCitySugestionOsmId is set, and AfterToSave tests the same field, so it must not
// change between the two calls.
void LevelData::PrepareToSave() {
    DeleteEmptyGears();
    CheckItIsOk();
    if (!freeGameCitySugestionOsmId) return;
    try {
        engine::Log::Info("PrepareToSave");
        createShortsSaveWitchOutBounds = ModelSettings::Current().createShortsSaveWitchOutBounds;
        // Campaign play forces the short save even when the settings turn it off.
        if (!createShortsSaveWitchOutBounds && campaignData && campaignData->isCampaignPlay) {
            createShortsSaveWitchOutBounds = true;
            engine::Log::Info("overide createShortsSaveWitchOutBounds campane is in the build");
        }
        const std::vector<std::shared_ptr<DistrictBounds>> played =
            districtsData ? districtsData->Districts() : std::vector<std::shared_ptr<DistrictBounds>>{};
        const std::vector<std::shared_ptr<DistrictBounds>> neighbours =
            neighboursData ? neighboursData->Districts() : std::vector<std::shared_ptr<DistrictBounds>>{};
        engine::Log::Info("districtsDataAreasLength =" + std::to_string(played.size()));
        engine::Log::Info("neighboursDataAreasLength =" + std::to_string(neighbours.size()));
        if (!createShortsSaveWitchOutBounds || neighbours.empty()) return;
        for (const auto& record : neighbours) {
            // A district that is also among the played ones keeps its outline, since only unplayed
            // neighbours are shortened. The match is by record pointer, not by content.
            if (std::find(played.begin(), played.end(), record) != played.end()) {
                engine::Log::Info("not null bounds");
                continue;
            }
            // A record listed twice keeps the outline taken the first time.
            auto [held, added] = dictionaryBounds.try_emplace(record);
            // The exchange leaves the record's outline empty for the writer. Running it only for a
            // new entry also protects the held outline if PrepareToSave is called twice before
            // AfterToSave: the second pass would otherwise replace it with the empty one.
            if (added) held->second = std::exchange(record->bounds, {});
        }
    } catch (const std::exception& e) {
        engine::Log::Error("levelData PrepareToSave error");
        engine::Log::Exception(e);
    }
}

// Call this once the save is written, with the same neighboursData still in place. Only records
// with an empty outline are refilled, which passes over played districts and a record listed
// twice, as its first visit already restored it.
void LevelData::AfterToSave() {
    if (!freeGameCitySugestionOsmId) return;
    try {
        if (neighboursData) {
            for (const auto& record : neighboursData->Districts()) {
                if (!record->bounds.empty()) continue;
                auto held = dictionaryBounds.find(record);
                if (held != dictionaryBounds.end())
                    record->bounds = std::move(held->second);
                else
                    engine::Log::Error("shoud not hapend dictionaryBounds.ContainsKey(item)");
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error("levelData PrepareToSave error");
        engine::Log::Exception(e);
    }
    // Runs after a caught exception too, so no held outline carries over to the next save;
    // whatever was not put back by now is released.
    dictionaryBounds = {};
}

// The name is used to find a field of the availability record through reflection, and the range is
// written into that field. Both refusals throw to the handler below, which logs the message and
// returns normally.
void LevelData::ModifyMemberAvailability(const std::string& memberType, int32_t min, int32_t max) {
    static const char* const kKinds[] = {"police", "medic", "fire", "polSerg", "fireSerg",
                                         "doc",    "dog",   "robot", "dispatcher"};
    try {
        // Checked against the fixed list before the lookup, so another field of the record cannot
        // be reached by its name, and an unknown kind does not create a record.
        if (std::find(std::begin(kKinds), std::end(kKinds), memberType) == std::end(kKinds))
            throw std::invalid_argument("No member kind named '" + memberType + "'");
        if (!membersAvailability) membersAvailability = std::make_shared<ShopTeamMembersAvailability>();
        engine::ObjectRef record = engine::ObjectRef::Of(membersAvailability);
        const engine::FieldInfo* field = record.type()->FindField(memberType);
        if (!field) throw std::invalid_argument("No member kind named '" + memberType + "'");
        ConfigVector2Int range(min, max);
        field->Set(record, engine::Value(engine::ObjectRef::Of(&range)));
    } catch (const std::exception& e) {
        engine::Log::Info(e.what());
    }
}

// The order matters: missing records are created before they are used, and null duty statistics
// are removed before ValidateLoadedRecords dereferences them. Relinking comes last and works on
// the squads' own lists.
void LevelData::ValidateLoaded() {
    if (unitGroups.size() != kUnitGroupCount) {
        engine::Log::Warning("Saved control groups have " + std::to_string(unitGroups.size()) + " entries, not " +
                             std::to_string(kUnitGroupCount));
        // Extra groups are cut off the end and missing ones are added as null pointers.
        unitGroups.resize(kUnitGroupCount);
    }
    constexpr int64_t kUnsignedMax = 4294967295LL;
    const std::size_t thresholds = careerPointsVehiclesUsed.size();
    // Keeps 0 to 4294967295, the range of an unsigned 32-bit number; -1 and 4294967296 are both
    // dropped. Comparing sizes afterwards gives one warning however many were removed.
    std::erase_if(careerPointsVehiclesUsed, [](int64_t v) { return v < 0 || v > kUnsignedMax; });
    if (careerPointsVehiclesUsed.size() != thresholds)
        engine::Log::Warning("Saved career-point thresholds out of range were skipped");
    const std::size_t duties = dutiesStatistics.size();
    std::erase(dutiesStatistics, nullptr);
    if (dutiesStatistics.size() != duties) engine::Log::Warning("Saved empty duty statistics were skipped");
    if (!devSettings) devSettings = std::make_shared<DevSettings>();
    if (!campaignData) campaignData = std::make_shared<CampaignData>();
    if (!progressData) progressData = std::make_shared<ProgressData>();
    if (!spawnedPois) spawnedPois = std::make_shared<SpawnedPois>();
    for (const auto& districts : {districtsData, neighboursData})
        if (districts) districts->ValidateLoaded();
    spawnedPois->ValidateLoaded();
    ValidateLoadedRecords();
    // Members and vehicles point back at their squad without storing it; the
    // squads' lists are the stored truth, so the back-references are rebuilt
    // from them (otherwise every crew would land in the reserve after a load).
    for (const auto& squad : squads) {
        // A member or vehicle found in more than one squad ends up pointing at the last of them in
        // list order.
        if (!squad) continue;
        if (squad->vehicle) squad->vehicle->assignedSquad = squad;
        for (const auto& member : squad->members)
            if (member) member->assignedSquad = squad;
    }
}

namespace {
// Drops the empty entries of a stored list, with one warning naming it.
template <class T>
void DropEmpty(std::vector<std::shared_ptr<T>>& list, const char* name) {
    const std::size_t before = list.size();
    std::erase(list, nullptr);
    if (list.size() != before) engine::Log::Warning(std::string("Saved empty ") + name + " entries were skipped");
}

// Null counters go first so that the loop can dereference each one, and a missing info record is
// created before EnsureLines is called on it.
void ValidateDutyRecord(Statistics& duty) {
    DropEmpty(duty.incidentsStats, "incident counter");
    for (const auto& counter : duty.incidentsStats) {
        if (!counter->info) counter->info = std::make_shared<StatisticInfo>();
        counter->info->EnsureLines();
    }
}
}  // namespace

// Expects dutiesStatistics to hold no null entries, which ValidateLoaded arranges before calling
// it. The other lists used here are cleared of nulls before their entries are read.
void LevelData::ValidateLoadedRecords() {
    DropEmpty(mails, "mail");
    DropEmpty(deployedStations, "field station");
    DropEmpty(allObjectives, "objective");
    DropEmpty(eventQueue, "queued script");
    DropEmpty(storyModulesList, "story module");
    DropEmpty(currentStoryModulesList, "current story module");
    DropEmpty(notReloadableStoryModules, "not reloadable story module");
    // One series of the wrong length discards the whole forecast, because the series are read
    // together by step.
    if (weatherData) {
        const std::string series = weatherData->WrongSizedSeries();
        if (!series.empty()) {
            // A new forecast is made when the game holds none.
            engine::Log::Warning("Saved weather forecast refused: '" + series + "' does not have " +
                                 std::to_string(WeatherForecast::kSamples) + " samples");
            weatherData = nullptr;
        }
    }
    DropEmpty(FacilityInstances, "facility");
    // A facility stays only if its kind, its id and its places all pass. The predicate logs as it
    // rejects, so each dropped facility gets a warning of its own, unlike the single one from
    // DropEmpty.
    std::erase_if(FacilityInstances, [](const std::shared_ptr<FacilityInstance>& f) {
        if (FacilityInstance::IsKnownKind(f->facilitiesObjectType) && FacilityInstance::IsWellFormedId(f->Id) &&
            f->HasFinitePlaces())
            return false;
        engine::Log::Warning("Saved facility of unknown kind " +
                             std::to_string(static_cast<int32_t>(f->facilitiesObjectType)) + " or id '" + f->Id +
                             "', or with a place that is not a number, was skipped");
        return true;
    });
    DropEmpty(dispatchers, "dispatcher");
    for (const auto& dispatcher : dispatchers) dispatcher->ValidateLoaded();
    // There may be no active duty in the save, so a null here is accepted and left as it is.
    if (activeStatistics) ValidateDutyRecord(*activeStatistics);
    for (const auto& duty : dutiesStatistics) ValidateDutyRecord(*duty);
}
