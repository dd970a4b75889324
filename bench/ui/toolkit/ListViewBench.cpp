// A list of 500 items of which 50 are replaced every frame: the recycling
// update and the deferred pass of one frame (60 frames a second, so a redraw
// of the existing rows every sixth frame).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/config/Config.h"
#include "engine/ui/Text.h"
#include "ui/toolkit/lists/ListView.h"

namespace {

struct Item {
    int id = 0;
    std::string name;
};
using ItemPtr = std::shared_ptr<Item>;

// A row with one text child. UpdateElementData overwrites the whole text, so a row reused for
// another item keeps nothing of the old one.
class Row : public ListElement<ItemPtr> {
public:
    Row() { label = AddChild<engine::Text>("Label"); }
    void UpdateElementData(const ItemPtr& item) override { label->SetText(item->name); }
    std::shared_ptr<engine::Text> label;
};

class Rows : public ListView<ItemPtr, Row> {};

void UpdateListOf500With50ChangedPerFrame(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "cr-bench-listview";
    Config::Environment().userDataFolder = [folder] { return folder.string(); };
    UiTemplateDatabase::Main().Add("BenchRow", [] { return std::make_shared<Row>(); });
    double now = 0;
    // The clock is driven by hand, so the redraw interval follows the simulated frames and not the
    // speed of the machine. The lambda refers to the local now, which is why frameClock is cleared
    // before the function returns.
    ListViewAbstract::frameClock = [&now] { return now; };
    auto root = std::make_shared<engine::Widget>("Content");
    Rows view;
    view.ContentRoot = root;
    view.TemplateName = "BenchRow";
    std::vector<ItemPtr> items;
    int next = 0;
    for (; next < 500; ++next) items.push_back(std::make_shared<Item>(Item{next, "unit " + std::to_string(next)}));
    view.UpdateList(items);
    std::size_t frame = 0;
    for (auto _ : state) {
        for (int k = 0; k < 50; ++k) {
            // Steps of ten give 50 distinct places: frame 0 takes 0, 10, up to 490, and frame 1
            // starts at 50 and wraps round to the same multiples of ten.
            const std::size_t at = (frame * 50 + static_cast<std::size_t>(k) * 10) % items.size();
            // A new object with an unused id, not an edit of the old one: the first frame hands
            // out ids 500 to 549.
            items[at] = std::make_shared<Item>(Item{next, "unit " + std::to_string(next)});
            ++next;
        }
        view.UpdateList(items);
        now += 1.0 / 60;
        ListViewAbstract::UpdateElementForDirtyObject(true);
        ++frame;
    }
    benchmark::DoNotOptimize(root->childCount());
    ListViewAbstract::frameClock = nullptr;
}
BENCHMARK(UpdateListOf500With50ChangedPerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
