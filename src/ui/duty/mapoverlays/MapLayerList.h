#pragma once
// The map-layer list: one switch per optional map layer (station markers,
// search areas, merged scenes, extra unit information, facility ranges,
// water-district borders). The view state owns each layer's visibility; the
// list keeps its switches in step with it both ways and stores the player's
// choices in the player configuration. Built anew for every loaded city.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "city/view/ViewData.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
class Sprite;
}

struct LayerIconSprites {
    std::shared_ptr<engine::Sprite> active, inactive;
};

class LayerIconDatabase {
public:
    // The icon kinds; not the map's own layer numbers.
    enum class LayerType : std::int32_t {
        TRAFFIC = 0,
        BUILDINGS = 1,
        STATIONS = 2,
        SEARCH_AREAS = 3,
        MERGED_SCENES = 4,
        EXTRA_UNIT_INFO = 5,
        FACILITY_RANGE = 6,
        WATER_BORDER = 7,
    };
    struct LayerIcons {
        std::shared_ptr<engine::Sprite> activeIcon, inactiveIcon;
    };

    LayerIconSprites traffic, buildings, stations, search, mergedScenes, fullInfo, facility, waterBorder;
    std::map<LayerType, LayerIcons> iconDictionary;

    // Fills iconDictionary; the buildings have no switch and so no entry.
    void Init();
    // The duty screen's own flat icons for every kind.
    static LayerIconDatabase Painted();
};

// One switch of the list (the "OptionRadioButton" template): the toggle with
// its label and the layer's two icons, one shown by the toggle's state.
class LayerLabel : public engine::Toggle {
public:
    static constexpr const char* kTemplate = "OptionRadioButton";
    explicit LayerLabel(std::string widgetName = kTemplate) : engine::Toggle(std::move(widgetName)) {}

    std::shared_ptr<engine::Text> labelText;
    std::shared_ptr<engine::Image> inactiveImage, activeImage;
    engine::Color inactiveTextColor{0, 0.3059f, 0.6392f, 1};
    engine::Color activeTextColor{0.8274f, 0.9215f, 1, 1};

    void Initialize(const std::string& label, const LayerIconDatabase::LayerIcons& icons,
                    std::function<void(bool)> onChange, bool initialState, engine::Widget& parent);
    engine::Toggle& GetToggle() { return *this; }
    static std::shared_ptr<engine::Widget> BuildTemplate();

private:
    void Show(bool on);
};

class MapLayerList {
public:
    using LayerType = LayerIconDatabase::LayerType;

    // Subscribed to the view state's layer changes from here to destruction,
    // so changes before Init find no switch and are ignored.
    MapLayerList();
    MapLayerList(const MapLayerList&) = delete;
    MapLayerList& operator=(const MapLayerList&) = delete;

    LayerIconDatabase layerIconDatabase;
    // Where the switches are placed.
    std::shared_ptr<engine::Widget> parent;
    std::map<MapLayer, engine::Toggle*> _toggles;

    // Shows the fire layer and builds the six switches from the stored options.
    void Init();
    // The switch of a layer, or null.
    LayerLabel* LabelOf(MapLayer layer) const;

private:
    void CreateOption(const std::string& key, MapLayer layer, LayerType icons, bool initialState,
                      std::function<void(bool)> store);
    void ChangeIsOnToggle(MapLayer layer, bool enabled);
    engine::Subscription layerChanged_;
};
