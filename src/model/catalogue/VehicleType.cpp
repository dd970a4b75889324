/*
 * Builds vehicle catalogue entries and answers questions about their bonuses and icons. The
 * builder collects plain figures through its setters, parses the textual bonus, weather and
 * deployment values, and copies everything into a new VehicleType in Build. Bonus lookups go from
 * an on-site item kind to a VehicleBonus and then into the entry's own table. Icons are loaded on
 * demand and kept in the entry.
 */
#include "model/catalogue/VehicleType.h"

#include <filesystem>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "engine/assets/SafePath.h"
#include "engine/core/Paths.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/reflect/Reflect.h"
#include "model/catalogue/CatalogueParse.h"
#include "model/catalogue/IconFiles.h"

CR_REGISTER(VehicleType);
CR_REGISTER(VehicleBonus);

void Describe(engine::EnumBuilder<VehicleBonus>& e) {
    e.value("SEARCH", VehicleBonus::SEARCH);
    e.value("INJURED", VehicleBonus::INJURED);
    e.value("FIRE", VehicleBonus::FIRE);
    e.value("TECH", VehicleBonus::TECH);
    e.value("TALL", VehicleBonus::TALL);
    e.value("DYING", VehicleBonus::DYING);
    e.value("STUN", VehicleBonus::STUN);
}

void VehicleType::Describe(engine::ClassBuilder<VehicleType>& c) {
    c.base<ManagementObject>();
    c.field("Visibility", &VehicleType::Visibility);
    c.field("Armour", &VehicleType::Armour);
    c.field("MaxSpeed", &VehicleType::MaxSpeed);
    c.field("Acceleration", &VehicleType::Acceleration);
    c.field("OffroadSpeedModif", &VehicleType::OffroadSpeedModif);
    c.field("TrafficSpeedModif", &VehicleType::TrafficSpeedModif);
    c.field("TeammembersSeats", &VehicleType::TeammembersSeats);
    c.field("TransportSeats", &VehicleType::TransportSeats);
    c.field("Upkeep", &VehicleType::Upkeep);
    c.field("Terrain", &VehicleType::Terrain);
    c.field("Patrols", &VehicleType::Patrols);
    c.field("WaterCapacity", &VehicleType::WaterCapacity);
    c.field("SpawnChance", &VehicleType::SpawnChance);
    c.field("AllDrive", &VehicleType::AllDrive);
    c.field("ChaseProficiency", &VehicleType::ChaseProficiency);
    c.field("UnlockOnDuty", &VehicleType::UnlockOnDuty);
    c.field("OnsiteModel", &VehicleType::OnsiteModel);
    c.field("DeployInto", &VehicleType::DeployInto);
}

float VehicleType::GetBonus(VehicleBonus b) const {
    // Uses find because indexing a map would insert the missing key, which a const method cannot
    // do.
    auto it = Bonuses.find(b);
    return it == Bonuses.end() ? 0.0f : it->second;
}

SeamFn<std::shared_ptr<engine::Sprite>(const std::string&)> VehicleType::librarySprite{"VehicleType::librarySprite"};

std::shared_ptr<engine::Sprite> VehicleType::LoadIcon() const {
    if (vehicleIcon) return vehicleIcon;
    // The library is asked only when the setting is on and the hook is set; a null answer falls
    // through to the picture file.
    if (DevSection<OptimizationConfig>().carsNotLoadingFromStreamingAssets && librarySprite)
        if (auto s = librarySprite(VEHICLE_ICONS_PATH_STREAMINGASSETS + Id)) return vehicleIcon = s;
    // Ids come from mod files too: keep the picture inside the vehicles folder.
    auto path = engine::ConfinedPath(engine::Paths::DataDir() + "/Vehicles", Id + ".png", false, "vehicle icon");
    if (!path) return nullptr;
    // With an error code, exists returns false on failure instead of throwing. Nothing is cached
    // on this path, so the next call looks again and repeats the warning.
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) {
        engine::Log::Warning("LoadIcon Not Exists filePath=" + *path + " vehicleId=" + Id);
        return nullptr;
    }
    auto bytes = IconFiles::ReadBytes(*path);
    // If the file cannot be read, this 2 by 2 texture still becomes the sprite. It is cached like
    // a real icon, so the error is logged once and the file is not tried again.
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    if (!bytes) engine::Log::Error("Error while loading image: cannot read " + *path);
    else if (!texture->LoadImage(*bytes)) engine::Log::Error("Error while loading image: " + *path);
    vehicleIcon = IconFiles::WholeSprite(texture, Id);
    return vehicleIcon;
}

float VehicleType::GetStunBonus() const { return GetBonus(VehicleBonus::STUN); }

float VehicleType::GetVehicleBonusEfficiency(OnsiteItemType type) const {
    // INJURED_HEAVY, for example, maps to VehicleBonus::INJURED, so a vehicle whose table holds
    // 1.5 for INJURED returns 1.5.
    auto bonus = OnsiteItemTypeMethods::GetVehicleBonus(type);
    return bonus ? GetBonus(*bonus) : 0.0f;
}

namespace {
// Reads a list such as "SEARCH=0.5,FIRE=2" into a map with SEARCH at 0.5 and FIRE at 2. The label
// in what goes into the error messages, so a failure can be traced to its attribute.
template <class E>
std::map<E, float> ParsePairs(const std::string& text, const char* what) {
    std::map<E, float> out;
    // Case-sensitive and matched anywhere in the text, so "NONE,FIRE=2" also gives an empty map.
    if (text.find("NONE") != std::string::npos) return out;
    for (const CatalogueParse::Pair& p : CatalogueParse::Pairs(text)) {
        E key = CatalogueParse::Enum<E>(p.name, what);
        // A name without a value is an error, not a zero.
        if (!p.value) throw CatalogueParseError("Index was outside the bounds of the array (" + std::string(what) + ")");
        // When a name occurs twice, the later value wins.
        out[key] = CatalogueParse::Float(*p.value, what);
    }
    return out;
}
}  // namespace

VehicleType::VehicleBuilder& VehicleType::VehicleBuilder::SetBonus(const std::string& text) {
    // Replaces the whole table rather than adding to it; if parsing throws, the previous table
    // stays.
    bonuses = ParsePairs<VehicleBonus>(text, "bonuses");
    return *this;
}

VehicleType::VehicleBuilder& VehicleType::VehicleBuilder::SetImmobilizedBy(const std::string& text) {
    immobilizedBy = ParsePairs<IncidentTagType>(text, "immobilizedBy");
    return *this;
}

VehicleType::VehicleBuilder& VehicleType::VehicleBuilder::SetDeployInto(const std::string& text) {
    // Looks the name up among the registered PoiType values, so a kind missing from that
    // registration counts as unknown.
    auto v = engine::typeOf<PoiType>()->EnumValueOf(text);
    if (v) {
        deployInto = static_cast<PoiType>(*v);
    } else {
        engine::Log::Warning("no poi of type: " + text);
        deployInto = PoiType::NONE;
    }
    return *this;
}

VehicleType VehicleType::VehicleBuilder::Build() {
    VehicleType t;
    // Copies the fields of the base class; the rest follow below. A new vehicle field needs a line
    // here as well, or built entries keep its default. The builder itself is unchanged and can
    // build again.
    CopyBase(t);
    t.Visibility = visibility;
    t.Armour = armour;
    t.MaxSpeed = maxSpeed;
    t.Acceleration = acceleration;
    t.OffroadSpeedModif = offroadSpeedModif;
    t.TrafficSpeedModif = trafficSpeedModif;
    t.TeammembersSeats = teammembersSeats;
    t.TransportSeats = transportSeats;
    t.Upkeep = upkeep;
    t.Terrain = terrain;
    t.Patrols = patrols;
    t.WaterCapacity = waterCapacity;
    t.SpawnChance = spawnChance;
    t.AllDrive = allDrive;
    t.ChaseProficiency = chaseProficiency;
    t.UnlockOnDuty = unlockOnDuty;
    t.OnsiteModel = onsiteModel;
    t.DeployInto = deployInto;
    t.Bonuses = bonuses;
    t.ImmobilizedBy = immobilizedBy;
    return t;
}
