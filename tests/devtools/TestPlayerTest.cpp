// The census player's reading of a scene: the services it sends squads of,
// from what the scene's panel shows a person (its icon and its hints).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "devtools/testplayer/TestPlayer.h"
#include "incidents/marker/SceneHints.h"

namespace {

constexpr int P = static_cast<int>(SceneType::POLICE), M = static_cast<int>(SceneType::MEDICAL),
              F = static_cast<int>(SceneType::FIRE), STORY = static_cast<int>(SceneType::SCENARIO_EVENT),
              SEARCH = static_cast<int>(SceneType::SEARCH);

HintDetails Hint(HintType type, SceneType by, bool shown = true) {
    HintDetails hint(type, "", 100, by);
    hint.showInHint = shown;
    return hint;
}

struct Case {
    const char* name;
    int sceneType;
    // Hints the panel lists; none when it hides them.
    std::optional<std::vector<HintDetails>> hints;
    int services;
};

TEST(TestPlayerServicesTest, ASceneGetsTheServicesItsPanelShows) {
    const std::vector<Case> cases = {
        // A zone's barricade: a story's icon, its infected only the police fight.
        {"barricade", STORY, std::vector<HintDetails>{Hint(HintType::INFECTED, SceneType::POLICE),
                                                      Hint(HintType::URGENT, SceneType::SEARCH)},
         P},
        {"type alone", P | F, std::vector<HintDetails>{}, P | F},
        {"hints add a service", M, std::vector<HintDetails>{Hint(HintType::TECH, SceneType::FIRE)}, M | F},
        // A hint the panel does not show asks nothing.
        {"hidden hint", P, std::vector<HintDetails>{Hint(HintType::MEDIC, SceneType::MEDICAL, false)}, P},
        // A caller's scene shows its type's icon alone.
        {"caller", M, std::nullopt, M},
        // Nothing shown to go by: one of each.
        {"nothing shown", STORY | SEARCH, std::vector<HintDetails>{Hint(HintType::SEARCH, SceneType::SEARCH)},
         P | M | F},
        {"no hints listed", STORY, std::nullopt, P | M | F},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestPlayer::ServicesAsked(c.sceneType, c.hints ? &*c.hints : nullptr), c.services) << c.name;
}

}  // namespace
