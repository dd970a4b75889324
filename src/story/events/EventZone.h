#pragma once
// The defence of a zone against the infected: a call whose scene becomes the
// zone's main scene, and a ring of barricade scenes around the zone's centre,
// each holding its share of zombies. Two ids build it: "event_zone" (a story
// module or the console) and "event_zone_LastStation" (a horde that reached
// the last station of a kind; it passes the station's place, its size, the
// citizens, the station's kind and the dot that started it). A zone that
// defends a station ends the duty as lost when one of its barricade scenes
// falls. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "incidents/marker/ISceneEventZone.h"
#include "incidents/live/IncidentScene.h"
#include "mapdata/poi/Location.h"
#include "mapdata/poi/PoiType.h"
#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class HordeDot;
class Incident;
class Scene;

class EventZone : public ScenarioEvent, public ISceneEventZone {
public:
    static constexpr const char* kEventId = "event_zone";
    static constexpr const char* kLastStationEventId = "event_zone_LastStation";

    // The nearest road point to a world point; none when the city has none.
    using NearestRoad = std::function<std::optional<engine::Vector3>(engine::Vector3)>;

    EventZone(const std::string& eventId, const EventParamList& answers, std::string callId);

    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    void StartEvent() override;
    // Applies the planned answers to the size and citizens records.
    void MyInitParameter();

    // The rounded zombie counts of the barricade scenes still on the map.
    int GetApproxCountScenes() const;
    // A barricade scene has fallen: the last-station finale ends the duty as lost.
    void OnFailIncydentEndGame();
    // The last barricade of one of the zone's scenes fell: the main scene is
    // ignored, the other barricade scenes may be ignored or solved by their
    // items, and the finale runs.
    void BarricadeLost(Scene& scene);
    // The zone one of whose barricade scenes this is; none.
    static std::shared_ptr<EventZone> OfBarricadeScene(const Scene& scene);

    // IHord: the zone as its scenes' horde hint counts it.
    int ApproximateZombieCount() const override { return GetApproxCountScenes(); }
    Scene* MainScene() const override { return main.Get(); }

    // The size record of a key ("howmany_50" for any other key), the size key
    // for a zombie count (the first zone whose capacity exceeds it) and the
    // citizens record of a key ("citizens_50" for any other key).
    static const IncidentEventZoneDef& GetDefaultConfig(const std::string& key);
    static std::string GetDefaultConfigFromInt(int count);
    static const CitizenEventZoneDef& GetDefaultCitizenConfig(const std::string& key);

    // Where the barricades stand around the centre: of three attempts the one
    // whose centroid is nearest the centre; each barricade is the road point
    // nearest a random point on a ring of radius maxDistance plus up to
    // randomMaxDistance, retried (up to 10 times) while it is closer than
    // minDistance to one already placed.
    static std::vector<engine::Vector3> BarricadePositions(engine::Vector3 centre, int count, float maxDistance,
                                                           float randomMaxDistance, float minDistance,
                                                           const NearestRoad& nearest);

    // The zone whose main scene this is; none.
    static std::shared_ptr<EventZone> OfMainScene(const Scene& scene);
    // The first barricade scene still on the map; none.
    Scene* FirstBarricadeScene() const;
    // Takes the main scene (also called by the event's own queue).
    void TakeMainScene(Scene& scene);
    // Sets a spawned barricade scene up (its zombies, its fight settings, its
    // stage's own zombie spawner) and ties it to the zone.
    void SetUpBarricadeScene(Scene& scene);
    // A barricade scene ended with its outcome: with none left standing the
    // main scene is solved when every barricade was held (solved), and
    // times out (the defence lost) when any timed out or was left.
    void BarricadeSceneEnded(Scene& scene, IncidentScene::SolveType outcome);

    std::string CALL_ID;
    std::string secondaryIncidentId;
    float maxDistance = 0, minIncydentDistance = 0, randomMaxDistance = 0;
    IncidentEventZoneDef incidentEventZoneDef;
    CitizenEventZoneDef citizenEventZoneDef;
    std::optional<engine::Vector3> position;
    std::shared_ptr<IncidentHolder> callIncident = std::make_shared<IncidentHolder>();
    std::vector<engine::Handle<Scene>> listSceneDefBarque;
    engine::Handle<Scene> main;
    engine::Handle<HordeDot> hordeDot;
    PoiType poiTypeCheckOnEndEvent = PoiType::NONE;

private:
    // The city's road points: the nearest to a point, and one of a random district.
    static std::optional<Location> RoadLocationNear(engine::Vector3 point);
    static std::optional<engine::Vector3> NearestRoadPoint(engine::Vector3 point);
    static std::optional<Location> RandomRoadLocation();
    // The zone's centre, where the call's incident is placed too.
    void SetCentre(const Location& centre);
    static Scene* FirstSceneOf(const std::shared_ptr<Incident>& incident);
    void EnqueueBarricades();
    // The zone takes a barricade incident's scene; one already gone (a horde
    // on the map overran it) counts as a barricade not held.
    void TieBarricade(const std::shared_ptr<Incident>& incident);
    // With no barricade left standing or still to come, the zone is won or lost.
    void SettleWhenBarricadesEnded(const Scene* ending);
    void TakeMainSceneFromCall();
    static engine::Routine Finale(std::string reason);

    bool finaleStarted_ = false;
    int barricadesNotHeld_ = 0;
    int barricadesToTie_ = 0;
    engine::RoutineHandle finale_;
    std::vector<engine::Subscription> barricadeEnds_;
};
