#pragma once
// The duty's squads on the map: the unit list in spawn order, and putting
// squads on the map, taking them off and sending every unit home. Units are
// held by handle, so a unit whose object is gone drops out of the list.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "units/spawn/SquadMarkerCreator.h"

namespace engine {
class GameObject;
}
class LevelData;

class DutySquads {
public:
    static DutySquads& Current();

    // The live units, in spawn order.
    std::vector<Unit*> UnitList();
    std::vector<Unit*> selectedUnits;
    SquadMarkerCreator creator;

    // The playable city (the duty controller's by default).
    std::function<CityArea*()> cityArea;

    void SpawnSquads(LevelData& game);
    Unit* SpawnSquad(const std::shared_ptr<Squad>& squad, District* district);
    void RemoveSquad(const std::shared_ptr<Squad>& squad);
    void ResetSquadPositions();
    // The unit of a squad, or none.
    Unit* UnitOf(const Squad& squad);
    void Clear();

private:
    CityArea* City();
    engine::Transform* Holder();
    std::vector<engine::Handle<Unit>> units_;
    engine::Handle<engine::GameObject> squadsHolder_;
    bool settingUp_ = false;
};
