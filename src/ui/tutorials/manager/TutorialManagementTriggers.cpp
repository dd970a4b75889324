/*
 * Connects management, summary and duty events to tutorial ids. Subscribing puts each subscription
 * in subscriptions_, and the handlers end in StartTutorial with the played check on, so settings
 * and the played list still decide whether anything runs. Handlers that tell campaign from free
 * play read the level data when the event fires, not when they subscribe.
 */
#include "ui/tutorials/manager/TutorialManager.h"

#include "model/duty/GameManager.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/summary/DutySummary.h"

// The events of the management screen, the summary and the duty's start and
// end that start a tutorial.
void TutorialManager::SubscribeManagementTriggers() {
    GameManager* duty = GameManager::instance();
    // A source that is null at this moment is passed over and not tried again later, so the duty,
    // the summary and the controller must exist before the manager starts.
    if (duty) subscriptions_.push_back(duty->ManagementStarted.Subscribe([this](int32_t n) { ManagementStarted(n); }));
    if (duty) subscriptions_.push_back(duty->DutyStarted.Subscribe([this] { DutyStarted(); }));
    if (DutySummary* summary = DutySummary::instance()) {
        subscriptions_.push_back(summary->AddDistrictPanelShown.Subscribe([this] { AddDistrictsTutorial(); }));
        subscriptions_.push_back(summary->DutySummaryShown.Subscribe([this] { EndDutyTutorial(); }));
    }
    subscriptions_.push_back(
        LevelDataHelper::NewUnitCreated.Subscribe([this](const std::shared_ptr<Squad>&) { StartTutorial(TUTORIAL_V2_CREATE_UNIT, true); }));
    if (ManagementController* controller = ManagementController::instance())
        subscriptions_.push_back(controller->DutyStarting.Subscribe([this](StartDutyEventArgs& args) {
            std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
            if (game && game->isScenario) return;
            // The duty is held back only when the tip was really queued. If StartTutorial refuses,
            // for example because the tip is in the played list, canStart keeps its value and the
            // duty goes ahead.
            if (StartTutorial(TUTORIAL_V2_DEPLOY_TIP, true)) args.canStart = false;
        }));
    subscriptions_.push_back(ManagementController::InfoToggled.Subscribe([this](InfoType type) {
        const char* id = nullptr;
        switch (type) {
            case InfoType::OBJECTIVES: id = TUTORIAL_V2_MGMT_MISSIONS; break;
            case InfoType::MAIL: id = TUTORIAL_V2_MGMT_MAILS; break;
            case InfoType::WEATHER: id = TUTORIAL_V2_MGMT_WEATHER; break;
            case InfoType::GENERAL_STATS: id = TUTORIAL_V2_MGMT_STATS; break;
            case InfoType::DISTRICTS: id = TUTORIAL_V2_MGMT_DISTRICTS; break;
            default: break;
        }
        // An info type without a case leaves id null and starts nothing, which also keeps a null
        // pointer out of the string parameter.
        if (id) StartTutorial(id, true);
    }));
}

void TutorialManager::ManagementStarted(int32_t dutyNumber) {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const bool campaign = game && game->campaignData && game->campaignData->isCampaignPlay;
    // Only the campaign's duty 0 stops here; a free game's duty 0 and later duties of both kinds
    // go on.
    if (dutyNumber == 0 && campaign) return;
    canvasRectCached = false;
    StartTutorial(TUTORIAL_V2_MANAGEMENT, true);
    // Both tutorials can be queued in one call: the management id lacks the "TutorialManager."
    // prefix, so having it on the runner does not make StartTutorial refuse the second.
    if (game && game->progressData && game->progressData->dispatchersUnlocked)
        StartTutorial(TUTORIAL_V2_DISPATCHER_ASSIGN, true);
}

void TutorialManager::DutyStarted() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const bool campaign = game && game->campaignData && game->campaignData->isCampaignPlay;
    if (!game || game->dutyNumber != 0) return;
    // The campaign's first duty is the guided one, with the configured
    // tutorial incident and calls; any other first duty is introduced in a
    // few words.
    if (campaign)
        StartTutorial(TUTORIAL_DUTY, true);
    else
        StartDutyTutorial();
}

// With no level data campaign is false, so the free game's text is the fallback.
void TutorialManager::AddDistrictsTutorial() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    const bool campaign = game && game->campaignData && game->campaignData->isCampaignPlay;
    StartTutorial(campaign ? TUTORIAL_V2_ADD_DISTRICT_CAMPAIGN : TUTORIAL_V2_ADD_DISTRICT_FREEGAME, true);
}
