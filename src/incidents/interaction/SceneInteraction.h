#pragma once
// What sending squads to a scene marker does: the player's click on the
// marker (or a unit tag released over it) and an automatic dispatcher both
// go through the marker's interaction, which orders the units through their
// own interface or refuses. Refusals are results and radio reports, never
// errors. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Seam.h"
#include "incidents/marker/ISceneTagActions.h"

class Scene;
class ISquadUnit;
class BigFireGrid;
class HordeDot;
class POIObject;

// The automatic dispatcher that sends units, as the interactions see it.
class IDispatcherController {
public:
    virtual ~IDispatcherController() = default;
    virtual std::string DispatcherFullName() const = 0;
};

class ISceneInteraction {
public:
    virtual ~ISceneInteraction() = default;
    // The player sends the duty controller's selected units; true when
    // something was ordered.
    virtual bool InteractBySquads(Scene& scene) = 0;
    // False: the scene takes no dispatcher orders, the units are not sent.
    virtual bool InteractAsDispatcher(Scene& scene, const std::vector<ISquadUnit*>& units,
                                      const IDispatcherController& controller) = 0;
    virtual bool InteractAsDispatcherSendTogheter(Scene& scene, const std::vector<ISquadUnit*>& units,
                                                  const IDispatcherController& controller) = 0;
    virtual Scene& GetSceneToInteract(Scene& scene) { return scene; }
};

class SolveSceneInteraction : public ISceneInteraction {
public:
    bool InteractBySquads(Scene& scene) override;
    bool InteractAsDispatcher(Scene& scene, const std::vector<ISquadUnit*>& units,
                              const IDispatcherController& controller) override;
    bool InteractAsDispatcherSendTogheter(Scene& scene, const std::vector<ISquadUnit*>& units,
                                          const IDispatcherController& controller) override;
};

class NoSolvableSceneInteraction : public ISceneInteraction {
public:
    bool InteractBySquads(Scene& scene) override;
    bool InteractAsDispatcher(Scene&, const std::vector<ISquadUnit*>&, const IDispatcherController&) override {
        return false;
    }
    bool InteractAsDispatcherSendTogheter(Scene&, const std::vector<ISquadUnit*>&,
                                          const IDispatcherController&) override {
        return false;
    }
};

// Sends the selected units that carry water to fight the grid's fire near
// the scene; dispatchers never send units to a big fire this way.
class BigfireSceneInteration : public ISceneInteraction {
public:
    explicit BigfireSceneInteration(BigFireGrid* grid) : grid(grid) {}
    bool InteractBySquads(Scene& scene) override;
    bool InteractAsDispatcher(Scene&, const std::vector<ISquadUnit*>&, const IDispatcherController&) override {
        return false;
    }
    bool InteractAsDispatcherSendTogheter(Scene&, const std::vector<ISquadUnit*>&,
                                          const IDispatcherController&) override {
        return false;
    }
    BigFireGrid* grid;
};

// The scenario events' zones as scenes and hordes need them: the first
// existing boat-defence scene of a last-defence scene's second event zone,
// and the last-station event zone a horde starts at one of the last two
// stations of a kind (or joins, when the station holds one), and the fall of
// a barricade scene. Do-nothing until the scenario events fill it (no zone,
// no scene, the station stands).
class ISceneEventZones {
public:
    virtual ~ISceneEventZones() = default;
    virtual Scene* FirstBoatDefenceScene(Scene& scene) {
        SeamBase::DefaultReached("ISceneEventZones::FirstBoatDefenceScene");
        (void)scene;
        return nullptr;
    }
    virtual void InvokeEventZone(HordeDot& dot, POIObject& station) {
        SeamBase::DefaultReached("ISceneEventZones::InvokeEventZone");
        (void)dot;
        (void)station;
    }
    // The last barricade of a zone's barricade scene fell: a zone that
    // defends a station ends the duty as lost.
    virtual void BarricadeSceneLost(Scene& scene) {
        SeamBase::DefaultReached("ISceneEventZones::BarricadeSceneLost");
        (void)scene;
    }
};

// Redirects the squads of a "c_op_last_defend" scene to a boat-defence scene.
class EventZoneInteraction : public ISceneInteraction {
public:
    static Seam<ISceneEventZones> eventZones;

    bool InteractBySquads(Scene& scene) override;
    bool InteractAsDispatcher(Scene&, const std::vector<ISquadUnit*>&, const IDispatcherController&) override {
        return false;
    }
    bool InteractAsDispatcherSendTogheter(Scene&, const std::vector<ISquadUnit*>&,
                                          const IDispatcherController&) override {
        return false;
    }
    // The scene the squads go to (the scene itself when there is no target).
    Scene& Target(Scene& scene) const;
};

// The scene tag's send gesture through the marker's interaction; the
// marker plays "clicked" on the scene acted on when something was ordered.
// The incident panel derives from it for the selection.
class SceneInteractionTagActions : public ISceneTagActions {
public:
    bool SendSelectedSquads(Scene& scene) override;
};
