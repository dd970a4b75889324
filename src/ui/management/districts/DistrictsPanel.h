#pragma once
// The districts tab of the management screen: one row per district of the
// city (land, then water), districts with a dispatcher first, each with its
// units per service. A row's tap selects its district on the map view; its
// statistics button opens that district's incident statistics.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "foundation/SceneSingleton.h"
#include "ui/toolkit/blocking/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"

class CityArea;
class District;

class DistrictLabel : public ClickableListElement<District*> {
public:
    static constexpr const char* kTemplate = "DistrictLabel";
    DistrictLabel();
    std::shared_ptr<engine::Text> districtName, policeNumber, fireNumber, medicalNumber;
    std::shared_ptr<engine::Button> statisticsButton;

    void UpdateElementData(District* const& district) override;
    void ButtonAction() override;
    // Ignored while the side panels slide.
    void ShowDistrictStatistics();
};

class DistrictsPanel : public SceneSingleton<DistrictsPanel>, public ListView<District*, DistrictLabel> {
public:
    DistrictsPanel() { TemplateName = DistrictLabel::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(District* const& district) const override { return district == nullptr; }

    // The city's districts, in the tab's order.
    void MapLoaded(const CityArea* area);
    static std::vector<District*> Ordered(std::vector<District*> districts);
    DistrictLabel* GetLabel(District* district) const { return RowOf(district); }

    static DistrictsPanel* Build(engine::GameObject& host, engine::Widget& frame);
};
