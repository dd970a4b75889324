/*
 * Decides whether a requested duty start runs as the campaign's first duty, consulting the current
 * level data only when the caller has not already asked for that.
 */
#include "story/walkin/CampaignWalkin.h"

#include "engine/log/Log.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"

bool CampaignWalkin::WalksIn(const LevelData* game) {
    return game && game->campaignData && game->campaignData->isCampaignPlay && game->dutyNumber == 0;
}

bool CampaignWalkin::StartsAsWalkIn(bool firstTimeCampane) {
    const bool walkIn = !firstTimeCampane && WalksIn(LevelDataHelper::GetLevelData().get());
    if (walkIn) engine::Log::Info("The campaign's first duty is walked into");
    return firstTimeCampane || walkIn;
}
