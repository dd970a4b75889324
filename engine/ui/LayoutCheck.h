#pragma once
// Checks a laid-out widget tree for what a player would see as broken: two
// controls on top of each other (a click reaches the wrong one), something
// cut off by the window or by a clipping parent, an image that draws a plain
// white box for want of a picture, a panel left in its default white (a box
// nobody meant to draw), a text showing a raw key or an unfilled
// placeholder, a text running out of its box; asked for, a label that should
// name a thing showing nothing, two labels of world points standing on each
// other and, read from a drawn frame, a text too faint against what shows
// behind it (what something drawn later covers is not the text's). Only
// shown widgets count; a
// tooltip, a modal dialog, a tutorial's highlight or an open dropdown's click
// catcher (by their OverlayKind) lies over the rest on purpose, and rows
// inside one scroll view are clipped by it, and a widget that covers its
// clipping parent (coversParent) is cut by it on purpose.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/ui/Widget.h"

namespace engine {

class Canvas;
class UiSystem;

enum class LayoutFaultKind {
    Overlap, OutsideCanvas, OutsideClip, MissingPicture, UnresolvedText, TextOverflow, WhitePanel,
    UntranslatedText, EmptyName, WorldLabelsOverlap, LowContrast, Count
};

struct LayoutFault {
    LayoutFaultKind kind = LayoutFaultKind::Overlap;
    std::string path;   // the widget's names from its canvas down
    std::string other;  // the second widget of an overlap
    std::string detail;
    // What must stand still for the fault to be judged at once: of a text
    // running out of its box, the text and the exact sizes of both.
    std::string state;
};

// "overlap", "outside canvas", ...
std::string_view LayoutFaultName(LayoutFaultKind kind);
// One line naming the fault and its widgets.
std::string Describe(const LayoutFault& fault);
// The names of a widget and its ancestors, root first, joined by '/'.
std::string WidgetPath(const Widget& w);

// Whether a shown text looks like a localisation key no table resolved
// ("text.names.tips_x") or still holds a placeholder ("{{...}}", "!!...!!").
bool LooksUnresolved(std::string_view shownText);

// The words, lower case, that the language shown uses nowhere in its own
// texts but its English fallback does: on a screen they are English left
// untranslated. Empty (the default, and for English) turns the check off.
void SetUntranslatedWords(std::unordered_set<std::string> words);
// The first word of a shown text that is one of them, or empty. A word is a
// run of letters (the bytes of a UTF-8 letter included), compared in lower
// case; words under four letters are never judged.
std::string UntranslatedWordIn(std::string_view shownText);
// Whether a widget's name says it shows the name of something ("Name",
// "DistrictName", "TitleText"); a subtitle is not one.
bool NamesAThing(std::string_view widgetName);

// The contrast ratio of two opaque colours, (L1 + 0.05) / (L2 + 0.05) of
// their relative luminances, lighter first: 1 for equal colours, 21 for
// black on white. Under 4.5 a text is hard to read.
float ContrastRatio(Color a, Color b);
// `over` with its alpha laid on an opaque `under`.
Color Composite(Color over, Color under);

struct LayoutCheckOptions {
    // Overlaps and overflows up to this many canvas units are rounding.
    float tolerance = 2.0f;
    // Also a label named for a name or title that shows nothing (EmptyName).
    bool emptyNames = false;
};

// The faults of one canvas as last laid out.
std::vector<LayoutFault> CheckLayout(const Canvas& canvas, const LayoutCheckOptions& options = {});
// The faults of every shown canvas of a system; overlaps are also looked for
// between canvases.
std::vector<LayoutFault> CheckLayout(const UiSystem& ui, const LayoutCheckOptions& options = {});

// The shown labels of world points (the children of canvases marked
// worldLabels, on the window or drawn among the map's renderers) that stand
// on more than half of another's box.
std::vector<LayoutFault> CheckWorldLabels(const UiSystem& ui);

// A drawn frame: RGBA rows from the top, as the window shows them.
struct FramePixels {
    const std::uint8_t* rgba = nullptr;
    int width = 0, height = 0;
};

// The shown texts of a system's screen canvases whose colour stands out
// from what the frame shows behind their letters by less than `least`.
std::vector<LayoutFault> CheckContrast(const UiSystem& ui, const FramePixels& frame, float least = 4.5f);

// What a run reports of the passes' faults: a fault counts once it has stood
// through `settlePasses` layout passes in a row (a panel sliding in, a screen
// fading or a label growing passes through states nobody is meant to look
// at), and then once. A text running out of its box counts sooner, once its
// text and both sizes have stood unchanged through `textSettlePasses`: a
// window shown for a moment is judged too, a label still growing or being
// typed out is not.
class LayoutFaultWatch {
public:
    explicit LayoutFaultWatch(int settlePasses = 30, int textSettlePasses = 4)
        : settle_(settlePasses), textSettle_(textSettlePasses) {}
    // The faults of one pass; gives the lines of those that settled now.
    std::vector<std::string> Pass(const std::vector<LayoutFault>& faults);

private:
    struct Standing {
        int passes = 0;       // in a row, whatever the state
        int stillPasses = 0;  // in a row with the same state
        std::string state;
    };
    int settle_;
    int textSettle_;
    std::map<std::string, Standing> standing_;
    std::set<std::string> reported_;
};

}  // namespace engine
