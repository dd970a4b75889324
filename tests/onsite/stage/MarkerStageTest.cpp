// A map scene's stage reads and writes the scene's own records: an escape
// moves the people's elements from one scene to the other and carries the
// weapons' warning over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/testing/SeamSwap.h"
#include "incidents/live/IncidentElements.h"
#include "incidents/live/IncidentScene.h"
#include "incidents/live/Scene.h"
#include "incidents/marker/SceneHints.h"
#include "onsite/stage/MarkerStage.h"
#include "tests/incidents/hazards/HordeTestSupport.h"
#include "tests/onsite/TaskFixture.h"
#include "units/scene/IUnitOnsite.h"

namespace {

class MarkerStageTest : public tasktest::TaskTest {
protected:
    void SetUp() override {
        TaskTest::SetUp();
        MarkerStage::InstallFactory();
    }
    SeamSwap<decltype(UnitOnsiteFactory::make)> keptMake_{UnitOnsiteFactory::make};
    SeamSwap<decltype(UnitOnsiteFactory::end)> keptEnd_{UnitOnsiteFactory::end};
    SeamSwap<decltype(UnitOnsiteFactory::burn)> keptBurn_{UnitOnsiteFactory::burn};
    // A scene on the map with its hints built and the given people, then its stage.
    static Scene* MapScene(const std::string& typeId, std::vector<std::shared_ptr<IncidentSuspect>> people) {
        Scene* marker = hordetest::MakeScene(typeId);
        marker->incidentScene->Init(0, nullptr, marker->Instance(), false);
        for (const auto& p : people) {
            marker->incidentScene->suspects.push_back(p);
            marker->incidentScene->onsiteItems.push_back(p);
        }
        marker->timeToReact = 100;
        marker->CustomStart();
        return marker;
    }
    static std::shared_ptr<IncidentSuspect> Person(const std::string& id) {
        auto p = std::make_shared<IncidentSuspect>();
        p->id = id;
        p->onsiteItemType = OnsiteItemType::SUSPECT;
        p->hp = 100;
        return p;
    }
    static IStageIncident& SceneOf(Scene& marker) {
        auto* stage = dynamic_cast<OnsiteScene*>(marker.Site());
        EXPECT_NE(stage, nullptr);
        return stage->Incident();
    }
    static std::vector<std::string> Ids(const Scene& marker) {
        std::vector<std::string> out;
        for (const auto& element : marker.incidentScene->onsiteItems) out.push_back(element->id);
        return out;
    }
    static int Armed(const Scene& marker) {
        int n = 0;
        for (const HintDetails& h : marker.incidentScene->sceneHints()->Hints())
            if (h.type == HintType::ARMED) {
                ++n;
                EXPECT_EQ(h.description, SceneHints::GetLeString("armed2"));
                EXPECT_EQ(h.priority, 5);
                EXPECT_EQ(h.sceneTypeCanBy, SceneType::POLICE);
            }
        return n;
    }
};

}  // namespace

TEST_F(MarkerStageTest, AnEscapeMovesThePeoplesElementsAndTheWeaponsWarningToTheNewScene) {
    auto gunman = Person("gunman");
    gunman->aggressiveness = 0.3f;
    gunman->xPos = 2;
    gunman->yPos = 1;
    auto witness = Person("witness");
    Scene* from = MapScene("c_robbery", {gunman, witness});
    Scene* to = MapScene("c_robbery_escape", {});
    ASSERT_TRUE(from->Site() && to->Site());
    IStageIncident& old = SceneOf(*from);
    IStageIncident& fresh = SceneOf(*to);

    old.HandOverItems({"gunman", "nobody"}, fresh);
    EXPECT_EQ(Ids(*from), std::vector<std::string>{"witness"});
    EXPECT_EQ(Ids(*to), std::vector<std::string>{"gunman"});
    ASSERT_FALSE(to->incidentScene->onsiteItems.empty());
    EXPECT_EQ(to->incidentScene->onsiteItems.front(), gunman) << "the element itself, not a copy";
    EXPECT_FALSE(gunman->xPos || gunman->yPos);
    EXPECT_FLOAT_EQ(gunman->aggressiveness, 1);

    from->incidentScene->sceneHints()->AddHint(
        HintDetails(HintType::ARMED, SceneHints::GetLeString("armed2"), 5, SceneType::POLICE));
    EXPECT_EQ(old.ArmedHintCount(), 1);
    EXPECT_EQ(fresh.ArmedHintCount(), 0);
    fresh.AddArmedHint();
    EXPECT_EQ(Armed(*to), 1);

    int icons = 0;
    auto counting = to->sceneUpdateSceneIcon.Subscribe([&](Scene&) { ++icons; });
    fresh.UpdateSceneIcon();
    EXPECT_EQ(icons, 1);
}
