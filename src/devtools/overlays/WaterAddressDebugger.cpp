/*
 * Each update looks up the water district at the object's x and z and writes its id, name and
 * nearest address into the linked text.
 */
#include "devtools/overlays/WaterAddressDebugger.h"

#include <fmt/format.h>

#include "city/area/CityArea.h"
#include "city/area/WaterDistrict.h"
#include "engine/core/Transform.h"
#include "mapdata/districts/DistrictBounds.h"
#include "mapdata/poi/IDistrictPOI.h"
#include "mapdata/poi/POI.h"
#include "model/duty/GameManager.h"

void WaterAddressDebugger::Update() {
    if (!text) return;
    GameManager* duty = GameManager::instance();
    // A missing game manager or city leaves this null, which ends in the same text as a point
    // outside the districts.
    const CityArea* city = duty ? duty->cityArea.get() : nullptr;
    const engine::Vector3 at = transform()->position();
    WaterDistrict* district = city ? city->GetWaterDistrictForPoint({at.x, at.z}) : nullptr;
    if (!district) {
        text->text = "No district found";
        return;
    }
    const std::shared_ptr<IDistrictPOI> poi = district->POI();
    text->text = fmt::format("{0} - {1}\naddress: \n{2}", district->DistrictBounds ? district->DistrictBounds->id : 0,
                             district->DistrictName(), poi ? poi->GetNearestAddress1(at) : std::string());
}
