// The stage's side of the view: its background and backdrop, the camera over
// it, item places and paths from the background, and the displays bound to
// the objects the stage makes.
#include <algorithm>

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "app/config/DevSection.h"
#include "app/config/BigFireConfig.h"
#include "app/config/OptimizationConfig.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/assets/TemplateDatabase.h"
#include "onsite/items/OnsiteInjured.h"
#include "onsite/items/OnsiteItemObject.h"
#include "onsite/rules/OnsiteLogic.h"
#include "onsite/stage/OnsiteScene.h"
#include "onsite/sideview/OnsiteBackground.h"
#include "onsite/sideview/OnsiteContacts.h"
#include "onsite/figures/OnsiteDead.h"
#include "onsite/figures/OnsiteSuspect.h"
#include "onsite/figures/OnsiteWork.h"

// Sets up the stage's pictures and its contact pass. onsiteBackground stays null when the option
// is off, the database is absent or the template does not exist; the path, area and placement
// methods below all accept that. The backdrop is tried in each of these cases.
void OnsiteScene::InitView() {
    engine::Transform* root = gameObject()->transform();
    onsiteBackground = nullptr;
    TemplateDatabase* db = TemplateDatabase::instance();
    if (DevSection<OptimizationConfig>().OnSiteDoBackground && db) {
        if (db->Exists(OnSiteBackgroundId)) {
            engine::Handle<engine::GameObject> background = db->Spawn(OnSiteBackgroundId);
            background->name = OnSiteBackgroundId;
            background->transform()->SetParent(root, false);
            background->transform()->SetLocalScale({1, 1, 1});
            // This sets a world position, so the stage's own position has to be added; the
            // background ends up 5 below it.
            background->transform()->SetPosition(root->position() + engine::Vector3{0, -5, 0});
            onsiteBackground = background->GetComponent<OnsiteBackground>();
        } else {
            engine::Log::Warning(fmt::format("Onsite background '{0}' has no template on {1}: items at the centre, paths straight",
                                             OnSiteBackgroundId, gameObject()->name));
        }
    }
    MakeBackground(root);
    // Added only when absent, since a second component would run the contact pass twice a frame.
    if (!gameObject()->GetComponent<OnsiteContacts>()) gameObject()->AddComponent<OnsiteContacts>();
}

void OnsiteScene::MakeBackground(engine::Transform* parent) {
    TemplateDatabase* db = TemplateDatabase::instance();
    if (!db || !db->Exists("background")) return;
    engine::Handle<engine::GameObject> backdrop = db->Spawn("background");
    backdrop->name = "background";
    backdrop->transform()->SetParent(parent, false);
    // The scale acts on the picture's own axes, so once it is turned flat the 9 by 9 spreads over
    // x and z.
    backdrop->transform()->SetLocalScale({9, 9, 1});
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
    // The height matters to pointing as well: OnsiteCamera takes its y as the distance down to the
    // stage's plane, and its ray reaches 30, so the camera must stay lower than that above what it
    // should hit.
    camera->transform()->SetPosition(gameObject()->transform()->position() + engine::Vector3{0, 10, 0});
}

// Returns start, the door points in walking order, then goal. Both ends are included even when
// they are equal, so a path has at least two points.
std::vector<engine::Vector3> OnsiteScene::GetPathTo(engine::Vector3 start, engine::Vector3 goal) {
    std::vector<engine::Vector3> path{start};
    // The doors stand in the stage's own frame and the walkers walk the
    // world's: a door point taken as a world point sent them off the stage.
    const engine::Vector3 root = gameObject() ? gameObject()->transform()->position() : engine::Vector3{};
    if (onsiteBackground)
        for (const engine::Vector3& door : onsiteBackground->GetDoorsForPath(start - root, goal - root))
            path.push_back(root + door);
    path.push_back(goal);
    return path;
}

bool OnsiteScene::SameArea(engine::Vector3 a, engine::Vector3 b) const {
    // Without a background there are no doors, so the whole stage counts as one area.
    return !onsiteBackground || onsiteBackground->SameArea(a, b);
}

engine::Vector3 OnsiteScene::GetPoitionForOnsiteItem(const OnsiteItemRecord& element) const {
    // The test is for presence, so a set coordinate of 0 counts. Both are needed: an item with
    // only one of them goes to a spawn area. yPos is the stage's z.
    if (element.xPos && element.yPos) return {*element.xPos, 0, *element.yPos};
    if (!onsiteBackground) {
        engine::Log::Warning(fmt::format("Onsite item '{0}' placed at the centre: {1} has no background", element.id,
                                         gameObject()->name));
        return {};
    }
    return onsiteBackground->GetSpawnCoordinates(element);
}

// Ties an item to the display on its scene object, then tries for a progress widget. An item
// without a scene object is left alone, and one whose object lacks the matching display still gets
// its widget.
void OnsiteScene::BindItemView(OnsiteItemObject& item) {
    engine::GameObject* go = item.sceneObject.Get();
    if (!go) return;
    if (auto* suspect = dynamic_cast<SuspectObject*>(&item)) {
        if (auto* view = go->GetComponent<OnsiteSuspect>()) view->SetSuspectObject(suspect);
    } else if (dynamic_cast<InjuredObject*>(&item)) {
        if (auto* view = go->GetComponent<OnsiteInjured>()) {
            // The static cast relies on the dynamic cast in the condition just above having
            // succeeded.
            view->SetInjuredObject(static_cast<InjuredObject*>(&item));
            view->SetOnsite(this);
        }
    } else if (item.OnsiteType() == OnsiteItemType::DEAD) {
        if (auto* view = go->GetComponent<OnsiteDead>()) view->SetDeadObject(&item);
    }
    MakeItemWidget(item);
}

void OnsiteScene::MakeItemWidget(OnsiteItemObject& item) {
    engine::GameObject* go = item.sceneObject.Get();
    OnsiteWork* widget = go ? OnsiteWork::Of(go) : nullptr;
    // An initialized widget is left as it is, so binding the same item again does not restart its
    // progress.
    if (!widget || widget->initialized) return;
    const engine::Vector3 at = go->transform()->localPosition();
    // Fires are handled before the Active test, so an inactive one gets its bar too. The item's
    // work must already exist here, as its amount is read at once.
    if (item.OnsiteType() == OnsiteItemType::FIRE) {
        // A fire's bar is scaled against the area-fire threshold and shows its size from the start.
        widget->Initialize(WorkType::FIRE, DevSection<BigFireConfig>().startAreaFireThreshold, &item, at);
        // Initialize is given the threshold as its amount, so the fire's real size has to be shown
        // separately afterwards.
        widget->ShowAmount(item.work->workAmount);
    } else {
        // Other works show theirs while active; the dead get theirs when a medic starts.
        if (!item.Active() || item.OnsiteType() == OnsiteItemType::DEAD || !OnsiteLogic::IsWork(item.OnsiteType())) return;
        widget->Initialize(OnsiteLogic::GetWorkType(item.OnsiteType()), WorkAmountOf(item), &item, at);
    }
    // The widget is reached in two ways from here on: through the item, and through
    // listOnsiteWork.
    item.onsiteWork = widget;
    AddOnsiteWork(widget);
}

float OnsiteScene::WorkAmountOf(const OnsiteItemObject& item) {
    // A barricade's amount is the share of its hit points lost.
    if (item.Barque()) return item.HpBarqueMax() > 0 ? 1 - item.HpBarque() / item.HpBarqueMax() : 0.0f;
    return item.work->workAmount;
}

// Hands out a widget for work that starts later than binding. The object's own widget is used if
// it is still free, otherwise one is spawned from the template. Returns null when there is no
// scene object, template or widget component. Unlike MakeItemWidget it does not set
// item.onsiteWork, so the caller has to keep the result.
IOnsiteWorkWidget* OnsiteScene::MakeWorkWidget(OnsiteItemObject& item, WorkType type, float startingWork) {
    engine::GameObject* go = item.sceneObject.Get();
    if (!go) return nullptr;
    OnsiteWork* widget = OnsiteWork::Of(go);
    // An initialized widget already belongs to some work, and initializing it again would
    // overwrite that, so it counts as missing.
    if (!widget || widget->initialized) {
        // People carry no widget of their own: one from the store above them.
        TemplateDatabase* db = TemplateDatabase::instance();
        if (!db || !db->Exists(OnsiteWork::TEMPLATE_NAME)) return nullptr;
        engine::GameObject* made =
            SpawnTemplate(go->transform(), OnsiteWork::TEMPLATE_NAME, item.onsiteItem->id, {0, 4, 0.4f}, true);
        widget = made ? made->GetComponent<OnsiteWork>() : nullptr;
        if (!widget) return nullptr;
    }
    widget->Initialize(type, startingWork, &item, go->transform()->localPosition());
    AddOnsiteWork(widget);
    return widget;
}

void OnsiteScene::AddOnsiteWork(IHasOnsiteTemplate* work) {
    // Null and repeated entries are kept out, so adding the same widget twice is harmless and one
    // removal is enough.
    if (work && std::find(listOnsiteWork.begin(), listOnsiteWork.end(), work) == listOnsiteWork.end())
        listOnsiteWork.push_back(work);
}

void OnsiteScene::RemoveOnsiteWork(IHasOnsiteTemplate* work) {
    // Removing a widget that is not listed changes nothing, and the others keep their order.
    listOnsiteWork.erase(std::remove(listOnsiteWork.begin(), listOnsiteWork.end(), work), listOnsiteWork.end());
}
