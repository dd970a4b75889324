#pragma once
// Which incident type a duty brings next and where: a district drawn by its
// incident popularity times its share of the city's incident area, then a
// type within it by its recalculated popularity (infection content drawn
// apart with the game's infected ratio), never the same type twice in a row
// when another can come. The generator then builds the live incident.
#include "city/districttypes/DistrictTypeListData.h"
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/reflect/Value.h"
#include "engine/core/Seam.h"
#include "foundation/collections/WeightedSet.h"
#include "incidents/live/IncidentInstance.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/poi/PoiType.h"
#include "model/catalogue/PoiType.h"

class CityArea;
class District;
class DutyConditions;
class ILocationProvider;
class IncidentPopularities;
class IncidentType;
class IncidentTypes;
class QuorvaneExpressions;

class IIncidentGenerator {
public:
    using Response = IncidentInstance::Response;
    virtual ~IIncidentGenerator() = default;
    virtual engine::Routine NewRandomIncident(std::shared_ptr<Response> resultInstance) = 0;
    virtual engine::Routine NewIncidentByID(std::string id, std::shared_ptr<Response> resultInstance) = 0;
    virtual void UpdatePopularity() = 0;
    virtual void Deinit() = 0;
    virtual bool CanSpawnIncident(const std::string& id) = 0;
};

// One incident type's multiplier per district type.
// The district-type multipliers of one incident type (the packaged
// "districtTypes.xml" rows).
using DistrictTypeMultiplier = IncidentWithDistrictTypesMultiplier;

class PerDistrictIncidentGenerator;

class IDistrictIncidentGenerator;

class PerDistrictIncidentGenerator : public IIncidentGenerator {
public:
    using Table = std::vector<std::pair<std::shared_ptr<IncidentType>, std::shared_ptr<IncidentPopularities>>>;
    using Weights = std::vector<std::pair<std::string, float>>;

    class DistrictProbabilities {
    public:
        DistrictProbabilities(::District* district, Table probabilities, float totalArea);
        void Recalculate();
        void ApplyDutyConditions(const std::map<IncidentTagType, float>& modifiers);
        void RemoveIncident(const std::string& id);
        void RemoveIncidentNoRecalc(const std::string& id);

        float DistritctWeight = 0;
        engine::Handle<::District> District;
        Weights IncidentTypes;
        Weights ZombieIncidents;
        float PopularitiesSum = 0;
        float ZombieSum = 0;
        Table Probabilities;
        float TotalArea = 0;
        float Area = 0;  // the district's incident area when the table was made
    };
    using DistrictPtr = std::shared_ptr<DistrictProbabilities>;

    // Where the district-type multipliers come from when Init is given none;
    // none until the district-types list is installed.
    static SeamFn<std::vector<DistrictTypeMultiplier>()>& DistrictTypesSource();

    PerDistrictIncidentGenerator();
    ~PerDistrictIncidentGenerator() override;

    void Init(std::vector<::District*> districts, std::shared_ptr<::IncidentTypes> incidentTypes,
              std::vector<CountryIncidents> countryIncidents, engine::Value cityFunc,
              std::shared_ptr<DutyConditions> dutyConditions,
              std::optional<std::vector<DistrictTypeMultiplier>> customDistrictTypes = std::nullopt);
    void Deinit() override;
    void UpdatePopularity() override;
    void UpdateWeatherTime(int time);

    engine::Routine NewRandomIncident(std::shared_ptr<Response> resultInstance) override;
    engine::Routine GetNewIncidentInstance(std::shared_ptr<Response> resultInstance);
    engine::Routine NewIncidentByID(std::string id, std::shared_ptr<Response> resultInstance) override;
    engine::Routine NewIncidentByIdInDistrict(std::string id, ::District* district, bool breakOnFail,
                                              std::shared_ptr<Response> resultInstance,
                                              std::shared_ptr<IncidentType> incidentType);
    bool CanSpawnIncident(const std::string& id) override;

    static Table makeOverride(const std::vector<IncidentPopularityOverride>& incidents, const Table& defaults);
    static Table makeOverride(const std::vector<DistrictTypeMultiplier>& incidents, const std::string& districtType,
                              const Table& defaults, const std::vector<IncidentPopularityOverride>& ignore);
    // A district's incident area: its roads; a water district's incident weight.
    static float DistrictIncidentArea(const ::District& district);

    std::shared_ptr<QuorvaneExpressions> exp;
    std::vector<engine::Handle<::District>> districts;
    std::shared_ptr<::IncidentTypes> incidentTypes;
    std::vector<CountryIncidents> countryIncidents;
    std::shared_ptr<DutyConditions> dutyConditions;
    engine::Value cityFunc;
    std::vector<DistrictTypeMultiplier> incidentsWithDistrictTypesMultiplier;
    WeightedSet<DistrictPtr> districtIncidentData;
    std::shared_ptr<ILocationProvider> LocationProvider;
    // The city the incidents are built in; the duty's city when unset.
    std::weak_ptr<::CityArea> cityArea;
    std::function<double()> rng;
    std::shared_ptr<IDistrictIncidentGenerator> innerGenerator;

private:
    engine::Routine RandomIncidentOver(std::shared_ptr<WeightedSet<DistrictPtr>> set, std::shared_ptr<Response> result);
    // The places each listed type requires, read again only for another list.
    const std::vector<std::vector<PoiType>>& RequiredPlaces(const std::vector<std::shared_ptr<IncidentType>>& list);
    std::shared_ptr<std::mt19937_64> engine_;
    engine::Subscription weatherTime_;
    std::vector<std::shared_ptr<IncidentType>> requiredOf_;
    std::vector<std::vector<PoiType>> required_;
};

class IDistrictIncidentGenerator {
public:
    virtual ~IDistrictIncidentGenerator() = default;
    // None when nothing can be drawn.
    virtual std::optional<std::string> GetNewIncidentType(const PerDistrictIncidentGenerator::DistrictProbabilities& district) = 0;
};

class WeightedIncidentGenerator : public IDistrictIncidentGenerator {
public:
    explicit WeightedIncidentGenerator(std::function<double()> rng) : rng(std::move(rng)) {}
    std::optional<std::string> GetNewIncidentType(const PerDistrictIncidentGenerator::DistrictProbabilities& district) override;
    // The game's share of infection incidents (tests set it); the game state's by default.
    std::function<float()> infectedsRatio;
    std::function<double()> rng;
};

class DistinctIncidentGenerator : public IDistrictIncidentGenerator {
public:
    static constexpr int kMaxDraws = 10;
    explicit DistinctIncidentGenerator(std::shared_ptr<IDistrictIncidentGenerator> base) : baseGenerator(std::move(base)) {}
    std::optional<std::string> GetNewIncidentType(const PerDistrictIncidentGenerator::DistrictProbabilities& district) override;

    std::optional<std::string> lastId;
    std::shared_ptr<IDistrictIncidentGenerator> baseGenerator;
};

// Draws over the whole catalogue without districts (not used by the duty).
class SimpleIncidentsGenerator : public IIncidentGenerator {
public:
    void Init(engine::Value cityData, std::weak_ptr<::CityArea> cityArea, std::shared_ptr<::IncidentTypes> incidentTypes);
    engine::Routine NewRandomIncident(std::shared_ptr<Response> resultInstance) override;
    engine::Routine NewIncidentByID(std::string id, std::shared_ptr<Response> resultInstance) override;
    void UpdatePopularity() override;
    void Deinit() override {}
    bool CanSpawnIncident(const std::string& id) override;
    // None when every popularity is 0 (or the catalogue is empty).
    std::shared_ptr<IncidentType> DrawType() const;

    float popularitySum = 0;
    std::shared_ptr<QuorvaneExpressions> exp;
    engine::Value cityFunc;
    std::weak_ptr<::CityArea> cityArea;
    std::shared_ptr<::IncidentTypes> incidentTypes;
    float timeToNextGeneration = 5;
    float minTimeToNextGeneration = 3;
    float maxTimeToNextGeneration = 7;
};
