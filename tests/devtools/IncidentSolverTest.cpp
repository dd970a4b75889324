// The solver's scenario lines: the incident id, then one squad per field,
// empty fields kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "devtools/solver/IncidentSolver.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs one table of literal lines through IncidentSolver::ReadTestLine and compares the id and the
// squad list it returns. A separator makes a field even with nothing beside it, so a trailing one
// yields a last empty squad, while a line without separators yields no squads.
TEST(IncidentSolverTest, ScenarioLinesKeepEveryFieldAsASquad) {
    const struct {
        const char* line;
        const char* id;
        std::vector<std::string> squads;
    } cases[] = {
        {"rep_car_theft;ve_polcar;ve_medvan", "rep_car_theft", {"ve_polcar", "ve_medvan"}},
        {"rep_car_theft;;ve_polcar", "rep_car_theft", {"", "ve_polcar"}},
        {"rep_car_theft;ve_polcar;", "rep_car_theft", {"ve_polcar", ""}},
        {"rep_car_theft", "rep_car_theft", {}},
        {";ve_polcar", "", {"ve_polcar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::optional<IncidentSolverScenario> scenario = IncidentSolver::ReadTestLine(c.line);
        ASSERT_TRUE(scenario);
        EXPECT_EQ(scenario->incidentId, c.id);
        EXPECT_EQ(scenario->squads, c.squads);
    }
    // An empty id is accepted when a field follows it, as in the last row; a wholly empty line
    // gives no scenario.
    EXPECT_FALSE(IncidentSolver::ReadTestLine(""));
}
