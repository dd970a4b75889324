/*
 * Registers the stored record of a mission objective and derives its duty counts. The deadline is
 * kept as text and parsed again on every request, so there is no cached number to refresh when the
 * text changes. The elapsed count is taken from the game's current duty, and the header subtracts
 * it from the deadline to get the duties left.
 */
#include "model/story/GenericObjective.h"

#include <charconv>

#include "engine/reflect/Reflect.h"
#include "foundation/serialization/Serializer.h"
#include "model/game/LevelDataHelper.h"

CR_REGISTER(ObjectiveCompletionState);
CR_REGISTER(GenericObjective);

void Describe(engine::EnumBuilder<ObjectiveCompletionState>& e) {
    e.value("UNKNOWN", ObjectiveCompletionState::UNKNOWN);
    e.value("IN_PROGRESS", ObjectiveCompletionState::IN_PROGRESS);
    e.value("COMPLETED", ObjectiveCompletionState::COMPLETED);
    e.value("FAILED", ObjectiveCompletionState::FAILED);
    e.value("WILL_FINISH_WITH_SUCCESS", ObjectiveCompletionState::WILL_FINISH_WITH_SUCCESS);
}

void GenericObjective::Describe(engine::ClassBuilder<GenericObjective>& c) {
    c.field("properties", &GenericObjective::properties).mark(XmlAttribute{});
    c.field("id", &GenericObjective::id).mark(XmlAttribute{});
    c.field("priority", &GenericObjective::priority).mark(XmlAttribute{});
    c.field("dutiesToComplete", &GenericObjective::dutiesToComplete).mark(XmlAttribute{});
    c.field("actionOnComplete", &GenericObjective::actionOnComplete).mark(XmlAttribute{});
    c.field("actionOnFail", &GenericObjective::actionOnFail).mark(XmlAttribute{});
    c.field("isHidden", &GenericObjective::isHidden).mark(XmlAttribute{});
    c.field("showAfterComplete", &GenericObjective::showAfterComplete).mark(XmlAttribute{});
    c.field("progressCheckFunction", &GenericObjective::progressCheckFunction).mark(XmlAttribute{});
    c.field("goalDefinition", &GenericObjective::goalDefinition).mark(XmlAttribute{});
    c.field("goalModifier", &GenericObjective::goalModifier).mark(XmlAttribute{});
    c.field("possibleToFailEarly", &GenericObjective::possibleToFailEarly).mark(XmlAttribute{});
    c.field("possibleToFinishEarly", &GenericObjective::possibleToFinishEarly).mark(XmlAttribute{});
    c.field("lessThanGoalToComplete", &GenericObjective::lessThanGoalToComplete).mark(XmlAttribute{});
    c.field("hasProgressBar", &GenericObjective::hasProgressBar).mark(XmlAttribute{});
    c.field("startDutyNumber", &GenericObjective::startDutyNumber).mark(XmlAttribute{});
    // From here to "seen" the fields hold run-time state. They have no attribute mark, unlike the
    // definition fields above.
    c.field("CompletionState", &GenericObjective::completionState);
    c.field("startedOnDutyNumber", &GenericObjective::startedOnDutyNumber);
    c.field("currentValue", &GenericObjective::currentValue);
    c.field("targetValue", &GenericObjective::targetValue);
    c.field("progressCheck", &GenericObjective::progressCheck);
    c.field("goal", &GenericObjective::goal);
    c.field("seen", &GenericObjective::seen);
    // These three have a getter but no setter, as they are computed from other fields.
    // "DutiesToComplete" differs from the text field "dutiesToComplete" only in its first letter,
    // so the case matters when looking one up by name.
    c.property("DutiesToComplete", &GenericObjective::DutiesToComplete);
    c.property("DutiesSinceStart", &GenericObjective::DutiesSinceStart);
    c.property("DutyLeftToComplete", &GenericObjective::DutyLeftToComplete);
}

int32_t GenericObjective::DutiesToComplete() const {
    // The view is narrowed step by step while the stored text stays as it is. " +5 " loses its
    // blanks, then its plus sign, and gives 5.
    std::string_view s = dutiesToComplete;
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Three cases end here: nothing left after trimming, a number too large for int32_t, and text
    // after the digits. "5 days" therefore counts as no deadline and not as 5.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return kNoDeadline;
    return v;
}

// An objective started on duty 10 has 2 duties behind it on duty 12. With "5" as its deadline, 3
// are left; the difference is not clamped, so it turns negative from duty 16 on.
int32_t GenericObjective::DutiesSinceStart() const { return LevelDataHelper::DutyNumber() - startedOnDutyNumber; }
