// The stage's side of the view: its background and backdrop, the camera over
// it, item places and paths from the background, and the displays bound to
// the objects the stage makes.
#include <algorithm>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "app/config/Config.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/TemplateDatabase.h"
#include "onsite/injured/OnsiteInjured.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/view/OnsiteBackground.h"
#include "onsite/view/OnsiteContacts.h"
#include "onsite/views/OnsiteDead.h"
#include "onsite/views/OnsiteSuspect.h"
#include "onsite/views/OnsiteWork.h"

// The reference is cleared first, so with the option off, no database or no template it stays
// null, and GetPathTo, SameArea and GetPoitionForOnsiteItem use their fallbacks. The backdrop and
// the contacts component are added in either case.
void OnsiteScene::InitView() {
    engine::Transform* root = gameObject()->transform();
    onsiteBackground = nullptr;
    TemplateDatabase* db = TemplateDatabase::instance();
    if (Config::instance().devConfig.optimizationConfig.OnSiteDoBackground && db) {
        if (db->Exists(OnSiteBackgroundId)) {
            engine::Handle<engine::GameObject> background = db->Spawn(OnSiteBackgroundId);
            background->name = OnSiteBackgroundId;
            background->transform()->SetParent(root, false);
            background->transform()->SetLocalScale({1, 1, 1});
            // Set in world space after parenting, five units below the root: a root at (10, 0, 4)
            // puts the background at (10, -5, 4).
            background->transform()->SetPosition(root->position() + engine::Vector3{0, -5, 0});
            onsiteBackground = background->GetComponent<OnsiteBackground>();
        } else {
            engine::Log::Warning(fmt::format("Onsite background '{0}' has no template on {1}: items at the centre, paths straight",
                                             OnSiteBackgroundId, gameObject()->name));
        }
    }
    MakeBackground(root);
    // Added only when absent, so the stage object does not run two contact passes per update.
    if (!gameObject()->GetComponent<OnsiteContacts>()) gameObject()->AddComponent<OnsiteContacts>();
}

// Without a database or this template the stage simply goes without a backdrop, and nothing is
// logged.
void OnsiteScene::MakeBackground(engine::Transform* parent) {
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!db || !db->Exists("background")) return;
    engine::Handle<engine::GameObject> backdrop = db->Spawn("background");
    backdrop->name = "background";
    backdrop->transform()->SetParent(parent, false);
    backdrop->transform()->SetLocalScale({9, 9, 1});
    // The quarter turn about x lays the object's local XY plane onto the XZ ground plane that
    // items stand in, so the 9 by 9 scale stretches it along the ground.
    backdrop->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    backdrop->transform()->SetLocalPosition({0, 0, -1.6f});
}

void OnsiteScene::CenterOnsiteOverview() {
    CameraManager* cameras = CameraManager::instance();
    CameraBase* camera = cameras ? cameras->onsiteCamera : nullptr;
    if (!camera) {
        engine::Log::Warning("No onsite camera on scene - you need to add it");
        return;
    }
    if (!gameObject()) return;
    // Ten units above the stage's own position, wherever that is in the world; the camera's
    // rotation is left alone.
    camera->transform()->SetPosition(gameObject()->transform()->position() + engine::Vector3{0, 10, 0});
}

// Both ends are always in the path, with the doors between them in the order the background gives.
// Two doors d1 and d2 give {start, d1, d2, goal}; without a background the result is {start,
// goal}.
std::vector<engine::Vector3> OnsiteScene::GetPathTo(engine::Vector3 start, engine::Vector3 goal) {
    std::vector<engine::Vector3> path{start};
    if (onsiteBackground)
        for (const engine::Vector3& door : onsiteBackground->GetDoorsForPath(start, goal)) path.push_back(door);
    path.push_back(goal);
    return path;
}

// Without a background the whole stage counts as one area, which agrees with the straight paths
// GetPathTo gives then.
bool OnsiteScene::SameArea(engine::Vector3 a, engine::Vector3 b) const {
    return !onsiteBackground || onsiteBackground->SameArea(a, b);
}

engine::Vector3 OnsiteScene::GetPoitionForOnsiteItem(const OnsiteItemRecord& element) const {
    // The record's own place wins only when both coordinates are set; one alone is ignored. yPos
    // goes into z because the ground is the XZ plane: xPos 3 and yPos 7 give (3, 0, 7).
    if (element.xPos && element.yPos) return {*element.xPos, 0, *element.yPos};
    if (!onsiteBackground) {
        engine::Log::Warning(fmt::format("Onsite item '{0}' placed at the centre: {1} has no background", element.id,
                                         gameObject()->name));
        return {};
    }
    return onsiteBackground->GetSpawnCoordinates(element);
}

// Suspects and injured are told apart by their class, the dead and fires by OnsiteType. An item
// with no scene object, or whose object lacks the expected view, is left unbound without a
// message, so the scene object has to exist before this call.
void OnsiteScene::BindItemView(OnsiteItemObject& item) {
    engine::GameObject* go = item.sceneObject.Get();
    if (!go) return;
    if (auto* suspect = dynamic_cast<SuspectObject*>(&item)) {
        if (auto* view = go->GetComponent<OnsiteSuspect>()) view->SetSuspectObject(suspect);
    } else if (dynamic_cast<InjuredObject*>(&item)) {
        if (auto* view = go->GetComponent<OnsiteInjured>()) {
            view->SetInjuredObject(static_cast<InjuredObject*>(&item));
            view->SetOnsite(this);
        }
    } else if (item.OnsiteType() == OnsiteItemType::DEAD) {
        if (auto* view = go->GetComponent<OnsiteDead>()) view->SetDeadObject(&item);
    } else if (item.OnsiteType() == OnsiteItemType::FIRE) {
        // A fire shows its size from the start.
        if (OnsiteWork* widget = OnsiteWork::Of(go)) {
            // A fire needs its work set before it is bound, since the starting amount is read from
            // it here.
            widget->Initialize(WorkType::FIRE, item.work->workAmount, &item, go->transform()->localPosition());
            item.onsiteWork = widget;
            AddOnsiteWork(widget);
        }
    }
}

// Null and works already listed are ignored, so adding the same widget twice leaves one entry.
void OnsiteScene::AddOnsiteWork(IHasOnsiteTemplate* work) {
    if (work && std::find(listOnsiteWork.begin(), listOnsiteWork.end(), work) == listOnsiteWork.end())
        listOnsiteWork.push_back(work);
}

// Does nothing when the work is not in the list, so callers need not check first.
void OnsiteScene::RemoveOnsiteWork(IHasOnsiteTemplate* work) {
    listOnsiteWork.erase(std::remove(listOnsiteWork.begin(), listOnsiteWork.end(), work), listOnsiteWork.end());
}
