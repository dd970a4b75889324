#pragma once
// The general statistics tab of the management screen: the game's totals
// over every duty so far and the running one (reputation, incidents
// resolved, overall efficiency, duty number), then two sections the player
// folds open: the people figures and the finances. It only reads the
// game's statistics; the figures follow every duty's end and each opening,
// the finances each opening.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/statistics/Statistics.h"
#include "ui/toolkit/lists/ListElement.h"
#include "ui/toolkit/lists/ListView.h"

class GeneralStatLabel : public ListElement<std::shared_ptr<StatsInfo>> {
public:
    static constexpr const char* kTemplate = "GeneralStatLabel";
    GeneralStatLabel();
    std::shared_ptr<engine::Text> title, value;
    void UpdateElementData(const std::shared_ptr<StatsInfo>& row) override;
    // The row's localised title, or its id when it has no text.
    static std::string Title(const StatsInfo& row);
    // Money in the player's currency, other figures as plain integers.
    static std::string Value(const StatsInfo& row);
};

// The rows of one section, redrawn at once.
class StatsRows : public ListView<std::shared_ptr<StatsInfo>, GeneralStatLabel> {
public:
    StatsRows() { TemplateName = GeneralStatLabel::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const std::shared_ptr<StatsInfo>& row) const override { return row == nullptr; }
};

class FinancesGeneralStatsPanel : public StatsRows {
public:
    std::shared_ptr<StatsInfo> fines, rewards, spent;
    std::vector<std::shared_ptr<StatsInfo>> financesStats;
    // The three rows: fines, rewards, money spent.
    void CreateFinancesToShow();
    // Each row's value from the totals, then the rows shown.
    void UpdateFinances(const Statistics& statistics);
};

class GeneralStatsPanel : public SceneSingleton<GeneralStatsPanel>, public StatsRows {
public:
    std::shared_ptr<engine::Text> reputationValue, caseResolvedValue, efficiencyValue, dutiesValue;
    std::shared_ptr<engine::Toggle> detailsToggle, financesToggle;
    std::shared_ptr<engine::Widget> detailsSection, financesSection;
    FinancesGeneralStatsPanel finances;

    void Awake() override;
    void OnDestroy() override;
    void UpdateGeneralStats(const std::shared_ptr<Statistics>& statistics);
    // The section shows while its toggle is on; the toggle's arrow follows.
    void ChangeSectionState(engine::Toggle& toggle, engine::Widget& section);
    // The tab opened: the figures and the finances from the totals of now.
    void OnShown();
    // The totals over every duty and the running one; none without a game.
    static std::shared_ptr<Statistics> Totals();

    static GeneralStatsPanel* Build(engine::GameObject& host, engine::Widget& frame);

private:
    std::vector<engine::Subscription> subscriptions_;
};
