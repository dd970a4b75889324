/*
 * Keeps a district drop-down, the map highlight and a second chooser in step. A pick in the
 * drop-down goes to the management controller and is copied silently to the other chooser; a
 * choice announced by ViewData comes back through the subscription, which highlights the area and
 * sets the matching row. DistrictsLoaded has to run first, because it fills the rows, the id
 * lookup and the subscription, and picks are ignored until then. A null district means "All"
 * throughout.
 */
#include "ui/management/nextduty/DistrictSelector.h"

#include <string>

#include "app/state/GameStateServices.h"
#include "city/area/CityArea.h"
#include "city/area/District.h"
#include "city/view/ViewData.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/shops/RowWidgets.h"
#include "ui/management/shell/ManagementUI.h"

DistrictSelector::DistrictSelector(bool onStatistic)
    : engine::Widget(onStatistic ? "DistrictSelectorStatistic" : "DistrictSelector"), districtOnStatistic(onStatistic) {
    // Tick is needed to notice that the chooser was out of view and has come back.
    SetTicks(true);
    raycastTarget = false;
    dropdown = AddChild<engine::Dropdown>("DistrictDropdown");
    dropdown->Stretch();
    dropdown->itemHeight = 22;
    dropdown->itemFontSize = 13;
    dropdown->color = {0.16f, 0.22f, 0.32f, 1};
    auto caption = dropdown->AddChild<engine::Text>("Label");
    caption->SetFontSize(13);
    caption->color = RowWidgets::kTextColor;
    caption->raycastTarget = false;
    caption->Stretch(6, 0, 6, 0);
    dropdown->captionText = caption;
    dropdown->onValueChanged.AddListener([this](int index) { OnDistrictSelectorChange(index); });
}

DistrictSelector::~DistrictSelector() = default;

std::shared_ptr<DistrictSelector> DistrictSelector::Build(engine::Widget& frame, bool onStatistic,
                                                          engine::Vector2 position, engine::Vector2 size) {
    auto selector = frame.AddChild<DistrictSelector>(onStatistic);
    selector->SetAnchors({0, 1}, {0, 1});
    selector->SetPivot({0, 1});
    selector->SetSizeDelta(size);
    selector->SetAnchoredPosition(position);
    return selector;
}

void DistrictSelector::DistrictsLoaded(const std::shared_ptr<CityArea>& area) {
    districtIdToDropDownIndex.clear();
    districts.clear();
    cityArea = area;
    std::vector<std::string> names{GameStateServices::Text("text.descriptions.All")};
    if (area)
        for (District* d : area->GetAllDistricts()) {
            // Null entries are skipped in both lists, so the district at position i always has its
            // name in row i + 1.
            if (!d) continue;
            districts.emplace_back(d);
            names.push_back(d->DistrictName());
        }
    dropdown->ClearOptions();
    dropdown->AddOptions(names);
    // The previous subscription is dropped before a new one is made, so a repeated load does not
    // leave two.
    choice_.Disconnect();
    if (districtOnStatistic)
        choice_ = ViewData::DistrictSelectedStatisticSelected.Subscribe([this](District* d) { DistrictSelected(d); });
    else
        choice_ = ViewData::DistrictSelected.Subscribe([this](District* d, bool clicked) { DistrictChanged(d, clicked); });
    // Row 0 is "All" under id 0. With districts 7 and 9 loaded, the map reads 0 to 0, 7 to 1 and 9
    // to 2.
    districtIdToDropDownIndex[0] = 0;
    for (std::size_t i = 0; i < districts.size(); ++i)
        districtIdToDropDownIndex[districts[i].Get()->Id()] = static_cast<int>(i + 1);
    // Set last, so on the first load any change raised while the options are being filled is
    // ignored by OnDistrictSelectorChange.
    loaded_ = true;
}

void DistrictSelector::DistrictsUnloaded() { choice_.Disconnect(); }

// Gives null when there is no controller or the other chooser no longer exists.
DistrictSelector* DistrictSelector::Other() const {
    ManagementController* c = ManagementController::instance();
    if (!c) return nullptr;
    return (districtOnStatistic ? c->districtSelector : c->districtSelectorStatistic).lock().get();
}

void DistrictSelector::OnDistrictSelectorChange(int index) {
    // While muted, the value is being set by the other chooser; acting on it would send the same
    // choice back again.
    if (onDistrictSelectorChangeReturn || !loaded_) return;
    District* chosen = nullptr;
    // Row 2 is districts[1]. Row 0 or an index out of range leaves the choice null, which means
    // all districts.
    if (index >= 1 && index <= static_cast<int>(districts.size()))
        chosen = districts[static_cast<std::size_t>(index - 1)].Get();
    if (ManagementController* c = ManagementController::instance()) {
        if (districtOnStatistic) c->SelectDistrictStatistic(chosen);
        else c->SelectDistrict(chosen, false);
    }
    if (DistrictSelector* other = Other(); other && other != this) {
        // The earlier mute state is put back instead of simply cleared, so a mute that was already
        // in force outlasts this call.
        const bool wasMuted = other->onDistrictSelectorChangeReturn;
        other->SetOnDistrictSelectorChangeReturn(true);
        other->DistrictChangedFromOtherDistrictSelector(chosen);
        other->SetOnDistrictSelectorChangeReturn(wasMuted);
    }
}

void DistrictSelector::Highlight(District* district, bool wasClicked) {
    // All highlights are removed first, so at most the new choice remains lit.
    for (const auto& d : districts)
        if (District* each = d.Get()) each->SetHighlightArea(false, false);
    if (district) {
        district->SetHighlightArea(true, wasClicked);
        return;
    }
    ManagementUI* ui = ManagementUI::instance();
    // With no single district chosen, every area is lit while the incident statistics are open; in
    // other views none is.
    if (ui && ui->CurrentInfo == InfoType::INCIDENTS_STATS)
        for (const auto& d : districts)
            if (District* each = d.Get()) each->SetHighlightArea(true, true);
}

void DistrictSelector::DistrictChanged(District* district, bool wasClicked) {
    Highlight(district, wasClicked);
    SelectDistrict(district ? district->Id() : 0);
}

void DistrictSelector::DistrictSelected(District* district) { DistrictChanged(district, false); }

// Moves only the drop-down; highlighting is left to the ViewData path through DistrictChanged.
void DistrictSelector::DistrictChangedFromOtherDistrictSelector(District* district) {
    SelectDistrict(district ? district->Id() : 0);
}

void DistrictSelector::SelectDistrict(int64_t districtId) {
    auto found = districtIdToDropDownIndex.find(districtId);
    // Id 0 is found only after a load, so even choosing "All" before that ends up here.
    if (found == districtIdToDropDownIndex.end()) {
        engine::Log::Error("DistrictSelector SelectDistrict not find districtID=" + std::to_string(districtId));
        return;
    }
    dropdown->SetValue(found->second);
}

void DistrictSelector::Tick(float deltaTime) {
    engine::Widget::Tick(deltaTime);
    const long frame = engine::Time::frameCount();
    // A gap since the last tick: the chooser was out of view meanwhile.
    const bool shownAgain = lastTickFrame_ >= 0 && frame > lastTickFrame_ + 1;
    lastTickFrame_ = frame;
    // A value set while muted ran no action here, so it is applied now by calling the handler
    // directly.
    if (shownAgain && dropdown->value() != dropDownvalueBeforeDisable) OnDistrictSelectorChange(dropdown->value());
    // Stored on each tick, so after a hidden spell it still holds the value from the last visible
    // frame; it must therefore come after the comparison.
    dropDownvalueBeforeDisable = dropdown->value();
}
