/*
 * Drives developer tools from right clicks and keys during a duty. DeveloperCursor is registered
 * for updates for its whole life, but acts only between Install and Stop, while the duty's input
 * is the one it was installed on. Each frame it checks that input, then Escape, and only then
 * calls the derived class's Tick. The derived cursors add incidents, light fires, or record points
 * and step the camera through them.
 */
#include "city/cursors/DeveloperCursors.h"

#include <fmt/format.h>

#include "app/CameraManager.h"
#include "app/InputManager.h"
#include "city/grids/GridsParent.h"
#include "city/grids/BigFireGrid.h"
#include "city/view/MapCamera.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "foundation/updates/UpdateSystem.h"
#include "model/duty/GameManager.h"
#include "model/input/IMapInput.h"

CameraSequenceCursor::Hooks CameraSequenceCursor::hooks;

namespace {

IMapInput* DutyInput() {
    GameManager* duty = GameManager::instance();
    return duty ? duty->userInput() : nullptr;
}

// Null unless the grid exists and is set, so callers need just one check.
BigFireGrid* FireGrid() {
    GridsParent* holder = GridsParent::instance();
    return holder && holder->FireGrid && holder->FireGrid->IsSet() ? holder->FireGrid.get() : nullptr;
}

bool KeyDown(const char* key) { return InputManager::GetKeyDown(std::string_view(key)); }

void Follow(engine::Transform* target, float maxSpeed) {
    // An installed hook replaces the camera lookup entirely.
    if (CameraSequenceCursor::hooks.follow) return CameraSequenceCursor::hooks.follow(target, maxSpeed);
    CameraManager* cameras = CameraManager::instance();
    if (auto* camera = cameras ? dynamic_cast<MapCamera*>(cameras->GameCamera()) : nullptr)
        camera->Follow(target, maxSpeed);
}

}  // namespace

// ---- DeveloperCursor

DeveloperCursor::DeveloperCursor(std::string stopLine) : stopLine_(std::move(stopLine)) {
    UpdateSystem::AddUpdateable(this);
}

DeveloperCursor::~DeveloperCursor() {
    UpdateSystem::RemoveUpdateable(this);
    Stop();
}

// Compares pointers without dereferencing input_, which may belong to a duty that has ended.
bool DeveloperCursor::Registered() const { return input_ && input_ == DutyInput(); }

bool DeveloperCursor::Install() {
    IMapInput* input = DutyInput();
    // False both without a duty and when already installed on this input, so the handler isn't
    // added twice. After a change of duty the new input simply replaces the old one.
    if (!input || input_ == input) return false;
    input_ = input;
    input_->AddClickHandler(this);
    return true;
}

void DeveloperCursor::Stop() {
    // The input goes with its duty; a cursor left from an earlier duty only forgets it.
    if (Registered()) input_->RemoveClickHandler(this);
    input_ = nullptr;
}

void DeveloperCursor::CustomUpdate() {
    if (!input_) return;
    // The duty ended or changed: forget its input silently. The cursor stays idle until Install is
    // called again.
    if (!Registered()) {
        input_ = nullptr;
        return;
    }
    if (InputManager::GetKeyDown(std::string_view("Escape"))) {
        engine::Log::Info(stopLine_);
        Stop();
        return;
    }
    Tick();
}

// ---- AddIncidentAtCursor

AddIncidentAtCursor::AddIncidentAtCursor(Spawn spawn)
    : DeveloperCursor("Adding incidents by cursor stopped"), spawn_(std::move(spawn)) {}

bool AddIncidentAtCursor::OnRightClick(engine::Vector3 point) {
    if (spawn_) spawn_(incidentID, point);
    return true;
}

// ---- FireBurnCursor

FireBurnCursor::FireBurnCursor() : DeveloperCursor("Fire cursors stopped") {}

bool FireBurnCursor::OnRightClick(engine::Vector3 point) {
    if (BigFireGrid* grid = FireGrid()) lastIgniteCell = grid->FireGridCell(point);
    return true;
}

// A double click carries no point, so it burns the cell remembered from the last right click;
// before any such click it does nothing.
bool FireBurnCursor::OnRightDoubleClick() {
    BigFireGrid* grid = FireGrid();
    if (!grid || !lastIgniteCell) return true;
    // Runs on the grids holder, not on this cursor. The instance can't be null here, because
    // FireGrid() found its grid through it.
    GridsParent::instance()->StartRoutine(grid->AddFire(lastIgniteCell->x, lastIgniteCell->y, kFireValue, true));
    return true;
}

// ---- CameraSequenceCursor

CameraSequenceCursor::CameraSequenceCursor(engine::Handle<engine::GameObject> trackerObject)
    : DeveloperCursor("CameraSequenceCursoer cursors stopped"), tracker(trackerObject) {}

bool CameraSequenceCursor::OnRightClick(engine::Vector3 point) {
    UpdatePoints.push_back(point);
    engine::Log::Info(fmt::format("CameraSequenceCursor - added point to sequence (size: {0})", UpdatePoints.size()));
    return true;
}

// Each call advances one point, and the call after the last one releases the camera and rewinds.
// With two points, the first two calls visit points 0 and 1, the third unlocks the camera and the
// fourth starts over.
void CameraSequenceCursor::Step(float speed) {
    const int count = static_cast<int>(UpdatePoints.size());
    if (currentPoint < count) {
        engine::GameObject* target = tracker.Get();
        // Without a tracker the camera follows nothing, yet the sequence still advances.
        Follow(target ? target->transform() : nullptr, speed);
        if (target) target->transform()->SetPosition(UpdatePoints[static_cast<std::size_t>(currentPoint)]);
        engine::Log::Info(fmt::format("CameraSequenceCursor - Moved to {0} / {1} point", currentPoint, count));
        ++currentPoint;
        return;
    }
    currentPoint = 0;
    Follow(nullptr, kSpeedZ);
    engine::Log::Info("CameraSequenceCursor - unlock camera");
}

void CameraSequenceCursor::Tick() {
    // Read every key: V wins over C over X over Z.
    const bool z = KeyDown("z"), x = KeyDown("x"), c = KeyDown("c"), v = KeyDown("v");
    if (!(z || x || c || v)) return;
    Step(v ? kSpeedV : c ? kSpeedC : x ? kSpeedX : kSpeedZ);
}
