#include "engine/ui/LayoutCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <typeinfo>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/WidgetRenderer.h"

namespace engine {

std::string_view LayoutFaultName(LayoutFaultKind kind) {
    switch (kind) {
        case LayoutFaultKind::Overlap: return "overlapping controls";
        case LayoutFaultKind::OutsideCanvas: return "outside the canvas";
        case LayoutFaultKind::OutsideClip: return "cut off by its clipping parent";
        case LayoutFaultKind::MissingPicture: return "image without a picture";
        case LayoutFaultKind::UnresolvedText: return "unresolved text";
        case LayoutFaultKind::TextOverflow: return "text overflows its box";
        case LayoutFaultKind::WhitePanel: return "panel drawn plain white";
        case LayoutFaultKind::UntranslatedText: return "untranslated text";
        case LayoutFaultKind::EmptyName: return "name shown empty";
        case LayoutFaultKind::WorldLabelsOverlap: return "map labels on each other";
        case LayoutFaultKind::LowContrast: return "text too faint against its background";
        case LayoutFaultKind::Count: break;
    }
    return "?";
}

std::string Describe(const LayoutFault& f) {
    std::string s = "Layout fault: " + std::string(LayoutFaultName(f.kind)) + ": " + f.path;
    if (!f.other.empty()) s += " and " + f.other;
    if (!f.detail.empty()) s += " (" + f.detail + ")";
    return s;
}

std::string WidgetPath(const Widget& w) {
    std::string path = w.name;
    for (const Widget* p = w.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

namespace {
std::unordered_set<std::string>& UntranslatedWords() {
    static std::unordered_set<std::string> words;
    return words;
}
}  // namespace

void SetUntranslatedWords(std::unordered_set<std::string> words) { UntranslatedWords() = std::move(words); }

std::string UntranslatedWordIn(std::string_view t) {
    const auto& words = UntranslatedWords();
    if (words.empty()) return {};
    const auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || (c & 0x80) != 0; };
    for (std::size_t i = 0; i < t.size();) {
        if (!letter(t[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        std::string word;
        for (; end < t.size() && letter(t[end]); ++end)
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(t[end])));
        if (word.size() >= 4 && words.count(word)) return std::string(t.substr(i, end - i));
        i = end;
    }
    return {};
}

bool LooksUnresolved(std::string_view t) {
    if (t.find("UNSET KEY") != std::string_view::npos) return true;
    const auto open = t.find("{{");
    if (open != std::string_view::npos && t.find("}}", open + 2) != std::string_view::npos) return true;
    const auto bang = t.find("!!");
    if (bang != std::string_view::npos && t.find("!!", bang + 2) != std::string_view::npos) return true;
    // A bare key: lower-case dotted words without spaces, at least two dots
    // or an underscore ("text.names.tips_x", "ui.menu.play").
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
    if (t.empty() || !std::islower(static_cast<unsigned char>(t.front()))) return false;
    int dots = 0;
    bool underscore = false, letterAfterDot = false;
    char prev = 0;
    for (char c : t) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (prev == '.') return false;
            ++dots;
        } else if (c == '_') {
            underscore = true;
        } else if (!std::isalnum(u) && c != '-') {
            return false;
        } else if (dots > 0 && std::isalpha(u)) {
            letterAfterDot = true;
        }
        prev = c;
    }
    return prev != '.' && letterAfterDot && (dots >= 2 || (dots == 1 && underscore));
}

bool NamesAThing(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("subtitle") != std::string::npos) return false;
    return lower.find("name") != std::string::npos || lower.find("title") != std::string::npos;
}

namespace {

float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

}  // namespace

float ContrastRatio(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Composite(Color over, Color under) {
    const float a = std::clamp(over.a, 0.0f, 1.0f);
    return {over.r * a + under.r * (1 - a), over.g * a + under.g * (1 - a), over.b * a + under.b * (1 - a), 1};
}

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
}

bool Inside(const Rect& inner, const Rect& outer, float tol) {
    return inner.x >= outer.x - tol && inner.y >= outer.y - tol && inner.xMax() <= outer.xMax() + tol &&
           inner.yMax() <= outer.yMax() + tol;
}

float Area(const Rect& r) { return r.width * r.height; }

std::string RectText(const Rect& r) {
    const auto i = [](float v) { return std::to_string(static_cast<int>(v)); };
    return i(r.width) + "x" + i(r.height) + " at " + i(r.x) + "," + i(r.y);
}

// A mask that belongs to a scroll view: what it cuts off is scrolled to.
bool ScrollsContent(const Widget& masked) {
    if (dynamic_cast<const ScrollView*>(&masked)) return true;
    for (const Widget* p = masked.parent(); p; p = p->parent())
        if (auto* sv = dynamic_cast<const ScrollView*>(p)) {
            if (sv->viewport.lock().get() == &masked) return true;
            break;
        }
    return false;
}

bool CarriesDarkText(const Widget& w) {
    for (const auto& c : w.children()) {
        if (!c->activeSelf()) continue;
        if (const auto* text = dynamic_cast<const Text*>(c.get()))
            if (ContrastRatio(text->color, Color::White()) >= 4.5f) return true;
        if (CarriesDarkText(*c)) return true;
    }
    return false;
}

bool IsControl(const Widget& w) {
    return w.HandlesEvent(PointerEventType::Click) || w.HandlesEvent(PointerEventType::Down);
}

struct Control {
    const Widget* widget;
    Rect visible;  // screen pixels, so that canvases compare
    const ScrollView* scroll;
    bool overlay;
};

struct Walker {
    const LayoutCheckOptions& options;
    std::vector<LayoutFault>& faults;
    std::vector<Control>& controls;
    Rect canvasRect;
    float scale = 1;

    struct Inherited {
        Rect clip;  // every mask above, intersected
        const Widget* cutter = nullptr;  // the nearest mask that is not a scroll view's
        Rect cutRect;
        const ScrollView* scroll = nullptr;
        bool overlay = false;
        bool hittable = true;  // interactable and blocking raycasts all the way up
        bool typed = false;    // inside an input field
        float opacity = 1;
    };

    void Add(LayoutFaultKind kind, const Widget& w, std::string detail = {}, std::string other = {}) {
        faults.push_back({kind, WidgetPath(w), std::move(other), std::move(detail), {}});
    }

    void CheckUntranslated(const Widget& w, const std::string& shown) {
        const std::string word = UntranslatedWordIn(shown);
        if (!word.empty()) Add(LayoutFaultKind::UntranslatedText, w, "\"" + word + "\" in \"" + shown + "\"");
    }

    void Visit(const Widget& w, Inherited in, bool isRoot) {
        if (!w.activeSelf() || w.alpha <= 0) return;
        in.overlay = in.overlay || w.overlay != OverlayKind::None;
        in.hittable = in.hittable && w.interactable && w.blocksRaycasts;
        in.opacity *= w.alpha;
        const Rect r = w.canvasRect();
        const Rect visible = Intersect(r, in.clip);
        const float tol = options.tolerance;

        if (!isRoot && r.width > 0 && r.height > 0 && Area(visible) > 0) {
            const auto* image = dynamic_cast<const Image*>(&w);
            const auto* text = dynamic_cast<const Text*>(&w);
            std::string shown;
            if (text) {
                shown = text->GetParsedText();
                if (shown.find_first_not_of(" \n\t") == std::string::npos) shown.clear();
            }
            const bool control = in.hittable && IsControl(w);
            const bool drawn = (image && image->DrawColor().a > 0) || !shown.empty() || control;

            if (drawn) {
                // Wholly off the window (a panel slid away) nothing of it is
                // seen or clicked; partly off, it is cut.
                if (!Inside(visible, canvasRect, tol) && Area(Intersect(visible, canvasRect)) > 0)
                    Add(LayoutFaultKind::OutsideCanvas, w, RectText(visible) + " in " + RectText(canvasRect));
                const bool coveringItsCutter = w.coversParent && in.cutter == w.parent();
                if (in.cutter && !Inside(r, in.cutRect, tol) && !coveringItsCutter)
                    Add(LayoutFaultKind::OutsideClip, w, "by " + WidgetPath(*in.cutter));
            }
            // A coloured rectangle or bar is meant; a white one stands where a
            // picture did not come.
            if (image && typeid(*image) == typeid(Image) && image->type == ImageType::Simple &&
                (!image->sprite || !image->sprite->texture)) {
                const Color c = image->DrawColor();
                if (c.a > 0.5f && c.r > 0.9f && c.g > 0.9f && c.b > 0.9f) Add(LayoutFaultKind::MissingPicture, w);
            }
            // A panel's colour is its look: one left white is a white box,
            // unless it carries dark letters (an open dropdown's list); a
            // thin white rule or frame is meant.
            if (image && typeid(*image) == typeid(Panel) && (!image->sprite || !image->sprite->texture) &&
                visible.width >= 16 && visible.height >= 16 && !CarriesDarkText(w)) {
                const Color c = image->DrawColor();
                if (c.a * in.opacity > 0.5f && c.r > 0.9f && c.g > 0.9f && c.b > 0.9f)
                    Add(LayoutFaultKind::WhitePanel, w, RectText(visible));
            }
            // A label that names a scene, a district or a person and shows
            // nothing (a text widget takes its holder's name: a map label's
            // "Text" in its "SceneTitle"); a name being typed may be empty.
            if (options.emptyNames && text && shown.empty() && in.opacity * text->color.a >= 0.99f && !in.typed &&
                (NamesAThing(w.name) || (w.name == "Text" && w.parent() && NamesAThing(w.parent()->name))))
                Add(LayoutFaultKind::EmptyName, w, "\"" + text->text + "\"");
            // A text fading in or out is judged once it has settled.
            if (!shown.empty() && in.opacity * text->color.a < 0.99f) shown.clear();
            if (!shown.empty()) {
                if (LooksUnresolved(shown)) Add(LayoutFaultKind::UnresolvedText, w, "\"" + shown + "\"");
                CheckUntranslated(w, shown);
                const TextLayout& l = text->layout();
                if (l.height > r.height + tol || l.width > r.width + tol) {
                    Add(LayoutFaultKind::TextOverflow, w,
                        "text " + std::to_string(static_cast<int>(l.width)) + "x" +
                            std::to_string(static_cast<int>(l.height)) + " in " +
                            std::to_string(static_cast<int>(r.width)) + "x" +
                            std::to_string(static_cast<int>(r.height)));
                    faults.back().state = shown + "|" + std::to_string(l.width) + "x" + std::to_string(l.height) +
                                          "|" + std::to_string(r.width) + "x" + std::to_string(r.height);
                }
            }
            const Rect seen = Intersect(visible, canvasRect);
            // A fading subtree (a screen showing or hiding) is judged once settled.
            if (control && in.opacity >= 0.99f)
                controls.push_back({&w, {seen.x * scale, seen.y * scale, seen.width * scale, seen.height * scale},
                                    in.scroll, in.overlay});
        }

        if (w.mask) {
            in.clip = Intersect(in.clip, r);
            if (!ScrollsContent(w)) {
                in.cutter = &w;
                in.cutRect = r;
            }
        }
        if (auto* sv = dynamic_cast<const ScrollView*>(&w)) in.scroll = sv;
        if (dynamic_cast<const InputField*>(&w)) in.typed = true;
        for (const auto& c : w.children()) Visit(*c, in, false);
    }
};

bool IsAncestor(const Widget* a, const Widget* b) {
    for (const Widget* p = b->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

void CheckOverlaps(const std::vector<Control>& controls, float tol, std::vector<LayoutFault>& faults) {
    // Controls come in drawing order: a later one lies over an earlier one.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const Control& under = controls[i];
            const Control& over = controls[j];
            if (under.overlay || over.overlay) continue;
            if (under.scroll && under.scroll == over.scroll) continue;
            const Rect both = Intersect(under.visible, over.visible);
            if (both.width <= tol || both.height <= tol) continue;
            if (IsAncestor(under.widget, over.widget) || IsAncestor(over.widget, under.widget)) continue;
            // A large control behind smaller ones (a map, a click-away
            // backdrop) takes only the clicks that miss them.
            if (Inside(over.visible, under.visible, tol) && Area(over.visible) < 0.5f * Area(under.visible)) continue;
            faults.push_back({LayoutFaultKind::Overlap, WidgetPath(*under.widget), WidgetPath(*over.widget), {}, {}});
        }
}

struct WorldLabel {
    const Widget* widget;
    Rect screen;
    std::string text;
};

// The shown labels of a canvas of world labels, in screen pixels.
void CollectLabels(const Canvas& canvas, std::vector<WorldLabel>& labels) {
    if (!canvas.activeSelf() || !canvas.worldLabels) return;
    const float scale = canvas.scaleFactor();
    for (const auto& c : canvas.children()) {
        if (!c->activeSelf() || c->alpha <= 0) continue;
        const Rect r = c->canvasRect();
        if (r.width <= 0 || r.height <= 0) continue;
        std::string text;
        for (const auto& part : c->children())
            if (const auto* t = dynamic_cast<const Text*>(part.get()); t && part->activeSelf()) text += t->GetParsedText();
        labels.push_back({c.get(), {r.x * scale, r.y * scale, r.width * scale, r.height * scale}, std::move(text)});
    }
}

// Two labels of world points whose boxes share more than half of the
// smaller one: one hides what the other says.
void CompareWorldLabels(const std::vector<WorldLabel>& labels, std::vector<LayoutFault>& faults) {
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const WorldLabel& a = labels[i];
            const WorldLabel& b = labels[j];
            const float shared = Area(Intersect(a.screen, b.screen));
            if (shared <= 0.5f * std::min(Area(a.screen), Area(b.screen))) continue;
            faults.push_back({LayoutFaultKind::WorldLabelsOverlap, WidgetPath(*a.widget), WidgetPath(*b.widget),
                              "\"" + a.text + "\" and \"" + b.text + "\"", {}});
        }
}

void WalkCanvas(const Canvas& canvas, const LayoutCheckOptions& options, std::vector<LayoutFault>& faults,
                std::vector<Control>& controls) {
    Walker walker{options, faults, controls, canvas.canvasRect(), canvas.scaleFactor()};
    Walker::Inherited in;
    in.clip = {-1e9f, -1e9f, 2e9f, 2e9f};  // only masks clip; the canvas's edge is judged
    walker.Visit(canvas, in, true);
}

}  // namespace

std::vector<LayoutFault> CheckLayout(const Canvas& canvas, const LayoutCheckOptions& options) {
    std::vector<LayoutFault> faults;
    std::vector<Control> controls;
    WalkCanvas(canvas, options, faults, controls);
    CheckOverlaps(controls, options.tolerance, faults);
    return faults;
}

std::vector<LayoutFault> CheckLayout(const UiSystem& ui, const LayoutCheckOptions& options) {
    std::vector<LayoutFault> faults;
    std::vector<Control> controls;
    for (const auto& canvas : ui.canvases()) {
        if (!canvas->activeSelf()) continue;
        // Canvases drawn over another camera's picture have their own units;
        // their controls are compared among themselves only.
        if (canvas->renderMode == RenderMode::ScreenSpaceCamera) {
            auto own = CheckLayout(*canvas, options);
            faults.insert(faults.end(), own.begin(), own.end());
            continue;
        }
        WalkCanvas(*canvas, options, faults, controls);
    }
    CheckOverlaps(controls, options.tolerance, faults);
    return faults;
}

std::vector<LayoutFault> CheckWorldLabels(const UiSystem& ui) {
    std::vector<LayoutFault> faults;
    std::vector<WorldLabel> labels;
    for (const auto& canvas : ui.canvases()) CollectLabels(*canvas, labels);
    for (const WidgetRenderer* drawn : WidgetRenderer::Live())
        if (drawn->enabled) CollectLabels(drawn->canvas(), labels);
    CompareWorldLabels(labels, faults);
    return faults;
}

namespace {

// Something drawn that hides what lies under it: a panel or picture mostly
// opaque, in frame pixels, and its place in the drawing order.
struct Cover {
    std::size_t order;
    int x0, y0, x1, y1;  // frame pixels, rows from the top
};

struct ContrastWalker {
    struct Judged {
        const Text* text;
        Rect clip;
        float scale;
        std::size_t order;
    };
    const FramePixels& frame;
    float least;
    std::vector<LayoutFault>& faults;
    std::vector<Cover>& covers;
    std::vector<Judged>& texts;
    float scale = 1;
    std::size_t order = 0;

    Color Pixel(int x, int y) const {
        const std::uint8_t* p = frame.rgba + (static_cast<std::size_t>(y) * frame.width + x) * 4;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }

    // The frame pixels of a canvas rectangle: x0, y0, x1, y1, rows from the top.
    std::array<int, 4> Pixels(const Rect& box, float s) const {
        return {std::max(0, static_cast<int>(std::ceil(box.x * s))),
                std::max(0, frame.height - static_cast<int>(std::floor(box.yMax() * s))),
                std::min(frame.width, static_cast<int>(std::floor(box.xMax() * s))),
                std::min(frame.height, frame.height - static_cast<int>(std::ceil(box.y * s)))};
    }

    // What the frame shows behind a text's letters: the commonest colour of
    // its pieces' boxes among the pixels unlike the letters' own colour; none
    // when nearly every pixel there looks like the letters (a text on its
    // own colour). A pixel that something drawn later covers is not the
    // text's: only what shows on top is read.
    void Judge(const Judged& judged) {
        const Text& text = *judged.text;
        const TextLayout& l = text.layout();
        const Rect& r = text.canvasRect();
        const int v = static_cast<int>(text.alignment) / 3;
        const float top = r.yMax() - (v == 1 ? (r.height - l.height) * 0.5f : v == 2 ? r.height - l.height : 0.0f);
        const auto& runs = text.runs();
        std::vector<const Cover*> over;
        for (const Cover& c : covers)
            if (c.order > judged.order) over.push_back(&c);
        std::map<int, std::pair<int, Color>> buckets;  // 5 bits a channel -> count, sum
        int total = 0, unlike = 0;
        Color letters{};
        bool first = true;
        for (const TextPiece& p : l.pieces) {
            const TextRun& run = runs[static_cast<std::size_t>(p.run)];
            if (run.isSprite()) continue;
            if (!first && (run.color.r != letters.r || run.color.g != letters.g || run.color.b != letters.b)) return;
            letters = run.color;
            first = false;
            if (run.color.a < 0.99f) return;
            const auto [x0, y0, x1, y1] =
                Pixels(Intersect({r.x + p.x, top - p.y - p.height, p.width, p.height}, judged.clip), judged.scale);
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    if (std::any_of(over.begin(), over.end(), [x, y](const Cover* c) {
                            return x >= c->x0 && x < c->x1 && y >= c->y0 && y < c->y1;
                        }))
                        continue;
                    const Color c = Pixel(x, y);
                    ++total;
                    const float d = std::max({std::abs(c.r - letters.r), std::abs(c.g - letters.g), std::abs(c.b - letters.b)});
                    if (d < 0.16f) continue;
                    ++unlike;
                    const int key = (static_cast<int>(c.r * 31.99f) << 10) | (static_cast<int>(c.g * 31.99f) << 5) |
                                    static_cast<int>(c.b * 31.99f);
                    auto& bucket = buckets[key];
                    ++bucket.first;
                    bucket.second = {bucket.second.r + c.r, bucket.second.g + c.g, bucket.second.b + c.b, 1};
                }
        }
        if (first || total < 24) return;
        Color behind = letters;
        if (unlike * 100 >= total * 15) {
            const auto most = std::max_element(buckets.begin(), buckets.end(),
                                               [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
            const float n = static_cast<float>(most->second.first);
            behind = {most->second.second.r / n, most->second.second.g / n, most->second.second.b / n, 1};
        }
        const float ratio = ContrastRatio(letters, behind);
        if (ratio >= least) return;
        const auto hex = [](Color c) {
            char s[8];
            std::snprintf(s, sizeof s, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f),
                          static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
            return std::string(s);
        };
        char figure[16];
        std::snprintf(figure, sizeof figure, "%.1f", static_cast<double>(ratio));
        // Appended, not `"\"" + text`: GCC 12 at -O3 warns a false -Wrestrict
        // on a literal added to a temporary string.
        std::string what = "\"";
        what.append(text.GetParsedText()).append("\" ").append(hex(letters)).append(" on ").append(hex(behind));
        what.append(", ").append(figure).append(":1");
        faults.push_back({LayoutFaultKind::LowContrast, WidgetPath(text), {}, std::move(what), {}});
    }

    // A canvas in drawing order: the texts to judge, and what covers
    // whatever was drawn before it.
    void Visit(const Widget& w, Rect clip, float opacity, bool judged) {
        if (!w.activeSelf() || w.alpha <= 0) return;
        opacity *= w.alpha;
        ++order;
        // A fading subtree is judged once it has settled; a control that
        // cannot be used now is greyed out on purpose. Either still covers.
        judged = judged && opacity >= 0.99f && w.interactable;
        if (const auto* text = dynamic_cast<const Text*>(&w)) {
            const std::string shown = text->GetParsedText();
            // Letters laid onto the ground are not where their boxes say.
            if (judged && shown.find_first_not_of(" \n\t") != std::string::npos && !text->enableVertexGradient &&
                text->DrawnAsLaidOut())
                texts.push_back({text, clip, scale, order});
        } else if (const auto* image = dynamic_cast<const Image*>(&w)) {
            Color c = image->DrawColor();
            if (image->material) c.a *= image->material->color().a;
            // A panel of the interface laid over a text hides it even
            // where a little of it shows through.
            if (c.a * opacity >= 0.6f && (image->type == ImageType::Simple || image->fillAmount >= 1.0f)) {
                const auto [x0, y0, x1, y1] = Pixels(Intersect(w.canvasRect(), clip), scale);
                if (x1 > x0 && y1 > y0) covers.push_back({order, x0, y0, x1, y1});
            }
        }
        if (w.mask) clip = Intersect(clip, w.canvasRect());
        for (const auto& c : w.children()) Visit(*c, clip, opacity, judged);
    }
};

}  // namespace

std::vector<LayoutFault> CheckContrast(const UiSystem& ui, const FramePixels& frame, float least) {
    std::vector<LayoutFault> faults;
    if (!frame.rgba || frame.width <= 0 || frame.height <= 0) return faults;
    std::vector<Cover> covers;
    std::vector<ContrastWalker::Judged> texts;
    ContrastWalker walker{frame, least, faults, covers, texts};
    // The canvases in drawing order: a later one covers the earlier ones' texts.
    for (const auto& canvas : ui.canvases()) {
        // Only canvases laid over the whole window have the frame's pixels.
        if (!canvas->activeSelf() || canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        walker.scale = canvas->scaleFactor();
        walker.Visit(*canvas, {-1e9f, -1e9f, 2e9f, 2e9f}, 1, true);
    }
    for (const auto& text : texts) walker.Judge(text);
    return faults;
}

std::vector<std::string> LayoutFaultWatch::Pass(const std::vector<LayoutFault>& faults) {
    std::map<std::string, Standing> standing;
    std::vector<std::string> settled;
    for (const LayoutFault& f : faults) {
        // The same widgets and kind, whatever the sizes of the moment.
        const std::string key = std::string(LayoutFaultName(f.kind)) + "|" + f.path + "|" + f.other;
        if (standing.count(key)) continue;
        Standing now;
        now.state = f.state;
        if (const auto before = standing_.find(key); before != standing_.end()) {
            now.passes = before->second.passes;
            if (before->second.state == f.state) now.stillPasses = before->second.stillPasses;
        }
        ++now.passes;
        ++now.stillPasses;
        const bool still = f.kind == LayoutFaultKind::TextOverflow && now.stillPasses >= textSettle_;
        if ((now.passes >= settle_ || still) && reported_.insert(key).second) settled.push_back(Describe(f));
        standing[key] = std::move(now);
    }
    standing_ = std::move(standing);
    return settled;
}

}  // namespace engine
