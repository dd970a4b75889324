#pragma once
// Shooting on a street, reported by a call. The answers say how many are
// hurt, how many shoot and with what; once the call's scene exists that many
// suspects and injured are switched on, every suspect is armed by weight and
// waits for a target, and each vehicle arriving sends them looking for a fight.
#include <cstdint>
#include <memory>
#include <string>

#include "story/events/ScenarioEvent.h"
#include "story/services/ScenarioServices.h"

class OnsiteScene;

class GunfightEvent : public ScenarioEvent {
public:
    static constexpr const char* kEventId = "event_gunfight";

    GunfightEvent(const std::string& eventId, const std::string& callId, const EventParamList& answers);

    void FillPossibleOutcome();
    bool CheckPrerequisites() override;
    void OverrideAnswers(const EventParamList& answers) override;
    void StartEvent() override;
    int32_t GetCallCount() const override { return 1; }
    void ChangeValueOfIncident();

    // Option -> number of people, drawn where the option gives a range; 0 and
    // an error for an unknown option.
    static int32_t GetInjuredNumber(const std::string& option);
    static int32_t GetHowManyNumber(const std::string& option);
    // A weapon of the class drawn by its configured weight; "e_fist" for an unknown class.
    static std::string GetRandomWeapons(const std::string& weaponClass);

    std::string CALL_ID;
    std::shared_ptr<IncidentHolder> gunfightIncident = std::make_shared<IncidentHolder>();
    int32_t injuredNumber = 0, howManyNumber = 0;
    std::string randomWeapons;

private:
    static void TargetPolice(OnsiteScene& stage);
};
