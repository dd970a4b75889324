#include "devtools/reports/management/ManagementReports.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "city/area/District.h"
#include "city/view/ViewData.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/log/Log.h"
#include "engine/ui/RichText.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/nextduty/DistrictSelector.h"
#include "ui/management/members/GearPanel.h"
#include "ui/management/members/GearEditor.h"
#include "ui/management/mail/MailPanel.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/shell/ManagementBadges.h"
#include "ui/management/mail/ObjectivesPanel.h"
#include "ui/management/shops/PredefinedSquadsPanel.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/management/summary/GeneralStatsPanel.h"
#include "ui/management/summary/IncidentStatsPanel.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/management/summary/SummaryLists.h"
#include "ui/management/shops/VehiclePanel.h"
#include "ui/management/nextduty/WeatherTab.h"

namespace {

ManagementController* Controller() { return ManagementController::instance(); }

const char* Shown(const std::shared_ptr<engine::Widget>& w) { return w && w->activeInHierarchy() ? "shown" : "hidden"; }

// The squads tab's shown rows.
void LogSquadsTab(const ManagementUI& ui) {
    if (SquadsPanel* squads = SquadsPanel::instance()) {
        // The shown rows, and the top and bottom ones as the list shows them.
        std::vector<std::string> rows;
        if (auto root = squads->ContentRoot.lock())
            for (int i = 0; i < root->childCount(); ++i)
                if (auto* row = dynamic_cast<NewSquadLabel*>(root->GetChild(i)); row && row->activeSelf() && row->Element)
                    rows.push_back(row->GetIndex() + ":" + row->Element->Name);
        engine::Log::Info(fmt::format("Squads panel {} rows={} top={} bottom={}", Shown(ui.squadsPanel), rows.size(),
                                      rows.empty() ? "-" : rows.front(), rows.empty() ? "-" : rows.back()));
    }
}

// Both district choosers' shown choice and the map view's selected district.
void LogDistrictChoosers() {
    if (ManagementController* c = Controller()) {
        auto choice = [](const std::weak_ptr<DistrictSelector>& held) -> std::string {
            std::shared_ptr<DistrictSelector> s = held.lock();
            if (!s || s->dropdown->options.empty()) return "-";
            return s->dropdown->options[static_cast<std::size_t>(s->dropdown->value())].text;
        };
        District* selected = ViewData::SelectedDistrict();
        engine::Log::Info(fmt::format("District choosers squads={} statistics={} selected={}", choice(c->districtSelector),
                                      choice(c->districtSelectorStatistic),
                                      selected ? selected->DistrictName() : std::string("-")));
    }
}

// The vehicle, member and gear shops, and the shop rows' portraits.
void LogShops(const ManagementUI& ui) {
    if (VehiclePanel* vehicles = VehiclePanel::instance())
        engine::Log::Info(fmt::format("Vehicle shop {} offers={} reserve={}", Shown(ui.vehicleShopPanel),
                                      vehicles->vehicleShop.HowMuchElemnts(), vehicles->vehicleReserve.HowMuchElemnts()));
    if (TeamMemberPanel* members = TeamMemberPanel::instance())
        engine::Log::Info(fmt::format("Team member shop {} offers={} reserve={} shop={} layout={} hospital={}",
                                      Shown(ui.teamMemberShopPanel), members->teamMemberShop.HowMuchElemnts(),
                                      members->teamMemberReserve.HowMuchElemnts(),
                                      members->ShopBlocked() ? "blocked" : "open",
                                      members->dispatcherLayout ? "dispatchers" : "members",
                                      members->teamMemberHospital.HowMuchElemnts()));
    if (TeamMemberPanel* members = TeamMemberPanel::instance()) {
        // The layers each shown shop row's portrait draws.
        std::string faces;
        for (const auto& person : members->teamMemberShop.Items()) {
            TeamMemberShopLabel* row = members->teamMemberShop.RowOf(person);
            if (!row || !row->activeInHierarchy() || !row->portrait || !row->portrait->personImage) continue;
            const PersonImage& face = *row->portrait->personImage;
            std::string layers;
            for (const auto& [layer, part] : {std::pair{face.HeadImage.get(), "photo"}, std::pair{face.HatImage.get(), "hat"},
                                              std::pair{face.MaskImage.get(), "mask"}})
                if (layer->activeSelf() && layer->sprite) layers.append(layers.empty() ? "" : "+").append(part);
            faces += (faces.empty() ? "" : ", ") + (layers.empty() ? std::string("none") : layers);
        }
        engine::Log::Info("Member portraits: shop=[" + faces + "]");
    }
    if (GearPanel* gear = GearPanel::instance())
        engine::Log::Info(fmt::format("Gear shop {} offers={} reserve={}", Shown(ui.gearShopPanel),
                                      gear->gearShop.HowMuchElemnts(), gear->gearReserve.HowMuchElemnts()));
}

// The objectives tab's cards and the screen's badges.
void LogObjectivesAndBadges(const ManagementUI& ui) {
    if (ObjectivesPanel* objectives = ObjectivesPanel::instance()) {
        // The cards, those the tab shows and the objectives marked seen.
        const std::vector<std::shared_ptr<GenericObjective>> listed = objectives->Listed();
        const auto shownCards = std::count_if(listed.begin(), listed.end(),
                                              [objectives](const auto& o) { return !objectives->IsFiltered(o); });
        const auto seen = std::count_if(listed.begin(), listed.end(), [](const auto& o) { return o->seen; });
        engine::Log::Info(fmt::format("Objectives tab {} cards={} shown={} seen={} filter={}", Shown(ui.objectivesPanel),
                                      listed.size(), shownCards, seen, objectives->filter));
    }
    if (ManagementBadges* badges = ManagementBadges::instance()) {
        auto count = [](bool shown, const std::shared_ptr<engine::Text>& text) {
            return shown ? text->text : std::string("hidden");
        };
        engine::Log::Info(fmt::format("Badges mails={} objectives={}",
                                      count(badges->messages.Shown(), badges->messages.text),
                                      count(badges->objectives.Shown(), badges->objectives.text)));
        engine::Log::Info(fmt::format("Badges weather={} careerPoints={}", badges->weather.Shown() ? "shown" : "hidden",
                                      count(badges->careerPoints.Shown(), badges->careerPoints.careerPointsText)));
    }
}

// The mail and weather tabs.
void LogMailAndWeather(const ManagementUI& ui) {
    if (MailPanel* mails = MailPanel::instance())
    {
        engine::Log::Info(fmt::format("Mail tab {} {}", Shown(ui.mailPanel), mails->Describe()));
        engine::Log::Info(fmt::format("Mail headlines {}", mails->DescribeHeadlines()));
        engine::Log::Info(fmt::format("Open mail {}", mails->DescribeOpen()));
    }
    if (WeatherTab* weather = WeatherTab::instance())
        engine::Log::Info(fmt::format("Weather tab {} {}", Shown(ui.weatherPanel), weather->Describe()));
}

// The general and the incident statistics.
void LogStatistics(const ManagementUI& ui) {
    if (GeneralStatsPanel* stats = GeneralStatsPanel::instance()) {
        auto rows = [](const StatsRows& list) {
            std::string out;
            if (auto root = list.ContentRoot.lock())
                for (int i = 0; i < root->childCount(); ++i)
                    if (auto* row = dynamic_cast<GeneralStatLabel*>(root->GetChild(i)); row && row->Element)
                        out += (out.empty() ? "" : ", ") + row->Element->id + "=" + row->value->text;
            return out;
        };
        engine::Log::Info(fmt::format("General statistics {} reputation={} resolved={} efficiency={} duty={} details=[{}] "
                                      "finances=[{}]",
                                      Shown(ui.generalStatsPanel), stats->reputationValue->text,
                                      stats->caseResolvedValue->text, stats->efficiencyValue->text,
                                      stats->dutiesValue->text, rows(*stats), rows(stats->finances)));
    }
    if (IncidentsPanel* incidents = IncidentsPanel::instance()) {
        // Each category as category:popularity/occurred/resolved/efficiency,
        // its types in brackets while its row is open.
        std::string out;
        if (auto root = incidents->ContentRoot.lock())
            for (int i = 0; i < root->childCount(); ++i) {
                auto* row = dynamic_cast<IncidentsTypeCategoryLabel*>(root->GetChild(i));
                if (!row || !row->Element) continue;
                out += fmt::format("{}{}:{}/{}/{}/{}", out.empty() ? "" : ", ", row->incidentsCategory->text,
                                   row->popularity->text, row->occurences->text, row->resolved->text,
                                   row->efficiency->text);
                if (!row->TypesShown()) continue;
                std::string types;
                if (auto typeRoot = row->incidentsTypeContainer.ContentRoot.lock())
                    for (int j = 0; j < typeRoot->childCount(); ++j)
                        if (auto* type = dynamic_cast<IncidentStatsLabel*>(typeRoot->GetChild(j)); type && type->Element)
                            types += fmt::format("{}{}:{}/{}/{}/{}", types.empty() ? "" : ", ", type->id->text,
                                                 type->popularity->text, type->occurrences->text, type->resolved->text,
                                                 type->efficiency->text);
                out += "[" + types + "]";
            }
        engine::Log::Info(fmt::format("Incident statistics {} district={} categories=[{}]", Shown(ui.incidentStatsPanel),
                                      incidents->shownDistrict ? std::to_string(*incidents->shownDistrict) : "all", out));
    }
}

// The gear editor, the statistics menu and the predefined squads' shop.
void LogGearEditorAndBundles(const ManagementUI& ui) {
    if (GearEditor* editor = GearEditor::instance()) {
        // Each shown slot as kind:chosen (or -)/options offered.
        std::string slots;
        for (const auto& slot : editor->equipmentSlots) {
            if (!slot->row->activeSelf()) continue;
            slots += fmt::format("{}{}:{}/{}", slots.empty() ? "" : ", ", slot->row->name,
                                 slot->equipmentType ? slot->equipmentType->Id : "-", slot->offered.size());
        }
        engine::Log::Info(fmt::format("Gear editor {} service={} name={} slots=[{}] {} save={}",
                                      Shown(ui.customGearShopPanel), ObjectTypeName(editor->gearType),
                                      editor->gearNameInputField->text(), slots, editor->gearPriceText->text,
                                      editor->saveGearButton->interactable ? "usable" : "blocked"));
    }
    if (ui.statisticsMenu)
        engine::Log::Info(fmt::format("Statistics menu {}", Shown(ui.statisticsMenu->content)));
    if (PredefinedSquadsPanel* bundles = PredefinedSquadsPanel::instance())
        engine::Log::Info(fmt::format("Predefined squads shop {} offers={}", Shown(ui.predefinedSquadsPanel),
                                      bundles->HowMuchElemnts()));
}

// The squads tab's rows and the vehicle and bundle shops, for scripts.
void LogSquadsAndShops(ManagementUI& ui) {
    LogSquadsTab(ui);
    LogDistrictChoosers();
    LogShops(ui);
    LogObjectivesAndBadges(ui);
    LogMailAndWeather(ui);
    LogStatistics(ui);
    LogGearEditorAndBundles(ui);
}

// For scripts that click through the screen: whether the side panels are
// out of view, the info panel shown and the start button's caption.
void RegisterShowManagementScreen() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowManagementScreen", "Logs the management screen's side panels, info panel and start caption",
        [](const std::vector<engine::ConsoleValue>&) {
            ManagementController* c = Controller();
            ManagementUI* ui = ManagementUI::instance();
            if (!c || !ui) throw std::runtime_error("no management screen");
            engine::Log::Info(fmt::format("Management screen panels={} info={} caption={}",
                                          c->ArePanelsHidden() ? "hidden" : "shown", Name(ui->CurrentInfo),
                                          c->startDeploymentButtonText ? c->startDeploymentButtonText->text : ""));
            LogSquadsAndShops(*ui);
        }));
}

// For scripts: what the end-of-duty summary shows.
void RegisterShowDutySummary() {
    engine::Console::Instance().RegisterDeveloper(engine::MakeCommand(
        "ShowDutySummary", "Logs the end-of-duty summary's state and buttons",
        [](const std::vector<engine::ConsoleValue>&) {
            DutySummary* s = DutySummary::instance();
            if (!s) throw std::runtime_error("no end-of-duty summary");
            auto shown = [](const auto& w) { return w && w->activeInHierarchy() ? "shown" : "hidden"; };
            bool redo = false;
            for (const auto& b : s->redoButton) redo = redo || (b && b->activeInHierarchy());
            engine::Log::Info(fmt::format("Duty summary {} state={} next={} exit={} redo={}",
                                          s->Visible() ? "shown" : "hidden", Name(s->summaryState),
                                          shown(s->nextDutyButton), shown(s->exitButton), redo ? "shown" : "hidden"));
            // The last duty's figures as the two columns show them, a label and its value per line.
            const auto lines = [](const std::string& text) {
                std::vector<std::string> out;
                std::istringstream plain(engine::StripRichText(text));
                for (std::string line; std::getline(plain, line);) {
                    const std::size_t b = line.find_first_not_of(' '), e = line.find_last_not_of(' ');
                    out.push_back(b == std::string::npos ? std::string() : line.substr(b, e - b + 1));
                }
                return out;
            };
            const std::vector<std::string> labels = lines(s->lastDuty.details), values = lines(s->lastDuty.statistics);
            for (std::size_t i = 0; i < labels.size() && i < values.size(); ++i)
                if (!labels[i].empty() && !values[i].empty())
                    engine::Log::Info(fmt::format("Duty summary figure {} = {}", labels[i], values[i]));
            // Each row of the incident list: the incident's type, its reputation text and outcome colour.
            std::shared_ptr<engine::Widget> rows = s->incidentList ? s->incidentList->ContentRoot.lock() : nullptr;
            if (rows)
                for (const auto& child : rows->children())
                    if (auto* row = dynamic_cast<IncidentLabelNew*>(child.get()); row && row->Element)
                        engine::Log::Info(fmt::format("Duty summary incident {} reputation={} failed={}",
                                                      row->Element->TypeId(), row->texts.reputation,
                                                      row->texts.red ? "yes" : "no"));
        }));
}

}  // namespace

void ManagementReports::Register() {
    RegisterShowManagementScreen();
    RegisterShowDutySummary();
}
