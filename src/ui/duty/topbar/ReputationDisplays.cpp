/*
 * Reputation changes arrive as events, are added to a running total and, unless their reason is
 * debug, copied into a bounded queue. That queue feeds two views: the list rows, bound through
 * ListView, and the three summary lines, which UpdateList2 writes directly. The widgets are
 * assigned from outside and may be missing, so each is tested before use. Start has to run after
 * buttonOpen is set, or the button gets no action. The end of the duty empties the queue and
 * zeroes the total.
 */
#include "ui/duty/topbar/ReputationDisplays.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/ui/ButtonAssignment.h"
#include "model/duty/GameManager.h"
#include "model/game/LevelDataHelper.h"

namespace {
const char* kNoTitle = "Scene title is empty in reputationInfo, incidentName will be set to ???";

// The log level depends on the caller: the summary lines log an error, the list rows a warning.
// The message repeats whenever an untitled change is drawn again.
std::string Title(const ReputationInfo& info, bool errorLevel) {
    if (!info.sceneTitle.empty()) return info.sceneTitle;
    if (errorLevel)
        engine::Log::Error(kNoTitle);
    else
        engine::Log::Warning(kNoTitle);
    return "???";
}

std::string WholeNumber(float value) { return fmt::format("{}", static_cast<long long>(std::trunc(value))); }
}  // namespace

std::string ReputationColors::ValueText(float change) const {
    if (change > 0) return fmt::format("+{}", change);
    return WholeNumber(change);
}

engine::Color ReputationColors::ValueColor(float change) const {
    if (change > 0) return colorAdd;
    return change != 0 ? colorRemove : neutral;
}

void ReputationLabel::UpdateElementData(const std::shared_ptr<ReputationInfo>& info) {
    if (!info) return;
    if (incidentName) incidentName->SetText(Title(*info, false));
    if (reputationChange) {
        reputationChange->SetText(colors.ValueText(info->changeReputation));
        reputationChange->color = colors.ValueColor(info->changeReputation);
    }
}

std::shared_ptr<engine::Widget> ReputationLabel::BuildTemplate() {
    auto row = std::make_shared<ReputationLabel>();
    row->SetSizeDelta({300, 28});
    row->SetPreferredHeight(28);
    auto& line = row->SetLayoutGroup<engine::HorizontalLayoutGroup>();
    line.SetChildControlHeight(true);
    line.SetChildControlWidth(true);
    // Without forced expansion the spare width goes to the name, which is flexible, while the
    // value keeps its preferred 60.
    line.SetChildForceExpandWidth(false);
    line.SetSpacing(8);
    row->incidentName = row->AddChild<engine::Text>("IncidentName");
    row->incidentName->SetFontSize(16);
    row->incidentName->SetFlexibleWidth(1);
    row->reputationChange = row->AddChild<engine::Text>("ReputationChange");
    row->reputationChange->SetFontSize(16);
    row->reputationChange->alignment = engine::TextAnchor::MiddleRight;
    row->reputationChange->SetPreferredWidth(60);
    return row;
}

ReputationLayerList::ReputationLayerList() { TemplateName = ReputationLabel::kTemplate; }

ReputationLayerList::~ReputationLayerList() = default;

void ReputationLayerList::Start(GameManager* duty) {
    changed_ =
        LevelDataHelper::ReputationChanged2.Subscribe([this](const ReputationInfo& info) { UpdateReputation(info); });
    if (duty) dutyEnded_ = duty->DutyEnded.Subscribe([this] { OnDutyEnded(); });
    if (buttonOpen) ButtonAssignment::AddAction(*buttonOpen, [this] { OpenReputationList(); });
}

// Keeps the queue's order, oldest first, and shares its entries instead of copying them.
std::vector<std::shared_ptr<ReputationInfo>> ReputationLayerList::Listed() const {
    return {queueReputationInfo.begin(), queueReputationInfo.end()};
}

void ReputationLayerList::UpdateReputation(const ReputationInfo& info) {
    curentReputation += info.changeReputation;
    if (allReputation) {
        try {
            allReputation->SetText(WholeNumber(curentReputation));
        } catch (const std::exception& e) {
            engine::Log::Error("try catch text.descriptions.REPUTATIONSpecial");
            engine::Log::Exception(e);
            allReputation->SetText(WholeNumber(curentReputation));
        }
    }
    if (info.reason != ReputationInfo::Reason::debug) {
        // Makes room before adding: with nine queued and a limit of nine, the oldest is dropped
        // and the new one brings the count back to nine. The empty test ends the loop for a limit
        // of zero or less, where just the newest change is kept.
        while (static_cast<int>(queueReputationInfo.size()) >= maxAmountOfMessages && !queueReputationInfo.empty())
            queueReputationInfo.pop_front();
        // The event hands over a reference, so the queue stores its own copy.
        queueReputationInfo.push_back(std::make_shared<ReputationInfo>(info));
        UpdateList(Listed());
    } else {
        engine::Log::Info("not showing  add reputation from debug");
    }
    UpdateList2();
}

void ReputationLayerList::OpenReputationList() {
    if (closeOtherDropPanels) closeOtherDropPanels();
    if (_reputationTooltipAll) _reputationTooltipAll->SetActive(!_reputationTooltipAll->activeSelf());
    UpdateList2();
}

void ReputationLayerList::HideReputationTopBotomObject() {
    if (_reputationTooltipAll) _reputationTooltipAll->SetActive(false);
}

void ReputationLayerList::UpdateList2() {
    for (SummaryLine& s : summary) {
        if (s.line) s.line->SetActive(false);
        if (s.text) s.text->SetText("");
        if (s.textValue) s.textValue->SetText("");
    }
    if (noReputationChangeObj) noReputationChangeObj->SetActive(queueReputationInfo.empty());
    int i = 0;
    for (auto it = queueReputationInfo.rbegin(); it != queueReputationInfo.rend() && i < 3; ++it, ++i) {
        SummaryLine& s = summary[i];
        const ReputationInfo& info = **it;
        if (s.text) s.text->SetText(Title(info, true));
        if (s.textValue) {
            s.textValue->SetText(colors.ValueText(info.changeReputation));
            s.textValue->color = colors.ValueColor(info.changeReputation);
        }
        if (s.line) s.line->SetActive(true);
    }
}

void ReputationLayerList::OnDutyEnded() {
    queueReputationInfo.clear();
    curentReputation = 0;
    if (allReputation) allReputation->SetText("0");
    UpdateList({});
}
