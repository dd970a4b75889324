/*
 * Turns parameter values into incident tags and queues one action that adds 1 to their popularity.
 * All the work is done in InitParams, which finishes in the base class with or without tags.
 */
#include "story/events/ChangePopularityEvent.h"

#include "city/area/CityArea.h"
#include "model/duty/TimeController.h"
#include "model/game/LevelDataHelper.h"
#include "model/story/EventParams.h"
#include "story/actions/PresentationActions.h"

ChangePopularityEvent::ChangePopularityEvent(const std::string& eventId) : ScenarioEvent(eventId, "", IncidentLists::OwnScenesOnly) {}

std::shared_ptr<ScenarioEvent> ChangePopularityEvent::InitParams(const EventParamList& customParams) {
    // Names are not looked at, only values. Tags are appended, so calling this twice would act on
    // the earlier tags again.
    for (const auto& param : customParams)
        if (param) tagsToIncrease.push_back(param->value);
    // Without tags there is nothing to raise: an action over no tags would
    // only hold a routine for the whole duty.
    if (tagsToIncrease.empty()) return ScenarioEvent::InitParams(customParams);
    std::vector<District*> districts;
    // Without a city the district list stays empty and the action is queued all the same.
    if (std::shared_ptr<CityArea> city = LevelDataHelper::cityArea.lock()) districts = city->GetAllDistricts();
    EnqueueEvent(std::make_shared<ChangePopularitiesEventAction>(
        tagsToIncrease, [](float popularity, float modifier) { return popularity + modifier; }, 1.0f, districts,
        TimeController::DutyTime(), true, ActionDelay()));
    return ScenarioEvent::InitParams(customParams);
}
