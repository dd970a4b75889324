/*
 * Runs the compact mail row. UpdateElementData copies a mail into the widgets and opens or closes
 * the body to match the mail's isOpened, while Tick turns the collapse section's current height
 * into the row's own. Pointer and opened state are kept as bits in currentAnimationState, from
 * which SetBit picks the background colour. A click only reports the mail as seen; the row changes
 * when its data is next updated.
 */
#include "ui/management/mail/MailHeadlineLabel.h"

#include <algorithm>

#include "model/game/LevelDataHelper.h"
#include "model/people/PersonDetails.h"
#include "model/story/mail/MailData.h"
#include "ui/management/shops/RowWidgets.h"

namespace {
using RowWidgets::Place;
using RowWidgets::PlaceInert;
using RowWidgets::RowText;

constexpr float kRowWidth = 264;
constexpr float kFace = 32;
// The face spans x 10 to 42, so text starting at 46 clears it by 4.
constexpr float kTextLeft = kFace + 14;
// The header's colour by highlight state: at rest, under the pointer, opened.
constexpr engine::Color kHighlight[] = {
    {0.12f, 0.15f, 0.22f, 1}, {0.17f, 0.22f, 0.31f, 1}, {0.20f, 0.30f, 0.46f, 1}};
}  // namespace

std::shared_ptr<engine::Sprite> SenderPortrait(PersonDetails& sender) {
    // A valid handle means a load was already requested, so refreshing rows does not request it
    // again. The result can be null while there is no photo.
    if (!sender.photo && !sender.photoAsyncOperationHandle.IsValid()) sender.LoadPhotoReferences();
    return sender.photo;
}

MailHeadlineLabel::MailHeadlineLabel() : ClickableListElement(kTemplate) {
    SetTicks(true);
    SetSizeDelta({kRowWidth, kHeaderHeight});
    SetPreferredHeight(kHeaderHeight);
    background = PlaceInert<engine::Image>(*this, "Background", {kRowWidth, kHeaderHeight}, {0, 0});
    background->color = kHighlight[0];
    auto header = Place<engine::Button>(*this, "Header", {kRowWidth, kHeaderHeight}, {0, 0});
    // The button is fully transparent and lies over the background, which carries the highlight
    // colour.
    header->color = {0, 0, 0, 0};
    spriteObject = PlaceInert<engine::Image>(*header, "Important", {4, kHeaderHeight - 8}, {3, -4});
    spriteObject->color = {0.95f, 0.62f, 0.20f, 1};
    PersonImage = PlaceInert<engine::Image>(*header, "PersonImage", {kFace, kFace}, {10, -4});
    PersonImage->preserveAspect = true;
    portrait = std::make_unique<PersonImageProxy>(*PersonImage);
    subject = RowText(*header, "Subject", 11, {kRowWidth - kTextLeft - 6, 16}, {kTextLeft, -4});
    subject->SetWordWrap(false);
    subject->SetBold(true);
    from = RowText(*header, "From", 10, {kRowWidth - kTextLeft - 6, 14}, {kTextLeft, -21});
    from->SetWordWrap(false);
    collapseCtrl = Place<UiCollapse>(*this, "Content", {kRowWidth, 0}, {0, -kHeaderHeight}, false);
    collapseCtrl->mask = true;
    collapseCtrl->minHeight = 0;
    collapseCtrl->Init();
    contentPreview = RowText(*collapseCtrl, "Body", 10, {kRowWidth - 16, 0}, {8, -2});
    SetButton(header);
}

void MailHeadlineLabel::UpdateElementData(const std::shared_ptr<MailInstance>& m) {
    mail = m;
    // A null mail leaves the old texts in place, but mail is cleared, so a click does nothing.
    if (!m) return;
    subject->SetText(mailGenerator.GetMailSection(m->id, "title", m->subjectProperties, m->version));
    from->SetText(mailGenerator.GetMailSection(m->id, "from", m->fromProperties, m->version));
    contentPreview->SetText(mailGenerator.GetMailSection(m->id, "body", m->bodyProperties, m->version));
    spriteObject->SetActive(m->important);
    // The body is measured once its text is set. The section allows 4 more: the 2 above the text
    // and 2 below it.
    contentPreview->SetSizeDelta({contentPreview->sizeDelta.x, contentPreview->preferredHeight()});
    collapseCtrl->maxHeight = contentPreview->sizeDelta.y + 4;
    // The section is touched only when it disagrees with the mail, so repeated updates leave an
    // open row open.
    if (!m->isOpened && collapseCtrl->IsExpanded()) collapseCtrl->Collapse();
    else if (m->isOpened && !collapseCtrl->IsExpanded()) collapseCtrl->Expand();
    std::shared_ptr<PersonDetails> sender = m->mailData ? m->mailData->sender : nullptr;
    PersonImage->SetActive(sender != nullptr);
    if (sender) {
        PersonImage->SetSprite(SenderPortrait(*sender));
        portrait->InitChosenParts(sender);
    }
    SetBit(MailHedlineHighlightState::SELECTED, m->isOpened);
}

void MailHeadlineLabel::ButtonAction() {
    if (mail) LevelDataHelper::SetMailSeen(mail);
}

void MailHeadlineLabel::SetBit(MailHedlineHighlightState bit, bool on) {
    const auto b = static_cast<int32_t>(bit);
    // With the pointer over an opened mail the state is 1 | 2 = 3; when the pointer leaves, 3 & ~1
    // = 2 and the row still shows as selected.
    currentAnimationState = on ? currentAnimationState | b : currentAnimationState & ~b;
    const auto selected = static_cast<int32_t>(MailHedlineHighlightState::SELECTED);
    const auto mouseOver = static_cast<int32_t>(MailHedlineHighlightState::MOUSEOVER);
    highlightState = currentAnimationState & selected ? 2 : currentAnimationState & mouseOver ? 1 : 0;
    background->color = kHighlight[highlightState];
}

void MailHeadlineLabel::Tick(float deltaTime) {
    ClickableListElement::Tick(deltaTime);
    // Enter and exit fire only when the pointer state changes, not on each tick.
    if (const bool inside = button && button->isPointerInside(); inside != hovered_) {
        hovered_ = inside;
        inside ? OnPointerEnter() : OnPointerExit();
    }
    // A negative preferred height counts as closed. The row's height is read back from
    // layoutElement below, so SetPreferredHeight has to come first.
    const float open = std::max(0.0f, collapseCtrl->layoutElement.preferredHeight);
    collapseCtrl->SetSizeDelta({collapseCtrl->sizeDelta.x, open});
    SetPreferredHeight(kHeaderHeight + open);
    SetSizeDelta({sizeDelta.x, layoutElement.preferredHeight});
    background->SetSizeDelta({background->sizeDelta.x, layoutElement.preferredHeight});
}
