/*
 * Runs the mail screen: full rows for read or unread mails, and compact headlines for the all tab.
 * Mail updates and the opening of the mail view feed the same mails to both lists, and the chosen
 * tab decides which list is visible. Each full row rebuilds itself from its mail in
 * UpdateElementData, opens or closes its section in CheckIfOpened, and follows that section's
 * height in Tick. Deleting and answering change the shared MailInstance itself. The Describe
 * methods report the visible state as text.
 */
#include "ui/management/mail/MailPanel.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "foundation/assets/AssetLibrary.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/duty/DutyDateUtil.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/PersonDetails.h"
#include "model/story/mail/MailData.h"
#include "model/story/mail/MailType.h"
#include "model/story/StoryServices.h"
#include "ui/management/controller/ManagementController.h"
#include "ui/management/mail/FilterTabs.h"
#include "ui/management/shops/RowWidgets.h"

namespace {
using RowWidgets::Place;
using RowWidgets::PlaceInert;
using RowWidgets::RowText;

constexpr float kRowWidth = 264;
constexpr float kFace = 40;
constexpr float kTabWidth = 90;
// The face spans x 12 to 52, so the text column at 58 clears it by 6.
constexpr float kTextLeft = kFace + 18;
constexpr engine::Color kRowColor{0.13f, 0.17f, 0.25f, 1};
constexpr engine::Color kButtonColor{0.16f, 0.22f, 0.32f, 1};

std::string Text(const std::string& key) { return GameStateServices::Text(key); }

std::shared_ptr<engine::Button> SmallButton(engine::Widget& parent, const char* name, engine::Vector2 size,
                                            engine::Vector2 position, const std::string& caption) {
    auto button = Place<engine::Button>(parent, name, size, position);
    button->color = kButtonColor;
    // The caption child has to be named "Text": SetCaption looks it up by that name and does
    // nothing when it is not found.
    auto text = button->AddChild<engine::Text>("Text");
    text->Stretch(2, 0, 2, 0);
    text->SetFontSize(11);
    text->color = RowWidgets::kTextColor;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    text->SetText(caption);
    return button;
}

void SetCaption(engine::Button& button, const std::string& caption) {
    if (auto* text = dynamic_cast<engine::Text*>(button.Find("Text"))) text->SetText(caption);
}

// Any n other than 1 or 2 yields option3, so callers keep n between 1 and 3. The result is null
// when the type has no such reply.
std::shared_ptr<MailOption> OptionOf(const MailType& type, int n) {
    return n == 1 ? type.option1 : n == 2 ? type.option2 : type.option3;
}
}  // namespace

// --- the row ---------------------------------------------------------------------------------------

MailLabel::MailLabel() : ClickableListElement("MailHeadlineLabel") {
    SetTicks(true);
    SetSizeDelta({kRowWidth, kHeaderHeight});
    SetPreferredHeight(kHeaderHeight);
    mailBackground = PlaceInert<engine::Image>(*this, "MailBackground", {kRowWidth, kHeaderHeight}, {0, 0});
    mailBackground->color = kRowColor;
    // The header is the row's button; the delete button sits on it.
    auto header = Place<engine::Button>(*this, "Header", {kRowWidth, kHeaderHeight}, {0, 0});
    header->color = {0, 0, 0, 0};
    spriteObject = PlaceInert<engine::Image>(*header, "Important", {4, kHeaderHeight - 8}, {3, -4});
    spriteObject->color = {0.95f, 0.62f, 0.20f, 1};
    PersonImage = PlaceInert<engine::Image>(*header, "PersonImage", {kFace, kFace}, {12, -8});
    PersonImage->preserveAspect = true;
    personIcon = PlaceInert<engine::Image>(*PersonImage, "Icon", {kFace - 8, kFace - 8}, {4, -4});
    portrait = std::make_unique<PersonImageProxy>(*PersonImage);
    personIcon->preserveAspect = true;
    // This gives 264 - 58 - 32 = 174, so the text ends at 232, just short of the delete button at
    // 236.
    const float textWidth = kRowWidth - kTextLeft - 32;
    subject = RowText(*header, "Subject", 12, {textWidth, 18}, {kTextLeft, -4});
    subject->SetWordWrap(false);
    subject->SetBold(true);
    from = RowText(*header, "From", 11, {textWidth, 16}, {kTextLeft, -22});
    from->SetWordWrap(false);
    dutyDayTxt = RowText(*header, "DutyDay", 10, {60, 14}, {kTextLeft, -40});
    monthTxt = RowText(*header, "Month", 10, {90, 14}, {kTextLeft + 60, -40});
    deleteBtn = SmallButton(*header, "DeleteButton", {24, 22}, {kRowWidth - 28, -4}, "X");
    // The section that opens: the body, the answers and the next-tip button.
    collapseCtrl = Place<UiCollapse>(*this, "Content", {kRowWidth, 0}, {0, -kHeaderHeight}, false);
    collapseCtrl->mask = true;
    collapseCtrl->minHeight = 0;
    collapseCtrl->Init();
    contentPreview = RowText(*collapseCtrl, "Body", 11, {kRowWidth - 16, 0}, {8, -4});
    // Bodies may place vehicle and equipment pictures inline.
    contentPreview->SetSpriteAsset(AssetLibrary::Main().mailSprites);
    attachmentElement = PlaceInert<engine::Widget>(*collapseCtrl, "Attachments", {kRowWidth - 16, 0}, {8, 0});
    // The area starts at height 0 because SpawnAttachmnents adds to whatever height it finds here.
    attachmentElement->SetPreferredHeight(0);
    attachmentElement->SetActive(false);
    answersPanel = PlaceInert<engine::Widget>(*collapseCtrl, "Answers", {kRowWidth - 16, 0}, {8, 0});
    // Three buttons are made once per row and stay hidden; UpdateElementData shows the ones the
    // mail's type offers. Button i sits i times (buttonHeight + spacingButton) below the panel's
    // top.
    for (std::size_t i = 0; i < answerButtons.size(); ++i) {
        const std::string name = "Option" + std::to_string(i + 1);
        answerButtons[i] = SmallButton(*answersPanel, name.c_str(), {kRowWidth - 16, buttonHeight},
                                       {0, -(buttonHeight + spacingButton) * static_cast<float>(i)}, "");
        answerButtons[i]->SetActive(false);
    }
    // The clicks capture this row, not a mail, so a recycled row acts on whichever mail it holds
    // when clicked.
    ButtonAssignment::Assign(*answerButtons[0], [this] { SelectOption1(); }, ClickType::NORMAL);
    ButtonAssignment::Assign(*answerButtons[1], [this] { SelectOption2(); }, ClickType::NORMAL);
    ButtonAssignment::Assign(*answerButtons[2], [this] { SelectOption3(); }, ClickType::NORMAL);
    nextTipGO = PlaceInert<engine::Widget>(*collapseCtrl, "NextTip", {kRowWidth - 16, buttonHeight}, {8, 0});
    nextTipButton = SmallButton(*nextTipGO, "NextTipButton", {140, buttonHeight - 6}, {0, 0},
                                Text("text.descriptions.NextTip"));
    nextTipGO->SetActive(false);
    ButtonAssignment::Assign(*nextTipButton, [this] { SendNextTip(); }, ClickType::NORMAL);
    ButtonAssignment::Assign(*deleteBtn, [this] { DeleteMail(); }, ClickType::NORMAL);
    // The header is registered before the delete gesture is wired, as that wiring takes its
    // pointers from button.
    SetButton(header);
    moveLeftRight = std::make_unique<MoveLeftRight>();
    moveLeftRight->rectTrash = RowWidgets::TrashStrip(*this);
    moveLeftRight->toMove = deleteBtn;
    // DeleteLabel gets raw pointers to the button, the mover and the trash strip. The row holds
    // their owners, so replacing one of them means setting these pointers again.
    deleteLabel = std::make_unique<DeleteLabel>();
    deleteLabel->toMoveee = button.get();
    deleteLabel->button = button.get();
    deleteLabel->moveLeftRight = moveLeftRight.get();
    deleteLabel->rectTrash = moveLeftRight->rectTrash.get();
    deleteLabel->MyInit(*this, *this);
}

void MailLabel::OnSetupElementData() {
    // The callback captures this row, so the subscription lasts only from setup until
    // OnDespawnElementData resets it.
    infoToggled_ = ManagementController::InfoToggled.Subscribe([this](InfoType type) { CollapseMail(type); });
}

void MailLabel::OnDespawnElementData() {
    moveLeftRight->OnDisable();
    deleteLabel->OnDisable();
    infoToggled_ = {};
    // The pictures belong to the mail shown so far. They are handed back here because
    // CheckIfOpened spawns pictures only into an empty list, so leftovers would appear under the
    // next mail.
    ReturnAttachments();
}

void MailLabel::ReturnAttachments() {
    for (auto& view : attachments) UiTemplateDatabase::Despawn(view.get());
    attachments.clear();
    // The list is already empty at this point, so this call only brings the area's height back to
    // 0 for the next spawn.
    HideAllAttachments();
    attachmentElement->SetActive(false);
}

void MailLabel::HideAllAttachments() {
    for (auto& view : attachments) view->SetActive(false);
    // Both heights are reset: GetMaxHeight reads the preferred one, while the size delta is the
    // area's real extent.
    attachmentElement->SetPreferredHeight(0);
    attachmentElement->SetSizeDelta({attachmentElement->sizeDelta.x, 0});
}

void MailLabel::SpawnAttachmnents(const MailInstance& m) {
    if (m.attachments.empty()) {
        attachmentElement->SetActive(false);
        return;
    }
    attachmentElement->SetActive(true);
    // The total starts from the area's present height, which the constructor and
    // HideAllAttachments leave at 0.
    float height = std::max(0.0f, attachmentElement->layoutElement.preferredHeight);
    for (const auto& attachment : m.attachments) {
        if (!attachment) continue;
        auto view = std::dynamic_pointer_cast<Attachment>(UiTemplateDatabase::Main().Spawn(Attachment::kTemplate));
        if (!view) continue;
        attachmentElement->Attach(view);
        view->SetAnchoredPosition({0, 0});
        view->SetActive(true);
        // Init sets the view's height from the picture, so it has to run before that height is
        // added to the total.
        view->Init(attachment->id);
        // Spacing goes between pictures only. Heights of 310 and 200 give 310 + ATTACHMENT_SPACING
        // + 200, with nothing before the first or after the last.
        if (!attachments.empty()) height += ATTACHMENT_SPACING;
        height += view->sizeDelta.y;
        attachments.push_back(view);
    }
    attachmentElement->SetPreferredHeight(height);
    attachmentElement->SetSizeDelta({attachmentElement->sizeDelta.x, height});
    // From the top down, ATTACHMENT_SPACING apart; the area's centre is its
    // half height below its top.
    for (std::size_t i = 0; i < attachments.size(); ++i) {
        Attachment& view = *attachments[i];
        // Views are placed by their centres. For heights 310 and 200 with spacing s the area is
        // 510 + s high, so the first centre is at 255 + s/2 - 155 = 100 + s/2. The second is 155 +
        // s + 100 lower, at -155 - s/2, and its bottom edge meets the area's.
        const float half = view.sizeDelta.y / 2;
        view.SetAnchoredPosition({view.anchoredPosition.x, i == 0 ? height / 2 - half
                                         : attachments[i - 1]->anchoredPosition.y - attachments[i - 1]->sizeDelta.y / 2 -
                                               ATTACHMENT_SPACING - half});
    }
}

void MailLabel::SetPortrait(const MailInstance& m) {
    PersonImage->SetActive(true);
    const MailIconLibrary& icons = AssetLibrary::Main().mailIconLibrary;
    // The type's own icon wins over the sender's face, the face is used when there is no such
    // icon, and the unknown icon stands in when there is neither. A null type_ simply means no
    // type icon.
    std::shared_ptr<engine::Sprite> icon = type_ && !type_->iconId.empty() ? icons.GetMailIconById(type_->iconId) : nullptr;
    std::shared_ptr<PersonDetails> sender = m.mailData ? m.mailData->sender : nullptr;
    if (!sender && !icon) icon = icons.GetMailIconById(kUnknownIcon);
    // An icon is drawn on the library's background picture; a sender without an icon fills the
    // frame with the portrait and its face layers instead.
    const bool onBackground = !sender || icon;
    PersonImage->SetSprite(onBackground ? icons.GetBackground() : SenderPortrait(*sender));
    personIcon->SetActive(onBackground);
    if (!onBackground) portrait->InitChosenParts(sender);
    portrait->ToggleImage(!onBackground);
    personIcon->SetSprite(onBackground ? icon : nullptr);
    // Named after its picture, so a script can find a mail by its icon.
    personIcon->name = personIcon->sprite ? personIcon->sprite->name : std::string("Icon");
}

void MailLabel::UpdateElementData(const std::shared_ptr<MailInstance>& m) {
    mail = m;
    // With no mail the widgets keep their old content. The row's actions check mail themselves, so
    // clicks are harmless then.
    if (!m) return;
    if (m->deleted) {
        // A deleted mail stops here: any running slide is cancelled and the row hidden, without
        // refreshing its texts or section.
        deleteLabel->CancelSlide();
        SetActive(false);
        return;
    }
    deleteLabel->SetStartPositionLocal();
    subject->SetText(mailGenerator.GetMailSection(m->id, "title", m->subjectProperties, m->version));
    from->SetText(mailGenerator.GetMailSection(m->id, "from", m->fromProperties, m->version));
    contentPreview->SetText(mailGenerator.GetMailSection(m->id, "body", m->bodyProperties, m->version));
    dutyDayTxt->SetText(LEManager::GetFormat("text.descriptions.dutyNumber", std::to_string(m->dutyNr)));
    monthTxt->SetText(DutyDateUtil::FormatMonthLong(m->monthNr));
    spriteObject->SetActive(m->important);
    // Only the alpha of the two colours is used; the mark keeps the orange set in the constructor.
    spriteObject->alpha = m->seen ? READ_IMPORTANT_COLOR.a : UNREAD_IMPORTANT_COLOR.a;
    engine::Color background = kRowColor;
    // A seen mail keeps the row colour but fades its background to a fifth of full opacity.
    if (m->seen) background.a = 0.2f;
    mailBackground->color = background;
    // Rows are recycled and share one template name; the background under the
    // header tells which mail a row holds, so a script can aim at one mail.
    mailBackground->name = "MailBackground " + m->id;
    // The type is looked up before the portrait, the answers and their height, since all three
    // read type_. It may be null, in which case no answers are offered.
    type_ = StoryServices().GetMailOfType(m->id);
    SetPortrait(*m);
    // The replies a type offers, for a mail not answered yet.
    for (int n = 1; n <= 3; ++n) {
        engine::Button& button = *answerButtons[static_cast<std::size_t>(n - 1)];
        if (type_ && m->usedOption == 0 && OptionOf(*type_, n))
            AddOption(n, button, *type_);
        else
            button.SetActive(false);
    }
    // The answers' height has to be known before CheckIfOpened, whose GetMaxHeight call stacks the
    // parts with it.
    CalculateAnswersLayoutElementPreferredHeight();
    CheckIfOpened(*m);
}

void MailLabel::AddOption(int n, engine::Button& button, const MailType& type) {
    button.SetActive(true);
    SetCaption(button, LEManager::Get(fmt::format("{0}.{1}.option{2}", "mailTypes", type.id, n)));
}

void MailLabel::CalculateAnswersLayoutElementPreferredHeight() {
    // An answered mail leaves answersHeight_ untouched; GetMaxHeight tests usedOption itself and
    // gives the answers no room.
    if (!mail || !type_ || mail->usedOption != 0) return;
    int options = 0;
    for (int n = 1; n <= 3; ++n) options += OptionOf(*type_, n) ? 1 : 0;
    // Three options need 3 * buttonHeight + 2 * spacingButton, one needs just buttonHeight. Zero
    // is handled apart, as the formula would then give a negative spacing.
    answersHeight_ = options == 0 ? 0 : buttonHeight * static_cast<float>(options) +
                                            spacingButton * static_cast<float>(options - 1);
}

void MailLabel::CheckIfOpened(const MailInstance& m) {
    // This acts as a toggle: updating the row while its opened mail is already expanded closes the
    // section, and a further update with isOpened still set expands it again.
    if (m.isOpened && collapseCtrl->IsExpanded()) {
        nextTipGO->SetActive(false);
        collapseCtrl->Collapse();
    } else if (m.isOpened) {
        collapseCtrl->SetActive(true);
        // Pictures are read on the first opening only. Closing keeps them, so reopening the same
        // row costs no file access until ReturnAttachments gives them back.
        if (!m.attachments.empty() && attachments.empty()) SpawnAttachmnents(m);
        nextTipGO->SetActive(m.id == kTipMailId && !LevelDataHelper::AllTipsSend());
        collapseCtrl->Expand();
    } else {
        nextTipGO->SetActive(false);
        if (collapseCtrl->IsExpanded()) collapseCtrl->Collapse();
    }
    // The limit is measured last, because GetMaxHeight counts only the parts left active by the
    // branches above.
    collapseCtrl->maxHeight = GetMaxHeight();
}

float MailLabel::GetMaxHeight() {
    collapseCtrl->ExpandedOnce = true;
    // The body is laid out at its own width; the parts below follow it.
    contentPreview->SetSizeDelta({contentPreview->sizeDelta.x, contentPreview->preferredHeight()});
    // height is the running distance from the section's top to the next free place. Each part is
    // positioned at -height, since y grows upwards, and a visible part then adds its own height
    // and OBJECTS_SPACING. Reordering the parts means moving each one's positioning together with
    // its addition.
    float height = 4 + contentPreview->sizeDelta.y + OBJECTS_SPACING;
    attachmentElement->SetAnchoredPosition({attachmentElement->anchoredPosition.x, -height});
    if (attachmentElement->activeSelf()) height += attachmentElement->layoutElement.preferredHeight + OBJECTS_SPACING;
    // The answers vanish once usedOption is set, and the next-tip button below them moves up by
    // their height and one spacing.
    const bool answers = answersHeight_ > 0 && mail && mail->usedOption == 0;
    answersPanel->SetActive(answers);
    answersPanel->SetSizeDelta({answersPanel->sizeDelta.x, answersHeight_});
    answersPanel->SetAnchoredPosition({answersPanel->anchoredPosition.x, -height});
    if (answers) height += answersHeight_ + OBJECTS_SPACING;
    nextTipGO->SetAnchoredPosition({nextTipGO->anchoredPosition.x, -height});
    if (nextTipGO->activeSelf()) height += buttonHeight + OBJECTS_SPACING;
    return height;
}

void MailLabel::CollapseMail(InfoType type) {
    // Other info views leave the row alone. The section closes without animation, so the mail view
    // does not appear with an old mail still folding up.
    if (type == InfoType::MAIL) {
        collapseCtrl->CollapseImmediately();
        nextTipGO->SetActive(false);
    }
}

void MailLabel::Tick(float deltaTime) {
    ClickableListElement::Tick(deltaTime);
    // The slide and delete gestures are advanced by hand from here, so they stand still whenever
    // the row does not tick.
    moveLeftRight->Step();
    deleteLabel->Step();
    // The collapse section animates only its preferred height; these lines carry it over to the
    // section, the row and the background each tick, which is what makes the rows below move
    // along.
    const float open = std::max(0.0f, collapseCtrl->layoutElement.preferredHeight);
    collapseCtrl->SetSizeDelta({collapseCtrl->sizeDelta.x, open});
    SetPreferredHeight(kHeaderHeight + open);
    SetSizeDelta({sizeDelta.x, layoutElement.preferredHeight});
    mailBackground->SetSizeDelta({mailBackground->sizeDelta.x, layoutElement.preferredHeight});
}

void MailLabel::ButtonAction() {
    // The section is not opened here. That happens when UpdateElementData next runs and finds
    // isOpened set on the mail.
    if (mail) LevelDataHelper::SetMailSeen(mail);
}

void MailLabel::SendNextTip() { LevelDataHelper::SendNewTip(); }

void MailLabel::DeleteMail() {
    if (!mail) return;
    // The mail is only flagged, not removed. Both lists filter on the flag, so it has to be set
    // before LevelDataHelper is told.
    mail->deleted = true;
    engine::Log::Info("Mail deleted " + mail->id);
    LevelDataHelper::MailDeleted();
}

void MailLabel::SelectOption(int option) {
    if (!mail || !type_) return;
    std::shared_ptr<MailOption> chosen = OptionOf(*type_, option);
    // The choice is stored before ExecOption runs, because the height measured there drops the
    // answers only when usedOption is no longer 0.
    mail->usedOption = option;
    engine::Log::Info(fmt::format("Mail answered {} with option {}", mail->id, option));
    if (chosen) ExecOption(*chosen);
}

void MailLabel::ExecOption(const MailOption& option) {
    CalculateAnswersLayoutElementPreferredHeight();
    collapseCtrl->maxHeight = GetMaxHeight();
    // The section takes its new height straight away; raising or lowering maxHeight alone would
    // change just the limit. The mail's action comes after the layout, and an empty actionOnSend
    // sends nothing.
    collapseCtrl->SetPerferredHeight(collapseCtrl->maxHeight);
    if (!option.actionOnSend.empty()) mailGenerator.ExecActionOnSend(mail, option);
}

// --- the panel -------------------------------------------------------------------------------------

bool MailPanel::IsFiltered(const std::shared_ptr<MailInstance>& mail) const {
    if (!mail || mail->deleted) return true;
    // True means hidden. The read filter hides unseen mails, and any other filter hides seen ones,
    // so a mail leaves the unread list once it is seen and the filter is applied again.
    if (filter == MailFilter::READ) return !mail->seen;
    return mail->seen;
}

void MailPanel::Awake() {
    SceneSingleton<MailPanel>::Awake();
    // Both lists receive the same mails on each update, even the hidden one, so switching tabs
    // needs no refill.
    subscriptions_.push_back(LevelDataHelper::MailsUpdated.Subscribe(
        [this](const std::vector<std::shared_ptr<MailInstance>>& mails) {
            UpdateList(mails);
            headlines.UpdateList(mails);
        }));
    subscriptions_.push_back(ManagementController::InfoToggled.Subscribe([this](InfoType type) {
        if (type == InfoType::MAIL) OnEnable();
    }));
}

void MailPanel::OnDestroy() {
    // The callbacks capture this panel, so they are dropped before the base class finishes its
    // teardown.
    subscriptions_.clear();
    SceneSingleton<MailPanel>::OnDestroy();
}

void MailPanel::FillFromGame() {
    if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData()) {
        UpdateList(game->mails);
        headlines.UpdateList(game->mails);
    }
}

void MailPanel::OnEnable() {
    // Without a loaded game neither the lists nor the tab state is touched.
    if (!LevelDataHelper::GetLevelData()) return;
    FillFromGame();
    UpdateToggleState();
}

void MailPanel::UpdateToggleState() {
    // The all tab also yields UNREAD here, so the hidden full list keeps a valid filter and going
    // from All to Unread changes nothing in it.
    const MailFilter next = unreadToggle && unreadToggle->IsToggled() ? MailFilter::UNREAD
                            : readToggle && readToggle->IsToggled()   ? MailFilter::READ
                                                                      : MailFilter::UNREAD;
    // Open sections are closed before the filter changes, while the rows still hold the mails of
    // the old one. Without a change of filter an open mail stays open.
    if (next != filter) CollapseImmediatelyAllMails();
    filter = next;
    UpdateFilters();
    // The all tab swaps the list for the compact headlines of every mail.
    const bool compact = allToggle && allToggle->IsToggled();
    if (auto list = listObject.lock()) list->SetActive(!compact);
    if (auto list = headlines.listObject.lock()) list->SetActive(compact);
    headlines.UpdateFilters();
}

void MailPanel::CollapseImmediatelyAllMails() {
    for (MailLabel* row : Rows()) row->collapseCtrl->CollapseImmediately();
}

// Collects the rows from the content widget's children, leaving out those that hold no mail.
// Hidden rows are included, so callers test activeSelf, and the raw pointers are good only while
// the widgets live.
std::vector<MailLabel*> MailPanel::Rows() const {
    std::vector<MailLabel*> rows;
    if (auto root = ContentRoot.lock())
        for (int i = 0; i < root->childCount(); ++i)
            if (auto* row = dynamic_cast<MailLabel*>(root->GetChild(i)); row && row->mail) rows.push_back(row);
    return rows;
}

std::vector<MailHeadlineLabel*> MailPanel::HeadlineRows() const {
    std::vector<MailHeadlineLabel*> rows;
    if (auto root = headlines.ContentRoot.lock())
        for (int i = 0; i < root->childCount(); ++i)
            if (auto* row = dynamic_cast<MailHeadlineLabel*>(root->GetChild(i)); row && row->mail) rows.push_back(row);
    return rows;
}

std::string MailPanel::DescribeHeadlines() const {
    auto list = headlines.listObject.lock();
    int shown = 0, portraits = 0;
    // A dash stands for no open mail. If several rows are expanded, the last one in child order is
    // reported.
    std::string open = "-", ids;
    for (MailHeadlineLabel* row : HeadlineRows()) {
        if (!row->activeSelf()) continue;
        ++shown;
        ids += (ids.empty() ? "" : ",") + row->mail->id;
        if (row->PersonImage->activeSelf() && row->PersonImage->sprite) ++portraits;
        if (row->collapseCtrl->IsExpanded()) open = row->mail->id;
    }
    return fmt::format("{} rows={} shown={} portraits={} open={} ids=[{}]",
                       list && list->activeInHierarchy() ? "shown" : "hidden", HeadlineRows().size(), shown,
                       portraits, open, ids);
}

namespace {
// The layers the sender's face is drawn with, as "(photo,hat,mask)".
std::string FaceParts(const MailLabel& row) {
    const PersonImage* face = row.portrait ? row.portrait->personImage.get() : nullptr;
    // A hidden face gives an empty string, while a visible one without any drawn layer gives "()".
    if (!face || !face->activeSelf()) return "";
    std::string parts;
    const std::pair<const char*, const engine::Image*> layers[] = {
        {"photo", face->HeadImage.get()}, {"hat", face->HatImage.get()}, {"mask", face->MaskImage.get()}};
    for (const auto& [name, layer] : layers)
        if (layer->activeSelf() && layer->sprite) parts += std::string(parts.empty() ? "" : ",") + name;
    return "(" + parts + ")";
}
}  // namespace

std::string MailPanel::DescribeOpen() const {
    for (MailLabel* row : Rows()) {
        // Only the first visible expanded row is described; with none the result is "-".
        if (!row->activeSelf() || !row->collapseCtrl->IsExpanded()) continue;
        std::string pictures;
        for (const auto& view : row->attachments)
            pictures += fmt::format("{}{}x{}", pictures.empty() ? "" : ",", view->attachmentImage->sizeDelta.x,
                                    view->Height());
        // The inline pictures of the body that the mail sheet has.
        int inline_ = 0;
        for (const engine::TextRun& run : row->contentPreview->runs())
            if (run.isSprite() && std::any_of(row->contentPreview->spriteAsset.begin(),
                                              row->contentPreview->spriteAsset.end(),
                                              [&](const auto& s) { return s && s->name == run.spriteName; }))
                ++inline_;
        // The same precedence as in SetPortrait: a shown icon is reported by its sprite's name,
        // otherwise the sender's face with its layers, otherwise "none".
        const bool icon = row->personIcon->activeSelf() && row->personIcon->sprite;
        return fmt::format("{} attachments=[{}] area={} inline={} portrait={}", row->mail->id, pictures,
                           row->attachmentElement->activeSelf() ? row->attachmentElement->layoutElement.preferredHeight
                                                                : 0.0f,
                           inline_, icon ? "icon:" + row->personIcon->sprite->name
                                         : row->PersonImage->sprite ? "sender" + FaceParts(*row) : "none");
    }
    return "-";
}

std::string MailPanel::Describe() const {
    int shown = 0;
    std::string open = "-";
    for (MailLabel* row : Rows()) {
        if (!row->activeSelf()) continue;
        ++shown;
        if (row->collapseCtrl->IsExpanded()) open = row->mail->id;
    }
    // Indexed by the numeric value of MailFilter, so the order of these names has to follow the
    // enum.
    const char* names[] = {"all", "read", "unread"};
    return fmt::format("rows={} shown={} open={} filter={}", Rows().size(), shown, open,
                       names[static_cast<int>(filter)]);
}

MailPanel* MailPanel::Build(engine::GameObject& host, engine::Widget& frame) {
    // The lists and SpawnAttachmnents create their widgets by template name, so the three
    // templates are registered before any mail is filled in.
    RowWidgets::RegisterTemplate<MailLabel>();
    RowWidgets::RegisterTemplate<MailHeadlineLabel>();
    RowWidgets::RegisterTemplate<Attachment>();
    // The host holds the component; the pointer returned at the end does not own it.
    auto* panel = host.AddComponent<MailPanel>();
    FilterTabs::Place(frame, panel->tabs,
                      {{"UnreadTab", "text.descriptions.Unread", &panel->unreadToggle},
                       {"ReadTab", "text.descriptions.Read", &panel->readToggle},
                       {"AllTab", "text.descriptions.All", &panel->allToggle}},
                      kTabWidth, kTabWidth + 4);
    panel->tabs.OnToggleChange = [panel] { panel->UpdateToggleState(); };
    panel->unreadToggle->Start();
    // DisableOnStart has to be set before Start for Start to take it into account. The unread tab
    // is started without it.
    panel->readToggle->DisableOnStart = true;
    panel->readToggle->Start();
    panel->allToggle->DisableOnStart = true;
    panel->allToggle->Start();
    std::shared_ptr<engine::Widget> content;
    auto scroll = FilterTabs::ListBelow(frame, "MailList", content);
    // The panel reaches its lists through weak references that it locks on each use, so these
    // widgets live as long as the frame keeps them.
    panel->ContentRoot = content;
    panel->listObject = scroll;
    std::shared_ptr<engine::Widget> compactContent;
    auto compact = FilterTabs::ListBelow(frame, "MailHeadlines", compactContent);
    // The headlines fill the same area as the full list, so they stay hidden until
    // UpdateToggleState finds the all tab chosen.
    compact->SetActive(false);
    panel->headlines.ContentRoot = compactContent;
    panel->headlines.listObject = compact;
    // Fills the lists at once from a game that is already loaded; without one they wait for the
    // next mail update. The tab state is applied afterwards so that the filter works on the rows
    // just filled.
    panel->FillFromGame();
    panel->UpdateToggleState();
    return panel;
}
