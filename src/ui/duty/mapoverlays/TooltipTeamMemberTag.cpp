/*
 * Fills one crew row from a team member and builds the widget tree that such rows consist of. A
 * member with an appearance gets photo, face parts and full name; one without gets the picture of
 * its kind and its occupation. The gear slot is decided last and separately. UpdateElementData
 * uses the child widgets without checking them, so a row has to come from BuildTemplate.
 */
#include "ui/duty/mapoverlays/TooltipTeamMemberTag.h"

#include "model/catalogue/EquipmentType.h"
#include "model/catalogue/GameContent.h"
#include "model/people/PersonDetails.h"
#include "ui/duty/root/DutyWidgets.h"
#include "ui/duty/unitpanels/UnitLook.h"

TooltipTeamMemberTag::TooltipTeamMemberTag() : ListElement<std::shared_ptr<TeamMember>>("TooltipTeamMemberTag") {}

void TooltipTeamMemberTag::UpdateElementData(const std::shared_ptr<TeamMember>& member) {
    if (!member) return;
    if (member->appearance) {
        PersonDetails& look = *member->appearance;
        // Starts a load only when there is neither a photo nor a valid handle, so refreshing the
        // row during a load doesn't begin another.
        if (!look.photo && !look.photoAsyncOperationHandle.IsValid()) look.LoadPhotoReferences();
        // Read after the load call: a photo that is already there is used at once, otherwise the
        // packaged sprite fills the place.
        PhotoProxy->SetSprite(look.photo ? look.photo : PackagedUnitColors().GetSpriteForTeamMember(member.get()));
        // Showing a face neither draws a mask nor records headgear.
        PersonImage->InitChosenParts(member->appearance);
        PersonImage->ToggleImage(true);
        memberName->SetText(look.FullName());
    } else {
        // A dog or a robot: its kind's picture, no face over it.
        PhotoProxy->SetSprite(PackagedUnitColors().GetSpriteForTeamMember(member.get()));
        // Needed when the same row showed a person before, whose face would otherwise remain over
        // the picture.
        PersonImage->ToggleImage(false);
        memberName->SetText(member->OccupationName());
    }
    if (!member->canUseGear) {
        gearGO->SetActive(false);
        return;
    }
    if (!member->equippedGear) return;
    const GearType* type = GameContent::instance().GetGearTypeById(member->equippedGear->ofTypeId);
    gearIcon->SetSprite(type ? GameContent::instance().GetSprite(*type) : nullptr);
    // An unknown gear type or one without a picture hides the slot instead of leaving an empty
    // frame.
    gearGO->SetActive(gearIcon->sprite != nullptr);
    gearIcon->SetActive(gearIcon->sprite != nullptr);
}

std::shared_ptr<engine::Widget> TooltipTeamMemberTag::BuildTemplate() {
    using DutyWidgets::Put;
    auto tag = std::make_shared<TooltipTeamMemberTag>();
    // Stretches over the parent's full width at its top; the width of 0 in the size is a
    // difference to the parent, not the row's width.
    tag->SetAnchors({0, 1}, {1, 1});
    tag->SetPivot({0, 1});
    tag->SetSizeDelta({0, kHeight});
    tag->PhotoProxy = Put<engine::Image>(*tag, "Photo", 0, 2, 24, 24);
    tag->PhotoProxy->preserveAspect = true;
    tag->PhotoProxy->raycastTarget = false;
    // The proxy is built on the photo image itself, so PhotoProxy must be created first.
    tag->PersonImage = std::make_unique<PersonImageProxy>(*tag->PhotoProxy);
    tag->memberName = DutyWidgets::Label(*tag, "Name", 30, 0, 160, kHeight, 12, engine::TextAnchor::MiddleLeft);
    tag->gearGO = tag->AddChild<engine::Widget>("Gear");
    // Anchor and pivot both sit at the middle of the right edge, so the 20-high slot leaves 4
    // above and below in a row of 28.
    tag->gearGO->SetAnchors({1, 0.5f}, {1, 0.5f});
    tag->gearGO->SetPivot({1, 0.5f});
    tag->gearGO->SetSizeDelta({20, 20});
    tag->gearIcon = tag->gearGO->AddChild<engine::Image>("Icon");
    tag->gearIcon->Stretch(0, 0, 0, 0);
    tag->gearIcon->preserveAspect = true;
    tag->gearIcon->raycastTarget = false;
    tag->gearGO->SetActive(false);
    return tag;
}
