/*
 * Turns a squad into a map unit and back. Spawning registers the templates, picks one by terrain,
 * attaches the squad, settles a start and a district, and then sets speeds, off-road behaviour and
 * water. The start search runs from the given district to the whole city, and each step falls
 * through when it finds no usable location. Removal undoes the links between unit, squad, lists
 * and district before the object is despawned.
 */
#include "units/spawn/SquadMarkerCreator.h"

#include <algorithm>

#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/area/WaterDistrict.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/path/Seeker.h"
#include "engine/render/Material.h"
#include "engine/render/FlatShapes.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "foundation/maths/MetricUnits.h"
#include "foundation/random/RandomSource.h"
#include "foundation/assets/TemplateDatabase.h"
#include "mapdata/water/PortPOI.h"
#include "mapdata/water/WaterDistrictPolygons.h"
#include "model/catalogue/VehicleType.h"
#include "model/people/TeamMember.h"
#include "model/squads/Squad.h"
#include "units/spawn/RoadConnection.h"
#include "units/tags/TagStacker.h"
#include "units/tags/UnitTag.h"
#include "units/tasks/TaskExecuter.h"
#include "units/unit/Followers.h"
#include "units/unit/IncidentStopper.h"

namespace {

// The end circle of route lines: a small flat disc.
std::shared_ptr<engine::Mesh> DiscMesh() {
    static std::shared_ptr<engine::Mesh> mesh = engine::DiscMesh("UnitDisc", 0.05f, 20);
    return mesh;
}

// Returns a builder that runs later, once per object, so the flag is captured by value. The unit
// component is added first because the incident stopper's owner and the air lines' slots refer to
// it.
template <class Kind>
TemplateBuilder UnitBuilder(bool waterRoad = false) {
    return [waterRoad](engine::GameObject& root) {
        auto* unit = root.AddComponent<Kind>();
        if constexpr (std::is_same_v<Kind, WaterFollower>)
            unit->waterRoadUnit = waterRoad;
        else
            (void)waterRoad;  // only a boat takes it
        root.AddComponent<TaskExecuter>();
        root.AddComponent<engine::Seeker>();
        // The unit's map tag, moved by its stacker a little above the unit.
        engine::GameObject* stacker = engine::GameObject::Create("TagStacker", root.transform()).Get();
        stacker->transform()->SetLocalPosition({0, 0.03f, 0});
        engine::GameObject* tag = engine::GameObject::Create("UnitTag", stacker->transform()).Get();
        UnitTag::Build(*tag)->tagStacker = TagStacker::AddTo(*stacker, tag->transform());
        stacker->AddComponent<IncidentStopper>()->Owner = engine::Handle<Unit>(unit);
        if constexpr (std::is_same_v<Kind, AirFollower>) {
            // The lines from the unit and from its end circle down to the ground.
            auto lineMaterial = std::make_shared<engine::Material>("AirLine");
            lineMaterial->SetColor({0.1f, 0.2f, 0.6f, 1});
            // Each slot is the address of one of the unit's line fields. The unit gets a bare
            // pointer, while the renderer itself belongs to the component on the child object.
            for (engine::LineRenderer** slot : {&unit->airLine, &unit->endAirLine}) {
                engine::GameObject* line =
                    engine::GameObject::Create(slot == &unit->airLine ? "AirLine" : "EndAirLine", root.transform()).Get();
                auto* lr = line->AddComponent<engine::LineRendererComponent>()->renderer.get();
                lr->startWidth = lr->endWidth = 0.01f;
                lr->normal = {0, 0, 1};
                lr->SetMaterial(lineMaterial);
                *slot = lr;
            }
        }
    };
}

// The end circle of a route line: a small disc in the route's colour.
void BuildEnding(engine::GameObject& root, const char* name, engine::Color color) {
    auto* renderer = root.AddComponent<engine::MeshRendererComponent>();
    renderer->renderer->mesh = DiscMesh();
    auto material = std::make_shared<engine::Material>(name);
    material->SetColor(color);
    material->renderQueue = engine::Material::kTransparentQueue;
    renderer->renderer->SetMaterial(material);
    root.transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
}
void BuildLineEnding(engine::GameObject& root) { BuildEnding(root, "LineEnding", {0.1f, 0.2f, 0.6f, 1}); }
// The queued orders' lines end in a lighter circle.
void BuildTaskQueueLineEnding(engine::GameObject& root) {
    BuildEnding(root, "TaskQueueLineEnding", {0.95f, 0.75f, 0.15f, 1});
}

// An id that is none of the air or water ones gets the ground builder.
TemplateBuilder BuilderFor(const std::string& id) {
    if (id == SquadMarkerCreator::kAirUnit) return UnitBuilder<AirFollower>();
    if (id == SquadMarkerCreator::kWaterUnit) return UnitBuilder<WaterFollower>(false);
    if (id == SquadMarkerCreator::kWaterRoadUnit) return UnitBuilder<WaterFollower>(true);
    return UnitBuilder<GroundFollower>();
}

// Compares the squared length, so 1e-10 means a distance of 0.00001. A place at the origin
// therefore reads as no place set.
bool IsZero(engine::Vector3 p) { return p.SqrMagnitude() < 1e-10f; }

// Folds a location marked unknown into an empty result, so the searches need one test to move on
// to their next choice.
std::optional<Location> Usable(std::optional<Location> l) {
    if (l && l->unknown) return std::nullopt;
    return l;
}

// NONE makes both searches skip the station step and go on to road points.
PoiType StationOf(ManagementObject::ObjectType type) {
    switch (type) {
        case ManagementObject::ObjectType::POLICE: return PoiType::POLICE_STATION;
        case ManagementObject::ObjectType::MEDICAL: return PoiType::HOSPITAL;
        case ManagementObject::ObjectType::FIRE: return PoiType::FIRE_STATION;
        default: return PoiType::NONE;
    }
}

}  // namespace

// The water_road test must come before the water test, since such a terrain also contains "water"
// and would otherwise get the plain boat. Air must match exactly; the water kinds match anywhere
// in the text.
const char* SquadMarkerCreator::TemplateFor(const std::string& terrain) {
    if (terrain == "air") return kAirUnit;
    if (terrain.find("water_road") != std::string::npos) return kWaterRoadUnit;
    if (terrain.find("water") != std::string::npos) return kWaterUnit;
    return kGroundUnit;
}

// Runs again with every spawned squad. The Exists checks keep a template that is already
// registered, and without a database nothing happens.
void SquadMarkerCreator::RegisterTemplates() {
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!db) return;
    for (const char* id : {kGroundUnit, kAirUnit, kWaterUnit, kWaterRoadUnit})
        if (!db->Exists(id)) db->AddToDatabase(id, BuilderFor(id));
    if (!db->Exists("LineEnding")) db->AddToDatabase("LineEnding", BuildLineEnding);
    if (!db->Exists("TaskQueueLineEnding")) db->AddToDatabase("TaskQueueLineEnding", BuildTaskQueueLineEnding);
}

// A modifier of 1 gives no penalty, 0.5 gives 5, and the fraction is cut off.
int SquadMarkerCreator::OffroadPenalty(const VehicleType& type) {
    return static_cast<int>(10.0f - 10.0f * type.OffroadSpeedModif);
}

void SquadMarkerCreator::SetOffroadPenalty(Unit& unit, const VehicleType& type) {
    unit.offroadSpeedModif = type.OffroadSpeedModif;
    auto* seeker = unit.gameObject() ? unit.gameObject()->GetComponent<engine::Seeker>() : nullptr;
    if (!seeker) return;
    constexpr std::uint32_t kOffroadTag = 2;
    // At zero or below, the off-road tag's bit is cleared from the mask, so the seeker may not
    // cross such ground at all. Above zero the ground stays open and only costs more.
    if (type.OffroadSpeedModif <= 0)
        seeker->traversableTags = ~0u & ~(1u << kOffroadTag);
    else
        seeker->tagPenalties[kOffroadTag] = static_cast<std::uint32_t>(OffroadPenalty(type));
}

void SquadMarkerCreator::FillWater(Unit& unit) {
    if (unit.squad && SquadInfo::IsFire(*unit.squad)) unit.squad->SetStartingWater();
}

// Tries a port in a randomly picked water district (water units only), then the next station of
// the squad's type, then a road point, and last a random land district. A water squad that finds
// no usable port goes on through the later steps like any other. The result is empty only when the
// city has no land districts either.
std::optional<Location> SquadMarkerCreator::FindStartingPointForSquad(const Squad& squad, CityArea& city) {
    if (squad.IsWaterUnit()) {
        std::vector<WaterDistrict*> withPorts;
        for (const auto& h : city.WaterDistricts)
            if (WaterDistrict* w = h.Get(); w && w->HasPoiOfType(PoiType::PORT)) withPorts.push_back(w);
        if (!withPorts.empty()) {
            WaterDistrict* pick = withPorts[static_cast<std::size_t>(
                GameRandom::Shared().Range(0, static_cast<int>(withPorts.size())))];
            if (auto l = Usable(pick->GetNextStation(PoiType::PORT))) return l;
        }
    }
    if (const PoiType station = StationOf(squad.Type()); station != PoiType::NONE)
        if (auto l = Usable(city.GetNextStation(station))) return l;
    if (auto l = Usable(city.GetPoiOfType(PoiType::ROAD))) return l;
    std::vector<District*> all = city.LandDistricts();
    if (all.empty()) return std::nullopt;
    District* d = all[static_cast<std::size_t>(GameRandom::Shared().Range(0, static_cast<int>(all.size())))];
    return Location(d, engine::Vector3{}, nullptr);
}

// An empty result is normal here and tells SpawnSquad to search the whole city. A water district
// offers its ports only, whatever the squad's type.
std::optional<Location> SquadMarkerCreator::FindStartingPointForSquad(const Squad& squad, District& district) {
    // Without a usable port, station or road point the city-wide order
    // applies: a start at the zero point would put the unit off the map.
    if (district.IsWaterDistrict()) return Usable(district.GetNextStation(PoiType::PORT));
    if (const PoiType station = StationOf(squad.Type()); station != PoiType::NONE && district.HasPoiOfType(station))
        if (auto l = Usable(district.GetNextStation(station))) return l;
    if (district.HasPoiOfType(PoiType::ROAD))
        if (auto l = Usable(district.GetPoiOfType(PoiType::ROAD))) return l;
    return std::nullopt;
}

// Returns null, with nothing created, when the squad or its vehicle type is missing. Otherwise the
// squad and the unit point at each other afterwards, and the caller must add the unit to its own
// list.
Unit* SquadMarkerCreator::SpawnSquad(engine::Transform* parent, const std::shared_ptr<Squad>& squad, CityArea& city,
                                     District* district) {
    const ::VehicleType* type = squad ? squad->VehicleType() : nullptr;
    if (!type) return nullptr;
    // The scene's template database knows the units' templates (and their
    // route lines' end circle) from the first squad on.
    RegisterTemplates();
    const std::string id = TemplateFor(type->Terrain);
    const bool waterKind = id == kWaterUnit || id == kWaterRoadUnit;
    if (district) {
        const bool water = district->IsWaterDistrict();
        // A boat given a land district, or a ground vehicle given a water one, is treated as
        // having no district. Aircraft keep either kind.
        if ((waterKind && !water) || (id == kGroundUnit && water)) district = nullptr;
    }
    if (waterKind && !IsZero(squad->AssignedToPlace())) {
        const engine::Vector3 home = squad->AssignedToPlace();
        // A boat's home that lies in no water district is dropped, so that the branch below looks
        // for a new start.
        if (!city.GetWaterDistrictForPoint({home.x, home.z})) squad->assignedToPlace.reset();
    }

    engine::Handle<engine::GameObject> made;
    if (TemplateDatabase* db = TemplateDatabase::instance(); db && db->Exists(id)) made = db->Spawn(id);
    // Reached without a database or when its spawn yields nothing; the same builder then fills a
    // bare object.
    if (!made.Get()) {
        made = engine::GameObject::Create(id);
        BuilderFor(id)(*made.Get());
    }
    engine::GameObject* object = made.Get();
    // Squad id 17 on a ground vehicle gives "GroundUnit_17"; RemoveUnit cuts the name back at the
    // separator.
    object->name = id + NAME_SEPARATOR + squad->squadId;
    object->SetActive(true);
    auto* unit = object->GetComponent<Unit>();
    unit->Init();
    unit->AssignSquad(squad);
    squad->unit = unit;

    if (IsZero(squad->AssignedToPlace())) {
        std::optional<Location> start =
            district ? FindStartingPointForSquad(*squad, *district) : std::nullopt;
        // Without a usable point in the district the city-wide order gives the
        // start (the unit still belongs to the district it was given).
        if (!start) start = FindStartingPointForSquad(*squad, city);
        const engine::Vector3 at = start ? start->position : engine::Vector3{};
        unit->SetAttachedToNode(at);
        // The start found becomes the squad's home, so a later reset brings the unit back here.
        squad->AssignedToPlace(at);
        District* into = district;
        // The given district wins over the one the start lies in. The cast gives null when the
        // location's district is not a District, and the unit is then registered with none.
        if (!into && start) into = dynamic_cast<District*>(start->district);
        if (into) into->RegisterUnit(unit);
    } else {
        unit->SetAttachedToNode(squad->AssignedToPlace());
        // The road is worked out before the district, because without a given district the unit's
        // road decides which one it joins.
        if (!squad->AssignedToRoad) squad->RecalculateAssignedRoad();
        if (district) {
            district->RegisterUnit(unit);
        } else {
            if (!unit->currentRoad() && squad->AssignedToRoad) unit->currentRoad(squad->AssignedToRoad->road.get());
            if (District* d = city.GetDistrictForRoad(unit->currentRoad())) d->RegisterUnit(unit);
        }
    }
    object->transform()->SetParent(parent, false);
    // The node is written as a position local to the parent, while DutySquads later writes homes
    // as world positions. The two agree as long as the squads' holder stays unmoved at the origin.
    object->transform()->SetLocalPosition(unit->AttachedToNode());
    object->transform()->SetLocalScale(engine::Vector3::One());
    if (auto* air = dynamic_cast<AirFollower*>(unit)) {
        engine::Vector3 p = object->transform()->position();
        // Must follow the placement above, which would overwrite the flying height.
        p.y = air->altitude;
        object->transform()->SetPosition(p);
    }

    TaskExecuter* runner = unit->taskExecuter;
    runner->maxSpeed = MetricUnits::KmH(type->MaxSpeed);
    // The type's speeds are in km/h and are converted here. A top speed of 100 with a traffic
    // modifier of 0.8 gives 80 km/h in traffic.
    unit->trafficMaxSpeed = MetricUnits::KmH(type->MaxSpeed * type->TrafficSpeedModif);
    float skill = 0.5f;
    if (squad->members.empty()) {
        engine::Log::Warning("No driver for unit - using default");
    } else {
        std::shared_ptr<TeamMember> driver = squad->GetDriver();
        // The floor of 0.05 keeps a driver with no skill from stopping the vehicle altogether.
        // With a type acceleration of 20, an empty crew gives 10, a crew without a driver gives 1,
        // and a driver of skill 0.8 gives 16.
        skill = driver ? std::max(driver->drivingSkill, 0.05f) : 0.05f;
    }
    runner->acceleration = MetricUnits::KmH(skill * type->Acceleration);
    SetOffroadPenalty(*unit, *type);
    FillWater(*unit);
    return unit;
}

void SquadMarkerCreator::RemoveUnit(const Squad& squad, std::vector<Unit*>& unitList, std::vector<Unit*>& selected) {
    // Collected first, because the removal below erases from unitList and would break a loop
    // running over it.
    std::vector<Unit*> of;
    for (Unit* u : unitList)
        if (u && u->squad.get() == &squad) of.push_back(u);
    for (Unit* u : of) RemoveUnit(*u, unitList, selected);
}

// The despawn comes last, since the steps before it still use the unit, its object and its
// district. Both lists are the caller's and are changed in place.
void SquadMarkerCreator::RemoveUnit(Unit& unit, std::vector<Unit*>& unitList, std::vector<Unit*>& selected) {
    unitList.erase(std::remove(unitList.begin(), unitList.end(), &unit), unitList.end());
    selected.erase(std::remove(selected.begin(), selected.end(), &unit), selected.end());
    if (engine::GameObject* go = unit.gameObject()) {
        // Cutting at the first separator restores the template id even when the squad id contains
        // one too, as the four template ids have none.
        const std::size_t cut = go->name.find(NAME_SEPARATOR);
        if (cut != std::string::npos) go->name = go->name.substr(0, cut);
    }
    unit.Deinit();
    // Cleared only if it still points at this unit, so a squad that already has another unit keeps
    // that link.
    if (unit.squad && unit.squad->unit == &unit) unit.squad->unit = nullptr;
    if (District* d = unit.GetDistrict()) d->UnregisterUnit(&unit);
    TemplateDatabase::Despawn(unit.gameObject());
}
