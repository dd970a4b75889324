#pragma once
// The map markers of the points of interest; a unit's field station counts
// its set-up down on its marker. The library above that dresses the markers
// more (their sell buttons) derives from it and installs the one object.
#include "citybuilder/loading/POIObject.h"
#include "mapdata/MapServices.h"

class MapMarkerServices : public PoiMarkerServices {
public:
    void SetPoiType(engine::GameObject& marker, PoiType type, const std::shared_ptr<IObjectOnMap>& object) override {
        auto* poi = marker.GetComponent<POIObject>();
        if (!poi) poi = marker.AddComponent<POIObject>();
        poi->SetPoiType(type, object);
    }
    void SetSprite(engine::GameObject& marker, const std::string& sprite, const std::string& fullSprite) override {
        if (auto* poi = marker.GetComponent<POIObject>()) {
            poi->SetSpriteFull(fullSprite);
            poi->SetSprite(sprite);
        }
    }
    void AllowSelectionOutline(engine::GameObject& marker) override {
        if (auto* poi = marker.GetComponent<POIObject>()) poi->selectOutlineCanBeon = true;
    }
    void StartDeployment(engine::GameObject& marker, std::function<void()> onDeployed, PoiType type,
                         IMapUnit* unit) override {
        auto* deployed = marker.GetComponent<POIDeployed>();
        if (!deployed) deployed = marker.AddComponent<POIDeployed>();
        deployed->Set(std::move(onDeployed), type, unit);
    }
};
