/*
 * Defines the seam behind StoryServices() and the default answers given until the story subsystem
 * installs its own object.
 */
#include "model/story/StoryServices.h"

#include <chrono>

#include "engine/log/Log.h"
#include "model/catalogue/GameContent.h"
#include "model/duty/DutyDateUtil.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/StoryModule.h"

Seam<IStoryServices> StorySeams::services{"StorySeams::services"};

bool IStoryServices::Activate(StoryModule& module) {
    // Only a running module refuses. One that is COMPLETED or FAILED starts again, and its start
    // duty is overwritten.
    if (module.completionState == CompletionState::IN_PROGRESS) {
        engine::Log::Warning("FAILED TO ACTIVATE STORY MODULE " + module.id + " - ALREADY ACTIVE");
        return false;
    }
    module.startedOnDutyNumber = LevelDataHelper::DutyNumber();
    module.completionState = CompletionState::IN_PROGRESS;
    engine::Log::Info("Story module " + module.id + " activated on duty " + std::to_string(module.startedOnDutyNumber));
    return true;
}

std::shared_ptr<MailType> IStoryServices::GetMailOfType(const std::string& id) const {
    return GameContent::instance().GetMailOfType(id);
}

int32_t IStoryServices::DutyStartMonth(const LevelData& game, int32_t dutyNumber) const {
    // The duty's own date: a campaign's duties cross months.
    const LocalDateTime start = DutyDateUtil::GetDutyStartTime(dutyNumber, game);
    // year_month_day takes whole days, so the time of day is floored away first: 30 April 22:00
    // gives 30 April, hence 4. The month converts explicitly to unsigned, which is why there are
    // two casts.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(start)};
    return static_cast<int32_t>(static_cast<unsigned>(date.month()));
}


