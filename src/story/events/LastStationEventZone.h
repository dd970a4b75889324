#pragma once
// The event zones as scenes and hordes meet them: a horde that reaches one of
// the last stations of a kind starts the last-station zone there (or, when the
// station's zone still holds zombies, shares itself over its barricade scenes
// and goes), and the squads sent to a zone's main scene go to its first
// barricade scene. The station keeps the zone it started. Main thread only.
#include <map>
#include <memory>

#include "incidents/interaction/SceneInteraction.h"

class EventZone;

class LastStationEventZone : public ISceneEventZones {
public:
    Scene* FirstBoatDefenceScene(Scene& scene) override;
    void InvokeEventZone(HordeDot& dot, POIObject& station) override;
    void BarricadeSceneLost(Scene& scene) override;
    // The zone a station started.
    std::shared_ptr<EventZone> ZoneOf(const POIObject& station) const;

private:
    std::map<const POIObject*, std::weak_ptr<EventZone>> zones_;
};
