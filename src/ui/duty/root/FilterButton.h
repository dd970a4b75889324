#pragma once
// A button that filters lists by service. The base filters the management
// shops; the duty and management panels' buttons derive from it and
// override Trigger.
#include <memory>

#include "engine/ui/Selectable.h"
#include "model/catalogue/ManagementObject.h"

class FilterButton {
public:
    using ObjectType = ManagementObject::ObjectType;
    explicit FilterButton(ObjectType mode = ObjectType::NONE) : filterMode(mode) {}
    virtual ~FilterButton() = default;
    FilterButton(const FilterButton&) = delete;
    FilterButton& operator=(const FilterButton&) = delete;

    ObjectType filterMode;
    std::shared_ptr<engine::Button> button;

    // The start: the button's click runs Trigger with the normal click sound.
    void Start(std::shared_ptr<engine::Button> b);
    // The shops show only filterMode's items (ViewData's shop filter event).
    virtual void Trigger();
};
