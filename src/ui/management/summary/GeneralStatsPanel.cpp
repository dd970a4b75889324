/*
 * Fills the statistics tab from one Statistics object: four figures at the top, then two folding
 * lists of StatsInfo rows. Build makes the widgets and does the first fill; later the
 * GeneralStatsListUpdate event refreshes the figures and the details, while opening the tab goes
 * through OnShown, which also refreshes the finances. The panel is itself the list of the details
 * section and holds a second list for the finances, so each needs its own ContentRoot before rows
 * are set. Folding switches a section's visibility and leaves its rows alone.
 */
#include "ui/management/summary/GeneralStatsPanel.h"

#include <fmt/format.h>

#include <cmath>

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/StatisticInfo.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/shops/RowWidgets.h"

namespace {
using RowWidgets::PlaceInert;
using RowWidgets::RowText;

// The interface font has no arrows: the signs say what a press does.
constexpr const char* kOpenArrow = "-";    // the section is open: a press folds it
constexpr const char* kClosedArrow = "+";  // folded: a press opens it

// A figure's caption on the left and its value on the right.
std::shared_ptr<engine::Text> FigureLine(engine::Widget& parent, const char* name, const char* key, float y) {
    // The caption takes its text from the localisation key, so just the value is handed back for
    // later updates. The caption spans x 10 to 180 and the value 184 to 274, which keeps them
    // apart.
    auto caption = RowText(parent, name, 13, {170, 20}, {10, y});
    caption->alignment = engine::TextAnchor::MiddleLeft;
    GameStateServices::Localize(caption, key);
    auto value = RowText(parent, "Value", 13, {90, 20}, {184, y});
    value->alignment = engine::TextAnchor::MiddleRight;
    return value;
}

std::shared_ptr<engine::Widget> Column(engine::Widget& parent, const char* name) {
    auto column = parent.AddChild<engine::Widget>(name);
    column->raycastTarget = false;
    auto& layout = column->SetLayoutGroup<engine::VerticalLayoutGroup>();
    layout.SetSpacing(2);
    // Children take their preferred height and are stretched in width alone, which is why rows and
    // toggles set a preferred height.
    layout.SetChildControlHeight(true);
    layout.SetChildControlWidth(true);
    layout.SetChildForceExpandWidth(true);
    layout.SetChildForceExpandHeight(false);
    return column;
}

// A section's fold toggle: its caption and the arrow of its state.
std::shared_ptr<engine::Toggle> SectionToggle(engine::Widget& column, const char* name, const char* key) {
    auto toggle = column.AddChild<engine::Toggle>(name);
    toggle->color = {0.16f, 0.22f, 0.32f, 1};
    toggle->SetPreferredHeight(26);
    auto caption = RowText(*toggle, "Text", 13, {200, 26}, {10, 0});
    caption->alignment = engine::TextAnchor::MiddleLeft;
    GameStateServices::Localize(caption, key);
    auto arrow = RowText(*toggle, "Arrow", 12, {30, 26}, {236, 0});
    arrow->alignment = engine::TextAnchor::MiddleCenter;
    arrow->SetFontSize(15);
    // Must agree with Section, which starts inactive: ChangeSectionState corrects the sign only
    // once the toggle changes.
    arrow->SetText(kClosedArrow);
    return toggle;
}

std::shared_ptr<engine::Widget> Section(engine::Widget& column, const char* name) {
    auto section = Column(column, name);
    // The height follows the rows, so the section grows with its list.
    section->SetVerticalFit(engine::FitMode::PreferredSize);
    section->SetActive(false);
    return section;
}
}  // namespace

// --- a row -----------------------------------------------------------------------------------------

GeneralStatLabel::GeneralStatLabel() : ListElement("GeneralStatLabel") {
    color = {0.12f, 0.15f, 0.22f, 1};
    SetSizeDelta({268, 22});
    SetPreferredHeight(22);
    title = RowText(*this, "Title", 12, {170, 22}, {10, 0});
    title->alignment = engine::TextAnchor::MiddleLeft;
    value = RowText(*this, "Value", 12, {90, 22}, {170, 0});
    value->alignment = engine::TextAnchor::MiddleRight;
}

// The id is the last part of the text key: "Fines" looks up "text.descriptions.Fines".
std::string GeneralStatLabel::Title(const StatsInfo& row) {
    std::string text = LEManager::Get("text.descriptions." + row.id);
    return text.empty() ? row.id : text;
}

std::string GeneralStatLabel::Value(const StatsInfo& row) {
    return row.Finances ? CurrencyCharacters::GetFormattedAmount(row.value) : std::to_string(row.value);
}

// A null row leaves the texts as they were.
void GeneralStatLabel::UpdateElementData(const std::shared_ptr<StatsInfo>& row) {
    if (!row) return;
    title->SetText(Title(*row));
    value->SetText(Value(*row));
}

// --- the finances ----------------------------------------------------------------------------------

void FinancesGeneralStatsPanel::CreateFinancesToShow() {
    // Each id serves twice, as the title's text key and as the name UpdateFinances matches, so a
    // changed id has to change there too. The flag marks money, which Value formats as currency.
    fines = std::make_shared<StatsInfo>("Fines", true);
    rewards = std::make_shared<StatsInfo>("Rewards", true);
    spent = std::make_shared<StatsInfo>("Money Spent", true);
    financesStats = {fines, rewards, spent};
}

// Writes into the row objects made by CreateFinancesToShow. Before that call the list is empty and
// there is nothing to fill.
void FinancesGeneralStatsPanel::UpdateFinances(const Statistics& statistics) {
    for (const auto& row : financesStats) {
        if (row->id == "Fines") row->value = statistics.GetTicketsGivenValue();
        else if (row->id == "Rewards") row->value = statistics.GetMissionRewards();
        else if (row->id == "Money Spent") row->value = statistics.GetSpentMoney();
    }
    UpdateList(financesStats);
    UpdateFilters();
}

// --- the panel -------------------------------------------------------------------------------------

std::shared_ptr<Statistics> GeneralStatsPanel::Totals() {
    // The level data is checked first, so the global statistics are asked for only with a game
    // loaded. Callers have to expect null.
    return LevelDataHelper::GetLevelData() ? LevelDataHelper::GetGlobalStats() : nullptr;
}

void GeneralStatsPanel::Awake() {
    SceneSingleton<GeneralStatsPanel>::Awake();
    subscriptions_.push_back(LevelDataHelper::GeneralStatsListUpdate.Subscribe(
        [this](const std::shared_ptr<Statistics>& statistics) { UpdateGeneralStats(statistics); }));
    // The event carries whichever tab was toggled; the others are ignored here.
    subscriptions_.push_back(ManagementController::InfoToggled.Subscribe([this](InfoType type) {
        if (type == InfoType::GENERAL_STATS) OnShown();
    }));
    // The finance rows have to exist before the first OnShown, which fills them in place.
    finances.CreateFinancesToShow();
}

void GeneralStatsPanel::OnDestroy() {
    // The handlers capture this, so the subscriptions go before the base class tears down.
    subscriptions_.clear();
    SceneSingleton<GeneralStatsPanel>::OnDestroy();
}

// Needs the four value texts, which Build creates after adding the component. Null statistics keep
// the old figures on screen.
void GeneralStatsPanel::UpdateGeneralStats(const std::shared_ptr<Statistics>& statistics) {
    if (!statistics) return;
    const std::shared_ptr<StatisticInfo> details = statistics->GetStatisticInfo();
    // Without details an empty list is passed, so rows of earlier statistics do not linger.
    UpdateList(details ? details->stats : std::vector<std::shared_ptr<StatsInfo>>{});
    UpdateFilters();
    reputationValue->SetText(fmt::format("{}", statistics->GetOpinion()));
    caseResolvedValue->SetText(std::to_string(statistics->NumberOfIncidentsResolved()));
    // The efficiency is a fraction: 0.756 becomes 75.6 and shows as "76%".
    efficiencyValue->SetText(fmt::format("{:.0f}%", statistics->OverallEfficiency() * 100));
    // The duty number comes from the level data, not from the statistics passed in.
    dutiesValue->SetText(std::to_string(LevelDataHelper::DutyNumber()));
}

void GeneralStatsPanel::ChangeSectionState(engine::Toggle& toggle, engine::Widget& section) {
    // The sign is found by the child name that SectionToggle gives it. Without such a child the
    // section still folds, but no sign changes.
    if (auto* arrow = dynamic_cast<engine::Text*>(toggle.Find("Arrow")))
        arrow->SetText(toggle.isOn() ? kOpenArrow : kClosedArrow);
    section.SetActive(toggle.isOn());
}

// The figures too: a game loaded after the screen was built has had no
// duty end yet to announce them.
void GeneralStatsPanel::OnShown() {
    const std::shared_ptr<Statistics> totals = Totals();
    if (!totals) return;
    UpdateGeneralStats(totals);
    finances.UpdateFinances(*totals);
}

// Order matters: the row template is registered before a list is filled, and both the texts and
// the content roots are set before the first update at the end.
GeneralStatsPanel* GeneralStatsPanel::Build(engine::GameObject& host, engine::Widget& frame) {
    RowWidgets::RegisterTemplate<GeneralStatLabel>();
    auto* panel = host.AddComponent<GeneralStatsPanel>();
    panel->reputationValue = FigureLine(frame, "Reputation", "text.descriptions.Reputation", -40);
    panel->caseResolvedValue = FigureLine(frame, "IncidentsResolved", "text.descriptions.IncidentsResolved", -62);
    panel->efficiencyValue = FigureLine(frame, "Efficiency", "text.descriptions.Efficiency", -84);
    panel->dutiesValue = FigureLine(frame, "Duties", "text.descriptions.Duties", -106);
    // The two sections stack under the figures, each under its toggle.
    auto column = Column(frame, "Sections");
    column->SetAnchors({0, 1}, {1, 1});
    // Pivoted at its top edge, the column grows downwards as sections unfold, and the figures
    // above stay in place.
    column->SetPivot({0.5f, 1});
    column->SetSizeDelta({-16, 0});
    column->SetAnchoredPosition({0, -136});
    column->SetVerticalFit(engine::FitMode::PreferredSize);
    panel->detailsToggle = SectionToggle(*column, "DetailsToggle", "text.descriptions.Details");
    panel->detailsSection = Section(*column, "DetailsSection");
    panel->financesToggle = SectionToggle(*column, "FinancesToggle", "text.descriptions.Finances");
    panel->financesSection = Section(*column, "FinancesSection");
    // The panel's own list draws into the details section, the embedded finances list into the
    // other.
    panel->ContentRoot = panel->detailsSection;
    panel->finances.ContentRoot = panel->financesSection;
    panel->detailsToggle->onValueChanged.AddListener(
        [panel](bool) { panel->ChangeSectionState(*panel->detailsToggle, *panel->detailsSection); });
    panel->financesToggle->onValueChanged.AddListener(
        [panel](bool) { panel->ChangeSectionState(*panel->financesToggle, *panel->financesSection); });
    // With no game loaded this does nothing and the figures wait for an event or an opening. The
    // finances are left to OnShown.
    panel->UpdateGeneralStats(Totals());
    return panel;
}
