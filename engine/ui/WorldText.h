#pragma once
// A text lying on the map plane at a world point: one interface text kept
// over the point and sized by its height in world units, so it grows and
// shrinks with the view's zoom as the map under it does. Its lines run along
// the world's x with their tops towards +z, and its letters are drawn as the
// camera sees them on the ground: under a tilted camera the far side of the
// text is the narrower.
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Canvas;
class Text;
class UiSystem;

class WorldText {
public:
    explicit WorldText(std::string name = "WorldText");
    ~WorldText();
    WorldText(const WorldText&) = delete;
    WorldText& operator=(const WorldText&) = delete;

    std::string text;
    Color color{1, 1, 1, 1};
    // One line's height in world units.
    float lineHeight = 1;

    // Centres the text on the world point as the camera shows it in the
    // system's window. Hidden, and false, when the point lies behind the
    // camera, the text would run off the window or its letters would be too
    // small to read (or taller than the window).
    bool Place(UiSystem& ui, const Camera& camera, Vector3 world);
    void Hide();
    bool shown() const;
    // The interface text, once placed.
    const Text* widget() const { return widget_.get(); }
    // Where a point of the upright text (window pixels, origin at the lower
    // left) is drawn: the camera's picture of that point laid on the ground
    // around the world point, as last placed.
    Vector2 OnGround(Vector2 upright) const;

private:
    struct Ground;
    std::shared_ptr<Ground> ground_;
    std::string name_;
    UiSystem* system_ = nullptr;
    std::shared_ptr<Canvas> canvas_;
    std::shared_ptr<Text> widget_;
};

}  // namespace engine
