// Every text key the incident panel, the report, the bar and the incidents
// list show has an English text in the packaged language file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Parses the packaged English JSON once, then looks up a fixed list of keys in it, stopping at the
// first missing key but reporting every empty text met before that. The final placeholder check
// relies on the loop having proved that the INCIDENT key exists.
TEST(IncidentPanelTexts, EveryKeyHasAnEnglishText) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    // Must be fatal: parsing a stream that failed to open would throw a parse error instead of
    // naming the file.
    ASSERT_TRUE(in) << "the packaged English texts";
    const nlohmann::json texts = nlohmann::json::parse(in);
    // Each entry is one whole top-level key, dots, spaces and letter case included;
    // "text.descriptions.On site" is not a path into nested objects.
    const char* keys[] = {
        "text.descriptions.UnnamedCall",       "text.descriptions.Call Incident Ignore",
        "text.descriptions.INCIDENT",          "text.descriptions.LOCALIZING",
        "text.descriptions.CALL",              "text.descriptions.Dialogue",
        "text.descriptions.Info",              "text.descriptions.On site",
        "text.descriptions.Answer the caller", "text.descriptions.Dispatcher report",
        "text.descriptions.POLICE",            "text.descriptions.MEDICAL",
        "text.descriptions.FIRE",              "text.descriptions.Report title",
        "text.descriptions.Report description", "text.descriptions.Rate this call",
        "text.descriptions.Ignore",            "text.descriptions.New call",
        "text.descriptions.noDispatcherAssigned", "text.descriptions.districtInterventions",
        "text.descriptions.districtEmergencies", "text.descriptions.districtPoliceUnits",
        "text.descriptions.districtFireUnits", "text.descriptions.districtMedicalUnits",
        "text.descriptions.districtDispatcher",
        "text.descriptions.districtSetDispatcher",
        "text.descriptions.districtRemoveDispatcher",
        "text.descriptions.districtChooseDispatcher",
        "text.descriptions.districtBack",
        "text.descriptions.NOT AVAILABLE YET",
        "text.descriptions.Back to call",      "text.descriptions.Management",
        "text.descriptions.Boss",              "text.descriptions.Incidents",
        "text.descriptions.Yes",               "text.descriptions.No",
    };
    for (const char* key : keys) {
        // Fatal because texts is const: its operator[] cannot insert a missing key, and reading
        // one is undefined behaviour.
        ASSERT_TRUE(texts.contains(key)) << key;
        // A value that is not a string makes get throw, which also fails the test.
        EXPECT_FALSE(texts[key].get<std::string>().empty()) << key;
    }
    // The counter formats the number of scenes into its text.
    EXPECT_NE(texts["text.descriptions.INCIDENT"].get<std::string>().find("{0}"), std::string::npos);
}

}  // namespace
