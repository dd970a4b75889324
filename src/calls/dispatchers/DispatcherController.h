#pragma once
// Hired dispatchers at work during a duty. Each dispatcher's controller holds
// its districts, one pool shared by them, its rhythm (60 / actions per minute
// game seconds between actions, counted only over the frames in which the
// controller is updated) and its decision maker. Each district a dispatcher
// holds knows it through a district dispatcher, which feeds the pool,
// executes the chosen order, catches orders going round in circles and calls
// the player for help. The manager updates one working controller per frame,
// in turn, and knows whom to pay for the duty. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calls/dispatchers/DispatcherAI.h"
#include "calls/dispatchers/DispatcherResources.h"
#include "city/area/DistrictParticipants.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/TestOverride.h"
#include "incidents/interaction/SceneInteraction.h"

class Dispatcher;
class District;
class DispatcherController;
class GameManager;

// What the dispatchers ask of the game around them; tests put fakes in.
struct DispatcherHooks {
    // Game seconds of this frame (the duty clock's step; 0 while paused).
    static inline TestOverride<float()> gameTimeDelta;
    // Seconds since the program started, advanced per frame, whatever the game speed.
    static inline TestOverride<double()> frameClock;
    // The dispatcher speaks a radio message over the district (may be none).
    static inline TestOverride<void(const std::string&, Dispatcher&, District*)> speak;
};

class DistrictDispatcher : public IDistrictDispatcher, public IDispatcherController {
public:
    static constexpr double howOfftenSayNeedHelp = 30;
    static constexpr int howMuchMoreSceneToUnitToStalTellingneedHelp = 3;

    DistrictDispatcher(const std::shared_ptr<DispatcherController>& controller, District* district);

    // IDistrictDispatcher
    const void* Dispatcher() const override;
    int32_t OrderInList() const override;
    void AddScene(IDistrictScene* scene) override;
    void RemoveScene(IDistrictScene* scene) override;
    void AddUnit(IDistrictUnit* unit) override;
    void RemoveUnit(IDistrictUnit* unit) override;
    void DutyStarted() override;
    void RemoveArea(District* district) override;
    // IDispatcherController
    std::string DispatcherFullName() const override;

    void AddUnit(const std::shared_ptr<IDispatchedUnit>& unit);
    void RemoveUnit(IDispatchedUnit& unit);
    void AddScene(const std::shared_ptr<IDispatchedScene>& scene);
    void RemoveScene(const IDispatchedScene& scene);

    void MakeAction();
    // Gives a chosen order; false when it was withheld as a loop.
    bool SendUnit(std::shared_ptr<UnitSceneScore> order);
    bool CheckIfOrdersLooped(const std::shared_ptr<UnitSceneScore>& order);
    bool SendUnitSwitch(const UnitSceneScore& order);
    void UnassignFromScenes(const IDispatchedUnit& unit);
    void CheckingNeedHelp();
    // A new duty: nobody has called for help yet.
    static void CleanStatic();

    District* GetDistrict() const { return district_.Get(); }
    // The district is letting this dispatcher go (it drops it itself).
    bool Releasing() const { return releasing_; }
    std::shared_ptr<DispatcherController> Controller() const { return controller_.lock(); }
    const std::shared_ptr<DispatcherResources>& Resources() const { return resources_; }

private:
    bool SendUnitToScene(IDispatchedUnit& unit, IDispatchedScene& scene);
    bool SendUnitTogheter(IDispatchedUnit& unit, IDispatchedScene& scene);
    void MarkSent(IDispatchedUnit& unit, IDispatchedScene& scene);

    std::weak_ptr<DispatcherController> controller_;
    std::shared_ptr<DispatcherResources> resources_;
    engine::Handle<District> district_;
    bool releasing_ = false;
};

class DispatcherController : public std::enable_shared_from_this<DispatcherController> {
public:
    // The last order given, for the console.
    struct LastOrder {
        std::string unit, scene, order;
        float score = 0;
        bool given = false;
    };

    explicit DispatcherController(Dispatcher& person);

    // The person's controller, made on first use and kept with the person.
    static std::shared_ptr<DispatcherController> Of(Dispatcher& person);

    std::shared_ptr<DistrictDispatcher> AddDistrict(District& district);
    void RemoveDistrict(District& district);
    void CustomUpdate();

    Dispatcher& DispatcherPerson() const { return person_; }
    DispatcherAI& AI() { return ai_; }
    const std::shared_ptr<DispatcherResources>& Resources() const { return resources_; }
    std::vector<District*> Districts() const;
    std::shared_ptr<DistrictDispatcher> DistrictDispatcherOf(const District& district) const;
    float Cooldown() const { return cooldown_; }
    float Timer() const { return timer_; }
    int DistrictIndex() const { return districtIndex_; }
    LastOrder lastOrder;

private:
    Dispatcher& person_;
    std::vector<std::pair<engine::Handle<District>, std::shared_ptr<DistrictDispatcher>>> districts_;
    float cooldown_ = 60;
    float timer_ = 0;
    int districtIndex_ = 0;
    DispatcherAI ai_;
    std::shared_ptr<DispatcherResources> resources_ = std::make_shared<DispatcherResources>();
};

class DispatchersManager {
public:
    DispatchersManager() = default;
    DispatchersManager(const DispatchersManager&) = delete;
    DispatchersManager& operator=(const DispatchersManager&) = delete;

    // The gameplay scene's manager, which lives with its duty controller and
    // follows its duty starts (a stand-alone one without a duty controller).
    static DispatchersManager& Current();

    void DutyStarted();
    void AddDispatcher(const std::shared_ptr<DispatcherController>& controller);
    void RemoveDispacher(const DispatcherController& controller);
    int GetDispatchersSalaries() const;
    void CustomUpdate();

    std::vector<std::shared_ptr<DispatcherController>> Working() const;
    int Index() const { return index_; }

private:
    std::vector<std::weak_ptr<DispatcherController>> dispatchers_;
    int index_ = 0;
    // Controllers whose person is paid for this duty (a controller lives as
    // long as its person).
    std::vector<std::weak_ptr<DispatcherController>> usedDispatchers_;
};
