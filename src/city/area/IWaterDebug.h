#pragma once
// The developer overlay of a water district's geometry (the developer tools
// make it): each toggle builds its markers the first time and then shows or
// hides them.
class IWaterDebug {
public:
    virtual ~IWaterDebug() = default;
    virtual void ToggleAllWater() = 0;
    virtual void ToggleDeepWater() = 0;
    virtual void ToggleSeaPolygon() = 0;
    virtual void ToggleCoastPoints() = 0;
    virtual void ToggleBeaches() = 0;
    virtual void ToggleWaterAddresses() = 0;
    virtual void TogglePOIMarkers() = 0;
    virtual void ToggleRivers() = 0;
};
