// The scene icon tables over a small table of named sprites: which background
// and symbols a scene type gets, the zombie and override fallbacks, the hint
// tags' slots, the on-site work tooltip pictures, and the packaged pictures
// behind every hint, work and atlas name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <filesystem>

#include "engine/assets/Addressables.h"
#include "engine/core/Paths.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/log/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "incidents/catalogue/IncidentType.h"
#include "incidents/live/IncidentInstance.h"
#include "incidents/live/IncidentScene.h"
#include "ui/duty/scenes/SceneIconImages.h"
#include "ui/duty/scenes/SceneTypeIcons.h"
#include "ui/duty/scenes/SceneHints.h"

namespace {

// The sprite has no texture, only a name, which is what the tests compare.
SpritePtr Named(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    return sprite;
}

// A null sprite becomes "none", so a missing picture shows up as a readable mismatch and does not
// crash the test.
std::string NameOf(const SpritePtr& s) { return s ? s->name : "none"; }

std::vector<std::string> Names(const std::vector<SpritePtr>& list) {
    std::vector<std::string> out;
    for (const auto& s : list) out.push_back(NameOf(s));
    return out;
}

// POLICE (one symbol), POLICE|FIRE (two), a zombie-capable event entry and a
// police entry without zombie pictures; symbols for POLICE, FIRE and both.
SceneTypeIcons Table() {
    // Scene types are bit sets: 1 is police, 2 medical, 4 fire and 8 the event, so 5 is police
    // with fire.
    SceneTypeIcons t;
    auto bg = [](EBackgroundType kind, int32_t type, const std::string& name, bool zombie) {
        SceneTypeBackGround b;
        b.backgroundType = kind;
        b.sceneType = type;
        b.background = Named(name + " list");
        b.InGameUIBottom = Named(name + " in-game");
        // Without the flag both zombie pictures stay null, which is the condition the fallback to
        // the normal picture is tested with.
        if (zombie) {
            b.zombieBg = Named(name + " zombie list");
            b.zombieNotification = Named(name + " zombie in-game");
        }
        return b;
    };
    t.listSceneTypeBackGround = {bg(EBackgroundType::one, 1, "police", false),
                                 bg(EBackgroundType::two, 5, "police+fire", false),
                                 bg(EBackgroundType::one, 8, "event", true)};
    // No listed entry has the kind three, so in the tests on this table that kind shows that the
    // default was used.
    t.defaultBackgroundValue = bg(EBackgroundType::three, 0, "default", false);
    t.defaultIconsValue.symbolIcons = Named("default symbol");
    t.ListSceneTypeDefaultSprite = {{1, Named("police symbol")}, {4, Named("fire symbol")}, {5, Named("both symbol")}};
    t.listSceneTypeAssets = {{HintType::ARMED, Named("armed symbol"), false}};
    t.ListStringToListSprite = {{{Named("a"), Named("b")}, "pair"}};
    // Position carries the meaning in these lists: the first sprite is the list background, the
    // second the in-game one. "one" is deliberately a sprite short.
    t.ListStringToListSpriteBackGround = {{{Named("only list")}, "one"}, {{Named("list"), Named("in-game")}, "two"}};
    return t;
}

TEST(SceneTypeIcons, BackgroundsComeFromTheFirstMatchingEntryOrTheDefault) {
    const SceneTypeIcons t = Table();
    struct Case {
        const char* what;
        int32_t type;
        bool zombie, inGame;
        std::string sprite;
        EBackgroundType kind;
    };
    // Type 17 is police (1) plus 16 and has no entry of its own: the list view accepts the police
    // entry, the in-game view does not. Type 5 also contains police, which is listed first, yet
    // must get the entry for 5, so containing an entry's bits does not settle the choice alone.
    const Case cases[] = {
        {"police|search lists as police", 17, false, false, "police list", EBackgroundType::one},
        {"police|search in game needs an entry of exactly 17", 17, false, true, "default in-game", EBackgroundType::three},
        {"police|fire frames two symbols", 5, false, false, "police+fire list", EBackgroundType::two},
        {"no entry: the default", 2, false, false, "default list", EBackgroundType::three},
        {"zombie event takes its zombie picture", 8, true, false, "event zombie list", EBackgroundType::one},
        {"zombie in game likewise", 8, true, true, "event zombie in-game", EBackgroundType::one},
        {"zombie police without one keeps its own", 1, true, false, "police list", EBackgroundType::one},
    };
    for (const Case& c : cases) {
        // The lookup writes the kind through this variable. It is set afresh for each case so that
        // no answer carries over from the one before.
        EBackgroundType kind = EBackgroundType::one;
        SpritePtr s = c.inGame ? t.GetBackgroundInGame(c.type, c.zombie, kind) : t.GetBackground(c.type, c.zombie, kind);
        EXPECT_EQ(NameOf(s), c.sprite) << c.what;
        EXPECT_EQ(kind, c.kind) << c.what;
    }
    // By kind alone: the type takes no part.
    EXPECT_EQ(NameOf(t.GetBackgroundByTpe(99, EBackgroundType::two, false)), "police+fire list");
    // None of the listed entries is of kind three, so the answer is the default's picture.
    EXPECT_EQ(NameOf(t.GetBackgroundInGameByTpe(0, EBackgroundType::three, false)), "default in-game");
}

TEST(SceneTypeIcons, DefaultSymbolsAreEveryContainedEntryInListOrderInANewListPerCall) {
    const SceneTypeIcons t = Table();
    // 5 is 4 + 1, so it contains the entries for 1, 4 and 5 itself. That makes three symbols for
    // two services, including the combined one.
    std::vector<SpritePtr> five = t.GetDefaultSymbolIcons(5);
    EXPECT_EQ(Names(five), (std::vector<std::string>{"police symbol", "fire symbol", "both symbol"}));
    // 2 shares no bit with 1, 4 or 5, so the answer is a list holding just the default symbol and
    // not an empty list.
    EXPECT_EQ(Names(t.GetDefaultSymbolIcons(2)), std::vector<std::string>{"default symbol"});
    // The first answer is not changed by the second call.
    EXPECT_EQ(five.size(), 3u);
    EXPECT_EQ(NameOf(t.GetIcons(HintType::ARMED)), "armed symbol");
    // The table has an asset for ARMED only, so another hint type falls back to the default
    // symbol.
    EXPECT_EQ(NameOf(t.GetIcons(HintType::BOMB)), "default symbol");
}

TEST(SceneTypeIcons, NamedOverridesAnswerNothingWhereTheirListIsShort) {
    const SceneTypeIcons t = Table();
    EXPECT_EQ(Names(t.GetOverideIcon("pair")), (std::vector<std::string>{"a", "b"}));
    // An unknown name gives an empty list for symbols but a null sprite for backgrounds, so
    // callers have to test the two differently.
    EXPECT_TRUE(t.GetOverideIcon("missing").empty());
    EXPECT_EQ(NameOf(t.GetOverideIconBackGround("one")), "only list");
    // The entry exists but has one sprite, so index 1 would be past its end. The answer must be
    // null and not the list picture.
    EXPECT_EQ(t.GetOverideIconBackGroundInGame("one"), nullptr);
    EXPECT_EQ(NameOf(t.GetOverideIconBackGroundInGame("two")), "in-game");
    EXPECT_EQ(t.GetOverideIconBackGround("missing"), nullptr);
}

TEST(SceneTypeIcons, ATableThatIsNotJsonIsRefusedAndLogged) {
    // The capture has to exist before the parse, or the logged line would be missed.
    engine::LogCapture log;
    SceneTypeIcons t;
    EXPECT_FALSE(SceneTypeIcons::FromJson("{not json", t));
    EXPECT_TRUE(log.Contains("Scene type icons: not a JSON object"));
}

class PackagedSceneIcons : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id in the folder name keeps test processes running at the same time from
        // sharing a user folder.
        const std::string user = (std::filesystem::temp_directory_path() / ("incpanel-icons-" + std::to_string(::getpid()))).string();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against unconfigured paths.
        ASSERT_TRUE(engine::Paths::Configure(user, CONTROLROOM_DATA_DIR));
    }
    void TearDown() override {
        engine::Paths::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(PackagedSceneIcons, EveryHintNameHasItsPictureAndTheTableLoadsWhole) {
    // Expectations are used inside the loop so that one run reports every missing picture by name,
    // not just the first.
    for (const std::string& name : SceneHintIconsProvider::HintNames())
        EXPECT_NE(engine::AddressableLoader<engine::Sprite>::Load(SceneHintIconsProvider::kFolder + name), nullptr)
            << name;

    // The capture starts before the packaged table is asked for, because missing pictures are
    // reported in the log while it loads.
    engine::LogCapture log;
    const SceneTypeIcons& table = SceneTypeIcons::Packaged();
    EXPECT_FALSE(log.Contains("picture missing"));
    // The two sizes have to agree, so a hint name added without a table entry, or the other way
    // round, fails here.
    EXPECT_EQ(table.listSceneTypeAssets.size(), SceneHintIconsProvider::HintNames().size());
    // Called without a type, this returns a single sprite, unlike the call with a type, which
    // returns a list.
    EXPECT_NE(table.GetDefaultSymbolIcons(), nullptr);
    for (const auto& entry : table.listSceneTypeBackGround) EXPECT_NE(entry.background, nullptr) << entry.sceneType;
}

TEST(SceneHintsList, HintsFillTheSlotsInOrderAndAHiddenHintKeepsItsSlot) {
    SceneHintsList list;
    // Only "fire" has a picture. Other hint names, such as "armed", have to end up with the
    // default icon set below.
    list.iconsProvider.sprites = {Named("fire")};
    list.iconsProvider.defaultHintIcon = Named("default hint");
    // There are two tags for the three hints passed later, so the third hint has no slot and must
    // be dropped without running past the tags.
    for (int i = 0; i < 2; ++i) {
        SceneHintTag tag;
        tag.tagObject = std::make_shared<engine::Panel>("Tag");
        tag.text = std::make_shared<engine::Text>("Text");
        tag.icon = std::make_shared<engine::Image>("Icon");
        list.tags.push_back(tag);
    }
    engine::LogCapture log;
    // Init comes after the sprites and the default icon are set, since it checks the names against
    // them and logs those it has to replace.
    list.Init();
    EXPECT_TRUE(log.Contains("missing hint sprite using default name = armed"));

    HintDetails fire(HintType::FIRE, "Fire on the second floor", 1, SceneType::FIRE);
    HintDetails armed(HintType::ARMED, "Armed suspect", 2, SceneType::POLICE);
    // The hint stays in the list but is not to be shown. It is the middle one, so a list that
    // closed the gap would put "Doctor needed" in slot 1.
    armed.showInHint = false;
    HintDetails third(HintType::DOCTOR, "Doctor needed", 3, SceneType::MEDICAL);
    list.SetHints(std::vector<HintDetails>{fire, armed, third});
    EXPECT_TRUE(list.tags[0].tagObject->activeSelf());
    EXPECT_EQ(list.tags[0].text->text, "Fire on the second floor");
    EXPECT_EQ(NameOf(list.tags[0].icon->sprite), "fire");
    // Only the tag's object is switched off. Its text and icon are still filled in, and the hint
    // after it does not move up.
    EXPECT_FALSE(list.tags[1].tagObject->activeSelf());
    EXPECT_EQ(list.tags[1].text->text, "Armed suspect");
    EXPECT_EQ(NameOf(list.tags[1].icon->sprite), "default hint");
}

// A scene's own icon set: each slot of its type's layout takes the shown hint
// of that slot's service with the lowest priority value (police first, fire
// before medical), the service's default symbol where none fits; a named
// override with symbols replaces them, one without is logged and passed over.
TEST_F(PackagedSceneIcons, AScenesSymbolsComeFromItsHintsInTheServicesOrderOrFromItsOverride) {
    SceneTypeIcons t = Table();
    auto bg = [](EBackgroundType kind, int32_t type, const std::string& name) {
        SceneTypeBackGround b;
        b.backgroundType = kind;
        b.sceneType = type;
        b.background = Named(name + " list");
        b.InGameUIBottom = Named(name + " in-game");
        return b;
    };
    // The new entries go behind the existing ones, so "police+fire" stays the first background of
    // kind two. The override check below depends on that.
    t.listSceneTypeBackGround.push_back(bg(EBackgroundType::two, 6, "medical+fire"));
    t.listSceneTypeBackGround.push_back(bg(EBackgroundType::three, 7, "all"));
    t.ListSceneTypeDefaultSprite.push_back({2, Named("medical symbol")});
    t.listSceneTypeAssets.push_back({HintType::CHASE, Named("chase symbol"), false});
    t.listSceneTypeAssets.push_back({HintType::ROAD_BLOCK, Named("road block symbol"), false});

    // A fleeing scene that blocks its road: the chase (10) and road block (50)
    // hints, both the police's.
    auto instance = std::make_shared<IncidentInstance>();
    instance->Type = std::make_shared<IncidentType>();
    instance->Type->id = "rep_test";
    auto scene = std::make_shared<IncidentScene>();
    scene->incident = instance;
    // The movement and the road block are set before Init, and the hints are asserted right after
    // it. Values set later would not be covered by that check.
    scene->onMove = true;
    scene->roadBlock = 1;
    scene->timeToReact = 1000;
    scene->Init(0, nullptr, instance, false);
    ASSERT_TRUE(scene->sceneHints());

    struct Case {
        const char* what;
        int32_t type;
        std::vector<std::string> symbols;
        int32_t layout;
    };
    // Chase (10) beats road block (50) for the police slot, so "road block symbol" appears in no
    // result. The scene has no fire or medical hints, so those slots show the service's default
    // symbol. Fire comes before medical in type 6, but after it in type 7.
    const Case cases[] = {
        {"police alone: its lowest-valued hint", 1, {"chase symbol"}, 0},
        {"police and fire: police first, fire by default", 5, {"chase symbol", "fire symbol"}, 1},
        {"medical and fire: fire first", 6, {"fire symbol", "medical symbol"}, 1},
        {"all three: police, medical, fire", 7, {"chase symbol", "medical symbol", "fire symbol"}, 2},
    };
    for (const Case& c : cases) {
        const ResponseSceneTypeIcons icons = SceneIconImages::IconsOf(c.type, scene.get(), t);
        EXPECT_EQ(Names(icons.symbolIcons), c.symbols) << c.what;
        // The layout is the background kind as a number: one is 0, two is 1 and three is 2.
        EXPECT_EQ(icons.backgroundType, c.layout) << c.what;
    }
    // Without a scene there are no slots to fill, so the list is every entry contained in 5,
    // combined symbol included. The medical symbol added above stays out, because 5 does not
    // contain 2.
    EXPECT_EQ(Names(SceneIconImages::IconsOf(5, nullptr, t).symbolIcons),
              (std::vector<std::string>{"police symbol", "fire symbol", "both symbol"}))
        << "without a scene: the type's defaults";

    scene->iconMap = "pair";
    // Type 1 alone would have a single slot and layout 0. The override's two symbols decide the
    // layout instead, giving 1.
    const ResponseSceneTypeIcons pair = SceneIconImages::IconsOf(1, scene.get(), t);
    EXPECT_EQ(Names(pair.symbolIcons), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(pair.backgroundType, 1) << "two symbols frame as two";
    // Two entries are of kind two by now, and the one listed first supplies the background,
    // although the scene is of type 1.
    EXPECT_EQ(NameOf(pair.backGround), "police+fire list") << "no backgrounds of its own: those of its layout";
    EXPECT_EQ(NameOf(pair.backGroundInGame), "police+fire in-game");

    scene->iconMap = "missing";
    engine::LogCapture log;
    // An unknown override name does not empty the icons: the result is the same as for type 1
    // without an override.
    EXPECT_EQ(Names(SceneIconImages::IconsOf(1, scene.get(), t).symbolIcons), std::vector<std::string>{"chase symbol"});
    EXPECT_TRUE(log.Contains("IncidentScene.iconMap=missingExists but not have icons"));
}

}  // namespace
