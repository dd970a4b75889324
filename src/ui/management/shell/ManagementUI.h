#pragma once
// The visible frame of the management screen: its canvas and fade, one info
// panel per InfoType on the left with its title, one shop per ShopType on the
// right, the info-panel buttons, the bottom bar and the hamburger menu. It
// decides nothing: it follows the controller's UIToggled, InfoToggled and
// ShopToggled, and hands the shop-side slide back to the controller.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "ui/management/controller/ManagementTypes.h"

class ManagementController;
class PanelActivationButton;
class ProgressData;
class ReplayManagementTutorialButton;
class ReplayAddDistrictsTutorialButton;
class DropdownList;

namespace engine {
class Camera;
}

// The base of the screen's small menus: a button that opens and closes the
// options' holder.
class ManagementMenuDropdown {
public:
    ManagementMenuDropdown(std::shared_ptr<engine::Widget> content, std::shared_ptr<engine::Button> button);
    virtual ~ManagementMenuDropdown() = default;
    std::shared_ptr<engine::Widget> content;
    std::shared_ptr<engine::Button> button;
    virtual void CreateOptions() = 0;
    virtual void ChangeState();
    // An option showing the text as passed; it runs onClick, then closes the list.
    std::shared_ptr<engine::Button> CreateDropdownOption(const std::string& text, std::function<void()> onClick);
};

// The screen's "..." menu: a toolkit dropdown on the button, whose panel is
// the options' holder.
class HamburgerMenuDropDown : public ManagementMenuDropdown {
public:
    explicit HamburgerMenuDropDown(std::shared_ptr<engine::Button> button);
    ~HamburgerMenuDropDown() override;
    std::unique_ptr<DropdownList> list;
    void CreateOptions() override;
    void ChangeState() override;
    // Leaves through the scene loader's back-to-menu path (its leave question).
    static void GoToMainMenu();
};

class ManagementUI : public SceneSingleton<ManagementUI> {
public:
    static constexpr float kFadeSpeed = 10.0f;

    std::shared_ptr<engine::Canvas> managementCanvas;
    std::shared_ptr<engine::Widget> managementGroup;
    std::shared_ptr<engine::Widget> vehicleShopPanel, teamMemberShopPanel, gearShopPanel, customGearShopPanel,
        predefinedSquadsPanel;
    std::shared_ptr<engine::Widget> squadsPanel, objectivesPanel, mailPanel, weatherPanel, incidentStatsPanel,
        generalStatsPanel, districtsPanel, facilityPanel;
    std::shared_ptr<engine::Text> infoPanelTitleText;
    std::vector<std::unique_ptr<PanelActivationButton>> panelButtons;
    std::unique_ptr<HamburgerMenuDropDown> hamburgerMenu;
    // The statistics button's menu; none until the statistics tabs are built.
    std::unique_ptr<ManagementMenuDropdown> statisticsMenu;
    std::unique_ptr<ReplayManagementTutorialButton> replayTutorialButton;
    std::unique_ptr<ReplayAddDistrictsTutorialButton> replayAddDistrictsTutorialButton;
    InfoType CurrentInfo = InfoType::NONE;
    // How often the show animations were asked for (the animation states
    // themselves are the scene's).
    int managementShowPlays = 0, titleShowPlays = 0;

    ~ManagementUI() override;

    void Update() override;
    void OnDestroy() override;

    void ToggleManagementUI(bool active);
    void ToggleInfo(InfoType infoType);
    void ToggleShop(ShopType shopType);
    void ShowShop(engine::Widget* shopObject, bool showImmediately);
    void HideAllShops(bool hideRightPanel);
    void ShowInfoPanel(engine::Widget* infoPanel, InfoType infoType);
    void HideAllInfoPanels();
    static std::string GetInfoPanelTitle(InfoType infoType);
    void SetInfoTypeToNone();
    void SetCamera(engine::Camera* camera);
    void SetDateTimePanel(int32_t dutyNumber);
    void OnEndFade();
    // The fade's target while it runs; none at rest.
    bool Fading() const { return fading_; }
    engine::Widget* ShopPanel(ShopType type) const;
    engine::Widget* InfoPanel(InfoType type) const;

protected:
    void InitializeSingleton() override;

private:
    std::vector<engine::Subscription> subscriptions_;
    bool fading_ = false;
    float fadeTarget_ = 1, fadeFrom_ = 1, fadeAmount_ = 0;
};
