// The map's reports: the map-layer list and boss mode's merged tags.
#include "ui/duty/reports/DutyScreenReports.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/config/Config.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/view/MapLayer.h"
#include "city/view/ViewData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/duty/DutyServices.h"
#include "model/duty/GameManager.h"
#include "ui/duty/incidentpanels/MergedSceneTag.h"
#include "ui/duty/mapoverlays/MapLayerList.h"
#include "ui/duty/root/InGameUI.h"
#include "units/unit/Unit.h"

std::vector<std::string> DutyScreenReports::MapLayers() {
    InGameUI* ui = InGameUI::Current();
    if (!ui || !ui->mapLayers) throw std::runtime_error("no duty interface");
    std::string line =
        std::string("Map layers: list ") + (ui->layersContent && ui->layersContent->activeSelf() ? "open" : "closed");
    // The switch and the layer are read from separate places, the toggle and ViewData, so a line
    // such as "switch on layer hidden" reveals that the two have drifted apart.
    for (const auto& [layer, toggle] : ui->mapLayers->_toggles) {
        LayerLabel* label = ui->mapLayers->LabelOf(layer);
        line += "; " + (label && label->labelText ? label->labelText->text : std::string("?")) + " switch " +
                (toggle->isOn() ? "on" : "off") + " layer " + (ViewData::IsLayerVisible(layer) ? "shown" : "hidden");
    }
    // These are the player's stored options, a third source beside the switches and the visible
    // layers.
    const DisplayConfig& display = Config::instance().playerConfig.display;
    line += fmt::format("; stored stations={} searchAreas={} extraUnitInfo={} facilityRange={} waterBorders={}",
                        display.stationsEnable, display.searchAreasEnable, display.extraUnitInfoEnable,
                        display.facilityRange, display.waterBorders);
    // Traffic and fire are read straight from ViewData, so they are reported whether or not the
    // list has a switch for them.
    line += std::string("; traffic ") + (ViewData::IsLayerVisible(MapLayer::TRAFFIC) ? "shown" : "hidden") + ", fire " +
            (ViewData::IsLayerVisible(MapLayer::FIRE) ? "shown" : "hidden");
    return {line};
}

std::vector<std::string> DutyScreenReports::MergedTags() {
    GameManager* duty = GameManager::instance();
    if (!duty || !duty->cityArea) throw std::runtime_error("no city");
    std::string shown;
    int count = 0, districts = 0;
    for (District* district : duty->cityArea->GetAllDistricts()) {
        if (!district || !district->transform()) continue;
        ++districts;
        // Looks at the direct children of the district's transform only; a tag nested deeper would
        // not be counted.
        for (engine::Transform* child : district->transform()->children()) {
            MergedSceneTag* tag =
                child && child->gameObject() ? child->gameObject()->GetComponent<MergedSceneTag>() : nullptr;
            // Tags that exist but are switched off, themselves or through a parent, do not count
            // as shown.
            if (!tag || !child->gameObject()->activeInHierarchy()) continue;
            // Counts tags while districts counts the areas searched, so with tags showing on two
            // of five districts, one each, the line reads "shown 2 of 5".
            ++count;
            shown += fmt::format("{}{} scenes={}", shown.empty() ? "" : ", ", district->DistrictName(), tag->sceneCount);
        }
    }
    int scenes = 0, scenesMerged = 0, units = 0, unitsMerged = 0;
    for (Scene* scene : IncidentsOnMap::LiveScenes()) {
        ++scenes;
        if (scene->TagOnMergedMarker()) ++scenesMerged;
    }
    // Squad units that are not map units are left out of both numbers, so the merged count is
    // compared only with units that were asked for their tag.
    for (ISquadUnit* unit : DutyServices::Units().UnitList())
        if (auto* mapUnit = dynamic_cast<Unit*>(unit)) {
            ++units;
            if (mapUnit->TagOnMergedMarker()) ++unitsMerged;
        }
    return {fmt::format("Merged tags: shown {} of {} [{}]; scene tags merged {} of {}, unit tags merged {} of {}", count,
                        districts, shown, scenesMerged, scenes, unitsMerged, units)};
}
