#include "incidents/marker/SceneMarkerTemplate.h"

#include "engine/core/Transform.h"
#include "foundation/TemplateDatabase.h"
#include "incidents/marker/Scene.h"
#include "incidents/tag/SceneTag.h"

void SceneMarkerTemplate::Build(engine::GameObject& root) {
    auto* scene = root.AddComponent<Scene>();
    for (const char* part : {"dot", "arrowPin", "tag", "nameLabel", "points"}) {
        engine::Handle<engine::GameObject> child = engine::GameObject::Create(part, root.transform());
        if (std::string_view(part) == "dot") child->tag = kDotTag;
        if (std::string_view(part) == "tag") child->AddComponent<SceneTag>()->scene = engine::Handle<Scene>(scene);
    }
}

engine::Handle<engine::GameObject> SceneMarkerTemplate::Spawn(engine::Transform* parent) {
    engine::Handle<engine::GameObject> object;
    if (TemplateDatabase* db = TemplateDatabase::instance()) {
        if (!db->Exists(kName)) db->AddToDatabase(kName, Build);
        object = db->Spawn(kName);
    }
    if (!object.Get()) {
        object = engine::GameObject::Create(kName);
        Build(*object.Get());
    }
    if (parent) object->transform()->SetParent(parent, false);
    return object;
}
