/*
 * Collects redraw, filter and sort requests from list views and carries them out later in one
 * shared static pass. MarkDirty sets a flag in the view's DirtyHelp record, which the view and the
 * registry share, and raises workPending_ so that the next UpdateElementForDirtyObject looks at
 * the records. The pass calls back into the view through its virtual methods. ClearUpdatingList
 * forces that pass regardless of intervals, while CleanStatic cuts the ties between views and
 * records. The scroll helpers are separate from this and work on the widget in listObject.
 */
#include "ui/toolkit/lists/ListViewAbstract.h"

#include <vector>

#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Slider.h"
#include "model/duty/TimeController.h"

using engine::Log;

std::map<ListViewAbstract*, std::shared_ptr<ListViewAbstract::DirtyHelp>>& ListViewAbstract::registry() {
    // Keyed by the view's address, so the pass visits views in address order, not in the order of
    // their requests.
    static std::map<ListViewAbstract*, std::shared_ptr<DirtyHelp>> views;
    return views;
}

ListViewAbstract::~ListViewAbstract() {
    if (!dirtyHelp_) return;
    // A running pass may hold its own reference to this record, so erasing the map entry is not
    // enough; the null pointer is what makes the pass skip the view.
    dirtyHelp_->listViewAbstract = nullptr;
    auto& views = registry();
    auto it = views.find(this);
    if (it != views.end() && it->second == dirtyHelp_) views.erase(it);
}

double ListViewAbstract::Now() {
    return frameClock ? frameClock() : engine::Time::realtimeSinceStartupAsDouble();
}

float ListViewAbstract::Interval() { return DevSection<OptimizationConfig>().listViewAbstract; }

void ListViewAbstract::MarkDirty(Work kind) {
    const bool mid = TimeController::IsInMidDuty();
    if (mid) ++debugListViewOldDraw2;
    // Counts every request, merged or not. Three sort requests before a pass add 3 here and 2 to
    // debugListViewAbstractTwoTimeDraw, and lead to one sort.
    ++debugListViewOldDraw;
    if (!dirtyHelp_) {
        auto& views = registry();
        auto it = views.find(this);
        // A view without a record should have no entry under its address; if one is found, it is
        // logged and its record adopted rather than replaced.
        if (it != views.end()) {
            Log::Error("LiestViewAbstract shoud not hapend");
            dirtyHelp_ = it->second;
        } else {
            dirtyHelp_ = std::make_shared<DirtyHelp>();
            dirtyHelp_->listViewAbstract = this;
            views.emplace(this, dirtyHelp_);
        }
    }
    // The reference binds to the one flag this kind uses, so the check and the set below serve all
    // three kinds.
    bool& flag = kind == Work::Update   ? dirtyHelp_->updateThisFrame
                 : kind == Work::Filter ? dirtyHelp_->needFilter
                                        : dirtyHelp_->needSort;
    if (flag) {
        ++debugListViewAbstractTwoTimeDraw;
        if (mid) ++debugListViewAbstractTwoTimeDraw2;
    }
    flag = true;
    workPending_ = true;
}

void ListViewAbstract::UpdateElementForDirtyObject(bool checkTime) {
    // While the switch is off, flags and workPending_ stay as they are, so the work waits until
    // the switch is on again.
    if (!enabelUpdateElementForDirtyObject || !workPending_) return;
    // Read once, so every view in this pass is measured against, and stamped with, the same time.
    const double now = Now();
    // A copy: the work may register further views or destroy some.
    std::vector<std::shared_ptr<DirtyHelp>> records;
    records.reserve(registry().size());
    for (auto& [view, record] : registry()) records.push_back(record);
    const float interval = Interval();
    for (const auto& r : records) {
        // The comparison is strict: with an interval of 0.5 and a last run at 10.0, a pass at 10.5
        // still waits and one at 10.6 runs. The view pointer is tested again before each kind
        // because the work before it may have destroyed the view.
        if (r->listViewAbstract && r->updateThisFrame && (!checkTime || now - r->timeLastUpdateDirty > interval)) {
            // Cleared before the call, so a request the view makes during its own redraw survives
            // for a later pass.
            r->updateThisFrame = false;
            r->listViewAbstract->UpdateDirtyPending();
            r->timeLastUpdateDirty = now;
        }
        // Filtering comes after the redraw and before sorting, so a filter or sort requested by an
        // earlier step can still run in this pass if its own interval has elapsed.
        if (r->listViewAbstract && r->needFilter && (!checkTime || now - r->timeLastUpdateFilter > interval)) {
            r->needFilter = false;
            r->listViewAbstract->FiltersDirty();
            r->timeLastUpdateFilter = now;
        }
        if (r->listViewAbstract && r->needSort && (!checkTime || now - r->timeLastUpdateSort > interval)) {
            r->needSort = false;
            r->listViewAbstract->SortingDirty();
            r->timeLastUpdateSort = now;
        }
    }
    // What waits for its interval, and what this pass's work asked of views
    // it had passed, keeps the next pass going.
    workPending_ = false;
    for (const auto& [view, record] : registry())
        if (record->listViewAbstract && (record->updateThisFrame || record->needFilter || record->needSort)) {
            workPending_ = true;
            break;
        }
}

void ListViewAbstract::ClearUpdatingList() {
    Log::Info("ListViewClearList");
    UpdateElementForDirtyObject(false);
    // Work done in the forced pass may have marked views again; those new requests are dropped
    // here.
    for (auto& [view, record] : registry()) {
        record->updateThisFrame = false;
        record->needFilter = false;
        record->needSort = false;
    }
    workPending_ = false;
}

void ListViewAbstract::CleanStatic() {
    // Views that live on keep their record object but are no longer called.
    for (auto& [view, record] : registry()) {
        // The registry still holds the record, so it can be written to after the view lets go.
        // With no record left, the view registers afresh on its next MarkDirty, and its destructor
        // has nothing to undo.
        if (record->listViewAbstract) record->listViewAbstract->dirtyHelp_.reset();
        record->listViewAbstract = nullptr;
    }
    registry() = {};
}

void ListViewAbstract::DebugLogVariable() {
    Log::Info("debugListViewAbstractPreventyTwoTimeDraw=" + std::to_string(debugListViewAbstractTwoTimeDraw));
    Log::Info("debugListViewOldDraw=" + std::to_string(debugListViewOldDraw));
    Log::Info("debugListViewAbstractPreventyTwoTimeDraw2 =" + std::to_string(debugListViewAbstractTwoTimeDraw2));
    Log::Info("debugListViewOldDraw2=" + std::to_string(debugListViewOldDraw2));
}

void ListViewAbstract::DebugVariableClear() {
    debugListViewOldDraw = debugListViewAbstractTwoTimeDraw = 0;
    debugListViewOldDraw2 = debugListViewAbstractTwoTimeDraw2 = 0;
}

engine::ScrollView* ListViewAbstract::Scroll() {
    // The raw pointer is used only while the weak reference shows that its widget still exists;
    // otherwise the lookup starts again. A failed lookup is not remembered, so each further call
    // searches and logs again.
    if (scroll_ && !scrollOwner_.expired()) return scroll_;
    scroll_ = nullptr;
    if (auto own = listObject.lock()) {
        if (auto* s = dynamic_cast<engine::ScrollView*>(own.get())) {
            scroll_ = s;
        } else {
            for (auto& c : own->children())
                if ((scroll_ = c->FindOfType<engine::ScrollView>())) break;
        }
        if (scroll_) scrollOwner_ = scroll_->shared_from_this();
    }
    if (!scroll_) Log::Error("ListView without scrollrect");
    return scroll_;
}

void ListViewAbstract::CenterOnItem(engine::Widget* rect) {
    if (!rect) return;
    engine::ScrollView* scroll = Scroll();
    if (!scroll) return;
    auto bar = scroll->verticalScrollbar();
    if (!bar) {
        Log::Info("ListViewAbstract Scroll.verticalScrollbar isnull");
        return;
    }
    auto content = scroll->content.lock();
    const float height = content ? content->rect().height : 0.0f;
    // Missing content counts as height 0 and ends here too, which keeps the division below from a
    // zero height.
    if (height <= 0) return;
    // Rows lie at negative y below the content's top: in content 1200 high, y = -300 gives 0.75
    // and y = 0 gives 1.
    bar->SetValue(rect->anchoredPosition.y / height + 1.0f);
}
