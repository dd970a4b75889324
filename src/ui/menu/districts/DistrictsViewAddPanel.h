#pragma once
// The district view after a promotion, over the gameplay scene with every
// district of the game's city. The districts the game holds are chosen and
// stay chosen. A campaign adds its new stage's districts at once and only
// asks for START; a free game buys districts next to the held ones with its
// career points, and, when the game forces expansion, must spend until fewer
// than the configured limit remain. Only new districts cost points.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/menu/districts/DistrictsViewPanel.h"

namespace engine {
class Button;
class Text;
class Widget;
}  // namespace engine

class CampaignProgressSlider;

class DistrictsViewAddPanel : public DistrictsViewPanel {
public:
    static inline const engine::Vector2 CAMERA_OFFSET{0, 0.1f};

    // --- scene references (each may be absent)
    std::shared_ptr<engine::Button> cancelBtn;
    std::shared_ptr<engine::Text> addPanelTitle, addPanelTitle2;
    std::shared_ptr<engine::Widget> header1, header2, campaignProgressBar, careerPointsBackground, barTopCamapane;
    // The campaign's bar, refreshed from the game at each campaign activation.
    std::shared_ptr<CampaignProgressSlider> campaignProgress;

    // The tags chosen when the set-up ended: the held and the new stage's districts.
    std::vector<DistrictDataTag*> initialDistricts;
    int32_t InitialDistrictsCount() const { return static_cast<int32_t>(initialDistricts.size()); }
    bool StartEnabled() const { return startEnabled_; }
    const std::string& StartInfoKey() const { return startInfoKey_; }

    void AssignCancelBtn(std::function<void()> action);
    void Activate(bool campaign, std::shared_ptr<DistrictsData> city, int stage,
                  std::vector<int64_t> currentDistricts) override;
    void AfterSpawnDistrict() override;
    void SetStartButton() override;
    engine::Vector2 GetCameraOffset() override { return CAMERA_OFFSET; }
    void UnmarkDistrict(DistrictDataTag* tag) override;
    void DistrictsStartingState() override;
    DistrictTagState DistrictStartState(DistrictDataTag* tag, bool isCurrent) override;

private:
    bool IsInitial(DistrictDataTag* tag) const;
    int32_t GamePoints() const;
    void SetStartEnabled(bool on);
    bool startEnabled_ = false;
    std::string startInfoKey_;
    std::vector<int64_t> ownedIds_;
};
