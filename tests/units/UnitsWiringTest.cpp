#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "tests/units/SceneTestSupport.h"
#include "tests/units/UnitsFixture.h"
#include "units/UnitsWiring.h"
#include "units/solve/SolveSceneTask.h"
#include "units/tasks/GenericTask.h"
#include "units/unit/Followers.h"

using unitstest::FakeScene;

namespace {

class Hold : public GenericTask {
public:
    TaskRoutine Execute() override {
        for (;;) co_yield NextFrame();
    }
    void Abort() override {}
};

// A scene that knows its incident scene's id, as the game's markers do.
class NamedScene : public FakeScene {
public:
    std::string id;
    std::string IncidentSceneId() const override { return id; }
};

class ArrivalPlaceTest : public unitstest::UnitsTest {
protected:
    NamedScene* MakeScene(const std::string& id) {
        auto* scene = engine::GameObject::Create("scene")->AddComponent<NamedScene>();
        scene->id = id;
        return scene;
    }
};

// A unit sent to a place may come across a scene on the way and be sent on
// to it; the end of that move is an arrival at the scene, not at the place.
TEST_F(ArrivalPlaceTest, NamesThePlaceOnlyWhileTheOrderIsTheUnitsTask) {
    Unit* unit = maker.Make<GroundFollower>("tv_pol");
    auto order = std::make_shared<Hold>();
    auto found = std::make_shared<SolveSceneTask>(unit, MakeScene("s_child"), unit->squad.get(), true);
    auto unnamed = std::make_shared<SolveSceneTask>(unit, MakeScene(""), unit->squad.get(), true);
    auto other = std::make_shared<Hold>();
    struct Case {
        const char* what;
        std::shared_ptr<ITask> current;
        const ITask* order;
        std::string place;
    };
    const std::vector<Case> cases = {
        {"the order itself", order, order.get(), "Larvotto"},
        {"sent on to a found scene", found, order.get(), "scene s_child"},
        {"a scene without an id goes by its name", unnamed, order.get(), "scene Scene"},
        {"another order", other, order.get(), "another order"},
        {"the order was never queued", order, nullptr, "another order"},
    };
    for (const Case& c : cases) {
        unit->taskExecuter->SetCurrentTask(c.current);
        EXPECT_EQ(UnitsWiring::ArrivalPlace(*unit, c.order, "Larvotto"), c.place) << c.what;
    }
    unit->taskExecuter->SetCurrentTask(nullptr);
}

}  // namespace
