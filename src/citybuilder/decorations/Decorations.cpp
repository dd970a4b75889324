/*
 * Places decorations in a built city: cranes on construction areas, towers at power line points,
 * listed building models inside a tile range, and bridges stretched over groups of ways. The
 * builders take their models from DecorationModels and put them under a parent transform. Cranes,
 * towers and bridges read world coordinates, so the shapes must be converted beforehand; listed
 * models are projected from latitude and longitude here. BridgePosMapper wraps another mapper and
 * replaces its heights with a line between the two bridge ends.
 */
#include "citybuilder/decorations/Decorations.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "citybuilder/builder/Utils.h"
#include "citybuilder/decorations/DecorationModels.h"
#include "engine/assets/Resources.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/Reflect.h"
#include "foundation/geo/MercatorProjection.h"
#include "foundation/random/PseudoRandom.h"
#include "foundation/serialization/Serializer.h"
#include "mapdata/poi/PolygonArea.h"
#include "mapdata/tiles/OsmPOI.h"

CR_REGISTER(BuiltinModel);
CR_REGISTER(BuiltinModels);

void BuiltinModel::Describe(engine::ClassBuilder<BuiltinModel>& c) {
    c.field("modelName", &BuiltinModel::modelName);
    c.field("lat", &BuiltinModel::lat);
    c.field("lon", &BuiltinModel::lon);
}

void BuiltinModels::Describe(engine::ClassBuilder<BuiltinModels>& c) { c.field("models", &BuiltinModels::models); }

namespace {
constexpr float kDegrees = 57.29577951308232f;

// The rotation that turns `from` onto `to` (both non-zero).
engine::Quaternion FromTo(engine::Vector3 from, engine::Vector3 to) {
    const engine::Vector3 a = from.Normalized(), b = to.Normalized();
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // not-a-number.
    const float dot = std::clamp(engine::Vector3::Dot(a, b), -1.f, 1.f);
    engine::Vector3 axis = engine::Vector3::Cross(a, b);
    // The cross product vanishes for parallel vectors. Equal directions need no turn; opposite
    // ones need a half turn about some perpendicular axis, built from y unless the vector is
    // itself nearly vertical. From (1, 0, 0) to (-1, 0, 0) the axis is (0, 0, 1) and the angle 180
    // degrees.
    if (axis.Magnitude() < 1e-6f) {
        if (dot > 0) return engine::Quaternion::Identity();
        axis = std::fabs(a.y) < 0.9f ? engine::Vector3::Cross(a, {0, 1, 0}) : engine::Vector3::Cross(a, {1, 0, 0});
    }
    return engine::Quaternion::AngleAxis(std::acos(dot) * kDegrees, axis.Normalized());
}

bool Named() { return DevSection<OptimizationConfig>().giveNameForObjectInCity; }
}  // namespace

engine::GameObject* ConstructionAreaBuilder::buildConstructionArea(const OsmPolygon& poly, engine::Transform* parent) {
    // May be null; CreateCranes then adds nothing, but the site object is still created and
    // returned.
    engine::GameObject* crane = DecorationModels::Load(DecorationModels::CONSTRUCTION_CRANE);
    auto site = engine::GameObject::Create(Named() ? "construction-area-objects-" + std::to_string(poly.id) : "");
    site->AddComponent<ConstructionAreaBuilder>()->CreateCranes(poly, crane);
    site->transform()->SetParent(parent, true);
    return site.Get();
}

void ConstructionAreaBuilder::CreateCranes(const OsmPolygon& poly, engine::GameObject* craneTemplate) {
    // Seeding with the polygon's id gives an area the same cranes each time the city is built. An
    // extra draw anywhere in this method would change the layout of existing areas.
    PseudoRandom random(poly.id);
    if (poly.tri.empty()) {
        engine::Log::Warning("No triangulation for construction area");
        return;
    }
    if (PolygonArea::polygonArea(poly) < MIN_AREA) return;
    // Counts successes until the first failure: with a chance of 0.5, draws of 0.1, 0.3 and 0.8
    // give two cranes, and a first draw of 0.8 gives none. The chance must stay below 1, or the
    // loop might not end.
    int count = 0;
    while (random.nextFloat() < CRANE_CHANCE) ++count;
    if (count == 0 || !craneTemplate) return;
    FloatStream stream = random.asFloatStream();
    // Positions come from the world coordinates and the triangulation together, so both must be
    // filled by now.
    const std::vector<engine::Vector3> points =
        PolygonArea::randomFromArea(poly.worldCoordinates, poly.tri, count, stream);
    for (const auto& point : points) {
        engine::Handle<engine::GameObject> crane = DecorationModels::Instantiate(DecorationModels::CONSTRUCTION_CRANE);
        if (!crane) return;
        crane->transform()->SetPosition(point);
        crane->transform()->SetParent(transform(), true);
        // The random turn is multiplied on the left, so it spins the crane about the world's
        // vertical after the model's own rotation.
        crane->transform()->SetRotation(engine::Quaternion::AngleAxis(random.nextFloat() * 360.f, {0, 1, 0}) *
                                        crane->transform()->rotation());
    }
}

void PowerLineBuilder::BuildPowerTowers(const CityData& cityData, engine::Transform* parent) {
    // Checked once up front, because SpawnPowerTower creates its object even when the model cannot
    // be instantiated.
    if (!DecorationModels::Load(DecorationModels::POWER_TOWER)) return;
    for (const auto& poi : cityData.poi) {
        if (!poi || poi->type != "powerline") continue;
        // Each point of the line gets its own tower, and the index j keeps the names within one
        // line distinct.
        for (std::size_t j = 0; j < poi->worldCoordinates.size(); ++j)
            SpawnPowerTower(parent, poi->worldCoordinates[j], DecorationModels::POWER_TOWER,
                            "powertower-" + std::to_string(poi->id) + "-" + std::to_string(j));
    }
}

engine::GameObject* PowerLineBuilder::SpawnPowerTower(engine::Transform* parent, engine::Vector3 coord,
                                                      const std::string& powerTowerTemplate, const std::string& name) {
    auto tower = engine::GameObject::Create(name);
    tower->AddComponent<PowerLineBuilder>()->build(powerTowerTemplate);
    tower->transform()->SetParent(parent, false);
    // Set after parenting, so that coord holds as a world position whatever transform the parent
    // has.
    tower->transform()->SetPosition(coord);
    return tower.Get();
}

void PowerLineBuilder::build(const std::string& powerTowerTemplate) {
    engine::Handle<engine::GameObject> model = DecorationModels::Instantiate(powerTowerTemplate);
    if (model) model->transform()->SetParent(transform(), true);
}

BuiltinModelsSpawner::BuiltinModelsSpawner() {
    std::optional<std::string> text = engine::Resources::LoadText("Models/buildings/builtinModels");
    // Without the list, or when it cannot be parsed, builtinModels keeps its initial value and
    // construction still succeeds.
    if (!text) return;
    try {
        if (auto read = Serializer::ParseJsonFast<BuiltinModels>(*text)) builtinModels = *read;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Built-in models list could not be read: ") + e.what());
    }
}

void BuiltinModelsSpawner::Spawn(const GeoTile& startTile, const GeoTile& endTile, engine::Transform* modelsParent,
                                 const IPosMapper& posMapper) {
    std::vector<BuiltinModel> inside;
    // Tile latitudes have the opposite sign to model latitudes, so the bounds are negated and
    // swapped: tiles with lat -56 at the start and -55 at the end accept models between 55 and 56.
    // Models exactly on a border are left out.
    for (const auto& model : builtinModels.models)
        if (startTile.lon < model.lon && model.lon < endTile.lon && -endTile.lat < model.lat &&
            model.lat < -startTile.lat)
            inside.push_back(model);
    if (!inside.empty()) InstantiateModels(inside, modelsParent, posMapper);
}

void BuiltinModelsSpawner::InstantiateModels(const std::vector<BuiltinModel>& modelsToSpawn,
                                             engine::Transform* modelsParent, const IPosMapper& posMapper) {
    MercatorProjection projection;
    int i = 0;
    for (const auto& model : modelsToSpawn) {
        // Counted before the model is looked up, so a missing model still uses up a number and the
        // names follow positions in the filtered list.
        ++i;
        const std::string id = DecorationModels::BUILDINGS_FOLDER + model.modelName;
        engine::Handle<engine::GameObject> object = DecorationModels::Instantiate(id);
        if (!object) {
            engine::Log::Error("Built-in model " + model.modelName + " is missing");
            continue;
        }
        object->name = "model-" + model.modelName + "-" + std::to_string(i);
        object->transform()->SetParent(modelsParent, false);
        // The mapper takes projected metres rather than degrees, with latitude first, hence the
        // two projection calls.
        object->transform()->SetPosition(
            posMapper.toSceneSpace(projection.projLatToMeters(model.lat), projection.projLonToMeters(model.lon), 0));
    }
}

BridgePosMapper::BridgePosMapper(std::shared_ptr<OsmLine> line, std::shared_ptr<const IPosMapper> base,
                                 float altStart, float altEnd, float maxDelta)
    : bridgeLine(std::move(line)), baseMapper(std::move(base)), altStart(altStart), altEnd(altEnd), maxDelta(maxDelta) {
    // The members are tested because the parameters have already been moved from. If the line is
    // unusable, v0 and v1 keep their initial values; toSceneSpace uses the base mapper without a
    // check, so that one must not be null.
    if (bridgeLine && baseMapper && !bridgeLine->x.empty() && bridgeLine->x.size() == bridgeLine->y.size()) {
        v0 = baseMapper->toSceneSpace(bridgeLine->y.front(), bridgeLine->x.front(), altStart);
        v1 = baseMapper->toSceneSpace(bridgeLine->y.back(), bridgeLine->x.back(), altEnd);
    }
}

// Takes the horizontal position from the base mapper and the height from the deck line, then
// corrects it against the ground and the mapped point.
engine::Vector3 BridgePosMapper::toSceneSpace(float lat, float lon, float altMeters) const {
    const engine::Vector3 p = baseMapper->toSceneSpace(lat, lon, altMeters);
    const engine::Vector3 g = baseMapper->toSceneSpace(lat, lon, 0);
    // b and e are the distances to the start and the end, measured as |dx| + |dz|, which avoids
    // square roots.
    const float b = std::fabs(p.x - v0.x) + std::fabs(p.z - v0.z);
    const float e = std::fabs(p.x - v1.x) + std::fabs(p.z - v1.z);
    // Both distances are zero only if the two ends share one horizontal position and the point
    // lies on it; the weights below would then divide by zero.
    if (b + e == 0) return {p.x, 0, p.z};
    // Each end is weighted by the distance to the other one. With b = 1, e = 3 and end heights 1
    // and 3, h is 0.75 * 1 + 0.25 * 3 = 1.5.
    float h = e / (b + e) * v0.y + b / (b + e) * v1.y;
    // Where the ground rises above the deck line, the ground point wins, so the road does not sink
    // into a hill.
    if (g.y > h) return g;
    // Limits only how far the deck may rise above the mapped point: with h = 5, p.y = 1 and
    // maxDelta = 3 the height falls back to 1. A deck below p.y is kept.
    if (h - p.y > maxDelta) h = p.y;
    return {p.x, h, p.z};
}

engine::Vector2 BridgePosMapper::ToWorldSpace(engine::Vector3) const {
    throw std::logic_error("BridgePosMapper has no inverse mapping");
}

void BridgeBuilder::buildBridges(const CityData&, engine::Transform*) {
    engine::Log::Error("bridgeId was delete on android shoud not use this is problem");
}

std::vector<engine::Vector3> BridgeBuilder::allCoordinates(const std::vector<std::shared_ptr<OsmShape>>& geom) {
    std::vector<engine::Vector3> all;
    // Points shared by adjoining ways are kept twice, so they weigh double in a centre computed
    // from this list.
    for (const auto& way : geom)
        if (way) all.insert(all.end(), way->worldCoordinates.begin(), way->worldCoordinates.end());
    return all;
}

float BridgeBuilder::distanceTo(const OsmShape& way, engine::Vector3 center) {
    if (way.worldCoordinates.empty()) return std::numeric_limits<float>::max();
    // Uses the middle of the straight line between the end points, not of the path, so a curved
    // way may pass elsewhere.
    const engine::Vector3 mid = (way.worldCoordinates.front() + way.worldCoordinates.back()) * 0.5f;
    return engine::Vector3::Distance(mid, center);
}

// Tests whether the way's end-to-end direction, turned by q, is nearly at right angles to the x
// axis. Dropping the sign makes the drawing direction irrelevant; a threshold of 0.1 allows about
// 5.7 degrees of deviation.
bool BridgeBuilder::inRotationRange(const OsmShape& way, engine::Quaternion q, float threshold) {
    if (way.worldCoordinates.size() < 2) return false;
    const engine::Vector3 v = q * (way.worldCoordinates.back() - way.worldCoordinates.front());
    return std::fabs(v.Normalized().x) < threshold;
}

void BridgeBuilder::debugMarkers(engine::Transform* parent, engine::Vector3 center, engine::Vector3 refDirection,
                                 float minX, float maxX) {
    const engine::Vector3 unit = refDirection.Normalized();
    for (float along : {maxX, minX}) {
        auto cube = engine::GameObject::Create("bridge-", parent);
        cube->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
        cube->transform()->SetPosition(center + unit * along);
    }
}

// Fits one bridge model over a group of ways: the way nearest the common centre gives the
// direction, the points near that axis give the size, and the model is turned, scaled and shifted
// to match.
void BridgeBuilder::buildBridge(const std::string& bridgeTemplate,
                                const std::vector<std::shared_ptr<OsmShape>>& bridgeWays, engine::Transform* parent) {
    const std::vector<engine::Vector3> all = allCoordinates(bridgeWays);
    if (all.size() < 2) return;
    const engine::Vector3 c = Utils::GetCenter(all);
    const OsmShape* main = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const auto& way : bridgeWays) {
        if (!way || way->worldCoordinates.size() < 2) continue;
        const float d = distanceTo(*way, c);
        // A strict comparison keeps the first of several equally near ways, so the order of the
        // input decides ties.
        if (d < nearest) {
            nearest = d;
            main = way.get();
        }
    }
    if (!main) return;
    const engine::Vector3 d = main->worldCoordinates.back() - main->worldCoordinates.front();
    // FromTo needs a direction with some length; a closed or tiny way has none.
    if (d.Magnitude() < 1e-9f) return;
    // After this rotation x measures along the bridge and z across it, so plain minima and maxima
    // give its length and width.
    const engine::Quaternion R = FromTo(d, {1, 0, 0});
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
    for (const auto& p : all) {
        // Taken from the point to the centre, so points lying behind the centre along d have a
        // positive x. The final shift depends on this sign.
        const engine::Vector3 v = R * (c - p);
        // Only points nearly in line with the centre are measured: (1, 0, 0.05) passes with a
        // normalised z of about 0.05, while (1, 0, 0.2) is dropped at about 0.196. This keeps side
        // branches from widening the bridge.
        if (std::fabs(v.Normalized().z) >= 0.1f) continue;
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minZ = std::min(minZ, v.z);
        maxZ = std::max(maxZ, v.z);
    }
    // The bounds are still inverted when no point passed the filter, and there is nothing to fit.
    if (minX > maxX) return;
    debugMarkers(parent, c, d, minX, maxX);
    engine::Handle<engine::GameObject> bridge = DecorationModels::Instantiate(bridgeTemplate);
    if (!bridge) return;
    bridge->transform()->SetPosition(c);
    bridge->transform()->SetParent(transform(), true);
    // The model extends along its own z axis, so that axis is the one turned onto the way's
    // direction.
    bridge->transform()->SetLocalRotation(FromTo({0, 0, 1}, d));
    // Dividing by the model's own width and length turns the measured size into a scale: a length
    // of 0.58 gives 0.58 / 0.116 = 5, and a width of 0.032 gives 2. Height is not scaled.
    bridge->transform()->SetLocalScale({(maxZ - minZ) / 0.016f, 1, (maxX - minX) / 0.116f});
    const engine::Vector3 forward = bridge->transform()->rotation() * engine::Vector3{0, 0, 1};
    // The model's origin is at its near end, so it moves back from the centre by maxX. With maxX
    // 0.3 and minX -0.28 the deck starts 0.3 behind the centre and, being 0.58 long, ends 0.28
    // beyond it.
    bridge->transform()->SetPosition(bridge->transform()->position() - forward * maxX);
}
