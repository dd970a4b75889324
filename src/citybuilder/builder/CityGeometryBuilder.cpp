/*
 * Creates the scene objects and traffic scalers of the city's roads, models and areas, in routines
 * that hand back control when their frame budget is spent. Construction areas get their mesh at
 * once but their object only when the proxy's function is called. Flat areas get their meshes on a
 * worker thread, and the routine makes the objects after joining it. Objects made from a prepared
 * mesh pass through addObject, which applies the group limit and the layer.
 */
#include "citybuilder/builder/CityGeometryBuilder.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <thread>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "citybuilder/builder/Polygons.h"
#include "citybuilder/decorations/Decorations.h"
#include "citybuilder/decorations/DecorationModels.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "foundation/geo/OsmMeta.h"
#include "mapdata/roads/HighwaysParent.h"

CityGeometryBuilder::CityGeometryBuilder(engine::Transform* parent, int limit, int layer)
    : parentTransform(parent), objectsInGroupLimit(limit), cityGeometryLayerIndex(layer) {}

engine::Transform* CityGeometryBuilder::CreateSubParent(const std::string& name) {
    return CreateSubParent(name, parentTransform);
}

engine::Transform* CityGeometryBuilder::CreateSubParent(const std::string& name, engine::Transform* parent) {
    engine::Handle<engine::GameObject> object = engine::GameObject::Create(name, parent);
    return object->transform();
}

// Builds only the highways group; the options are not read. The highways parent must exist before
// the scalers, which are created under it.
engine::Routine CityGeometryBuilder::CreateShapes(std::shared_ptr<CityData> cityData, Options) {
    co_yield nullptr;
    engine::Transform* highways = CreateSubParent("highways");
    co_yield nullptr;
    highways->gameObject()->AddComponent<HighwaysParent>();
    co_yield GenerateHighwaysRoadClassBigerThan0(cityData, highways);
    co_yield nullptr;
}

engine::Routine CityGeometryBuilder::GenerateHighwaysRoadClassBigerThan0(std::shared_ptr<CityData> cityData,
                                                                         engine::Transform* parent) {
    if (cityData) {
        for (const auto& road : cityData->highways) {
            // Class 0 roads are included: only null roads and negative classes are skipped. A
            // one-way road gets one scaler, a two-way road a second one for the reverse direction.
            if (!road || road->roadClass < 0) continue;
            addHighwayTrafficScaler(road, parent, false);
            if (!road->isOneWay) addHighwayTrafficScaler(road, parent, true);
        }
    }
    co_yield nullptr;
}

bool CityGeometryBuilder::AtLimit(const engine::Transform* parent) const {
    // A limit below 1 or a null parent means no limit. The count has to exceed the limit before
    // anything is refused: with a limit of 2, a third child is still added and a fourth is not.
    return objectsInGroupLimit >= 1 && parent && parent->childCount() > objectsInGroupLimit;
}

void CityGeometryBuilder::addHighwayTrafficScaler(const std::shared_ptr<OsmRoute>& road, engine::Transform* parent,
                                                  bool isReverse) {
    if (AtLimit(parent)) return;
    // Each direction has its own map, so both scalers of a two-way road can be filed under the
    // same road id.
    ScalerMap& map = isReverse ? TrafficScalers2 : TrafficScalers1;
    auto scaler = std::make_shared<TrafficScaler>(parent, road, isReverse, cityGeometryLayerIndex);
    // Road ids of the merged city are unique; a repeated one keeps the first scaler.
    if (!map.emplace(road->id, std::move(scaler)).second)
        engine::Log::Error("Traffic scaler filed twice for road " + std::to_string(road->id));
}

// Returns null when the group is full, so callers must check before using the object. The metadata
// is copied, and a null material leaves the renderer's own setting alone.
engine::GameObject* CityGeometryBuilder::addObject(const PreparedMesh& prepared, const std::string& name,
                                                   std::shared_ptr<engine::Material> material,
                                                   const std::vector<std::string>* metadata,
                                                   engine::Transform* parent) {
    if (AtLimit(parent)) return nullptr;
    std::shared_ptr<engine::Mesh> mesh = prepared.ToSceneMesh();
    engine::Handle<engine::GameObject> object = engine::GameObject::Create(name, parent);
    if (metadata) object->AddComponent<OsmMeta>()->Metadata = *metadata;
    object->transform()->SetPosition(prepared.Translate);
    auto* renderer = object->AddComponent<engine::MeshRendererComponent>();
    // Must come before the move below, which leaves `mesh` empty.
    mesh->RecalculateBounds();
    (*renderer)->mesh = std::move(mesh);
    if (material) (*renderer)->SetMaterial(std::move(material));
    object->layer = cityGeometryLayerIndex;
    return object.Get();
}

void CityGeometryBuilder::GenerateModels(const std::vector<std::shared_ptr<FixedModel>>& models, engine::Transform*,
                                         engine::Transform* specialParent) {
    int i = 0;
    for (const auto& model : models) {
        // Counts null and missing models too, so the number in an object's name is its place in
        // the list, starting at 1.
        ++i;
        if (!model) continue;
        engine::Handle<engine::GameObject> object =
            DecorationModels::Instantiate(DecorationModels::BUILDINGS_FOLDER + model->modelName);
        if (!object) {
            engine::Log::Error("Model " + model->modelName + " is missing");
            continue;
        }
        object->name = "model-" + model->modelName + "-" + std::to_string(i);
        object->transform()->SetParent(specialParent, false);
        // The position is set after the parent, so that it holds as a world position under
        // specialParent. A model without coordinates stays where SetParent left it.
        if (!model->worldCoordinates.empty()) object->transform()->SetPosition(model->worldCoordinates.front());
    }
}

namespace {
double GenerationFrameTime() { return DevSection<CityGeometryConfig>().generationFrameTime; }
}  // namespace

// The arguments are taken by value because a coroutine keeps using them after its caller has gone
// on. Null buildings are left out, so a proxy's index need not match the building's. A building
// proxy's function returns null; what it carries is the point.
engine::Routine CityGeometryBuilder::GenerateBuildings(std::vector<std::shared_ptr<OsmBuilding>> buildings,
                                                       std::shared_ptr<engine::Material>, std::string,
                                                       std::shared_ptr<const IPosMapper>, float, engine::Transform*,
                                                       std::shared_ptr<engine::RoutineResponse<Proxies>> response) {
    engine::FrameBudget budget(GenerationFrameTime());
    Proxies proxies;
    proxies.reserve(buildings.size());
    for (const auto& building : buildings) {
        if (budget.Spent()) {
            co_yield nullptr;
            budget.Restart();
        }
        if (!building) continue;
        proxies.push_back(std::make_shared<BuildingObjectProxy>([]() -> engine::GameObject* { return nullptr; },
                                                                building->GetPoint()));
    }
    // Set once, at the end: a routine stopped earlier leaves the response unset.
    if (response) response->Set(std::move(proxies));
}

engine::Routine CityGeometryBuilder::GenerateConstructionAreas(
    std::vector<std::shared_ptr<OsmPolygon>> areas, std::shared_ptr<engine::Material> material, std::string,
    std::shared_ptr<const IPosMapper> mapper, engine::Transform* parent,
    std::shared_ptr<engine::RoutineResponse<Proxies>> response) {
    engine::FrameBudget budget(GenerationFrameTime());
    Proxies proxies;
    proxies.reserve(areas.size());
    for (const auto& area : areas) {
        if (budget.Spent()) {
            co_yield nullptr;
            budget.Restart();
        }
        // Without a mapper every area is skipped and the response receives an empty list.
        if (!area || !mapper) continue;
        std::optional<PreparedMesh> mesh = Polygons::GenerateMesh(
            *area, *mapper, Polygons::Config().setTwoSidedWalls(true).setRoofType(RoofType::NONE));
        // The proxy shares ownership of the area and material, but holds plain pointers to this
        // builder and to the parent; both must outlive any call. The mesh stays in the function
        // after a call, so a second call makes a second object. An area whose mesh failed still
        // gets a proxy, which returns null.
        proxies.push_back(std::make_shared<BuildingObjectProxy>(
            [this, mesh = std::move(mesh), material, area, parent]() {
                return GenerateConstructionArea(mesh, material, *area, parent);
            },
            area->GetPoint()));
    }
    if (response) response->Set(std::move(proxies));
}

engine::GameObject* CityGeometryBuilder::GenerateConstructionArea(const std::optional<PreparedMesh>& mesh,
                                                                  std::shared_ptr<engine::Material> material,
                                                                  const OsmPolygon& area, engine::Transform* parent) {
    if (!mesh) return nullptr;
    engine::GameObject* object = addObject(*mesh, "", std::move(material), &area.meta, parent);
    if (!object) return nullptr;
    // addObject has already set the position from the mesh, so the offset has to be added
    // afterwards or it would be overwritten.
    object->transform()->SetLocalPosition(object->transform()->localPosition() + epsiloneMoveConstruction);
    ConstructionAreaBuilder::buildConstructionArea(area, object->transform());
    return object;
}

namespace {
// What the flat-area worker reads and writes; nothing else touches it while
// the worker runs.
struct AreaMeshGenerationData {
    // Entry i belongs to areas[i].
    std::vector<std::optional<PreparedMesh>> meshes;
    std::vector<std::shared_ptr<OsmPolygon>> areas;
    std::string prefix;
    std::shared_ptr<const IPosMapper> posMapper;
    std::exception_ptr exception;
};

void GenerateAreasMeshesThread(AreaMeshGenerationData& data) {
    try {
        data.meshes.reserve(data.areas.size());
        for (const auto& area : data.areas) {
            if (!area || !data.posMapper) {
                // An empty entry keeps the two lists in step, so that later objects get the
                // metadata of their own area.
                data.meshes.emplace_back();
                continue;
            }
            data.meshes.emplace_back(Polygons::GenerateMesh(*area, *data.posMapper, Polygons::Config()));
        }
    } catch (...) {
        // An exception leaving a thread's function would end the program, so it is stored and
        // thrown again by the routine.
        data.exception = std::current_exception();
    }
}
}  // namespace

engine::Routine CityGeometryBuilder::GenerateFlatAreas(std::vector<std::shared_ptr<OsmPolygon>> areas,
                                                       std::shared_ptr<engine::Material> material, std::string prefix,
                                                       std::shared_ptr<const IPosMapper> mapper,
                                                       engine::Transform* parent) {
    auto data = std::make_shared<AreaMeshGenerationData>();
    data->areas = std::move(areas);
    data->prefix = prefix;
    data->posMapper = std::move(mapper);
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The worker holds its own shared pointers to the data and the flag, so neither depends on the
    // routine's locals.
    std::thread worker([data, done] {
        GenerateAreasMeshesThread(*data);
        // Set after the work, on failure too, or the routine would go on waiting.
        done->store(true);
    });
    // The worker is joined however the routine ends (also when it is stopped).
    struct Joiner {
        std::thread& t;
        // Destroying a std::thread that is still joinable ends the program. The joiner is declared
        // after the worker and so is destroyed before it; stopping the routine early blocks here
        // until the meshes are done.
        ~Joiner() {
            if (t.joinable()) t.join();
        }
    } joiner{worker};
    co_yield engine::WaitForWorker(done);
    worker.join();
    if (data->exception) {
        try {
            // Thrown only to read its message for the log; the original exception is then passed
            // on below. One not derived from std::exception leaves from here without a log entry.
            std::rethrow_exception(data->exception);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Flat area meshes failed: ") + e.what());
        }
        std::rethrow_exception(data->exception);
    }
    if (data->meshes.empty()) co_return;
    engine::FrameBudget budget(GenerationFrameTime());
    for (std::size_t i = 0; i < data->meshes.size(); ++i) {
        if (budget.Spent()) {
            co_yield nullptr;
            budget.Restart();
        }
        const auto& mesh = data->meshes[i];
        if (!mesh || mesh->m_verts.empty()) continue;
        // A mesh exists only for an area that is not null, so the area can be used unchecked. Once
        // the group is full, addObject refuses the remaining meshes one by one.
        addObject(*mesh, prefix, material, &data->areas[i]->meta, parent);
    }
}
