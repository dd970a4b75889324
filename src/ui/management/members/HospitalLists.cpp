#include "ui/management/members/HospitalLists.h"

#include <fmt/format.h>

#include "app/GameStateServices.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "foundation/CurrencyCharacters.h"
#include "ui/duty/tooltip/DutyTooltip.h"
#include "ui/management/skills/TeamMemberSkillTooltip.h"
#include "ui/toolkit/templates/UiTemplateDatabase.h"

namespace {

using ObjectType = ManagementObject::ObjectType;

std::string Text(const std::string& key) { return GameStateServices::Text(key); }

std::string FormatCount(const std::string& text, int count) {
    try {
        return fmt::format(fmt::runtime(text), count);
    } catch (const fmt::format_error&) {
        engine::Log::Error("LEManager.Get string.Format");
        return {};
    }
}

std::shared_ptr<engine::Text> RowText(engine::Widget& parent, const char* name, float size, float x, float y) {
    auto t = parent.AddChild<engine::Text>(name);
    t->fontSize = size;
    t->color = {0.92f, 0.94f, 0.97f, 1};
    t->raycastTarget = false;
    t->SetAnchors({0, 1}, {0, 1});
    t->pivot = {0, 1};
    t->sizeDelta = {180, size + 6};
    t->anchoredPosition = {x, y};
    return t;
}

bool IsSoldier(const TeamMember& member) { return dynamic_cast<const Soldier*>(&member) != nullptr; }

}  // namespace

TeamMemberInjuredLabel::TeamMemberInjuredLabel() : ListElement("TeamMemberInjuredGridLabel") {
    color = {0.12f, 0.15f, 0.22f, 1};
    sizeDelta = {280, 72};
    layoutElement.preferredHeight = 72;
    memberName = RowText(*this, "MemberName", 14, 8, -4);
    memberOccupation = RowText(*this, "MemberOccupation", 11, 8, -22);
    availableText = RowText(*this, "AvailableText", 11, 8, -38);
    salaryValue = RowText(*this, "SalaryValue", 11, 8, -54);
    DutyTooltip::ShowOnHover(*this, infoTooltip);
    professionSkillIcon = AddChild<engine::Image>("ProfessionSkillIcon");
    professionSkillIcon->raycastTarget = false;
    professionSkillIcon->SetAnchors({1, 1}, {1, 1});
    professionSkillIcon->sizeDelta = {16, 16};
    professionSkillIcon->anchoredPosition = {-80, -14};
    professionSkillValue = RowText(*this, "ProfessionSkillValue", 11, 210, -6);
    drivingSkillValue = RowText(*this, "DrivingSkillValue", 11, 210, -24);
}

std::string TeamMemberInjuredLabel::AvailabilityText(const TeamMember& member) {
    if (member.sickness) {
        const int duties = member.GetDaysToHealFroomSinkness();
        const std::string key = "text.descriptions.AvailableSinkness";
        const std::string text = FormatCount(Text(key), duties);
        // A language without the text still says how long.
        if (text.empty() || text == key) return "Quarantine " + std::to_string(duties);
        return text;
    }
    return FormatCount(Text("text.descriptions.Available"), member.GetDaysToHeal());
}

void TeamMemberInjuredLabel::UpdateElementData(const std::shared_ptr<TeamMember>& member) {
    if (!member) return;
    memberName->text = member->appearance ? member->appearance->FullName() : "";
    const std::string occupation = member->OccupationName();
    memberOccupation->text = occupation.empty() ? "" : Text("text.descriptions." + occupation);
    const std::string salary = CurrencyCharacters::GetFormattedAmount(member->Salary());
    salaryValue->text = Text("text.descriptions.Upkeep") + " " + salary;
    availableText->text = AvailabilityText(*member);

    float profession = 0;
    professionIconName.clear();
    switch (member->type) {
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
    const bool skills = member->HasSkills();
    professionSkillIcon->SetActive(skills);
    professionSkillValue->SetActive(skills);
    drivingSkillValue->SetActive(skills);
    // Humans with their base efficiencies, dogs and robots with gear and vehicle counted.
    infoTooltip.enabled = member->appearance != nullptr;
    infoTooltip.title = memberName->text;
    infoTooltip.icon = member->appearance ? member->appearance->photo : nullptr;
    infoTooltip.showStatus = false;
    const TeamMemberSkillTooltip::WorkReduction reduction = [](const TeamMember& m, OnsiteItemType type) {
        return TeamMember::workReduction ? TeamMember::workReduction(m, type) : 0.0f;
    };
    TeamMemberSkillTooltip::SetTooltipDescription(*member, infoTooltip.skills, reduction, skills);
    if (!skills) return;
    std::shared_ptr<engine::Texture2D> picture =
        professionIconName.empty() ? nullptr : engine::Resources::LoadTexture(iconsPath + professionIconName);
    professionSkillIcon->sprite =
        picture ? engine::Sprite::Create(picture, {0, 0, static_cast<float>(picture->width()),
                                                   static_cast<float>(picture->height())})
                : nullptr;
    drivingSkillValue->text = fmt::format("{:.0f}%", member->drivingSkill * 100);
    professionSkillValue->text = fmt::format("{:.0f}%", profession * 100);
}

bool TeamMemberHospital::IsFiltered(const std::shared_ptr<TeamMember>& member) const {
    if (!member) return true;
    if (IsSoldier(*member)) return FilterMode != ObjectType::ARMY;
    return FilterMode != ObjectType::NONE && FilterMode != member->type;
}

bool TeamMemberPandemic::IsFiltered(const std::shared_ptr<TeamMember>& member) const {
    if (!member) return true;
    return FilterMode != ObjectType::NONE && FilterMode != member->type;
}

void HospitalLists::RegisterTemplates() {
    UiTemplateDatabase& db = UiTemplateDatabase::Main();
    if (!db.Exists(TeamMemberInjuredLabel::kTemplate))
        db.Add(TeamMemberInjuredLabel::kTemplate, [] { return std::make_shared<TeamMemberInjuredLabel>(); });
}
