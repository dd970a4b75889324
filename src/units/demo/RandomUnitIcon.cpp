/*
 * Picks a random catalogue vehicle of the wanted type by repeated draws, then puts its icon on the
 * image and its id in Name.
 */
#include "units/demo/RandomUnitIcon.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "foundation/random/RandomSource.h"
#include "model/catalogue/GameContent.h"
#include "model/catalogue/VehicleType.h"

namespace {

constexpr std::array<const char*, 4> kNeverShown{"ve_prisont", "ve_fireplane", "ve_searchheli", "ve_policevan"};

}  // namespace

void RandomUnitIcon::Start() {
    const auto& all = GameContent::instance().allTypeVehicle;
    if (all.empty()) return;
    auto draw = [&all] {
        return all[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(all.size())))];
    };
    // An empty catalogue slot counts as unsuitable, and testing it first keeps the type from being
    // read through null.
    auto unsuitable = [this](const std::shared_ptr<VehicleType>& v) {
        return !v || v->Type != Type ||
               std::find(kNeverShown.begin(), kNeverShown.end(), v->Id) != kNeverShown.end();
    };
    std::shared_ptr<VehicleType> vehicle = draw();
    bool found = false;
    // With 21 tries up to 22 vehicles are drawn: the one drawn in the last try leaves the loop
    // untested, so it may be null and is checked below.
    for (int tries = 0; tries < kTries && !found; ++tries) {
        found = !unsuitable(vehicle);
        if (!found) vehicle = draw();
    }
    if (!found) engine::Log::Warning(fmt::format("Failed to find suitable vehicle {0}", ObjectTypeName(Type)));
    if (!vehicle) return;
    if (image) image->SetSprite(vehicle->LoadIcon());
    Name = vehicle->Id;
}
