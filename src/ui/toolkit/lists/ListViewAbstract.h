#pragma once
// The base of every list view: the registry of deferred work (row redraws,
// filter and sort passes) and the scroll helpers. A request only marks the
// view; the static pass, run once per frame by the update dispatcher, does
// each kind of pending work at most once per interval of the frame clock.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/TestOverride.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

class ListViewAbstract {
public:
    // One view's pending work; the view fills its own item list.
    struct DirtyHelp {
        bool updateThisFrame = false;
        double timeLastUpdateDirty = 0;
        ListViewAbstract* listViewAbstract = nullptr;  // null once the view is gone
        double timeLastUpdateFilter = 0;
        bool needFilter = false;
        double timeLastUpdateSort = 0;
        bool needSort = false;
    };

    ListViewAbstract() = default;
    ListViewAbstract(const ListViewAbstract&) = delete;
    ListViewAbstract& operator=(const ListViewAbstract&) = delete;
    // Leaves the registry, so the pass never calls a destroyed view.
    virtual ~ListViewAbstract();

    // The list's own widget: its scroll view is looked up on it.
    std::weak_ptr<engine::Widget> listObject;

    // The cached scroll view, else the one on the list's widget, else the
    // first one under it; null (and an error) when there is none.
    engine::ScrollView* Scroll();
    // Scrolls so that the row is in view: 1 puts a row at the top, 0 one at
    // the bottom of the content.
    void CenterOnItem(engine::Widget* rect);

    // The deferred pass (the update dispatcher's third fixed update).
    static void UpdateElementForDirtyObject(bool checkTime);
    // Duty start: every pending piece of work now, then no flag left.
    static void ClearUpdatingList();
    // Before the gameplay scene: forgets every view.
    static void CleanStatic();
    static void DebugLogVariable();
    static void DebugVariableClear();

    static inline bool enabelUpdateElementForDirtyObject = true;
    static inline int32_t debugListViewOldDraw = 0;
    static inline int32_t debugListViewAbstractTwoTimeDraw = 0;
    static inline int32_t debugListViewOldDraw2 = 0;
    static inline int32_t debugListViewAbstractTwoTimeDraw2 = 0;
    // Seconds since the start; the frame clock unless a test sets it.
    static inline TestOverride<double()> frameClock;
    // The developer console's stop-list-updates switch.
    static inline bool stopListUpdates = false;

    static std::size_t RegisteredCount() { return registry().size(); }
    const DirtyHelp* dirtyHelp() const { return dirtyHelp_.get(); }

protected:
    enum class Work { Update, Filter, Sort };
    // Marks work of a kind as pending (registers the view on its first request).
    void MarkDirty(Work kind);

    // Called by the pass: the pending redraw, filter and sort.
    virtual void UpdateDirtyPending() = 0;
    virtual void SortingDirty() = 0;
    virtual void FiltersDirty() = 0;

private:
    static std::map<ListViewAbstract*, std::shared_ptr<DirtyHelp>>& registry();
    // Some view may have work pending: false after a pass that left none, so
    // the pass of an idle frame (most of a duty's, with some 270 views)
    // touches no record.
    static inline bool workPending_ = false;
    static double Now();
    static float Interval();

    std::shared_ptr<DirtyHelp> dirtyHelp_;
    engine::ScrollView* scroll_ = nullptr;
    std::weak_ptr<engine::Widget> scrollOwner_;
};
