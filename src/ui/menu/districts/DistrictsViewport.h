#pragma once
// The district map of the selection view: under a "PlayableAreas" root, one
// tag per district with a filled interior (a mesh with a collider the
// viewport camera's ray hits) and its border lines, and the city's outer
// boundary, over the map pictures of the grid of tiles around the city (the
// look style at `zoom`, packaged for the packaged cities); the viewport
// camera renders it into the view's image.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "city/view/ViewportCamera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/maths/Bbox.h"

class DistrictsData;
class DistrictDataTag;
class DistrictsViewPanel;
struct OsmShape;

class DistrictsViewport : public engine::Component {
public:
    // Settings. One tile is 40 view units at zoom 11 (about 490 m a unit), so
    // the smallest packaged quarters span a view unit and the outlines keep
    // their shape under a 0.02 unit (about 10 m) simplification.
    int zoom = 11;
    float quadSize = 40;
    float lineWidth = 0.06f;
    float simplifyEpsylon = 0.02f;
    float polygonsOffset = 0.05f;
    float linesOffset = 0.1f;

    // The image showing the camera's picture (a widget of the view).
    std::shared_ptr<Viewport> image;
    engine::GameObject* root = nullptr;
    int gridW = 0, gridH = 0;
    DistrictsViewPanel* panel = nullptr;
    DistrictsViewportCamera* viewportCamera = nullptr;
    // The view-space box of the city last shown.
    Bbox cityBox;

    static int ViewportLayer();
    static int BloomLayer();

    // The view's map picture on its left 70 % (this viewport's image) and the
    // laid-out side column on the rest, which the caller fills.
    std::shared_ptr<engine::Widget> BuildMapAndSide(engine::Widget& view);

    void Init(DistrictsViewPanel* view);
    engine::Routine SpawnAreas(std::shared_ptr<DistrictsData> city,
                               std::shared_ptr<std::vector<DistrictDataTag*>> response);
    void InitCamera(const Bbox& viewBox);
    // The grid's picture quads under a "tileGrid" object of the root, a few
    // each frame.
    engine::Routine SpawnTiles(int64_t startTx, int64_t startTy, int width, int height);
    void DestroyAreas();
    // For #mouse-move-to: the window pixel of a point inside the shown area of
    // the district whose tag's names end with the path, as this view's camera
    // shows it; nothing while the view takes no clicks yet or the district's
    // area is not shown.
    std::optional<engine::Vector2> WindowPointOf(const std::string& path) const;
    void SetViewportCameraUpdateState(bool on);
    static void CreateDefaultBbox(DistrictsData& city);
    // Mercator metres to view space for the grid last set up.
    engine::Vector2 ToView(float mx, float my) const;
    // A shape's outline in view space, simplified.
    std::vector<engine::Vector2> ViewOutline(const OsmShape& shape) const;
    // The tile grid's corner and size for a city box (Mercator metres).
    void SetUpGrid(const Bbox& mercatorBox);
    int64_t StartTx() const { return startTx_; }
    int64_t StartTy() const { return startTy_; }

    void OnDestroy() override;

private:
    double zeroX_ = 0, zeroY_ = 0, res_ = 1;
    int64_t startTx_ = 0, startTy_ = 0;
};
