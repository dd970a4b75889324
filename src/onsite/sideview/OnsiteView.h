#pragma once
// The panel that shows the on-site camera's picture: it turns the pointer
// into a point of the camera's view and asks the camera what lies there.
// The panel's position is the point of the camera's centre.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Seam.h"

class OnsiteCamera;

// The incident panel as the side view sees it: whether it is scrolled in
// (showing the on-site picture). The incident panel installs it.
class IOnsitePanel {
public:
    virtual ~IOnsitePanel() = default;
    virtual bool ScrolledIn() const { SeamBase::DefaultReached("IOnsitePanel::ScrolledIn"); return false; }
};

class OnsiteView : public engine::Component {
public:
    static Seam<IOnsitePanel> panel;
    static IOnsitePanel& Panel() { return panel.Get(); }
    // Developer switch: each pointing step logs its name.
    static inline bool showLogs = false;

    float onsiteWidth = 0, onsiteHeight = 0;
    engine::Rect onsiteViewRect;
    engine::Rect screenRect;
    // The panel on the screen: its position (the camera's centre), its size
    // and overall scale; screen points, y up.
    engine::Vector2 panelPosition;
    engine::Vector2 panelSize;
    engine::Vector2 panelScale{1, 1};
    // Whether the pointer is over the panel (the screens answer; a window-wide
    // view is always under it).
    bool pointerOver = true;
    OnsiteCamera* camera = nullptr;

    void Start() override;
    void Update() override;
    // The set-up from the camera's size and aspect and the panel's rectangle.
    void Setup(float orthographicSize, float aspect);
    // The stage point under a screen point; none for a panel without area.
    std::optional<engine::Vector3> PointToStage(engine::Vector2 pointer) const;
};
