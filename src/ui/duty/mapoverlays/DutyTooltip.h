#pragma once
// The duty screen's one tooltip window, on a canvas of its own above the HUD:
// the owner's icon on its service colour, the title, the body in its own
// colour, size and alignment, the skill lines as bars
// out of their maximum, the crew as rows of faces with their gear, the passengers, a status line and the line
// saying what blocks the element. It shows one owner's content at a time
// beside the pointer, kept inside the screen; an owner hides only its own
// content, so a late pointer-exit of one row does not close the tooltip
// another row has just opened. A content with a minimum display time stays
// that long after its owner hid it. One per gameplay scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "ui/toolkit/popup/Tooltip.h"
#include "ui/duty/mapoverlays/TooltipTeamMemberTag.h"
#include "ui/duty/unitpanels/UnitRows.h"

namespace engine {
class Canvas;
}

class DutyTooltip : public SceneSingleton<DutyTooltip>, public Tooltip {
public:
    static constexpr const char* kCanvasName = "DutyTooltipCanvas";
    static constexpr int kSortingOrder = 200;
    static constexpr float kWidth = 240;
    static constexpr float kLineHeight = 18;
    static constexpr float kTitleHeight = 36;  // the icon's height
    static constexpr float kOffset = 16;

    std::shared_ptr<engine::Canvas> canvas;
    std::shared_ptr<engine::Panel> window;
    std::shared_ptr<engine::Image> iconBackground, icon, thirdIcon, gearIcon, rankIcon;
    std::shared_ptr<engine::Text> title, text, status, blocked;
    // The skill lines, the crew rows under them, then the passengers' lines.
    std::shared_ptr<engine::Widget> lines, teamMembers, transportedLines;
    std::unique_ptr<TooltipTeamMemberTagList> teamMemberList;

    // The scene's window with its canvas (hidden).
    static DutyTooltip* Build();

    // Shows the content for the owner beside the screen point; the status
    // line only when the content asks for it and the text is not empty.
    void Show(const UnitTooltip& content, engine::Vector2 screenPoint, const void* owner,
              const std::string& statusText = {});
    // Closes when the owner's content is shown (any content for null), after
    // the content's minimum display time when it has one.
    void Hide(const void* owner = nullptr);
    // Brings the bars of the shown content to these skills (its crew and
    // passengers stay), the window keeping its place; the live values of a
    // stage object's open tooltip come this way.
    void UpdateSkillList(const std::vector<Skill>& skills);
    // The pointer entering the target shows the content (owned by the
    // target or one of its parents) in the scene's window; leaving hides it.
    static void ShowOnHover(engine::Widget& target, const UnitTooltip& content);
    bool Shown() const { return window && window->activeSelf(); }
    const void* Owner() const { return Shown() ? owner_ : nullptr; }
    // The skill and passenger lines shown, as "name value/max" or the bare
    // name (for scripts and tests); the crew are the rows of teamMembers.
    const std::vector<std::string>& LineTexts() const { return lineTexts_; }

    // The end of a duty closes an open tooltip.
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override { Tick(); }

protected:
    void ShowPanel() override;
    void HidePanel() override;
    void ShowStatusLine(const std::string& text, bool shown) override;

private:
    void Layout(engine::Vector2 screenPoint);
    // The window's height for its lines, then its top-left kept inside the canvas.
    float Resize();
    void Place(float x, float y, float height);
    void ShowBody(const TooltipText& body);
    void AddLines(const std::vector<Skill>& skills);
    void AddLine(engine::Widget& parent, float& parentHeight, const std::string& text, float fraction);
    const void* owner_ = nullptr;
    std::vector<std::shared_ptr<TeamMember>> crew_;
    std::vector<std::shared_ptr<ITransportedPerson>> transported_;
    engine::Subscription dutyEnded_;
    std::vector<std::string> lineTexts_;
    float linesHeight_ = 0;  // the skill, crew and passenger rows, each at least kLineHeight
    float skillsHeight_ = 0, crewHeight_ = 0, transportedHeight_ = 0;
    float headHeight_ = 0;   // the title's (or the icon's) rows, 0 without either
    float bodyHeight_ = 0;   // the body's height under the title, 0 without one
};
