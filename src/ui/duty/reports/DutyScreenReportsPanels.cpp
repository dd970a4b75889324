// The top bar's, the unit panels', the reinforcements tab's and the tooltip
// window's reports.
#include "ui/duty/reports/DutyScreenReports.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/ui/Selectable.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/duty/TimeController.h"
#include "model/squads/ISquadUnit.h"
#include "model/squads/Squad.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "ui/duty/mapoverlays/TooltipTeamMemberTag.h"
#include "ui/duty/radio/RadioBar.h"
#include "ui/duty/reinforcements/ReinforcementsCursor.h"
#include "ui/duty/reinforcements/ReinforcementsList.h"
#include "ui/duty/reinforcements/UnitsReinforcementsPanel.h"
#include "ui/duty/root/InGameUI.h"
#include "ui/duty/topbar/ReputationDisplays.h"
#include "ui/duty/unitpanels/PanelUnits.h"
#include "ui/duty/unitpanels/SelectedUnitPanel.h"
#include "ui/duty/unitpanels/UnitsList.h"
#include "ui/toolkit/looks/UiChangeButtonLook.h"

std::vector<std::string> DutyScreenReports::TopBar() {
    InGameUI* ui = InGameUI::Current();
    if (!ui) throw std::runtime_error("no duty interface");
    std::string open;
    // A missing panel counts as closed. Names are joined in the order of the calls below, so
    // weather and radio open together give "weather, radio".
    auto add = [&open](const std::shared_ptr<engine::Widget>& panel, const char* name) {
        if (panel && panel->activeSelf()) open += open.empty() ? name : std::string(", ") + name;
    };
    add(ui->timeTopBotomObjectToActive, "time");
    add(ui->weatherTopObject, "weather");
    if (ui->reputationLayerList) add(ui->reputationLayerList->_reputationTooltipAll, "reputation");
    // The radio bar and the reputation list are optional: without them their panels go unmentioned
    // and the report still succeeds.
    if (RadioBar* radio = RadioBar::instance()) add(radio->_radioTooltipAll, "radio");
    return {std::string("Duty top bar speed ") + TimeController::Name(TimeController::CurrentTimeSpeed()) +
            ", open: " + (open.empty() ? "none" : open)};
}

std::vector<std::string> DutyScreenReports::UnitPanels() {
    InGameUI* ui = InGameUI::Current();
    if (!ui || !ui->unitsList || !ui->selectUnitPanel) throw std::runtime_error("no duty interface");
    UnitsList& list = *ui->unitsList;
    int shown = 0;
    // Only rows that are switched on count as shown, so comparing this with the list's row total
    // tells how many are being held back.
    for (const UnitRef& item : list.Items())
        if (UnitListInfo* row = list.RowOf(item); row && row->activeSelf()) ++shown;
    SelectedUnitPanel& panel = *ui->selectUnitPanel;
    // The dash stands both for no unit and for a unit without a squad.
    auto squadName = [](ISquadUnit* unit) {
        std::shared_ptr<Squad> squad = unit ? unit->GetSquad() : nullptr;
        return squad ? squad->Name : std::string("-");
    };
    // The text of a hidden button is not reported, as it may be left over from an earlier
    // selection.
    auto caption = [](const std::shared_ptr<engine::Button>& button, const std::shared_ptr<engine::Text>& text) {
        return button && button->activeSelf() && text ? text->text : std::string("-");
    };
    ISquadUnit* onPanel = panel.Live();
    const char* atStation = "-";
    // Asked only with a live unit on the panel; otherwise the dash says that the question does not
    // apply, which differs from "no".
    if (onPanel) atStation = PanelUnits::Get().IsPointMyStation(onPanel->GetPosition(), *onPanel) ? "yes" : "no";
    std::vector<std::string> lines;
    lines.push_back("Unit panels: list open=" + std::string(list.IsShown() ? "yes" : "no") +
                    " rows=" + std::to_string(list.HowMuchElemnts()) + " shown=" + std::to_string(shown) +
                    "; selected=" + squadName(panel.Live()) + " panel open=" + (panel.IsShown() ? "yes" : "no") +
                    " header=" + (panel.header ? panel.header->text : std::string()) + " orders=" +
                    caption(panel.orderButton, panel.orderButtonText) + "/" +
                    caption(panel.secondOrderButton, panel.secondOrderButtonText) + " at station=" + atStation);
    // look1 stands for the open state, and a dash for a button that was not made.
    auto look = [](const std::shared_ptr<UiChangeButtonLook>& l) { return !l ? "-" : l->look1 ? "open" : "closed"; };
    lines.push_back(std::string("Side buttons: units=") + look(ui->reinforcmenActivationButton) +
                    " selected=" + look(ui->selectorActivationButton) + " incidents=" +
                    look(ui->incidentPanelActivationButton) + " incident=" + look(ui->incidentInfoActivationButton));
    return lines;
}

std::vector<std::string> DutyScreenReports::Tooltip() {
    DutyTooltip* tip = DutyTooltip::instance();
    // No tooltip on screen is an ordinary answer here, so it gives a line instead of throwing.
    if (!tip || !tip->Shown()) return {"Duty tooltip: hidden"};
    std::string lines;
    for (const std::string& line : tip->LineTexts()) lines += (lines.empty() ? "" : "; ") + line;
    // An image counts only when it is switched on and has a sprite; an active image with nothing
    // to draw reads "no".
    auto badge = [](const std::shared_ptr<engine::Image>& image) {
        return image && image->activeSelf() && image->sprite ? "yes" : "no";
    };
    // The crew rows: each member's name, face and worn gear.
    std::string crew;
    for (const auto& child : tip->teamMembers->children()) {
        auto* row = dynamic_cast<TooltipTeamMemberTag*>(child.get());
        // Children of another type and crew rows that are switched off are passed over, so the
        // crew listed is the one on show.
        if (!row || !row->activeSelf()) continue;
        // The gear test spans two objects: the gear's holder must be on and its icon must have a
        // sprite.
        crew += fmt::format("{}{} face={} gear={}", crew.empty() ? "" : "; ", row->memberName->text,
                            badge(row->PhotoProxy), row->gearGO->activeSelf() && row->gearIcon->sprite ? "yes" : "no");
    }
    // The body is read only while its widget is on, which keeps text left from another tooltip out
    // of the report.
    return {fmt::format("Duty tooltip: {} photo={} gear={} rank={} lines=[{}] body=[{}] crew=[{}]", tip->title->text,
                        badge(tip->iconBackground), badge(tip->gearIcon), badge(tip->rankIcon), lines,
                        tip->text->activeSelf() ? tip->text->text : "", crew)};
}

std::vector<std::string> DutyScreenReports::Reinforcements() {
    InGameUI* ui = InGameUI::Current();
    if (!ui || !ui->reinforcementsList || !ui->unitsReinforcementsPanel) throw std::runtime_error("no duty interface");
    std::string rows;
    for (const BundleRef& bundle : ui->reinforcementsList->Items()) {
        ReinforcementsLabel* row = ui->reinforcementsList->RowOf(bundle);
        // A bundle without a live row is skipped, so the report describes what the tab holds
        // rather than the whole offer.
        if (!row) continue;
        // "blocked" covers money and weather alike, and the crew is the one drawn for the next
        // purchase, not one already sent. A row reads as id, price text, state and crew size, for
        // instance "crew=3" for three members.
        rows += (rows.empty() ? "" : "; ") + bundle->id + " " + (row->priceField ? row->priceField->text : "") +
                (row->Buyable() ? " buyable" : " blocked") + " crew=" + std::to_string(row->nextSquadMembers.size());
    }
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // The cursor and its markers are reported apart because they overlap in time: placing an order
    // turns the cursor off, while that order's marker stands on.
    ReinforcementsCursor* cursor = ui->reinforcementsCursor;
    const UnitsReinforcementsPanel& tabs = *ui->unitsReinforcementsPanel;
    // The tab comes from the panel's own flag and the titles from their switchers, so a lit title
    // that disagrees with the shown tab can be seen by comparing the two lines. Without a loaded
    // game the money reads 0.
    return {std::string("Reinforcements: tab=") + (tabs.ReinforcementsShown() ? "reinforcements" : "units") + " rows=[" +
                rows + "] cursor=" + (cursor && cursor->isActive ? "on" : "off") +
                " markers=" + std::to_string(cursor ? cursor->MarkersStanding() : 0) +
                " money=" + std::to_string(game ? game->Money() : 0),
            std::string("Tab titles: units=") + (tabs.unitsTitle.IsOn() ? "lit" : "dim") +
                " reinforcements=" + (tabs.reinforcementsTitle.IsOn() ? "lit" : "dim")};
}
