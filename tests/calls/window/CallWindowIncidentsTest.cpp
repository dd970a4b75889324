// The calls' side of the live incidents: the report a call opens at its end
// reads the caller's scene of the call's incident only while that incident is
// on the map.
#include <gtest/gtest.h>

#include <memory>

#include "calls/window/CallWindowIncidents.h"
#include "calls/scheduler/CallServices.h"
#include "calls/window/CallWindowServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/core/testing/SeamSwap.h"
#include "incidents/IncidentsServices.h"
#include "incidents/live/Incident.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "incidents/live/SharedIncident.h"

namespace {

class CallWindowIncidentsTest : public engine::testing::EngineFixture {
protected:
    // Install fills the call services' builder and the incidents' call window
    // too: each is given back, so a later test builds with its own.
    SeamSwap<decltype(CallWindowServices::incidents)> kept_{CallWindowServices::incidents};
    SeamSwap<decltype(CallServices::builder)> keptBuilder_{CallServices::builder};
    SeamSwap<decltype(IncidentsServices::callWindow)> keptCallWindow_{IncidentsServices::callWindow};
};

// The call's incident ended while its caller still talked (its scenes were
// solved): its object is gone, and the report at the call's end read its
// scenes through the held pointer, reading freed memory (a Monaco free game of
// the census aborted there).
TEST_F(CallWindowIncidentsTest, TheCallersSceneIsReadOnlyWhileTheCallsIncidentIsOnTheMap) {
    CallWindowIncidents::Install();
    for (const bool ended : {false, true}) {
        SCOPED_TRACE(ended ? "the incident ended first" : "the incident stands");
        engine::Handle<engine::GameObject> object = engine::GameObject::Create("call incident");
        Incident* incident = object->AddComponent<Incident>();
        auto* marker = engine::GameObject::Create("scene", object->transform())->AddComponent<Scene>();
        marker->incidentScene = std::make_shared<IncidentScene>();
        marker->incidentScene->isCallerScene = true;
        incident->scenes.emplace_back(marker);
        const std::shared_ptr<Incident> held = ShareIncident(incident);
        if (ended) {
            engine::Destroy(object);
            engine::Engine::Frame();
            ASSERT_FALSE(object.IsAlive());
        }
        const std::shared_ptr<ICallerScene> caller = CallWindowServices::Incidents().FirstSpawnedCallerScene(held);
        EXPECT_EQ(caller != nullptr, !ended);
        if (!ended) engine::Destroy(object);
    }
    EXPECT_EQ(CallWindowServices::Incidents().FirstSpawnedCallerScene(nullptr), nullptr);
}

}  // namespace
