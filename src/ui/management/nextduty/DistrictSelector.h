#pragma once
// A district drop-down: "All" and then the city's districts (land, then
// water). The squads panel's chooser selects the district on the map view;
// the incident statistics' chooser shows that district's incidents. Each
// chooser highlights the chosen district's area on the map and keeps the
// other chooser showing the same choice.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Widget.h"

class CityArea;
class District;

class DistrictSelector : public engine::Widget {
public:
    explicit DistrictSelector(bool onStatistic);
    ~DistrictSelector() override;

    std::shared_ptr<engine::Dropdown> dropdown;
    std::weak_ptr<CityArea> cityArea;
    // The options after the first.
    std::vector<engine::Handle<District>> districts;
    const bool districtOnStatistic;
    int dropDownvalueBeforeDisable = 0;
    bool onDistrictSelectorChangeReturn = false;
    // Id 0 stands for all districts.
    std::map<int64_t, int> districtIdToDropDownIndex;

    void DistrictsLoaded(const std::shared_ptr<CityArea>& area);
    void DistrictsUnloaded();
    // An id that is not among the options is logged and changes nothing.
    void SelectDistrict(int64_t districtId);
    void DistrictChangedFromOtherDistrictSelector(District* district);
    void SetOnDistrictSelectorChangeReturn(bool mute) { onDistrictSelectorChangeReturn = mute; }
    void OnDistrictSelectorChange(int index);
    // The map view's choice (squads chooser) and the statistics' choice.
    void DistrictChanged(District* district, bool wasClicked);
    void DistrictSelected(District* district);
    bool Loaded() const { return loaded_; }

    // Made in the frame at the top-left position (below the frame's title).
    static std::shared_ptr<DistrictSelector> Build(engine::Widget& frame, bool onStatistic, engine::Vector2 position,
                                                   engine::Vector2 size);

    // A hidden chooser remembers its value; shown again, it applies a value
    // the other chooser gave it meanwhile.
    void Tick(float deltaTime) override;

private:
    // The chooser that follows this one's choice.
    DistrictSelector* Other() const;
    void Highlight(District* district, bool wasClicked);
    bool loaded_ = false;
    long lastTickFrame_ = -2;
    engine::Subscription choice_;
};
