#include "app/scenes/SceneAssembly.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/testing/EngineFixture.h"

namespace {
class SceneAssemblyTest : public engine::testing::EngineFixture {
protected:
    std::vector<std::string> built;
    SceneAssembly::Part Log(std::string what) {
        return [this, what](engine::Scene& scene) { built.push_back(what + "@" + scene.name()); };
    }
};
}  // namespace

// The scene's own places decide the order; parts of one place keep the order
// of their adding; loading the scene through the engine runs them all.
TEST_F(SceneAssemblyTest, PartsRunByTheirPlaceThenByTheirAddingWhenTheSceneLoads) {
    const std::string scene = "AssemblyOrderScene";
    SceneAssembly::Add(scene, 30, "screens", Log("screens"));
    SceneAssembly::Add(scene, 0, "frame", Log("frame"));
    SceneAssembly::Add(scene, 10, "duty", Log("duty"));
    SceneAssembly::Add(scene, 10, "jams", Log("jams"));
    EXPECT_EQ(SceneAssembly::PartNames(scene), (std::vector<std::string>{"frame", "duty", "jams", "screens"}));

    engine::SceneManager::LoadScene(scene);
    RunFrames(1);
    EXPECT_EQ(built, (std::vector<std::string>{"frame@" + scene, "duty@" + scene, "jams@" + scene,
                                               "screens@" + scene}));
}

// A second install of the same library (the wiring test runs the game twice
// in one process) replaces its part instead of building it twice; a scene made
// of another's world takes only the parts below the place it names.
TEST_F(SceneAssemblyTest, ASecondAddOfAPartReplacesItAndATestSceneTakesTheWorldBelowAPlace) {
    const std::string gameplay = "AssemblyWorldScene", test = "AssemblyTestScene";
    SceneAssembly::Add(gameplay, 0, "frame", Log("old frame"));
    SceneAssembly::Add(gameplay, 50, "screens", Log("screens"));
    SceneAssembly::Add(gameplay, 0, "frame", Log("frame"));
    SceneAssembly::Add(test, 0, "world", [gameplay](engine::Scene& into) { SceneAssembly::BuildParts(gameplay, into, 50); });
    SceneAssembly::Add(test, 1, "test objects", Log("test objects"));
    EXPECT_EQ(SceneAssembly::PartNames(gameplay), (std::vector<std::string>{"frame", "screens"}));
    EXPECT_FALSE(SceneAssembly::Has("AssemblyNoSuchScene"));

    engine::SceneManager::LoadScene(test);
    RunFrames(1);
    EXPECT_EQ(built, (std::vector<std::string>{"frame@" + test, "test objects@" + test}));
}
