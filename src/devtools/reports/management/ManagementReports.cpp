/*
 * Registers two developer commands that turn the management screen and the end-of-duty summary
 * into log lines for scripts. The first checks that controller and screen exist, then passes the
 * screen to a chain of helpers, with the lines from ManagementTabReports logged in between. Inside
 * that chain a panel without an instance just loses its line, while a missing screen or summary
 * makes the command throw. The values are read from the widgets and panels themselves, so the
 * lines tell what the interface holds at that moment.
 */
#include "devtools/reports/management/ManagementReports.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "devtools/reports/management/ManagementTabReports.h"
#include "engine/console/Console.h"
#include "engine/console/MakeCommand.h"
#include "engine/log/Log.h"
#include "engine/ui/RichText.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"
#include "ui/management/members/GearPanel.h"
#include "ui/management/members/GearEditor.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/shops/PredefinedSquadsPanel.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/squads/SquadsPanel.h"
#include "ui/management/summary/DutySummary.h"
#include "ui/management/summary/SummaryLists.h"
#include "ui/management/shops/VehiclePanel.h"

namespace {

ManagementController* Controller() { return ManagementController::instance(); }

using ManagementTabReports::Shown;

// The squads tab's shown rows.
void LogSquadsTab(const ManagementUI& ui) {
    if (SquadsPanel* squads = SquadsPanel::instance()) {
        // The shown rows, and the top and bottom ones as the list shows them.
        std::vector<std::string> rows;
        // The row container is held weakly. If it is gone, the list stays empty and the line reads
        // rows=0 top=- bottom=-. The cast skips children that are not squad rows, and activeSelf
        // looks at the row alone, so rows still count while a parent panel is hidden.
        if (auto root = squads->ContentRoot.lock())
            for (int i = 0; i < root->childCount(); ++i)
                if (auto* row = dynamic_cast<NewSquadLabel*>(root->GetChild(i)); row && row->activeSelf() && row->Element)
                    rows.push_back(row->GetIndex() + ":" + row->Element->Name);
        // Top and bottom follow the child order of the container. Rows "1:Alpha" and "2:Bravo"
        // give rows=2 top=1:Alpha bottom=2:Bravo, and a single row appears as both.
        engine::Log::Info(fmt::format("Squads panel {} rows={} top={} bottom={}", Shown(ui.squadsPanel), rows.size(),
                                      rows.empty() ? "-" : rows.front(), rows.empty() ? "-" : rows.back()));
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
            // The lookup can yield no row for an item. The next check also drops rows that are off
            // themselves or through a parent, so this list can be shorter than the offers count
            // logged above.
            TeamMemberShopLabel* row = members->teamMemberShop.RowOf(person);
            if (!row || !row->activeInHierarchy() || !row->portrait || !row->portrait->personImage) continue;
            const PersonImage& face = *row->portrait->personImage;
            std::string layers;
            // The braced list needs one element type for all three entries. It gets it because
            // std::pair stores each literal as a plain const char*, whatever its length. The fixed
            // order keeps the text stable: photo before hat before mask, joined as "photo+hat".
            for (const auto& [layer, part] : {std::pair{face.HeadImage.get(), "photo"}, std::pair{face.HatImage.get(), "hat"},
                                              std::pair{face.MaskImage.get(), "mask"}})
                if (layer->activeSelf() && layer->sprite) layers.append(layers.empty() ? "" : "+").append(part);
            // A row that draws no layer is written as "none", so it still takes its place in the
            // list. Two rows, the first with photo and hat and the second bare, give
            // shop=[photo+hat, none].
            faces += (faces.empty() ? "" : ", ") + (layers.empty() ? std::string("none") : layers);
        }
        // Logged even when no row qualified, as shop=[], so a script finds the line whenever the
        // member panel exists.
        engine::Log::Info("Member portraits: shop=[" + faces + "]");
    }
    if (GearPanel* gear = GearPanel::instance())
        engine::Log::Info(fmt::format("Gear shop {} offers={} reserve={}", Shown(ui.gearShopPanel),
                                      gear->gearShop.HowMuchElemnts(), gear->gearReserve.HowMuchElemnts()));
}

// The gear editor, the statistics menu and the predefined squads' shop.
void LogGearEditorAndBundles(const ManagementUI& ui) {
    if (GearEditor* editor = GearEditor::instance()) {
        // Each shown slot as kind:chosen (or -)/options offered.
        std::string slots;
        for (const auto& slot : editor->equipmentSlots) {
            // Slots whose row is switched off are left out.
            if (!slot->row->activeSelf()) continue;
            // A slot row named Head with "helm" chosen out of three options is written
            // Head:helm/3, and Head:-/3 while nothing is chosen.
            slots += fmt::format("{}{}:{}/{}", slots.empty() ? "" : ", ", slot->row->name,
                                 slot->equipmentType ? slot->equipmentType->Id : "-", slot->offered.size());
        }
        // The save field mirrors whether the button can be pressed, and the price is the text on
        // display rather than a computed number.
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
    // The order of these calls is the order of the lines in the log. The district choosers follow
    // the squads tab, and the other tabs come between the shops and the gear editor.
    LogSquadsTab(ui);
    ManagementTabReports::LogDistrictChoosers();
    LogShops(ui);
    ManagementTabReports::Log(ui);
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
            // Both are needed before anything is logged: the controller supplies the panel state
            // and caption, and the helpers take the screen by reference and do not test it.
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
            // Takes any pointer-like widget, so it serves buttons of different types. A null
            // button reads as hidden.
            auto shown = [](const auto& w) { return w && w->activeInHierarchy() ? "shown" : "hidden"; };
            bool redo = false;
            // There are several redo buttons, and one visible among them is enough for redo=shown.
            for (const auto& b : s->redoButton) redo = redo || (b && b->activeInHierarchy());
            engine::Log::Info(fmt::format("Duty summary {} state={} next={} exit={} redo={}",
                                          s->Visible() ? "shown" : "hidden", Name(s->summaryState),
                                          shown(s->nextDutyButton), shown(s->exitButton), redo ? "shown" : "hidden"));
            // The last duty's figures as the two columns show them, a label and its value per line.
            const auto lines = [](const std::string& text) {
                // Splits a column into lines after the rich text tags are stripped. Blank lines
                // are kept as empty strings, because label and value are matched by line number
                // and a dropped line would shift all later pairs.
                std::vector<std::string> out;
                std::istringstream plain(engine::StripRichText(text));
                for (std::string line; std::getline(plain, line);) {
                    // Trims spaces at both ends. In "  Lost " the first letter is at 2 and the
                    // last at 5, so four characters are kept. A line of spaces alone has no such
                    // position and becomes an empty string.
                    const std::size_t b = line.find_first_not_of(' '), e = line.find_last_not_of(' ');
                    out.push_back(b == std::string::npos ? std::string() : line.substr(b, e - b + 1));
                }
                return out;
            };
            const std::vector<std::string> labels = lines(s->lastDuty.details), values = lines(s->lastDuty.statistics);
            // Stops at the shorter column and skips a pair when either side is empty. Labels
            // Resolved, blank, Failed beside values 4, blank, 1 give two lines, "Resolved = 4" and
            // "Failed = 1".
            for (std::size_t i = 0; i < labels.size() && i < values.size(); ++i)
                if (!labels[i].empty() && !values[i].empty())
                    engine::Log::Info(fmt::format("Duty summary figure {} = {}", labels[i], values[i]));
            // Each row of the incident list: the incident's type, its reputation text and outcome colour.
            std::shared_ptr<engine::Widget> rows = s->incidentList ? s->incidentList->ContentRoot.lock() : nullptr;
            // The locked pointer keeps the container alive during the loop. It is null when there
            // is no incident list or its content is gone, and then no incident lines are logged.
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
