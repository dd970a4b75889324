// Every key the squads tab and the shops build from names (orders, skills,
// bonus kinds, catalogue ids) has an English text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/reflect/Reflect.h"
#include "model/catalogue/EquipmentType.h"
#include "ui/management/members/GearPanel.h"
#include "ui/management/members/TeamMemberPanel.h"
#include "ui/management/members/TeamMemberSkillTooltip.h"
#include "ui/management/shops/VehiclePanel.h"

namespace {

// Returns the whole file as text. A file that does not open gives an empty string, in which the
// search below finds no ids.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Collects the keys in a set first and checks them afterwards, so a key reached in several ways is
// looked up once.
TEST(SquadsAndShopsTexts, EveryKeyBuiltFromANameHasAnEnglishText) {
    std::ifstream in(std::string(CONTROLROOM_DATA_DIR) + "/Languages/en-US.json");
    ASSERT_TRUE(in);
    const nlohmann::json texts = nlohmann::json::parse(in);
    std::set<std::string> keys = {"text.descriptions.skillMedical", "text.descriptions.skillFire",
                                  "text.descriptions.skillPolice", "text.descriptions.Efficiencies",
                                  "text.descriptions.Driving", "text.descriptions.RECRUIT", "text.descriptions.Statistics",
                                  "text.descriptions.Upkeep", "text.descriptions.NoDispatcher",
                                  "text.descriptions.DISPATCHER_MID", "text.descriptions.in stock",
                                  "text.descriptions.sellfor", "text.descriptions.Bonuses",
                                  "text.descriptions.Duplicating", "text.descriptions.Copy", "text.descriptions.Edit",
                                  "text.descriptions.Damage", "text.descriptions.Accuracy", "text.descriptions.Fire Rate",
                                  "text.descriptions.All", "text.descriptions.RemoveDispatcherFromDistrict",
                                  "text.descriptions.Choose an area", "text.descriptions.Removing"};
    // From here on the keys come from the code's own lists, so an order or efficiency added there
    // is covered without a change to this test.
    for (const auto& e : TeamMemberSkillTooltip::Efficiencies()) keys.insert(e.key);
    for (const std::string& order : VehiclesSelector().GetSortType()) keys.insert("text.descriptions." + order);
    // The gear orders keep their underscores: the bonus lines' keys.
    for (const std::string& order : GearSelector().GetSortType()) keys.insert("text.descriptions." + order);
    // Taken by value because the replacement works in place. Critically_injured is looked up with
    // a blank, the way a selector that replaces underscores asks for it.
    for (std::string order : MemberSelector().GetSortType()) {
        std::replace(order.begin(), order.end(), '_', ' ');
        keys.insert("text.descriptions." + order);
    }
    // Starts at 1 and ends with ARMOR_SICKNESS, so a bonus kind added after that one needs a new
    // upper end here.
    for (int k = 1; k <= static_cast<int>(EquipmentBonus::ARMOR_SICKNESS); ++k)
        keys.insert("text.descriptions." + engine::typeOf<EquipmentBonus>()->EnumNameOf(k));
    // The catalogue's vehicles and bundles are named and described.
    const std::string dir = std::string(CONTROLROOM_DATA_DIR) + "/Catalogue/";
    std::size_t ids = 0;
    for (const char* file :
         {"vehicleTypes.xml", "waterVehicles.xml", "facilitiesVehicles.xml", "predefinedSquads.xml", "gearTypes.xml"}) {
        const std::string xml = Read(dir + file);
        // A plain text search, not an XML parse: the tag ends with the opening quote of the id, so
        // the id must be the first attribute, one blank after the element's name. The name then
        // runs to the next quote.
        for (const std::string tag : {"<vehicle id=\"", "<PredefinedSquad id=\"", "<gear id=\""})
            for (std::size_t at = xml.find(tag); at != std::string::npos; at = xml.find(tag, at + 1), ++ids) {
                const std::size_t start = at + tag.size();
                const std::string name = xml.substr(start, xml.find('"', start) - start);
                // One id gives two keys, a name and a description, and both are required.
                keys.insert("text.names." + name);
                keys.insert("text.descriptions." + name);
            }
    }
    // Guards against a wrong folder or a changed file format, where no ids would be found and the
    // loop below would pass without having checked the catalogue.
    EXPECT_GT(ids, 40u);
    for (const std::string& key : keys) {
        // Stops at the first missing key, because reading an absent key from a constant JSON
        // object is not allowed.
        ASSERT_TRUE(texts.contains(key)) << key;
        EXPECT_FALSE(texts[key].get<std::string>().empty()) << key;
    }
}

}  // namespace
