#pragma once
// A recycling list view over data items of type T (usually a shared pointer
// to a model object) with rows of type Row (a ListElement<T> that is the root
// widget of the template TemplateName). It keeps one row per item, reuses the
// row of an item that stays, spawns rows for new items, removes the rows of
// items that left and keeps the rows in the items' order. Redraws of existing
// rows, filter and sort passes are deferred (ListViewAbstract).
#include <algorithm>
#include <concepts>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "app/state/LEManager.h"
#include "engine/core/Event.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "foundation/text/TypeName.h"
#include "ui/toolkit/lists/IRuntimeChangingSortingOrder.h"
#include "ui/toolkit/lists/ListElement.h"
#include "ui/toolkit/lists/ListViewAbstract.h"
#include "ui/toolkit/looks/UiTemplateDatabase.h"

namespace listview_detail {
template <class T>
struct Pointee {
    using type = T;
    static const T* Get(const T& item) { return &item; }
};
template <class X>
struct Pointee<std::shared_ptr<X>> {
    using type = X;
    static const X* Get(const std::shared_ptr<X>& item) { return item.get(); }
};
template <class T>
using PointeeT = typename Pointee<T>::type;

// The data type compares two of its own: x.Compare(a, b) < 0 puts a first.
template <class T>
concept HasCompare = requires(const PointeeT<T>& x, const T& a, const T& b) {
    { x.Compare(a, b) } -> std::convertible_to<int>;
};
}  // namespace listview_detail

template <class T, class Row>
class ListView : public ListViewAbstract {
    static_assert(std::is_base_of_v<ListElement<T>, Row>, "rows derive from ListElement of the data type");

public:
    std::weak_ptr<engine::Widget> ContentRoot;
    std::string TemplateName;
    std::weak_ptr<engine::Text> noElements;
    std::string noElementsKey;

    const bool runtimeChangingSortingOrder =
        std::is_base_of_v<IRuntimeChangingSortingOrder, listview_detail::PointeeT<T>>;
    const bool sortingHaveInterface = listview_detail::HasCompare<T>;
    bool sortingToggle = false;
    bool sortingToggleTmp = false;

    ListView() = default;
    // Rows still bound undo their set-up with the screen.
    ~ListView() override {
        for (Entry& e : entries_)
            if (e.row && e.row->IsBound()) e.row->DespawnElement();
    }

    void UpdateList(const std::vector<T>& items) {
        if (stopListUpdates) return;
        auto root = ContentRoot.lock();
        if (!root) {
            engine::Log::Error("ContentRoot for list view is null at " + TypeName(typeid(*this)));
            return;
        }
        DirtyUpdateList(items);
        int position = 0;
        std::vector<engine::Widget*> order;
        order.reserve(items.size());
        bool inOrder = true;
        for (const T& item : items) {
            Row* row = nullptr;
            auto found = index_.find(item);
            if (found != index_.end()) {
                row = found->second->row;
                if (!CanWaitTimeUpdateElement()) row->UpdateElement(item);
            } else {
                row = CreateElement(item, *root);
                if (!row) continue;
            }
            row->listViewIndex = position;
            inOrder = inOrder && root->GetChild(position) == row;
            order.push_back(row);
            ++position;
        }
        // One reordering pass: the rows first, in the items' order.
        if (!inOrder) root->MoveChildrenToFront(order);
        // Trim: this list's rows past the items' count leave, also those not
        // bound yet (an item that came and went between two redraws would
        // otherwise leave its row behind for good); other children stay.
        std::vector<T> removed;
        for (int i = root->childCount() - 1; i >= position; --i) {
            auto found = byRow_.find(root->GetChild(i));
            if (found == byRow_.end()) continue;
            auto entry = found->second;
            Row* row = entry->row;
            removed.push_back(entry->item);
            index_.erase(entry->item);
            byRow_.erase(found);
            std::shared_ptr<engine::Widget> keep = entry->object;
            entries_.erase(entry);
            if (row->IsBound()) row->DespawnElement();
            UiTemplateDatabase::Despawn(row);
        }
        if (auto label = noElements.lock()) {
            const bool none = root->childCount() == 0;
            if (none) label->SetText(LEManager::Get(noElementsKey));
            label->SetActive(none);
        }
        if constexpr (std::is_base_of_v<IRuntimeChangingSortingOrder, listview_detail::PointeeT<T>>) {
            for (const T& item : removed) sortSubscriptions_.erase(item);
            for (Entry& e : entries_) {
                if (sortSubscriptions_.count(e.item)) continue;
                auto* source = const_cast<listview_detail::PointeeT<T>*>(listview_detail::Pointee<T>::Get(e.item));
                if (!source) continue;
                sortSubscriptions_.emplace(e.item, source->SetSortingOrderChange().Subscribe(
                                                       [this] { ListView_SetSortingOrderChange(); }));
            }
        }
        UpdateSorting();
    }

    void UpdateFilters() {
        if (CanWaitTimeUpdateElement())
            MarkDirty(Work::Filter);
        else
            FiltersDirty();
    }
    void UpdateSorting() {
        if (!sortingToggle || !sortingHaveInterface) return;
        if (CanWaitTimeUpdateElement())
            MarkDirty(Work::Sort);
        else
            SortingDirty();
    }
    void SortingToggle(bool on) {
        sortingToggleTmp = on;
        if (on) {
            sortingToggle = true;
            UpdateSorting();
        } else {
            UpdateSorting();
            sortingToggle = false;
        }
    }
    int32_t HowMuchElemnts() const { return static_cast<int32_t>(entries_.size()); }
    float GetCustomSizeY() {
        float sum = 0;
        for (Entry& e : entries_) sum += e.row->GetCustomSizeY();
        return sum;
    }
    void ListView_SetSortingOrderChange() { UpdateSorting(); }

    // The row of an item, or null.
    Row* RowOf(const T& item) const {
        auto found = index_.find(item);
        return found == index_.end() ? nullptr : found->second->row;
    }
    // The rows' items in the order the rows were added.
    std::vector<T> Items() const {
        std::vector<T> out;
        for (const Entry& e : entries_) out.push_back(e.item);
        return out;
    }

    // Rows may wait for the deferred redraw; lists that must show every
    // change at once answer false.
    virtual bool CanWaitTimeUpdateElement() const { return true; }
    virtual int SortOrder(const T&) const { return 0; }
    // True hides the item's row.
    virtual bool IsFiltered(const T&) const { return true; }

protected:
    void DirtyUpdateList(const std::vector<T>& items) {
        dirtyList_ = items;
        MarkDirty(Work::Update);
    }
    void DirtyFiltrList() { MarkDirty(Work::Filter); }
    void DirtySortingList() { MarkDirty(Work::Sort); }

    void UpdateDirty(const std::vector<T>& items) {
        if (!CanWaitTimeUpdateElement()) return;
        for (const T& item : items)
            if (Row* row = RowOf(item)) row->UpdateElement(item);
    }
    void UpdateDirtyPending() override {
        std::vector<T> items = std::move(dirtyList_);
        dirtyList_.clear();
        UpdateDirty(items);
    }
    void FiltersDirty() override {
        for (Entry& e : entries_) e.row->SetActive(!IsFiltered(e.item));
        UpdateSorting();
    }
    void SortingDirty() override {
        std::vector<Entry*> order;
        for (Entry& e : entries_) order.push_back(&e);
        if (sortingToggleTmp && !order.empty()) {
            if constexpr (listview_detail::HasCompare<T>) {
                const auto* comparer = listview_detail::Pointee<T>::Get(order.front()->item);
                if (comparer)
                    std::stable_sort(order.begin(), order.end(), [comparer](const Entry* a, const Entry* b) {
                        return comparer->Compare(a->item, b->item) < 0;
                    });
            }
        }
        auto root = ContentRoot.lock();
        if (!root) return;
        std::vector<engine::Widget*> rows;
        rows.reserve(order.size());
        for (Entry* e : order) rows.push_back(e->row);
        root->MoveChildrenToFront(rows);
        for (std::size_t i = 0; i < order.size(); ++i)
            if (root->GetChild(static_cast<int>(i)) != order[i]->row) engine::Log::Error("shoud not hapend index is bad");
    }

private:
    struct Entry {
        T item;
        std::shared_ptr<engine::Widget> object;  // keeps the row alive while listed
        Row* row = nullptr;
    };

    Row* CreateElement(const T& item, engine::Widget& root) {
        std::shared_ptr<engine::Widget> object = UiTemplateDatabase::Main().Spawn(TemplateName);
        if (!object) return nullptr;
        auto* row = dynamic_cast<Row*>(object.get());
        if (!row) {
            engine::Log::Error("labelObject don't contains type of " + TypeName(typeid(Row)));
            UiTemplateDatabase::Despawn(object.get());
            return nullptr;
        }
        root.Attach(object);
        row->Parent = this;
        entries_.push_back({item, object, row});
        index_.emplace(item, std::prev(entries_.end()));
        byRow_.emplace(row, std::prev(entries_.end()));
        if (!CanWaitTimeUpdateElement()) row->UpdateElement(item);
        return row;
    }

    std::list<Entry> entries_;
    std::unordered_map<T, typename std::list<Entry>::iterator> index_;
    std::unordered_map<const engine::Widget*, typename std::list<Entry>::iterator> byRow_;
    std::unordered_map<T, engine::Subscription> sortSubscriptions_;
    std::vector<T> dirtyList_;
};
