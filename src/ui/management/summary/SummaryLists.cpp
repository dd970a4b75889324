/*
 * Turns incidents and team member events into the rows of the summary's lists. For an incident,
 * the texts, icon type and colours are first worked out without touching a widget; the row then
 * draws that result and keeps it, because a later press reads it again to decide what to unfold
 * and how tall to become. A member event is drawn straight into its row. The lists find both kinds
 * of row by template name, so the templates have to be registered before a list can make rows from
 * them.
 */
#include "ui/management/summary/SummaryLists.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/state/GameStateServices.h"
#include "app/state/LEManager.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutGroup.h"
#include "app/config/DevSection.h"
#include "app/config/BigFireConfig.h"
#include "engine/reflect/Reflect.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "model/people/TeamMember.h"
#include "ui/duty/scenes/SceneTypeIcons.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"
#include "model/people/PersonDetails.h"

namespace {

const engine::Color kWhite{1, 1, 1, 1};
// A red that reads on the summary's dark rows.
const engine::Color kRed{1, 0.33f, 0.33f, 1};
constexpr int32_t kScenarioEvent = 8;
constexpr int32_t kSearchScene = 16;

// Inside IncidentRowTexts::For a lambda of the same name hides this one, so that a caller's own
// lookup can take its place there.
std::string Text(const std::string& key) { return GameStateServices::Text(key); }

// "  ok\n" gives first 2 and last 3, so two characters are kept.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // A string of blanks alone has no first character to keep; passing npos on to substr would
    // throw.
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The label "Solved" with 2.5 points of 5 reads "Solved (+2.5/5)"; the maximum carries no sign.
std::string ReputationLine(const std::string& label, float points, int32_t maximum) {
    return fmt::format("{} ({}/{})", label, IncidentRowTexts::GetPointsString(points), maximum);
}


// The text is anchored along the parent's top edge, so the width of -16 means 8 free on either
// side and a negative y moves it down. Callers that need room for a picture change the width and x
// afterwards and keep the height and y set here.
std::shared_ptr<engine::Text> RowText(engine::Widget& parent, const char* name, float size, float y) {
    auto t = parent.AddChild<engine::Text>(name);
    t->SetFontSize(size);
    t->color = kWhite;
    t->raycastTarget = false;
    t->SetAnchors({0, 1}, {1, 1});
    t->SetPivot({0.5f, 1});
    t->SetSizeDelta({-16, size + 8});
    t->SetAnchoredPosition({0, y});
    return t;
}

// The last scene that was not made as a search and has a type; without one,
// the incident's combined type (none once a caller's scene is among them).
int32_t SeveralScenesIconType(const std::vector<IncidentSceneOpinion>& scenes) {
    int32_t type = 0;
    // Each match overwrites the one before, so types 1 and then 4 give 4.
    for (const auto& scene : scenes)
        if (scene.presetSceneType != kSearchScene && scene.finalSceneType != 0) type = scene.finalSceneType;
    if (type != 0) return type;
    // Reached when each scene was made as a search or ended without a type. The types are bits to
    // be joined: two searches that ended as 1 and 4 give 5.
    for (const auto& scene : scenes) {
        // This drops whatever the earlier scenes have already added to the type.
        if (scene.callerScene) return 0;
        type |= scene.finalSceneType;
    }
    return type;
}

}  // namespace

std::string IncidentRowTexts::GetPointsString(float points) {
    const std::string text = fmt::format("{}", points);
    return points >= 0 ? "+" + text : text;
}

float IncidentRowTexts::UnfoldedHeight(float textHeight) {
    // With no text to show, the row keeps its folded height even when opened.
    if (textHeight <= 0) {
        engine::Log::Info("text textY=0");
        return kFoldedHeight;
    }
    // Text taller than kMaxTextHeight adds no further height to the row.
    return std::min(textHeight + kFoldedHeight + kTextSpacing, kFoldedHeight + kTextSpacing + kMaxTextHeight);
}

// Two or more scenes give a complex row with one sub-row per finished scene; a single scene gives
// a report and perhaps a dialogue. publicOrder matters only to the first kind, bigFireBasicOpinion
// only to a big fire of the second.
IncidentRowTexts IncidentRowTexts::For(const IStatisticsIncident& incident, bool publicOrder,
                                       int32_t bigFireBasicOpinion, const TextLookup& lookup) {
    auto Text = [&lookup](const std::string& key) { return lookup ? lookup(key) : GameStateServices::Text(key); };
    auto SolveTypeLabel = [&Text](const IncidentSceneOpinion& scene) {
        return Text("text.descriptions.SolveType_" + scene.solveType);
    };
    IncidentRowTexts row;
    const std::string typeId = incident.TypeId();
    const std::vector<IncidentSceneOpinion> scenes = incident.SceneOpinions();
    const float points = incident.OpinionEffect();
    row.name = Text(fmt::format("incident.{0}.{0}", typeId));
    // The count includes scenes still in progress, so a complex row can end up with fewer than two
    // sub-rows.
    if (scenes.size() >= 2) {
        row.complex = true;
        row.iconType = SeveralScenesIconType(scenes);
        int32_t maximum = 0;
        for (const auto& scene : scenes) {
            // A scene in progress gets no sub-row and adds nothing to the maximum.
            if (scene.InProgress()) continue;
            // An inactive scene is still listed below, but only active ones raise the total:
            // maxima of 5 (active) and 3 (inactive) give 5.
            if (scene.active) maximum += scene.maximumOpinionEffect;
            SceneRowTexts sub;
            sub.name = Text(fmt::format("incident.{0}.{1}.{1}", typeId, scene.sceneId));
            // A scene without a name text of its own goes by the incident's name.
            if (sub.name.empty()) sub.name = Text(fmt::format("incident.{0}.{0}", typeId));
            sub.reputation = ReputationLine(SolveTypeLabel(scene), scene.finalOpinionEffect, scene.maximumOpinionEffect);
            sub.red = scene.finalOpinionEffect < 0;
            sub.report = scene.report;
            sub.iconType = scene.finalSceneType;
            if (scene.callerScene) {
                if (auto conversation = incident.Conversation()) sub.dialogue = Trim(*conversation);
            }
            row.scenes.push_back(std::move(sub));
        }
        row.reputation = ReputationLine(Text(publicOrder ? "text.descriptions.PublicOrder" : "text.descriptions.Reputation"),
                                        points, maximum);
        row.red = points < 0;
        return row;
    }
    // The optional tells whether there was a call at all. A conversation that trims to nothing
    // still sets it, and so still brings the dialogue tab.
    if (auto conversation = incident.Conversation()) row.dialogue = Trim(*conversation);
    // Without scenes the row has only its name and any dialogue; the reputation line stays empty.
    if (scenes.empty()) return row;
    const IncidentSceneOpinion& scene = scenes.front();
    // A scenario that hides its own icon shows the scenario event's; a call's
    // incident the unknown type's, whatever it turned out to be.
    row.iconType = incident.ScenarioIconOff() ? kScenarioEvent : row.dialogue ? 0 : scene.finalSceneType;
    int32_t maximum = scene.maximumOpinionEffect;
    if (scene.bigFire) {
        // A language text whose placeholders do not fit is logged, not thrown.
        try {
            // The pattern comes from the language texts and is known only at run time, hence
            // fmt::runtime. The metres are cut to whole ones: 12.7 is shown as 12.
            row.report = fmt::format(fmt::runtime(Text("text.aar.aar_big_fire_damage_meters")),
                                     static_cast<int64_t>(std::floor(scene.burnedMeters)));
        } catch (const fmt::format_error&) {
            // The report stays empty after this, and the rest of the row is still filled in.
            engine::Log::Error("LEManager.Get string.Format");
        }
        // A big fire is measured against the configured figure instead of the scene's own maximum.
        maximum = bigFireBasicOpinion;
    } else {
        row.report = Trim(scene.report);
    }
    row.reputation = ReputationLine(SolveTypeLabel(scene), points, maximum);
    row.red = scene.finalOpinionEffect < 0;
    return row;
}

// Builds the widgets once; UpdateElementData refills them for an incident. Two holders share the
// space under the header, the details for a single scene and the list for several, and
// ButtonAction opens the one that fits.
IncidentLabelNew::IncidentLabelNew() : ClickableListElement("IncidentLabelNew") {
    color = {0.12f, 0.15f, 0.22f, 1};
    SetSizeDelta({0, IncidentRowTexts::kFoldedHeight});
    SetPreferredHeight(IncidentRowTexts::kFoldedHeight);
    SetMinHeight(IncidentRowTexts::kFoldedHeight);
    // The header is the row's button.
    auto header = AddChild<engine::Button>("Header");
    // Fully transparent, so the row's own background shows through the button.
    header->color = {0, 0, 0, 0};
    header->SetAnchors({0, 1}, {1, 1});
    header->SetPivot({0.5f, 1});
    header->SetSizeDelta({0, IncidentRowTexts::kFoldedHeight});
    header->SetAnchoredPosition({0, 0});
    SetButton(header);
    icon = SceneIconImages::Build(*header, "Icon", 8, 8, 64);
    incidentNameText = RowText(*header, "IncidentName", 16, -8);
    reputationText = RowText(*header, "Reputation", 14, -40);
    // The texts start right of the icon.
    for (auto* text : {&incidentNameText, &reputationText}) {
        (*text)->SetSizeDelta({-96, (*text)->sizeDelta.y});
        (*text)->SetAnchoredPosition({40, (*text)->anchoredPosition.y});
    }
    detailsHolder = AddChild<engine::Widget>("Details");
    detailsHolder->raycastTarget = false;
    detailsHolder->Stretch(8, 8, 8, IncidentRowTexts::kFoldedHeight);
    toggleDialog = detailsHolder->AddChild<engine::Button>("DialogueTab");
    toggleAAR = detailsHolder->AddChild<engine::Button>("ReportTab");
    for (auto* tab : {&toggleDialog, &toggleAAR}) {
        (*tab)->color = {0.16f, 0.22f, 0.32f, 1};
        (*tab)->SetAnchors({0, 1}, {0, 1});
        (*tab)->SetPivot({0, 1});
        (*tab)->SetSizeDelta({100, 24});
    }
    // The first tab is 100 wide, which leaves a gap of 4.
    toggleAAR->SetAnchoredPosition({104, 0});
    toggleDialog->onClick.AddListener([this] { ShowTab(false); });
    toggleAAR->onClick.AddListener([this] { ShowTab(true); });
    RowText(*toggleDialog, "Text", 12, -4)->SetText(Text("text.descriptions.Dialogue"));
    RowText(*toggleAAR, "Text", 12, -4)->SetText(Text("text.descriptions.Report"));
    // Both texts take the same place, 4 below the 24-high tabs; ShowTab keeps one of them active
    // at a time.
    aarText = RowText(*detailsHolder, "AarText", 13, -28);
    dialogueText = RowText(*detailsHolder, "DialogueText", 13, -28);
    sceneList = AddChild<engine::Widget>("SceneList");
    sceneList->raycastTarget = false;
    sceneList->Stretch(8, 8, 8, IncidentRowTexts::kFoldedHeight);
    auto& column = sceneList->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetChildForceExpandWidth(true);
    column.SetChildControlWidth(true);
    detailsHolder->SetActive(false);
    sceneList->SetActive(false);
}

void IncidentLabelNew::SetHeight(float height) {
    SetSizeDelta({sizeDelta.x, height});
    // The minimum too: a list short of room would shrink the row below its
    // texts, which then run over the next row.
    SetPreferredHeight(height);
    SetMinHeight(height);
}

// Only switches the texts within the holder. The row's height needs no change, since ButtonAction
// sizes it for the taller of the two.
void IncidentLabelNew::ShowTab(bool report) {
    engine::Log::Info("ToogleChangeIncidentLabelNew");
    aarText->SetActive(report);
    dialogueText->SetActive(!report);
}

// Puts the row back to its folded state with the new incident's content, whatever it showed
// before. A null or merged incident returns early and leaves the row as it was.
void IncidentLabelNew::UpdateElementData(const std::shared_ptr<IStatisticsIncident>& incident) {
    if (!incident) {
        engine::Log::Warning("element == null not UpdateElementData");
        return;
    }
    const std::vector<IncidentSceneOpinion> scenes = incident->SceneOpinions();
    // Only the first scene is asked.
    if (!scenes.empty() && scenes.front().merged) return;
    const std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData();
    // The result is kept in the row because ButtonAction needs its complex flag and its number of
    // scenes. Without level data publicOrder counts as false.
    texts = IncidentRowTexts::For(*incident, game && game->publicOrder,
                                  DevSection<BigFireConfig>().bigFireBasicOpinion);
    // Has to agree with the hidden holders and the folded height set further down; otherwise the
    // next press would fold a row that is already folded.
    unfolded = false;
    icon.Draw(texts.iconType, SceneTypeIcons::Packaged());
    incidentNameText->SetText(texts.name);
    reputationText->SetText(texts.reputation);
    reputationText->color = texts.red ? kRed : kWhite;
    aarText->SetText(texts.report);
    dialogueText->SetText(texts.dialogue.value_or(""));
    // With a call the dialogue tab is the one shown first; without one the
    // report has the place alone.
    toggleAAR->SetActive(texts.dialogue.has_value());
    toggleDialog->SetActive(texts.dialogue.has_value());
    ShowTab(!texts.dialogue.has_value());
    detailsHolder->SetActive(false);
    // Walks a copy of the children, so that destroying one cannot disturb the list being walked.
    for (auto& child : std::vector<std::shared_ptr<engine::Widget>>(sceneList->children())) child->Destroy();
    // Only a complex row has entries here; for any other the list stays empty.
    for (const auto& scene : texts.scenes) {
        auto subRow = sceneList->AddChild<engine::Widget>("SceneLabel");
        subRow->raycastTarget = false;
        subRow->SetPreferredHeight(IncidentRowTexts::kFoldedHeight);
        subRow->SetMinHeight(IncidentRowTexts::kFoldedHeight);
        SceneIconImages::Build(*subRow, "Icon", 0, 8, 48).Draw(scene.iconType, SceneTypeIcons::Packaged());
        auto sub = RowText(*subRow, "Text", 13, -8);
        // Width -72 with a shift of 28 puts the left edge at 28 + 36 = 64 and the right edge 36 -
        // 28 = 8 short of the row's, clear of the icon.
        sub->SetSizeDelta({-72, sub->sizeDelta.y});
        sub->SetAnchoredPosition({28, sub->anchoredPosition.y});
        sub->SetText(scene.name + "  " + scene.reputation);
        sub->color = scene.red ? kRed : kWhite;
    }
    sceneList->SetActive(false);
    SetHeight(IncidentRowTexts::kFoldedHeight);
}

// Each press flips the state. A complex row's height follows from its number of sub-rows, a single
// scene's from its measured texts.
void IncidentLabelNew::ButtonAction() {
    unfolded = !unfolded;
    if (texts.complex) {
        sceneList->SetActive(unfolded);
        // Each sub-row is as high as the header: three scenes make the open row four folded
        // heights tall, and folding brings it back to one.
        SetHeight(IncidentRowTexts::kFoldedHeight * (unfolded ? 1 + static_cast<float>(texts.scenes.size()) : 1));
        return;
    }
    detailsHolder->SetActive(unfolded);
    // The taller text decides, so that either tab fits once the row is open.
    const float textHeight = std::max(aarText->preferredHeight(), dialogueText->preferredHeight());
    // The texts' boxes grow with them, as the row does: a report of two lines
    // no longer runs out of its one-line box.
    for (engine::Text* t : {aarText.get(), dialogueText.get()})
        t->SetSizeDelta({t->sizeDelta.x,
                         std::clamp(t->preferredHeight(), t->fontSize + 8, IncidentRowTexts::kMaxTextHeight)});
    SetHeight(unfolded ? IncidentRowTexts::UnfoldedHeight(textHeight) : IncidentRowTexts::kFoldedHeight);
}

void IncidentRowList::Recalculate() {
    // The layout runs every frame over the rows' final sizes: nothing to
    // switch off and on again here.
}

MemberEventPanel::MemberEventPanel() : ListElement("TeamMemberNotification") {
    color = {0.12f, 0.15f, 0.22f, 1};
    SetSizeDelta({0, 48});
    SetPreferredHeight(48);
    icon = AddChild<engine::Image>("Icon");
    icon->raycastTarget = false;
    icon->SetAnchors({0, 0.5f}, {0, 0.5f});
    icon->SetSizeDelta({32, 32});
    icon->SetAnchoredPosition({24, 0});
    photo = AddChild<engine::Image>("Photo");
    photo->raycastTarget = false;
    photo->preserveAspect = true;
    photo->SetAnchors({1, 0.5f}, {1, 0.5f});
    photo->SetSizeDelta({40, 40});
    photo->SetAnchoredPosition({-28, 0});
    // Hidden until an event brings a member with a photo.
    photo->SetActive(false);
    nameText = RowText(*this, "Name", 14, -4);
    eventDesc = RowText(*this, "EventDesc", 12, -24);
    // The texts run between the icon (to 40) and the photo (from 48 before
    // the right edge), so neither picture hides the member's name.
    constexpr float kLeft = 48, kRight = 56;
    for (engine::Text* t : {nameText.get(), eventDesc.get()}) {
        // With 48 and 56 the width is 104 less than the row's and the centre moves 4 to the left:
        // the text begins at 52 - 4 = 48 and ends 52 + 4 = 56 before the right edge.
        t->SetSizeDelta({-(kLeft + kRight), t->sizeDelta.y});
        t->SetAnchoredPosition({(kLeft - kRight) / 2, t->anchoredPosition.y});
    }
}

// A null event leaves the row's earlier content in place.
void MemberEventPanel::UpdateElementData(const std::shared_ptr<TeamMemberEvent>& event) {
    if (!event) return;
    // The enum value's name goes into both the text key and the picture's path, so renaming a
    // value means renaming its text and its picture as well.
    const std::string type = engine::typeOf<TeamMemberEvent::TeamMemberEventType>()->EnumNameOf(static_cast<std::int64_t>(event->type));
    // A member without an appearance gets an empty name and no photo, which also clears those of
    // an earlier event.
    nameText->SetText(event->member && event->member->appearance ? event->member->appearance->FullName() : "");
    photo->SetSprite(event->member && event->member->appearance ? event->member->appearance->photo : nullptr);
    photo->SetActive(photo->sprite != nullptr);
    const std::string key = "text.descriptions.member_" + type;
    eventDesc->SetText(Text(key));
    // Only logged: the row still appears, with an empty description.
    if (eventDesc->text.empty()) engine::Log::Error("MemberEventPanel missing localization key=" + key);
    std::shared_ptr<engine::Texture2D> picture = engine::Resources::LoadTexture("Graphics/Icons/member_" + type);
    if (picture) {
        // The sprite covers the whole texture, whatever its size.
        icon->SetSprite(engine::Sprite::Create(picture, {0, 0, static_cast<float>(picture->width()),
                                                        static_cast<float>(picture->height())}));
    } else {
        // Otherwise the picture of the event shown before would remain on the icon.
        icon->SetSprite(nullptr);
    }
    icon->SetActive(picture != nullptr);
}

// Can be called again: a name already in the database keeps its entry. What is stored is a factory
// that makes a new row at each call.
void SummaryLists::RegisterTemplates() {
    UiTemplateDatabase& db = UiTemplateDatabase::Main();
    if (!db.Exists(IncidentRowList::kTemplate))
        db.Add(IncidentRowList::kTemplate, [] { return std::make_shared<IncidentLabelNew>(); });
    if (!db.Exists(MemberEventList::kTemplate))
        db.Add(MemberEventList::kTemplate, [] { return std::make_shared<MemberEventPanel>(); });
}
