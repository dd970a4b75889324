#pragma once
// The children of a widget as they stood when a walk reached it, held alive
// while the walk visits them: a tick or a layout hook may add, move or remove
// children (its own or its parent's) and the walk still visits the ones it
// saw. The snapshots of a walk share one buffer per thread, so a walk over
// thousands of widgets each frame allocates nothing once the buffer is grown.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class ChildrenSnapshot {
public:
    explicit ChildrenSnapshot(const Widget& w) : begin_(Buffer().size()) {
        auto& buffer = Buffer();
        buffer.insert(buffer.end(), w.children().begin(), w.children().end());
        end_ = buffer.size();
    }
    ~ChildrenSnapshot() { Buffer().resize(begin_); }
    ChildrenSnapshot(const ChildrenSnapshot&) = delete;
    ChildrenSnapshot& operator=(const ChildrenSnapshot&) = delete;

    std::size_t size() const { return end_ - begin_; }
    // By index, not by reference: nested snapshots grow the shared buffer.
    Widget& operator[](std::size_t i) const { return *Buffer()[begin_ + i]; }

private:
    static std::vector<std::shared_ptr<Widget>>& Buffer() {
        thread_local std::vector<std::shared_ptr<Widget>> buffer;
        return buffer;
    }
    std::size_t begin_;
    std::size_t end_ = 0;
};

}  // namespace engine
