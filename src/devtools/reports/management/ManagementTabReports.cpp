/*
 * Writes the log lines for the management screen's objectives, badges, mail, weather, statistics
 * and district choosers. Each helper fetches its panel's instance and stays silent when there is
 * none, so a line that is absent means no such panel, while "hidden" means that it is not on view.
 * Lists are built into one string per line, with separators added between entries. Shown gives the
 * common wording for visibility and is also used by the squads and shops report.
 */
#include "devtools/reports/management/ManagementTabReports.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "city/area/District.h"
#include "city/view/ViewData.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "model/story/GenericObjective.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/mail/MailPanel.h"
#include "ui/management/mail/ObjectivesPanel.h"
#include "ui/management/nextduty/DistrictSelector.h"
#include "ui/management/nextduty/WeatherTab.h"
#include "ui/management/shell/ManagementBadges.h"
#include "ui/management/shell/ManagementUI.h"
#include "ui/management/summary/GeneralStatsPanel.h"
#include "ui/management/summary/IncidentStatsPanel.h"

// A null widget counts as hidden. The test covers the whole hierarchy, so a panel that is on under
// a parent that is off is hidden too.
const char* ManagementTabReports::Shown(const std::shared_ptr<engine::Widget>& w) {
    return w && w->activeInHierarchy() ? "shown" : "hidden";
}

using ManagementTabReports::Shown;

namespace {

// The objectives tab's cards and the screen's badges.
void LogObjectivesAndBadges(const ManagementUI& ui) {
    if (ObjectivesPanel* objectives = ObjectivesPanel::instance()) {
        // The cards, those the tab shows and the objectives marked seen.
        const std::vector<std::shared_ptr<GenericObjective>> listed = objectives->Listed();
        // Counts what the tab's filter lets through, not the widgets, so the figure holds while
        // the tab is closed.
        const auto shownCards = std::count_if(listed.begin(), listed.end(),
                                              [objectives](const auto& o) { return !objectives->IsFiltered(o); });
        // Seen ignores the filter. With five cards, two of them filtered out and four seen, the
        // line says cards=5 shown=3 seen=4.
        const auto seen = std::count_if(listed.begin(), listed.end(), [](const auto& o) { return o->seen; });
        engine::Log::Info(fmt::format("Objectives tab {} cards={} shown={} seen={} filter={}", Shown(ui.objectivesPanel),
                                      listed.size(), shownCards, seen, objectives->filter));
    }
    if (ManagementBadges* badges = ManagementBadges::instance()) {
        // The text is read just for a badge that is shown; otherwise the word "hidden" takes the
        // number's place, so an old count never gets into the log.
        auto count = [](bool shown, const std::shared_ptr<engine::Text>& text) {
            return shown ? text->text : std::string("hidden");
        };
        engine::Log::Info(fmt::format("Badges mails={} objectives={}",
                                      count(badges->messages.Shown(), badges->messages.text),
                                      count(badges->objectives.Shown(), badges->objectives.text)));
        // The weather badge is reported by its visibility alone, while the career points badge
        // gives its text like the two above.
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
        // Joins a list's rows as id=value, for example "arrests=12, fines=3". Rows that are
        // switched off are included, as activity is not tested here. It is used twice below, for
        // the panel's own rows and for its finances.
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
        // A missing container leaves the text empty, and the line then ends in categories=[].
        if (auto root = incidents->ContentRoot.lock())
            for (int i = 0; i < root->childCount(); ++i) {
                auto* row = dynamic_cast<IncidentsTypeCategoryLabel*>(root->GetChild(i));
                if (!row || !row->Element) continue;
                // The figures are the texts on display. A row showing Fire, 20, 10, 8 and 80%
                // becomes "Fire:20/10/8/80%".
                out += fmt::format("{}{}:{}/{}/{}/{}", out.empty() ? "" : ", ", row->incidentsCategory->text,
                                   row->popularity->text, row->occurences->text, row->resolved->text,
                                   row->efficiency->text);
                // A closed category ends here without brackets, whereas an open one with no type
                // rows gets "[]", so a script can tell the two apart.
                if (!row->TypesShown()) continue;
                std::string types;
                if (auto typeRoot = row->incidentsTypeContainer.ContentRoot.lock())
                    for (int j = 0; j < typeRoot->childCount(); ++j)
                        if (auto* type = dynamic_cast<IncidentStatsLabel*>(typeRoot->GetChild(j)); type && type->Element)
                            types += fmt::format("{}{}:{}/{}/{}/{}", types.empty() ? "" : ", ", type->id->text,
                                                 type->popularity->text, type->occurrences->text, type->resolved->text,
                                                 type->efficiency->text);
                // Types use the same comma as categories, so the brackets are what separates the
                // levels, as in "Fire:20/10/8/80%[Barn:5/2/2/100%], Theft:9/4/1/25%".
                out += "[" + types + "]";
            }
        // With no district set the statistics cover "all"; otherwise the district's number is
        // printed, not its name.
        engine::Log::Info(fmt::format("Incident statistics {} district={} categories=[{}]", Shown(ui.incidentStatsPanel),
                                      incidents->shownDistrict ? std::to_string(*incidents->shownDistrict) : "all", out));
    }
}

}  // namespace

// The district choosers are not part of this sequence; the caller logs them through their own
// function, ahead of the shops.
void ManagementTabReports::Log(const ManagementUI& ui) {
    LogObjectivesAndBadges(ui);
    LogMailAndWeather(ui);
    LogStatistics(ui);
}

// Both district choosers' shown choice and the map view's selected district.
void ManagementTabReports::LogDistrictChoosers() {
    if (ManagementController* c = ManagementController::instance()) {
        // The return type is spelled out because the branches return a literal and a string. A
        // chooser that is gone or has no options yields "-", and that test must come before the
        // indexing. The value counts from 0, so 2 picks the third option's text.
        auto choice = [](const std::weak_ptr<DistrictSelector>& held) -> std::string {
            std::shared_ptr<DistrictSelector> s = held.lock();
            if (!s || s->dropdown->options.empty()) return "-";
            return s->dropdown->options[static_cast<std::size_t>(s->dropdown->value())].text;
        };
        // Read from the map view rather than from a chooser, so the line can show whether all
        // three agree.
        District* selected = ViewData::SelectedDistrict();
        engine::Log::Info(fmt::format("District choosers squads={} statistics={} selected={}", choice(c->districtSelector),
                                      choice(c->districtSelectorStatistic),
                                      selected ? selected->DistrictName() : std::string("-")));
    }
}
