// Materials by name and the bounded picture decode.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/testing/TemporaryFolder.h"
#include "engine/log/Log.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Texture.h"

namespace {

TEST(MaterialLibrary, LoadSharesOneAssetAndInstantiateCopiesIt) {
    int made = 0;
    engine::MaterialLibrary::Register("Test/Red", [&made] {
        ++made;
        auto m = std::make_shared<engine::Material>();
        m->SetColor(engine::Color::Red());
        return m;
    });
    auto a = engine::MaterialLibrary::Load("Test/Red");
    auto b = engine::MaterialLibrary::Load("Test/Red");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(a->name, "Test/Red");
    auto copy = engine::MaterialLibrary::Instantiate("Test/Red");
    ASSERT_NE(copy, a);
    copy->SetColor(engine::Color::Blue());
    EXPECT_EQ(a->color(), engine::Color::Red()) << "changing a copy leaves the asset";
    engine::MaterialLibrary::UnloadAll();
    EXPECT_NE(engine::MaterialLibrary::Load("Test/Red"), a);
    EXPECT_EQ(made, 2);

    engine::LogCapture log;
    EXPECT_EQ(engine::MaterialLibrary::Load("Test/Missing"), nullptr);
    EXPECT_EQ(engine::MaterialLibrary::Instantiate("Test/Missing"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "one warning per unknown name";
}

std::vector<std::uint8_t> Png(int size) {
    engine::Texture2D t(size, size);
    // A folder of its own: this test's twin in the shuffled all-in-one run
    // writes the same picture at the same time.
    const engine::testing::TemporaryFolder folder("bounded");
    const std::string path = folder / ("bounded_" + std::to_string(size) + ".png");
    EXPECT_TRUE(t.SaveToPng(path));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::vector<std::uint8_t> bytes;
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
    return bytes;
}

TEST(Texture2DBounded, DecodesOnlyPngsWithinTheCap) {
    const std::vector<std::uint8_t> small = Png(16);
    ASSERT_EQ(engine::Texture2D::PngSize(small.data(), small.size()), (engine::Vector2Int{16, 16}));
    engine::Texture2D t(2, 2);
    EXPECT_TRUE(t.LoadImageBounded(small.data(), small.size(), 16));
    EXPECT_EQ(t.width(), 16);
    EXPECT_FALSE(t.LoadImageBounded(small.data(), small.size(), 15));
    // A header that claims more than it holds is refused before decoding.
    std::vector<std::uint8_t> forged = small;
    forged[16] = 0x7f;
    EXPECT_FALSE(t.LoadImageBounded(forged.data(), forged.size(), 4096));
    EXPECT_EQ(t.width(), 16) << "a refused picture leaves the texture as it was";
    const std::string notPng = "GIF89a and more bytes than a header needs";
    EXPECT_FALSE(engine::Texture2D::PngSize(notPng.data(), notPng.size()));
    EXPECT_FALSE(t.LoadImageBounded(notPng.data(), notPng.size(), 4096));
    EXPECT_FALSE(engine::Texture2D::PngSize(small.data(), 20)) << "cut inside the header";
}

std::vector<std::uint8_t> Hostile(const std::string& name) {
    std::FILE* f = std::fopen((std::string(CONTROLROOM_TEST_DIR) + "/fixtures/hostile/" + name).c_str(), "rb");
    std::vector<std::uint8_t> bytes;
    if (!f) {
        ADD_FAILURE() << "missing fixture " << name;
        return bytes;
    }
    for (int c; (c = std::fgetc(f)) != EOF;) bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
    return bytes;
}

TEST(Texture2DBounded, HostilePicturesAreRefusedWithoutDecoding) {
    // Each made the decoder hang, allocate gigabytes, index an empty pixel
    // list or leak when it was decoded as whatever format it looked like.
    for (const char* name : {"bounded-chunk-past-end-hang.png", "download-65535x65535.png", "download-xcf-huge-size.xcf",
                             "download-xcf-zero-width.xcf", "svg-loader-leak.svg"}) {
        SCOPED_TRACE(name);
        const std::vector<std::uint8_t> bytes = Hostile(name);
        ASSERT_FALSE(bytes.empty());
        engine::Texture2D t(2, 2);
        EXPECT_FALSE(t.LoadImageBounded(bytes.data(), bytes.size(), 2048));
        EXPECT_EQ(t.width(), 2);
    }
}

TEST(Texture2DBounded, EveryChunkMustLieWithinTheBytes) {
    const std::vector<std::uint8_t> whole = Png(16);
    EXPECT_TRUE(engine::Texture2D::PngChunksFit(whole.data(), whole.size()));
    engine::Texture2D t(2, 2);
    // Cut inside the picture data, cut before the end chunk, and a chunk
    // whose length runs past the end.
    std::vector<std::uint8_t> cutInData(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
    std::vector<std::uint8_t> noEnd(whole.begin(), whole.end() - 12);
    std::vector<std::uint8_t> longChunk = whole;
    longChunk[33] = 0x7f;  // the length of the chunk after the 13-byte header
    for (const auto* bytes : {&cutInData, &noEnd, &longChunk}) {
        EXPECT_FALSE(engine::Texture2D::PngChunksFit(bytes->data(), bytes->size()));
        EXPECT_FALSE(t.LoadImageBounded(bytes->data(), bytes->size(), 4096));
    }
    EXPECT_EQ(t.width(), 2);
}

TEST(Texture2DAnyFormat, APictureWithoutPixelsIsNotAPicture) {
    // The any-format decode of packaged pictures reads the zero-wide XCF.
    const std::vector<std::uint8_t> bytes = Hostile("download-xcf-zero-width.xcf");
    engine::Texture2D t(2, 2);
    EXPECT_FALSE(t.LoadImage(bytes));
    EXPECT_EQ(t.width(), 2);
    EXPECT_EQ(t.GetPixels32().size(), 4u);
}

}  // namespace
