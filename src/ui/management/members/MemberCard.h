#pragma once
// What every member row shows of a person, and its card in the duty tooltip
// window: face, name, occupation, upkeep, the driving and profession skills
// with their icons (a dispatcher's actions per minute and, in the reserve, its
// districts), and the card's skill lines. The hospital, the
// quarantine, the member reserve and the member shop rows share it.
#include <memory>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/people/TeamMember.h"

class Dispatcher;
#include "ui/duty/unitpanels/UnitRows.h"
#include "ui/toolkit/pictures/PersonImage.h"

struct MemberCard {
    static inline const std::string iconsPath = "Graphics/Icons/";
    static inline const std::string medicalSkill = "medicalIcon";
    static inline const std::string policeSkill = "gunIcon";
    static inline const std::string fireSkill = "technicalIcon";
    static inline const std::string drivingSkill = "drivingIcon";
    static inline const std::string dispatcherSkill = "dispatcher_actions";
    static inline const std::string districtsIcon = "district_icon";

    std::shared_ptr<engine::Text> memberName, memberOccupation, drivingSkillValue, professionSkillValue, salaryValue;
    std::shared_ptr<engine::Image> professionSkillIcon, drivingSkillIcon;
    // A shop's row: a dispatcher there serves no districts yet, so shows no count.
    bool shopRow = false;
    // The person's face (for a dog or a robot without one, its crew kind's picture).
    std::shared_ptr<engine::Image> PersonImage;
    // A person's portrait over it: photo, headgear and mask.
    std::shared_ptr<PersonImageProxy> portrait;
    // The icon name the profession skill asked for (empty: none).
    std::string professionIconName;
    // The member's card in the duty tooltip window on hover: full name,
    // photo, upkeep and skill lines.
    UnitTooltip infoTooltip;

    // The widgets on the row (its third text line is left to the row).
    void BuildCard(engine::Widget& row);
    // humansAtBase: the card's lines of a human are its base efficiencies
    // (those of dogs and robots then count gear and vehicle), or the reverse.
    void FillCard(PersonResource& person, bool humansAtBase);
    // A dispatcher's row: actions per minute and, in the reserve, its districts.
    void FillDispatcher(Dispatcher& dispatcher);
    // A person's own text line at the row's third line.
    static std::shared_ptr<engine::Text> ThirdLine(engine::Widget& row, const char* name);
    // The packaged face of the person, loaded on first use; a team member
    // without one shows its crew kind's picture.
    static std::shared_ptr<engine::Sprite> Face(const PersonResource& person);
};
