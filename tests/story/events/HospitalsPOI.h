/*
 * Builds a small city whose hospitals sit in plain lists, so a test can read from them what an
 * event closed or reopened. MakeHospitalCity gives each district a provider and returns the same
 * providers to the test, so a hospital taken or added through a district shows up in the test's
 * copy at once. Only hospitals are kept this way; lookups of a single point of another type go to
 * the base fake.
 */
#pragma once
// A district's provider with a list of hospitals that can be taken and given
// back, for the events that close or evacuate hospitals.
#include <algorithm>
#include <memory>
#include <vector>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "foundation/maths/Polygon.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/poi/IObjectOnMap.h"
#include "tests/incidents/IncidentsTestSupport.h"

namespace storytest {

class Point : public IObjectOnMap {
public:
    explicit Point(engine::Vector3 p) : point(p) {}
    engine::Vector3 GetPoint() override { return point; }
    engine::Vector3 point;
};

// A district's provider with a list of hospitals that can be taken and given back.
class HospitalsPOI : public incidentstest::FakeDistrictPOI {
public:
    HospitalsPOI(engine::Vector3 at, int count) : FakeDistrictPOI({PoiType::ROAD, PoiType::BUILDING, PoiType::SCHOOL}, at) {
        for (int i = 0; i < count; ++i)
            hospitals.push_back(std::make_shared<Point>(engine::Vector3{at.x + static_cast<float>(i), 0, at.z}));
        // A provider made with a count of 0 does not list hospitals among its kinds.
        if (count > 0) kinds.insert(PoiType::HOSPITAL);
    }
    PoiInfo GetPoiOfType(PoiType type) override {
        // With no hospital left, the base fake answers for this type too.
        if (type != PoiType::HOSPITAL || hospitals.empty()) return FakeDistrictPOI::GetPoiOfType(type);
        PoiInfo info;
        info.position = hospitals.front()->GetPoint();
        info.address = address;
        return info;
    }
    const PoiObjects* GetPoisOfType(PoiType type) const override {
        // Hands out the live list, not a copy: DeletePoi and AddPoi change it, so iterators into
        // it must not be kept across those calls.
        return type == PoiType::HOSPITAL ? &hospitals : nullptr;
    }
    std::shared_ptr<IObjectOnMap> DeletePoi(engine::Vector3 at, PoiType type, IMapDistrict*) override {
        if (type != PoiType::HOSPITAL) return nullptr;
        // The position must match exactly; hospitals stand one unit apart, so a position names one
        // of them.
        auto it = std::find_if(hospitals.begin(), hospitals.end(), [&](const auto& h) { return h->GetPoint() == at; });
        if (it == hospitals.end()) return nullptr;
        // Copied before the erase, which invalidates the iterator and drops the list's own
        // reference.
        std::shared_ptr<IObjectOnMap> removed = *it;
        hospitals.erase(it);
        return removed;
    }
    void AddPoi(std::shared_ptr<IObjectOnMap> object, PoiType type, bool) override {
        // A hospital given back goes to the end of the list, not to its former place.
        if (type == PoiType::HOSPITAL) hospitals.push_back(std::move(object));
    }
    PoiObjects hospitals;
};

// Districts side by side under the city, 100 wide, each with its number of
// hospitals one unit apart.
inline std::vector<std::shared_ptr<HospitalsPOI>> MakeHospitalCity(engine::GameObject& cityObject, CityArea& city,
                                                                   std::vector<int> hospitals) {
    std::vector<std::shared_ptr<HospitalsPOI>> providers;
    for (std::size_t i = 0; i < hospitals.size(); ++i) {
        // District 1, for example, spans x 100 to 200 and has its hospitals at 110, 111 and so on.
        const float x = static_cast<float>(i) * 100;
        auto* district = engine::GameObject::Create("district", cityObject.transform())->AddComponent<District>();
        district->DistrictBounds = std::make_shared<DistrictBounds>();
        district->SelectionArea = Polygon::PolygonWithPoints({{x, 0}, {x + 100, 0}, {x + 100, -100}, {x, -100}});
        auto provider = std::make_shared<HospitalsPOI>(engine::Vector3{x + 10, 0, -10}, hospitals[i]);
        district->SetPoiProvider(provider);
        city.Districts.emplace_back(district);
        providers.push_back(provider);
    }
    return providers;
}

}  // namespace storytest
