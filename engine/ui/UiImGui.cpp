// The interface's drawing through ImGui draw lists.
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/ImGuiDraw.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

class ImGuiDrawContext : public UiDrawContext {
public:
    ImGuiDrawContext(ImDrawList* dl, float screenHeight) : dl_(dl), screenH_(screenHeight) {}
    float scale = 1;
    // Texts in the interface's fonts even without window fonts: a draw list
    // outside the ImGui frame has no current font.
    bool interfaceFonts = false;

    void FillRect(const Rect& r, Color c) override {
        if (c.a * alpha <= 0) return;
        auto [a, b] = Corners(r);
        dl_->AddRectFilled(a, b, Col(c));
    }

    void Image(const Rect& r, const Sprite* sprite, Color c, Vector2 uvMin, Vector2 uvMax) override {
        Texture* tex = TextureOf(sprite);
        if (!tex) {
            FillRect(r, c);
            return;
        }
        if (c.a * alpha <= 0) return;
        auto [a, b] = Corners(r);
        const Vector2 s0 = sprite->uvMin(), s1 = sprite->uvMax();
        // Sprite texture coordinates have v up; the device's run downwards.
        const float u0 = s0.x + (s1.x - s0.x) * uvMin.x, u1 = s0.x + (s1.x - s0.x) * uvMax.x;
        const float v0 = s0.y + (s1.y - s0.y) * uvMin.y, v1 = s0.y + (s1.y - s0.y) * uvMax.y;
        dl_->AddImage(reinterpret_cast<ImTextureID>(tex), a, b, {u0, 1 - v1}, {u1, 1 - v0}, Col(c));
    }

    void RadialImage(const Rect& r, const Sprite* sprite, Color c, float fill) override {
        if (c.a * alpha <= 0 || fill <= 0) return;
        Texture* tex = TextureOf(sprite);
        auto [a, b] = Corners(r);
        const ImVec2 center{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
        const float rx = (b.x - a.x) * 0.5f, ry = (b.y - a.y) * 0.5f;
        const int segments = std::max(3, static_cast<int>(std::ceil(64 * fill)));
        const ImU32 col = Col(c);
        if (tex) dl_->PushTextureID(reinterpret_cast<ImTextureID>(tex));
        const ImVec2 white = dl_->_Data->TexUvWhitePixel;
        auto uvAt = [&](ImVec2 p) {
            if (!tex) return white;
            return ImVec2{(p.x - a.x) / std::max(b.x - a.x, 1e-3f), (p.y - a.y) / std::max(b.y - a.y, 1e-3f)};
        };
        // A circle's pie pushed out to the rectangle's edge would need
        // clipping; the inscribed ellipse is close enough for timers.
        dl_->PrimReserve(segments * 3, segments * 3);
        for (int i = 0; i < segments; ++i) {
            const float t0 = fill * i / segments * 2 * kPi, t1 = fill * (i + 1) / segments * 2 * kPi;
            const ImVec2 p0{center.x + std::sin(t0) * rx, center.y - std::cos(t0) * ry};
            const ImVec2 p1{center.x + std::sin(t1) * rx, center.y - std::cos(t1) * ry};
            dl_->PrimVtx(center, uvAt(center), col);
            dl_->PrimVtx(p0, uvAt(p0), col);
            dl_->PrimVtx(p1, uvAt(p1), col);
        }
        if (tex) dl_->PopTextureID();
    }

    void Text(const Rect& box, std::string_view text, float size, bool bold, Color c) override {
        if (text.empty() || c.a * alpha <= 0) return;
        ImFont* font = UiFonts::HasWindowFonts() || interfaceFonts ? UiFonts::Get(bold) : ImGui::GetFont();
        auto [a, b] = Corners(box);
        const int first = dl_->VtxBuffer.Size;
        dl_->AddText(font, size * scale, a, Col(c), text.data(), text.data() + text.size());
        if (!textPointMap) return;
        for (int i = first; i < dl_->VtxBuffer.Size; ++i) {
            ImDrawVert& v = dl_->VtxBuffer[i];
            const Vector2 moved = textPointMap({v.pos.x, screenH_ - v.pos.y});
            v.pos = {moved.x, screenH_ - moved.y};
        }
    }

    void GradientText(const Rect& box, std::string_view text, float size, bool bold, Color top,
                      Color bottom) override {
        if (text.empty() || std::max(top.a, bottom.a) * alpha <= 0) return;
        const int first = dl_->VtxBuffer.Size;
        Text(box, text, size, bold, Color::White());
        // The font writes each glyph as a quad of four vertices; its upper
        // edge takes the upper colour.
        const ImU32 upper = Col(top), lower = Col(bottom);
        for (int i = first; i + 3 < dl_->VtxBuffer.Size; i += 4) {
            ImDrawVert* quad = dl_->VtxBuffer.Data + i;
            const float y = std::min({quad[0].pos.y, quad[1].pos.y, quad[2].pos.y, quad[3].pos.y});
            for (int k = 0; k < 4; ++k) quad[k].col = quad[k].pos.y <= y ? upper : lower;
        }
    }

    void PushClip(const Rect& r) override {
        auto [a, b] = Corners(r);
        dl_->PushClipRect(a, b, true);
    }
    void PopClip() override { dl_->PopClipRect(); }

private:
    std::pair<ImVec2, ImVec2> Corners(const Rect& r) const {
        return {{r.x * scale, screenH_ - r.yMax() * scale}, {r.xMax() * scale, screenH_ - r.y * scale}};
    }
    ImU32 Col(Color c) const {
        return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, Mathf::Clamp01(c.a * alpha)});
    }
    // The device uploads it when it draws; a picture without pixels is a plain fill.
    static Texture* TextureOf(const Sprite* s) {
        if (!s || !s->texture || s->texture->width() <= 0 || s->texture->height() <= 0) return nullptr;
        return s->texture.get();
    }

    ImDrawList* dl_;
    float screenH_;
};

// Whether a subtree's drawing lies wholly outside the cut of the clipping
// parents above it. A scrolled list holds far more rows than it shows, and
// walking them was most of a frame's interface drawing.
bool OutsideClip(const Widget& w, const UiDrawContext& ctx, const Rect& clip) {
    // A text laid on a slant may land anywhere.
    if (ctx.textPointMap) return false;
    Rect bounds;
    if (!w.SubtreeDrawBounds(bounds)) return false;
    // The device's cut rounds to whole pixels: a pixel's margin and more.
    constexpr float kMargin = 4;
    return bounds.xMax() < clip.x - kMargin || bounds.x > clip.xMax() + kMargin ||
           bounds.yMax() < clip.y - kMargin || bounds.y > clip.yMax() + kMargin;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.xMax(), b.xMax()) - x), std::max(0.0f, std::min(a.yMax(), b.yMax()) - y)};
}

// clip: the cut of the clipping parents above, if any (canvas units).
void DrawTree(const Widget& w, UiDrawContext& ctx, const Rect* clip = nullptr) {
    if (!w.activeSelf()) return;
    if (clip && OutsideClip(w, ctx, *clip)) return;
    const float saved = ctx.alpha;
    ctx.alpha *= w.alpha;
    if (ctx.alpha > 0) {
        w.Draw(ctx);
        Rect cut;
        const Rect* inner = clip;
        if (w.mask) {
            ctx.PushClip(w.canvasRect());
            cut = clip ? Intersection(*clip, w.canvasRect()) : w.canvasRect();
            inner = &cut;
        }
        for (auto& c : w.children()) DrawTree(*c, ctx, inner);
        if (w.mask) ctx.PopClip();
        w.DrawAfterChildren(ctx);
    }
    ctx.alpha = saved;
}

}  // namespace

void UiSystem::Draw(UiDrawContext& ctx) const {
    for (auto& c : canvases()) DrawTree(*c, ctx);
}

void UiSystem::DrawImGui(ImDrawList* dl) const {
    if (!dl) return;
    for (auto& c : canvases()) {
        ImGuiDrawContext ctx(dl, static_cast<float>(c->screenSize().y));
        ctx.scale = c->scaleFactor();
        DrawTree(*c, ctx);
    }
}

void DrawTreeToImGui(const Widget& root, ImDrawList& dl, float screenHeight, float scale) {
    ImGuiDrawContext ctx(&dl, screenHeight);
    ctx.scale = scale;
    ctx.interfaceFonts = true;
    DrawTree(root, ctx);
}

}  // namespace engine
