// The recycling list view: one reused row per item in the items' order, and
// redraws, filters and sorts deferred by the frame clock.
#include "ui/toolkit/lists/ListView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/lists/IRuntimeChangingSortingOrder.h"

namespace {

// Tests a list view through items with a label and a sort key, rows that count their calls, and a
// clock the test sets by hand. UpdateList creates or drops rows at once, but a waiting view binds
// and draws them only in a pass that finds the work due. The pending work, the clock and the
// registry of views are static, so the fixture clears them around each test. With wait off, the
// effects show as soon as the call returns.
struct Item : IRuntimeChangingSortingOrder {
    Item(std::string l, int k) : label(std::move(l)), sortKey(k) {}
    std::string label;
    int sortKey = 0;
    engine::Event<> changed;
    engine::Event<>& SetSortingOrderChange() override { return changed; }
    int Compare(const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) const { return a->sortKey - b->sortKey; }
};
using ItemPtr = std::shared_ptr<Item>;

// Global because a row is gone by the time its despawn is checked.
int g_despawns = 0;

// Counts setups and draws apart, since setup belongs to the first binding and drawing to each
// refresh.
class Row : public ListElement<ItemPtr> {
public:
    using ListElement::ListElement;
    int setups = 0, draws = 0;
    std::string shown;
    void UpdateElementData(const ItemPtr& item) override {
        ++draws;
        shown = item->label;
    }
    void OnSetupElementData() override { ++setups; }
    void OnDespawnElementData() override { ++g_despawns; }
};

// Exposes the choices a view makes: whether it defers work, and which items it hides. A true
// result from IsFiltered hides the row but does not remove it.
class Rows : public ListView<ItemPtr, Row> {
public:
    bool wait = true;
    bool hideOdd = false;
    int redraws = 0;
    bool CanWaitTimeUpdateElement() const override { return wait; }
    bool IsFiltered(const ItemPtr& item) const override { return hideOdd && item->sortKey % 2 != 0; }

protected:
    void UpdateDirtyPending() override {
        // Counted before the base does the work, so redraws is the number of redraws run and not
        // the number asked for.
        ++redraws;
        ListView::UpdateDirtyPending();
    }
};

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        UiTemplateDatabase::Main().Add("TestRow", [] { return std::make_shared<Row>(); });
        ListViewAbstract::CleanStatic();
        // The clock refers to this fixture, so TearDown must remove it before the fixture goes
        // away.
        ListViewAbstract::frameClock = [this] { return now; };
        g_despawns = 0;
        root = std::make_shared<engine::Widget>("Content");
        view = std::make_unique<Rows>();
        view->ContentRoot = root;
        view->TemplateName = "testrow";  // found ignoring case
    }
    void TearDown() override {
        // The view goes first, while the registry and the templates it was set up with still
        // exist.
        view.reset();
        ListViewAbstract::frameClock = nullptr;
        ListViewAbstract::CleanStatic();
        UiTemplateDatabase::Main().Clear();
    }
    // The deferred pass at a frame-clock time.
    void Pass(double at) {
        now = at;
        ListViewAbstract::UpdateElementForDirtyObject(true);
    }
    // Lists the rows in child order, including hidden ones; "?" stands for a row not yet bound to
    // an item.
    std::vector<std::string> ShownOrder() const {
        std::vector<std::string> out;
        for (auto& c : root->children())
            if (auto* r = dynamic_cast<Row*>(c.get())) out.push_back(r->Element ? r->Element->label : "?");
        return out;
    }

    double now = 0;
    std::shared_ptr<engine::Widget> root;
    std::unique_ptr<Rows> view;
    ItemPtr a = std::make_shared<Item>("a", 3), b = std::make_shared<Item>("b", 1), c = std::make_shared<Item>("c", 2),
            d = std::make_shared<Item>("d", 4);
};

TEST_F(ListViewTest, RowsKeepTheirItemAndFollowTheItemsOrder) {
    view->wait = false;
    view->UpdateList({a, b, c});
    Row* rowOfB = view->RowOf(b);
    ASSERT_NE(rowOfB, nullptr);
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"a", "b", "c"}));

    b->label = "b2";
    // One item leaves, one arrives and b stays in the middle, so its row is kept, redrawn with the
    // new label and given index 1.
    view->UpdateList({c, b, d});
    EXPECT_EQ(view->RowOf(b), rowOfB) << "an item that stays keeps its row";
    EXPECT_EQ(rowOfB->shown, "b2");
    EXPECT_EQ(rowOfB->setups, 1);
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"c", "b2", "d"}));
    EXPECT_EQ(view->RowOf(a), nullptr);
    EXPECT_EQ(g_despawns, 1);
    EXPECT_EQ(view->HowMuchElemnts(), 3);
    EXPECT_EQ(rowOfB->listViewIndex, 1);
}

TEST_F(ListViewTest, ChildrenThatAreNotRowsSurviveTheTrimAndKeepTheNoElementsTextHidden) {
    auto label = std::make_shared<engine::Text>("NoElements");
    view->noElements = label;
    view->noElementsKey = "text.descriptions.NoUnits";
    view->wait = false;
    view->UpdateList({a, b});
    // The header is a child of the content root but no row. The trim must leave it, and while it
    // is there the root is not empty, so the text stays hidden.
    auto header = root->AddChild<engine::Widget>("Header");
    view->UpdateList({});
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->GetChild(0), header.get());
    EXPECT_FALSE(label->activeSelf());

    header->Destroy();
    view->UpdateList({});
    EXPECT_TRUE(label->activeSelf()) << "nothing left under the content root";
    view->UpdateList({c});
    EXPECT_FALSE(label->activeSelf());
}

TEST_F(ListViewTest, FirstBindingSetsUpOnceAndDrawsTwice) {
    view->wait = false;
    view->UpdateList({a});
    Row* row = view->RowOf(a);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->setups, 1);
    // Binding draws once more than a plain refresh does, so code in UpdateElementData must cope
    // with running twice for a new item.
    EXPECT_EQ(row->draws, 2);
    row->UpdateElement(a);
    EXPECT_EQ(row->draws, 3) << "a refresh draws once";
    row->UpdateElement(b);
    // UpdateElement refreshes the item a row already has; it can't be used to bind the row to
    // another one.
    EXPECT_EQ(row->draws, 3) << "another item changes nothing";
    EXPECT_EQ(row->Element, a);
}

TEST_F(ListViewTest, BurstsOfUpdatesGiveOneRedrawWithTheLastList) {
    // The row exists as soon as UpdateList returns, which is why RowOf finds it before it has an
    // item.
    view->UpdateList({a, b, c});
    Row* rowOfA = view->RowOf(a);
    EXPECT_FALSE(rowOfA->IsBound()) << "a waiting view binds at the next due redraw";
    Pass(1.0);
    EXPECT_EQ(view->redraws, 1);
    EXPECT_EQ(rowOfA->draws, 2);

    for (int i = 0; i < 10; ++i) {
        a->label = "a" + std::to_string(i);
        // Nine lists keep b and the tenth drops it. One redraw must show the last label, a9, and
        // b's row must be gone.
        view->UpdateList(i < 9 ? std::vector<ItemPtr>{a, b, c} : std::vector<ItemPtr>{a, c});
    }
    Pass(1.15);
    EXPECT_EQ(view->redraws, 2);
    EXPECT_EQ(rowOfA->draws, 3);
    EXPECT_EQ(rowOfA->shown, "a9");
    EXPECT_EQ(view->RowOf(b), nullptr);

    view->UpdateList({a, c});
    // Time counts from the last redraw at 1.15: 0.05 s is too soon and the flag stays set, while
    // 0.15 s at 1.3 is enough.
    Pass(1.2);
    EXPECT_EQ(view->redraws, 2) << "0.05 s after the last redraw it waits";
    EXPECT_TRUE(view->dirtyHelp()->updateThisFrame);
    Pass(1.3);
    EXPECT_EQ(view->redraws, 3);
}

// A view's redraw that asks another view for one: that work is done by a
// later pass when this pass had already gone by the other view (the pass
// leaves idle frames alone only when nothing is pending).
TEST_F(ListViewTest, WorkThatAViewsWorkAsksOfAnotherIsDoneByALaterPass) {
    class Asking : public Rows {
    public:
        Rows* other = nullptr;
        std::vector<ItemPtr> items;

    protected:
        void UpdateDirtyPending() override {
            Rows::UpdateDirtyPending();
            // The pointer is cleared before the call, so each view asks only once and the two
            // can't keep each other busy for ever.
            if (other) std::exchange(other, nullptr)->UpdateList(items);
        }
    };
    auto secondRoot = std::make_shared<engine::Widget>("Content2");
    Asking first, second;
    first.ContentRoot = root;
    second.ContentRoot = secondRoot;
    first.TemplateName = second.TemplateName = "testrow";
    first.items = second.items = {a, b};
    first.other = &second;
    second.other = &first;
    first.UpdateList({a});
    // The passes are a full second apart, so no interval holds work back. First draws and asks
    // second, second draws and asks first, and first draws again: two redraws against one.
    for (double at : {1.0, 2.0, 3.0}) Pass(at);
    EXPECT_EQ(first.redraws, 2);
    EXPECT_EQ(second.redraws, 1);
    EXPECT_EQ(second.RowOf(b)->shown, "b");
}

TEST_F(ListViewTest, EachKindOfWorkWaitsForItsOwnInterval) {
    view->SortingToggle(true);
    view->UpdateList({a, b, c});
    Pass(0.8);  // redraw and sort
    view->UpdateSorting();
    // Gives the sort a later last run (0.95) than the redraw (0.8), so at 1.0 only the redraw is
    // due.
    Pass(0.95);  // the sort alone
    view->UpdateList({a, b, c});
    Pass(1.0);
    EXPECT_EQ(view->redraws, 2) << "the redraw pending since 0.2 s runs";
    EXPECT_TRUE(view->dirtyHelp()->needSort) << "the sort pending since 0.05 s waits";
    // A redraw puts the rows back in the items' order, so the sorted order is lost until the sort
    // runs at 1.1: keys 1, 2, 3 give b, c, a.
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"a", "b", "c"})) << "the items' order until the sort";
    Pass(1.1);
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"b", "c", "a"}));
}

TEST_F(ListViewTest, ClearUpdatingListDoesAllPendingWorkAndLeavesNoFlag) {
    view->hideOdd = true;
    view->SortingToggle(true);
    view->UpdateList({a, b, c, d});
    view->UpdateFilters();
    engine::LogCapture log;
    // Far too early for a normal pass, so whatever gets done here was done without waiting for the
    // intervals.
    now = 0.01;
    ListViewAbstract::ClearUpdatingList();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ListViewClearList"));
    const auto* record = view->dirtyHelp();
    EXPECT_FALSE(record->updateThisFrame || record->needFilter || record->needSort);
    EXPECT_TRUE(view->RowOf(a)->IsBound());
    // Key 3 is odd, so a is filtered out, yet it is bound and takes its place in the sort between
    // c and d.
    EXPECT_FALSE(view->RowOf(a)->activeSelf());
    EXPECT_TRUE(view->RowOf(c)->activeSelf());
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"b", "c", "a", "d"}));
}

TEST_F(ListViewTest, SortKeyChangesReachTheViewOnlyWhileTheRowIsShown) {
    view->wait = false;
    view->UpdateList({a, b});
    // The repeated list would add a second subscription if a row subscribed on each update.
    view->UpdateList({a, b});
    view->SortingToggle(true);
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"b", "a"}));
    a->sortKey = 0;
    // Changing the key alone moves nothing; the event tells the view to sort again. With a at 0
    // and b at 1, a comes first.
    a->changed.Invoke();
    EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a->changed.SubscriberCount(), 1u) << "one subscription across many updates";
    view->UpdateList({b});
    // Dropping the row must end its subscription, or the item would go on calling a row that is
    // gone.
    EXPECT_EQ(a->changed.SubscriberCount(), 0u);
}

// An item that comes and goes between two redraws takes its (still unbound)
// row with it.
TEST_F(ListViewTest, AnItemGoneBeforeItsFirstRedrawLeavesNoRow) {
    view->UpdateList({a, b});
    view->UpdateList({b});
    EXPECT_EQ(root->childCount(), 1);
    EXPECT_EQ(view->HowMuchElemnts(), 1);
    EXPECT_EQ(view->RowOf(a), nullptr);
    EXPECT_EQ(g_despawns, 0) << "a row never set up has nothing to undo";
    Pass(1);
    EXPECT_TRUE(view->RowOf(b)->IsBound());
}

// A destroyed view leaves the registry: the pass never calls it.
TEST_F(ListViewTest, ADestroyedViewLeavesThePendingWork) {
    view->UpdateList({a, b});
    EXPECT_EQ(ListViewAbstract::RegisteredCount(), 1u);
    view.reset();
    EXPECT_EQ(ListViewAbstract::RegisteredCount(), 0u);
    EXPECT_EQ(g_despawns, 0) << "unbound rows had nothing to undo";
    // Would call into the destroyed view if it were still registered.
    Pass(5);
}

TEST_F(ListViewTest, MissingContentRootOrRowTypeIsLoggedAndSurvived) {
    engine::LogCapture log;
    view->ContentRoot.reset();
    view->UpdateList({a});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ContentRoot for list view is null at"));
    view->ContentRoot = root;
    // A template that yields a plain widget, so it is found but is not a Row.
    UiTemplateDatabase::Main().Add("Plain", [] { return std::make_shared<engine::Widget>(); });
    view->TemplateName = "Plain";
    view->UpdateList({a});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "labelObject don't contains type of"));
    EXPECT_EQ(view->HowMuchElemnts(), 0);
    // The widget of the wrong type must not stay behind under the content root.
    EXPECT_EQ(root->childCount(), 0);
}

}  // namespace
