#pragma once
// The children of a widget as they stood when a walk reached it, visited by
// the walk even when a tick or a layout hook adds, moves or removes children
// (its own or its parent's). The snapshots hold plain pointers in one buffer
// per thread (a walk over thousands of widgets each frame then neither
// allocates nor counts references); a child a snapshot saw that is detached
// while the walk runs is kept alive until the outermost walk ends.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

namespace detail {
struct ChildrenWalk {
    std::vector<Widget*> seen;                  // the open snapshots' children
    std::vector<std::shared_ptr<Widget>> kept;  // of those, the ones detached meanwhile
    int depth = 0;
};
// This thread's walk (Widget::Detach keeps what the walk saw).
ChildrenWalk& CurrentChildrenWalk();
// Lets the kept children go (the outermost walk has ended).
void ReleaseKeptChildren();
}  // namespace detail

class ChildrenSnapshot {
public:
    explicit ChildrenSnapshot(const Widget& w) {
        detail::ChildrenWalk& walk = detail::CurrentChildrenWalk();
        begin_ = walk.seen.size();
        for (const auto& c : w.children()) walk.seen.push_back(c.get());
        end_ = walk.seen.size();
        ++walk.depth;
    }
    ~ChildrenSnapshot() {
        detail::ChildrenWalk& walk = detail::CurrentChildrenWalk();
        walk.seen.resize(begin_);
        if (--walk.depth == 0 && !walk.kept.empty()) detail::ReleaseKeptChildren();
    }
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;

    std::size_t size() const { return end_ - begin_; }
    // By index, not by reference: nested snapshots grow the shared buffer.
    Widget& operator[](std::size_t i) const { return *detail::CurrentChildrenWalk().seen[begin_ + i]; }

private:
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
};

}  // namespace engine
