#pragma once
// A level-of-detail group: the proxies of one square of the map, shown when
// the game camera comes within Threshold - Hysteresis and hidden beyond
// Threshold + Hysteresis. BuildLodSystem sorts proxies into such squares.
#include <functional>
#include <memory>
#include <vector>

#include "citybuilder/lod/ObjectProxies.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Seam.h"

// The game camera's moves as the groups follow them; the city library, which
// owns the map camera, installs it.
class ILodCamera {
public:
    virtual ~ILodCamera() = default;
    // Calls `moved` with the camera's world position on every move; answers
    // a key for Unsubscribe.
    virtual int Subscribe(std::function<void(engine::Vector3)> /*moved*/) {
        SeamBase::DefaultReached("ILodCamera::Subscribe");
        return 0;
    }
    virtual void Unsubscribe(int /*key*/) { SeamBase::DefaultReached("ILodCamera::Unsubscribe"); }
};

class LodSentinel : public engine::Component {
public:
    static Seam<ILodCamera> camera;

    void Start() override;
    void OnDestroy() override;

    // The camera handler: shows or hides the group past the margins.
    void OnCameraMoved(engine::Vector3 cameraPosition);

    // One group per occupied square of side `step`, under `parent`, spread
    // over frames by the city geometry's generation frame time.
    static engine::Routine BuildLodSystem(std::vector<std::shared_ptr<IObjectProxy>> objects, float step,
                                          engine::Transform* parent);

    std::vector<std::shared_ptr<IObjectProxy>> Objects;
    float Threshold = 0;
    float Hysteresis = 0.2f;
    bool activated = false;
    bool spawned = false;
    engine::RoutineHandle lodChangeAnimation;

private:
    engine::Routine Show();
    engine::Routine Hide();
    void Switch(engine::Routine routine);
    int subscription_ = 0;
    bool subscribed_ = false;
};
