#pragma once
// The tooltip record of a stage object: what the shared tooltip window shows
// for a person, a vehicle or a work, and whether it is shown. The window
// itself belongs to the screens above; they install it in OnsiteTooltip::window
// (nothing is drawn until then, the record still says what would be).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/core/Seam.h"

namespace engine {
class Sprite;
}  // namespace engine
class OnsiteTooltip;

// One line of values: a localised name, a value out of a maximum, and the
// format the value is written in ("{0:0}%").
struct OnsiteTooltipSkill {
    std::string name;
    float value = 0;
    float maxValue = 0;
    std::string format;
};

class IOnsiteTooltipWindow {
public:
    virtual ~IOnsiteTooltipWindow() = default;
    virtual void Show(const OnsiteTooltip& tooltip) {
        SeamBase::DefaultReached("IOnsiteTooltipWindow::Show");
        (void)tooltip;
    }
    virtual void Hide(const OnsiteTooltip& tooltip) {
        SeamBase::DefaultReached("IOnsiteTooltipWindow::Hide");
        (void)tooltip;
    }
    // The status and value lines changed while the tooltip stays up.
    virtual void Refresh(const OnsiteTooltip& tooltip) {
        SeamBase::DefaultReached("IOnsiteTooltipWindow::Refresh");
        (void)tooltip;
    }
};

class OnsiteTooltip : public engine::Component {
public:
    static Seam<IOnsiteTooltipWindow> window;
    // "hide": no status line.
    static constexpr const char* NO_STATUS = "hide";

    std::string name;
    // The body under the name: its text in a rich-text colour ("#0feabb"), a
    // nominal size (0: the window's own) and an alignment.
    std::string text;
    std::string textColor;
    int textSize = 0;
    engine::TextAnchor textAlignment = engine::TextAnchor::MiddleLeft;
    std::string status;
    std::string blockedBy;
    engine::Color color = engine::Color::White();
    // The background picture, a second picture over it, the secondary icon
    // (a member's gear) and a member's rank.
    std::shared_ptr<engine::Sprite> icon, icon2, secondaryIcon, rankIcon;
    std::vector<OnsiteTooltipSkill> skills;
    std::vector<std::string> teamMembers;
    std::vector<std::string> transported;
    bool displayed = false;

    void ShowTooltip();
    void HideToolTip();
    void UpdateTooltip();
    void SetStatus(const std::string& value);
    // One line for the logs: name, status, blocked-by and the value lines.
    std::string Describe() const;

    void OnDestroy() override;
};
