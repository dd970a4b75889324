#pragma once
// A widget's "children changed" message: a handler runs after a child is
// attached to the widget or detached from it (destroyed, moved elsewhere).
// Kept beside the widgets rather than in each of them: few widgets watch.
#include <functional>

namespace engine {

class Widget;

// Sets the handler of `widget`, replacing an earlier one; an empty handler
// clears it. The handler goes with the widget.
void WatchChildren(Widget& widget, std::function<void()> handler);

}  // namespace engine
