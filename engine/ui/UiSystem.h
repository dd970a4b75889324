#pragma once
// The interface of one window: its canvases, the layout pass, pointer and
// touch routing from hit tests against the trees, keyboard focus, and the
// drawing pass. Windowed runs feed it SDL events; tests feed it synthetic
// pointer and key input through the same calls.
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"

struct ImDrawList;

namespace engine {

class UiDrawContext;

class UiSystem {
public:
    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The system a widget's canvas belongs to, or null.
    static UiSystem* Of(Widget& w);
    // The interface of the game's window (the application draws and feeds it).
    static UiSystem& Main();

    std::shared_ptr<Canvas> CreateCanvas(std::string name, int sortingOrder = 0);
    void AddCanvas(const std::shared_ptr<Canvas>& canvas);
    void RemoveCanvas(const Canvas* canvas);
    // In drawing order (lowest sorting order first).
    std::vector<std::shared_ptr<Canvas>> canvases() const;

    void SetScreenSize(Vector2Int size) { screen_ = size; }
    Vector2Int screenSize() const { return screen_; }
    // Layout of every canvas.
    void Layout();
    // Every so many passes (0 never) each canvas is also laid out whole and
    // a shown rectangle the tracked pass left elsewhere is an error line: a
    // scripted run fails on it.
    int layoutMarkCheckEvery = 0;
    // Layout, then the per-frame ticks of active widgets.
    void Update(float deltaTime);
    // Raised by Update once every canvas is laid out, before the ticks.
    UiEvent<> onLaidOut;

    // Topmost widget that catches the pointer at a screen point, or null.
    Widget* Raycast(Vector2 screen) const;
    std::vector<Widget*> RaycastAll(Vector2 screen) const;

    // The shown widget whose own name and its ancestors' names, read from
    // some ancestor down, are the slash-separated path ("PopUp/OkBtn"); the
    // topmost canvas first, then depth first. Null when none is shown.
    Widget* FindShown(std::string_view path) const;

    // Pointer input, screen pixels with the origin at the lower left.
    // Pointer −1 is the mouse; touches use their own ids from 0.
    void PointerMove(int pointerId, Vector2 position);
    void PointerDown(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    void Scroll(Vector2 position, Vector2 delta);
    bool IsPointerOverWidget(int pointerId = -1) const;
    Vector2 pointerPosition(int pointerId = -1) const;
    float dragThreshold = 10;  // pixels before a press becomes a drag

    // Keyboard input goes to the selected widget.
    Widget* selected() const;
    void SetSelected(Widget* w);
    bool KeyDown(Key key, KeyMods mods = {});
    void TextInput(std::string_view utf8);

    // Takes this frame's pointer, touch, text and key input from the
    // engine's input state (window pixels, y down), as the loop calls it at
    // the start of every frame, windowed or headless.
    void FeedFromInput();

    void Draw(UiDrawContext& context) const;
    // Draws every canvas into an ImGui draw list; textures come from renderer.
    void DrawImGui(ImDrawList* drawList) const;

private:
    int passesSinceMarkCheck_ = 0;
    struct PointerState {
        Vector2 position;
        Vector2 pressPosition;
        bool down = false, dragging = false, eligibleForClick = false;
        std::vector<std::weak_ptr<Widget>> hovered;  // the hit widget and its ancestors
        std::weak_ptr<Widget> press, drag, clickTarget;
    };
    void UpdateHover(PointerState& st, int pointerId, Widget* hit);
    PointerEventData MakeData(int pointerId, const PointerState& st, Vector2 delta = {}) const;
    static std::shared_ptr<Widget> HandlerFor(Widget* hit, PointerEventType type);
    static void Send(const std::shared_ptr<Widget>& w, PointerEventType type, const PointerEventData& data);

    std::vector<std::shared_ptr<Canvas>> canvases_;
    Vector2Int screen_{1280, 720};
    std::map<int, PointerState> pointers_;
    std::weak_ptr<Widget> selected_;
    std::map<std::int64_t, int> fingers_;  // engine finger ids to pointer ids
    bool touching_ = false;
};

}  // namespace engine
