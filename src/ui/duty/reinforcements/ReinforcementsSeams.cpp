#include "ui/duty/reinforcements/ReinforcementsSeams.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/SceneLoader.h"
#include "foundation/Seam.h"
#include "foundation/UpdateSystem.h"
#include "model/duty/DutyServices.h"
#include "model/game/LevelData.h"
#include "model/squads/Squad.h"
#include "ui/duty/reinforcements/ReinforcementsList.h"

namespace {

// The units' seam with the reinforcement counter the duty screen's rows own:
// every duty names its reinforcements from 1 again.
class DutyReinforcementUnits : public IDutyUnits {
public:
    explicit DutyReinforcementUnits(IDutyUnits& inner) : inner_(inner) {}
    void AbortAllTasks() override { inner_.AbortAllTasks(); }
    void SetImpulsesVisible(bool visible) override { inner_.SetImpulsesVisible(visible); }
    void ResetReinforcementCounter() override { ReinforcementsLabel::Factory().ResetCounter(); }
    std::vector<ISquadUnit*> UnitList() const override { return inner_.UnitList(); }
    ISquadUnit* SpawnReinforcementUnit(const std::shared_ptr<Squad>& squad) override {
        return inner_.SpawnReinforcementUnit(squad);
    }
    void SendReinforcementsHome() override { inner_.SendReinforcementsHome(); }
    void ReleaseAfterDuty() override { inner_.ReleaseAfterDuty(); }
    void ReleaseDeployedUnits() override { inner_.ReleaseDeployedUnits(); }
    void RefillFireSquadsWater() override { inner_.RefillFireSquadsWater(); }
    void ClearPathState() override { inner_.ClearPathState(); }
    void CleanRadioTooltips() override { inner_.CleanRadioTooltips(); }
    void EvaluateWeatherPenalty(const WeatherForecast& forecast, int32_t step) override {
        inner_.EvaluateWeatherPenalty(forecast, step);
    }
    void SpawnSquads(LevelData& game) override { inner_.SpawnSquads(game); }
    void ResetSquadPositions() override { inner_.ResetSquadPositions(); }

private:
    IDutyUnits& inner_;
};

}  // namespace

void ReinforcementsSeams::Install() {
    // The reinforcement rows watch for the player's target once a frame and
    // forget the rows of the last gameplay scene before the next.
    UpdateSystem::hooks.reinforcementLabels = [] { ReinforcementsLabel::StaticCustomUpdate(); };
    SceneLoader::RegisterCleanStatic("ReinforcementsLabel", [] { ReinforcementsLabel::CleanStatic(); });
    static DutyReinforcementUnits reinforcementUnits(DutyServices::units ? *DutyServices::units
                                                                         : Seam<IDutyUnits>::Default());
    DutyServices::units = &reinforcementUnits;
}
