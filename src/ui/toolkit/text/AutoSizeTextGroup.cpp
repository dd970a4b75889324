/*
 * Adjusts labels to their boxes and language. A group's Awake and each language change go through
 * ScheduleUpdate, which waits on the layout hook before UpdateSize fits the widest text and gives
 * its size to the others. LineOffset and TextScrollRaycastTargetSwitcher act when their OnEnable
 * is called.
 */
#include "ui/toolkit/text/AutoSizeTextGroup.h"

#include <algorithm>

#include "app/state/LEManager.h"
#include "app/config/Config.h"

namespace {
// The set size stands in while the canvas rectangle has no width.
float BoxWidth(const engine::Text& t) { return t.canvasRect().width > 0 ? t.canvasRect().width : t.sizeDelta.x; }
float BoxHeight(const engine::Text& t) { return t.canvasRect().height > 0 ? t.canvasRect().height : t.sizeDelta.y; }
}  // namespace

void AutoSizeTextGroup::Awake() {
    language_ = LEManager::OnLanguageChanged.Subscribe([this] { ScheduleUpdate(); });
    ScheduleUpdate();
}

void AutoSizeTextGroup::ScheduleUpdate() {
    // A repeated request restarts the count but shares the running hook, so several changes end in
    // one fit.
    framesToWait_ = 1;
    if (pending_.running()) return;
    pending_ = AfterLayoutHook([this] {
        // The first run lowers 1 to 0 and returns; the second finds 0, stops the hook and fits.
        if (framesToWait_-- > 0) return;
        pending_.Stop();
        UpdateSize();
    });
}

float AutoSizeTextGroup::FittedSize(engine::Text& text, float minSize, float maxSize) {
    const bool wrap = text.wordWrap;
    const float before = text.fontSize;
    // Unwrapped, the preferred width is that of the whole line; size and wrapping are restored
    // before returning.
    text.SetWordWrap(false);
    const float width = BoxWidth(text), height = BoxHeight(text);
    auto fits = [&](float size) {
        text.SetFontSize(size);
        // A low box still admits a line of 1.5 times the size: at size 20 a box 24 high allows 30.
        return text.preferredWidth() <= width && text.ContentPreferredSize().y <= std::max(height, size * 1.5f);
    };
    float chosen = minSize;
    if (fits(maxSize)) {
        chosen = maxSize;
    } else {
        // Whole steps of a tenth of a point are fine enough for a label.
        float lo = minSize, hi = maxSize;
        // lo is the largest size found to fit, or the untested minimum, and hi is one that does
        // not. From 10 to 40 the first try is 25, and nine halvings bring the gap of 30 below 0.1.
        for (int i = 0; i < 12 && hi - lo > 0.1f; ++i) {
            const float mid = (lo + hi) * 0.5f;
            (fits(mid) ? lo : hi) = mid;
        }
        chosen = lo;
    }
    text.SetFontSize(before);
    text.SetWordWrap(wrap);
    return chosen;
}

void AutoSizeTextGroup::UpdateSize() {
    engine::Text* widest = nullptr;
    // Below zero, so a group whose texts all measure 0 still gets a size.
    float widestWidth = -1;
    for (const auto& t : TextObjects) {
        if (!t) continue;
        const float w = t->preferredWidth();
        if (w > widestWidth) {
            widest = t.get();
            widestWidth = w;
        }
    }
    if (!widest) return;
    const float size = std::clamp(FittedSize(*widest, minSize, maxSize), minSize, maxSize);
    for (const auto& t : TextObjects)
        if (t) t->SetFontSize(size);
}

float LineOffset::LineSpacingFor(const std::string& language) {
    // The extra 6 of the two scripts' taller glyphs, in hundredths of a line.
    return language == "zh-CN" || language == "ko-KO" ? 1.06f : 1.0f;
}

void LineOffset::OnEnable() {
    if (text_) text_->SetLineSpacing(LineSpacingFor(Config::instance().playerConfig.preferredLanguage));
}

// textParent reads the member text, since t has been moved from; this needs text declared before
// textParent.
TextScrollRaycastTargetSwitcher::TextScrollRaycastTargetSwitcher(std::shared_ptr<engine::Text> t)
    : text(std::move(t)), textParent(text ? text->parent() : nullptr) {}

void TextScrollRaycastTargetSwitcher::OnEnable() {
    if (!text || !textParent) return;
    const float parentHeight = textParent->canvasRect().height > 0 ? textParent->canvasRect().height
                                                                    : textParent->sizeDelta.y;
    // A text that fits leaves the touches to what lies under it.
    text->raycastTarget = text->preferredHeight() > parentHeight;
}
