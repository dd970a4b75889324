#pragma once
// A hired senior dispatcher: a buyable person of the roster, paid per duty and
// assigned by the player to districts, whose units it then commands. The
// district side and the controller belong to the city and the dispatchers;
// the model keeps the record and reaches them through the model's services.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "model/game/NullableValue.h"
#include "model/people/Skill.h"
#include "model/people/TeamMember.h"

class District;
class CityArea;

class Dispatcher : public PersonResource {
public:
    static void Describe(engine::ClassBuilder<Dispatcher>& c);

    // Draws the working speed and the salary; no districts.
    Dispatcher();
    static std::shared_ptr<Dispatcher> RandomDispatcher();

    // Process-wide counter of order numbers; never reset.
    static int32_t& assignedDispatchers();

    // ((base upkeep + random 0..max-1 + APM cost x apm) / 10) x 10.
    static int32_t CalculateSalary(int32_t apm);

    bool HasSkills() const override { return false; }
    std::string OccupationName() const override;
    void InitNew(PersonDetailsBuilder& builder) override;
    int GetPersonPrice() const override;
    float GetDrivingSkill() const override { return 0; }
    int GetPriceWithoutGear() const override { return GetPersonPrice(); }
    float GetAccuracySkill() const override { return 0; }
    // A dispatcher does no on-site work.
    float GetSuspectSkill() const override { return 0; }
    float GetInjuredSkill() const override { return 0; }
    float GetDyingSkill() const override { return 0; }
    float GetFireSkill() const override { return 0; }
    float GetTechSkill() const override { return 0; }
    float GetSearchSkill() const override { return 0; }
    float GetBombSkill() const override { return 0; }
    int GetSalary() const override { return DispatcherSalary; }

    // The skill line of the management lists, made on first read.
    const std::vector<Skill>& SkillsList();
    // The radio voice, drawn on first read and kept (and stored).
    int32_t IdVoice();

    // Gives or takes a district; a repeated give or a take of a district it
    // does not hold does nothing.
    void AssignToArea(const std::shared_ptr<District>& district);
    void RemoveArea(const std::shared_ptr<District>& district);
    // After a load: binds the dispatcher again to the districts whose ids it
    // stored, and keeps later order numbers above its own.
    void CheckIfShouldBeAssigned(const CityArea& cityArea);

    bool HoldsDistrict(const District& district) const;
    std::size_t DistrictCount() const;

    // Not stored: the districts held now (owned by the city).
    std::vector<std::weak_ptr<District>> Districts;
    // Stored: the binding as district ids, each once.
    std::vector<int64_t> DistrictsId;
    int32_t ActionsPerMinute = 0;
    int32_t OrderInList = 0;
    int32_t DispatcherSalary = 0;
    std::shared_ptr<NullableInt> idVoice;
    // Not stored: the controller the dispatchers make for the person on first
    // use; it lives as long as the person.
    std::shared_ptr<void> controller;

    // After reading a save: the id set holds each id once.
    void ValidateLoaded();

private:
    mutable std::string occupationName;
    std::vector<Skill> skillsList;
};
