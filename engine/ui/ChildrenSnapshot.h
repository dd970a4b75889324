#pragma once
// The children of a widget as they stood when a walk reached it, held alive
// while the walk visits them: a tick or a layout hook may add, move or remove
// children (its own or its parent's) and the walk still visits the ones it
// saw. Nothing is copied while a list stays as it is: the walk reads the
// widget's own list, and a change to a list that a walk is reading goes to a
// copy, the list read being kept by the oldest walk over it until that walk
// ends. A walk over thousands of widgets each frame so touches no reference
// count, and the widget carries nothing for it.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class ChildrenSnapshot {
public:
    using List = std::vector<std::shared_ptr<Widget>>;

    explicit ChildrenSnapshot(const Widget& w) : items_(w.children().data()), size_(w.children().size()) {
        // An empty list has nothing a change could take away from the walk.
        if (size_ > 0) Walks().push_back({items_, {}});
    }
    ~ChildrenSnapshot() {
        if (size_ == 0) return;
        // Off the stack before the kept lists go: the widgets they alone held
        // are destroyed here, and their destructors may change lists too.
        std::vector<List> kept = std::move(Walks().back().kept);
        Walks().pop_back();
    }
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;

    std::size_t size() const { return size_; }
    Widget& operator[](std::size_t i) const { return *items_[i]; }

    // Called by a widget before it changes a list of children: when a walk
    // reads that list, the list goes to the walk and the widget goes on with
    // a copy. A moved vector keeps its buffer, so the walks' pointers into
    // it stay good.
    static void BeforeChange(List& children) {
        if (children.empty()) return;
        for (Walk& walk : Walks())
            if (walk.items == children.data()) {
                List copy(children);
                walk.kept.push_back(std::move(children));
                children = std::move(copy);
                return;
            }
    }

private:
    struct Walk {
        const std::shared_ptr<Widget>* items;
        std::vector<List> kept;
    };
    // Walks nest (a walk's visit runs inside the walk over its parent), so
    // the oldest walk over a list is the last to end.
    static std::vector<Walk>& Walks() {
        thread_local std::vector<Walk> walks;
        return walks;
    }
    const std::shared_ptr<Widget>* items_;
    std::size_t size_;
};

}  // namespace engine
