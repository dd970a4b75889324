#pragma once
// The last-station event zone a horde starts when it reaches one of the last
// two stations of a kind: the scenario event "event_zone_LastStation" with the
// station's place, the horde's zone size, the citizens and the station's
// kind, and the dot that started it. The station keeps the event it started.
// Until the zone's event class is in the build the station stands and the
// horde walks on (nothing is marked as started). Main thread only.
#include <map>
#include <memory>
#include <string>

#include "incidents/interaction/SceneInteraction.h"

class ScenarioEvent;

class LastStationEventZone : public ISceneEventZones {
public:
    static constexpr const char* kEventId = "event_zone_LastStation";

    void InvokeEventZone(HordeDot& dot, POIObject& station) override;
    // The zone size key for a zombie count: the first of "howmany_50" ...
    // "howmany_5000" whose capacity (infected x incidents) is above the
    // count, else "howmany_tomany".
    static std::string GetDefaultConfigFromInt(int count);
    // The event a station started.
    std::shared_ptr<ScenarioEvent> ZoneOf(const POIObject& station) const;

private:
    std::map<const POIObject*, std::weak_ptr<ScenarioEvent>> zones_;
};
