#include "citybuilder/builder/CityGeometryBuilder.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "foundation/OsmMeta.h"

CityGeometryBuilder::CityGeometryBuilder(engine::Transform* parent, int limit, int layer)
    : parentTransform(parent), objectsInGroupLimit(limit), cityGeometryLayerIndex(layer) {}

engine::Transform* CityGeometryBuilder::CreateSubParent(const std::string& name) {
    return CreateSubParent(name, parentTransform);
}

engine::Transform* CityGeometryBuilder::CreateSubParent(const std::string& name, engine::Transform* parent) {
    engine::Handle<engine::GameObject> object = engine::GameObject::Create(name, parent);
    return object->transform();
}

engine::Routine CityGeometryBuilder::CreateShapes(std::shared_ptr<CityData> cityData, Options) {
    co_yield nullptr;
    engine::Transform* highways = CreateSubParent("highways");
    co_yield nullptr;
    co_yield GenerateHighwaysRoadClassBigerThan0(cityData, highways);
    co_yield nullptr;
}

engine::Routine CityGeometryBuilder::GenerateHighwaysRoadClassBigerThan0(std::shared_ptr<CityData> cityData,
                                                                         engine::Transform* parent) {
    if (cityData) {
        for (const auto& road : cityData->highways) {
            if (!road || road->roadClass < 0) continue;
            addHighwayTrafficScaler(road, parent, false);
            if (!road->isOneWay) addHighwayTrafficScaler(road, parent, true);
        }
    }
    co_yield nullptr;
}

bool CityGeometryBuilder::AtLimit(const engine::Transform* parent) const {
    return objectsInGroupLimit >= 1 && parent && parent->childCount() > objectsInGroupLimit;
}

void CityGeometryBuilder::addHighwayTrafficScaler(const std::shared_ptr<OsmRoute>& road, engine::Transform* parent,
                                                  bool isReverse) {
    if (AtLimit(parent)) return;
    ScalerMap& map = isReverse ? TrafficScalers2 : TrafficScalers1;
    auto scaler = std::make_shared<TrafficScaler>(parent, road, isReverse, cityGeometryLayerIndex);
    // Road ids of the merged city are unique; a repeated one keeps the first scaler.
    if (!map.emplace(road->id, std::move(scaler)).second)
        engine::Log::Error("Traffic scaler filed twice for road " + std::to_string(road->id));
}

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
    mesh->RecalculateBounds();
    (*renderer)->mesh = std::move(mesh);
    if (material) (*renderer)->SetMaterial(std::move(material));
    object->layer = cityGeometryLayerIndex;
    return object.Get();
}
