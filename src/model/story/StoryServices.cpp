#include "model/story/StoryServices.h"

#include <ctime>

#include "engine/log/Log.h"
#include "model/catalogue/GameContent.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/StoryModule.h"

namespace {
std::shared_ptr<IStoryServices>& Installed() {
    static std::shared_ptr<IStoryServices> services = std::make_shared<IStoryServices>();
    return services;
}
}  // namespace

bool IStoryServices::Activate(StoryModule& module) {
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

int32_t IStoryServices::DutyStartMonth(const LevelData& game, int32_t) const {
    // Ticks of 100 ns since the start of year 1, in local time.
    constexpr int64_t kSecondsFromYear1ToUnixEpoch = 62135596800LL;
    const std::time_t seconds = static_cast<std::time_t>(game.startDateTs / 10000000LL - kSecondsFromYear1ToUnixEpoch);
    std::tm date{};
    gmtime_r(&seconds, &date);
    return date.tm_mon + 1;
}

IStoryServices& StoryServices() { return *Installed(); }

std::shared_ptr<IStoryServices> SetStoryServices(std::shared_ptr<IStoryServices> services) {
    if (!services) services = std::make_shared<IStoryServices>();
    return std::exchange(Installed(), std::move(services));
}
