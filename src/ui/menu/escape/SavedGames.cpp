/*
 * Builds the list of saved games and acts on its rows, either to write the running game into a
 * slot or to load a chosen one. The panel reads the save summaries, sorts them newest first and
 * makes one row object for each; a row gets its widgets in Build and its data and click handlers
 * in Init, in that order. A click goes through ChooseThisSave, which writes or reads depending on
 * whether Init was given a scene loader. Row callbacks capture the row's address, so a removed row
 * is moved to a retired list and not destroyed at once. Reading or deleting a game file first
 * waits for the save writer.
 */
#include "ui/menu/escape/SavedGames.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>

#include "app/state/GameState.h"
#include "app/state/GameStateManager.h"
#include "app/state/LEManager.h"
#include "app/loading/SceneLoader.h"
#include "app/saves/SaveWriter.h"
#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ButtonAssignment.h"
#include "foundation/serialization/Serializer.h"
#include "foundation/updates/UpdateSystem.h"
#include "mapdata/districts/DistrictsData.h"
#include "model/game/LevelData.h"
#include "model/game/LevelDataHelper.h"
#include "start/StartWithSavedGame.h"
#include "ui/menu/scenarios/CareerStageWindow.h"
#include "ui/menu/districts/DistrictDataTag.h"
#include "ui/menu/widgets/MenuListPanel.h"
#include "ui/menu/scene/MenuServices.h"
#include "ui/toolkit/input/MoveLeftRight.h"
#include "ui/management/shops/RowWidgets.h"
#include "ui/menu/widgets/MenuLabel.h"
#include "ui/toolkit/popup/PopUpWindow.h"
#include "ui/toolkit/input/InputFieldKeyBlocker.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {
// A row: the flag's line, two lines each of the city's name and region, then
// three of captions.
constexpr float kRowHeight = 168;

std::string T(std::string_view key) { return LEManager::Get(key); }

std::shared_ptr<engine::Text> Label(engine::Widget& parent, const char* name, float size,
                                    engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft) {
    return MenuLabel(parent, name, "", size, anchor);
}

// The caption is a child stretched over the button, so it follows whatever size the caller gives
// the button afterwards.
std::shared_ptr<engine::Button> SmallButton(engine::Widget& parent, const char* name, const std::string& caption) {
    auto button = parent.AddChild<engine::Button>(name);
    button->color = {0.22f, 0.30f, 0.42f, 1};
    auto text = Label(*button, "Text", 18, engine::TextAnchor::MiddleCenter);
    text->SetText(caption);
    text->Stretch();
    return button;
}

// Ticks of 0001-01-01 to 1970-01-01, and the largest tick a date shows.
constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
// A tick is 100 nanoseconds, ten million to a second. This is the last tick of the year 9999, so a
// clamped date never needs a fifth year digit.
constexpr int64_t kMaxTicks = 3155378975999999999LL;

}  // namespace

// ---- flags ------------------------------------------------------------------------

std::shared_ptr<engine::Sprite> CountryFlagSprite(const std::string& isoCode) {
    // Shared by all callers and kept for the life of the process, so a flag that has loaded is not
    // asked for again. A failed load is stored as null, which the lookup below treats as missing.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    auto load = [](const std::string& name) -> std::shared_ptr<engine::Sprite> {
        std::shared_ptr<engine::Texture2D> texture = engine::Resources::LoadTexture("Graphics/Flags/" + name);
        if (!texture) return nullptr;
        return engine::Sprite::Create(texture, {0, 0, static_cast<float>(texture->width()),
                                                static_cast<float>(texture->height())});
    };
    // Only codes of packaged flags reach a path: two capital letters.
    const bool plain = isoCode.size() == 2 && std::isupper(static_cast<unsigned char>(isoCode[0])) &&
                       std::isupper(static_cast<unsigned char>(isoCode[1]));
    // Anything other than two capitals, such as "pl", "POL" or an empty code, is shown with the
    // default flag, so text from a summary cannot steer the resource path elsewhere.
    const std::string name = plain ? isoCode : std::string("default");
    // A picture that did not load is asked again next time: the data folder
    // may not have been set yet.
    auto it = cache.find(name);
    if (it == cache.end() || !it->second) it = cache.insert_or_assign(name, load(name)).first;
    // A missing flag falls back by one recursive call with an empty code, which maps to "default".
    // Returning here for "default" even when it is null is what ends that recursion, so the result
    // can be null.
    if (it->second || name == "default") return it->second;
    return CountryFlagSprite("");
}

// ---- SavedGameTag -------------------------------------------------------------------

std::string SavedGameTag::GetNumbers(std::string_view text) {
    // Joins every digit in the text, not just the last run: "a1b2" gives "12". Text without digits
    // gives an empty string.
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

// Returns one more than the highest number found among the save names, so gaps are not filled:
// with slots 1, 2 and 7 in use the answer is 8. A missing folder, or one without a numbered save,
// gives 1.
int SavedGameTag::NextSlot(const std::string& saveFolder) {
    std::error_code ec;
    if (!fs::is_directory(saveFolder, ec)) return 1;
    const std::string prefix = GameSaves::GetSavePrefix();
    int64_t highest = 0;
    bool any = false;
    // The error code is tested on each pass, so a listing that fails part way ends the loop
    // without throwing, and the highest number found so far still counts.
    for (fs::directory_iterator it(saveFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // The ending ".info.json" is 10 characters long. Summaries are passed over, so a slot
        // counts through its game file.
        if (name.size() >= 10 && name.compare(name.size() - 10, 10, ".info.json") == 0) continue;
        const std::string digits = GetNumbers(name);
        int32_t number = 0;
        const auto [end_, err] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Digits beyond the 32-bit range, and a number without a 32-bit
        // successor, give no slot.
        if (digits.empty() || err != std::errc() || end_ != digits.data() + digits.size()) continue;
        if (number == std::numeric_limits<int32_t>::max()) continue;
        highest = std::max<int64_t>(highest, number);
        any = true;
    }
    // The highest number is at most 2147483646 here, because the maximum was skipped above, so
    // adding one still fits an int.
    return any ? static_cast<int>(highest + 1) : 1;
}

// Gives day-month-year and a 24-hour time with an unpadded hour, with no time zone conversion. The
// Unix epoch's ticks, 621355968000000000, become "01-01-1970 0:00"; negative input is clamped to 0
// and shows "01-01-0001 0:00".
std::string SavedGameTag::FormatTicks(int64_t ticks) {
    ticks = std::clamp<int64_t>(ticks, 0, kMaxTicks);
    using namespace std::chrono;
    const int64_t seconds = ticks / 10000000 - kUnixEpochTicks / 10000000;
    const sys_seconds at{std::chrono::seconds(seconds)};
    // Dates before 1970 have negative seconds. Rounding down, rather than toward zero, keeps the
    // remainder between 0 and one day: one second before the epoch is 23:59:59 of the previous
    // day.
    const sys_days day = floor<days>(at);
    const year_month_day ymd{day};
    const hh_mm_ss<std::chrono::seconds> time{at - day};
    char text[40];
    std::snprintf(text, sizeof text, "%02u-%02u-%04d %d:%02d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()));
    return text;
}

// Computes all the texts of a row without touching a widget; Init puts them into the labels. The
// scenario flag is tested first, so it wins if a summary sets both flags, and only a campaign
// shows progress.
SavedGameRowTexts SavedGameTag::Texts(const SaveData& data, const std::string& language) {
    SavedGameRowTexts t;
    if (data.isScenario) {
        t.saveType = T("text.descriptions.Scenario");
    } else if (data.isCampane) {
        t.saveType = T("text.descriptions.Campaign") + " " + T("text.descriptions.Progress");
        t.showProgress = true;
    } else {
        t.saveType = T("text.descriptions.FreeGame");
    }
    // Names the player typed or a summary brought are shown, never read as tags.
    const std::string& title = !data.isAutoSave && !data.saveName.empty() ? data.saveName : data.cityName;
    t.cityName = DistrictDataTag::EscapeRichText(title);
    // A city-state has no region: its country stands alone, not before a
    // comma with nothing after it.
    std::string region = data.region;
    // Only English puts the country in front: country "Poland" with region "Masovia" reads
    // "Poland, Masovia". In other languages the region stands alone, and stays empty when there is
    // none.
    if (language == "en-US" && !data.country.empty())
        region = data.region.empty() ? data.country : data.country + ", " + data.region;
    t.cityRegion = DistrictDataTag::EscapeRichText(region);
    // Duties are stored from 0 and shown from 1, so a stored 4 reads as 5. Widening to 64 bits
    // before adding keeps the largest 32-bit value from overflowing.
    t.dutyNumber = T("text.descriptions.Duties") + " " + std::to_string(static_cast<int64_t>(data.dutyNumber) + 1);
    // A summary's duty number is outside input: kept where the percentage
    // cannot overflow.
    const int duty = std::clamp<int32_t>(data.dutyNumber, -1000000, 1000000);
    const CampaignProgress progress = CampaignProgressSlider::Compute(true, data.dlcPandemic, duty);
    // The bar is never shorter than the minimum width, even at no progress, while the text beside
    // it keeps the computed figure.
    t.progressBar = std::max(progress.shown, MIN_WIDTH);
    t.success = progress.success;
    t.progressText = progress.text;
    std::string date;
    if (data.isAutoSave && !data.createNewSave) date = T("text.descriptions.autosave") + "   ";
    t.saveDate = date + FormatTicks(data.dateTimestamp);
    return t;
}

namespace {
// The moving part of a row; it owns the swipe, so that the swipe goes with the row's widgets.
class SwipeEntry : public engine::Widget {
public:
    // Ticking is switched on here because the swipe advances only through Tick, which steps both
    // helpers held by this widget.
    explicit SwipeEntry(std::string widgetName) : engine::Widget(std::move(widgetName)) { SetTicks(true); }
    DeleteLabel deleteLabel;
    MoveLeftRight trash;
    void Tick(float deltaTime) override {
        engine::Widget::Tick(deltaTime);
        trash.Step();
        deleteLabel.Step();
    }
};

}  // namespace

// Creates the widgets with neutral content; Init fills them. The hover callbacks hold this
// object's address, so the object must outlive the widgets made here.
void SavedGameTag::Build(engine::Widget& container, const SaveData& data) {
    const MenuListRow list = MenuListRow::Build(container, data.createNewSave ? std::string("NewSaveRow") : data.fileName,
                                                [this] { PointerEnter(); }, [this] { PointerExit(); });
    const std::shared_ptr<engine::Button>& row = list.button;
    root = row;
    button = row;
    flagIcon = list.flag;
    auto swipe = row->AddChild<SwipeEntry>("Entry");
    swipe->Stretch();
    entry = swipe;
    engine::Widget& part = *swipe;
    // Stacked lines across the row, the city's name and its region with two
    // each for a long one; the duty count beside the flag, the delete button
    // at the top right, the progress's text and bar sharing the last line.
    dutyNumber = MenuListCaption(part, "Duty", 14, 8, 24, MenuListRow::kBesideFlag, 42);
    cityName = MenuListCaption(part, "CityName", 17, 34, 40);
    cityRegion = MenuListCaption(part, "Region", 14, 74, 34);
    saveType = MenuListCaption(part, "Type", 14, 108, 18);
    saveDate = MenuListCaption(part, "Date", 14, 126, 18);
    progressText = MenuListCaption(part, "Progress", 14, 144, 18);
    // The caption ends at the middle of the row and the slider is anchored from the middle to the
    // right edge, so the two share the last line without overlapping.
    progressText->SetAnchorMax({0.5f, progressText->anchorMax.y});
    progressBar = part.AddChild<engine::Slider>("ProgressBar");
    progressBar->minValue = 0;
    progressBar->maxValue = 100;
    progressBar->interactable = false;
    progressBar->SetAnchors({0.5f, 1}, {1, 1});
    progressBar->SetPivot({0, 1});
    progressBar->SetSizeDelta({-20, 10});
    // Half the row less 20 wide and shifted by 10, the bar has a margin of 10 on both sides. It
    // lies 148 to 158 below the top, inside the caption line that runs from 144 to 162.
    progressBar->SetAnchoredPosition({10, -148});
    deleteBtn = SmallButton(part, "DeleteBtn", "X");
    deleteBtn->SetAnchors({1, 1}, {1, 1});
    deleteBtn->SetPivot({1, 1});
    deleteBtn->SetSizeDelta({28, 28});
    deleteBtn->SetAnchoredPosition({-8, -6});
    makeNewSave = part.AddChild<engine::Widget>("MakeNewSave");
    makeNewSave->Stretch();
    auto newLabel = Label(*makeNewSave, "Text", 20);
    newLabel->SetText(T("text.descriptions.NewSave"));
    newLabel->SetAnchors({0, 1}, {1, 1});
    newLabel->SetPivot({0, 1});
    // The label over the row's middle, where a click on the row lands, the
    // name's field under it.
    newLabel->SetSizeDelta({-20, 80});
    newLabel->SetAnchoredPosition({10, -8});
    inputFieldSaveNameParentGO = makeNewSave->AddChild<engine::Widget>("SaveName");
    inputFieldSaveNameParentGO->SetAnchors({0, 1}, {1, 1});
    inputFieldSaveNameParentGO->SetPivot({0, 1});
    inputFieldSaveNameParentGO->SetSizeDelta({-20, 40});
    inputFieldSaveNameParentGO->SetAnchoredPosition({10, -96});
    inputFieldSaveName = inputFieldSaveNameParentGO->AddChild<engine::InputField>("InputField");
    InputFieldKeyBlocker::Attach(*inputFieldSaveName);
    inputFieldSaveName->Stretch();
    inputFieldSaveName->color = {0.9f, 0.92f, 0.95f, 1};
    auto typed = inputFieldSaveName->AddChild<engine::Text>("Text");
    typed->Stretch(8, 0, 8, 0);
    typed->SetFontSize(18);
    typed->color = {0.1f, 0.1f, 0.12f, 1};
    typed->alignment = engine::TextAnchor::MiddleLeft;
    // The text covers nearly the whole field, so it must not take the pointer itself; clicks are
    // meant for the field beneath.
    typed->raycastTarget = false;
    // What the player types is shown literally, so a name containing markup looks the same while
    // it is being edited.
    typed->SetRichText(false);
    inputFieldSaveName->textComponent = typed;
    // Hidden for ordinary rows; Init turns it on only for the row that creates a new save.
    makeNewSave->SetActive(false);
    unsupported = Label(part, "Unsupported", 14, engine::TextAnchor::MiddleRight);
    std::static_pointer_cast<engine::Text>(unsupported)->SetText(T("text.descriptions.SaveUnsupported"));
    unsupported->SetAnchors({0, 1}, {1, 1});
    unsupported->SetPivot({0, 1});
    unsupported->SetSizeDelta({-20, 18});
    unsupported->SetAnchoredPosition({10, -144});
    unsupported->SetActive(false);
    // The strip is made on the row and not on the moving entry, so it stays in place while the
    // entry slides.
    trash = RowWidgets::TrashStrip(*row);
    swipe->trash.rectTrash = trash;
    // Points into the swipe widget, so it is usable only while that widget lives. The helper's own
    // pointers are plain ones too and rely on the row's widgets in the same way.
    deleteLabel = &swipe->deleteLabel;
    deleteLabel->toMoveee = swipe.get();
    deleteLabel->button = row.get();
    deleteLabel->rectTrash = trash.get();
    deleteLabel->moveLeftRight = &swipe->trash;
    // Comes last, once the pointers the helper works with have been filled in.
    deleteLabel->MyInit(*this, *row);
}

// Binds data and handlers to the widgets. Each widget is tested before use because LoadFiles skips
// Build when the panel has no viewport content, and Init must still work on such a row.
void SavedGameTag::Init(std::shared_ptr<SaveData> data, PlayMenuPanelLoadGame* panel, SceneLoader* loader) {
    sceneLoader = loader;
    // The loader doubles as the mode switch: with one the row saves, without one it loads.
    // LoadFiles therefore passes null in load mode even if the panel has a scene loader.
    isSaveNotLoad = loader != nullptr;
    panelLoadGame = panel;
    saveData = std::move(data);
    canvas = panel ? panel->Canvas() : nullptr;
    if (!saveData) return;
    const SavedGameRowTexts t = Texts(*saveData, LEManager::CurrentLocSet());
    auto set = [](const std::shared_ptr<engine::Text>& label, const std::string& text) {
        if (label) label->SetText(text);
    };
    set(saveType, t.saveType);
    set(cityName, t.cityName);
    set(cityRegion, t.cityRegion);
    set(dutyNumber, t.dutyNumber);
    set(progressText, t.showProgress ? t.progressText : "");
    set(saveDate, t.saveDate);
    if (progressBar) {
        progressBar->SetActive(t.showProgress);
        // Set without notification, since this only displays a value and is not a change made by
        // the user.
        progressBar->SetValueWithoutNotify(static_cast<float>(t.progressBar));
        if (auto fill = progressBar->fillRect.lock())
            if (auto* image = dynamic_cast<engine::Image*>(fill.get()))
                image->color = t.success ? engine::Color{0.3f, 0.8f, 0.4f, 1} : engine::Color{0.4f, 0.6f, 0.9f, 1};
    }
    if (button) ButtonAssignment::Assign(*button, [this] { ChooseThisSave(); });
    if (deleteBtn) ButtonAssignment::Assign(*deleteBtn, [this] { CreateDeleteSavePopUp(); });
    hoverHooksEnabled = true;
    if (flagIcon && !saveData->isoCode.empty()) {
        flagIcon->SetSprite(panel ? panel->GetCountryFlagSprite(saveData->isoCode) : CountryFlagSprite(saveData->isoCode));
        flagIcon->color = engine::Color::White();
    }
    // A game file that cannot be read says so on its row; it can still be deleted.
    const bool readable = !saveData->problemWhenRead;
    // The two failures are told apart in the label: a file that could not be read gets one
    // message, a readable save that is not valid gets the other. Both leave the row unclickable,
    // for saving over as well as for loading.
    const bool valid = saveData->IsValid() && readable;
    if (unsupported) {
        unsupported->SetActive(!valid);
        if (auto* label = dynamic_cast<engine::Text*>(unsupported.get()))
            label->SetText(T(readable ? "text.descriptions.SaveUnsupported" : "text.descriptions.SaveCannotBeRead"));
    }
    if (button) button->interactable = valid;

    // The new-save row holds no stored game, so this block undoes much of what was set above. It
    // has to stay last: an empty entry may have been marked unsupported and unclickable just
    // before.
    if (saveData->createNewSave) {
        hoverHooksEnabled = false;
        for (auto* label : {&saveType, &cityName, &cityRegion, &dutyNumber, &progressText, &saveDate}) set(*label, "");
        if (progressBar) progressBar->SetActive(false);
        if (deleteBtn) deleteBtn->SetActive(false);
        // Nothing saved yet: nothing to delete.
        if (deleteLabel) deleteLabel->dragingEnabel = false;
        if (flagIcon) flagIcon->SetActive(false);
        if (makeNewSave) makeNewSave->SetActive(true);
        if (unsupported) unsupported->SetActive(false);
        if (button) button->interactable = true;
        if (inputFieldSaveNameParentGO) inputFieldSaveNameParentGO->SetActive(true);
        // The field starts with the current city's name; what it holds at the moment of the click
        // becomes the save name.
        if (inputFieldSaveName) inputFieldSaveName->SetTextWithoutNotify(saveData->cityName);
    }
}

bool SavedGameTag::Clickable() const { return button && button->interactable; }

// Prefers the scene loader's canvas and otherwise uses the panel's, taken in Init. Rows in load
// mode have no loader and so take the second path; the result is null if neither exists.
engine::Widget* SavedGameTag::DialogCanvas() const {
    if (sceneLoader && sceneLoader->SceneLoaderCanvas()) return sceneLoader->SceneLoaderCanvas();
    return canvas;
}

// Used for new slots and confirmed overwrites alike, so the name check covers both. A refused name
// returns before anything is shown or written, and the window stays open.
void SavedGameTag::WriteOver(const std::string& fileName, const std::string& userSaveName) {
    if (!GameSaves::IsSafeSaveName(fileName)) {
        Log::Error("Refusing to save over \"" + fileName + "\": not a plain save name");
        return;
    }
    if (panelLoadGame) panelLoadGame->ShowThatWeSaving();
    GameSaves::Save(fileName, false, userSaveName);
    if (panelLoadGame) panelLoadGame->HideThatWeSaving();
    // Closing the window retires this row: nothing of it is read after.
    if (SceneLoader* loader = sceneLoader) {
        loader->CloseSaveWindow();
        loader->ChangeEscPopUpState();
    }
}

void SavedGameTag::ChooseThisSave() {
    Log::Info("ChooseThisSave");
    if (!saveData) return;
    if (isSaveNotLoad) {
        if (saveData->createNewSave) {
            // Cleared as soon as the slot is being taken, so the entry no longer counts as a new
            // save.
            saveData->createNewSave = false;
            const int slot = NextSlot(GameSaves::GetSaveDirectory());
            WriteOver(GameSaves::GetSaveFileFromSlot(slot), inputFieldSaveName ? inputFieldSaveName->text() : "");
        } else if (saveData->isAutoSave) {
            PopUpWindow::CreatePopUpWindow(DialogCanvas(), T("text.descriptions.CantOverride"), {}, {}, {},
                                           T("text.descriptions.OkPopUp"), "");
        } else {
            // The names are copied into the callback because the answer comes later; the dialog
            // then writes what was chosen at the time of the click.
            const std::string fileName = saveData->fileName, name = saveData->saveName;
            PopUpWindow::CreatePopUpWindow(DialogCanvas(), T("text.descriptions.OverrideSlot"),
                                           [this, fileName, name] { WriteOver(fileName, name); }, {}, {}, "Yes", "No");
        }
        return;
    }

    std::shared_ptr<LevelData> game = ReadGame(true);
    // A game that was read but has no district data is treated like a failed read and ends in the
    // same error dialog.
    if (game && game->districtsData) {
        if (panelLoadGame) panelLoadGame->LoadGame(game);
        return;
    }
    Log::Error("ChooseThisSave levelData is null");
    PopUpWindow::CreatePopUpWindow(DialogCanvas(), T("text.descriptions.Sory fail on load Save"),
                                   [] { Log::Info("Show window fail to Load Save Click"); }, {}, {}, "Yes", "");
}

// Returns null on every failure instead of throwing a standard exception. A click asks for
// failures to be logged; hovering over a row does not, so that moving the pointer along the list
// does not fill the log.
std::shared_ptr<LevelData> SavedGameTag::ReadGame(bool reportFailure) const {
    if (!saveData) return nullptr;
    if (!GameSaves::IsSafeSaveName(saveData->fileName)) {
        if (reportFailure) Log::Error("Refusing to load \"" + saveData->fileName + "\": not a plain save name");
        return nullptr;
    }
    // A save may still be on its way to disk, and reading before it finishes could meet an
    // incomplete file.
    SaveWriter::Wait();
    try {
        return Serializer::LoadObjectGraph<LevelData>(GameSaves::GetSaveDirectory() + "/" + saveData->fileName + ".json");
    } catch (const std::exception& e) {
        if (reportFailure) {
            Log::Exception(e);
            Log::Error("ChooseThisSave try catch");
        }
    }
    return nullptr;
}

void SavedGameTag::CreateDeleteSavePopUp() {
    PopUpWindow::CreatePopUpWindow(DialogCanvas(), T("text.descriptions.Are you sure ?"), [this] { DeleteSave(); },
                                   {}, {}, "Yes", "No");
}

void SavedGameTag::Delete() {
    Log::Info("Delete");
    CreateDeleteSavePopUp();
}

// Returns true only when the game file is gone. A game file that is missing or cannot be removed
// leaves both the summary and the row as they were.
bool SavedGameTag::DeleteSave() {
    if (!saveData) return false;
    // Summaries are files anyone can copy in: only a plain name in the save
    // folder is ever deleted.
    if (!GameSaves::IsSafeSaveName(saveData->fileName)) {
        Log::Error("Refusing to delete \"" + saveData->fileName + "\": not a plain save name");
        return false;
    }
    const std::string folder = GameSaves::GetSaveDirectory();
    const std::string game = folder + "/" + saveData->fileName + ".json";
    const std::string info = folder + "/" + saveData->fileName + ".info.json";
    // A save still being written would come back after its removal.
    SaveWriter::Wait();
    // With an error code passed in, the file calls below report failure through it and do not
    // throw out of the dialog's callback.
    std::error_code ec;
    if (!fs::exists(game, ec)) {
        Log::Error("File you want, to delete, already don't exist");
        return false;
    }
    fs::remove(game, ec);
    if (ec) {
        Log::Error("Could not delete " + game + ": " + ec.message());
        return false;
    }
    // The game goes first and its summary second, so a failed removal above never leaves a game
    // without its summary. A summary that is missing or cannot be removed does not fail the
    // deletion.
    fs::remove(info, ec);
    Log::Info("Deleted save " + saveData->fileName);
    // This method runs from a callback of the row's own dialog, so the panel keeps the object in
    // its retired list after taking the row out.
    if (panelLoadGame) panelLoadGame->RemoveRow(this);
    return true;
}

// The new-save row and rows whose summary could not be read leave the globe alone, as they have no
// place to show.
void SavedGameTag::PointerEnter() {
    if (!hoverHooksEnabled || !saveData) return;
    if (saveData->problemWhenRead || !panelLoadGame) return;
    panelLoadGame->ShowSaveOnEarth(*this);
}

void SavedGameTag::PointerExit() {
    if (!hoverHooksEnabled) return;
    if (panelLoadGame) panelLoadGame->ResetEarth();
}

// ---- PlayMenuPanelLoadGame ---------------------------------------------------------------

void PlayMenuPanelLoadGame::Build(engine::Widget& parent) {
    // The title depends on the save or load mode, so that flag must be set before Build is called.
    MenuListPanel list = MenuListPanel::Build(
        parent, "SavedGamesPanel", T(isSaveNotLoad ? "text.descriptions.Save game" : "text.descriptions.Load game"),
        T("text.descriptions.NoSavedGames"), T("text.descriptions.Back"), kRowHeight);
    std::shared_ptr<engine::Panel> panel = Adopt(list);
    showThatWeSaving = Label(*panel, "Saving", 18, engine::TextAnchor::MiddleRight);
    std::static_pointer_cast<engine::Text>(showThatWeSaving)->SetText(T("text.descriptions.Saving"));
    showThatWeSaving->SetAnchors({0.6f, 0}, {0.97f, 0});
    showThatWeSaving->SetPivot({0.5f, 0});
    showThatWeSaving->SetSizeDelta({0, 44});
    showThatWeSaving->SetAnchoredPosition({0, 14});
    showThatWeSaving->SetActive(false);
    panel->SetActive(false);
}

void PlayMenuPanelLoadGame::Init(PlayMenu* menu) {
    // Also bound without a play menu (the escape menu's windows).
    PlayMenuPanel::Init(menu);
}

void PlayMenuPanelLoadGame::RetireRows() { RetireMenuListRows(rows, retired); }

// With a play menu the base class handles the way back. Otherwise the scene loader closes
// whichever of its two windows this panel stands for, and without either nothing happens.
void PlayMenuPanelLoadGame::Back() {
    if (playMenu) {
        PlayMenuPanel::Back();
        return;
    }
    if (!sceneLoader) return;
    if (isSaveNotLoad)
        sceneLoader->CloseSaveWindow();
    else
        sceneLoader->CloseLoadGame();
}

GameSaves::SaveList PlayMenuPanelLoadGame::GetSaves() {
    const std::string folder = GameSaves::GetSaveDirectory();
    std::error_code ec;
    // Creates the folder on first use. An error is not reported; the listing then works with
    // whatever is there.
    fs::create_directories(folder, ec);
    GameSaves::SaveList list;
    GameSaves::AddToSavedataFiles(list, folder);
    listSaveDataVerifiedFieldExists = list;
    return list;
}

// Refills the whole list: old rows are retired before any new ones are made, so the two sets never
// mix. It can be called repeatedly.
void PlayMenuPanelLoadGame::LoadFiles() {
    RetireRows();
    listSaveDataVerifiedFieldExists = GameSaves::TryLoadSaveData();
    GameSaves::SaveList& list = listSaveDataVerifiedFieldExists;
    // Newest first. The sort is stable, so saves with equal timestamps keep the order in which
    // they were read.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a->dateTimestamp > b->dateTimestamp;
    });
    std::vector<std::shared_ptr<GameSaves::SaveData>> shown;
    if (isSaveNotLoad) {
        auto fresh = std::make_shared<GameSaves::SaveData>();
        fresh->createNewSave = true;
        // A supplied callback takes precedence over the running game for the suggested name. With
        // neither, the name stays empty.
        if (currentCityName) {
            fresh->cityName = currentCityName();
        } else if (std::shared_ptr<LevelData> game = LevelDataHelper::GetLevelData(); game && game->districtsData) {
            fresh->cityName = game->districtsData->LocalizedName();
        }
        fresh->saveVersion = GameSaves::SAVE_VERSION;
        shown.push_back(fresh);
    }
    // The new-save entry precedes the sorted saves and is added only to this local list, so the
    // stored list holds real saves alone.
    shown.insert(shown.end(), list.begin(), list.end());
    for (const auto& data : shown) {
        // Each row is allocated on its own, so its address, which the callbacks hold, does not
        // change when the vector grows or the row moves to the retired list.
        auto row = std::make_unique<SavedGameTag>();
        if (viewportConent) row->Build(*viewportConent, *data);
        row->Init(data, this, isSaveNotLoad ? sceneLoader : nullptr);
        rows.push_back(std::move(row));
    }
}

void PlayMenuPanelLoadGame::RemoveRow(SavedGameTag* row) {
    auto it = std::find_if(rows.begin(), rows.end(), [row](const auto& r) { return r.get() == row; });
    if (it == rows.end()) return;
    // The row's own question is still answering: it is kept until the panel fills again.
    if ((*it)->root) (*it)->root->Destroy();
    // Ownership moves first; the erase then removes only the emptied slot. Erasing straight away
    // would destroy the row while its callback is still running.
    retired.push_back(std::move(*it));
    rows.erase(it);
}

void PlayMenuPanelLoadGame::ShowOnEarth(float lat, float lon) {
    if (playMenu) MenuServices::Globe().ShowPlace(lat, lon);
}

void PlayMenuPanelLoadGame::ShowSaveOnEarth(const SavedGameTag& row) {
    const SavedGameTag::SaveData& data = *row.saveData;
    // In the menu a loadable save is read, so that the load button beside the
    // globe can start it; the game read last is kept while its row is hovered again.
    if (playMenu && data.IsValid()) {
        // Only the last game is remembered: hovering A, then B, then A reads A twice. The chosen
        // save is also tested, because a matching file name is of no use once the menu has dropped
        // its game.
        std::shared_ptr<LevelData> game =
            data.fileName == shownSaveFile_ && playMenu->ChosenSave ? playMenu->ChosenSave : row.ReadGame(false);
        if (game && game->districtsData) {
            shownSaveFile_ = data.fileName;
            playMenu->ShowOnEarth(game);
            return;
        }
    }
    // Without a play menu, for an invalid save or after a failed read, the summary's coordinates
    // are used. The remembered file name is left unchanged then.
    ShowOnEarth(data.lat, data.lon);
}

void PlayMenuPanelLoadGame::ResetEarth() {
    if (playMenu) MenuServices::Globe().Idle();
}

// With a play menu the choice is handed on to it. Otherwise the open windows are closed first, and
// then either the supplied callback enters the game or the state manager is given a new state.
void PlayMenuPanelLoadGame::LoadGame(std::shared_ptr<LevelData> save) {
    if (!save) return;
    if (playMenu) {
        playMenu->LoadGame(save);
        return;
    }
    // From the escape menu: the load window and the escape menu close, and
    // the game loads without the last-duty question.
    if (sceneLoader) {
        sceneLoader->ChangeEscPopUpState();
        sceneLoader->ChangeEscPopUpState();
    }
    if (enterGame) {
        enterGame(save);
        return;
    }
    // Static update registrations are cleared before the new state is set, so the game being left
    // does not carry them into the loaded one.
    UpdateSystem::CleanStatic();
    if (GameStateManager* manager = GameStateManager::instance())
        manager->SetState(std::make_shared<ManagementState>(std::make_shared<StartWithSavedGame>(save, false), true,
                                                            ManagementState::GAMEPLAY_SCENE));
    else
        Log::Error("PlayMenuPanelLoadGame no GameStateManager to load the game");
}

std::shared_ptr<engine::Sprite> PlayMenuPanelLoadGame::GetCountryFlagSprite(const std::string& isoCode) {
    return CountryFlagSprite(isoCode);
}

void PlayMenuPanelLoadGame::ShowThatWeSaving() {
    if (showThatWeSaving) showThatWeSaving->SetActive(true);
}

void PlayMenuPanelLoadGame::HideThatWeSaving() {
    if (showThatWeSaving) showThatWeSaving->SetActive(false);
}

// Uses the same preference as a row's DialogCanvas: the scene loader's canvas, then the play
// menu's. Rows copy the result in Init, so a canvas set later does not reach rows already made.
engine::Widget* PlayMenuPanelLoadGame::Canvas() const {
    if (sceneLoader && sceneLoader->SceneLoaderCanvas()) return sceneLoader->SceneLoaderCanvas();
    if (playMenu) return playMenu->GetPlayMenuCanvas();
    return nullptr;
}
