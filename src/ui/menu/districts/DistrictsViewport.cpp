/*
 * Turns a city's district outlines from Mercator metres into flat view units and spawns the map
 * tiles, filled areas and border lines that the viewport camera shows. SpawnAreas drives the work
 * in a fixed order: clear the old root, settle the city box, set up the grid, start the camera,
 * spawn the tiles, then build the districts. ToView reads the grid that SetUpGrid last stored, so
 * no outline may be converted before it. BuildMapAndSide has to create the image first, because
 * the camera is attached to it. Tags go into the caller's list as they are finished, while camera
 * hooks carry pointer events back to the panel.
 */
#include "ui/menu/districts/DistrictsViewport.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/AppWiring.h"
#include "citybuilder/builder/EarClipper.h"
#include "citybuilder/loading/CityTileBuilder.h"
#include "citybuilder/loading/CityTileMaterial.h"
#include "engine/core/FrameBudget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Display.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/maths/Math2d.h"
#include "mapdata/districts/DistrictsData.h"
#include "mapdata/web/GraphicDownloader.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "ui/menu/districts/DistrictsViewPanel.h"
#include "ui/toolkit/popup/TooltipTrigger.h"

namespace {
constexpr double kOriginShift = 20037508.342789244;  // half the Mercator world in metres
constexpr double kWorld = 2 * kOriginShift;
// The view builds beside a live menu, so it keeps to a smaller share of a frame.
constexpr double kBuildBudgetSeconds = 0.02;

// Makes a new material on every call, so whoever receives one can recolour it without touching
// another district's.
std::shared_ptr<engine::Material> ColourMaterial(const char* name, engine::Color c, int queue) {
    auto m = std::make_shared<engine::Material>(name);
    m->SetColor(c);
    m->renderQueue = queue;
    return m;
}

// Draws a closed outline as a line under the parent.
engine::GameObject* DrawBoundsLines(std::vector<engine::Vector3> points, std::shared_ptr<engine::Material> material,
                                    engine::GameObject* parent, float width, int layer) {
    // A single point cannot form a line, so the caller gets null and no object is created.
    if (points.size() < 2) return nullptr;
    auto object = engine::GameObject::Create("bounds", parent->transform());
    engine::GameObject* line = object.Get();
    line->layer = layer;
    auto* renderer = line->AddComponent<engine::LineRendererComponent>();
    // The renderer is handed an open list of points, so the first is repeated to close the ring: a
    // triangle becomes 4 positions.
    points.push_back(points.front());
    (*renderer)->SetPositions(std::move(points));
    (*renderer)->startWidth = (*renderer)->endWidth = width;
    (*renderer)->layer = layer;
    (*renderer)->SetMaterial(std::move(material));
    return line;
}
}  // namespace

int DistrictsViewport::ViewportLayer() { return engine::Physics::NameToLayer("ViewportOnly"); }
// Border lines go on this layer and InitCamera puts it in the glow mask; interiors and tiles use
// ViewportLayer instead, which keeps them out of that mask.
int DistrictsViewport::BloomLayer() { return engine::Physics::NameToLayer("Bloomable"); }

// Must run before SpawnAreas, which passes this panel to every tag. The camera hooks read the
// member at call time and tolerate null.
void DistrictsViewport::Init(DistrictsViewPanel* view) { panel = view; }

// Gives a city without a box the union of its districts' boxes plus 10 km on each side: districts
// spanning x 1000 to 5000 yield -9000 to 15000. The result is stored in the city itself, so a
// later call finds a box and leaves it alone.
void DistrictsViewport::CreateDefaultBbox(DistrictsData& city) {
    if (!(city.bbox == Bbox{})) return;
    Bbox box{FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX};
    for (const auto& d : city.Districts()) {
        box.xMin = std::min(box.xMin, d->bbox.xMin);
        box.xMax = std::max(box.xMax, d->bbox.xMax);
        box.yMin = std::min(box.yMin, d->bbox.yMin);
        box.yMax = std::max(box.yMax, d->bbox.yMax);
    }
    // With no districts the box is still inverted (FLT_MAX above -FLT_MAX), and the city keeps its
    // default box.
    if (box.xMin > box.xMax) return;
    city.bbox = {box.xMin - 10000, box.xMax + 10000, box.yMin - 10000, box.yMax + 10000};
}

void DistrictsViewport::SetUpGrid(const Bbox& box) {
    // Metres covered by one tile: at zoom 11 the world is 2048 tiles wide, so a tile spans about
    // 19568 m.
    res_ = kWorld / std::pow(2.0, zoom);
    // Tiles counted from the north-west corner of the world.
    const auto tileX = [&](double mx) { return static_cast<int64_t>(std::floor((mx + kOriginShift) / res_)); };
    const auto tileY = [&](double my) { return static_cast<int64_t>(std::floor((kOriginShift - my) / res_)); };
    // The 20 km margin is slightly more than one tile at zoom 11, so the map continues past the
    // city box. Tile rows count southward, which is why the first row comes from yMax and the last
    // from yMin.
    const int64_t tx0 = tileX(box.xMin - 20000.0), ty0 = tileY(box.yMax + 20000.0);
    const int64_t tx1 = tileX(box.xMax + 20000.0), ty1 = tileY(box.yMin - 20000.0);
    startTx_ = tx0;
    startTy_ = ty0;
    // Both end tiles belong to the grid, hence the + 1. A box at x = 0 with no width runs from
    // tile 1022 to 1025, giving a width of 4.
    gridW = static_cast<int>(tx1 - tx0 + 1);
    gridH = static_cast<int>(ty1 - ty0 + 1);
    // The north-west corner of the first tile in metres, which becomes the view's origin.
    zeroX_ = tx0 * res_ - kOriginShift;
    zeroY_ = kOriginShift - ty0 * res_;
}

// The subtraction and scaling run in double and are narrowed at the end. View x grows eastward
// from 0, and y is negative south of the grid's top edge. With a first column of 1022 at zoom 11,
// mx = 0 lies two tiles in, at view x = 80.
engine::Vector2 DistrictsViewport::ToView(float mx, float my) const {
    return {static_cast<float>(quadSize * (mx - zeroX_) / res_), static_cast<float>(quadSize * (my - zeroY_) / res_)};
}

std::vector<engine::Vector2> DistrictsViewport::ViewOutline(const OsmShape& shape) const {
    std::vector<engine::Vector2> points;
    // Coordinates without a partner in the other list are ignored.
    const std::size_t n = std::min(shape.x.size(), shape.y.size());
    points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) points.push_back(ToView(shape.x[i], shape.y[i]));
    // A closing point equal to the first is dropped before simplifying.
    if (points.size() > 1 && points.front().x == points.back().x && points.front().y == points.back().y)
        points.pop_back();
    std::vector<engine::Vector2> simple = Math2d::SimplifyCurvePoints(points, simplifyEpsylon);
    // Simplifying can collapse a tiny shape below a triangle; the full outline is then kept. It
    // may itself have fewer than 3 points, so callers that triangulate must still check.
    return simple.size() >= 3 ? simple : points;
}

// Needs the image and the grid size, so it runs after BuildMapAndSide and SetUpGrid. The hooks
// capture this object and look up the panel on each call.
void DistrictsViewport::InitCamera(const Bbox& viewBox) {
    DistrictsViewportCamera::Panel hooks;
    hooks.getCameraOffset = [this] { return panel ? panel->GetCameraOffset() : engine::Vector2{}; };
    hooks.notShowToolTip = [this] { return panel && panel->NotShowToolTip(); };
    hooks.showTooltip = [this](engine::GameObject* hit) {
        if (TooltipTrigger::blockTooltipTriger) return;
        auto* tag = DistrictDataTag::Of(hit);
        if (tag && panel) panel->ShowTooltip2(tag->GetText1(), tag->GetText2(), tag->GetText3(), tag->GetText4());
    };
    hooks.districtClicked = [this](engine::GameObject* hit) {
        if (panel) panel->DistrictClicked(DistrictDataTag::Of(hit));
    };
    // The camera looks at the x-z plane: view y is world z.
    viewportCamera = DistrictsViewportCamera::InitCamera(image.get(), gridW, gridH, quadSize, std::move(hooks),
                                                         viewBox);
    // The districts that may still be chosen and the borders glow.
    if (viewportCamera) {
        viewportCamera->cam.glowMask = engine::Physics::Mask(BloomLayer());
        viewportCamera->SyncCamera();
    }
}

engine::Routine DistrictsViewport::SpawnAreas(std::shared_ptr<DistrictsData> city,
                                              std::shared_ptr<std::vector<DistrictDataTag*>> response) {
    DestroyAreas();
    root = engine::GameObject::Create("PlayableAreas").Get();
    CreateDefaultBbox(*city);
    SetUpGrid(city->bbox);
    const engine::Vector2 a = ToView(city->bbox.xMin, city->bbox.yMin), b = ToView(city->bbox.xMax, city->bbox.yMax);
    cityBox = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y)};
    // The camera comes before the tiles because SpawnTiles registers it as their listener.
    InitCamera(cityBox);
    co_yield SpawnTiles(startTx_, startTy_, gridW, gridH);
    const std::vector<std::shared_ptr<DistrictBounds>> districts = city->Districts();

    // The city centre: the mean of the districts' outline centres.
    auto outlineCentre = [this](const DistrictBounds& d) {
        engine::Vector2 sum{};
        int n = 0;
        for (const OsmPolygon& shape : d.bounds) {
            const std::size_t count = std::min(shape.x.size(), shape.y.size());
            if (count == 0) continue;
            double sx = 0, sy = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const engine::Vector2 p = ToView(shape.x[i], shape.y[i]);
                sx += p.x;
                sy += p.y;
            }
            // Points are averaged per shape and then the shapes are averaged equally, so a finely
            // drawn shape does not outweigh a coarse one: shape centres (0,0) and (4,2) give (2,1)
            // whatever their point counts.
            sum.x += static_cast<float>(sx / count);
            sum.y += static_cast<float>(sy / count);
            ++n;
        }
        return n ? engine::Vector2{sum.x / n, sum.y / n} : engine::Vector2{};
    };
    engine::Vector2 centre{};
    for (const auto& d : districts) {
        const engine::Vector2 c = outlineCentre(*d);
        centre.x += c.x;
        centre.y += c.y;
    }
    if (!districts.empty()) centre = {centre.x / districts.size(), centre.y / districts.size()};

    auto boundaryMaterial = ColourMaterial("CityBoundary", {0.85f, 0.85f, 0.9f, 1}, engine::Material::kTransparentQueue);
    for (const OsmPolygon& shape : city->initialBounds) {
        std::vector<engine::Vector3> line;
        // Heights set the stacking: interiors at 0.05, district borders at 0.1 and the city
        // outline at 0.2, so the surfaces do not coincide.
        for (const engine::Vector2& p : ViewOutline(shape)) line.push_back({p.x, 2 * linesOffset, p.y});
        DrawBoundsLines(std::move(line), boundaryMaterial, root, 2 * lineWidth, BloomLayer());
    }
    // The totals must be complete before the first tag is initialised, since every tag receives
    // them.
    float sqrKmAll = 0, roadsAll = 0;
    for (const auto& d : districts) {
        sqrKmAll += d->sqrKm;
        roadsAll += static_cast<float>(d->roads);
    }

    engine::FrameBudget budget(kBuildBudgetSeconds);
    for (const auto& d : districts) {
        auto tagObject = engine::GameObject::Create(d->Name(), root->transform());
        auto* tag = tagObject.Get()->AddComponent<DistrictDataTag>();
        tag->Init(d, panel, sqrKmAll, roadsAll);
        // Interior: one mesh over every shape, with a collider for the pointer.
        auto areaObject = engine::GameObject::Create("area", tagObject.Get()->transform());
        engine::GameObject* areaGo = areaObject.Get();
        areaGo->layer = ViewportLayer();
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->name = d->Name();
        std::vector<int> indices;
        // Stays null when no shape of the district has at least 3 points; the first usable shape
        // creates it and later ones are added to it.
        Polygon::Ptr polygon;
        for (const OsmPolygon& shape : d->bounds) {
            const std::vector<engine::Vector2> outline = ViewOutline(shape);
            if (outline.size() < 3) continue;
            if (!polygon)
                polygon = Polygon::PolygonWithPoints(std::span<const engine::Vector2>(outline.data(), outline.size()));
            else
                polygon->AddPolygon(Polygon::PolygonWithPoints(std::span<const engine::Vector2>(outline.data(), outline.size())));
            std::vector<engine::Vector3> ring;
            for (const engine::Vector2& p : outline) ring.push_back({p.x, polygonsOffset, p.y});
            // The triangulator numbers each ring from 0, so its indices are shifted by the
            // vertices already in the mesh. After a first ring of 5 points, triangle 0,1,2 of the
            // next becomes 5,6,7. The base has to be read before the ring is appended.
            const int base = static_cast<int>(mesh->vertices.size());
            for (int i : EarClipper::Triangulate(ring)) indices.push_back(base + i);
            mesh->vertices.insert(mesh->vertices.end(), ring.begin(), ring.end());
            std::vector<engine::Vector3> border;
            for (const engine::Vector2& p : outline) border.push_back({p.x, linesOffset, p.y});
            auto lineMaterial = ColourMaterial("DistrictBorder", engine::Color::White(), engine::Material::kTransparentQueue);
            if (DrawBoundsLines(std::move(border), lineMaterial, tagObject.Get(), lineWidth, BloomLayer()))
                tag->SetBoundary(lineMaterial);
        }
        mesh->SetTriangles(std::move(indices));
        mesh->RecalculateBounds();
        areaGo->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
        auto* renderer = areaGo->AddComponent<engine::MeshRendererComponent>();
        auto interior = ColourMaterial("DistrictInterior", engine::Color::White(), engine::Material::kTransparentQueue);
        (*renderer)->SetMaterial(interior);
        (*renderer)->layer = ViewportLayer();
        // The collider shares the drawn mesh, so the pointer hits exactly the filled shape,
        // including districts made of several separate parts.
        areaGo->AddComponent<engine::MeshCollider>()->sharedMesh = mesh;
        tag->SetPolygon(areaGo, interior, polygon);
        const engine::Vector2 c = outlineCentre(*d);
        // The value grows with distance from the city centre: 1 at the centre itself, 2 for a
        // district 8 view units away.
        tag->InitAnimation(1.0f + 0.125f * std::hypot(c.x - centre.x, c.y - centre.y));
        response->push_back(tag);
        // Checked after a whole district, so a pause never leaves a half-built tag in the response
        // list.
        if (budget.Spent()) {
            co_yield nullptr;
            budget.Restart();
        }
    }
}

engine::Routine DistrictsViewport::SpawnTiles(int64_t startTx, int64_t startTy, int width, int height) {
    if (!root) co_return;
    // The data style needs the channel shader, which only the OpenGL device
    // has; SDL's renderer would show its raw channel colours.
    const engine::Display* display = engine::Display::Main();
    const TileStyle style = display && display->Gl() ? TileStyle::Quorvane_Shader : TileStyle::Quorvane;
    auto downloader = std::make_shared<GraphicDownloader>(style);
    engine::Handle<engine::GameObject> grid = engine::GameObject::Create("tileGrid", root->transform());
    // Turns the grid's local x-y plane onto the world's x-z plane, where the outlines lie.
    grid->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    const int layer = ViewportLayer();
    engine::FrameBudget budget(kBuildBudgetSeconds);
    for (int ix = 0; ix < width; ++ix)
        for (int iy = 0; iy < height; ++iy) {
            // The root and its grid can be destroyed while this routine is suspended; the handle
            // then tests false and the spawning stops.
            if (!grid) co_return;
            CityTileMaterial* tile =
                terrabind::builder::CityTileBuilder(grid->transform(), startTx + ix, startTy + iy, static_cast<float>(ix),
                                                    static_cast<float>(iy), downloader)
                    .SetTileStyle(style)
                    .SetZoom(zoom)
                    .SetQuadSize(quadSize)
                    .SetCameraListener(viewportCamera)
                    .Build();
            if (tile) {
                tile->gameObject()->layer = layer;
                if (auto* renderer = tile->GetComponent<engine::MeshRendererComponent>()) (*renderer)->layer = layer;
            }
            if (budget.Spent()) {
                co_yield nullptr;
                budget.Restart();
            }
        }
    if (grid) grid->layer = layer;
}

// Clearing the root makes a repeated call harmless. The camera is switched off rather than
// destroyed.
void DistrictsViewport::DestroyAreas() {
    if (root) {
        engine::Destroy(root);
        root = nullptr;
        if (viewportCamera) viewportCamera->gameObject()->SetActive(false);
    }
}

// Picks the aim point in the area's local space, then converts it to world space and lets the
// camera map it to the window.
std::optional<engine::Vector2> DistrictsViewport::WindowPointOf(const std::string& path) const {
    if (!root || !viewportCamera || !panel || !panel->IsActive() || !panel->loaded) return std::nullopt;
    engine::GameObject* found = AppWiring::FindActiveObject(*root, path);
    DistrictDataTag* tag = found ? DistrictDataTag::Of(found) : nullptr;
    if (!tag || !tag->area || !tag->area->activeInHierarchy()) return std::nullopt;
    auto* filter = tag->area->GetComponent<engine::MeshFilter>();
    const std::shared_ptr<engine::Mesh> mesh = filter ? filter->mesh() : nullptr;
    if (!mesh) return std::nullopt;
    // The middle of the area's largest triangle lies inside the area, which
    // its outline's centre need not.
    const std::vector<int> indices = mesh->triangles();
    float largest = 0;
    std::optional<engine::Vector3> aim;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const engine::Vector3 a = mesh->vertices.at(indices[i]), b = mesh->vertices.at(indices[i + 1]),
                              c = mesh->vertices.at(indices[i + 2]);
        // The cross product is twice the triangle's area, which is enough for comparing: corners
        // (0,0), (4,0), (0,3) give 12. Flat triangles give 0 and are not picked, so a mesh made of
        // nothing else yields no point.
        const float area = std::fabs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z));
        if (area > largest) {
            largest = area;
            aim = engine::Vector3{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
        }
    }
    if (!aim) return std::nullopt;
    return viewportCamera->WindowPointOf(tag->area->transform()->TransformPoint(*aim));
}

void DistrictsViewport::SetViewportCameraUpdateState(bool on) {
    if (viewportCamera) viewportCamera->isUpdateActive = on;
}

void DistrictsViewport::OnDestroy() {
    DestroyAreas();
    // DestroyAreas skips the camera when there is no root, so it is switched off here as well.
    if (viewportCamera) viewportCamera->gameObject()->SetActive(false);
}

std::shared_ptr<engine::Widget> DistrictsViewport::BuildMapAndSide(engine::Widget& view) {
    image = view.AddChild<Viewport>();
    image->SetAnchors({0, 0}, {0.7f, 1});
    image->SetPivot({0, 0});
    // Ten units are taken off the right edge because the pivot is on the left: in a view 1000 wide
    // the map ends at 690 and the side column starts at 700.
    image->SetSizeDelta({-10, 0});
    image->SetAnchoredPosition({0, 0});
    image->color = {0.02f, 0.03f, 0.05f, 1};
    auto side = view.AddChild<engine::Panel>("Side");
    side->color = {0, 0, 0, 0};
    side->SetAnchors({0.7f, 0}, {1, 1});
    side->SetSizeDelta({0, 0});
    auto& column = side->SetLayoutGroup<engine::VerticalLayoutGroup>();
    column.SetSpacing(8);
    column.SetPadding({16, 16, 16, 16});
    column.SetChildControlHeight(true);
    column.SetChildControlWidth(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildForceExpandHeight(false);
    return side;
}
