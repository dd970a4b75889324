#pragma once
// How an event that shapes its call's scene starts it. With calls answered
// by the player, the call rings and the scene is shaped once the call has
// placed it; otherwise, once the event's conversation is loaded, the scene is
// set at the call's location and shaped once it stands in the holder (the
// event's own member, which setting the location may replace).
#include <functional>
#include <memory>
#include <string>

#include "incidents/story/StoryIncidents.h"

class ScenarioEvent;

void EnqueueCallScene(ScenarioEvent& event, const std::string& callId, float delayBeforeStart, bool scheduling,
                      std::function<std::shared_ptr<IncidentHolder>&()> holder, std::function<void()> shape);
