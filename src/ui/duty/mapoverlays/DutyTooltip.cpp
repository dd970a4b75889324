#include "ui/duty/mapoverlays/DutyTooltip.h"

#include "ui/toolkit/popup/TooltipTrigger.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/state/LEManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "model/duty/GameManager.h"
#include "model/people/PersonDetails.h"

namespace {

// The window draws the layout's nominal sizes at a third: a plain hint's
// body (nominally 36) is as tall as the window's lines, a stage person's
// (48) a little taller than the title. At full size a facility's
// two-sentence description would stand as a column of a dozen lines.
constexpr float kNominalScale = 1.0f / 3;

std::shared_ptr<engine::Text> AddText(engine::Widget& parent, const std::string& name, float size) {
    auto text = parent.AddChild<engine::Text>(name);
    text->SetFontSize(size);
    text->color = {0.94f, 0.95f, 0.97f, 1};
    text->raycastTarget = false;
    return text;
}

// A value by its line's format: "{0:0.00}", "{0:0}%" or "{0:0}m<sup>2</sup>"
// give its digits after the point by the zeros there (fmt would read "0" as
// a width and print every digit); another format is fmt's own.
std::string ValueText(const std::string& format, float value) {
    const std::size_t open = format.find("{0:");
    const std::size_t close = open == std::string::npos ? open : format.find('}', open);
    if (close != std::string::npos) {
        const std::string pattern = format.substr(open + 3, close - open - 3);
        if (!pattern.empty() && pattern.find_first_not_of("0#.") == std::string::npos) {
            const std::size_t point = pattern.find('.');
            const std::size_t digits = point == std::string::npos ? 0 : pattern.size() - point - 1;
            return format.substr(0, open) + fmt::format("{:.{}f}", value, digits) + format.substr(close + 1);
        }
    }
    try {
        return fmt::format(fmt::runtime(format), value);
    } catch (const fmt::format_error&) {
        return fmt::format("{:.2f}", value);
    }
}

std::string SkillText(const Skill& skill) {
    if (skill.displayOnlyName) return skill.name;
    const std::string value = ValueText(skill.format, skill.value);
    // A share already says out of what.
    if (!value.empty() && value.back() == '%') return skill.name + " " + value;
    return skill.name + " " + value + "/" + fmt::format("{}", skill.maxValue);
}

// The height of the text wrapped at the width it will have once laid out (a
// fresh label has no laid-out rectangle yet).
float FittedHeight(const engine::Text& text, float width) {
    return engine::LayoutRuns(text.runs(), text.wordWrap ? width : 0.0f, width, engine::TextAlign::Left,
                              text.lineSpacing)
        .height;
}

}  // namespace

DutyTooltip* DutyTooltip::Build() {
    auto object = engine::GameObject::Create("DutyTooltip");
    auto* tip = object->AddComponent<DutyTooltip>();
    tip->canvas = engine::UiSystem::Main().CreateCanvas(kCanvasName, kSortingOrder);
    tip->window = tip->canvas->AddChild<engine::Panel>("Tooltip");
    tip->window->overlay = engine::OverlayKind::Tooltip;
    tip->window->SetAnchors({0, 0}, {0, 0});
    tip->window->SetPivot({0, 1});
    tip->window->color = {0.06f, 0.08f, 0.11f, 0.94f};
    tip->window->blocksRaycasts = false;
    tip->iconBackground = tip->window->AddChild<engine::Image>("IconBackground");
    tip->iconBackground->SetAnchors({0, 1}, {0, 1});
    tip->iconBackground->SetPivot({0, 1});
    tip->iconBackground->SetAnchoredPosition({8, -8});
    tip->iconBackground->SetSizeDelta({36, 36});
    tip->icon = tip->iconBackground->AddChild<engine::Image>("Icon");
    tip->icon->Stretch(3, 3, 3, 3);
    tip->thirdIcon = tip->iconBackground->AddChild<engine::Image>("ThirdIcon");
    tip->thirdIcon->Stretch(3, 3, 3, 3);
    tip->thirdIcon->raycastTarget = false;
    tip->thirdIcon->SetActive(false);
    // Gear and rank at the top right, shown only when the content has them.
    float right = -8;
    for (auto* badge : {&tip->rankIcon, &tip->gearIcon}) {
        *badge = tip->window->AddChild<engine::Image>(badge == &tip->rankIcon ? "RankIcon" : "GearIcon");
        (*badge)->SetAnchors({1, 1}, {1, 1});
        (*badge)->SetPivot({1, 1});
        (*badge)->SetAnchoredPosition({right, -8});
        (*badge)->SetSizeDelta({22, 22});
        (*badge)->raycastTarget = false;
        (*badge)->SetActive(false);
        right -= 26;
    }
    tip->title = AddText(*tip->window, "Title", 14);
    tip->title->SetBold(true);
    tip->title->SetAnchors({0, 1}, {1, 1});
    tip->title->SetPivot({0, 1});
    tip->title->SetAnchoredPosition({52, -8});
    tip->title->SetSizeDelta({-60, kTitleHeight});
    tip->title->alignment = engine::TextAnchor::MiddleLeft;
    tip->text = AddText(*tip->window, "Text", 12);
    tip->text->SetAnchors({0, 1}, {1, 1});
    tip->text->SetPivot({0, 1});
    tip->text->SetSizeDelta({-16, 0});
    tip->text->SetActive(false);
    tip->lines = tip->window->AddChild<engine::Widget>("Lines");
    tip->lines->SetAnchors({0, 1}, {1, 1});
    tip->lines->SetPivot({0, 1});
    tip->lines->SetAnchoredPosition({8, -50});
    tip->lines->SetSizeDelta({-16, 0});
    for (auto* part : {&tip->teamMembers, &tip->transportedLines}) {
        *part = tip->window->AddChild<engine::Widget>(part == &tip->teamMembers ? "TeamMembers" : "Transported");
        (*part)->SetAnchors({0, 1}, {1, 1});
        (*part)->SetPivot({0, 1});
        (*part)->SetSizeDelta({-16, 0});
    }
    if (!UiTemplateDatabase::Main().Exists(TooltipTeamMemberTag::kTemplate))
        UiTemplateDatabase::Main().Add(TooltipTeamMemberTag::kTemplate, &TooltipTeamMemberTag::BuildTemplate);
    tip->teamMemberList = std::make_unique<TooltipTeamMemberTagList>();
    tip->teamMemberList->ContentRoot = tip->teamMembers;
    tip->status = AddText(*tip->window, "Status", 12);
    tip->status->SetAnchors({0, 0}, {1, 0});
    tip->status->SetPivot({0, 0});
    tip->status->SetAnchoredPosition({8, 6});
    tip->status->SetSizeDelta({-16, kLineHeight});
    tip->blocked = AddText(*tip->window, "Blocked", 12);
    tip->blocked->color = {1.0f, 0.62f, 0.45f, 1};
    tip->blocked->SetAnchors({0, 0}, {1, 0});
    tip->blocked->SetPivot({0, 0});
    tip->blocked->SetSizeDelta({-16, kLineHeight});
    tip->blocked->SetActive(false);
    tip->window->SetActive(false);
    return tip;
}

void DutyTooltip::Start() {
    if (GameManager* duty = GameManager::instance()) dutyEnded_ = duty->DutyEnded.Subscribe([this] { Close(); });
}

void DutyTooltip::OnDestroy() {
    dutyEnded_.Disconnect();
    SceneSingleton<DutyTooltip>::OnDestroy();
    if (canvas) engine::UiSystem::Main().RemoveCanvas(canvas.get());
}

void DutyTooltip::AddLine(engine::Widget& parent, float& parentHeight, const std::string& text, float fraction) {
    const float y = -parentHeight;
    lineTexts_.push_back(text);
    auto row = parent.AddChild<engine::Widget>("Line" + std::to_string(lineTexts_.size()));
    row->SetAnchors({0, 1}, {1, 1});
    row->SetPivot({0, 1});
    row->SetAnchoredPosition({0, y});
    auto label = AddText(*row, "Name", 12);
    const float right = fraction >= 0 ? 90 : 0;
    label->Stretch(0, 0, right, 0);
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->SetText(text);
    // A long name wraps: its row grows to hold it.
    const float height = std::max(kLineHeight, FittedHeight(*label, kWidth - 16 - right));
    row->SetSizeDelta({0, height});
    parentHeight += height;
    if (fraction < 0) return;
    // The value as a bar out of its maximum.
    auto bar = row->AddChild<engine::Image>("Bar");
    bar->SetAnchors({1, 0.5f}, {1, 0.5f});
    bar->SetPivot({1, 0.5f});
    bar->SetSizeDelta({84, 6});
    bar->color = {0.25f, 0.28f, 0.33f, 1};
    auto fill = bar->AddChild<engine::Image>("Fill");
    fill->SetAnchors({0, 0}, {0, 1});
    fill->SetPivot({0, 0.5f});
    fill->SetSizeDelta({84 * std::clamp(fraction, 0.0f, 1.0f), 0});
    fill->color = {0.36f, 0.78f, 0.55f, 1};
}

void DutyTooltip::Show(const UnitTooltip& content, engine::Vector2 screenPoint, const void* owner,
                       const std::string& statusText) {
    if (!window || !content.enabled) return;
    if (!BeginShow(content.timeNoClose)) return;
    owner_ = owner;
    iconBackground->color = content.color;
    iconBackground->SetSprite(content.icon);
    // A tinted plate behind the picture is meant; an untinted one without a
    // picture of its own (a gear's tooltip) would draw a white square.
    const bool plainPlate = !content.icon && content.color.r > 0.9f && content.color.g > 0.9f && content.color.b > 0.9f;
    if (plainPlate) iconBackground->color.a = 0;
    icon->SetSprite(content.secondIcon);
    icon->SetActive(content.secondIcon != nullptr);
    thirdIcon->SetSprite(content.thirdIcon);
    thirdIcon->SetActive(content.thirdIcon != nullptr);
    iconBackground->SetActive(content.icon || content.secondIcon || content.thirdIcon || !plainPlate);
    gearIcon->SetSprite(content.gearIcon);
    gearIcon->SetActive(SecondaryIconShown(content.gearIcon));
    rankIcon->SetSprite(content.rankIcon);
    rankIcon->SetActive(content.rankIcon != nullptr);
    title->SetText(content.title);
    // A long title wraps into more lines than the icon's height: the title
    // grows and the lines move down below it.
    const float titleHeight = std::max(kTitleHeight, FittedHeight(*title, kWidth - 60));
    title->SetSizeDelta({title->sizeDelta.x, titleHeight});
    // Without a title or a picture the body (a plain hint) starts at the top.
    const bool headed = !content.title.empty() || iconBackground->activeSelf() || gearIcon->activeSelf() ||
                        rankIcon->activeSelf();
    headHeight_ = headed ? titleHeight + 2 : 0;
    ShowBody(content.body);
    lines->SetAnchoredPosition({lines->anchoredPosition.x, -12 - headHeight_ - bodyHeight_});
    crew_ = content.crew;
    transported_ = content.transported;
    AddLines(content.skills);
    // A content without a status of its own keeps the previous one's text.
    const std::string& line = statusText.empty() ? content.status : statusText;
    ApplyContentStatus(content.showStatus ? line : std::string(kHiddenStatus));
    const bool withBlock = BlockingLineShown(content.blockedBy);
    blocked->SetText(withBlock ? content.blockedBy : std::string());
    blocked->SetActive(withBlock);
    Layout(screenPoint);
    Tooltip::Show();
}

void DutyTooltip::ShowBody(const TooltipText& body) {
    bodyHeight_ = 0;
    const bool shown = BodyShown(body);
    text->SetActive(shown);
    if (!shown) {
        text->SetText({});
        return;
    }
    text->SetText(BodyMarkup(body));
    text->SetFontSize(BodyFontSize(body) * kNominalScale);
    const bool centred = body.alignment == engine::TextAnchor::MiddleCenter ||
                         body.alignment == engine::TextAnchor::UpperCenter ||
                         body.alignment == engine::TextAnchor::LowerCenter;
    text->alignment = centred ? engine::TextAnchor::UpperCenter : engine::TextAnchor::UpperLeft;
    text->SetWordWrap(true);
    // Between the title and the lines, as tall as its wrapped text.
    const float height = FittedHeight(*text, kWidth - 16);
    text->SetAnchoredPosition({8, -8 - headHeight_});
    text->SetSizeDelta({text->sizeDelta.x, height});
    bodyHeight_ = height + 4;
}

void DutyTooltip::AddLines(const std::vector<Skill>& skills) {
    lineTexts_.clear();
    lines->DestroyChildren();
    transportedLines->DestroyChildren();
    skillsHeight_ = crewHeight_ = transportedHeight_ = 0;
    for (const Skill& skill : skills)
        AddLine(*lines, skillsHeight_, SkillText(skill),
                skill.displayOnlyName || skill.maxValue <= 0 ? -1 : skill.value / skill.maxValue);
    // The crew's rows come from the list's template, one per member, in order.
    std::vector<std::shared_ptr<TeamMember>> crew;
    for (const auto& member : crew_)
        if (member) crew.push_back(member);
    teamMembers->SetActive(!crew.empty());
    teamMemberList->UpdateList(crew);
    for (const auto& child : teamMembers->children()) {
        if (!child->activeSelf()) continue;
        child->SetAnchoredPosition({0, -crewHeight_});
        crewHeight_ += TooltipTeamMemberTag::kHeight;
    }
    for (const auto& person : transported_)
        if (person)
            AddLine(*transportedLines, transportedHeight_,
                    LEManager::Get(person->IsSuspect() ? "text.descriptions.Suspect" : "text.descriptions.Injured"), -1);
    const float top = lines->anchoredPosition.y;
    lines->SetSizeDelta({lines->sizeDelta.x, skillsHeight_});
    teamMembers->SetAnchoredPosition({8, top - skillsHeight_});
    teamMembers->SetSizeDelta({teamMembers->sizeDelta.x, crewHeight_});
    transportedLines->SetAnchoredPosition({8, top - skillsHeight_ - crewHeight_});
    transportedLines->SetSizeDelta({transportedLines->sizeDelta.x, transportedHeight_});
    linesHeight_ = skillsHeight_ + crewHeight_ + transportedHeight_;
}

void DutyTooltip::UpdateSkillList(const std::vector<Skill>& skills) {
    if (!window) return;
    AddLines(skills);
    Place(window->anchoredPosition.x, window->anchoredPosition.y, Resize());
    // Laid out at once: an on-site object refreshes its lines every frame, so
    // rows left to the next pass were always drawn at the window's corner.
    engine::LayoutWidget(*window, canvas->canvasRect());
}

float DutyTooltip::Resize() {
    const bool withStatus = StatusShown(), withBlock = blocked->activeSelf();
    const float bottom = withBlock ? kLineHeight + 6 : 0;
    blocked->SetAnchoredPosition({8, 6});
    status->SetAnchoredPosition({8, 6 + bottom});
    const float height = 20 + headHeight_ + bodyHeight_ + linesHeight_ + (withStatus ? kLineHeight + 6 : 0) + bottom;
    window->SetSizeDelta({kWidth, height});
    return height;
}

void DutyTooltip::Place(float x, float y, float height) {
    const float scale = canvas->canvasScale() > 0 ? canvas->canvasScale() : 1;
    const engine::Vector2Int screen = engine::UiSystem::Main().screenSize();
    const float h = screen.y > 0 ? screen.y / scale : height;
    if (y - height < 0) y = std::min(h, height);
    window->SetAnchoredPosition({x, y});
}

void DutyTooltip::Layout(engine::Vector2 screenPoint) {
    const float height = Resize();
    // Beside the pointer, inside the canvas.
    const float scale = canvas->canvasScale() > 0 ? canvas->canvasScale() : 1;
    const engine::Vector2Int screen = engine::UiSystem::Main().screenSize();
    const float w = screen.x > 0 ? screen.x / scale : kWidth;
    float x = screenPoint.x / scale + kOffset;
    if (x + kWidth > w) x = std::max(0.0f, screenPoint.x / scale - kOffset - kWidth);
    Place(x, screenPoint.y / scale - kOffset, height);
}

void DutyTooltip::ShowPanel() { window->SetActive(true); }

void DutyTooltip::HidePanel() {
    if (window) window->SetActive(false);
    owner_ = nullptr;
}

void DutyTooltip::ShowStatusLine(const std::string& text, bool shown) {
    const bool changed = status->activeSelf() != shown;
    status->SetText(shown ? text : std::string());
    status->SetActive(shown);
    // A status line coming or going on the open window changes its height.
    if (changed && Shown()) Place(window->anchoredPosition.x, window->anchoredPosition.y, Resize());
}

void DutyTooltip::Hide(const void* owner) {
    if (!window || (owner && owner != owner_)) return;
    Close();
}

void DutyTooltip::ShowOnHover(engine::Widget& target, const UnitTooltip& content) {
    const UnitTooltip* shown = &content;
    const void* owner = &content;
    TooltipTrigger::OpenOnHover(
        target,
        [shown, owner](const engine::PointerEventData& data) {
            if (DutyTooltip* window = instance()) window->Show(*shown, data.position, owner);
        },
        [owner] {
            if (DutyTooltip* window = instance()) window->Hide(owner);
        });
}
