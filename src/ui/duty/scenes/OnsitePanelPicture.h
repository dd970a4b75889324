#pragma once
// The incident panel's on-site view: while it shows a scene with a stage,
// the on-site camera looks down on that stage and draws it into the view's
// rectangle, and the side view points there while the pointer is over it.
// A stage object's tooltip opens in the duty screen's tooltip window.
// The ShowOnsiteScene command may hold the camera across the window; the
// picture only gives back what it took itself.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "onsite/sideview/OnsiteView.h"
#include "onsite/figures/OnsiteTooltip.h"
#include "ui/duty/unitpanels/UnitRows.h"

class OnsiteScene;

// Scrolled in: the duty interface's incident panel is open on its on-site view.
class DutyOnsitePanel : public IOnsitePanel {
public:
    bool ScrolledIn() const override;
};

class DutyOnsiteTooltipWindow : public IOnsiteTooltipWindow {
public:
    void Show(const OnsiteTooltip& tooltip) override;
    void Hide(const OnsiteTooltip& tooltip) override;
    void Refresh(const OnsiteTooltip& tooltip) override;

    // The tooltip window's content for a stage object: its lines as bars, its
    // members and carried people as name-only lines.
    static UnitTooltip Content(const OnsiteTooltip& tooltip);
    // The status line, with what blocks the work; empty for "hide".
    static std::string StatusText(const OnsiteTooltip& tooltip);
};

class OnsitePanelPicture : public engine::Component {
public:
    // Made beside the duty interface of the gameplay scene.
    static OnsitePanelPicture* Create();
    // The last one made, while it lives.
    static OnsitePanelPicture* Current() { return current_.Get(); }

    void LateUpdate() override;
    void OnDestroy() override;

    // The stage drawn in the panel; none while the panel does not show one.
    OnsiteScene* Drawn() const;
    // Whether the side view points under the pointer (it is over the view).
    bool PointerOver() const;
    // The on-site camera's viewport for a panel rectangle on the screen.
    static engine::Rect Viewport(const engine::Rect& screenRect, engine::Vector2Int screen);

private:
    static inline engine::Handle<OnsitePanelPicture> current_;
    void Stop();
    engine::Handle<engine::Component> stage_;
    bool drawing_ = false;
};
