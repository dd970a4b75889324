#pragma once
// The city's hospitals fill up: a fixed selection of them closes (they are
// marked full, and those chosen directly leave their districts' points of
// interest), and a later duty's end opens them again. The first hospital in
// district order always stays open, so a patient always has somewhere to go.
#include <memory>
#include <string>
#include <vector>

#include "app/config/events/EventConfig.h"
#include "engine/core/Event.h"
#include "story/events/ScenarioEvent.h"

class IObjectOnMap;

class FullHospitalEvent : public ScenarioEvent {
public:
    static constexpr const char* kStartEventId = "event_full_hospitalStart";
    static constexpr const char* kStart2EventId = "event_full_hospitalStart2";
    static constexpr const char* kEndEventId = "event_full_hospitalEnd";
    // The draws of the closing start from here, so a city always closes the
    // same hospitals.
    static constexpr unsigned kClosingSeed = 143732;

    FullHospitalEvent(const std::string& eventId, bool start, bool continue2);
    ~FullHospitalEvent() override;

    void StartEvent() override;
    void DeletePoiHospitalls();
    void DutyEnd();
    void UnmarkHospital();
    int32_t GetCallCount() const override { return start && !continue2 ? 1 : 0; }

    // The instance whose closing is in force; kept until the gameplay scene loads again.
    static std::shared_ptr<FullHospitalEvent>& fullHospitalEvent();
    static void CleanStatic();

    std::string CALL_ID;
    bool start = false, continue2 = false;
    std::vector<std::shared_ptr<IObjectOnMap>> hospitalsDelete;

protected:
    void OnStopScenario() override;

private:
    engine::Subscription dutyEnded_;
};
