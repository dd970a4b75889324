/*
 * Chooses the next incident and starts building it. The district generator prepares a popularity
 * table per district in UpdatePopularity, and each weather change reweighs those tables. A random
 * incident is then drawn in two stages, first a district by its weight and then a type by its
 * popularity within that district; a type that fails to build leaves that district's table and the
 * draw starts again. The simple generator has no districts and draws from the whole catalogue.
 * Init has to run before either generator can draw, and results come back through the shared
 * Response.
 */
#include "incidents/generation/IncidentGenerators.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "engine/log/Log.h"
#include "foundation/expressions/QuorvaneExpressions.h"
#include "foundation/random/RandomSource.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/generation/DutyConditions.h"
#include "incidents/generation/IncidentPopularities.h"
#include "incidents/catalogue/ParsedIncidentTags.h"
#include "mapdata/poi/POI.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

namespace {

// A district has a kind when it lists it and its point table holds points of
// it: every district lists ROAD, also one whose table has no road point, where
// a road incident could never be placed.
bool HasAll(const District& d, const IDistrictPOI* points, const std::vector<PoiType>& required) {
    // An empty requirement list is met by any district. Without a point table the district's own
    // list alone decides.
    return std::all_of(required.begin(), required.end(), [&d, points](PoiType t) {
        return std::find(d.existingPois.begin(), d.existingPois.end(), t) != d.existingPois.end() &&
               (!points || points->HasPoiOfType(t));
    });
}

bool HasAll(const District& d, const std::vector<PoiType>& required) { return HasAll(d, d.POI().get(), required); }

using Table = PerDistrictIncidentGenerator::Table;
// Where each incident id stands in a table (tables made from one another keep
// their order): an override finds its rows without comparing every id.
using RowsById = std::unordered_map<std::string_view, std::vector<std::size_t>>;

// The keys are views into the ids of the table's types, so the index must not outlive those types.
// Rows that repeat an id are collected under one key.
RowsById IndexRows(const Table& table) {
    RowsById rows;
    rows.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) rows[table[i].first->id].push_back(i);
    return rows;
}

// The type is shared but the record is copied, so a popularity changed in one table does not leak
// into the table it was made from.
Table CopyRows(const Table& table) {
    Table copy;
    copy.reserve(table.size());
    for (const auto& [type, record] : table) copy.emplace_back(type, record->Copy());
    return copy;
}

// Sets base popularities outright. An id without a row is skipped, a negative value becomes 0, and
// when an id is listed twice the later entry wins.
Table OverridePopularities(const std::vector<IncidentPopularityOverride>& incidents, const Table& defaults,
                           const RowsById& rows) {
    Table copy = CopyRows(defaults);
    for (const IncidentPopularityOverride& o : incidents)
        if (auto it = rows.find(o.id); it != rows.end())
            for (std::size_t i : it->second) copy[i].second->SetBasePopularity(std::max(0.0f, o.popularity));
    return copy;
}

// Scales base popularities instead of replacing them. Ids listed in `ignore` keep their value, and
// repeated entries for one id build on each other: 10 with multipliers 2 and 1.5 ends at 30.
Table MultiplyByDistrictType(const std::vector<const DistrictTypeMultiplier*>& incidents,
                             const std::string& districtType, const Table& defaults,
                             const std::vector<IncidentPopularityOverride>& ignore, const RowsById& rows) {
    Table copy = CopyRows(defaults);
    for (const DistrictTypeMultiplier* entry : incidents) {
        if (std::any_of(ignore.begin(), ignore.end(), [&](const auto& o) { return o.id == entry->incidentId; }))
            continue;
        auto it = rows.find(entry->incidentId);
        if (it == rows.end()) continue;
        for (std::size_t i : it->second) {
            IncidentPopularities& record = *copy[i].second;
            record.SetBasePopularity(std::max(0.0f, record.BasePopularity() * entry->GetMultiplier(districtType)));
        }
    }
    return copy;
}

std::string DistrictLabel(const District* d) { return d ? d->DistrictName() : std::string("(gone)"); }

}  // namespace


// ---- district tables ----

PerDistrictIncidentGenerator::DistrictProbabilities::DistrictProbabilities(::District* district, Table probabilities,
                                                                           float totalArea)
    : District(district), Probabilities(std::move(probabilities)), TotalArea(totalArea) {
    // The area must be known before Recalculate, which weighs the district by its share of the
    // total.
    if (district) Area = DistrictIncidentArea(*district);
    Recalculate();
}

// Brings the weight, both draw lists and both sums in line with the records, so it has to follow
// any change to Probabilities. The weight counts both lists: popularities adding up to 30 in a
// district with 2 of 10 area units give 6.
void PerDistrictIncidentGenerator::DistrictProbabilities::Recalculate() {
    float sum = 0;
    for (const auto& [type, record] : Probabilities) sum += record->RecalculatedPopularity();
    // No incident area anywhere: no district can be weighed (and none drawn).
    DistritctWeight = TotalArea > 0 ? sum * (Area / TotalArea) : 0.0f;
    IncidentTypes.clear();
    ZombieIncidents.clear();
    PopularitiesSum = 0;
    ZombieSum = 0;
    for (const auto& [type, record] : Probabilities) {
        const float p = record->RecalculatedPopularity();
        // The split is by lastDuty: below 1 goes to the ordinary list, the rest to the zombie
        // list. Each list has its own sum because a type draw works on one of them.
        if (type->lastDuty < 1) {
            IncidentTypes.emplace_back(type->id, p);
            PopularitiesSum += p;
        } else {
            ZombieIncidents.emplace_back(type->id, p);
            ZombieSum += p;
        }
    }
}

void PerDistrictIncidentGenerator::DistrictProbabilities::ApplyDutyConditions(
    const std::map<IncidentTagType, float>& modifiers) {
    // Types without parsed tags are unaffected by weather and keep their record as it is.
    for (const auto& [type, record] : Probabilities)
        if (type->parsedTags) type->parsedTags->RecalculatePopularity(modifiers, *record);
    Recalculate();
}

// Drops each row with this id but leaves the weight, lists and sums stale; the caller must
// recalculate.
void PerDistrictIncidentGenerator::DistrictProbabilities::RemoveIncidentNoRecalc(const std::string& id) {
    std::erase_if(Probabilities, [&id](const auto& entry) { return entry.first->id == id; });
}

void PerDistrictIncidentGenerator::DistrictProbabilities::RemoveIncident(const std::string& id) {
    const std::size_t before = Probabilities.size();
    RemoveIncidentNoRecalc(id);
    // An unchanged size means the id was not in the table, so nothing needs weighing again.
    if (Probabilities.size() != before) Recalculate();
}

// ---- the generator ----

SeamFn<std::vector<DistrictTypeMultiplier>()>& PerDistrictIncidentGenerator::DistrictTypesSource() {
    // Created on first use and shared by all generators.
    static SeamFn<std::vector<DistrictTypeMultiplier>()> source{"PerDistrictIncidentGenerator::DistrictTypesSource"};
    return source;
}

PerDistrictIncidentGenerator::PerDistrictIncidentGenerator()
    : exp(std::make_shared<QuorvaneExpressions>()),
      districtIncidentData([](const DistrictPtr& d) { return std::abs(d->DistritctWeight); }),
      engine_(std::make_shared<std::mt19937_64>()) {
    // The lambda is copied into the type generator and could outlive this object. A weak pointer
    // lets such a copy return 0 instead of touching a destroyed engine.
    std::weak_ptr<std::mt19937_64> weak = engine_;
    rng = [weak] {
        auto e = weak.lock();
        return e ? std::uniform_real_distribution<double>(0.0, 1.0)(*e) : 0.0;
    };
}

PerDistrictIncidentGenerator::~PerDistrictIncidentGenerator() = default;

float PerDistrictIncidentGenerator::DistrictIncidentArea(const ::District& district) {
    return district.DistrictIncidentArea();
}

// Stores the inputs, builds the tables from them and then starts listening for weather changes.
// Null districts are dropped here; ones destroyed later are skipped through their handles.
void PerDistrictIncidentGenerator::Init(std::vector<::District*> list, std::shared_ptr<::IncidentTypes> types,
                                        std::vector<CountryIncidents> countries, engine::Value func,
                                        std::shared_ptr<DutyConditions> conditions,
                                        std::optional<std::vector<DistrictTypeMultiplier>> customDistrictTypes) {
    districts.clear();
    for (::District* d : list)
        if (d) districts.emplace_back(d);
    incidentTypes = std::move(types);
    countryIncidents = std::move(countries);
    cityFunc = std::move(func);
    dutyConditions = std::move(conditions);
    // A list passed in wins over the shared source, even when it is empty. With neither, the
    // multipliers already held stay in use.
    if (customDistrictTypes)
        incidentsWithDistrictTypesMultiplier = std::move(*customDistrictTypes);
    else if (DistrictTypesSource())
        incidentsWithDistrictTypesMultiplier = DistrictTypesSource()();
    // Has to come after the assignments above, since it reads the districts, catalogue, countries
    // and multipliers.
    UpdatePopularity();
    // The callback captures this object, so the subscription is kept as a member and must not
    // outlast it; Deinit replaces it with an empty one.
    weatherTime_ = LevelDataHelper::WeatherTimeChanged.Subscribe([this](int32_t time) { UpdateWeatherTime(time); });
    const int32_t seed = DevSection<IncidentsConfig>().seed;
    // A configured seed makes the sequence of `rng` repeatable; 0 takes the clock instead.
    engine_->seed(seed != 0 ? static_cast<std::uint64_t>(seed)
                            : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    auto weighted = std::make_shared<WeightedIncidentGenerator>(rng);
    // The distinct generator wraps the weighted one: the inner draws by popularity, the outer
    // redraws when the last id comes up again.
    innerGenerator = std::make_shared<DistinctIncidentGenerator>(weighted);
}

void PerDistrictIncidentGenerator::Deinit() { weatherTime_ = engine::Subscription(); }

PerDistrictIncidentGenerator::Table PerDistrictIncidentGenerator::makeOverride(
    const std::vector<IncidentPopularityOverride>& incidents, const Table& defaults) {
    return OverridePopularities(incidents, defaults, IndexRows(defaults));
}

PerDistrictIncidentGenerator::Table PerDistrictIncidentGenerator::makeOverride(
    const std::vector<DistrictTypeMultiplier>& incidents, const std::string& districtType, const Table& defaults,
    const std::vector<IncidentPopularityOverride>& ignore) {
    // Pointers into the caller's list, used just until this call returns.
    std::vector<const DistrictTypeMultiplier*> entries;
    entries.reserve(incidents.size());
    for (const DistrictTypeMultiplier& entry : incidents) entries.push_back(&entry);
    return MultiplyByDistrictType(entries, districtType, defaults, ignore, IndexRows(defaults));
}

// Returns one list of places per type, in the order of `list`. The cache holds the types
// themselves and compares them by identity, so a new type cannot be mistaken for an old one. The
// reference is good until a different list is passed.
const std::vector<std::vector<PoiType>>& PerDistrictIncidentGenerator::RequiredPlaces(
    const std::vector<std::shared_ptr<IncidentType>>& list) {
    // A catalogue's types keep their scenes: their places are read from the
    // scenes' names once, not on every update.
    const bool same = requiredOf_.size() == list.size() &&
                      std::equal(list.begin(), list.end(), requiredOf_.begin(),
                                 [](const auto& type, const auto& cached) { return type == cached; });
    if (!same) {
        requiredOf_ = list;
        required_.clear();
        required_.reserve(list.size());
        for (const auto& type : list) required_.push_back(type->GetPOIRequired());
    }
    return required_;
}

// Rebuilds all district tables from the catalogue's own popularities. Types that were removed
// after a failed build are therefore back in the draw afterwards.
void PerDistrictIncidentGenerator::UpdatePopularity() {
    districtIncidentData = WeightedSet<DistrictPtr>([](const DistrictPtr& d) { return std::abs(d->DistritctWeight); });
    float totalArea = 0;
    // Summed over all living districts first, because each table needs the total to work out its
    // district's share.
    for (const auto& h : districts)
        if (const ::District* d = h.Get()) totalArea += DistrictIncidentArea(*d);
    std::vector<std::shared_ptr<IncidentType>> list = incidentTypes ? incidentTypes->GetIncidentTypes()
                                                                    : std::vector<std::shared_ptr<IncidentType>>{};
    engine::Log::Info("UpdatePopularity incidentTypesList.Count=" + std::to_string(list.size()));
    const std::vector<std::vector<PoiType>>& required = RequiredPlaces(list);
    Table defaults;
    defaults.reserve(list.size());
    for (const auto& type : list)
        defaults.emplace_back(type, std::make_shared<IncidentPopularities>(type->popularity, type));
    // Every table below is made from `defaults` row by row, so one index of
    // its ids serves them all.
    const RowsById rows = IndexRows(defaults);
    // The index has one key per different id, so equal sizes mean that no id occurs twice. The
    // removal below relies on this.
    const bool idsUnique = rows.size() == defaults.size();
    // One table per country, made once and then shared as the starting point of all its districts.
    std::map<std::string, Table> countryTables;
    for (const CountryIncidents& c : countryIncidents)
        countryTables[c.isoCode] = OverridePopularities(c.incidents, defaults, rows);

    const std::vector<IncidentPopularityOverride> noIgnore;
    std::vector<const DistrictTypeMultiplier*> applying;
    std::vector<char> lacks;
    for (const auto& handle : districts) {
        ::District* district = handle.Get();
        if (!district) continue;
        const Table* table = &defaults;
        const std::vector<IncidentPopularityOverride>* ignore = &noIgnore;
        // A district without bounds has an empty country code here.
        const std::string iso = district->DistrictBounds ? district->DistrictBounds->isoCode : std::string();
        if (auto it = countryTables.find(iso); it != countryTables.end()) {
            table = &it->second;
            // Popularities set by the country are final as far as district types go: their ids are
            // passed on as the ones the multipliers must ignore.
            auto entry = std::find_if(countryIncidents.begin(), countryIncidents.end(),
                                      [&iso](const CountryIncidents& c) { return c.isoCode == iso; });
            if (entry != countryIncidents.end())
                ignore = &entry->incidents;
            else
                engine::Log::Error("districtTypeIgnore error: no country entry " + iso);
        }
        const std::string typeId = district->DistrictBounds ? district->DistrictBounds->DistrictTypeID() : "mixed";
        // Multipliers of 0 or less are left out, which means the popularity stays as it was
        // instead of dropping to 0.
        applying.clear();
        for (const auto& m : incidentsWithDistrictTypesMultiplier)
            if (m.GetMultiplier(typeId) > 0) applying.push_back(&m);
        // The order decides who wins: country values first, then the type multiplier, then the
        // district's own values. A default of 10 with multiplier 1.5 becomes 15, and a district
        // value of 4 then replaces it with 4, unmultiplied.
        Table own = MultiplyByDistrictType(applying, typeId, *table, *ignore, rows);
        if (district->DistrictBounds && !district->DistrictBounds->popularities.empty())
            own = OverridePopularities(district->DistrictBounds->popularities, own, rows);
        // Types whose places the district lacks leave its table in one pass,
        // before the table is weighed once. The table's rows are the list's.
        const std::shared_ptr<IDistrictPOI> points = district->POI();
        // One flag per type, at the same index as its row in `own`.
        lacks.assign(list.size(), 0);
        bool anyLacking = false;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!HasAll(*district, points.get(), required[i])) {
                lacks[i] = 1;
                anyLacking = true;
            }
        if (anyLacking && idsUnique) {
            std::size_t row = 0;
            // The counter walks along with the rows, so the flags must be in table order. It is
            // captured by reference so that copies of the predicate share one position.
            std::erase_if(own, [&lacks, &row](const auto&) { return lacks[row++] != 0; });
        } else if (anyLacking) {
            // With repeated ids the removal goes by id: one type lacking its places takes out all
            // rows that share its id.
            std::unordered_set<std::string_view> lacking;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (lacks[i]) lacking.insert(list[i]->id);
            std::erase_if(own, [&lacking](const auto& entry) { return lacking.count(entry.first->id) > 0; });
        }
        districtIncidentData.Add(std::make_shared<DistrictProbabilities>(district, std::move(own), totalArea));
    }
}

// The time serves as the index of the forecast step. A step outside the forecast still reweighs
// the tables, with no conditions in force.
void PerDistrictIncidentGenerator::UpdateWeatherTime(int time) {
    if (!dutyConditions) return;
    const auto& modifiers = dutyConditions->GetModifiers(time);
    for (const DistrictPtr& d : districtIncidentData.Elements()) d->ApplyDutyConditions(modifiers);
}

// Being listed is enough: a type whose popularity is 0 still counts, although a weighted draw
// would not pick it.
bool PerDistrictIncidentGenerator::CanSpawnIncident(const std::string& id) {
    auto has = [&id](const Weights& w) {
        return std::any_of(w.begin(), w.end(), [&id](const auto& e) { return e.first == id; });
    };
    for (const DistrictPtr& d : districtIncidentData.Elements())
        if (has(d->IncidentTypes)) return true;
    for (const DistrictPtr& d : districtIncidentData.Elements())
        if (has(d->ZombieIncidents)) return true;
    return false;
}

engine::Routine PerDistrictIncidentGenerator::NewRandomIncident(std::shared_ptr<Response> resultInstance) {
    return GetNewIncidentInstance(std::move(resultInstance));
}

engine::Routine PerDistrictIncidentGenerator::GetNewIncidentInstance(std::shared_ptr<Response> resultInstance) {
    // The set is shared, not copied: a failed type leaves the drawn district's own table.
    std::shared_ptr<WeightedSet<DistrictPtr>> set(std::shared_ptr<void>(), &districtIncidentData);
    // The aliasing pointer owns nothing, so the member set is not deleted with it. In return the
    // generator must outlive the routine.
    return RandomIncidentOver(std::move(set), std::move(resultInstance));
}

// Draws until a build succeeds or nothing is left to draw. Each failure removes the drawn id from
// its district, so the same pair is not tried again while these tables stand.
engine::Routine PerDistrictIncidentGenerator::RandomIncidentOver(std::shared_ptr<WeightedSet<DistrictPtr>> set,
                                                                 std::shared_ptr<Response> result) {
    for (;;) {
        // Cleared each round, so that a failed response from the previous one is not taken for
        // this round's result.
        if (result) result->responseObject = nullptr;
        const float total = set->PartialSums().empty() ? 0.0f : set->PartialSums().back();
        // Written as a negation so that a total that is not a number ends the routine too.
        if (set->Count() == 0 || !(total > 0)) {
            engine::Log::Warning("No district can draw an incident: no incident area or no popularity");
            co_return;
        }
        // The shared pointer keeps this table alive across the yields, even if UpdatePopularity
        // replaces the set in the meantime.
        DistrictPtr district = set->RandomElement();
        if (!district) co_return;
        co_yield nullptr;
        std::optional<std::string> id = innerGenerator->GetNewIncidentType(*district);
        if (!id) {
            // Nothing to remove, so a retry could never succeed.
            engine::Log::Warning("No incident type to draw in district " + DistrictLabel(district->District.Get()));
            co_return;
        }
        co_yield NewIncidentByIdInDistrict(*id, district->District.Get(), true, result, nullptr);
        // Success needs a response that is both set and not failed; anything else leads to the
        // removal and another round.
        if (result && result->responseObject && !result->responseObject->Failed()) co_return;
        engine::Log::Info("Failed to create incident: " + *id + ", removing and spawning next one...");
        district->RemoveIncident(*id);
    }
}

// Builds one incident of a known type. A type handed in is used directly, otherwise the id is
// looked up in the catalogue. The id is taken by value because the routine still needs it after
// being suspended.
engine::Routine PerDistrictIncidentGenerator::NewIncidentByIdInDistrict(std::string id, ::District* district,
                                                                        bool breakOnFail,
                                                                        std::shared_ptr<Response> resultInstance,
                                                                        std::shared_ptr<IncidentType> incidentType) {
    // The district could be destroyed while the routine is suspended; the handle then yields null
    // where a raw pointer would dangle.
    engine::Handle<::District> target(district);
    co_yield nullptr;
    std::shared_ptr<IncidentType> type = incidentType;
    if (!type && incidentTypes) {
        auto it = incidentTypes->incidentTypes.find(id);
        if (it != incidentTypes->incidentTypes.end()) type = it->second;
    }
    if (!type) {
        engine::Log::Warning(fmt::format("No incident with type {0}", id));
        co_return;
    }
    co_yield nullptr;
    std::weak_ptr<::CityArea> city = cityArea;
    // The generator's own city is preferred, and the manager's stands in when that one is gone or
    // was not set.
    if (city.expired())
        if (GameManager* manager = GameManager::instance()) city = manager->cityArea;
    IncidentInstance::Builder builder(type, exp);
    builder.SetDistrict(target.Get()).SetCityArea(city).SetFuncLibrary(cityFunc).SetLocationProvider(LocationProvider);
    co_yield builder.Build(resultInstance, breakOnFail);
}

// Draws a district by weight among those able to hold this type and makes a single attempt there.
// An unknown id or a lack of districts ends the routine with the response untouched.
engine::Routine PerDistrictIncidentGenerator::NewIncidentByID(std::string id, std::shared_ptr<Response> resultInstance) {
    std::shared_ptr<IncidentType> type;
    if (incidentTypes) {
        auto it = incidentTypes->incidentTypes.find(id);
        if (it != incidentTypes->incidentTypes.end()) type = it->second;
    }
    if (!type) {
        engine::Log::Warning(fmt::format("No incident with type {0}", id));
        co_return;
    }
    const std::vector<PoiType> required = type->GetPOIRequired();
    WeightedSet<DistrictPtr> candidates([](const DistrictPtr& d) { return std::abs(d->DistritctWeight); });
    // The places are checked again at the time of the request, so districts that are gone or have
    // lost a needed place drop out. The tables themselves are shared with the main set, not
    // copied.
    for (const DistrictPtr& d : districtIncidentData.Elements())
        if (const ::District* district = d->District.Get(); district && HasAll(*district, required)) candidates.Add(d);
    if (candidates.Count() == 0) co_return;
    DistrictPtr chosen = candidates.RandomElement();
    // The type is already known, so passing it spares a second lookup.
    co_yield NewIncidentByIdInDistrict(id, chosen->District.Get(), true, resultInstance, type);
    if (resultInstance && (!resultInstance->responseObject || resultInstance->responseObject->Failed())) {
        engine::Log::Warning(fmt::format("Failed to create incident '{0}'", id));
        // Callers get either a working incident or null, not a failed one.
        resultInstance->responseObject = nullptr;
    }
}

// ---- type draws ----

std::optional<std::string> WeightedIncidentGenerator::GetNewIncidentType(
    const PerDistrictIncidentGenerator::DistrictProbabilities& district) {
    const PerDistrictIncidentGenerator::Weights* candidates = &district.IncidentTypes;
    double total = district.PopularitiesSum;
    float ratio = 0;
    // A ratio function, when set, takes precedence over the ratio stored in the game. With
    // neither, the ratio stays 0 and the ordinary list is used.
    if (infectedsRatio) {
        ratio = infectedsRatio();
    } else if (auto game = LevelDataHelper::GetLevelData()) {
        ratio = game->infectedsRatio;
    }
    // The ratio is the chance of switching lists: 0.25 switches in about one draw out of four. An
    // empty or weightless zombie list leaves the ordinary one in place, and no random number is
    // spent on the choice.
    if (ratio > 0 && district.ZombieSum > 0 && rng() < ratio) {
        candidates = &district.ZombieIncidents;
        total = district.ZombieSum;
    }
    if (total < 0) {
        engine::Log::Error("district.PopularitiesSum < 0 shoud not be PerDistrictIncidentGenerator");
        total = 1;
    }
    // Walks the list, taking off each weight passed. With weights 2 and 3 and r = 3.5, the first
    // is passed, 1.5 remains, and 1.5 < 3 picks the second. A weight of 0 is not picked.
    double r = rng() * total;
    for (const auto& [id, weight] : *candidates) {
        if (r < weight) return id;
        r -= weight;
    }
    // Reached when the list is empty or holds no weight, and possibly through rounding at the very
    // end of the range.
    return std::nullopt;
}

std::optional<std::string> DistinctIncidentGenerator::GetNewIncidentType(
    const PerDistrictIncidentGenerator::DistrictProbabilities& district) {
    std::optional<std::string> id;
    // Redraws while the previous id comes up again, up to kMaxDraws times. The last draw is then
    // accepted even if it repeats, so a district with a single type can still produce incidents.
    for (int i = 0; i < kMaxDraws; ++i) {
        id = baseGenerator->GetNewIncidentType(district);
        if (id != lastId) break;
    }
    // Remembered across districts, so the same type is also avoided when the next draw is for
    // another district.
    lastId = id;
    return id;
}

// ---- the simple generator ----

void SimpleIncidentsGenerator::Init(engine::Value cityData, std::weak_ptr<::CityArea> area,
                                    std::shared_ptr<::IncidentTypes> types) {
    exp = std::make_shared<QuorvaneExpressions>();
    cityFunc = std::move(cityData);
    cityArea = std::move(area);
    incidentTypes = std::move(types);
    // The wait is drawn at random between the two limits.
    timeToNextGeneration = GameRandom::Shared().Range(minTimeToNextGeneration, maxTimeToNextGeneration);
    UpdatePopularity();
}

// DrawType scales its random number by this sum, so it has to be refreshed whenever the catalogue
// or a popularity changes.
void SimpleIncidentsGenerator::UpdatePopularity() {
    popularitySum = 0;
    if (incidentTypes)
        for (const auto& type : incidentTypes->GetIncidentTypes()) popularitySum += type->popularity;
}

// The same subtracting walk as in the weighted generator, over the whole catalogue. Null means no
// catalogue, no positive sum, or a walk that ran off the end.
std::shared_ptr<IncidentType> SimpleIncidentsGenerator::DrawType() const {
    if (!incidentTypes || !(popularitySum > 0)) return nullptr;
    float v = GameRandom::Shared().Value() * popularitySum;
    for (const auto& type : incidentTypes->GetIncidentTypes()) {
        if (v < type->popularity) return type;
        v -= type->popularity;
    }
    return nullptr;
}

engine::Routine SimpleIncidentsGenerator::NewRandomIncident(std::shared_ptr<Response> resultInstance) {
    // A positive sum can still give an empty draw through rounding, hence up to 100 repeats after
    // the first.
    std::shared_ptr<IncidentType> type = DrawType();
    // With every popularity 0 no draw can succeed: end instead of drawing for ever.
    for (int attempt = 0; !type && attempt < 100 && popularitySum > 0; ++attempt) type = DrawType();
    if (!type) {
        engine::Log::Warning("No incident type can be drawn: every popularity is 0");
        co_return;
    }
    IncidentInstance::Builder builder(type, exp);
    builder.SetFuncLibrary(cityFunc);
    co_yield builder.Build(resultInstance, false);
}

// An unknown id ends the routine without a log entry and leaves the response as it was.
engine::Routine SimpleIncidentsGenerator::NewIncidentByID(std::string id, std::shared_ptr<Response> resultInstance) {
    std::shared_ptr<IncidentType> type;
    if (incidentTypes) {
        auto it = incidentTypes->incidentTypes.find(id);
        if (it != incidentTypes->incidentTypes.end()) type = it->second;
    }
    if (!type) co_return;
    IncidentInstance::Builder builder(type, exp);
    builder.SetFuncLibrary(cityFunc);
    co_yield builder.Build(resultInstance, false);
}

// Presence in the catalogue is enough; the popularity is not looked at.
bool SimpleIncidentsGenerator::CanSpawnIncident(const std::string& id) {
    return incidentTypes && incidentTypes->incidentTypes.count(id) > 0;
}
