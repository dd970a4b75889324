#pragma once
// The compact mail row: subject, sender and, while its mail is opened, the
// body, with the importance mark and the sender's portrait. A click marks the
// mail seen and opens it (any other opened mail closes). Its highlight state
// follows the pointer and the opened mail.
#include <cstdint>
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "model/story/mail/MailGenerator.h"
#include "model/story/mail/MailInstance.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"
#include "ui/toolkit/pictures/PersonImage.h"
#include "ui/toolkit/looks/UiToggler.h"

class PersonDetails;
namespace engine {
class Sprite;
}

// A mail sender's generated portrait, loaded once.
std::shared_ptr<engine::Sprite> SenderPortrait(PersonDetails& sender);

enum class MailHedlineHighlightState : int32_t { NONE = 0, MOUSEOVER = 1, SELECTED = 2 };

class MailHeadlineLabel : public ClickableListElement<std::shared_ptr<MailInstance>> {
public:
    static constexpr const char* kTemplate = "MailHeadlineCompactLabel";
    static constexpr const char* HIGHLIGHT_STATE = "highlightState";
    static constexpr float kHeaderHeight = 40;
    static inline MailGenerator mailGenerator;

    MailHeadlineLabel();

    std::shared_ptr<MailInstance> mail;
    std::shared_ptr<engine::Text> subject, from, contentPreview;
    std::shared_ptr<engine::Image> spriteObject, PersonImage, background;
    // The sender's face over PersonImage, built from its parts.
    std::unique_ptr<PersonImageProxy> portrait;
    std::shared_ptr<UiCollapse> collapseCtrl;
    int32_t currentAnimationState = 0;  // MailHedlineHighlightState bits
    // The value of the "highlightState" parameter: 2 selected, 1 under the pointer, 0.
    int32_t highlightState = 0;

    void UpdateElementData(const std::shared_ptr<MailInstance>& m) override;
    float GetCustomSizeY() override { return layoutElement.preferredHeight; }
    void ButtonAction() override;
    void OnPointerEnter() { SetBit(MailHedlineHighlightState::MOUSEOVER, true); }
    void OnPointerExit() { SetBit(MailHedlineHighlightState::MOUSEOVER, false); }
    // The pointer's enter and exit, and the open section's height as the row's.
    void Tick(float deltaTime) override;
    std::shared_ptr<MailInstance> GetMail() const { return mail; }

private:
    void SetBit(MailHedlineHighlightState bit, bool on);
    bool hovered_ = false;
};

class MailHeadlineList : public ListView<std::shared_ptr<MailInstance>, MailHeadlineLabel> {
public:
    MailHeadlineList() { TemplateName = MailHeadlineLabel::kTemplate; }
    bool CanWaitTimeUpdateElement() const override { return false; }
    bool IsFiltered(const std::shared_ptr<MailInstance>& mail) const override { return !mail || mail->deleted; }
};
