#pragma once
// The two buttons that replay a tutorial: the one of the info panel shown
// (hidden once a panel without one is shown) and the add-districts one.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "ui/management/controller/ManagementTypes.h"

class ReplayManagementTutorialButton {
public:
    explicit ReplayManagementTutorialButton(std::shared_ptr<engine::Button> button);
    std::shared_ptr<engine::Button> button;
    InfoType CurrentInfoType = InfoType::NONE;

    void OnInfoToggled(InfoType infoType);
    static std::optional<std::string> GetTutorialToRun(InfoType infoType);
    void ReplayTutorial();

private:
    engine::Subscription infoToggled_;
};

class ReplayAddDistrictsTutorialButton {
public:
    explicit ReplayAddDistrictsTutorialButton(std::shared_ptr<engine::Button> button);
    std::shared_ptr<engine::Button> button;
    static std::string TutorialId();
    void ReplayTutorial();
};
