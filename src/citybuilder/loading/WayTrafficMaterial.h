#pragma once
// One road segment object of the traffic display: switched on and off and
// coloured by congestion. In the default mode a jammed segment shows the jam
// material (its flood copy during floods) and a clear one is hidden. Its range
// of the road texture and the jam's ramps are its TrafficSetup's values.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/config/world/TrafficConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

class NavConnection;
class TrafficSetup;

namespace engine {
class MeshRenderer;
}

// The developer overlay of a segment (the developer tools provide it).
class IWayTrafficDebug {
public:
    virtual ~IWayTrafficDebug() = default;
    virtual void UpdateData(const NavConnection& connection) = 0;
};

class WayTrafficMaterial : public engine::Component {
public:
    // A segment is jammed at this share of twice its capacity.
    static constexpr float kJamRatio = 0.75f;

    engine::MeshRenderer* _renderer = nullptr;
    engine::MaterialPropertyBlock _propBlock;
    float CongestionForward = 0;
    NavConnection* highway = nullptr;
    float roadCapacityLimit = 0;
    IWayTrafficDebug* wayTrafficDebug = nullptr;
    float uvLength = 0;
    bool isDirty = false;
    int32_t segmentIndex = 1, totalSegments = 1;
    int32_t trafficIndex = -1;
    bool isActive = true;
    bool isFlood = false;
    bool set = false;

    static inline std::vector<std::shared_ptr<engine::Material>> trafficMaterials_lights;
    static inline std::vector<std::shared_ptr<engine::Material>> trafficMaterials_waves;
    static inline WayCongestionDisplayMode mode = WayCongestionDisplayMode::LIT_JAMS;
    static inline std::shared_ptr<engine::Material> traffic_Jam_2;
    static inline std::shared_ptr<engine::Material> Traffic_Jam_2;
    static inline std::shared_ptr<engine::Material> Traffic_Jam_Flood;
    static constexpr const char* ColorA = "_ColorA";
    static constexpr const char* ColorB = "_ColorB";
    static constexpr const char* MinV = "_MinV";
    static constexpr const char* MaxV = "_MaxV";
    // The jam band fades in and out over this share of a texture repeat at
    // the segment's ends.
    static constexpr float kRamp = 0.25f;
    TrafficSetup* ramp = nullptr;

    void Awake() override;
    void Start() override;

    void SetSegment(int32_t i, int32_t c);
    void SetCongestion(float value) { CongestionForward = value; }
    // Congestion at or above kJamRatio of twice the capacity.
    bool IsJammed() const;
    void UpdateDisplayFast(bool isFloodNow);
    void ShowTrafficTexture(bool active);
    void UpdateSegmentDisplay();
    void UpdateDebugColor(engine::Color colour);
    void SetColors(engine::Color forward, engine::Color reverse);
    void SetMaterial();

    static engine::Color colorForCongestion(float c);
    // Forgets the shared jam materials (tests; the game keeps them).
    static void ResetMaterials();

private:
    void PutMaterial(std::shared_ptr<engine::Material> material);
};
