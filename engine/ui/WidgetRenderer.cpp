#include "engine/ui/WidgetRenderer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ImGuiDraw.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFonts.h"

namespace engine {

namespace {

// Drawn with the see-through sprites it sorts among.
const std::shared_ptr<Material>& SharedMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("WidgetRenderer");
        m->renderQueue = Material::kTransparentQueue;
        return m;
    }();
    return material;
}

void HoldPictures(const Widget& widget, std::vector<std::shared_ptr<Texture>>& held) {
    if (!widget.activeSelf()) return;
    if (const auto* image = dynamic_cast<const Image*>(&widget))
        if (image->sprite && image->sprite->texture) held.push_back(image->sprite->texture);
    for (const auto& child : widget.children()) HoldPictures(*child, held);
}

std::vector<const WidgetRenderer*>& LiveList() {
    static std::vector<const WidgetRenderer*> live;
    return live;
}

}  // namespace

// The draw list the tree is drawn into, with the shared data an ImGui frame
// would give it, and the arrays the next mesh is built in (kept, so that a
// drawing that stays the same costs no allocation).
struct WidgetRenderer::Drawing {
    ImDrawListSharedData shared;
    ImDrawList list{&shared};
    std::vector<Vector3> vertices;
    std::vector<Color32> colors;
    std::vector<Vector2> uv;
    std::vector<std::vector<int>> runs;
    std::vector<Texture*> runTextures;
};

WidgetRenderer::WidgetRenderer()
    : canvas_(std::make_shared<Canvas>("WidgetRenderer")), drawing_(std::make_unique<Drawing>()) {
    drawing_->shared.ClipRectFullscreen = {-8192, -8192, 8192, 8192};
    drawing_->shared.CurveTessellationTol = 1.25f;
    drawing_->shared.SetCircleTessellationMaxError(0.30f);
    drawing_->shared.InitialFlags = ImDrawListFlags_None;
    mesh_.name = "WidgetRenderer";
    SetMaterial(SharedMaterial());
    canvas_->worldLabels = true;
    LiveList().push_back(this);
}

WidgetRenderer::~WidgetRenderer() {
    auto& live = LiveList();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<const WidgetRenderer*>& WidgetRenderer::Live() { return LiveList(); }

void WidgetRenderer::Place(const Camera& camera, Vector2Int screen, Vector3 world) {
    screen_ = screen;
    camera_ = camera;
    depth_ = camera.WorldToScreenPoint(world).z;
    localToWorldMatrix = Matrix4x4::Translate(world);
    placed_ = true;
    baked_ = false;
}

void WidgetRenderer::Bake() {
    baked_ = true;
    Drawing& d = *drawing_;
    ImFont* font = UiFonts::Get(false);
    ImFontAtlas* atlas = font ? font->ContainerAtlas : nullptr;
    d.shared.Font = font;
    d.shared.FontSize = font ? font->FontSize : 13;
    if (atlas) {
        d.shared.TexUvWhitePixel = atlas->TexUvWhitePixel;
        d.shared.TexUvLines = atlas->TexUvLines;
    }
    // Laid out again: the owner may have added to the tree since it placed it.
    canvas_->Layout(screen_);
    ImDrawList& dl = d.list;
    dl._ResetForNewFrame();
    dl.PushClipRectFullScreen();
    dl.PushTextureID(atlas ? atlas->TexID : nullptr);
    const float screenHeight = static_cast<float>(canvas_->screenSize().y);
    DrawTreeToImGui(*canvas_, dl, screenHeight, canvas_->scaleFactor());
    held_.clear();
    HoldPictures(*canvas_, held_);

    // Each window pixel goes back to the world point the camera shows it at,
    // at the origin's distance: drawn through the camera it lands where the
    // interface would have put it.
    const Vector3 origin{localToWorldMatrix(0, 3), localToWorldMatrix(1, 3), localToWorldMatrix(2, 3)};
    d.vertices.clear();
    d.colors.clear();
    d.uv.clear();
    for (const ImDrawVert& v : dl.VtxBuffer) {
        d.vertices.push_back(camera_.ScreenToWorldPoint({v.pos.x, screenHeight - v.pos.y, depth_}) - origin);
        auto channel = [&v](int shift) { return static_cast<std::uint8_t>(v.col >> shift); };
        d.colors.push_back({channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT),
                            channel(IM_COL32_A_SHIFT)});
        d.uv.push_back({v.uv.x, 1 - v.uv.y});
    }
    // Consecutive commands of one texture make one sub-mesh. Nothing in the
    // trees drawn here clips (no masks), so clip rectangles are not kept.
    std::size_t runCount = 0;
    d.runTextures.clear();
    for (const ImDrawCmd& cmd : dl.CmdBuffer) {
        if (cmd.UserCallback || cmd.ElemCount == 0) continue;
        auto* texture = static_cast<Texture*>(cmd.TextureId);
        if (runCount == 0 || d.runTextures.back() != texture) {
            if (d.runs.size() <= runCount) d.runs.emplace_back();
            d.runs[runCount++].clear();
            d.runTextures.push_back(texture);
        }
        std::vector<int>& run = d.runs[runCount - 1];
        for (unsigned int i = 0; i < cmd.ElemCount; ++i)
            run.push_back(static_cast<int>(dl.IdxBuffer[static_cast<int>(cmd.IdxOffset + i)] + cmd.VtxOffset));
    }

    const bool sameVertices = d.vertices == mesh_.vertices && d.colors == mesh_.colors && d.uv == mesh_.uv;
    // An empty drawing is one empty sub-mesh.
    bool sameRuns = textures_.size() == runCount &&
                    (runCount == 0 ? mesh_.subMeshCount() == 1 && mesh_.GetTriangles(0).empty()
                                   : static_cast<int>(runCount) == mesh_.subMeshCount());
    for (std::size_t s = 0; sameRuns && s < runCount; ++s)
        sameRuns = d.runs[s] == mesh_.GetTriangles(static_cast<int>(s)) && textures_[s].get() == d.runTextures[s];
    if (sameVertices && sameRuns) return;
    if (!sameVertices) {
        mesh_.vertices.swap(d.vertices);
        mesh_.colors.swap(d.colors);
        mesh_.uv.swap(d.uv);
    }
    mesh_.MarkChanged();
    if (sameRuns) return;
    mesh_.SetSubMeshCount(std::max<int>(1, static_cast<int>(runCount)));
    if (runCount == 0) mesh_.SetTriangles({}, 0);
    for (std::size_t s = 0; s < runCount; ++s) mesh_.SetTriangles(d.runs[s], static_cast<int>(s));
    textures_.clear();
    for (Texture* raw : d.runTextures) {
        std::shared_ptr<Texture> texture;
        for (const auto& held : held_)
            if (held.get() == raw) texture = held;
        // The font atlas belongs to the interface, which outlives its draws.
        if (!texture && raw) texture = std::shared_ptr<Texture>(std::shared_ptr<Texture>(), raw);
        textures_.push_back(std::move(texture));
    }
}

void WidgetRenderer::Collect(std::vector<DrawItem>& out) {
    if (!placed_) return;
    if (!baked_) Bake();
    for (int s = 0; s < mesh_.subMeshCount() && s < static_cast<int>(textures_.size()); ++s) {
        if (mesh_.GetTriangles(s).empty()) continue;
        DrawItem item;
        item.mesh = &mesh_;
        item.subMesh = s;
        item.localToWorld = localToWorldMatrix;
        item.properties = {propertyBlock.empty() ? nullptr : &propertyBlock, MaterialFor(s)};
        item.texture = textures_[s].get();
        item.renderOrder = item.properties.RenderOrder();
        item.sortingOrder = sortingOrder;
        item.cullBackFaces = cullBackFaces;
        out.push_back(item);
    }
}

}  // namespace engine
