// Every tutorial the game can start has its title and the texts of its steps
// in the packaged English file.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ui/tutorials/lessons/DutyTutorials.h"
#include "ui/tutorials/lessons/DutyScripts.h"
#include "ui/tutorials/lessons/ManagementScripts.h"
#include "ui/tutorials/lessons/ManagementTutorials.h"

namespace {

// Loads the packaged English JSON and looks up the keys built from each tutorial's id, first for
// the tutorials of the two regular factories, then for the fixed scripts. Both tests take the ids
// from the live factories and the step options from a table written here, so a new step option
// must be added to that table to be covered. Only the presence of a key is tested; an empty text
// would pass.
TEST(PackagedTutorialTexts, EveryTutorialHasItsTitleAndStepTexts) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    // Stops here because parsing a stream that did not open would throw instead of giving this
    // message.
    ASSERT_TRUE(in) << "no packaged English file";
    const nlohmann::json texts = nlohmann::json::parse(in);
    // The steps' options of the tutorials whose texts are not the one without option.
    const std::map<std::string, std::vector<std::string>> options = {
        {"tutorial_duty", {"cutscene1_alpha", "map", "teams", "wait_incident"}},
        {"tutorial_v2_duty_reputation", {"", "2"}},
        {"tutorial_v2_dispatcher_assign", {"", "goto"}},
    };
    std::vector<std::shared_ptr<GenericTutorial>> all = MakeDutyTutorials();
    for (auto& t : MakeManagementTutorials()) all.push_back(t);
    // The exact count keeps the loop below from passing on an empty or shortened list; adding or
    // removing a tutorial means changing it.
    ASSERT_EQ(all.size(), 29u) << "the duty and management tutorials";
    for (const auto& tutorial : all) {
        const std::string id = tutorial->Id();
        SCOPED_TRACE(id);
        // The dots belong to one flat top-level key; contains does not walk into nested objects.
        EXPECT_TRUE(texts.contains("text.descriptions." + id + "_title"));
        auto found = options.find(id);
        // An id missing from the table is taken to have a single step without option, so only
        // tutorials with named steps need an entry.
        const std::vector<std::string> steps = found != options.end() ? found->second : std::vector<std::string>{""};
        for (const std::string& option : steps) {
            // An empty option adds no underscore: tutorial_v2_duty_reputation is looked up as it
            // stands for "" and with _2 appended for "2".
            const std::string key = "text.descriptionsMobie." + id + (option.empty() ? "" : "_" + option);
            EXPECT_TRUE(texts.contains(key)) << key;
        }
    }
    // These two keys carry no tutorial id, so one check outside the loop is enough.
    EXPECT_TRUE(texts.contains("text.descriptions.tutorial_skip"));
    EXPECT_TRUE(texts.contains("text.descriptions.tutorial_ok"));
}

// The fixed scripts name their step texts by option words, as the scripts use them.
TEST(PackagedTutorialTexts, EveryFixedScriptHasItsTitleAndEveryStepText) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    ASSERT_TRUE(in) << "no packaged English file";
    const nlohmann::json texts = nlohmann::json::parse(in);
    // Unlike the table of the first test, this one has no default: every fixed script needs an
    // entry. The words are case-sensitive parts of the keys.
    const std::map<std::string, std::vector<std::string>> options = {
        {"TutorialManager.TUTORIAL_DUTY",
         {"cutscene1_alpha", "map", "teams", "wait_incident", "new_incident", "read_incident", "select_unit", "send_unit",
          "unit_moves", "change_speed", "reputation", "cutscene3"}},
        {"TutorialManager.TUTORIAL_ONSITE", {"showOnSite", "automatic"}},
        {"TutorialManager.TUTORIAL_CALL",
         {"wait_call", "new_call", "time_slows", "ask_address", "finish_conv", "decision", "report", "symbols",
          "description", "can_ignore"}},
        {"TutorialManager.TUTORIAL_FIRE", {"start", "wind"}},
        {"TutorialManager.TUTORIAL_EVACUATION", {"evacuation"}},
        {"TutorialManager.TUTORIAL_SEARCH", {"start", "send", "manual_search", "stay", "found"}},
        {"TutorialManager.TUTORIAL_SHOOTOUT", {"start"}},
        {"TutorialManager.TUTORIAL_MISSION_MESSAGE",
         {"start", "squad", "mission", "message", "weather", "statistics", "districts"}},
        {"TutorialManager.TUTORIAL_DISPATCHER", {"start", "usefull", "click_on_district", "select_district"}},
        {"TutorialManager.TUTORIAL_START_GAME", {"startButton"}},
        {"TutorialManager.TUTORIAL_MANAGEMENT",
         {"start", "add_emptySquad", "newSquad", "shop", "vehicle_label", "assign_vehicle", "newMember", "assign_Member",
          "teamReady", "teamName"}},
        {"TutorialManager.TUTORIAL_PREDEFINED_SQUADS", {"start", "button", "squad", "buy"}},
        {"TutorialManager.TUTORIAL_DEPLOYMENT", {"start", "select_unit", "send_unit", "unit_going", "finish_deploy"}},
        {"TutorialManager.TUTORIAL_SUMMARY",
         {"start", "incidents", "first_incident", "incident_details", "last_duty", "members_events"}},
    };
    std::vector<std::shared_ptr<GenericTutorial>> all = MakeFixedDutyTutorials();
    for (auto& t : MakeFixedManagementTutorials()) all.push_back(t);
    // Together with the lookup of each id below, equal sizes also expose a table entry left behind
    // by a removed script, as long as the ids are distinct.
    ASSERT_EQ(all.size(), options.size());
    for (const auto& tutorial : all) {
        const std::string id = tutorial->Id();
        SCOPED_TRACE(id);
        EXPECT_TRUE(tutorial->FirstGeneration());
        EXPECT_TRUE(texts.contains("text.descriptions." + id + "_title"));
        auto found = options.find(id);
        // Must be fatal, since found is dereferenced next; it ends the whole test, leaving later
        // scripts unchecked.
        ASSERT_NE(found, options.end());
        // No option here is empty, so the underscore is unconditional: "wind" gives a key ending
        // in TUTORIAL_FIRE_wind.
        for (const std::string& option : found->second)
            EXPECT_TRUE(texts.contains("text.descriptionsMobie." + id + "_" + option)) << option;
    }
}

}  // namespace
