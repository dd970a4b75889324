/*
 * Builds the map-layer switches and ties each one to the visibility of its layer. A click runs the
 * label's listener, which redraws the row, passes the new state to ViewData and, where a store
 * function was given, writes the player's option. A change made elsewhere comes back through
 * LayerVisibilityChanged and sets the switch. The icon database must have its sprites before
 * MapLayerList::Init, which turns them into the pairs that the switches look up.
 */
#include "ui/duty/mapoverlays/MapLayerList.h"

#include <utility>

#include "app/state/LEManager.h"
#include "app/config/Config.h"
#include "app/config/DevSection.h"
#include "app/config/world/CityGeometryConfig.h"
#include "engine/log/Log.h"
#include "ui/duty/root/FlatIcons.h"
#include "ui/duty/root/DutyWidgets.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace {

LayerIconDatabase::LayerIcons Pair(const LayerIconSprites& sprites) { return {sprites.active, sprites.inactive}; }

using DutyWidgets::Put;

}  // namespace

// Copies the sprite fields as they are now; sprites assigned later reach the dictionary only
// through another Init.
void LayerIconDatabase::Init() {
    iconDictionary.clear();
    iconDictionary[LayerType::TRAFFIC] = Pair(traffic);
    iconDictionary[LayerType::STATIONS] = Pair(stations);
    iconDictionary[LayerType::SEARCH_AREAS] = Pair(search);
    iconDictionary[LayerType::MERGED_SCENES] = Pair(mergedScenes);
    iconDictionary[LayerType::EXTRA_UNIT_INFO] = Pair(fullInfo);
    iconDictionary[LayerType::FACILITY_RANGE] = Pair(facility);
    iconDictionary[LayerType::WATER_BORDER] = Pair(waterBorder);
}

// Sets only the sprite fields; iconDictionary stays empty until Init runs on the result.
LayerIconDatabase LayerIconDatabase::Painted() {
    auto sprites = [](LayerType type) {
        // The enum's number picks the drawing, so WATER_BORDER asks for icon 7 once as active and
        // once as inactive.
        const int t = static_cast<int>(type);
        return LayerIconSprites{FlatIcons::LayerIcon(t, true), FlatIcons::LayerIcon(t, false)};
    };
    LayerIconDatabase db;
    db.traffic = sprites(LayerType::TRAFFIC);
    db.buildings = sprites(LayerType::BUILDINGS);
    db.stations = sprites(LayerType::STATIONS);
    db.search = sprites(LayerType::SEARCH_AREAS);
    db.mergedScenes = sprites(LayerType::MERGED_SCENES);
    db.fullInfo = sprites(LayerType::EXTRA_UNIT_INFO);
    db.facility = sprites(LayerType::FACILITY_RANGE);
    db.waterBorder = sprites(LayerType::WATER_BORDER);
    return db;
}

std::shared_ptr<engine::Widget> LayerLabel::BuildTemplate() {
    auto row = std::make_shared<LayerLabel>();
    row->SetSizeDelta({176, 18});
    row->SetPreferredWidth(176);
    row->SetPreferredHeight(18);
    row->color = engine::Color{0, 0, 0, 0};
    // Both icons take the same 16 by 16 place, since Show keeps just one of them active; in a row
    // 18 high that leaves 1 above and below.
    row->inactiveImage = Put<engine::Image>(*row, "InactiveIcon", 2, 1, 16, 16);
    row->activeImage = Put<engine::Image>(*row, "ActiveIcon", 2, 1, 16, 16);
    for (auto* image : {&row->inactiveImage, &row->activeImage}) {
        (*image)->preserveAspect = true;
        (*image)->raycastTarget = false;
    }
    // Starts at 26, clear of the icons that end at 18, and ends at 174 within the row's 176.
    row->labelText = DutyWidgets::Label(*row, "Label", 26, 0, 148, 18, 13, engine::TextAnchor::MiddleLeft);
    return row;
}

void LayerLabel::Show(bool on) {
    if (labelText) labelText->color = on ? activeTextColor : inactiveTextColor;
    // The row's backing takes the other colour, so either text reads on it.
    color = on ? inactiveTextColor : activeTextColor;
    if (activeImage) activeImage->SetActive(on);
    if (inactiveImage) inactiveImage->SetActive(!on);
}

void LayerLabel::Initialize(const std::string& label, const LayerIconDatabase::LayerIcons& icons,
                            std::function<void(bool)> onChange, bool initialState, engine::Widget& parent) {
    // Shared, because both the listener and the direct call further down use the same function
    // after it has been moved in.
    auto change = std::make_shared<std::function<void(bool)>>(std::move(onChange));
    onValueChanged.AddListener([this, change](bool on) {
        Show(on);
        if (*change) (*change)(on);
    });
    if (labelText) labelText->SetText(label);
    SetParent(&parent);
    SetIsOn(initialState);
    // Reports the starting state directly, so the layer receives it whether or not SetIsOn raised
    // onValueChanged for a value the toggle may already have had.
    if (*change) (*change)(initialState);
    Show(initialState);
    if (inactiveImage) inactiveImage->SetSprite(icons.inactiveIcon);
    if (activeImage) activeImage->SetSprite(icons.activeIcon);
}

MapLayerList::MapLayerList() {
    // The callback holds this, which is why the list can't be copied. layerChanged_ is the last
    // member and so is destroyed first, while _toggles still exists.
    layerChanged_ = ViewData::LayerVisibilityChanged.Subscribe(
        [this](MapLayer layer, bool enabled) { ChangeIsOnToggle(layer, enabled); });
}

void MapLayerList::Init() {
    // A second city's list replaces the first one's switches rather than
    // stacking a second set over them.
    for (auto& [layer, toggle] : _toggles)
        if (toggle) toggle->Destroy();
    // The map holds plain pointers that don't keep a switch alive, so they go together with the
    // switches destroyed above.
    _toggles.clear();
    ViewData::ChangeLayerVisibility(MapLayer::FIRE, true);
    // Must come before the CreateOption calls, which take their icons from the dictionary this
    // fills.
    layerIconDatabase.Init();
    Config& config = Config::instance();
    // The store functions below keep this reference after Init returns, so the display options
    // must outlive the switches.
    DisplayConfig& display = config.playerConfig.display;
    CreateOption("text.descriptions.Stations", MapLayer::POIS, LayerType::STATIONS, display.stationsEnable,
                 [&display](bool on) { display.stationsEnable = on; });
    CreateOption("text.descriptions.Search Areas", MapLayer::SEARCH_AREAS, LayerType::SEARCH_AREAS,
                 display.searchAreasEnable, [&display](bool on) { display.searchAreasEnable = on; });
    // Boss mode and this switch only show or hide the merged tags; the
    // configuration's merge switch stays as it is for the next city.
    CreateOption("text.descriptions.Merged Scenes", MapLayer::MERGED_SCENES, LayerType::MERGED_SCENES,
                 DevSection<CityGeometryConfig>().sceneMergeEnabled, nullptr);
    CreateOption("text.descriptions.Extra Unit Info", MapLayer::EXTRA_UNIT_INFO, LayerType::EXTRA_UNIT_INFO,
                 display.extraUnitInfoEnable, [&display](bool on) { display.extraUnitInfoEnable = on; });
    CreateOption("text.descriptions.Text_Content_Facilities_PanelButtons_Background_TopPanel_LayoutV2_ManagementCanvas",
                 MapLayer::FACILITY_RANGE, LayerType::FACILITY_RANGE, display.facilityRange,
                 [&display](bool on) { display.facilityRange = on; });
    CreateOption("text.descriptions.layer_water", MapLayer::WATER_BORDER, LayerType::WATER_BORDER,
                 display.waterBorders, [&display](bool on) { display.waterBorders = on; });
}

void MapLayerList::CreateOption(const std::string& key, MapLayer layer, LayerType icons, bool initialState,
                                std::function<void(bool)> store) {
    // Without a parent no switch is made, and the layer's starting state isn't passed to ViewData
    // either.
    if (!parent) return;
    std::shared_ptr<engine::Widget> copy = UiTemplateDatabase::Main().Spawn(LayerLabel::kTemplate);
    auto label = std::dynamic_pointer_cast<LayerLabel>(copy);
    if (!label) {
        engine::Log::Error(std::string("MapLayerList: the template ") + LayerLabel::kTemplate + " has no LayerLabel");
        return;
    }
    // Stays a pair of null sprites if the icon kind has no entry; the switch is still built.
    LayerIconDatabase::LayerIcons pair;
    if (auto found = layerIconDatabase.iconDictionary.find(icons); found != layerIconDatabase.iconDictionary.end())
        pair = found->second;
    // Named by its layer, so scripts and checks can tell the copies apart.
    if (const char* layerName = ViewData::LayerName(layer); *layerName)
        label->name = std::string(LayerLabel::kTemplate) + " " + layerName;
    // The switch's copy lives in the parent's children from here on.
    parent->Attach(label);
    // Registered before Initialize, which already sends the starting state to ViewData; a change
    // event coming back then finds this switch and sets the value it was just given.
    _toggles[layer] = &label->GetToggle();
    label->Initialize(LEManager::Get(key), pair,
                      [layer, store = std::move(store)](bool on) {
                          ViewData::ChangeLayerVisibility(layer, on);
                          if (store) store(on);
                      },
                      initialState, *parent);
}

void MapLayerList::ChangeIsOnToggle(MapLayer layer, bool enabled) {
    // Uses find and not the index operator, so that a layer without a switch, such as FIRE,
    // doesn't gain a null entry.
    auto found = _toggles.find(layer);
    if (found == _toggles.end() || !found->second) return;
    found->second->SetIsOn(enabled);
}

// The map stores the toggle base, so the label is recovered by a cast, which also turns a null
// entry into null.
LayerLabel* MapLayerList::LabelOf(MapLayer layer) const {
    auto found = _toggles.find(layer);
    return found == _toggles.end() ? nullptr : dynamic_cast<LayerLabel*>(found->second);
}
