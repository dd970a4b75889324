#pragma once
// The end-of-duty summary's add-districts view: the scene's
// DistrictsViewAddPanel, made over the gameplay scene on its own canvas the
// first time a promotion opens it in that scene.
#include <functional>

#include "engine/core/GameObject.h"
#include "ui/management/summary/DistrictsAddView.h"
#include "ui/management/summary/SummaryScreen.h"
#include "ui/menu/districts/DistrictsViewAddPanel.h"

class DistrictsAddViewScreen : public IDistrictsAddView {
public:
    static constexpr const char* kCanvasName = "DistrictsAddCanvas";
    // Above the summary, which stays open behind the view.
    static constexpr int kSortingOrder = 450;
    static_assert(kSortingOrder > SummaryScreen::kSortingOrder);

    void Initialize(std::function<void()> onStart, std::function<void()> onCancel) override;
    void Activate(bool isCampaign, const std::shared_ptr<DistrictsData>& neighbours, int32_t stage,
                  const std::vector<int64_t>& ownedIds) override;
    void Deactivate() override;
    bool IsActive() const override;
    std::vector<std::shared_ptr<DistrictBounds>> ChosenDistricts() const override;
    int32_t InitialDistrictsCount() const override;
    int32_t CostInCareerPoints() const override;
    void DestroyAreas() override;
    void PressStart() override;

    // The scene's view, made when missing.
    DistrictsViewAddPanel& Panel();
    DistrictsViewAddPanel* Existing() const { return panel_.Get(); }

private:
    engine::Handle<DistrictsViewAddPanel> panel_;
    std::function<void()> onStart_, onCancel_;
};
