#include "devtools/reports/uiduty/UiDutyReports.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/state/GameState.h"
#include "app/state/GameStateServices.h"
#include "app/config/Config.h"
#include "app/scenes/SceneAssembly.h"
#include "calls/audio/NamedSounds.h"
#include "calls/window/CallWindowServices.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/view/MapCamera.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "incidents/marker/ISceneScreens.h"
#include "incidents/live/Scene.h"
#include "incidents/spawner/IncidentsOnMap.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"
#include "onsite/stage/OnsiteScene.h"
#include "ui/duty/radio/AudioLibrary.h"
#include "ui/duty/radio/DispatcherList.h"
#include "ui/duty/incidentpanels/IncidentInfo.h"
#include "ui/duty/scenes/SimpleOnSite.h"
#include "ui/duty/incidentpanels/MergedSceneTag.h"
#include "ui/duty/incidentpanels/IncidentsList.h"
#include "ui/duty/mapoverlays/MapLayerList.h"
#include "ui/duty/incidentpanels/NewIncidentsButtonsPanel.h"
#include "ui/duty/scenes/OnsitePanelPicture.h"
#include "ui/duty/radio/RadioBar.h"
#include "ui/duty/reinforcements/ReinforcementsCursor.h"
#include "ui/duty/reinforcements/ReinforcementsList.h"
#include "ui/duty/reinforcements/UnitsReinforcementsPanel.h"
#include "ui/duty/topbar/ReputationDisplays.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/root/InGameUIBuilder.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "ui/duty/unitpanels/PanelUnits.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "units/unit/Unit.h"

namespace {

// For scripts that drive the top bar with the pointer: the clock's speed and
// the drop panels shown.
void RegisterShowDutyTopBar() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowDutyTopBar", "Logs the clock's speed and the duty interface's open drop panels",
        [](const std::vector<engine::ConsoleValue>&) {
            InGameUI* ui = InGameUI::Current();
            if (!ui) throw std::runtime_error("no duty interface");
            std::string open;
            auto add = [&open](const std::shared_ptr<engine::Widget>& panel, const char* name) {
                if (panel && panel->activeSelf()) open += open.empty() ? name : std::string(", ") + name;
            };
            add(ui->timeTopBotomObjectToActive, "time");
            add(ui->weatherTopObject, "weather");
            if (ui->reputationLayerList) add(ui->reputationLayerList->_reputationTooltipAll, "reputation");
            if (RadioBar* radio = RadioBar::instance()) add(radio->_radioTooltipAll, "radio");
            engine::Log::Info(std::string("Duty top bar speed ") +
                              TimeController::Name(TimeController::CurrentTimeSpeed()) +
                              ", open: " + (open.empty() ? "none" : open));
        }));
}

// For scripts that drive the unit panels with the pointer: the list's rows
// and the shown unit with its order buttons.
void RegisterShowUnitPanels() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowUnitPanels", "Logs the units list's rows and the selected-unit panel's unit and orders",
        [](const std::vector<engine::ConsoleValue>&) {
            InGameUI* ui = InGameUI::Current();
            if (!ui || !ui->unitsList || !ui->selectUnitPanel) throw std::runtime_error("no duty interface");
            UnitsList& list = *ui->unitsList;
            int shown = 0;
            for (const UnitRef& item : list.Items())
                if (UnitListInfo* row = list.RowOf(item); row && row->activeSelf()) ++shown;
            SelectedUnitPanel& panel = *ui->selectUnitPanel;
            auto squadName = [](ISquadUnit* unit) {
                std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr;
                return squad ? squad->Name : std::string("-");
            };
            auto caption = [](const std::shared_ptr<engine::Button>& button, const std::shared_ptr<engine::Text>& text) {
                return button && button->activeSelf() && text ? text->text : std::string("-");
            };
            ISquadUnit* onPanel = panel.Live();
            const char* atStation = "-";
            if (onPanel) atStation = PanelUnits::Get().IsPointMyStation(onPanel->GetPosition(), *onPanel) ? "yes" : "no";
            engine::Log::Info("Unit panels: list open=" + std::string(list.IsShown() ? "yes" : "no") +
                              " rows=" + std::to_string(list.HowMuchElemnts()) + " shown=" + std::to_string(shown) +
                              "; selected=" + squadName(panel.Live()) +
                              " panel open=" + (panel.IsShown() ? "yes" : "no") + " header=" +
                              (panel.header ? panel.header->text : std::string()) + " orders=" +
                              caption(panel.orderButton, panel.orderButtonText) + "/" +
                              caption(panel.secondOrderButton, panel.secondOrderButtonText) + " at station=" +
                              atStation);
            auto look = [](const std::shared_ptr<UiChangeButtonLook>& l) { return !l ? "-" : l->look1 ? "open" : "closed"; };
            engine::Log::Info(std::string("Side buttons: units=") + look(ui->reinforcmenActivationButton) +
                              " selected=" + look(ui->selectorActivationButton) + " incidents=" +
                              look(ui->incidentPanelActivationButton) + " incident=" + look(ui->incidentInfoActivationButton));
        }));
}

// The side view in the panel's on-site view: the stage drawn and whether the
// pointer points into it.
std::string OnsiteState(const IncidentInfo& panel) {
    if (panel.shownView != IncidentInfo::View::onsite) return {};
    OnsitePanelPicture* picture = OnsitePanelPicture::Current();
    OnsiteScene* stage = picture ? picture->Drawn() : nullptr;
    const SimpleOnSite& list = *panel.simpleOnSite;
    const bool listShown = list.lineCanvas && list.lineCanvas->activeInHierarchy();
    return fmt::format(" list={} squads={} members={} items={} locked={} lines={}", listShown ? "shown" : "hidden",
                       list.currentOnsiteSquads.size(), list.teamMemberTags.size(), list.itemTags.size(),
                       std::count_if(list.itemTags.begin(), list.itemTags.end(),
                                     [](const auto& tag) { return tag.second->lockIcon->activeSelf(); }),
                       list.lineCanvas ? list.lineCanvas->lines.size() : 0) +
           " stage=" + (stage ? stage->gameObject()->name : std::string("-")) + " pointer " +
           (picture && picture->PointerOver() ? "in" : "out");
}

// The district view's district and where its picture stands (window pixels
// from the top left), for probes of the picture.
std::string DistrictState(const IncidentInfo& panel) {
    if (panel.shownView != IncidentInfo::View::district) return {};
    const District* district = panel.districtInfo.Shown();
    const std::shared_ptr<engine::Image>& picture = panel.districtInfo.distictRawImage;
    std::string state = std::string(" district=") + (district ? district->DistrictName() : std::string("-"));
    if (!picture || !picture->sprite) return state + " picture=none";
    const engine::Rect r = picture->screenRect();
    const int top = engine::Camera::ScreenSize().y - static_cast<int>(std::lround(r.y + r.height));
    return state + fmt::format(" picture={},{},{},{} {}", std::lround(r.x), top, std::lround(r.width),
                               std::lround(r.height),
                               dynamic_cast<engine::RenderTexture*>(picture->sprite->texture.get()) ? "preview"
                                                                                                     : "outline");
}

// The dialogue view's transcript, by its shown lines.
std::string DialogueState(const IncidentInfo& panel) {
    if (panel.shownView != IncidentInfo::View::dialogue || !panel.dialogue) return {};
    const std::string shown = panel.dialogue->GetParsedText();
    int lines = 0;
    std::size_t at = 0;
    while (at < shown.size()) {
        const std::size_t end = shown.find('\n', at);
        if (shown.find_first_not_of(" \t", at) < std::min(end, shown.size())) ++lines;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return " transcript=" + std::to_string(lines) + " lines";
}

// For scripts that drive the incident side of the duty interface: the bar,
// the incidents list's rows and the incident panel.
void RegisterShowIncidentPanels() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowIncidentPanels",
        "Logs the new-call and new-incident bar, the incidents list's rows and the incident panel",
        [](const std::vector<engine::ConsoleValue>&) {
            InGameUI* ui = InGameUI::Current();
            if (!ui || !ui->incidentInfo || !ui->newIncidentsButtonsPanel || !ui->incidentsList)
                throw std::runtime_error("no duty interface");
            NewIncidentsButtonsPanel& bar = *ui->newIncidentsButtonsPanel;
            IncidentsList& list = *ui->incidentsList;
            IncidentInfo& panel = *ui->incidentInfo;
            auto shown = [](bool b) { return b ? "shown" : "hidden"; };
            std::string rows;
            for (const IncidentRef& item : list.Items())
                if (IncidentListTag* row = list.RowOf(item))
                    rows += (rows.empty() ? "" : ", ") + (row->incidentName ? row->incidentName->text : std::string());
            const char* views[] = {"dialogue", "info", "onsite", "district"};
            // How far the map camera is from the scene the bar jumped to last.
            std::string jump = "-";
            CameraManager* cameras = CameraManager::instance();
            auto* camera = cameras ? dynamic_cast<MapCamera*>(cameras->gameCamera) : nullptr;
            if (Scene* jumped = bar.lastJumped.Get(); jumped && camera) {
                const engine::Vector3 c = camera->Position(), p = jumped->GetPosition();
                jump = jumped->SceneId() + " camera " + fmt::format("{:.0f}", std::hypot(c.x - p.x, c.z - p.z)) + " m away";
            }
            const bool boss = bar.bossToggle && bar.bossToggle->activeSelf();
            engine::Log::Info(std::string("Incident panels: new call ") + shown(bar.NewCallShown()) + ", new incident " +
                              shown(bar.NewIncidentShown()) + " unclicked=" + std::to_string(bar.unclickedScenes.size()) +
                              ", call return " + shown(bar.CallReturnShown()) + ", last jump " + jump + ", boss " + shown(boss) +
                              (boss && bar.bossToggle->isOn() ? " on" : boss ? " off" : "") + "; list " +
                              (list.IsShown() ? "open" : "closed") + " rows=[" + rows + "]; panel " +
                              (panel.IsShown() ? "open" : "closed") + " view=" + views[static_cast<int>(panel.shownView)] +
                              " options=" + (panel.dialogueOptionsPanel && panel.dialogueOptionsPanel->activeSelf() ? "shown" : "hidden") +
                              DialogueState(panel) + OnsiteState(panel) + DistrictState(panel));
        }));
}

// For scripts that switch map layers with the pointer: each switch's state
// beside the view state's visibility and the stored option.
void RegisterShowMapLayers() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowMapLayers", "Logs the map-layer list's switches, the layers' visibility and the stored display options",
        [](const std::vector<engine::ConsoleValue>&) {
            InGameUI* ui = InGameUI::Current();
            if (!ui || !ui->mapLayers) throw std::runtime_error("no duty interface");
            std::string line = std::string("Map layers: list ") +
                               (ui->layersContent && ui->layersContent->activeSelf() ? "open" : "closed");
            for (const auto& [layer, toggle] : ui->mapLayers->_toggles) {
                LayerLabel* label = ui->mapLayers->LabelOf(layer);
                line += "; " + (label && label->labelText ? label->labelText->text : std::string("?")) + " switch " +
                        (toggle->isOn() ? "on" : "off") + " layer " + (ViewData::IsLayerVisible(layer) ? "shown" : "hidden");
            }
            const DisplayConfig& display = Config::instance().playerConfig.display;
            line += fmt::format("; stored stations={} searchAreas={} extraUnitInfo={} facilityRange={} waterBorders={}",
                                display.stationsEnable, display.searchAreasEnable, display.extraUnitInfoEnable,
                                display.facilityRange, display.waterBorders);
            line += std::string("; traffic ") + (ViewData::IsLayerVisible(MapLayer::TRAFFIC) ? "shown" : "hidden") +
                    ", fire " + (ViewData::IsLayerVisible(MapLayer::FIRE) ? "shown" : "hidden");
            engine::Log::Info(line);
        }));
}

// For scripts that drive boss mode: the districts' merged tags shown, with
// their scene counts, and how many scene and unit tags sit on them.
void RegisterShowMergedTags() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowMergedTags", "Logs the districts' merged tags shown with their scene counts and the tags merged into them",
        [](const std::vector<engine::ConsoleValue>&) {
            GameManager* duty = GameManager::instance();
            if (!duty || !duty->cityArea) throw std::runtime_error("no city");
            std::string shown;
            int count = 0, districts = 0;
            for (District* district : duty->cityArea->GetAllDistricts()) {
                if (!district || !district->transform()) continue;
                ++districts;
                for (engine::Transform* child : district->transform()->children()) {
                    MergedSceneTag* tag = child && child->gameObject() ? child->gameObject()->GetComponent<MergedSceneTag>()
                                                                       : nullptr;
                    if (!tag || !child->gameObject()->activeInHierarchy()) continue;
                    ++count;
                    shown += fmt::format("{}{} scenes={}", shown.empty() ? "" : ", ", district->DistrictName(),
                                         tag->sceneCount);
                }
            }
            int scenes = 0, scenesMerged = 0, units = 0, unitsMerged = 0;
            for (Scene* scene : IncidentsOnMap::LiveScenes()) {
                ++scenes;
                if (scene->TagOnMergedMarker()) ++scenesMerged;
            }
            for (ISquadUnit* unit : DutyServices::Units().UnitList())
                if (auto* mapUnit = dynamic_cast<Unit*>(unit)) {
                    ++units;
                    if (mapUnit->TagOnMergedMarker()) ++unitsMerged;
                }
            engine::Log::Info(fmt::format("Merged tags: shown {} of {} [{}]; scene tags merged {} of {}, unit tags merged {} of {}",
                                          count, districts, shown, scenesMerged, scenes, unitsMerged, units));
        }));
}

// For scripts that open the district view: its district, the dispatcher it
// shows and the rows of its dispatcher list.
void RegisterShowDistrictPanel() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowDistrictPanel", "Logs the district view's district, its dispatcher and the dispatcher list's rows",
        [](const std::vector<engine::ConsoleValue>&) {
            InGameUI* ui = InGameUI::Current();
            if (!ui || !ui->incidentInfo) throw std::runtime_error("no duty interface");
            IncidentInfo& panel = *ui->incidentInfo;
            DistrictInfo& view = panel.districtInfo;
            const District* district = view.Shown();
            std::string rows;
            if (view.dispatcherListView)
                for (const std::shared_ptr<Dispatcher>& person : view.dispatcherListView->Items())
                    if (DispatcherLabel* row = view.dispatcherListView->RowOf(person))
                        rows += fmt::format("{}{} {} apm={} districts={} salary={}", rows.empty() ? "" : ", ",
                                            row->name->text, row->occupation->text, row->skill->text,
                                            row->districtsCount->text, row->salary->text);
            engine::Log::Info(fmt::format(
                "District panel: {} view={} district={} dispatcher={} photo={} list {} rows=[{}]",
                panel.IsShown() ? "open" : "closed",
                panel.shownView == IncidentInfo::View::district ? "district" : "other",
                district ? district->DistrictName() : std::string("-"),
                view.dispatcherName ? view.dispatcherName->text : std::string("-"),
                view.dispatcherPhoto && view.dispatcherPhoto->activeInHierarchy() ? "shown" : "hidden",
                view.ListShown() ? "shown" : "hidden", rows));
        }));
}

// For scripts that hover over the duty screen: the tooltip window's title,
// badges and lines.
void RegisterShowDutyTooltip() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowDutyTooltip", "Logs the duty screen's tooltip window: shown or not, its title, badges and lines",
        [](const std::vector<engine::ConsoleValue>&) {
            DutyTooltip* tip = DutyTooltip::instance();
            if (!tip || !tip->Shown()) {
                engine::Log::Info("Duty tooltip: hidden");
                return;
            }
            std::string lines;
            for (const std::string& line : tip->LineTexts()) lines += (lines.empty() ? "" : "; ") + line;
            auto badge = [](const std::shared_ptr<engine::Image>& image) {
                return image && image->activeSelf() && image->sprite ? "yes" : "no";
            };
            // The crew rows: each member's name, face and worn gear.
            std::string crew;
            for (const auto& child : tip->teamMembers->children()) {
                auto* row = dynamic_cast<TooltipTeamMemberTag*>(child.get());
                if (!row || !row->activeSelf()) continue;
                crew += fmt::format("{}{} face={} gear={}", crew.empty() ? "" : "; ", row->memberName->text,
                                    badge(row->PhotoProxy),
                                    row->gearGO->activeSelf() && row->gearIcon->sprite ? "yes" : "no");
            }
            engine::Log::Info(fmt::format("Duty tooltip: {} photo={} gear={} rank={} lines=[{}] body=[{}] crew=[{}]",
                                          tip->title->text, badge(tip->iconBackground), badge(tip->gearIcon),
                                          badge(tip->rankIcon), lines, tip->text->activeSelf() ? tip->text->text : "",
                                          crew));
        }));
}

// For scripts that buy reinforcements with the pointer: the tab, the rows
// with their prices and buyability, the cursor, the markers and the money.
void RegisterShowReinforcements() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowReinforcements", "Logs the reinforcements tab, its rows, the placement cursor, the money and which tab title is lit",
        [](const std::vector<engine::ConsoleValue>&) {
            InGameUI* ui = InGameUI::Current();
            if (!ui || !ui->reinforcementsList || !ui->unitsReinforcementsPanel) throw std::runtime_error("no duty interface");
            std::string rows;
            for (const BundleRef& bundle : ui->reinforcementsList->Items()) {
                ReinforcementsLabel* row = ui->reinforcementsList->RowOf(bundle);
                if (!row) continue;
                rows += (rows.empty() ? "" : "; ") + bundle->id + " " + (row->priceField ? row->priceField->text : "") +
                        (row->Buyable() ? " buyable" : " blocked") + " crew=" + std::to_string(row->nextSquadMembers.size());
            }
            std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
            ReinforcementsCursor* cursor = ui->reinforcementsCursor;
            engine::Log::Info(std::string("Reinforcements: tab=") +
                              (ui->unitsReinforcementsPanel->ReinforcementsShown() ? "reinforcements" : "units") +
                              " rows=[" + rows + "] cursor=" + (cursor && cursor->isActive ? "on" : "off") +
                              " markers=" + std::to_string(cursor ? cursor->MarkersStanding() : 0) +
                              " money=" + std::to_string(game ? game->Money() : 0));
            const UnitsReinforcementsPanel& tabs = *ui->unitsReinforcementsPanel;
            engine::Log::Info(std::string("Tab titles: units=") + (tabs.unitsTitle.IsOn() ? "lit" : "dim") +
                              " reinforcements=" + (tabs.reinforcementsTitle.IsOn() ? "lit" : "dim"));
        }));
}

}  // namespace

void UiDutyReports::Register() {
    RegisterShowDutyTopBar();
    RegisterShowUnitPanels();
    RegisterShowIncidentPanels();
    RegisterShowReinforcements();
    RegisterShowMapLayers();
    RegisterShowMergedTags();
    RegisterShowDistrictPanel();
    RegisterShowDutyTooltip();
}
