#pragma once
// The steps the start strategies share: reading the packaged city, choosing
// its districts, reading story-module lists, the month of the first duty, the
// developer unlocks and the scenario file names.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/game/LevelDataEnums.h"

class DistrictsData;
class DistrictBounds;
class LevelData;
class StoryModule;
class StoryModuleListData;

namespace StartSteps {

// The packaged city "{0}/BuiltinMaps/DistrictsData/{1}.json" of the packaged
// data folder. A name that would leave the folder, a missing file or a broken
// one is logged and answers null; the file is found whatever its letter case.
std::shared_ptr<DistrictsData> ReadPackagedDistricts(const std::string& cityFileName);

// A new city holding only the districts of `city` that `keep` accepts, in the
// file's order, and the city's climate, position and country incidents.
std::shared_ptr<DistrictsData> SelectDistricts(const DistrictsData& city,
                                               const std::function<bool(const DistrictBounds&)>& keep);
// The districts whose name is one of `names`.
std::shared_ptr<DistrictsData> SelectDistrictsNamed(const DistrictsData& city, const std::vector<std::string>& names);

// The districts of a game, empty for none.
const std::vector<std::shared_ptr<DistrictBounds>>& AreasOf(const std::shared_ptr<DistrictsData>& districts);
// First district 1 career point, every other 0 (the scenario price).
void PriceScenarioDistricts(const std::shared_ptr<DistrictsData>& districts);

// The modules of a list; an absent list or an absent module array is empty.
std::vector<std::shared_ptr<StoryModule>> ModulesOf(const std::shared_ptr<StoryModuleListData>& list);
// The packaged story-module list at `path`; one that cannot be read is logged
// and gives no modules, and the start goes on without them.
std::vector<std::shared_ptr<StoryModule>> ReadPackagedStoryModules(const std::string& path);
void AppendStoryModules(LevelData& game, const std::string& path);

// The month (1 to 12) of the campaign calendar's day of duty 0.
int CampaignMonthOfFirstDuty();
// The month of the start of duty 0 of a game: the campaign calendar's for a
// campaign, the customised month or today's for a free game.
int DutyStartMonth(const LevelData& game);

// Unlocks the catalogue's vehicle types whose ids are listed, and every gear
// type of the catalogue.
void UnlockCatalogueVehicles(LevelData& game, const std::vector<std::string>& ids);
void UnlockAllCatalogueGears(LevelData& game);

// The scenario file-name suffix of a difficulty.
std::string DifficultySuffix(LevelDataDificulty difficulty);

}  // namespace StartSteps
