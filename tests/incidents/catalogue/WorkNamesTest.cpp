// Every on-site item of every packaged incident, in the lists and in the
// calls, has its name in the packaged English texts: a work's tooltip is
// titled by "incident.<type>.<scene>.<item>" and shows the raw key without.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "incidents/catalogue/IncidentTypes.h"

namespace {

namespace fs = std::filesystem;

const std::string kData = CONTROLROOM_DATA_DIR;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys of the items a player points at on site; a scene made without an
// id is keyed "scene", as the live scene keys it.
void CollectKeys(const IncidentType& type, std::vector<std::string>& keys) {
    for (const auto& scene : type.scenes) {
        const std::string part = "incident." + type.id + "." + (scene->id.empty() ? "scene" : scene->id) + ".";
        for (const ElementTemplates* items :
             {&scene->suspects, &scene->injured, &scene->dead, &scene->techWork, &scene->fireWork,
              &scene->policeWork, &scene->medicalWork, &scene->searchWork, &scene->defuseBombWork, &scene->zombies})
            for (const auto& item : *items) keys.push_back(part + item->id);
    }
}

TEST(WorkNames, EveryPackagedItemHasAnEnglishName) {
    std::ifstream in(kData + "/Languages/en-US.json");
    ASSERT_TRUE(in) << "the packaged English texts";
    const nlohmann::json texts = nlohmann::json::parse(in);

    std::vector<std::string> keys;
    engine::LogCapture log;
    IncidentTypes lists;
    const auto pairs = IncidentTypes::ReadLists(kData, "Incidents");
    ASSERT_FALSE(pairs.empty());
    for (auto routine = lists.Init({}, nullptr, nullptr, pairs); routine.Step();) {
    }
    ASSERT_FALSE(lists.incidentTypes.empty());
    for (const auto& type : lists.GetIncidentTypes()) CollectKeys(*type, keys);
    // The lists' search scripts made their search works at load.
    EXPECT_TRUE(std::any_of(keys.begin(), keys.end(),
                            [](const std::string& k) { return k.ends_with(".searchWork"); }));

    int calls = 0;
    for (const char* folder : {"Calls", "Calls_911"})
        for (const auto& dir : fs::directory_iterator(kData + "/" + folder)) {
            const fs::path file = dir.path() / (dir.path().filename().string() + ".xml");
            if (!fs::is_regular_file(file)) continue;
            const auto call = IncidentListData::FromString(ReadText(file), file.string());
            ASSERT_TRUE(call) << file;
            for (const auto& type : call->items) CollectKeys(*type, keys);
            ++calls;
        }
    EXPECT_GT(calls, 50);

    std::string missing;
    for (const std::string& key : keys)
        if (!texts.contains(key) || texts[key].get<std::string>().empty()) missing += key + "\n";
    EXPECT_EQ(missing, "");
}

}  // namespace
