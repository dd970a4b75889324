#pragma once
// A widget tree drawn among the world's renderers instead of over them: it
// stands on a canvas of its own, which no interface draws, and its drawing
// (the interface's own, pixel for pixel) becomes a mesh lying where the
// camera shows those pixels, so that it sorts with the map's sprites by its
// sorting order. For labels that belong to one map object and must go under
// the objects sorted above it.
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Canvas;

class WidgetRenderer : public Renderer {
public:
    WidgetRenderer();
    ~WidgetRenderer() override;
    WidgetRenderer(const WidgetRenderer&) = delete;
    WidgetRenderer& operator=(const WidgetRenderer&) = delete;

    // What is drawn: laid out by Place.
    Canvas& canvas() const { return *canvas_; }

    // Keeps the window size the canvas is laid out for and the camera the
    // drawing is seen by, its pixels laid at the distance of the world point
    // in front of it (the renderer's origin). Laid out and drawn at the next
    // collection.
    void Place(const Camera& camera, Vector2Int screen, Vector3 world);

    void Collect(std::vector<DrawItem>& out) override;

    // The drawing as last collected: one sub-mesh per texture run.
    const Mesh& mesh() const { return mesh_; }

    // Every renderer alive, in the order made (main thread only): what they
    // draw stands in the world, and the layout check compares it.
    static const std::vector<const WidgetRenderer*>& Live();

private:
    struct Drawing;
    void Bake();

    std::shared_ptr<Canvas> canvas_;
    std::unique_ptr<Drawing> drawing_;
    Camera camera_;
    Vector2Int screen_{1280, 720};
    float depth_ = 0;
    bool placed_ = false, baked_ = false;
    Mesh mesh_;
    // Each sub-mesh's texture; the pictures the widgets show are held.
    std::vector<std::shared_ptr<Texture>> textures_;
    std::vector<std::shared_ptr<Texture>> held_;
};

}  // namespace engine
