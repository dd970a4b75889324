// The interface's drawing through ImGui draw lists, and its SDL input.
#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/Texture.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

class ImGuiDrawContext : public UiDrawContext {
public:
    ImGuiDrawContext(ImDrawList* dl, SDL_Renderer* renderer, float screenHeight)
        : dl_(dl), renderer_(renderer), screenH_(screenHeight) {}
    float scale = 1;

    void FillRect(const Rect& r, Color c) override {
        if (c.a * alpha <= 0) return;
        auto [a, b] = Corners(r);
        dl_->AddRectFilled(a, b, Col(c));
    }

    void Image(const Rect& r, const Sprite* sprite, Color c, Vector2 uvMin, Vector2 uvMax) override {
        SDL_Texture* tex = TextureOf(sprite);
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
        SDL_Texture* tex = TextureOf(sprite);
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
        ImFont* font = UiFonts::HasWindowFonts() ? UiFonts::Get(bold) : ImGui::GetFont();
        auto [a, b] = Corners(box);
        dl_->AddText(font, size * scale, a, Col(c), text.data(), text.data() + text.size());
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
    SDL_Texture* TextureOf(const Sprite* s) const {
        if (!s || !s->texture || !renderer_) return nullptr;
        return s->texture->DeviceTexture(renderer_);
    }

    ImDrawList* dl_;
    SDL_Renderer* renderer_;
    float screenH_;
};

void DrawTree(const Widget& w, UiDrawContext& ctx) {
    if (!w.activeSelf()) return;
    const float saved = ctx.alpha;
    ctx.alpha *= w.alpha;
    if (ctx.alpha > 0) {
        w.Draw(ctx);
        if (w.mask) ctx.PushClip(w.canvasRect());
        for (auto& c : w.children()) DrawTree(*c, ctx);
        if (w.mask) ctx.PopClip();
        w.DrawAfterChildren(ctx);
    }
    ctx.alpha = saved;
}

std::optional<Key> MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_a: return Key::A;
        default: return std::nullopt;
    }
}

// Touch ids are 64-bit; the interface numbers fingers from 0.
int FingerIndex(SDL_FingerID id, bool release) {
    static std::vector<SDL_FingerID> active;
    auto it = std::find(active.begin(), active.end(), id);
    int index;
    if (it == active.end()) {
        active.push_back(id);
        index = static_cast<int>(active.size()) - 1;
    } else {
        index = static_cast<int>(it - active.begin());
    }
    if (release) active[static_cast<std::size_t>(index)] = -1;
    while (!active.empty() && active.back() == -1) active.pop_back();
    return index;
}

}  // namespace

void UiSystem::Draw(UiDrawContext& ctx) const {
    for (auto& c : canvases()) DrawTree(*c, ctx);
}

void UiSystem::DrawImGui(ImDrawList* dl, SDL_Renderer* renderer) const {
    if (!dl) return;
    for (auto& c : canvases()) {
        ImGuiDrawContext ctx(dl, renderer, static_cast<float>(c->screenSize().y));
        ctx.scale = c->scaleFactor();
        DrawTree(*c, ctx);
    }
}

bool UiSystem::HandleSdlEvent(const SDL_Event& e) {
    const float h = static_cast<float>(screen_.y), w = static_cast<float>(screen_.x);
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            PointerMove(-1, {static_cast<float>(e.motion.x), h - e.motion.y});
            return IsPointerOverWidget(-1);
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            PointerDown(-1, {static_cast<float>(e.button.x), h - e.button.y});
            return IsPointerOverWidget(-1);
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            PointerUp(-1, {static_cast<float>(e.button.x), h - e.button.y});
            return IsPointerOverWidget(-1);
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            const Vector2 p = pointerPosition(-1);
            Scroll(p, {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
            return Raycast(p) != nullptr;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERUP);
            const Vector2 p{e.tfinger.x * w, (1 - e.tfinger.y) * h};
            const bool over = Raycast(p) != nullptr;
            if (e.type == SDL_FINGERDOWN)
                PointerDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                PointerMove(id, p);
            else
                PointerUp(id, p);
            return over;
        }
        case SDL_TEXTINPUT:
            if (!dynamic_cast<InputField*>(selected())) return false;
            TextInput(e.text.text);
            return true;
        case SDL_KEYDOWN: {
            auto key = MapKey(e.key.keysym.sym);
            if (!key) return dynamic_cast<InputField*>(selected()) != nullptr;
            KeyMods mods{(e.key.keysym.mod & KMOD_SHIFT) != 0, (e.key.keysym.mod & KMOD_CTRL) != 0};
            return KeyDown(*key, mods);
        }
        default:
            return false;
    }
}

}  // namespace engine
