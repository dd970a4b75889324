#include "calls/conversation/CallTextHooks.h"

#include <fmt/format.h>

#include <stdexcept>

#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/PersonDetails.h"

namespace {
std::shared_ptr<LevelData::CampaignData> Campaign() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    return game ? game->campaignData : nullptr;
}

CallTextHooks Defaults() {
    CallTextHooks hooks;
    hooks.districtName = [](int index) { return fmt::format("Don't have district with id: {}", index); };
    hooks.vipStartAddress = [] { return std::string("..."); };
    hooks.vipEndAddress = [] { return std::string(); };
    hooks.daughterName = []() -> std::optional<std::string> {
        std::shared_ptr<LevelData::CampaignData> campaign = Campaign();
        if (!campaign || !campaign->isCampaignPlay || !campaign->daughter) return std::nullopt;
        return campaign->daughter->name;
    };
    hooks.wifeName = [] {
        std::shared_ptr<LevelData::CampaignData> campaign = Campaign();
        if (!campaign || !campaign->wife) throw std::runtime_error("the game has no campaign wife");
        return campaign->wife->name;
    };
    return hooks;
}
}  // namespace

CallTextHooks& CallTextHooks::Get() {
    static CallTextHooks hooks = Defaults();
    return hooks;
}

void CallTextHooks::Reset() { Get() = Defaults(); }
