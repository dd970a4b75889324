// The map-layer list: the switches built from the stored options, the two
// ways they follow the view state, what is stored (the merge setting by the
// city map's handler), and a second city's list.
#include <gtest/gtest.h>

#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "citybuilder/loading/CityTileMap.h"
#include "city/view/ViewData.h"
#include "engine/ui/Image.h"
#include "foundation/serialization/NiceDictionary.h"
#include "ui/duty/mapoverlays/MapLayerList.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

// Runs the list against the real player options, merge setting and view state, which are global,
// so the fixture copies them first and puts them back afterwards. SetUp builds the list without
// calling Init, because each test must set the stored options before Init reads them.
class MapLayerListTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedDisplay = Config::instance().playerConfig.display;
        savedMerge = DevSection<CityGeometryConfig>().sceneMergeEnabled;
        savedLayers = ViewData::layerVisibility;
        // Registered before any Init, so that the template is there when the switches are built.
        UiTemplateDatabase::Main().Add(LayerLabel::kTemplate, &LayerLabel::BuildTemplate);
        parent = std::make_shared<engine::Panel>("LayersPanel");
        list = std::make_unique<MapLayerList>();
        list->layerIconDatabase = LayerIconDatabase::Painted();
        list->parent = parent;
    }
    void TearDown() override {
        // The list goes first: while alive it follows the view state and writes the options, and
        // it could change the values being put back.
        list.reset();
        UiTemplateDatabase::Main().Clear();
        Config::instance().playerConfig.display = savedDisplay;
        DevSection<CityGeometryConfig>().sceneMergeEnabled = savedMerge;
        ViewData::layerVisibility = savedLayers;
    }
    // Returns a reference and not a copy, so the tests write to the very options the list reads.
    static DisplayConfig& Display() { return Config::instance().playerConfig.display; }
    // Counts the LayerLabel children only, so anything else placed on the panel does not disturb
    // the number.
    int Switches() const {
        int n = 0;
        for (const auto& child : parent->children())
            if (dynamic_cast<LayerLabel*>(child.get())) ++n;
        return n;
    }

    DisplayConfig savedDisplay;
    bool savedMerge = false;
    NiceDictionary<MapLayer, bool> savedLayers;
    std::shared_ptr<engine::Panel> parent;
    std::unique_ptr<MapLayerList> list;
};

TEST_F(MapLayerListTest, InitShowsEachLayerAsStoredAndTheFireLayerWithoutASwitch) {
    // The options are a mix of on and off, so a list that gave all its switches one fixed state
    // would fail.
    Display().stationsEnable = false;
    Display().searchAreasEnable = true;
    Display().extraUnitInfoEnable = false;
    Display().facilityRange = true;
    Display().waterBorders = false;
    DevSection<CityGeometryConfig>().sceneMergeEnabled = true;
    // Hidden beforehand, so finding it visible after Init proves that Init itself turned it on.
    ViewData::ChangeLayerVisibility(MapLayer::FIRE, false);
    list->Init();

    EXPECT_TRUE(ViewData::IsLayerVisible(MapLayer::FIRE));
    EXPECT_EQ(list->LabelOf(MapLayer::FIRE), nullptr);
    EXPECT_EQ(list->LabelOf(MapLayer::TRAFFIC), nullptr);
    EXPECT_EQ(list->LabelOf(MapLayer::BUILDINGS), nullptr);
    // One for each row of the table below. The three layers checked above have no switch.
    EXPECT_EQ(Switches(), 6);
    const struct {
        MapLayer layer;
        bool on;
    } kCases[] = {{MapLayer::POIS, false},           {MapLayer::SEARCH_AREAS, true},
                  {MapLayer::MERGED_SCENES, true},   {MapLayer::EXTRA_UNIT_INFO, false},
                  {MapLayer::FACILITY_RANGE, true},  {MapLayer::WATER_BORDER, false}};
    for (const auto& c : kCases) {
        LayerLabel* label = list->LabelOf(c.layer);
        ASSERT_NE(label, nullptr) << static_cast<int>(c.layer);
        EXPECT_EQ(label->isOn(), c.on) << static_cast<int>(c.layer);
        EXPECT_EQ(ViewData::IsLayerVisible(c.layer), c.on) << static_cast<int>(c.layer);
        EXPECT_EQ(label->labelText->color, c.on ? label->activeTextColor : label->inactiveTextColor);
        EXPECT_EQ(label->activeImage->activeSelf(), c.on);
        EXPECT_EQ(label->inactiveImage->activeSelf(), !c.on);
        // Both pictures need a sprite whatever the present state, since a later toggle shows the
        // other one.
        EXPECT_NE(label->activeImage->sprite, nullptr);
        EXPECT_NE(label->inactiveImage->sprite, nullptr);
    }
    // The options are written back unchanged.
    EXPECT_FALSE(Display().stationsEnable);
    EXPECT_TRUE(Display().searchAreasEnable);
    EXPECT_TRUE(Display().facilityRange);
}

TEST_F(MapLayerListTest, SwitchesAndOutsideChangesMeetInTheViewStateAndTheStoredOption) {
    // Both options start opposite to what the test first changes them to, so each check sees a
    // real change.
    Display().searchAreasEnable = false;
    Display().stationsEnable = true;
    list->Init();
    LayerLabel& search = *list->LabelOf(MapLayer::SEARCH_AREAS);

    // From the options page: the switch follows, recoloured, and the option is stored.
    ViewData::ChangeLayerVisibility(MapLayer::SEARCH_AREAS, true);
    EXPECT_TRUE(search.isOn());
    EXPECT_EQ(search.labelText->color, search.activeTextColor);
    EXPECT_TRUE(Display().searchAreasEnable);

    // From the switch: the layer is hidden and the option stored.
    LayerLabel& stations = *list->LabelOf(MapLayer::POIS);
    // Setting the switch must reach the view state and the stored option. It is then turned on
    // again, because a one-way link would pass with the first half alone.
    stations.SetIsOn(false);
    EXPECT_FALSE(ViewData::IsLayerVisible(MapLayer::POIS));
    EXPECT_FALSE(Display().stationsEnable);
    EXPECT_EQ(stations.labelText->color, stations.inactiveTextColor);
    stations.SetIsOn(true);
    EXPECT_TRUE(ViewData::IsLayerVisible(MapLayer::POIS));
    EXPECT_TRUE(Display().stationsEnable);
}

// With the city map's own handler of the view's layers, as the game wires
// it: the merged-scenes switch writes the merge setting, so the next city's
// list starts from what the player chose.
TEST_F(MapLayerListTest, TheMergedScenesSwitchWritesTheMergeSettingThroughTheMapsHandler) {
    // Declared before the subscription whose lambda refers to it. Locals are destroyed in reverse
    // order, so the map outlives its handler.
    CityTileMap map;
    // Subscribed before Init, so that no layer change made from there on passes the map by. The
    // handler takes the layer as a plain integer, hence the cast.
    const engine::Subscription handler = ViewData::LayerVisibilityChanged.Subscribe(
        [&map](MapLayer layer, bool enabled) { map.HandleLayerChange(static_cast<std::int32_t>(layer), enabled); });
    // Starts as true, so the false found further down can only come from the switch being turned
    // off.
    DevSection<CityGeometryConfig>().sceneMergeEnabled = true;
    list->Init();
    EXPECT_TRUE(list->LabelOf(MapLayer::MERGED_SCENES)->isOn());
    list->LabelOf(MapLayer::MERGED_SCENES)->SetIsOn(false);
    EXPECT_FALSE(ViewData::IsLayerVisible(MapLayer::MERGED_SCENES));
    EXPECT_FALSE(DevSection<CityGeometryConfig>().sceneMergeEnabled);

    // The next city's list starts again from the setting, with one set of switches.
    list->Init();
    // The label is looked up again and not kept from before the second Init, which may have
    // replaced it.
    EXPECT_FALSE(list->LabelOf(MapLayer::MERGED_SCENES)->isOn());
    EXPECT_FALSE(ViewData::IsLayerVisible(MapLayer::MERGED_SCENES));
    // Still 6 and not 12: a second Init on the same panel must not add to the first one's
    // switches.
    EXPECT_EQ(Switches(), 6);
}

TEST_F(MapLayerListTest, ChangesBeforeInitAndOfLayersWithoutASwitchAreIgnored) {
    // No Init has run yet, so there is no label to update, and the change must pass without
    // creating one.
    ViewData::ChangeLayerVisibility(MapLayer::SEARCH_AREAS, true);
    EXPECT_EQ(Switches(), 0);
    list->Init();
    // The view state takes the change although the list has no label for this layer, so the list
    // has to cope with a lookup that finds nothing.
    ViewData::ChangeLayerVisibility(MapLayer::TRAFFIC, false);
    EXPECT_FALSE(ViewData::IsLayerVisible(MapLayer::TRAFFIC));
    EXPECT_EQ(Switches(), 6);
}

TEST(LayerIconDatabaseTest, InitPairsEveryKindButTheBuildings) {
    LayerIconDatabase db = LayerIconDatabase::Painted();
    // Fills the dictionary from the separate icon pairs, and the lookups below depend on it.
    db.Init();
    using T = LayerIconDatabase::LayerType;
    EXPECT_EQ(db.iconDictionary.count(T::BUILDINGS), 0u);
    EXPECT_EQ(db.iconDictionary.size(), 7u);
    EXPECT_EQ(db.iconDictionary.at(T::STATIONS).activeIcon, db.stations.active);
    EXPECT_EQ(db.iconDictionary.at(T::STATIONS).inactiveIcon, db.stations.inactive);
    // The names differ here: the EXTRA_UNIT_INFO entry is filled from the fullInfo pair, which
    // makes it the easiest one to wire wrongly.
    EXPECT_EQ(db.iconDictionary.at(T::EXTRA_UNIT_INFO).activeIcon, db.fullInfo.active);
    // Without this the checks above prove little: if both icons were the same, swapping active and
    // inactive would go unnoticed.
    EXPECT_NE(db.stations.active, db.stations.inactive);
}

}  // namespace
