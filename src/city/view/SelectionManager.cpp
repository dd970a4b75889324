/*
 * Runs a box selection from press to release and maps digit keys to group numbers. StartSelect
 * fixes the anchor corner and spawns the box, Selecting resizes it from the anchor to the pointer,
 * and FinishSelecting takes it down. Units are not picked here: colliders entering or leaving the
 * box's trigger area are passed to the hooks. Ground points are carried as (world x, world z, 0),
 * so a y in this code is a world z.
 */
#include "city/view/SelectionManager.h"

#include <SDL2/SDL_keycode.h>

#include <cmath>

#include "app/CameraManager.h"
#include "app/InputManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Screen.h"
#include "foundation/assets/TemplateDatabase.h"

using engine::Vector2;
using engine::Vector3;

void SelectBox::Awake() {
    boxCollider = GetComponent<engine::TriggerArea>();
    if (!boxCollider) boxCollider = gameObject()->AddComponent<engine::TriggerArea>();
    // Starts empty so the box has no extent before the first SetSize.
    boxCollider->area = {0, 0, 0, 0};
}

// Turns a signed drag into an area with a low corner and positive extents. A size of (-6, 4) gives
// corner (-6, -4), width 6 and height 4; a negative height puts the corner at 0 and extends north.
void SelectBox::SetSize(Vector2 size, float t) {
    rectSize = size;
    thickness = t;
    // The box's plane has x along world x and y along world z: the drag grows
    // south, so its height runs towards -z.
    boxCollider->area = {std::min(0.0f, size.x), -std::max(0.0f, size.y), std::fabs(size.x), std::fabs(size.y)};
}

SelectionManager::Hooks& SelectionManager::hooks() {
    static Hooks h;
    return h;
}

const std::array<engine::KeyCode, 2>& SelectionManager::keysToSelect() {
    static const std::array<engine::KeyCode, 2> keys{SDLK_LCTRL, SDLK_RCTRL};
    return keys;
}

const std::vector<engine::KeyCode>& SelectionManager::createGroupKeys() {
    static const std::vector<engine::KeyCode> keys = [] {
        std::vector<engine::KeyCode> k;
        // Relies on the key codes for 1 to 9 being consecutive, in the main row and on the keypad
        // alike.
        for (int i = 0; i < 9; ++i) k.push_back(SDLK_1 + i);
        for (int i = 0; i < 9; ++i) k.push_back(SDLK_KP_1 + i);
        return k;
    }();
    return keys;
}

const std::map<engine::KeyCode, int>& SelectionManager::keysToCreateGroup() {
    static const std::map<engine::KeyCode, int> table = [] {
        std::map<engine::KeyCode, int> t;
        for (int i = 0; i < 9; ++i) {
            t[SDLK_1 + i] = i + 1;
            t[SDLK_KP_1 + i] = i + 1;
        }
        return t;
    }();
    return table;
}

bool SelectionManager::IsHoldsKeyToSelect() {
    if (!instance()) return false;
    for (engine::KeyCode k : keysToSelect())
        if (InputManager::GetKey(k)) return true;
    return false;
}

int SelectionManager::IsDigitKeyDown() {
    // The lookup with at cannot throw, because both tables are built from the same key ranges.
    // When several digits go down in one frame, the main row is checked before the keypad.
    for (engine::KeyCode k : createGroupKeys())
        if (engine::Input::GetKeyDown(k)) return keysToCreateGroup().at(k);
    return 0;
}

float SelectionManager::InvertMouseY(float y) { return static_cast<float>(engine::Screen::height()) - y; }

Vector3 SelectionManager::GetCurrentPos() const {
    auto* manager = CameraManager::instance();
    CameraBase* camera = manager ? manager->GameCamera() : nullptr;
    if (!camera) return {};
    const auto ray = camera->Cam()->ScreenPointToRay(engine::Camera::ScreenPointFromWindow(engine::Input::MousePosition()));
    const auto hit = engine::Physics::Raycast(ray);
    // A ray that hits nothing yields the origin, the same value as when there is no camera.
    const Vector3 p = hit ? hit->point : Vector3{};
    return {p.x, p.z, 0};
}

void SelectionManager::Awake() {
    SceneSingleton<SelectionManager>::Awake();
    // Registered only if absent, so a later manager reuses the template.
    if (auto* db = TemplateDatabase::instance(); db && !db->Exists(kTemplate))
        db->AddToDatabase(kTemplate, [](engine::GameObject& root) { root.AddComponent<SelectBox>(); });
}

void SelectionManager::SpawnSelectBox() {
    if (auto* db = TemplateDatabase::instance(); db && db->Exists(kTemplate))
        selectBoxObj = db->Spawn(kTemplate);
    // Falls back to building the box directly when there is no database or the spawn gave nothing.
    if (!selectBoxObj.Get()) {
        selectBoxObj = engine::GameObject::Create(kTemplate);
        selectBoxObj.Get()->AddComponent<SelectBox>();
    }
    engine::GameObject* box = selectBoxObj.Get();
    box->transform()->SetPosition({mouseDownPoint.x, 0, mouseDownPoint.y});
    selectBox = box->GetComponent<SelectBox>();
    if (!selectBox || !selectBox->boxCollider) return;
    // Kept as members so that FinishSelecting can disconnect them; their lifetime is one drag.
    entered_ = selectBox->boxCollider->Entered.Subscribe([](engine::PlaneCollider* c) {
        if (hooks().selectLabelUnit) hooks().selectLabelUnit(c->gameObject());
    });
    exited_ = selectBox->boxCollider->Exited.Subscribe([](engine::PlaneCollider* c) {
        if (hooks().deselectLabelUnit) hooks().deselectLabelUnit(c->gameObject());
    });
}

void SelectionManager::StartSelect() {
    // The anchor must be set first, because SpawnSelectBox places the box on it.
    mouseDownPoint = GetCurrentPos();
    SpawnSelectBox();
}

void SelectionManager::Selecting() {
    // Clears the former selection once per drag, on the first call, before the box gets its size.
    // Repeating it every frame would drop the units the box has already picked up.
    if (!deselectedUnitsInThisSelect) {
        if (hooks().deselectAllUnits) hooks().deselectAllUnits();
        deselectedUnitsInThisSelect = true;
    }
    if (!selectBox || !selectBoxObj.Get()) return;
    selecting = true;
    const Vector3 now = GetCurrentPos();
    // Height counts southward: a press at z = -10 and a pointer at z = -25 give 15.
    const Vector2 size{now.x - mouseDownPoint.x, mouseDownPoint.y - now.y};
    const int selected = hooks().selectedUnitCount ? hooks().selectedUnitCount() : 0;
    selectBox->SetSize(size, static_cast<float>(std::max(1, selected)));
}

void SelectionManager::FinishSelecting() {
    deselectedUnitsInThisSelect = false;
    selecting = false;
    // Disconnected before the box is despawned, so a collider exit raised by its removal cannot
    // deselect the units just chosen.
    entered_.Disconnect();
    exited_.Disconnect();
    if (engine::GameObject* box = selectBoxObj.Get()) TemplateDatabase::Despawn(box);
    selectBoxObj = {};
    selectBox = nullptr;
}
