#pragma once
// The clickable label of one district on the city map: on the management
// screen it picks the district for the district panel or the incident
// statistics, and shows the hovered district by its border colour.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Seam.h"
#include "mapdata/MapServices.h"

// What the label needs of the player input and the management screen.
class DistrictTagServices {
public:
    enum class InfoPanel { NONE, INCIDENTS_STATS, DISTRICTS, OTHER };
    virtual ~DistrictTagServices() = default;
    virtual void MapLmbClick() {}
    virtual void MapRmbClick() {}
    // Runs then once the left click proves to be a single click; the default
    // has no double clicks to tell apart and runs it at once.
    virtual void WaitForSingleClick(std::function<void()> then) { then(); }
    virtual InfoPanel CurrentInfo() const { return InfoPanel::NONE; }
    virtual void SelectDistrictStatistic(IMapDistrict*) {}
    virtual void SelectDistrict(IMapDistrict*, bool /*wasClicked*/) {}

    // The management screen fills it.
    static Seam<DistrictTagServices> services;
    static DistrictTagServices& Current() { return services.Get(); }
};

// The player input reaches it through the clickable the district builder
// puts beside it (DistrictTagClickable).
class DistrictTag : public engine::Component {
public:
    // The hover event every label hears: the hovered district (none for
    // none) and whether it was clicked. The map view raises it too, as its
    // own (ViewData::DistrictTagMouseOverEvent is this event).
    static inline engine::Event<IMapDistrict*, bool> DistrictTagMouseOverEvent;

    IMapDistrict* district = nullptr;
    int order = 1000;
    bool districtSelectedOnce = false;

    // Subscribes the hover handler; the subscription ends with the label.
    void Awake() override;

    void Init(IMapDistrict* district);
    void LeftMouseButtonClick();
    void RightMouseButtonClick();
    void MouseOver();
    void MouseOut();
    float GetOrder() const { return static_cast<float>(order); }
    DistrictTag* GetClickable() { return this; }
    void SelectDistrict();
    void ChangeBorderColor(IMapDistrict* hovered, bool wasClicked);
};
