#pragma once
// The district panel's list of the game's hired dispatchers: one row per
// dispatcher with the portrait, name, occupation, working speed (actions a
// minute), the number of districts commanded and the salary. A row's button
// gives the panel's district to that dispatcher.
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "model/people/Dispatcher.h"
#include "ui/toolkit/pictures/PersonImage.h"
#include "ui/toolkit/lists/ListView.h"

class DistrictInfo;

class DispatcherLabel : public ListElement<std::shared_ptr<Dispatcher>> {
public:
    static constexpr const char* kTemplate = "DispatcherLabel";
    explicit DispatcherLabel(std::string widgetName = kTemplate) : ListElement(std::move(widgetName)) {}

    std::shared_ptr<engine::Image> proxy;
    // The face drawn from its parts over the holder.
    std::unique_ptr<PersonImageProxy> personImageProxy;
    std::shared_ptr<engine::Text> name, occupation, skill, districtsCount, salary;
    std::shared_ptr<engine::Button> button;
    DistrictInfo* districtInfo = nullptr;

    void UpdateElementData(const std::shared_ptr<Dispatcher>& person) override;
    // Stores the panel and binds the row's button to the choice.
    void SetDistrictInfo(DistrictInfo* panel);
    // Has the panel refresh its list and its district's dispatcher.
    void UpdateInfo();
    void AssignDispatcherToDistrict();
    static std::shared_ptr<engine::Widget> BuildTemplate();
};

class DispatcherList : public ListView<std::shared_ptr<Dispatcher>, DispatcherLabel> {
public:
    DispatcherList() { TemplateName = DispatcherLabel::kTemplate; }
    DistrictInfo* districtInfo = nullptr;

    // Hands the list's panel to every row.
    void SetLabelDistrictInfo();
};
