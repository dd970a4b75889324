#pragma once
// The mail tab of the management screen: the game's mailbox (newest first)
// as rows that open and close. A click on a row marks its mail seen and opens
// it (or closes it when open); the open tip mail offers the next tip; a mail
// with reply options offers them as buttons; the delete button deletes the
// mail, as does sliding its header onto the row's trash strip (it stays in
// the mailbox, flagged). Two tabs show the unread or the
// read mails.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/updates/SceneSingleton.h"
#include "model/story/mail/MailGenerator.h"
#include "model/story/mail/MailInstance.h"
#include "ui/management/mail/Attachment.h"
#include "ui/management/mail/MailHeadlineLabel.h"
#include "ui/toolkit/input/DeleteLabel.h"
#include "ui/toolkit/input/MoveLeftRight.h"
#include "ui/toolkit/input/ClickableListElement.h"
#include "ui/toolkit/lists/ListView.h"
#include "ui/toolkit/looks/UiToggler.h"

enum class InfoType : int32_t;
class MailType;
class MailOption;

enum class MailFilter : int32_t { ALL = 0, READ = 1, UNREAD = 2 };

class MailLabel : public ClickableListElement<std::shared_ptr<MailInstance>>, public IDelete {
public:
    static constexpr const char* kTemplate = "MailHeadlineLabel";
    static constexpr const char* kTipMailId = "mail_tipMobile";
    static constexpr float kHeaderHeight = 58;
    static constexpr float buttonHeight = 35;
    static constexpr float spacingButton = 5;
    static constexpr float OBJECTS_SPACING = 5;
    static constexpr float ATTACHMENT_SPACING = 5;
    static constexpr const char* kUnknownIcon = "unknown_icon";
    static constexpr engine::Color UNREAD_IMPORTANT_COLOR{1, 1, 1, 1};
    static constexpr engine::Color READ_IMPORTANT_COLOR{1, 1, 1, 0.25f};
    static inline MailGenerator mailGenerator;

    MailLabel();

    std::shared_ptr<MailInstance> mail;
    std::shared_ptr<engine::Text> subject, from, contentPreview, dutyDayTxt, monthTxt;
    std::shared_ptr<engine::Image> spriteObject, mailBackground;
    // The sender's portrait, or the mail's icon on the icon background.
    std::shared_ptr<engine::Image> PersonImage, personIcon;
    // The sender's face from its parts (photo, headgear, mask) on the portrait.
    std::unique_ptr<PersonImageProxy> portrait;
    // The open mail's pictures, stacked from the top; its preferred height
    // is theirs with the spacing between.
    std::shared_ptr<engine::Widget> attachmentElement;
    std::vector<std::shared_ptr<Attachment>> attachments;
    std::shared_ptr<UiCollapse> collapseCtrl;
    std::shared_ptr<engine::Button> deleteBtn, nextTipButton;
    std::shared_ptr<engine::Widget> nextTipGO, answersPanel;
    std::array<std::shared_ptr<engine::Button>, 3> answerButtons;
    std::unique_ptr<MoveLeftRight> moveLeftRight;
    // The header swiped onto the trash strip deletes the mail.
    std::unique_ptr<DeleteLabel> deleteLabel;

    void UpdateElementData(const std::shared_ptr<MailInstance>& m) override;
    void OnSetupElementData() override;
    void OnDespawnElementData() override;
    float GetCustomSizeY() override { return layoutElement.preferredHeight; }
    // A click on the row: only this mail stays open, and it is seen.
    void ButtonAction() override;
    void SendNextTip();
    void DeleteMail();
    void Delete() override { DeleteMail(); }
    void SelectOption1() { SelectOption(1); }
    void SelectOption2() { SelectOption(2); }
    void SelectOption3() { SelectOption(3); }
    // Shows option n's button, labelled with the type's option text.
    void AddOption(int n, engine::Button& button, const MailType& type);
    // The answer area's height: 35 a button and 5 between, for a mail not yet
    // answered; an answered mail keeps its area.
    void CalculateAnswersLayoutElementPreferredHeight();
    float AnswersHeight() const { return answersHeight_; }
    // Opens a closed opened mail, closes an open one and every mail that is
    // not the opened one.
    void CheckIfOpened(const MailInstance& m);
    // The open section's height: the body, then the answers and the next-tip
    // button while they show.
    float GetMaxHeight();
    // The MAIL tab opened: closed at once.
    void CollapseMail(InfoType type);
    // Makes the views of m's attachments in the attachment area.
    void SpawnAttachmnents(const MailInstance& m);
    // Deactivates every attachment view; the area takes no height.
    void HideAllAttachments();
    // The portrait or icon the mail shows.
    void SetPortrait(const MailInstance& m);
    // The section's height as the row's, every frame.
    void Tick(float deltaTime) override;

private:
    void SelectOption(int option);
    void ExecOption(const MailOption& option);
    void ReturnAttachments();
    std::shared_ptr<MailType> type_;
    float answersHeight_ = 0;
    engine::Subscription infoToggled_;
};

class MailPanel : public SceneSingleton<MailPanel>, public ListView<std::shared_ptr<MailInstance>, MailLabel> {
public:
    MailPanel() { TemplateName = MailLabel::kTemplate; }
    std::unique_ptr<UiToggler> allToggle, unreadToggle, readToggle;
    // Under the all tab: every mail not deleted as a compact headline.
    MailHeadlineList headlines;
    UiToggleGroup tabs;
    MailFilter filter = MailFilter::UNREAD;

    bool CanWaitTimeUpdateElement() const override { return false; }
    // Deleted mails always; unseen ones under READ, seen ones otherwise.
    bool IsFiltered(const std::shared_ptr<MailInstance>& mail) const override;

    void Awake() override;
    void OnDestroy() override;
    // The tab opened: the game's mails anew, then the filter.
    void OnEnable() override;
    // The filter of the tab shown; a change closes every row at once.
    void UpdateToggleState();
    void CollapseImmediatelyAllMails();
    // The game's mailbox, when a game is loaded.
    void FillFromGame();
    std::vector<MailLabel*> Rows() const;
    std::vector<MailHeadlineLabel*> HeadlineRows() const;
    // What the tab shows, for scripts.
    std::string Describe() const;
    // The compact headlines: shown, rows, those shown, with a portrait, the
    // opened one and the shown mails' ids in list order.
    std::string DescribeHeadlines() const;
    // The open row's mail, its pictures (width x height), the attachment
    // area's height, the body's inline pictures and what its portrait shows.
    std::string DescribeOpen() const;

    static MailPanel* Build(engine::GameObject& host, engine::Widget& frame);

private:
    std::vector<engine::Subscription> subscriptions_;
};
