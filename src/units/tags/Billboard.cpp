/*
 * Each half works alone: without a camera the rotation stays as it was, and without a template
 * database the list is left alone.
 */
#include "units/tags/Billboard.h"

#include <algorithm>

#include "app/CameraManager.h"
#include "engine/core/Transform.h"
#include "foundation/assets/TemplateDatabase.h"

void Billboard::OnEnable() {
    if (CameraManager* cameras = CameraManager::instance(); cameras && cameras->GameCamera())
        transform()->SetRotation(cameras->GameCamera()->transform()->rotation());
    if (TemplateDatabase* database = TemplateDatabase::instance())
        database->listBilboard.emplace_back(static_cast<engine::Component*>(this));
}

void Billboard::OnDisable() {
    TemplateDatabase* database = TemplateDatabase::instance();
    if (!database) return;
    // Entries are matched by address, so every listing of this component goes.
    std::erase_if(database->listBilboard,
                  [this](const engine::Handle<engine::Component>& listed) { return listed.Get() == this; });
}
