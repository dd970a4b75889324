#pragma once
// The incident statistics tab of the management screen: for the whole city
// or one district, each configured category's incidents over every duty so
// far (occurred, resolved, efficiency) and how likely the generator is to
// bring it; under each category, the same figures per incident type. It
// reads the game's totals and the incident generators and changes neither.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/statistics/IncidentStats.h"
#include "ui/toolkit/lists/ListElement.h"
#include "ui/toolkit/lists/ListView.h"

class IncidentTypes;
class PerDistrictIncidentGenerator;
class Statistics;

// One category's row: its figures summed over its incident types.
struct IncidentsTypeCategory {
    std::string category;  // the shown name
    int32_t occurences = 0;
    int32_t resolved = 0;
    float popularity = 0;  // percent
    // One entry per incident type, summed over the districts in view.
    std::vector<std::shared_ptr<IncidentStats>> incidentsInCategory;
};

class IncidentStatsLabel : public ListElement<std::shared_ptr<IncidentStats>> {
public:
    static constexpr const char* kTemplate = "IncidentStatsLabel";
    IncidentStatsLabel();
    std::shared_ptr<engine::Text> id, occurrences, resolved, efficiency, popularity;
    void UpdateElementData(const std::shared_ptr<IncidentStats>& entry) override;
};

// A category's incident types, redrawn at once.
class IncidentsTypeContainer : public ListView<std::shared_ptr<IncidentStats>, IncidentStatsLabel> {
public:
    IncidentsTypeContainer() { TemplateName = IncidentStatsLabel::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const std::shared_ptr<IncidentStats>& entry) const override { return entry == nullptr; }
    void UpdateIncidentStats(const std::vector<std::shared_ptr<IncidentStats>>& entries);
};

// A category's figures over its folded type list; a press on the figures
// opens or folds the list, and the row stands out while it is open.
class IncidentsTypeCategoryLabel : public ListElement<std::shared_ptr<IncidentsTypeCategory>> {
public:
    static constexpr const char* kTemplate = "IncidentsTypeCategoryLabel";
    static constexpr float initialOpacity = 0.2f;
    static constexpr float selectedOpacity = 0.6f;
    IncidentsTypeCategoryLabel();
    std::shared_ptr<engine::Text> incidentsCategory, popularity, occurences, resolved, efficiency;
    std::shared_ptr<engine::Button> header;
    IncidentsTypeContainer incidentsTypeContainer;
    // The highlight behind the figures.
    std::shared_ptr<engine::Widget> canvasGroup;
    void UpdateElementData(const std::shared_ptr<IncidentsTypeCategory>& category) override;
    void SetInitialOpacity();
    void ShowTypes(bool shown);
    void ToggleTypes();
    bool TypesShown() const;
};

class IncidentsPanel : public SceneSingleton<IncidentsPanel>,
                       public ListView<std::shared_ptr<IncidentsTypeCategory>, IncidentsTypeCategoryLabel> {
public:
    IncidentsPanel() { TemplateName = IncidentsTypeCategoryLabel::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const std::shared_ptr<IncidentsTypeCategory>& row) const override { return row == nullptr; }

    // The configured category names, read when the panel is made.
    std::vector<std::string> categories;
    // The shown names of the categories whose type lists the player opened.
    std::set<std::string> openCategories;

    void Awake() override;
    void OnDestroy() override;
    // The city's (no district) or one district's figures, shown.
    void UpdateIncidentStatsList(std::optional<int64_t> districtId);
    // Each category with its own copies of the totals' per-type entries,
    // merged over the districts in view.
    static std::vector<std::pair<std::string, std::vector<std::shared_ptr<IncidentStats>>>> GetIncidentsListByCategory(
        std::optional<int64_t> districtId, const std::vector<std::string>& categories, const Statistics& totals);
    // The rows the list shows, popularities from the generator's records of
    // the districts in view (a water district's from the water generator).
    static std::vector<std::shared_ptr<IncidentsTypeCategory>> Rows(std::optional<int64_t> districtId,
                                                                      const std::vector<std::string>& categories,
                                                                      const Statistics& totals,
                                                                      const IncidentTypes* catalogue,
                                                                      const PerDistrictIncidentGenerator* land,
                                                                      const PerDistrictIncidentGenerator* water);
    // The district shown last; none for the whole city.
    std::optional<int64_t> shownDistrict;
    const std::vector<std::shared_ptr<IncidentsTypeCategory>>& Shown() const { return shown_; }

    static IncidentsPanel* Build(engine::GameObject& host, engine::Widget& frame);

private:
    std::vector<std::shared_ptr<IncidentsTypeCategory>> shown_;
    std::vector<engine::Subscription> subscriptions_;
};
