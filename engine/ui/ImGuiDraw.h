#pragma once
// The interface's drawing of one widget tree into a draw list of the
// caller's, outside the interface's own frame (WidgetRenderer). Its texts
// take the interface's fonts (UiFonts), so it needs no ImGui frame.
struct ImDrawList;

namespace engine {

class Widget;

// Rectangles are canvas units times scale, flipped into window pixels with
// the origin at the upper left.
void DrawTreeToImGui(const Widget& root, ImDrawList& dl, float screenHeight, float scale);

}  // namespace engine
