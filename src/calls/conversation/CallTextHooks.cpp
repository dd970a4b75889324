/*
 * Builds the table of text sources for the story placeholders and hands out one shared copy of it.
 * The event entries answer with fixed texts, while the two family names are read from the current
 * game at each call, so they follow a change of game without a new install.
 */
#include "calls/conversation/CallTextHooks.h"

#include <fmt/format.h>

#include <stdexcept>

#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/PersonDetails.h"

namespace {
// Null both without a game and for a game without a campaign, so callers test one pointer.
std::shared_ptr<LevelData::CampaignData> Campaign() {
    std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    return game ? game->campaignData : nullptr;
}

// The defaults are each slot's own behaviour, not an install: the story's
// install is the one that fills them.
CallTextHooks Defaults() {
    return CallTextHooks{
        .districtName = {"CallTextHooks::districtName",
                         [](int index) { return fmt::format("Don't have district with id: {}", index); }},
        .vipStartAddress = {"CallTextHooks::vipStartAddress", [] { return std::string("..."); }},
        .vipEndAddress = {"CallTextHooks::vipEndAddress", [] { return std::string(); }},
        .daughterName = {"CallTextHooks::daughterName",
                         []() -> std::optional<std::string> {
                             std::shared_ptr<LevelData::CampaignData> campaign = Campaign();
                             // A loaded campaign is not enough: it must also be in play and have a
                             // daughter.
                             if (!campaign || !campaign->isCampaignPlay || !campaign->daughter) return std::nullopt;
                             return campaign->daughter->name;
                         }},
        .wifeName = {"CallTextHooks::wifeName",
                     [] {
                         std::shared_ptr<LevelData::CampaignData> campaign = Campaign();
                         if (!campaign || !campaign->wife) throw std::runtime_error("the game has no campaign wife");
                         return campaign->wife->name;
                     }},
    };
}
}  // namespace

CallTextHooks& CallTextHooks::Get() {
    static CallTextHooks hooks = Defaults();
    return hooks;
}

// Assigns into the same object, so references obtained from Get stay valid, but entries an owner
// had installed are replaced.
void CallTextHooks::Reset() { Get() = Defaults(); }
