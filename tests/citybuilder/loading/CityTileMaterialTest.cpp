// Map tile quads and their pictures: placement, the source chain, trimming
// of hidden pictures and the water test.
#include <gtest/gtest.h>

#include <fstream>

#include "app/CameraManager.h"
#include "app/config/DevSection.h"
#include "app/config/OptimizationConfig.h"
#include "app/config/WebServiceConfig.h"
#include "citybuilder/loading/CityTileBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/RenderComponents.h"
#include "mapdata/web/MapBundles.h"
#include "TileFixture.h"

namespace tiles {
namespace {

using terrabind::builder::CityTileBuilder;

// Nearly every quad in these tests stands for this one map tile, so quads built in the same test
// look for the same files and ask for the same download. The water test steps to kTx + 1 when it
// needs a tile for which nothing was delivered.
constexpr int64_t kTx = 100, kTy = 200;

// Builds quads through the real builder on a fresh grid parent, camera and fake downloader for
// each test. A test must put its picture files in place before it calls Quad, because a root tile
// looks through its local sources while it is being built: several tests read the shown colour or
// the downloader's record straight after Quad, without running a frame.
class QuadTest : public TileFixture {
protected:
    void SetUp() override {
        TileFixture::SetUp();
        parent = engine::GameObject::Create("grid")->transform();
        camera = engine::GameObject::Create("camera")->AddComponent<CameraBase>();
        downloader = std::make_shared<FakeDownloader>();
    }
    // The defaults leave every source open and give no mods and no bundle. Tests fill this struct
    // by position, as in {style, skipCache, skipBuiltin, mods, bundle}, so a change in the order
    // of the fields would silently swap the two switches or break the braces.
    struct Options {
        TileStyle style = TileStyle::Quorvane;
        bool skipCache = false, skipBuiltin = false;
        std::vector<std::string> mods;
        std::shared_ptr<MapBundle> bundle;
    };
    // Builds a root tile at grid place 0, 0. Passing the camera listener is what puts the quad on
    // the live list, which matters to the list test. The mods are copied into a list of the quad's
    // own, so a later change to the options does not reach it.
    CityTileMaterial* Quad(const Options& o) {
        return CityTileBuilder(parent, kTx, kTy, 0, 0, downloader)
            .SetTileStyle(o.style)
            .SetSkipCache(o.skipCache, o.skipBuiltin)
            .SetCameraListener(camera)
            .SetMapBundle(o.bundle)
            .SetWorkshopMaps(std::make_shared<std::vector<std::string>>(o.mods))
            .Build();
    }
    CityTileMaterial* Quad() { return Quad(Options{}); }
    // Puts raw bytes where a picture is expected, for files that must fail to decode. The folder
    // is made first because a stream does not create it and would fail without a word. Binary mode
    // keeps the line-end bytes of a PNG signature as they are, and the temporary stream closes at
    // the end of the statement, so the file is complete before a quad reads it.
    void WriteBytes(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    engine::Transform* parent = nullptr;
    CameraBase* camera = nullptr;
    // Shared with the builder, so the test sees what the quads asked for and hands them pictures
    // through the same object.
    std::shared_ptr<FakeDownloader> downloader;
};

TEST_F(QuadTest, BuilderPlacesRootAndChildTiles) {
    struct Case {
        float ix, iy, quadSize, childScale;  // childScale 0: a root tile
        engine::Vector3 position, scale;
    };
    // A root tile is placed by its centre: x is (ix + 0.5) * quadSize and y is the same with a
    // minus sign, so ix 2, iy 1 and size 4 give 10 and -6. A child uses half its own scale instead
    // of 0.5: ix 0.25 with scale 0.25 gives (0.25 + 0.125) * 4 = 1.5. Children also get a smaller
    // z than roots, 0.001 against 0.05.
    const Case cases[] = {
        {0, 0, 4, 0, {2, -2, 0.05f}, {4, 4, 1}},
        {2, 1, 4, 0, {10, -6, 0.05f}, {4, 4, 1}},
        {1, 3, 8, 0, {12, -28, 0.05f}, {8, 8, 1}},
        // A child's local scale is half its parent's whatever its own scale;
        // its offset uses its own scale.
        {0, 0, 4, 0.5f, {1, -1, 0.001f}, {0.5f, 0.5f, 1}},
        {0.25f, 0.25f, 4, 0.25f, {1.5f, -1.5f, 0.001f}, {0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        CityTileBuilder b(parent, kTx, kTy, c.ix, c.iy, downloader);
        // With both local stores skipped and no mods given, a root tile has nowhere to look but
        // the downloader, so it is still downloading when the last check below reads it.
        b.SetQuadSize(c.quadSize).SetSkipCache(true, true);
        if (c.childScale > 0) b.AsChildTile(c.childScale);
        CityTileMaterial* quad = b.Build();
        const engine::Transform* t = quad->transform();
        EXPECT_NEAR(t->localPosition().x, c.position.x, 1e-5f) << c.ix << "," << c.iy;
        EXPECT_NEAR(t->localPosition().y, c.position.y, 1e-5f) << c.ix << "," << c.iy;
        EXPECT_NEAR(t->localPosition().z, c.position.z, 1e-5f) << c.ix << "," << c.iy;
        EXPECT_EQ(t->localScale().x, c.scale.x);
        EXPECT_EQ(t->localScale().y, c.scale.y);
        EXPECT_EQ(t->parent(), parent);
        EXPECT_EQ(quad->isChildTile, c.childScale > 0);
        // A child tile waits hidden; a root tile looks for its picture.
        EXPECT_EQ(quad->textureDownloading, c.childScale == 0);
    }
}

// Leaves out every setter, so what is seen comes from the builder's own defaults and from the
// settings. Each setting is changed before a new builder is made; the quad built first keeps the
// empty name it got while naming was off.
TEST_F(QuadTest, BuilderDefaultsAreTheCityZoomAndTheSettings) {
    CityTileMaterial* quad = CityTileBuilder(parent, kTx, kTy, 0, 0, downloader).Build();
    EXPECT_EQ(quad->geoTile.zoom, 14);
    EXPECT_EQ(quad->geoTile.tx, kTx);
    EXPECT_EQ(quad->quadSize, 4);
    EXPECT_EQ(quad->gameObject()->name, "");
    DevSection<OptimizationConfig>().giveNameForObjectInCity = true;
    EXPECT_EQ(CityTileBuilder(parent, kTx, kTy, 0, 0, downloader).Build()->gameObject()->name, "tile-100-200-14");
    DevSection<WebServiceConfig>().skipCache = true;
    EXPECT_TRUE(CityTileBuilder(parent, kTx, kTy, 0, 0, downloader).Build()->skipCache);
}

// Which files exist, the switches, and where the picture must come from
// (none: a download is asked for).
TEST_F(QuadTest, SourceChainTakesTheFirstSourceThatHasAUsablePicture) {
    // The colour tells which source won: red is the packaged file, green the cache, blue the first
    // mod folder and yellow the second. The sizes let a case write a file that exists but is too
    // small to use.
    struct Case {
        const char* name;
        bool builtin, cache, mod1, mod2;
        int cacheSize = 16, mod1Size = 16;
        Options options;
        std::optional<engine::Color32> shown;
    };
    // A cache picture that is too small lets the search go on to the mods, but a mod picture that
    // is too small ends it: with an 8x8 file in the first folder and a good yellow one in the
    // second, nothing is shown and a download is asked for. The switches cover the packaged file
    // and the cache and leave the mods readable.
    const std::vector<Case> cases = {
        {"packaged before the cache before a mod", true, true, true, false, 16, 16, {}, kRed},
        {"the cache before a mod", false, true, true, false, 16, 16, {}, kGreen},
        {"a mod", false, false, true, false, 16, 16, {}, kBlue},
        {"an 8x8 cache picture is missing", false, true, true, false, 8, 16, {}, kBlue},
        {"an 8x8 mod picture stops the mods", false, false, true, true, 16, 8, {}, std::nullopt},
        {"the first mod folder that has the file", false, false, true, true, 16, 16, {}, kBlue},
        {"skipBuiltin with skipCache downloads", true, true, false, false, 16, 16,
         {TileStyle::Quorvane, true, true, {}, nullptr}, std::nullopt},
        {"skipBuiltin with skipCache still reads mods", true, true, true, false, 16, 16,
         {TileStyle::Quorvane, true, true, {}, nullptr}, kBlue},
        {"skipBuiltin alone reads the cache", true, true, false, false, 16, 16,
         {TileStyle::Quorvane, false, true, {}, nullptr}, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the same paths, so whatever the last one wrote must go first, or its
        // picture would win in this one. Removing a file that is not there is no error.
        std::filesystem::remove_all(root + "/mod1");
        std::filesystem::remove_all(root + "/mod2");
        std::filesystem::remove(Builtin(kTx, kTy));
        std::filesystem::remove(Cache(kTx, kTy));
        if (c.builtin) WritePicture(Builtin(kTx, kTy), 16, kRed);
        if (c.cache) WritePicture(Cache(kTx, kTy), c.cacheSize, kGreen);
        if (c.mod1) WritePicture(Mod(1, kTx, kTy), c.mod1Size, kBlue);
        if (c.mod2) WritePicture(Mod(2, kTx, kTy), 16, kYellow);
        Options o = c.options;
        // Both folders are listed in every case, even when they hold nothing, so a mod folder
        // without the file must be passed over.
        o.mods = {ModFolder(1), ModFolder(2)};
        // The downloader remembers what was asked for across quads; without this an earlier case's
        // request would count for this one.
        downloader->asked.clear();
        CityTileMaterial* quad = Quad(o);
        RunFrames(1);
        // The three checks must agree: either a local picture is shown, the flag is set and
        // nothing was asked for, or none is shown, the flag is clear and the tile was asked for.
        EXPECT_EQ(ShownColour(*quad), c.shown);
        EXPECT_EQ(quad->IsTextureSet, c.shown.has_value());
        EXPECT_EQ(downloader->WasAsked(kTx, kTy), !c.shown.has_value());
    }
}

// Usable pictures lie in every local place under both file prefixes, so the style is the one thing
// that can send these quads to the downloader. Until the download arrives they keep the plain tile
// material in its unloaded colour.
TEST_F(QuadTest, DownloadOnlyStylesAskTheDownloaderEvenWithEveryLocalFile) {
    for (const char* prefix : {"tile", "shader"}) {
        WritePicture(Builtin(kTx, kTy, prefix), 16, kRed);
        WritePicture(Cache(kTx, kTy, prefix), 16, kGreen);
        WritePicture(root + "/mod1/" + Name(prefix, kTx, kTy), 16, kBlue);
    }
    for (TileStyle style : {TileStyle::StamenWatercolor, TileStyle::OSM, TileStyle::SRTM}) {
        downloader->asked.clear();
        CityTileMaterial* quad = Quad({style, false, false, {ModFolder(1)}, nullptr});
        EXPECT_FALSE(quad->IsTextureSet) << static_cast<int>(style);
        EXPECT_TRUE(downloader->WasAsked(kTx, kTy)) << static_cast<int>(style);
        EXPECT_EQ(quad->material()->name, "MapTileMaterial");
        EXPECT_EQ(quad->material()->color(), CityTileMaterial::unloadedTileColor);
    }
    // The shader style has its own files and material.
    CityTileMaterial* shader = Quad({TileStyle::Quorvane_Shader, false, false, {}, nullptr});
    EXPECT_EQ(shader->material()->name, "MapShaderMaterial");
    EXPECT_EQ(ShownColour(*shader), kRed);
}

TEST_F(QuadTest, BundlePictureComesBeforeThePackagedFile) {
    const std::string folder = root + "/Bundles/graphictiles.x";
    WritePicture(folder + "/" + Name("tile", kTx, kTy), 16, kYellow);
    WritePicture(Builtin(kTx, kTy), 16, kRed);
    // The bundle reads from an ordinary folder. The same bundle object serves both quads, with its
    // file deleted in between, so the second quad also shows that a bundle must not go on offering
    // a picture that has left its folder.
    auto bundle = std::make_shared<MapBundle>("graphictiles.x", folder);
    EXPECT_EQ(ShownColour(*Quad({TileStyle::Quorvane, false, false, {}, bundle})), kYellow);
    // A bundle without the tile's picture leaves it to the packaged file.
    std::filesystem::remove(folder + "/" + Name("tile", kTx, kTy));
    EXPECT_EQ(ShownColour(*Quad({TileStyle::Quorvane, false, false, {}, bundle})), kRed);
}

TEST_F(QuadTest, PicturesThatDoNotDecodeOrAreTooLargeCountAsMissing) {
    // A PNG header claiming 100000 x 100000 pixels, then nothing.
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0,    0,    13,   'I',
                                    'H',  'D', 'R', 0,    1,    0x86, 0xa0, 0,    1,    0x86, 0xa0, 8,    6,
                                    0,    0,   0,   0,    0,    0,    0};
    // The length is given because the header holds zero bytes, which would end a C string early.
    // Each side is the four bytes 0, 1, 0x86, 0xa0: 65536 + 34304 + 160 = 100000. A decoder that
    // trusted this size would try to allocate memory for ten thousand million pixels.
    const std::string huge(reinterpret_cast<const char*>(header), sizeof header);
    const std::string cases[] = {"not a picture", huge, std::string("\x89PNG\r\n\x1a\n", 8)};
    for (const std::string& bytes : cases) {
        // The bad bytes go into both the packaged file and the cache, so the search has to pass
        // over two broken files in a row before it reaches the mod.
        WriteBytes(Builtin(kTx, kTy), bytes);
        WriteBytes(Cache(kTx, kTy), bytes);
        WritePicture(Mod(1, kTx, kTy), 16, kBlue);
        Options o;
        o.mods = {ModFolder(1)};
        // The byte count names the failing case: 13 is the text, 33 the huge header and 8 the bare
        // PNG signature.
        EXPECT_EQ(ShownColour(*Quad(o)), kBlue) << bytes.size();
    }
    // This picture decodes but is one pixel over the limit on each side. The packaged file still
    // holds the last broken bytes from the loop, so no local source is usable and the quad must
    // ask for a download.
    WritePicture(Cache(kTx, kTy), CityTileMaterial::kMaxPictureSide + 1, kGreen);
    std::filesystem::remove_all(root + "/mod1");
    CityTileMaterial* quad = Quad();
    EXPECT_FALSE(quad->IsTextureSet);
    EXPECT_TRUE(downloader->WasAsked(kTx, kTy));
}

TEST_F(QuadTest, DownloadedPictureIsShownAFrameAfterItArrives) {
    CityTileMaterial* quad = Quad();
    ASSERT_TRUE(downloader->WasAsked(kTx, kTy));
    EXPECT_TRUE(quad->textureDownloading);
    // The material's colour multiplies the picture, so it has to turn white once the picture is
    // set, or the unloaded tint would stay over the map.
    EXPECT_EQ(quad->material()->color(), CityTileMaterial::unloadedTileColor);
    auto picture = Picture(16, kGreen);
    picture->Apply(true);  // downloads are for drawing only
    downloader->Deliver(kTx, kTy, picture);
    // Two frames are run one at a time on purpose. After the first the picture has left the
    // downloader but is not on the quad yet; the second puts it there and ends the download state.
    RunFrames(1);  // the downloader hands it over
    EXPECT_FALSE(quad->IsTextureSet);
    RunFrames(1);
    EXPECT_TRUE(quad->IsTextureSet);
    EXPECT_FALSE(quad->textureDownloading);
    EXPECT_EQ(quad->material()->color(), engine::Color::White());
    EXPECT_EQ(quad->material()->mainTexture()->name, "231CityTileMaterialTexture tex RGBA32");
    // Clamping stops the filter at a tile's edge from mixing in pixels of the opposite edge, which
    // would show as seams between quads.
    EXPECT_EQ(quad->material()->mainTexture()->wrapMode, engine::TextureWrapMode::Clamp);
    EXPECT_TRUE(quad->tileRenderer->enabled);
}

// Adds helpers for trimming, which works through static counters on the class and compares the
// game time with each quad's timeShow. A test therefore controls two separate things: how many
// calls were made, and how long ago a quad was shown.
class TrimTest : public QuadTest {
protected:
    // A quad shown at time 0 and hidden right away.
    CityTileMaterial* HiddenQuad(const Options& o) {
        // The caller must have written a usable local picture first; a quad still waiting for a
        // download fails the check here.
        CityTileMaterial* quad = Quad(o);
        EXPECT_TRUE(quad->IsTextureSet);
        quad->HideTile();
        return quad;
    }
    // Runs no frames, so the game time stands still while the calls are counted and an age set
    // just before stays exact.
    void RunTrimCalls(int n) {
        for (int i = 0; i < n; ++i) CityTileMaterial::CheckAndReduceRam();
    }
    // Looks at the material's texture and not at IsTextureSet, because the texture is what holds
    // the memory.
    static bool HasPicture(const CityTileMaterial* q) { return q->material()->mainTexture() != nullptr; }
};

// Three quads with pictures differ in one respect each: one readable and hidden, one hidden but
// not readable, one never hidden. Just the first may lose its picture, and not before it is older
// than the limit and a trimming call comes round.
TEST_F(TrimTest, OnlyEvery120thCallTrimsOnlyReadablePicturesHiddenForMoreThanAMinute) {
    WritePicture(Builtin(kTx, kTy), 16, kRed);
    CityTileMaterial* readable = HiddenQuad({});
    WritePicture(Cache(kTx, kTy), 16, kGreen);
    // Skipping the packaged file makes this quad take the cache picture although both files exist.
    // The check below confirms that it is not readable, which the rest of the test depends on.
    CityTileMaterial* cached = HiddenQuad({TileStyle::Quorvane, false, true, {}, nullptr});
    ASSERT_FALSE(std::dynamic_pointer_cast<engine::Texture2D>(cached->material()->mainTexture())->isReadable());
    CityTileMaterial* shown = Quad();

    // Shown exactly 60 s ago: not yet (the times are chosen so the
    // difference is exact).
    RunUntil([] { return engine::Time::time() >= 64; }, 5000);
    // Both hidden quads get the same age, so readability alone decides between them later.
    readable->timeShow = cached->timeShow = engine::Time::time() - CityTileMaterial::kTrimAge;
    ASSERT_EQ(engine::Time::time() - readable->timeShow, CityTileMaterial::kTrimAge);
    // The 120th call does look for pictures to trim, but an age equal to the limit is not more
    // than the limit.
    RunTrimCalls(120);
    EXPECT_TRUE(HasPicture(readable));
    EXPECT_EQ(CityTileMaterial::countDeleteFromDiskOptymlaization, 0);

    // One frame takes the age just past the limit. Calls 121 to 239 then change nothing but the
    // counter, and the 240th trims.
    RunFrames(1);
    RunTrimCalls(119);
    EXPECT_TRUE(HasPicture(readable)) << "the 239th call only counts";
    EXPECT_EQ(CityTileMaterial::checkAndReduceRamCount, 239);
    RunTrimCalls(1);
    EXPECT_FALSE(HasPicture(readable));
    EXPECT_TRUE(HasPicture(cached)) << "pictures for drawing only are never trimmed";
    EXPECT_TRUE(HasPicture(shown));
    EXPECT_EQ(CityTileMaterial::countDeleteFromDiskOptymlaization, 1);

    // Off in the settings: nothing is trimmed.
    DevSection<OptimizationConfig>().reduceRamCityTileMap = false;
    WritePicture(Builtin(kTx, kTy), 16, kRed);
    CityTileMaterial* kept = HiddenQuad({});
    RunFrames(61 * 60);
    // Any 240 calls in a row hold two multiples of 120, so two trimming calls would have come
    // round wherever the counter stood.
    RunTrimCalls(240);
    EXPECT_TRUE(HasPicture(kept));
}

TEST_F(TrimTest, TrimmedPictureComesBackWhenItsQuadIsShownFromAnyLocalSource) {
    struct Case {
        const char* name;
        bool builtin;
    };
    for (const Case& c : {Case{"packaged", true}, Case{"map mod", false}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(Builtin(kTx, kTy));
        std::filesystem::remove_all(root + "/mod1");
        if (c.builtin)
            WritePicture(Builtin(kTx, kTy), 16, kRed);
        else
            WritePicture(Mod(1, kTx, kTy), 16, kBlue);
        Options o;
        o.mods = {ModFolder(1)};
        CityTileMaterial* quad = HiddenQuad(o);
        RunFrames(61 * 60);
        // Calls up to the next multiple of 120, since the static counter carries on from the case
        // before: from 239 that is 1 call, from 120 it is a full 120 and not 0.
        RunTrimCalls(120 - CityTileMaterial::checkAndReduceRamCount % 120);
        ASSERT_FALSE(HasPicture(quad));
        // Starts after the trim, so the log holds only what showing the quad writes.
        engine::LogCapture log;
        // The counter is static and runs on over both cases, so the test compares it with its
        // value just before.
        const int before = CityTileMaterial::countReadAgainFromDiskOptymlaization;
        // The picture is read again inside this call; the checks below run without a frame in
        // between.
        quad->ShowTile();
        EXPECT_EQ(CityTileMaterial::countReadAgainFromDiskOptymlaization, before + 1);
        EXPECT_EQ(ShownColour(*quad), c.builtin ? kRed : kBlue);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "this is error you deletet texture when you play"));
        EXPECT_TRUE(quad->tileRenderer->enabled);
    }
    // A picture that is gone from every source leaves the quad empty, with the error.
    CityTileMaterial* quad = HiddenQuad({TileStyle::Quorvane, false, false, {ModFolder(1)}, nullptr});
    std::filesystem::remove_all(root + "/mod1");
    RunFrames(61 * 60);
    RunTrimCalls(120 - CityTileMaterial::checkAndReduceRamCount % 120);
    engine::LogCapture log;
    quad->ShowTile();
    EXPECT_FALSE(HasPicture(quad));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "this is error you deletet texture when you play"));
}

TEST_F(QuadTest, LiveQuadListAndCompressionQueue) {
    WritePicture(Builtin(kTx, kTy), 16, kRed);
    CityTileMaterial* a = Quad();
    CityTileMaterial* b = Quad();
    CityTileBuilder(parent, kTx, kTy, 0, 0, downloader).Build();  // no camera listener: not listed
    EXPECT_EQ(CityTileMaterial::listCityTileMap, (std::vector<CityTileMaterial*>{a, b}));
    // Each quad queues its own texture, even though all three read the same file, and the quad
    // without a listener queues one as well. So the queue holds three where the list holds two.
    EXPECT_EQ(CityTileMaterial::textureToComres.size(), 3u);
    // One call takes one texture off the queue, which spreads the work over several calls.
    CityTileMaterial::UpdateCityTileMaterialCompresTexture();
    EXPECT_EQ(CityTileMaterial::textureToComres.size(), 2u);
    // The object goes away with the next frame, and its quad must leave the static list then, or
    // the list would keep a dangling pointer.
    engine::Destroy(a->gameObject());
    RunFrames(1);
    EXPECT_EQ(CityTileMaterial::listCityTileMap, (std::vector<CityTileMaterial*>{b}));
    // Empties both static containers while quad b is still alive, so clearing does not depend on
    // the quads being destroyed first.
    CityTileMaterial::CleanStatic();
    EXPECT_TRUE(CityTileMaterial::listCityTileMap.empty());
    EXPECT_TRUE(CityTileMaterial::textureToComres.empty());
}

class WaterTest : public QuadTest {};

TEST_F(WaterTest, WaterArraySamplesEveryThirdPixelOverTheWholeCell) {
    // 256 pixels, divider 4: 64-pixel cells. One red pixel per marked cell,
    // well inside it (a corner square of divider size would miss it).
    auto picture = Picture(256, kGrey);
    const engine::Color32 water{200, 40, 40, 255};
    // Sampling starts afresh in each cell: the offsets 30 and 33 are multiples of 3, while the
    // pixel's x in the whole picture, 94, is not. Counting in threes across the whole picture
    // would miss this pixel.
    picture->SetPixel(64 * 1 + 30, 64 * 2 + 33, water);
    picture->SetPixel(64 * 3 + 63, 64 * 0 + 60, water);  // the cell's last sampled column is 63
    picture->SetPixel(64 * 0 + 31, 64 * 0 + 31, water);  // between samples: not seen
    picture->Apply(true);  // drawn-only pictures are read through a copy
    // Delivered before the quad exists; the downloader keeps the picture until it is asked for.
    // The two frames below are the hand-over and the showing, as in the download test.
    downloader->Deliver(kTx, kTy, picture);
    CityTileMaterial* quad = Quad();
    RunFrames(2);
    ASSERT_TRUE(quad->IsTextureSet);
    // The first index is the column and the second the row, so the pixel in column 1, row 2 must
    // appear as w[1][2] and not as w[2][1].
    const std::vector<std::vector<bool>> w = quad->GetWaterArray(4);
    ASSERT_EQ(w.size(), 4u);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(w[i][j], (i == 1 && j == 2) || (i == 3 && j == 0)) << i << "," << j;
    // Without a picture: all false.
    CityTileMaterial* waiting = CityTileBuilder(parent, kTx + 1, kTy, 1, 0, downloader).Build();
    // The array keeps its full size of divider by divider, so a caller can index it without
    // checking for a picture first.
    EXPECT_EQ(waiting->GetWaterArray(2), (std::vector<std::vector<bool>>(2, std::vector<bool>(2, false))));
}

TEST_F(WaterTest, WaterPixelIsStrongRedOnly) {
    struct Case {
        engine::Color32 c;
        bool water;
    };
    // 0.6 is 153, 0.4 is 102 on the 0..255 scale.
    const Case cases[] = {{{154, 101, 101, 255}, true}, {{153, 0, 0, 255}, false}, {{255, 102, 0, 255}, false},
                          {{255, 0, 102, 255}, false},  {{255, 0, 0, 0}, true},    {{0, 0, 255, 255}, false}};
    for (const Case& c : cases) {
        auto t = Picture(1, c.c);
        EXPECT_EQ(CityTileMaterial::IsWaterPixel(*t, 0, 0), c.water) << int(c.c.r) << "," << int(c.c.g);
    }
}

}  // namespace
}  // namespace tiles
