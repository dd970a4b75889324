/*
 * Plugs the call scheduler into the city set-up through two hooks. The first makes a scheduler for
 * the new city area and publishes it in CallServices; the second reads the duty's calls into
 * whichever scheduler is published when its routine runs.
 */
#include "calls/scheduler/SchedulerCitySetUp.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "calls/scheduler/CallServices.h"
#include "city/area/CityArea.h"
#include "incidents/IncidentsServices.h"
#include "model/duty/CitySetUpServices.h"
#include "model/duty/GameManager.h"
#include "model/story/ScenarioConversations.h"

namespace {

engine::Routine LoadCallsWhenLoading() {
    // The local shared_ptr keeps this scheduler alive through the yield, even if another city
    // replaces the published one.
    std::shared_ptr<ScenarioConversations> scheduler = CallServices::scheduler;
    GameManager* manager = GameManager::instance();
    if (scheduler && manager) co_yield scheduler->LoadAllCallLoadAll(manager->idCallsToLoadWhenLoading);
}

}  // namespace

void SchedulerCitySetUp::Install() {
    CitySetUpSteps::createCallScheduler = [](const std::shared_ptr<CityArea>& area) {
        auto scheduler = std::make_shared<ScenarioConversations>(IncidentsServices::CityFuncLibrary());
        scheduler->CityArea = area;
        CallServices::scheduler = std::move(scheduler);
    };
    CitySetUpSteps::loadCallsWhenLoading = [] { return LoadCallsWhenLoading(); };
}
