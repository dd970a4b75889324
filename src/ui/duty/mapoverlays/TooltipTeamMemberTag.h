#pragma once
// The tooltip window's crew rows: each member's face (photo, headgear and
// mask), name and the icon of the gear they wear. A member who cannot wear
// gear shows no gear slot; one who can but wears none keeps the row's gear
// slot as it was.
#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/people/TeamMember.h"
#include "ui/toolkit/lists/ListView.h"
#include "ui/toolkit/pictures/PersonImage.h"

class TooltipTeamMemberTag : public ListElement<std::shared_ptr<TeamMember>> {
public:
    static constexpr const char* kTemplate = "TooltipTeamMemberTag";
    static constexpr float kHeight = 28;
    TooltipTeamMemberTag();

    std::shared_ptr<engine::Image> PhotoProxy;
    std::unique_ptr<PersonImageProxy> PersonImage;
    std::shared_ptr<engine::Text> memberName;
    std::shared_ptr<engine::Widget> gearGO;
    std::shared_ptr<engine::Image> gearIcon;

    void UpdateElementData(const std::shared_ptr<TeamMember>& member) override;
    static std::shared_ptr<engine::Widget> BuildTemplate();
};

// Brought to the crew at once: the window is laid out the frame it opens.
class TooltipTeamMemberTagList : public ListView<std::shared_ptr<TeamMember>, TooltipTeamMemberTag> {
public:
    TooltipTeamMemberTagList() { TemplateName = TooltipTeamMemberTag::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const std::shared_ptr<TeamMember>&) const override { return false; }
};
