#pragma once
// The add-districts view as the end-of-duty summary uses it. The menu library
// implements it with its add-districts panel; until one is installed nothing
// opens and the summary goes on to management.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Seam.h"

class DistrictsData;
class DistrictBounds;

class IDistrictsAddView {
public:
    virtual ~IDistrictsAddView() = default;
    // The start button runs onStart, the cancel button onCancel.
    virtual void Initialize(std::function<void()> /*onStart*/, std::function<void()> /*onCancel*/) {
        SeamBase::DefaultReached("IDistrictsAddView::Initialize");
    }
    virtual void Activate(bool /*isCampaign*/, const std::shared_ptr<DistrictsData>& /*neighbours*/, int32_t /*stage*/,
                          const std::vector<int64_t>& /*ownedIds*/) {
                              SeamBase::DefaultReached("IDistrictsAddView::Activate");
                          }
    virtual void Deactivate() { SeamBase::DefaultReached("IDistrictsAddView::Deactivate"); }
    virtual bool IsActive() const { SeamBase::DefaultReached("IDistrictsAddView::IsActive"); return false; }
    // The chosen districts' records in the view's order (none where a chosen
    // district has no record).
    virtual std::vector<std::shared_ptr<DistrictBounds>> ChosenDistricts() const {
        SeamBase::DefaultReached("IDistrictsAddView::ChosenDistricts");
        return {};
    }
    virtual int32_t InitialDistrictsCount() const {
        SeamBase::DefaultReached("IDistrictsAddView::InitialDistrictsCount");
        return 0;
    }
    virtual int32_t CostInCareerPoints() const {
        SeamBase::DefaultReached("IDistrictsAddView::CostInCareerPoints");
        return 0;
    }
    virtual void DestroyAreas() { SeamBase::DefaultReached("IDistrictsAddView::DestroyAreas"); }
    // The start button, as the console's duty switch presses it.
    virtual void PressStart() { SeamBase::DefaultReached("IDistrictsAddView::PressStart"); }
};

struct DistrictsAddViewService {
    static IDistrictsAddView& View() { return view.Get(); }
    static Seam<IDistrictsAddView> view;
};
