#pragma once
// The duty fixture with recording map units, scene markers, an on-site scene,
// clickable markers and the map view the player input reads, and helpers
// that press keys and buttons for one frame. The duty controller has no map
// input here (it lives above the model): tests/city/input/MapInputFixture.h
// gives it the player's.
#include <stdexcept>
#include <string>
#include <vector>

#include "DutyFixture.h"
#include "app/KeySetting.h"
#include "engine/core/Input.h"
#include "engine/core/testing/SeamSwap.h"
#include "engine/physics/Physics.h"
#include "model/duty/ISceneMarker.h"
#include "model/duty/Order.h"
#include "model/input/IClickable.h"
#include "model/input/IHoldable.h"
#include "model/input/IMapClickHandler.h"
#include "model/input/IMapViewInput.h"
#include "model/input/InputServices.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"

// Everything a unit is told, in order, as one line each.
class FakeMapUnit : public engine::Component, public ISquadUnit {
public:
    void TellOnRadio(const std::string& message) override {
        if (message != "inprison" && message != "inhospital") Note("radio " + message);
    }
    void ReturnToDispatcher() override {}
    void TakeFromDispatcher() override {}
    bool IsDead() const override { return dead; }
    IOnsiteScene* AtOnsite() const override { return onsite; }
    std::shared_ptr<Squad> GetSquad() const override { return squad; }
    bool IsImmobilizedByWeather() const override { return weather; }
    void Select() override { Note("Select"); }
    void Deselect() override { Note("Deselect"); }
    void UpdateGroups() override { Note("UpdateGroups"); }
    void AbortAllTasks() override { Note("AbortAllTasks"); }
    void MoveToPosition(engine::Vector3 p, bool take) override {
        Note("MoveToPosition " + Point(p) + (take ? " take" : ""));
    }
    void EnqueueMoveTask(engine::Vector3 p, bool assign) override {
        Note("EnqueueMoveTask " + Point(p) + (assign ? " assign" : ""));
    }
    void SetPatrolling(bool on) override { Note(on ? "SetPatrolling on" : "SetPatrolling off"); }
    void TurnOnSiren() override { Note("TurnOnSiren"); }
    void TakeUnit(bool take) override { Note(take ? "TakeUnit true" : "TakeUnit false"); }
    bool TryEnqueueTask(const std::shared_ptr<ITask>& task) override {
        Note(task ? "TryEnqueueTask" : "TryEnqueueTask none");
        return task != nullptr;
    }

    static std::string Point(engine::Vector3 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.z));
    }
    void Note(std::string line) { log.push_back(std::move(line)); }
    bool Told(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    std::vector<std::string> log;
    std::shared_ptr<Squad> squad = std::make_shared<Squad>();
    bool dead = false, weather = false;
    IOnsiteScene* onsite = nullptr;
};

class FakeOnsite : public IOnsiteScene {
public:
    bool CanInterruptScene(Squad&, bool) override { return canLeave; }
    void SquadLeave(Squad&, std::function<void()> onLeft, std::optional<engine::Vector3> towards) override {
        leftTowards = towards;
        ++leaves;
        if (waits)
            waiting.push_back(std::move(onLeft));
        else if (onLeft)
            onLeft();
    }
    // The squad may leave at last: every action the site kept runs.
    void Leave() {
        std::vector<std::function<void()>> run = std::move(waiting);
        waiting.clear();
        for (auto& action : run)
            if (action) action();
    }
    bool canLeave = true;
    // The squad waits to leave (a member on foot) and keeps each action.
    bool waits = false;
    std::vector<std::function<void()>> waiting;
    int leaves = 0;
    std::optional<engine::Vector3> leftTowards;
};

class FakeScene : public ISceneMarker {
public:
    explicit FakeScene(std::string sceneId) : id(std::move(sceneId)) {}
    std::string SceneId() const override { return id; }
    std::string SceneName() const override { return "Scene " + id; }
    std::string IncidentTypeId() const override { return "i_" + id; }
    engine::Vector3 GetPosition() const override { return position; }
    IOnsiteScene* OnsiteStage() const override { return onsite; }
    void AddAarFormat(const std::string& key, const std::vector<std::string>& args) override {
        std::string line = key;
        for (const std::string& a : args) line += "|" + a;
        aar.push_back(line);
    }
    OnsiteStateReport OnsiteState() const override { return report; }
    std::string id;
    engine::Vector3 position{30, 0, -40};
    IOnsiteScene* onsite = nullptr;
    std::vector<std::string> aar;
    OnsiteStateReport report;
};

// A clickable, holdable marker with its own collider.
class FakeMarker : public engine::Component, public IClickable, public IHoldable {
public:
    void LeftMouseButtonClick() override { Note("LeftClick"); }
    void RightMouseButtonClick() override { Note("RightClick"); }
    void MouseOver() override { Note("MouseOver"); }
    void MouseOut() override { Note("MouseOut"); }
    float GetOrder() const override { return order; }
    ISquadUnit* MarkedUnit() const override { return unit; }
    bool IsSceneMarker() const override { return scene; }
    void LeftMouseButtonUp() override { Note("LeftUp"); }
    void LeftMouseButtonHeldAndMoving() override { Note("HeldAndMoving"); }
    void LeftMouseButtonHeld() override { Note("Held"); }
    void LeftMouseButtonReleased(IClickable*) override {
        Note("Released");
        if (releaseThrows) throw std::runtime_error("drop failed");
    }
    void Note(std::string line) { log.push_back(std::move(line)); }
    std::size_t Count(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
    std::vector<std::string> log;
    float order = 100;
    ISquadUnit* unit = nullptr;
    bool scene = false, releaseThrows = false;
};

class FakeMapView : public IMapViewInput {
public:
    bool CameraEnabled() const override { return enabled; }
    // Straight down through the pointer's map point.
    std::optional<engine::Ray> PointerRay() const override {
        return engine::Ray{{pointer.x, 50, pointer.z}, {0, -1, 0}};
    }
    void SetKeyboardMovement(float x, float y) override { keyboard = {x, y}; }
    float LastZoomChangeTime() const override { return lastZoom; }
    bool BoxSelecting() const override { return boxSelecting; }
    void SetDisableMoving(bool disable) override { cameraStopped = disable; }
    void Follow(ISquadUnit&, float speed) override { followSpeed = speed; }
    bool DispatcherFilterActive() const override { return dispatcherFilter; }
    engine::Vector3 pointer{5, 0, -5};
    bool enabled = true, boxSelecting = false, cameraStopped = false, dispatcherFilter = false;
    float lastZoom = -100;
    std::optional<float> followSpeed;
    engine::Vector2 keyboard;
};

class FakeClickHandler : public IMapClickHandler {
public:
    bool OnRightClick(engine::Vector3 p) override {
        log.push_back("Right " + FakeMapUnit::Point(p));
        return answerRight;
    }
    bool OnRightDoubleClick() override {
        log.push_back("RightDouble");
        return answerRight;
    }
    bool OnLeftClick(engine::Vector3 p) override {
        log.push_back("Left " + FakeMapUnit::Point(p));
        return false;
    }
    bool OnLeftDoubleClick() override {
        log.push_back("LeftDouble");
        return false;
    }
    bool answerRight = false;
    std::vector<std::string> log;
};

class InputFixture : public DutyFixture {
protected:
    void SetUp() override {
        DutyFixture::SetUp();
        engine::Input::Reset();
        InputServices::mapView = &view;
        InputServices::pointerOverInterface = [this] { return overInterface; };
        // The map under everything: a click anywhere gives its point.
        auto ground = engine::GameObject::Create("Ground");
        ground->AddComponent<engine::PlaneCollider>()->area = {-1000, -1000, 2000, 2000};
        // The orders reach the gate as records; the gate itself lies above
        // the model (its own tests install it).
        Orders::Gate() = [this](const Order& order) {
            issued.push_back(order);
            return true;
        };
    }
    void TearDown() override {
        engine::Input::Reset();
        DutyFixture::TearDown();
    }

    // A unit on the map, in spawn order.
    FakeMapUnit* AddUnit(const std::string& name) {
        auto* unit = engine::GameObject::Create(name)->AddComponent<FakeMapUnit>();
        unit->squad->Name = name;
        unit->squad->unit = unit;
        fake.unitList.push_back(unit);
        return unit;
    }
    // A marker whose collider covers the map square around (x, z), above the ground.
    FakeMarker* AddMarker(const std::string& name, float x, float z, float height = 1) {
        auto object = engine::GameObject::Create(name);
        object->transform()->SetPosition({x, height, z});
        object->AddComponent<engine::PlaneCollider>()->area = {-1, -1, 2, 2};
        return object->AddComponent<FakeMarker>();
    }

    // One frame with the injected input; the frame's downs and ups are then forgotten.
    static void Frame() {
        engine::Engine::Frame();
        engine::Input::BeginFrame();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    static void PressKeys(const std::vector<engine::KeyCode>& keys) {
        for (engine::KeyCode k : keys) engine::Input::InjectKey(k, true);
        Frame();
        for (engine::KeyCode k : keys) engine::Input::InjectKey(k, false);
    }
    static engine::KeyCode Key(const char* name) { return engine::Input::KeyFromName(name); }
    static void Button(engine::MouseButton b, bool down) { engine::Input::InjectMouseButton(b, down); }

    // The orders given so far, one line each: kind, timing, point (a move's)
    // and the units' names.
    std::vector<std::string> Issued() const {
        std::vector<std::string> lines;
        for (const Order& order : issued) {
            std::string line = std::string(Name(order.kind)) + " " + Name(order.when);
            if (order.kind == Order::Kind::MOVE) line += " " + FakeMapUnit::Point(order.position);
            for (ISquadUnit* unit : order.LiveUnits()) line += " " + unit->GetSquad()->Name;
            lines.push_back(line);
        }
        return lines;
    }

    FakeMapView view;
    bool overInterface = false;
    std::vector<Order> issued;
    // The map input's slots and the order gate, empty for each test and given
    // back after it.
    EmptiedSeams inputSeams_{InputServices::mapView, InputServices::toggleFireGrid, InputServices::toggleSearchGrid,
                             InputServices::escapeTaken, Orders::Gate()};
    SeamSwap<decltype(InputServices::pointerOverInterface)> pointerOverInterface_{InputServices::pointerOverInterface,
                                                                                  nullptr};
    SeamSwap<decltype(InputServices::keyInputEnabled)> keyInputEnabled_{InputServices::keyInputEnabled, true};
};
