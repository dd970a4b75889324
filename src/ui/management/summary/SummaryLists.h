#pragma once
// The end-of-duty summary's lists: one row per incident of the duty (a
// single-scene incident unfolds its report and the call's dialogue, a
// several-scene one shows a sub-row per scene) and one row per member event.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "model/statistics/Statistics.h"
#include "ui/duty/scenes/SceneIconImages.h"
#include "model/statistics/StatisticsIncident.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"

// The texts of one scene sub-row.
struct SceneRowTexts {
    std::string name;
    std::string reputation;
    bool red = false;
    std::string report;
    // The call's dialogue, for the caller's scene.
    std::optional<std::string> dialogue;
    // The scene-type bits its icon is drawn for.
    int32_t iconType = 0;
};

// The texts of one incident row, worked out from the incident alone.
struct IncidentRowTexts {
    static constexpr float kFoldedHeight = 83;
    static constexpr float kTextSpacing = 32;
    static constexpr float kMaxTextHeight = 190;

    std::string name;
    std::string reputation;
    bool red = false;
    // Two or more scenes: one sub-row per scene not in progress.
    bool complex = false;
    std::vector<SceneRowTexts> scenes;
    std::string report;
    std::optional<std::string> dialogue;
    // The scene-type bits the row's icon is drawn for: a single scene's own
    // (unknown for a call, whose scene the caller describes), else the last
    // typed scene that is not a search.
    int32_t iconType = 0;

    using TextLookup = std::function<std::string(const std::string&)>;
    // text: the language's text of a key (the game's language by default).
    static IncidentRowTexts For(const IStatisticsIncident& incident, bool publicOrder, int32_t bigFireBasicOpinion,
                                const TextLookup& text = {});
    // The points' default text with "+" in front of 0 and above.
    static std::string GetPointsString(float points);
    // The height of an unfolded row for the taller of its texts.
    static float UnfoldedHeight(float textHeight);
};

// Its header unfolds the row: a single-scene row shows the report and, for a
// call, the dialogue (shown first) in two tabs; a several-scene row shows one
// sub-row per scene.
class IncidentLabelNew : public ClickableListElement<std::shared_ptr<IStatisticsIncident>> {
public:
    IncidentLabelNew();
    void UpdateElementData(const std::shared_ptr<IStatisticsIncident>& incident) override;
    void ButtonAction() override;
    // The report tab (true) or the dialogue tab.
    void ShowTab(bool report);
    float Height() const { return sizeDelta.y; }

    std::shared_ptr<engine::Text> incidentNameText, reputationText, aarText, dialogueText;
    std::shared_ptr<engine::Widget> detailsHolder, sceneList;
    std::shared_ptr<engine::Button> toggleAAR, toggleDialog;
    SceneIconImages icon;
    IncidentRowTexts texts;
    bool unfolded = false;

private:
    void SetHeight(float height);
};

class IncidentRowList : public ListView<std::shared_ptr<IStatisticsIncident>, IncidentLabelNew> {
public:
    static constexpr const char* kTemplate = "IncidentLabelNew";
    bool CanWaitTimeUpdateElement() const override { return false; }
    // Lays the rows out once with their final sizes.
    void Recalculate();
};

class MemberEventPanel : public ListElement<std::shared_ptr<TeamMemberEvent>> {
public:
    MemberEventPanel();
    void UpdateElementData(const std::shared_ptr<TeamMemberEvent>& event) override;

    std::shared_ptr<engine::Text> nameText, eventDesc;
    // The event's icon, and the member's photo (hidden without one).
    std::shared_ptr<engine::Image> icon, photo;
};

class MemberEventList : public ListView<std::shared_ptr<TeamMemberEvent>, MemberEventPanel> {
public:
    static constexpr const char* kTemplate = "TeamMemberNotification";
    bool CanWaitTimeUpdateElement() const override { return false; }
};

struct SummaryLists {
    // The row templates of both lists, added once.
    static void RegisterTemplates();
};
