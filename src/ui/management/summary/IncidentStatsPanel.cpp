/*
 * Turns the game's incident statistics into a two-level list: a row per category with its totals,
 * and under it a foldable row per incident type. A district event reaches UpdateIncidentStatsList,
 * which has Rows merge the recorded entries by category, add popularity from a generator's
 * district records and hand the result to the list view. Each category row then passes its merged
 * entries on to its inner list. Which categories are open is kept in the panel's openCategories,
 * since row widgets are refilled with other data.
 */
#include "ui/management/summary/IncidentStatsPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "app/config/DevSection.h"
#include "app/config/IncidentsConfig.h"
#include "city/area/District.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "incidents/IncidentsServices.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/generation/IncidentGenerators.h"
#include "model/game/LevelDataHelper.h"
#include "model/statistics/Statistics.h"
#include "ui/management/shops/RowWidgets.h"

namespace {
using RowWidgets::RowText;

// The columns of both row kinds: name, then four figures.
constexpr float kNameWidth = 98, kFigureWidth = 36;

// Expects a value already in percent, so callers holding a fraction multiply by 100 first. It
// rounds: 66.7 gives "67%".
std::string Percent(float value) { return fmt::format("{:.0f}%", value); }

// The figure columns after the name, in the order given.
void FigureColumns(engine::Widget& row, float height, float fontSize,
                   std::initializer_list<std::shared_ptr<engine::Text>*> labels) {
    // The first figure starts at 6 + 98 = 104 and each next one 40 further on: 104, 144, 184, 224.
    // Rows and captions all go through here, which keeps their columns aligned.
    float x = 6 + kNameWidth;
    // The labels are pointers to the caller's own shared pointers, so the new texts land directly
    // in its members or locals.
    for (std::shared_ptr<engine::Text>* label : labels) {
        *label = RowText(row, "Figure", fontSize, {kFigureWidth, height}, {x, 0});
        (*label)->alignment = engine::TextAnchor::MiddleRight;
        x += kFigureWidth + 4;
    }
}

// Children are stretched in width and keep their preferred height.
std::shared_ptr<engine::Widget> Stack(engine::Widget& parent, const char* name, float spacing) {
    auto w = parent.AddChild<engine::Widget>(name);
    w->raycastTarget = false;
    auto& column = w->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetSpacing(spacing);
    column.SetChildControlHeight(true);
    column.SetChildControlWidth(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    return w;
}

// floor(part / sum × 100), 0 with nothing to share.
float Share(float part, float sum) { return sum > 0 ? std::floor(part / sum * 100) : 0.0f; }
}  // namespace

// --- an incident type's row ------------------------------------------------------------------------

IncidentStatsLabel::IncidentStatsLabel() : ListElement("IncidentStatsLabel") {
    color = {0.10f, 0.12f, 0.18f, 1};
    SetPreferredHeight(20);
    // Indented by 8 against the category name and narrower by the same 8, so it also ends at x
    // 104, where the figures begin.
    id = RowText(*this, "Id", 11, {kNameWidth - 8, 20}, {14, 0});
    id->alignment = engine::TextAnchor::MiddleLeft;
    // The same columns as the category's: popularity, occurred, resolved, efficiency.
    FigureColumns(*this, 20, 11, {&popularity, &occurrences, &resolved, &efficiency});
    // FigureColumns names every text "Figure"; the names set here tell the columns apart.
    id->name = "Id";
    popularity->name = "Popularity";
    occurrences->name = "Occurrences";
    resolved->name = "Resolved";
    efficiency->name = "Efficiency";
}

void IncidentStatsLabel::UpdateElementData(const std::shared_ptr<IncidentStats>& entry) {
    if (!entry) return;
    // The id fills both places of the key: an id of "X" looks up "incident.X.X".
    id->SetText(LEManager::Get(fmt::format("incident.{0}.{0}", entry->incidentTypeId)));
    occurrences->SetText(std::to_string(entry->occurrences));
    resolved->SetText(std::to_string(entry->resolved));
    efficiency->SetText(Percent(entry->OccurrenceEfficiency() * 100));
    // Already a percentage, set by Rows, unlike the efficiency above, which is a fraction.
    popularity->SetText(Percent(entry->GetPopularity()));
}

void IncidentsTypeContainer::UpdateIncidentStats(const std::vector<std::shared_ptr<IncidentStats>>& entries) {
    UpdateList(entries);
    UpdateFilters();
}

// --- a category's row ------------------------------------------------------------------------------

IncidentsTypeCategoryLabel::IncidentsTypeCategoryLabel() : ListElement("IncidentsTypeCategoryLabel") {
    auto& column = SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetSpacing(1);
    column.SetChildControlHeight(true);
    column.SetChildControlWidth(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    header = AddChild<engine::Button>("Header");
    // The button itself is transparent; the highlight panel inside it shows through its alpha
    // whether the category is open.
    header->color = {0, 0, 0, 0};
    header->SetPreferredHeight(24);
    canvasGroup = header->AddChild<engine::Panel>("Highlight");
    canvasGroup->color = {0.45f, 0.58f, 0.80f, 1};
    // Lets the press through to the header button.
    canvasGroup->raycastTarget = false;
    canvasGroup->Stretch();
    incidentsCategory = RowText(*header, "Category", 12, {kNameWidth, 24}, {6, 0});
    incidentsCategory->alignment = engine::TextAnchor::MiddleLeft;
    FigureColumns(*header, 24, 12, {&popularity, &occurences, &resolved, &efficiency});
    popularity->name = "Popularity";
    occurences->name = "Occurrences";
    resolved->name = "Resolved";
    efficiency->name = "Efficiency";
    auto types = Stack(*this, "Types", 1);
    // ContentRoot is a weak reference, hence the lock() wherever it is read.
    incidentsTypeContainer.ContentRoot = types;
    header->onClick.AddListener([this] { ToggleTypes(); });
    // Comes last because it needs both the types widget and the highlight.
    SetInitialOpacity();
}

void IncidentsTypeCategoryLabel::SetInitialOpacity() { ShowTypes(false); }

// Changes the widgets alone and leaves openCategories untouched, so a refill can restore the fold
// state without recording it as a choice of the player.
void IncidentsTypeCategoryLabel::ShowTypes(bool shown) {
    if (auto types = incidentsTypeContainer.ContentRoot.lock()) types->SetActive(shown);
    canvasGroup->alpha = shown ? selectedOpacity : initialOpacity;
}

// The panel remembers the open categories: another district's figures are
// new rows, opened as the player left them.
void IncidentsTypeCategoryLabel::ToggleTypes() {
    const bool shown = !TypesShown();
    ShowTypes(shown);
    IncidentsPanel* panel = IncidentsPanel::instance();
    // Without a panel or an element the row still folds, but the choice is not remembered.
    if (!panel || !Element) return;
    // The key is the category's displayed text, the same string UpdateElementData looks up. Both
    // places have to keep using the same form.
    if (shown) panel->openCategories.insert(Element->category);
    else panel->openCategories.erase(Element->category);
}

// The types widget's own active flag is the row's record of being open; there is no separate field
// to keep in step.
bool IncidentsTypeCategoryLabel::TypesShown() const {
    auto types = incidentsTypeContainer.ContentRoot.lock();
    return types && types->activeSelf();
}

void IncidentsTypeCategoryLabel::UpdateElementData(const std::shared_ptr<IncidentsTypeCategory>& category) {
    if (!category) return;
    name = "Category: " + category->category;  // a script's handle on the row
    incidentsCategory->SetText(category->category);
    popularity->SetText(Percent(category->popularity));
    occurences->SetText(std::to_string(category->occurences));
    resolved->SetText(std::to_string(category->resolved));
    // The cast keeps the division from truncating: 2 resolved of 3 gives 66.7 and shows as "67%".
    // A category without occurrences reads 0% instead of dividing by zero.
    efficiency->SetText(Percent(category->occurences > 0
                                    ? static_cast<float>(category->resolved) / category->occurences * 100
                                    : 0.0f));
    incidentsTypeContainer.UpdateIncidentStats(category->incidentsInCategory);
    IncidentsPanel* panel = IncidentsPanel::instance();
    // The widget may have shown another category before, so the fold state is set anew on each
    // fill.
    ShowTypes(panel && panel->openCategories.count(category->category) > 0);
}

// --- the panel -------------------------------------------------------------------------------------

void IncidentsPanel::Awake() {
    SceneSingleton<IncidentsPanel>::Awake();
    // Read once here; the order of the configured names is the order of the rows.
    categories = DevSection<IncidentsConfig>().categories;
    subscriptions_.push_back(LevelDataHelper::IncidentStatsListUpdate.Subscribe(
        [this](std::optional<int64_t> districtId) { UpdateIncidentStatsList(districtId); }));
}

void IncidentsPanel::OnDestroy() {
    subscriptions_.clear();
    SceneSingleton<IncidentsPanel>::OnDestroy();
}

// Gives one list per category, empty ones included, with one merged entry per incident type. A
// type that belongs to two categories appears in both, so category totals can add up to more than
// the number of incidents.
std::vector<std::pair<std::string, std::vector<std::shared_ptr<IncidentStats>>>> IncidentsPanel::GetIncidentsListByCategory(
    std::optional<int64_t> districtId, const std::vector<std::string>& categories, const Statistics& totals) {
    std::vector<std::pair<std::string, std::vector<std::shared_ptr<IncidentStats>>>> byCategory;
    for (const std::string& c : categories) {
        // A repeated name is listed once.
        auto found = std::find_if(byCategory.begin(), byCategory.end(), [&](const auto& p) { return p.first == c; });
        if (found != byCategory.end()) continue;
        // This reference points into byCategory and would dangle after the next emplace_back, so
        // it is used within this pass only.
        auto& list = byCategory.emplace_back(c, std::vector<std::shared_ptr<IncidentStats>>{}).second;
        for (const std::shared_ptr<IncidentStats>& e : totals.incidentsStats) {
            if (!e) continue;
            for (const std::string& n : e->incidentTypeCategories) {
                if (n != c) continue;
                // With no district given, entries of all districts pass and are merged by type.
                if (districtId && e->districtId != *districtId) continue;
                auto same = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<IncidentStats>& x) {
                    return x->incidentTypeId == e->incidentTypeId;
                });
                if (same != list.end()) {
                    (*same)->AddOccurrences(e->occurrences);
                    (*same)->AddResolved(e->resolved);
                } else {
                    // A copy, because counts are added to it here and Rows sets its popularity;
                    // the game's own entries must stay unchanged. Two entries of one type with 4
                    // and 2 occurrences become one with 6, which keeps the district and incident
                    // ids of the first.
                    auto copy = std::make_shared<IncidentStats>(e->incidentTypeId, e->incidentTypeCategories,
                                                                e->districtId, e->incidentId);
                    copy->AddOccurrences(e->occurrences);
                    copy->AddResolved(e->resolved);
                    list.push_back(copy);
                }
            }
        }
    }
    return byCategory;
}

std::vector<std::shared_ptr<IncidentsTypeCategory>> IncidentsPanel::Rows(std::optional<int64_t> districtId,
                                                                           const std::vector<std::string>& categories,
                                                                           const Statistics& totals,
                                                                           const IncidentTypes* catalogue,
                                                                           const PerDistrictIncidentGenerator* land,
                                                                           const PerDistrictIncidentGenerator* water) {
    using Record = PerDistrictIncidentGenerator::DistrictProbabilities;
    // A negative district id selects the water generator: -3 reads water, 5 reads land, and no
    // district reads land as well.
    const PerDistrictIncidentGenerator* generator = districtId && *districtId < 0 ? water : land;
    // The records in view; a district the generator does not hold has none,
    // and then every popularity reads 0.
    std::vector<const Record*> records;
    if (generator)
        for (const auto& r : generator->districtIncidentData.Elements()) {
            if (!r) continue;
            // A record whose district no longer resolves is skipped when one district is asked
            // for, but kept when none is.
            const ::District* d = r->District.Get();
            if (districtId && (!d || d->Id() != *districtId)) continue;
            records.push_back(r.get());
        }
    // The common denominator for type and category shares. With no records it stays 0 and Share
    // returns 0.
    float sum = 0;
    for (const Record* r : records) sum += r->PopularitiesSum;

    std::vector<std::shared_ptr<IncidentsTypeCategory>> rows;
    for (auto& [c, entries] : GetIncidentsListByCategory(districtId, categories, totals)) {
        auto row = std::make_shared<IncidentsTypeCategory>();
        float categoryPopularity = 0;
        // The header's counts are gathered per catalogue type. An entry whose type is not in the
        // catalogue, or any entry when there is no catalogue, is still listed but adds nothing to
        // them.
        if (catalogue)
            for (const auto& [id, type] : catalogue->incidentTypes) {
                if (!type) continue;
                float typePopularity = 0;
                for (const Record* r : records)
                    for (const auto& [typeId, v] : r->IncidentTypes) {
                        if (typeId != id) continue;
                        typePopularity += v;
                        // Weighted by how often the type lists this category: 0 when it does not
                        // belong, so the value then counts for the type alone.
                        categoryPopularity += v * static_cast<float>(std::count(type->type.begin(), type->type.end(), c));
                    }
                for (const std::shared_ptr<IncidentStats>& e : entries) {
                    if (e->incidentTypeId != id) continue;
                    row->occurences += e->occurrences;
                    row->resolved += e->resolved;
                    // Rounded down: a type with 25 of a sum of 80 has 31.25 percent and gets 31.
                    // Shares may therefore add up to less than 100.
                    e->SetPopularity(Share(typePopularity, sum));
                }
            }
        // Falls back to the configured name when there is no text. The result is also the key for
        // the remembered open categories.
        const std::string text = LEManager::Get("text.descriptions." + c);
        row->category = text.empty() ? c : text;
        row->popularity = Share(categoryPopularity, sum);
        // Moved only now, after the loops above have finished reading and updating the entries.
        row->incidentsInCategory = std::move(entries);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Without a game or totals it returns early, leaving both the rows and shownDistrict as they were.
void IncidentsPanel::UpdateIncidentStatsList(std::optional<int64_t> districtId) {
    if (!LevelDataHelper::GetLevelData()) return;
    const std::shared_ptr<Statistics> totals = LevelDataHelper::GetGlobalStats();
    if (!totals) return;
    shownDistrict = districtId;
    // The generators and the catalogue are handed over as plain pointers that may be null; Rows
    // checks each before use.
    shown_ = Rows(districtId, categories, *totals, IncidentsServices::incidentTypes.get(),
                  IncidentsServices::landGenerator.get(), IncidentsServices::waterGenerator.get());
    UpdateList(shown_);
    UpdateFilters();
}

// Both row templates are registered before a list can ask for them. No rows are made here: the
// list is first filled by IncidentStatsListUpdate.
IncidentsPanel* IncidentsPanel::Build(engine::GameObject& host, engine::Widget& frame) {
    RowWidgets::RegisterTemplate<IncidentStatsLabel>();
    RowWidgets::RegisterTemplate<IncidentsTypeCategoryLabel>();
    auto* panel = host.AddComponent<IncidentsPanel>();
    // The columns' captions under the district chooser.
    auto captions = frame.AddChild<engine::Widget>("Columns");
    captions->raycastTarget = false;
    captions->SetAnchors({0, 1}, {1, 1});
    captions->SetPivot({0.5f, 1});
    // 16 narrower than the frame, so 8 at each side, the same margins as the scroll below;
    // otherwise the captions would not stand over their columns.
    captions->SetSizeDelta({-16, 20});
    captions->SetAnchoredPosition({0, -66});
    std::shared_ptr<engine::Text> pop, occ, res, eff;
    FigureColumns(*captions, 20, 10, {&pop, &occ, &res, &eff});
    const std::pair<std::shared_ptr<engine::Text>*, const char*> keys[] = {
        {&pop, "text.descriptions.StatsColumn_Popularity"},
        {&occ, "text.descriptions.StatsColumn_Occurrences"},
        {&res, "text.descriptions.StatsColumn_Resolved"},
        {&eff, "text.descriptions.StatsColumn_Efficiency"}};
    for (const auto& [label, key] : keys) GameStateServices::Localize(*label, key);
    std::shared_ptr<engine::Widget> content;
    auto scroll = RowWidgets::ListScroll(frame, "IncidentCategories", content);
    // The captions begin 66 below the top and are 20 high, so they end at 86 and the list starts 4
    // below them.
    scroll->Stretch(8, 8, 8, 90);  // below the chooser and the captions
    // The cast is unchecked: the content made by ListScroll has to carry a vertical layout group.
    static_cast<engine::VerticalLayoutGroup*>(content->layoutGroup())->SetSpacing(2);
    panel->ContentRoot = content;
    return panel;
}
