#pragma once
// The rows and buttons of the management screen's lists as the fixed
// tutorials find them.
#include <memory>

#include "engine/ui/Selectable.h"
#include "engine/ui/Widget.h"

namespace ScriptRows {

inline std::shared_ptr<engine::Widget> Shared(engine::Widget* w) { return w ? w->shared_from_this() : nullptr; }

// The first shown row of a list: filtered rows stay as hidden children.
inline std::shared_ptr<engine::Widget> FirstShown(const std::shared_ptr<engine::Widget>& parent) {
    if (!parent) return nullptr;
    for (const std::shared_ptr<engine::Widget>& child : parent->children())
        if (child && child->activeSelf()) return child;
    return nullptr;
}

template <class ListT>
std::shared_ptr<engine::Widget> RowsOf(const ListT& list) {
    return list.ContentRoot.lock();
}

template <class Label>
std::shared_ptr<engine::Button> ButtonOf(const std::shared_ptr<engine::Widget>& row) {
    auto* label = dynamic_cast<Label*>(row.get());
    return label ? label->button : nullptr;
}

}  // namespace ScriptRows
