#pragma once
// The area fires: a large part of one of the city's big parks set burning on
// the duty's fire grid once its call has done its part (a script of the call
// asks for it, the call ends, or, in the campaign's form, the call is not
// picked up in time), or at once when calls are not answered. The call is
// placed near the burning cells. The fire itself then lives on the grid.
//
// "event_bigfire" is the free form: the fire's size is the call's "size"
// outcome, and the call is told how fast it spreads (from the weather) and on
// which side of the city it burns. "campaign_bigfire" is the campaign's: a
// one-cell range, its call "c_sm_areafire", and optionally cells and calls
// given by the story module. Each class has one spawn-fire signal that only
// the event built (or whose call started) last listens to. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "incidents/live/LiveIncidentSeams.h"
#include "story/events/ScenarioEvent.h"

class BigFireGrid;
class WeatherForecast;

namespace AreaFire {
using Cells = std::vector<engine::Vector2Int>;

// Each cell moved by a whole number drawn from -offset to offset - 1 on each axis.
Cells RandomizeCellsPosition(const Cells& cells, int32_t offset);
// The cells of "cell" parameters (truncated toward zero) that lie on the map;
// hasAny tells whether any "cell" parameter was given.
Cells CellParameters(const EventParamList& params, bool& hasAny);
// Registers the call's place (no address) at the first of the jittered cells
// under callId and answers the place's side of the city ("north", "south",
// "east", "west"); empty when there is no cell or no city.
std::string RegisterCallPlace(const Cells& cells, int32_t offset, const std::string& callId);
// A park cell for a fire of the given range; none when the city has no large park.
bool FindFireCells(int32_t range, Cells& cells);
}  // namespace AreaFire

// What both forms share: the burning cells, the fire lit once, and the
// form's spawn-fire signal, listened to by the event placed last.
class AreaFireEvent : public ScenarioEvent {
public:
    using ScenarioEvent::ScenarioEvent;

    void UnhookFromStaticEvents() override;
    int32_t GetCallCount() const override { return 1; }

    int32_t CELL_OFFSET = 4;
    AreaFire::Cells cells;
    bool failed = false;
    bool fireSpawned = false;

protected:
    // The form's own signal.
    virtual engine::Event<>& Signal() = 0;
    void OnStopScenario() override;
    // Drops every earlier handler of the signal and listens to it.
    void ListenToSpawnFire();
    // A handler that lights this event's fire while the event lives.
    std::function<void()> Lighter();
    // Lights the fire once, whatever asked first; the call's end and missed
    // pick-up no longer matter then.
    void EnqueueSpawnFire();
    // Calls are not answered: the fire burns at the start.
    void LightAtOnce();
    void Unsubscribe();

    engine::Subscription spawnFire_, callEnded_, pickUpDeadline_, weatherTime_;
};

class BigFireEvent : public AreaFireEvent {
public:
    static constexpr const char* kEventId = "event_bigfire";

    BigFireEvent(const std::string& eventId, std::string callId, const EventParamList& answers);

    void FindPositions() override;
    bool CheckPrerequisites() override;
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    void StartEvent() override;

    // Raised by a call's script to light the fire.
    static engine::Event<>& SpawnFire();
    static void InvokeSpawnFire();

    // The spread the call tells, from the forecast at a weather step:
    // "spread_none" in rain above 5 or wind below 5, "spread_quick" when dry,
    // else "spread_slow". No forecast: "spread_none".
    static std::string SpreadSpeedBaseOnWeather(const WeatherForecast* forecast, int32_t weatherTime);

    int32_t baseBigFireSize = 1;
    int32_t weatherTime = 0;
    std::map<std::string, int32_t> fire_range;
    std::pair<std::string, int32_t> randomFireRange;
    std::string callId;

protected:
    engine::Event<>& Signal() override { return SpawnFire(); }

private:
    void UpdateWeatherTime(int32_t time);
    void SetConversationLocationCluster();
};

class CampaignBigFireEvent : public AreaFireEvent {
public:
    static constexpr const char* kEventId = "campaign_bigfire";
    static constexpr const char* kCallId = "c_sm_areafire";

    CampaignBigFireEvent(const std::string& eventId, const EventParamList& answers);

    void FindPositions() override;
    bool CheckPrerequisites() override;
    std::shared_ptr<ScenarioEvent> InitParams(const EventParamList& customParams) override;
    void StartEvent() override;

    static engine::Event<>& SpawnFire();
    static void InvokeSpawnFire();

protected:
    engine::Event<>& Signal() override { return SpawnFire(); }

private:
    // The next signal, call end or missed pick-up lights this event's fire.
    void AssignEnqueueSpawnFireToEvents();
};

// The spawn-fire signals as the incidents' script functions raise them.
class AreaFireSignals : public IBigFireEvents {
public:
    void SpawnBigFireEventFire() override { BigFireEvent::InvokeSpawnFire(); }
    void SpawnCampaignBigFireEventFire() override { CampaignBigFireEvent::InvokeSpawnFire(); }
};
