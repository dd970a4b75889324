/*
 * Builds the menu room, its screens and the globe's look from code, and follows a window point
 * back to the globe. Room and globe are on separate layers: one camera draws the globe, and the
 * room camera sees that picture on the wall screen. BuildRoom comes first and leaves the monitor
 * fit inactive; BuildCityScreens adds its screens to the fit's list, and FitMonitors then switches
 * it on. GlobeRayAt runs the picture's path backwards, from the room camera through the wall
 * screen kept by BuildRoom into the globe camera.
 */
#include "ui/menu/room/MenuRoomLook.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/assets/Addressables.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"
#include "ui/menu/room/MenuEarth.h"
#include "ui/menu/room/MainMenuBigscreenCamera.h"
#include "ui/menu/room/MainMenuRoomCamera.h"
#include "ui/menu/room/RoomAids.h"

using engine::Color;
using engine::Vector3;

namespace MenuRoomLook {

namespace {

using engine::Vector3;
constexpr auto Cross = Vector3::Cross;
// The cast picks the overload for two Vector3, which a plain name could not do.
constexpr auto Dot = static_cast<float (*)(Vector3, Vector3)>(Vector3::Dot);

// Alpha is kept; the channels are not clamped here, which Shade does later.
Color Scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// The wall screen of the room last built (the globe's clicks go through it).
engine::Handle<engine::GameObject>& WallScreen() {
    // BuildRoom replaces the handle with each room it builds, and GlobeRayAt checks what it gets
    // from it for null.
    static engine::Handle<engine::GameObject> screen;
    return screen;
}

engine::Color32 Shade(Color c, float f) {
    // Clamped before the conversion, since a float outside the byte's range has no defined result
    // there; the added 0.5 rounds to nearest, so 0.24 * 0.75 gives 45.9 and is stored as 46. Alpha
    // is not darkened by f.
    auto b = [f](float v) { return static_cast<std::uint8_t>(engine::Mathf::Clamp01(v * f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), static_cast<std::uint8_t>(engine::Mathf::Clamp01(c.a) * 255.0f + 0.5f)};
}

// One rectangle about its centre, spanned by the half extents u and v and
// showing towards `normal`.
void AddFace(engine::Mesh& m, std::vector<int>& indices, Vector3 centre, Vector3 u, Vector3 v, Vector3 normal,
             engine::Color32 colour) {
    // The quad's winding shows towards -(u x v).
    if (Dot(Cross(u, v), normal) > 0) u = u * -1.0f;
    // Indices count from the vertices already in the mesh, so several faces can share one mesh.
    // The corners are 0 at -u-v, 1 at +u-v, 2 at -u+v and 3 at +u+v, and the two triangles 0-3-1
    // and 3-0-2 share the diagonal. Texture coordinates follow the same order, so a u that was
    // flipped above also mirrors a picture on the face.
    const int base = static_cast<int>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {centre - u - v, centre + u - v, centre - u + v, centre + u + v});
    m.colors.insert(m.colors.end(), 4, colour);
    m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    indices.insert(indices.end(), {base, base + 3, base + 1, base + 3, base, base + 2});
}

// The face lies about its own origin; Part moves the object to its place.
engine::Mesh Face(Vector3 u, Vector3 v, Vector3 normal, Color colour) {
    engine::Mesh m;
    std::vector<int> indices;
    AddFace(m, indices, {}, u, v, normal, Shade(colour, 1));
    m.SetTriangles(std::move(indices));
    m.RecalculateBounds();
    return m;
}

// Makes a child object with its own mesh and renderer. Higher orders are meant to lie over lower
// ones, and faces are drawn from their front alone, so a normal pointing the wrong way makes a
// part vanish. The layer goes on the renderer as well as the object.
engine::GameObject& Part(engine::GameObject& parent, const std::string& name, engine::Mesh mesh, Vector3 position,
                         int order, std::shared_ptr<engine::Material> material = nullptr) {
    engine::Handle<engine::GameObject> object = engine::GameObject::Create(name, parent.transform());
    object->transform()->SetPosition(position);
    object->layer = RoomLayer();
    mesh.name = name;
    object->AddComponent<engine::MeshFilter>()->SetMesh(std::make_shared<engine::Mesh>(std::move(mesh)));
    auto* renderer = object->AddComponent<engine::MeshRendererComponent>();
    (*renderer)->layer = RoomLayer();
    (*renderer)->sortingOrder = order;
    (*renderer)->cullBackFaces = true;
    // Without a material the renderer keeps the one it has, and the part's colour comes from its
    // mesh's vertices.
    if (material) (*renderer)->SetMaterial(std::move(material));
    return *object;
}

// Turns local z to the world's up; the face of a monitor keeps facing -z.
engine::Quaternion Upright() {
    // Turns by -90 degrees and looks where local z ends up, so the result holds whichever way
    // AngleAxis counts a positive angle.
    const engine::Quaternion q = engine::Quaternion::AngleAxis(-90, Vector3::Right());
    return (q * Vector3{0, 0, 1}).y > 0.5f ? q : engine::Quaternion::AngleAxis(90, Vector3::Right());
}

// A flat monitor facing the desks whose local z is its height, so that the
// monitor fit stretches it upwards: a unit face scaled to its size.
engine::GameObject& Monitor(engine::GameObject& parent, const std::string& name, engine::Vector2 size, Vector3 centre,
                            int order, Color colour, std::shared_ptr<engine::Material> material = nullptr) {
    // The face is first turned by the inverse, so that the object's rotation brings it back to
    // face -z. Its world height then lies along local z, which is why the scale takes size.y as
    // its third value; local y is the thickness and stays 1. A face of half extents 0.5 becomes
    // exactly size.x by size.y, as long as the parent is not scaled or turned.
    const engine::Quaternion upright = Upright(), back = upright.Inverse();
    engine::GameObject& object = Part(parent, name,
                                      Face(back * Vector3{0.5f, 0, 0}, back * Vector3{0, 0.5f, 0},
                                           back * Vector3{0, 0, -1}, colour),
                                      centre, order, std::move(material));
    object.transform()->SetRotation(upright);
    object.transform()->SetLocalScale({size.x, 1, size.y});
    return object;
}

// Fits the monitors again whenever the window changes its size.
class RefitOnResize : public engine::Component {
public:
    // The size is remembered from construction on, so the first frame does no extra fit. Disabling
    // and enabling makes the fit run its enabling step again; a fit that is disabled is left that
    // way.
    void LateUpdate() override {
        const engine::Vector2Int size{engine::Screen::width(), engine::Screen::height()};
        if (size == size_) return;
        size_ = size;
        if (auto* fit = GetComponent<CameraToMonitor>(); fit && fit->enabled()) {
            fit->SetEnabled(false);
            fit->SetEnabled(true);
        }
    }

private:
    engine::Vector2Int size_{engine::Screen::width(), engine::Screen::height()};
};

// Returns null when the picture can't be loaded; DressGlobe then uses a plain colour for the globe
// and leaves out the shade or the marker's sprite.
std::shared_ptr<engine::Texture2D> Picture(const char* path) {
    std::shared_ptr<engine::Texture2D> texture = engine::Resources::LoadTexture(path);
    if (!texture) engine::Log::Warning(fmt::format("Menu picture {} could not be read; the globe is drawn plain", path));
    return texture;
}

// Keeps the shade over the globe's disc as the globe camera sees it: a quad
// through the centre must be a little larger than the sphere to cover its
// outline, the more the nearer the camera.
class GlobeShade : public engine::Component {
public:
    MainMenuBigscreenCamera* camera = nullptr;
    engine::Transform* globe = nullptr;
    void LateUpdate() override {
        if (!camera || !globe) return;
        // A sphere's outline, seen from distance d, cuts the plane through its centre at r /
        // sqrt(1 - (r/d)^2). At d = 2r that is 1.155r, and with the picture's margin the side
        // becomes about 2.51r.
        const Vector3 d = camera->transform()->position() - globe->position();
        const float distance = std::sqrt(Dot(d, d));
        // At the surface the ratio would reach 1 and the root 0. From 1.01 radii inwards it is
        // held at 0.99, which caps the outline at about 7.1 radii.
        const float ratio = distance > kGlobeRadius * 1.01f ? kGlobeRadius / distance : 0.99f;
        // The shade picture's disc fills 0.92 of it.
        const float side = 2 * kGlobeRadius / std::sqrt(1 - ratio * ratio) / 0.92f;
        transform()->SetLocalScale({side, side, side});
        if (auto* r = GetComponent<engine::MeshRendererComponent>()) r->Sync();
    }
};

}  // namespace

// The room camera's mask takes the first layer and the big-screen camera's the second, so the
// globe itself does not appear inside the room.
int RoomLayer() { return engine::Physics::NameToLayer("MenuRoom"); }
int GlobeLayer() { return engine::Physics::NameToLayer("MenuGlobe"); }

// Each face has its own four vertices, 24 in all, because neighbouring faces differ in colour. The
// fixed brightness per side stands in for lighting: the top is full, the bottom 0.35. AddFace
// corrects the winding from the normal, so u and v may be given in either order.
engine::Mesh Box(Vector3 size, Color color) {
    engine::Mesh m;
    std::vector<int> indices;
    const Vector3 h = size * 0.5f;
    const Vector3 x{h.x, 0, 0}, y{0, h.y, 0}, z{0, 0, h.z};
    AddFace(m, indices, y, x, z, {0, 1, 0}, Shade(color, 1.0f));      // top
    AddFace(m, indices, y * -1, x, z, {0, -1, 0}, Shade(color, 0.35f));  // bottom
    AddFace(m, indices, z * -1, x, y, {0, 0, -1}, Shade(color, 0.75f));  // the side towards the room's back
    AddFace(m, indices, z, x, y, {0, 0, 1}, Shade(color, 0.5f));
    AddFace(m, indices, x * -1, z, y, {-1, 0, 0}, Shade(color, 0.6f));
    AddFace(m, indices, x, z, y, {1, 0, 0}, Shade(color, 0.65f));
    m.SetTriangles(std::move(indices));
    m.RecalculateBounds();
    return m;
}

namespace {

// The operator screen is the frame the idle shot sees of the front wall; its
// recorded size makes the default 1280x720 window keep the shot where it
// stands, and a window of another shape moves it and stretches the monitors.
// Inactive until FitMonitors: the city screens join it first.
void BuildMonitorFit(MainMenuRoomCamera& roomCamera, engine::GameObject& room, float fieldOfView,
                     std::vector<engine::GameObject*> monitors) {
    // Placed under the room camera because MonitorFit searches there.
    engine::Handle<engine::GameObject> fitObject = engine::GameObject::Create("MonitorFit", roomCamera.transform());
    fitObject->SetActive(false);
    // The idle shot must have its position before BuildRoom is called; the recorded frame is
    // computed from it.
    const Vector3 shot = roomCamera.idleCamera.position;
    // In the room, not under the moving camera.
    engine::Handle<engine::GameObject> screen = engine::GameObject::Create("OperatorScreen", room.transform());
    screen->transform()->SetPosition({shot.x, shot.y, kScreenCentre.z});
    // The height the camera sees at the wall's distance. With a field of view of 50 degrees and a
    // wall 10 units away it is 2 * 10 * tan(25°) = 9.33, and the width at 1280x720 is 16.58. The
    // shot has to stand at a smaller z than the screen, or the height turns negative.
    const float height = 2 * (kScreenCentre.z - shot.z) * std::tan(fieldOfView * engine::kDeg2Rad / 2);
    screen->transform()->SetLocalScale({height * 1280.0f / 720.0f, height, 1});
    auto* fit = fitObject->AddComponent<CameraToMonitor>();
    fit->operatorScreen = screen.Get();
    fit->monitors = std::move(monitors);
    fit->startShot = &roomCamera.idleCamera;
    fit->startShotFieldOfView = fieldOfView;
    // On the same object as the fit, since it looks for it with GetComponent, and inactive along
    // with it until FitMonitors.
    fitObject->AddComponent<RefitOnResize>();
}

}  // namespace

CameraToMonitor* MonitorFit() {
    MainMenuRoomCamera* room = MainMenuRoomCamera::instance();
    // The fit's object starts inactive, so the search has to include inactive children. Null means
    // that no room camera is registered or BuildRoom has not run for it.
    return room ? room->gameObject()->GetComponentInChildren<CameraToMonitor>(true) : nullptr;
}

void FitMonitors() {
    // Call this once the monitors are all on the fit's list; without a fit it does nothing.
    if (CameraToMonitor* fit = MonitorFit()) fit->gameObject()->SetActive(true);
}

// Run it once for a room camera, as each call adds another camera component and another room. The
// result is the wall screen's picture, which the globe camera has to draw into.
std::shared_ptr<engine::RenderTexture> BuildRoom(MainMenuRoomCamera& roomCamera) {
    // The room camera's own engine camera: the room's layer only.
    engine::GameObject& cameraObject = *roomCamera.gameObject();
    auto* camera = cameraObject.AddComponent<engine::CameraComponent>();
    camera->camera->orthographic = false;
    camera->camera->fieldOfView = 50;
    camera->camera->nearClipPlane = 0.1f;
    camera->camera->farClipPlane = 60;
    camera->camera->cullingMask = engine::Physics::Mask(RoomLayer());
    camera->camera->backgroundColor = {0.03f, 0.04f, 0.06f, 1};
    camera->camera->depth = 0;

    engine::Handle<engine::GameObject> roomHandle = engine::GameObject::Create("MenuRoom");
    engine::GameObject& room = *roomHandle;
    room.layer = RoomLayer();
    // Walls, floor and ceiling, seen from inside: x -6..6, y 0..4, z -9..4.5.
    const Color wall{0.17f, 0.20f, 0.26f, 1}, floor{0.09f, 0.10f, 0.13f, 1}, ceiling{0.07f, 0.08f, 0.10f, 1};
    // Half extents are given, so the back wall is 12 by 4. The floor's half depth of 6.75 about z
    // = -2.25 reaches from -9 to 4.5. No wall closes the end at z = -9.
    Part(room, "BackWall", Face({6, 0, 0}, {0, 2, 0}, {0, 0, -1}, wall), {0, 2, 4.5f}, 0);
    Part(room, "Floor", Face({6, 0, 0}, {0, 0, 6.75f}, {0, 1, 0}, floor), {0, 0, -2.25f}, 0);
    Part(room, "Ceiling", Face({6, 0, 0}, {0, 0, 6.75f}, {0, -1, 0}, ceiling), {0, 4, -2.25f}, 0);
    Part(room, "LeftWall", Face({0, 0, 6.75f}, {0, 2, 0}, {1, 0, 0}, Scaled(wall, 0.8f)), {-6, 2, -2.25f}, 0);
    Part(room, "RightWall", Face({0, 0, 6.75f}, {0, 2, 0}, {-1, 0, 0}, Scaled(wall, 0.8f)), {6, 2, -2.25f}, 0);
    // Light strips along the ceiling and panels down the side walls, scaled
    // together.
    engine::GameObject& props = *engine::GameObject::Create("Props", room.transform());
    props.layer = RoomLayer();
    for (int i = 0; i < 3; ++i) {
        // The strips run at x = -3.5, 0 and 3.5. They hang 0.01 below the ceiling, as the side
        // panels stand 0.01 off their walls, so the surfaces don't fight for the same depth.
        const float x = -3.5f + 3.5f * i;
        Part(props, fmt::format("CeilingLight{}", i), Face({0.15f, 0, 0}, {0, 0, 5.5f}, {0, -1, 0}, {0.70f, 0.80f, 0.92f, 1}),
             {x, 3.99f, -2}, 1);
    }
    for (int i = 0; i < 4; ++i) {
        // Gives z = 3, -0.2, -3.4 and -6.6.
        const float z = 3 - 3.2f * i;
        const Color glow{0.10f, 0.28f, 0.40f, 1};
        Part(props, fmt::format("LeftPanel{}", i), Face({0, 0, 0.7f}, {0, 0.9f, 0}, {1, 0, 0}, glow), {-5.99f, 2.2f, z}, 1);
        Part(props, fmt::format("RightPanel{}", i), Face({0, 0, 0.7f}, {0, 0.9f, 0}, {-1, 0, 0}, glow), {5.99f, 2.2f, z},
             1);
    }
    room.AddComponent<ScaleAll>()->Roots = {props.transform()};
    // The wall screen in its frame; its picture is the globe camera's.
    engine::GameObject& screenFrame = Monitor(room, "ScreenFrame", kScreenSize + engine::Vector2{0.24f, 0.24f}, kScreenCentre + Vector3{0, 0, 0.02f}, 2,
            {0.04f, 0.05f, 0.06f, 1});
    // The same texture is on the wall screen's material, in the registered address and in the
    // return value, so whatever is drawn into it appears on the wall.
    auto screenTexture = std::make_shared<engine::RenderTexture>(640, 360);
    screenTexture->name = "MenuBigscreenTexture";
    auto screenMaterial = std::make_shared<engine::Material>("MenuBigscreen");
    screenMaterial->SetMainTexture(screenTexture);
    // The frame is 0.12 wider on each side and lies 0.02 behind, so it shows as a border around
    // the picture.
    engine::GameObject& wallScreen = Monitor(room, "WallScreen", kScreenSize, kScreenCentre, 3, Color::White(), screenMaterial);
    WallScreen() = engine::Handle<engine::GameObject>(&wallScreen);
    // Frame and screen go to the fit together; if one were missing, a stretched screen would no
    // longer match its border.
    BuildMonitorFit(roomCamera, room, camera->camera->fieldOfView, {&screenFrame, &wallScreen});
    // The registered function holds a weak pointer, so the address does not keep the texture
    // alive: after the last owner lets go, a lookup gets null.
    std::weak_ptr<engine::RenderTexture> weak = screenTexture;
    engine::Addressables::Register<engine::RenderTexture>(kScreenTextureAddress, [weak] { return weak.lock(); });
    // Three rows of desks, the farthest first, each with a row of monitors
    // facing the operators (and the room camera behind them).
    const Color desk{0.24f, 0.27f, 0.32f, 1}, monitor{0.05f, 0.06f, 0.07f, 1};
    const float rows[] = {1.0f, -1.2f, -3.4f};
    // Counted up over the rows, from the farthest to the nearest, so nearer desks and monitors
    // come later in the order.
    int order = 10;
    for (int r = 0; r < 3; ++r) {
        const float z = rows[r];
        // The desks are 8, 7 and 6 wide. Centred at y 0.4 with a height of 0.8, they stand on the
        // floor.
        Part(room, fmt::format("Desk{}", r), Box({8.0f - r, 0.8f, 0.9f}, desk), {0, 0.4f, z}, order++);
        const int monitors = 6 - r;
        for (int m = 0; m < monitors; ++m) {
            // Centres the row on x = 0: six monitors run from -3 to 3 in steps of 1.2, five from
            // -2.4 to 2.4.
            const float x = (m - (monitors - 1) / 2.0f) * 1.2f;
            Part(room, fmt::format("Monitor{}_{}", r, m), Box({0.7f, 0.45f, 0.06f}, monitor), {x, 1.12f, z + 0.15f},
                 order++);
            // A fixed pattern of four brightness steps from 0.75 to 1. The first row starts 0.75,
            // 1, 0.92, 0.83; since 7 mod 4 is 3, neighbours in a row never get the same step.
            const float tint = 0.75f + 0.25f * static_cast<float>((m * 7 + r * 3) % 4) / 3.0f;
            // The monitor's front is at z + 0.12, so the glow at z + 0.115 lies just before it and
            // leaves a narrow dark rim.
            Part(room, fmt::format("MonitorGlow{}_{}", r, m),
                 Face({0.31f, 0, 0}, {0, 0.19f, 0}, {0, 0, -1}, Scaled({0.22f, 0.55f, 0.78f, 1}, tint)),
                 {x, 1.12f, z + 0.115f}, order++);
        }
    }
    return screenTexture;
}

// Both screens share one material and one texture, so they show the same picture. Call it after
// BuildRoom, which makes the fit, and before FitMonitors.
std::shared_ptr<engine::RenderTexture> BuildCityScreens() {
    engine::Handle<engine::GameObject> screens = engine::GameObject::Create("MenuCityScreens");
    screens->layer = RoomLayer();
    auto texture = std::make_shared<engine::RenderTexture>(480, 270);
    texture->name = "MenuCityScreenTexture";
    auto material = std::make_shared<engine::Material>("MenuCityScreen");
    material->SetMainTexture(texture);
    CameraToMonitor* fit = MonitorFit();
    for (int side : {-1, 1}) {
        // Side -1 is the left screen and 1 the right, at equal distances from the wall screen and
        // 0.1 higher.
        const Vector3 centre = kScreenCentre + Vector3{static_cast<float>(side) * kCityScreenOffset, 0.1f, 0};
        engine::GameObject& frame =
            Monitor(*screens, side < 0 ? "CityScreenFrameLeft" : "CityScreenFrameRight",
                    kCityScreenSize + engine::Vector2{0.16f, 0.16f}, centre + Vector3{0, 0, 0.02f}, 2,
                    {0.04f, 0.05f, 0.06f, 1});
        engine::GameObject& screen = Monitor(*screens, side < 0 ? "CityScreenLeft" : "CityScreenRight",
                                             kCityScreenSize, centre, 3, Color::White(), material);
        // Without a fit the screens keep the size and place given above.
        if (fit) fit->monitors.insert(fit->monitors.end(), {&frame, &screen});
    }
    return texture;
}

// GlobeRayAt looks for this camera component next to MainMenuBigscreenCamera, so the object has to
// be the one that carries it.
void BuildBigscreenCamera(engine::GameObject& object) {
    auto* camera = object.AddComponent<engine::CameraComponent>();
    camera->camera->orthographic = false;
    camera->camera->fieldOfView = 30;
    camera->camera->nearClipPlane = 0.05f;
    camera->camera->farClipPlane = 20;
    camera->camera->cullingMask = engine::Physics::Mask(GlobeLayer());
    camera->camera->backgroundColor = {0.01f, 0.03f, 0.07f, 1};
    camera->camera->depth = -10;  // before the room camera, which shows its picture
}

void DressGlobe(MenuEarth& earth) {
    const int layer = GlobeLayer();
    auto globeMaterial = std::make_shared<engine::Material>("MenuGlobe");
    // One material takes either the picture or a plain blue, so the globe is still visible when
    // the picture is missing.
    if (auto picture = Picture(kGlobePicture)) globeMaterial->SetMainTexture(picture);
    else globeMaterial->SetColor({0.12f, 0.32f, 0.52f, 1});
    // The sphere sits on the turning part, so tilt and turn both move it. LatLonUnder and
    // GlobeShade reckon with kGlobeRadius, so the mesh's radius has to agree with it.
    if (earth.lonTransform) {
        engine::GameObject& lon = *earth.lonTransform->gameObject();
        lon.layer = layer;
        lon.AddComponent<engine::MeshFilter>()->SetMesh(std::make_shared<engine::Mesh>(engine::Mesh::Sphere(48, 24)));
        auto* renderer = lon.AddComponent<engine::MeshRendererComponent>();
        (*renderer)->layer = layer;
        (*renderer)->cullBackFaces = true;
        (*renderer)->SetMaterial(globeMaterial);
    }
    if (auto shade = Picture(kShadePicture)) {
        // A child of the globe's root, not of Lat or Lon: the shade stays put while the surface
        // turns beneath it.
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("Shade", earth.transform());
        object->layer = layer;
        object->AddComponent<engine::MeshFilter>()->SetMesh(std::make_shared<engine::Mesh>(engine::Mesh::Quad()));
        auto* renderer = object->AddComponent<engine::MeshRendererComponent>();
        (*renderer)->layer = layer;
        (*renderer)->sortingOrder = 1;
        auto material = std::make_shared<engine::Material>("MenuGlobeShade");
        material->SetMainTexture(shade);
        (*renderer)->SetMaterial(material);
        auto* keep = object->AddComponent<GlobeShade>();
        keep->globe = earth.transform();
        // Read once, so the clicker's screenCamera must be set before this call; otherwise
        // GlobeShade returns early each frame and the quad keeps its first size.
        keep->camera = GlobeClicker::instance() ? GlobeClicker::instance()->screenCamera : nullptr;
    }
    if (earth.cityLightScaler) {
        // The marker stands on the surface (the scaler sits there, so it grows in place).
        earth.cityLightScaler->SetLocalPosition({0, 0, -kGlobeRadius * 1.01f});
        if (auto light = Picture(kCityLightPicture)) {
            engine::GameObject& scaler = *earth.cityLightScaler->gameObject();
            scaler.layer = layer;
            // The pixels per unit follow from the picture's width, so the sprite is 0.12 units
            // wide at full scale whatever its resolution: 64 pixels give 533 per unit.
            auto* renderer = scaler.AddComponent<engine::SpriteRendererComponent>();
            (*renderer)->sprite = engine::Sprite::Create(
                light, {0, 0, static_cast<float>(light->width()), static_cast<float>(light->height())}, {0.5f, 0.5f},
                light->width() / 0.12f);
            (*renderer)->layer = layer;
            (*renderer)->sortingOrder = 2;
            // On the far side of the globe the marker is hidden.
            (*renderer)->cullBackFaces = true;
        }
    }
}

// Returns nothing if a camera, the clicker or the wall screen is missing, or if the point is off
// the wall screen; LatLonUnder then reports no place.
std::optional<engine::Ray> GlobeRayAt(engine::Vector2 windowPoint) {
    MainMenuRoomCamera* room = MainMenuRoomCamera::instance();
    GlobeClicker* clicker = GlobeClicker::instance();
    engine::GameObject* screen = WallScreen().Get();
    auto* roomCamera = room ? room->GetComponent<engine::CameraComponent>() : nullptr;
    auto* globeCamera = clicker && clicker->screenCamera ? clicker->screenCamera->GetComponent<engine::CameraComponent>()
                                                          : nullptr;
    auto* filter = screen ? screen->GetComponent<engine::MeshFilter>() : nullptr;
    const std::shared_ptr<engine::Mesh> mesh = filter ? filter->mesh() : nullptr;
    // The corners' texture coordinates are read by vertex index below, so there has to be one for
    // each vertex.
    if (!roomCamera || !globeCamera || !mesh || mesh->uv.size() != mesh->vertices.size()) return std::nullopt;
    const engine::Ray ray = roomCamera->camera->ScreenPointToRay(engine::Camera::ScreenPointFromWindow(windowPoint));
    // The screen's triangle under the ray, and the picture's point there
    // from its corners' texture coordinates.
    const std::vector<int> triangles = mesh->triangles();
    const engine::Transform& place = *screen->transform();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int ia = triangles[i], ib = triangles[i + 1], ic = triangles[i + 2];
        // Taken through the current transform, because the fit may have moved or stretched the
        // screen since it was built.
        const Vector3 a = place.TransformPoint(mesh->vertices[ia]), b = place.TransformPoint(mesh->vertices[ib]),
                      c = place.TransformPoint(mesh->vertices[ic]);
        // The Möller-Trumbore test: u and v are the weights of corners b and c, and t is the
        // distance along the ray.
        const Vector3 ab = b - a, ac = c - a, p = Cross(ray.direction, ac);
        const float det = Dot(ab, p);
        // A determinant near 0 means that the ray runs along the triangle's plane or the triangle
        // has no area; dividing by it would give useless weights.
        if (std::fabs(det) < 1e-9f) continue;
        const Vector3 s = ray.origin - a, q = Cross(s, ab);
        const float u = Dot(s, p) / det, v = Dot(ray.direction, q) / det, t = Dot(ac, q) / det;
        // Outside the triangle, or behind the camera.
        if (u < 0 || v < 0 || u + v > 1 || t < 0) continue;
        // Corner a has the weight left over. In the first triangle the corners have (0, 0), (1, 1)
        // and (1, 0), so u = 0.25 and v = 0.5 give the picture's point (0.75, 0.25).
        const engine::Vector2 uv = mesh->uv[ia] * (1 - u - v) + mesh->uv[ib] * u + mesh->uv[ic] * v;
        const engine::Camera& globe = *globeCamera->camera;
        // The picture is the globe camera's whole view, so its texture coordinates serve directly
        // as viewport coordinates. A second point one unit deeper gives the direction, and
        // LatLonUnder relies on that having length 1.
        const Vector3 nearPoint = globe.ViewportToWorldPoint({uv.x, uv.y, globe.nearClipPlane});
        const Vector3 farPoint = globe.ViewportToWorldPoint({uv.x, uv.y, globe.nearClipPlane + 1});
        return engine::Ray{nearPoint, (farPoint - nearPoint).Normalized()};
    }
    return std::nullopt;
}

}  // namespace MenuRoomLook
