/*
 * Builds the widgets of a person's row once and fills them from a person's data, together with the
 * card shown on hover. BuildCard must run first, because FillCard uses the widgets without testing
 * them. FillCard writes what all people share, then branches: a dispatcher goes on to
 * FillDispatcher, a team member gets skill lines and percentages. Both paths reuse the same two
 * icon and value pairs, so they are reset before the branch.
 */
#include "ui/management/members/MemberCard.h"

#include <fmt/format.h>

#include "app/state/GameStateServices.h"
#include "engine/assets/Resources.h"
#include "engine/render/Texture.h"
#include "foundation/text/CurrencyCharacters.h"
#include "model/people/Dispatcher.h"
#include "ui/duty/incidentpanels/DistrictInfo.h"
#include "ui/duty/mapoverlays/DutyTooltip.h"
#include "ui/duty/unitpanels/UnitLook.h"
#include "ui/management/members/TeamMemberSkillTooltip.h"
#include "model/people/PersonDetails.h"

namespace {

using ObjectType = ManagementObject::ObjectType;

std::string Text(const std::string& key) { return GameStateServices::Text(key); }

// The face stands at the row's left; the texts follow it.
constexpr float kFace = 56;
constexpr float kTextLeft = kFace + 12;
constexpr float kCardMinimumSeconds = 1.5f;

// Anchors and pivot are the row's top left corner, so x runs right and a negative y runs down. The
// text takes no pointer, which leaves hover and drag to the row and the face.
std::shared_ptr<engine::Text> RowText(engine::Widget& parent, const char* name, float size, float x, float y) {
    auto t = parent.AddChild<engine::Text>(name);
    t->SetFontSize(size);
    t->color = {0.92f, 0.94f, 0.97f, 1};
    t->raycastTarget = false;
    t->SetAnchors({0, 1}, {0, 1});
    t->SetPivot({0, 1});
    t->SetSizeDelta({140, size + 6});
    t->SetAnchoredPosition({x, y});
    return t;
}

}  // namespace

std::shared_ptr<engine::Text> MemberCard::ThirdLine(engine::Widget& row, const char* name) {
    return RowText(row, name, 11, kTextLeft, -38);
}

void MemberCard::BuildCard(engine::Widget& row) {
    PersonImage = row.AddChild<engine::Image>("PersonImage");
    PersonImage->preserveAspect = true;
    PersonImage->SetAnchors({0, 1}, {0, 1});
    PersonImage->SetPivot({0, 1});
    PersonImage->SetSizeDelta({kFace, kFace});
    PersonImage->SetAnchoredPosition({6, -8});
    // A pointer target: the row is dragged onto a squad by its face.
    PersonImage->raycastTarget = true;
    // The proxy is built on the image itself, so the image has to exist first.
    portrait = std::make_shared<PersonImageProxy>(*PersonImage);
    // The card stays a moment after the pointer or finger leaves the row.
    infoTooltip.timeNoClose = kCardMinimumSeconds;
    memberName = RowText(row, "MemberName", 14, kTextLeft, -4);
    memberOccupation = RowText(row, "MemberOccupation", 11, kTextLeft, -22);
    salaryValue = RowText(row, "SalaryValue", 11, kTextLeft, -54);
    // Registered once here; FillCard later rewrites infoTooltip in place for the person shown.
    DutyTooltip::ShowOnHover(row, infoTooltip);
    professionSkillIcon = row.AddChild<engine::Image>("ProfessionSkillIcon");
    professionSkillIcon->raycastTarget = false;
    // The icons hang from the row's right edge while their values are placed 210 from its left, so
    // a change of row width moves one and not the other.
    professionSkillIcon->SetAnchors({1, 1}, {1, 1});
    professionSkillIcon->SetSizeDelta({16, 16});
    professionSkillIcon->SetAnchoredPosition({-80, -14});
    professionSkillValue = RowText(row, "ProfessionSkillValue", 11, 210, -6);
    drivingSkillIcon = row.AddChild<engine::Image>("DrivingSkillIcon");
    drivingSkillIcon->raycastTarget = false;
    drivingSkillIcon->SetAnchors({1, 1}, {1, 1});
    drivingSkillIcon->SetSizeDelta({16, 16});
    drivingSkillIcon->SetAnchoredPosition({-80, -32});
    drivingSkillValue = RowText(row, "DrivingSkillValue", 11, 210, -24);
}

namespace {

// Gives null for an empty name or a picture that does not load. The name "gunIcon" is looked up as
// "Graphics/Icons/gunIcon", and the sprite covers the whole picture.
std::shared_ptr<engine::Sprite> Icon(const std::string& name) {
    std::shared_ptr<engine::Texture2D> picture =
        name.empty() ? nullptr : engine::Resources::LoadTexture(MemberCard::iconsPath + name);
    return picture ? engine::Sprite::Create(picture, {0, 0, static_cast<float>(picture->width()),
                                                      static_cast<float>(picture->height())})
                   : nullptr;
}

// An icon shown only with its picture: no blank square in its place.
void ShowIcon(engine::Image& image, const std::string& name) {
    // This also switches an icon back on, so callers may hide it first and let a loaded picture
    // bring it back.
    image.SetSprite(Icon(name));
    image.SetActive(image.sprite != nullptr);
}

}  // namespace

// Puts the actions per minute in the profession pair and the district count in the driving pair.
// FillCard calls it last, over the widgets it has already reset.
void MemberCard::FillDispatcher(Dispatcher& dispatcher) {
    professionIconName = dispatcherSkill;
    ShowIcon(*professionSkillIcon, dispatcherSkill);
    professionSkillValue->SetActive(true);
    // One decimal is kept, so a value of 3 reads "3.0".
    professionSkillValue->SetText(fmt::format("{:.1f}", static_cast<float>(dispatcher.ActionsPerMinute)));
    drivingSkillValue->SetActive(!shopRow);
    drivingSkillIcon->SetActive(false);
    if (!shopRow) {
        ShowIcon(*drivingSkillIcon, districtsIcon);
        drivingSkillValue->SetText(std::to_string(dispatcher.DistrictCount()));
    }
    infoTooltip.skills = dispatcher.SkillsList();
}

// The photo is tried first, and only for a person with an appearance. The crew kind's picture
// serves team members alone, so the result can be null, which FillCard shows as a faint square.
std::shared_ptr<engine::Sprite> MemberCard::Face(const PersonResource& person) {
    std::shared_ptr<engine::Sprite> face = person.appearance ? DistrictInfo::PhotoOf(person) : nullptr;
    if (!face)
        if (const auto* member = dynamic_cast<const TeamMember*>(&person))
            face = PackagedUnitColors().GetSpriteForTeamMember(member);
    return face;
}

// May run again on the same row for another person, so whatever a branch might leave unset is
// cleared or hidden first.
void MemberCard::FillCard(PersonResource& person, bool humansAtBase) {
    PersonImage->SetSprite(Face(person));
    // Without a picture a faint square still marks where the row is taken.
    PersonImage->color = PersonImage->sprite ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0.12f};
    // A person's face is built from its parts over the holder; a dog or a
    // robot keeps its crew kind's picture alone.
    if (person.appearance) {
        portrait->InitChosenParts(person.appearance);
        portrait->ToggleImage(true);
    } else {
        portrait->ToggleImage(false);
    }
    memberName->SetText(person.appearance ? person.appearance->FullName() : "");
    const std::string occupation = person.OccupationName();
    memberOccupation->SetText(occupation.empty() ? "" : Text("text.descriptions." + occupation));
    salaryValue->SetText(Text("text.descriptions.Upkeep") + " " + CurrencyCharacters::GetFormattedAmount(person.Salary()));

    const auto* member = dynamic_cast<const TeamMember*>(&person);
    float profession = 0;
    professionIconName.clear();
    // Other types leave the icon name empty, and ShowIcon then hides the icon.
    if (member) switch (member->type) {
            case ObjectType::POLICE:
                professionIconName = policeSkill;
                profession = member->accuracy;
                break;
            case ObjectType::MEDICAL:
                professionIconName = medicalSkill;
                profession = member->firstAid;
                break;
            case ObjectType::FIRE:
                professionIconName = fireSkill;
                profession = member->technicalSkill;
                break;
            default: break;
        }
    const bool skills = member && member->HasSkills();
    professionSkillIcon->SetActive(skills);
    professionSkillValue->SetActive(skills);
    drivingSkillValue->SetActive(skills);
    drivingSkillIcon->SetActive(false);
    // Without an appearance there is no card on hover.
    infoTooltip.enabled = person.appearance != nullptr;
    // Title and status are read back from the row's texts, so those must be set before this point.
    infoTooltip.title = memberName->text;
    infoTooltip.icon = person.appearance ? person.appearance->photo : nullptr;
    // The card's face from the same parts as the row's: headgear and mask over the photo.
    const PersonImageProxy::Parts parts =
        person.appearance ? PersonImageProxy::ChosenParts(*person.appearance) : PersonImageProxy::Parts{};
    infoTooltip.secondIcon = parts.hat;
    infoTooltip.thirdIcon = parts.mask ? parts.mask : parts.mask2;
    infoTooltip.rankIcon = member && member->HasSkills() ? member->GetRankSprite() : nullptr;
    infoTooltip.showStatus = true;
    infoTooltip.status = salaryValue->text;
    // Cleared for everyone, so that no lines of the previous person stay behind.
    infoTooltip.skills.clear();
    if (auto* dispatcher = dynamic_cast<Dispatcher*>(&person)) {
        FillDispatcher(*dispatcher);
        return;
    }
    if (!member) return;
    // With no reduction function installed, the reduction counts as 0.
    const TeamMemberSkillTooltip::WorkReduction reduction = [](const TeamMember& m, OnsiteItemType type) {
        return TeamMember::workReduction ? TeamMember::workReduction(m, type) : 0.0f;
    };
    // The last argument flips for members without skills: with humansAtBase true, a member with
    // skills passes true and a dog or robot without them passes false.
    TeamMemberSkillTooltip::SetTooltipDescription(*member, infoTooltip.skills, reduction,
                                                  skills ? humansAtBase : !humansAtBase);
    if (!skills) return;
    ShowIcon(*professionSkillIcon, professionIconName);
    ShowIcon(*drivingSkillIcon, drivingSkill);
    // Skills are fractions shown as whole percentages: 0.75 reads "75%".
    drivingSkillValue->SetText(fmt::format("{:.0f}%", member->drivingSkill * 100));
    professionSkillValue->SetText(fmt::format("{:.0f}%", profession * 100));
}
