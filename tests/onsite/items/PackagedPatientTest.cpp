// The packaged patients on a stage: an unstable person of a packaged scene,
// left unattended, lives until its scene's own time to react runs out, so a
// squad sent in time finds it alive.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/expressions/QuorvaneExpressions.h"
#include "incidents/catalogue/IncidentTypes.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/generation/LocationProviders.h"
#include "incidents/live/IncidentScene.h"
#include "mapdata/roads/Navigation.h"
#include "onsite/items/OnsiteInjured.h"
#include "tests/incidents/IncidentsTestSupport.h"
#include "tests/onsite/stage/StageFixture.h"

namespace {

// Lets a scene be built without a map: any kind of place is found at the origin, and there is
// never a road.
class AnyPlace : public ILocationProvider {
public:
    std::optional<Location> GetPOI(PoiType) override { return Location(nullptr, engine::Vector3{}, nullptr); }
    std::shared_ptr<NavConnection> GetRoadAtPosition(engine::Vector3) override { return nullptr; }
};

class PackagedPatientTest : public stagetest::StageTest {
protected:
    // Loads the packaged lists on first use and keeps them for the whole run, since reading them
    // again for each test would bring nothing new.
    static std::shared_ptr<IncidentTypes> Catalogue() {
        static const std::shared_ptr<IncidentTypes> catalogue = [] {
            auto c = std::make_shared<IncidentTypes>();
            engine::Routine load =
                c->Init({}, nullptr, nullptr, IncidentTypes::ReadLists(CONTROLROOM_DATA_DIR, "Incidents"));
            // Step returns true while there is work left, so the empty loop runs the routine to
            // its end on the spot.
            while (load.Step()) {
            }
            return c;
        }();
        return catalogue;
    }
    // The routine hands its result over through the response object, so the incident may be read
    // only after the loop has finished. Each call builds another incident with its own draws.
    static std::shared_ptr<IncidentInstance> Build(const std::shared_ptr<IncidentType>& type) {
        auto response = std::make_shared<IncidentInstance::Response>();
        IncidentInstance::Builder builder(type, std::make_shared<QuorvaneExpressions>());
        builder.SetLocationProvider(std::make_shared<AnyPlace>());
        engine::Routine build = builder.Build(response, true);
        while (build.Step()) {
        }
        return response->responseObject;
    }
};

TEST_F(PackagedPatientTest, AHeartAttackPatientLivesThroughItsScenesTimeToReact) {
    incidentstest::InstallNames();
    const std::shared_ptr<IncidentType> type = Catalogue()->GetIncidentTypeByID("rep_heart_attack");
    ASSERT_TRUE(type);
    // Its health is drawn from a range: several patients, the weakest among them.
    for (int draw = 0; draw < 12; ++draw) {
        SCOPED_TRACE(draw);
        const std::shared_ptr<IncidentInstance> incident = Build(type);
        ASSERT_TRUE(incident && !incident->Failed());
        ASSERT_EQ(incident->Scenes.size(), 1u);
        const IncidentScene& scene = *incident->Scenes[0];
        ASSERT_EQ(scene.injured.size(), 1u);
        const IncidentInjured& patient = *scene.injured[0];
        // These two asserts keep the test meaningful: a patient who does not get worse, or a scene
        // without time to react, would pass without proving anything.
        ASSERT_LT(patient.hpchange, 0) << "a heart attack is unstable";
        ASSERT_GT(scene.timeToReact, 0);

        MakeStage();
        // The stage's copy of the person, as the stage makes it from the scene.
        auto record = Injured(patient.id);
        // The health, its change and the need for a hospital come from the drawn patient; without
        // them the steps below would test the helper's own values.
        record->hp = patient.hp;
        record->hpchange = patient.hpchange;
        record->needsHospital = patient.needsHospital;
        auto* injured = dynamic_cast<InjuredObject*>(stage->MakeItem(record));
        ASSERT_NE(injured, nullptr);
        auto* view = injured->GO()->AddComponent<OnsiteInjured>();
        view->SetInjuredObject(injured);
        view->SetOnsite(stage);
        // The fraction is dropped: a time of 90.7 gives 90 whole steps.
        const int seconds = static_cast<int>(scene.timeToReact);
        // Nobody is set to work on the patient, so the health is left to its own fall, one second
        // per step.
        for (int i = 0; i < seconds; ++i) view->Step(1.0f);
        EXPECT_FALSE(view->died) << "hp " << patient.hp << " falling by " << patient.hpchange << " a second";
        EXPECT_TRUE(record->isActive);
        EXPECT_GT(record->hp, 0);
        // The view holds a plain pointer to the patient, and the next round makes a new stage, so
        // the link is cut before that.
        view->SetInjuredObject(nullptr);
    }
}

}  // namespace
