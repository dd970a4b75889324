/*
 * Builds the on-site scene's objects in code and registers them as templates under string ids.
 * Builders maps each id to a function that fills an empty root object with components, flat
 * pictures and hit rectangles. Register wraps each function so that the whole finished tree is
 * moved to the stage's layer. Pictures and team colours are looked up when a builder runs, not
 * when it is registered, so those services must be ready by then.
 */
#include "onsite/rules/OnsiteTemplates.h"

#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "foundation/assets/TemplateDatabase.h"
#include "onsite/sideview/OnsiteArt.h"
#include "onsite/items/OnsiteInjured.h"
#include "onsite/squads/OnsiteCar.h"
#include "onsite/sideview/OnsiteBackground.h"
#include "onsite/sideview/OnsiteCamera.h"
#include "onsite/figures/OnSiteBullet.h"
#include "onsite/figures/OnsiteDead.h"
#include "onsite/figures/OnsiteFire.h"
#include "onsite/figures/OnsiteSuspect.h"
#include "onsite/figures/OnsiteTeamMember.h"
#include "onsite/figures/OnsiteTooltip.h"
#include "onsite/figures/OnsiteWaterBar.h"
#include "onsite/figures/OnsiteWork.h"
#include "units/unit/UnitColors.h"
#include "units/tags/UnitTagServices.h"
#include "units/tasks/TaskExecuter.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Type = ManagementObject::ObjectType;

// Drawing orders: the ground under the vehicles, the people over them, the
// widgets (1000 and up) over everything.
constexpr int kBackdropOrder = -200, kBackgroundOrder = -100, kWorkObjectOrder = 10, kVehicleOrder = 100,
              kSeatOrder = 101, kPersonOrder = 500, kBlockOrder = 900, kBulletOrder = 950;
// People a little larger than life beside the vehicles, so they read at the stage's scale.
constexpr float kPersonScale = 1.4f;

// Sets the layer on the object and also on its sprite and line renderers, which keep a layer of
// their own, then repeats this for the children. It has to run after the tree is built, as
// children added later would be missed.
void SetLayer(GameObject& object, int layer) {
    object.layer = layer;
    if (auto* r = object.GetComponent<engine::SpriteRendererComponent>()) r->renderer->layer = layer;
    if (auto* r = object.GetComponent<engine::LineRendererComponent>()) r->renderer->layer = layer;
    for (engine::Transform* child : object.transform()->children()) SetLayer(*child->gameObject(), layer);
}

// A picture lying flat in the stage's x-z plane, its top towards +z.
GameObject* Flat(GameObject& parent, const std::string& name, const std::string& picture, Color color, int order,
                 Vector3 at = {}, Vector3 scale = {1, 1, 1}, bool lying = true) {
    // Parented at creation, so the position, rotation and scale set below are relative to the
    // parent. The child is returned for callers that need to hide it or store it in a component.
    GameObject* child = GameObject::Create(name, parent.transform()).Get();
    child->transform()->SetLocalPosition(at);
    if (lying) child->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    child->transform()->SetLocalScale(scale);
    auto* r = child->AddComponent<engine::SpriteRendererComponent>();
    r->renderer->sprite = OnsiteArt::Picture(picture);
    r->renderer->color = color;
    r->renderer->sortingOrder = order;
    return child;
}

// What the pointing ray meets: a rectangle of the given size at a height.
void Hit(GameObject& parent, float width, float depth, float height, float dz = 0) {
    // The area is centred on the child: 2.6 by 0.9 gives a rectangle from (-1.3, -0.45). Callers
    // use 0.1 for vehicles, 0.25 for people lying down and 0.3 for those standing, so a ray from
    // above meets a person before the vehicle underneath.
    GameObject* child = GameObject::Create("Hit", parent.transform()).Get();
    child->transform()->SetLocalPosition({0, height, dz});
    child->AddComponent<engine::PlaneCollider>()->area = {-width / 2, -depth / 2, width, depth};
}

UnitColors Colors() { return UnitTagServices::Screens().Colors(); }

// The progress widget's parts, over the point it belongs to.
void BuildWidget(GameObject& root) {
    // Added first so that the parts created below can be stored in its fields.
    auto* work = root.AddComponent<OnsiteWork>();
    root.AddComponent<OnsiteTooltip>();
    const Color white = Color::White();
    // The parts share order 0 and are stacked by height, from 0 for the background to 0.03 for the
    // icon. The bar is shifted left by 0.9375 from the background's centre at 0.2, which puts it
    // at x = -0.7375.
    work->progressBarBackground = Flat(root, "BarBackground", "WidgetBarBackground", white, 0, {0.2f, 0, 0.9f});
    work->progressBarRenderer = Flat(root, "Bar", "WidgetBar", white, 0, {0.2f - 0.9375f, 0.01f, 0.9f});
    work->borderRenderer = Flat(root, "Border", "WidgetBorder", white, 0, {0.2f, 0.02f, 0.9f});
    Flat(root, "IconBack", "WidgetIconBack", white, 0, {-1.1f, 0.02f, 0.9f});
    work->workIconRenderer = Flat(root, "Icon", "Work_FIRE", white, 0, {-1.1f, 0.03f, 0.9f});
    // Called after the four picture fields are set.
    work->SetSpritesOrder(0);
    // Moved by 0.9 along z to lie over the bar and icon, which sit there rather than at the
    // widget's origin.
    Hit(root, 2.6f, 0.9f, 0.05f, 0.9f);
}

// The display comes before the runner: the runner takes its update category
// from the display it finds when it is switched on.
TemplateBuilder Member(Type service, float size = 1) {
    // Captures by value because the function runs long after Member has returned.
    return [service, size](GameObject& root) {
        root.AddComponent<OnsiteTooltip>();
        root.AddComponent<OnsiteTeamMember>();
        root.AddComponent<TaskExecuter>();
        // The size factor scales the figure and its hit area alike. A dog at 0.6 is drawn at 1.4 *
        // 0.6 = 0.84 and can be pointed at over 1.4 * 0.8 * 0.6 = 0.672.
        Flat(root, "Sprite", "Figure", UnitColors::GetColor(Colors(), service), kPersonOrder, {},
             {kPersonScale * size, kPersonScale * size, 1});
        Hit(root, kPersonScale * 0.8f * size, kPersonScale * 0.8f * size, 0.3f);
    };
}

void Suspect(GameObject& root) {
    root.AddComponent<OnsiteTooltip>();
    Flat(root, "Sprite", "Figure", OnsiteSuspect::SUSPECT_COLOR, kPersonOrder, {}, {kPersonScale, kPersonScale, 1});
    // Drawn one order above the figure so the cuffs stay visible on top of it.
    GameObject* cuffs = Flat(root, "Cuffs", "Cuffs", Color::White(), kPersonOrder + 1, {0, 0.05f, -0.1f});
    Hit(root, kPersonScale * 0.8f, kPersonScale * 0.8f, 0.3f);
    // The display is added before the TaskExecuter here too, for the reason given at Member.
    auto* view = root.AddComponent<OnsiteSuspect>();
    root.AddComponent<TaskExecuter>();
    view->civilSprite = OnsiteArt::Picture("Figure");
    view->zombieSprite = OnsiteArt::Picture("Zombie");
    view->cuffs = cuffs;
    // The cuffs exist from the start but hidden, and the view holds the pointer through which they
    // can be shown.
    cuffs->SetActive(false);
}

// Shared by the injured and the dead, which differ in picture and display component. The order of
// 490 lets standing people be drawn over them, and the hit area is flatter than it is wide, 1.4 by
// 0.84.
void Lying(GameObject& root, const std::string& picture, bool dead) {
    root.AddComponent<OnsiteTooltip>();
    Flat(root, "Sprite", picture, Color::White(), kPersonOrder - 10, {}, {kPersonScale, kPersonScale, 1});
    Hit(root, kPersonScale, kPersonScale * 0.6f, 0.25f);
    if (dead)
        root.AddComponent<OnsiteDead>();
    else
        root.AddComponent<OnsiteInjured>();
}

// A work object with its widget (shown once a work starts on it).
TemplateBuilder WorkObject(const std::string& picture, bool fire) {
    return [picture, fire](GameObject& root) {
        // An empty picture name gives an object without a sprite of its own. Fire is drawn three
        // times as large as other work.
        if (!picture.empty()) Flat(root, "Sprite", picture, Color::White(), kWorkObjectOrder, {}, fire ? Vector3{3, 3, 1} : Vector3{1, 1, 1});
        if (fire) {
            // The flames get a child of their own, so their scale of 3 does not affect the widget,
            // which hangs from the root.
            GameObject* flames = GameObject::Create("Fire", root.transform()).Get();
            flames->transform()->SetLocalScale({3, 3, 3});
            flames->transform()->SetLocalPosition({0, 0.05f, 0});
            flames->AddComponent<OnsiteFire>();
        }
        // Placed 4 units above the work, and further along z for fire (1.2 instead of 0.4) because
        // of its larger picture.
        GameObject* widget = GameObject::Create("OnsiteWork", root.transform()).Get();
        widget->transform()->SetLocalPosition({0, 4, fire ? 1.2f : 0.4f});
        BuildWidget(*widget);
        widget->SetActive(false);
    };
}

// Chooses by the start of the id; rfind with position 0 tests the beginning alone. "ve_med_boat"
// gives MEDICAL and "ve_ladder" gives FIRE. An id matching no prefix, such as "ve_horse", falls
// back to POLICE, so a new vehicle of another service needs a matching prefix.
Type ServiceOfVehicle(const std::string& id) {
    auto starts = [&](const char* p) { return id.rfind(p, 0) == 0; };
    if (starts("ve_med")) return Type::MEDICAL;
    if (starts("ve_fire") || starts("ve_tech") || starts("ve_ladder")) return Type::FIRE;
    if (starts("ve_army")) return Type::ARMY;
    return Type::POLICE;
}

TemplateBuilder Vehicle(const std::string& id) {
    return [id](GameObject& root) {
        const std::string picture = OnsiteArt::VehiclePictureFor(id);
        auto sprite = OnsiteArt::Picture(picture);
        // The vehicle's dimensions come from its picture, converted from pixels to units. If the
        // picture is missing, 4 by 2 stands in, so the box, seats and hit area still have a usable
        // size.
        const float length = sprite ? sprite->rect.width / OnsiteArt::kPixelsPerUnit : 4;
        const float width = sprite ? sprite->rect.height / OnsiteArt::kPixelsPerUnit : 2;
        root.AddComponent<OnsiteTooltip>();
        auto* car = root.AddComponent<OnsiteCar>();
        root.AddComponent<TaskExecuter>();
        car->boxSize = {length, 1, width};
        // Four seats placed as fractions of the body, two rows along x and mirrored across z. At 4
        // by 2 they are at x = 0.4 and -0.72, z = 0.44 and -0.44. The seat pictures below are made
        // from this same list, so the two cannot drift apart.
        car->teamMemberSeats = {{length * 0.1f, 0, width * 0.22f}, {length * 0.1f, 0, -width * 0.22f},
                                {-length * 0.18f, 0, width * 0.22f}, {-length * 0.18f, 0, -width * 0.22f}};
        Flat(root, "Sprite", picture, UnitColors::GetColor(Colors(), ServiceOfVehicle(id)), kVehicleOrder);
        for (std::size_t i = 0; i < car->teamMemberSeats.size(); ++i)
            Flat(root, "Seat" + std::to_string(i), "Seat", {0.2f, 0.2f, 0.2f, 1}, kSeatOrder, car->teamMemberSeats[i] + Vector3{0, 0.02f, 0});
        // Vehicles of the fire service get a water gauge just beyond their -x end. The bar needs
        // the car whose water it shows and the fill picture to work on; the frame is drawn one
        // order above that fill.
        if (ServiceOfVehicle(id) == Type::FIRE) {
            GameObject* gauge = GameObject::Create("WaterGauge", root.transform()).Get();
            gauge->transform()->SetLocalPosition({-length / 2 - 0.3f, 0.03f, -0.65f});
            Flat(*gauge, "Frame", "WaterGaugeFrame", Color::White(), kSeatOrder + 1, {0, 0, -0.03f});
            auto* bar = gauge->AddComponent<OnsiteWaterBar>();
            bar->car = car;
            bar->mask = Flat(*gauge, "Fill", "WaterGauge", Color::White(), kSeatOrder);
        }
        Hit(root, length, width, 0.1f);
    };
}

void Background(GameObject& root, bool water) {
    auto* background = root.AddComponent<OnsiteBackground>();
    // The picture hangs under a container object instead of the root, and the component is given
    // the container.
    GameObject* image = GameObject::Create("Image", root.transform()).Get();
    Flat(*image, "Picture", water ? "BasicWater" : "BasicBackground", Color::White(), kBackgroundOrder);
    background->imagesContainer = image;
    // A door into the house at the right edge; the street (or the water)
    // left of it is where the scene's items stand.
    background->doorWays = {{10.5f, 0, 5.2f}};
    // Both versions use the same main area and house rectangle. The strip at the back differs in
    // name and position: the quay starts at z = 5.6, the pavement at 5.0. Code that looks an area
    // up by name has to expect both sets.
    if (water)
        background->spawnAreas = {{"water", {2, -0.5f}, {10, 7}}, {"quay", {1, 5.6f}, {16, 0.8f}}, {"house", {11.2f, 4.5f}, {1, 1.5f}}};
    else
        background->spawnAreas = {{"street", {2, -0.5f}, {10, 7}}, {"pavement", {1, 5.0f}, {16, 0.8f}}, {"house", {11.2f, 4.5f}, {1, 1.5f}}};
}

// The map is built on the first call and shared from then on. Its ids must cover the template
// names in OnsiteLogic, or a lookup there would name a template that is not registered here.
const std::map<std::string, TemplateBuilder>& Builders() {
    static const std::map<std::string, TemplateBuilder> builders = [] {
        std::map<std::string, TemplateBuilder> b;
        b["SquadMemberPolice"] = Member(Type::POLICE);
        b["SquadMemberPoliceSergeant"] = Member(Type::POLICE, 1.1f);
        b["SquadMemberDog"] = Member(Type::POLICE, 0.6f);
        b["SquadMemberDefuseRobot"] = Member(Type::POLICE, 0.8f);
        b["SquadMemberMedical"] = Member(Type::MEDICAL);
        b["SquadMemberDoctor"] = Member(Type::MEDICAL, 1.1f);
        b["SquadMemberFire"] = Member(Type::FIRE);
        b["SquadMemberFireSergeant"] = Member(Type::FIRE, 1.1f);
        b["SquadMemberSoldier"] = Member(Type::ARMY);
        b["Suspect"] = Suspect;
        b["Injured"] = [](GameObject& root) { Lying(root, "Injured", false); };
        b["Dead"] = [](GameObject& root) { Lying(root, "Dead", true); };
        b["TechWork"] = WorkObject("TechWork", false);
        b["PoliceWork"] = WorkObject("PoliceWork", false);
        b["MedicalWork"] = WorkObject("MedicalWork", false);
        b["SearchWork"] = WorkObject("SearchWork", false);
        b["DefuseWork"] = WorkObject("DefuseWork", false);
        b["FireWork"] = WorkObject("FireWork", true);
        // Adds nothing to the root, but the entry is still needed so that the id is registered.
        b["Waypoint"] = [](GameObject&) {};
        b[OnsiteWork::TEMPLATE_NAME] = BuildWidget;
        b[OnsiteItemObject::BLOCK_ICON] = [](GameObject& root) {
            Flat(root, "Sprite", "Blocked", Color::White(), kBlockOrder, {0.6f, 0.5f, 0.6f});
        };
        b[OnSiteBullet::TEMPLATE_NAME] = [](GameObject& root) {
            auto* bullet = root.AddComponent<OnSiteBullet>();
            // Keeps a raw pointer to a renderer owned by the component, so it is valid as long as
            // that component exists. The trail's pointer below follows the same rule.
            bullet->sprite = Flat(root, "Sprite", "Bullet", Color::White(), kBulletOrder)
                                 ->GetComponent<engine::SpriteRendererComponent>()->renderer.get();
            auto* trail = root.AddComponent<engine::LineRendererComponent>();
            trail->renderer->startWidth = 0.08f;
            trail->renderer->endWidth = 0.01f;
            // One order below the bullet, so the trail does not cover it.
            trail->renderer->sortingOrder = kBulletOrder - 1;
            bullet->trailRenderer = trail->renderer.get();
        };
        b[OnsiteFire::TEMPLATE_NAME] = [](GameObject& root) { Flat(root, "Sprite", "FireTile", Color::White(), kWorkObjectOrder + 5); };
        b["BasicBackground"] = [](GameObject& root) { Background(root, false); };
        b["BasicWater"] = [](GameObject& root) { Background(root, true); };
        b["background"] = [](GameObject& root) {
            // Lies flat through its parent's rotation (the stage turns the backdrop).
            Flat(root, "Sprite", "background", Color::White(), kBackdropOrder, {}, {1, 1, 1}, false);
        };
        // Vehicles share one builder function that differs by id, so adding an id to VehicleIds is
        // enough to get a template.
        for (const std::string& id : OnsiteTemplates::VehicleIds()) b[id] = Vehicle(id);
        return b;
    }();
    return builders;
}

}  // namespace

namespace OnsiteTemplates {

// The id does double duty: its prefix picks the service colour and water gauge in
// ServiceOfVehicle, and the whole id is used to find the picture.
const std::vector<std::string>& VehicleIds() {
    static const std::vector<std::string> ids{
        "ve_polcar",      "ve_polbike",     "ve_polvan",       "ve_policevan",    "ve_poltrans",    "ve_prisont",
        "ve_polpickup",   "ve_unmarked",    "ve_speedcar",     "ve_swatvan",      "ve_polcannon",   "ve_polheli",
        "ve_polhelibig",  "ve_searchheli",  "ve_horse",        "ve_medcar",       "ve_medbike",     "ve_medvan",
        "ve_medtrans",    "ve_medheli",     "ve_firetruck",    "ve_firevan",      "ve_techtruck",   "ve_ladder",
        "ve_firetank",    "ve_fireheli",    "ve_fireplane",    "ve_armyvan",      "ve_pol_boat",    "ve_pol_jetski",
        "ve_pol_pontoon", "ve_pol_boathuge", "ve_med_boat",    "ve_med_jetski",   "ve_med_pontoon", "ve_med_boathuge",
        "ve_fire_boat",   "ve_fire_pontoon", "ve_fire_boathuge"};
    return ids;
}

// Collected once from the builders, so the list matches what Register offers. The order is
// alphabetical, because std::map iterates by key.
const std::vector<std::string>& Ids() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const auto& [id, builder] : Builders()) out.push_back(id);
        return out;
    }();
    return ids;
}

void Register() {
    TemplateDatabase* db = TemplateDatabase::instance();
    // Without a database this does nothing and reports nothing, so the database must exist before
    // the call.
    if (!db) return;
    const int layer = OnsiteCamera::StageLayer();
    // An id already in the database is left alone, so a template added earlier takes precedence
    // over the one built here. The builder and the layer are copied into the stored function,
    // which does not depend on this loop's variables.
    for (const auto& [id, builder] : Builders())
        if (!db->Exists(id))
            db->AddToDatabase(id, [builder = builder, layer](GameObject& root) {
                // The builder has to finish first, because SetLayer reaches just the children that
                // exist when it runs.
                builder(root);
                SetLayer(root, layer);
            });
}

}  // namespace OnsiteTemplates
