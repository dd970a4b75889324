/*
 * Maps the info panel on show, or the kind of game running, to a tutorial id and starts that
 * tutorial when a button is pressed. One button listens to the controller's InfoToggled event and
 * remembers the latest panel type, which its press handler looks up. The other keeps no such state
 * and works out its id at the press.
 */
#include "ui/management/shops/ReplayTutorialButtons.h"

#include <fmt/format.h>

#include "app/loading/SceneLoader.h"
#include "engine/log/Log.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/controller/ManagementSeams.h"

ReplayManagementTutorialButton::ReplayManagementTutorialButton(std::shared_ptr<engine::Button> b)
    : button(std::move(b)) {
    // The callbacks below capture this object's address, so it must stay where it is for as long
    // as the event or the button can call it.
    infoToggled_ = ManagementController::InfoToggled.Subscribe([this](InfoType type) { OnInfoToggled(type); });
    if (button) SceneLoader::BindButton(*button, [this] { ReplayTutorial(); });
}

void ReplayManagementTutorialButton::OnInfoToggled(InfoType infoType) {
    // Stored even for a panel without a tutorial, because ReplayTutorial reads it at the press;
    // NONE is the value until the first event.
    CurrentInfoType = infoType;
    // Nothing here shows it again.
    if (!GetTutorialToRun(infoType) && button) button->SetActive(false);
}

std::optional<std::string> ReplayManagementTutorialButton::GetTutorialToRun(InfoType infoType) {
    switch (infoType) {
        case InfoType::SQUADS: return "tutorial_v2_management";
        case InfoType::OBJECTIVES: return "tutorial_v2_mgmt_missions";
        case InfoType::MAIL: return "tutorial_v2_mgmt_mails";
        case InfoType::WEATHER: return "tutorial_v2_mgmt_weather";
        case InfoType::GENERAL_STATS: return "tutorial_v2_mgmt_stats";
        case InfoType::DISTRICTS: return "tutorial_v2_mgmt_districts";
        case InfoType::FACILITIES: return "tutorial_v2_mgmt_facilities";
        case InfoType::NONE:
        case InfoType::INCIDENTS_STATS: return std::nullopt;
    }
    return std::nullopt;
}

void ReplayManagementTutorialButton::ReplayTutorial() {
    if (std::optional<std::string> id = GetTutorialToRun(CurrentInfoType))
        ManagementSeams::Tutorials().StartTutorialFromConsole(*id);
    else
        engine::Log::Warning(fmt::format("No tutorial for {}", Name(CurrentInfoType)));
}

ReplayAddDistrictsTutorialButton::ReplayAddDistrictsTutorialButton(std::shared_ptr<engine::Button> b)
    : button(std::move(b)) {
    if (button) SceneLoader::BindButton(*button, [this] { ReplayTutorial(); });
}

std::string ReplayAddDistrictsTutorialButton::TutorialId() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // Both pointers are tested first, so with no game or no campaign data the free-game id is
    // returned.
    const bool campaign = game && game->campaignData && game->campaignData->isCampaignPlay;
    return campaign ? "tutorial_v2_add_district_campaign" : "tutorial_v2_add_district_freegame";
}

void ReplayAddDistrictsTutorialButton::ReplayTutorial() { ManagementSeams::Tutorials().StartTutorialFromConsole(TutorialId()); }
