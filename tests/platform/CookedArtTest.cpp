/*
 * Checks pictures cooked ahead of time into a folder: an art.json index and one batch-N.rgba image
 * per batch. The first tests write and load small batches by hand and need no window. The
 * CookedArtWindow tests cook the sprites of one application, then draw the same sprites in two
 * windowed ones, without and with the cooked folder, and compare the texture bytes read back. A
 * shared counter of paintings tells whether a picture came from the folder or was painted again.
 */
#include "platform/render/CookedArt.h"

#include "platform/Application.h"
#include "platform/render/Camera.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/PixelImage.h"
#include "platform/render/PixelPainter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureArray.h"
#include "support/TestApp.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::CookedArt;

// Two rows at level 0 and one at level 1 of one layer, from row 8 up.
CookedArt::Batch SmallBatch(std::vector<uint8_t>& texels) {
    // Four bytes per texel, so this is one level 0 row. Level 1 is half as wide and its row takes
    // kRow / 2 bytes.
    constexpr size_t kRow = engine::TextureArray::kLayerSize * 4;
    texels.assign(2 * kRow + kRow / 2, 0);
    // The value wraps at 256. As 7 is odd, the pattern runs through all 256 byte values before it
    // repeats, so shifted texels differ from the right ones.
    for (size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<uint8_t>(i * 7);
    CookedArt::Batch batch;
    batch.firstRow = 8;
    batch.pictures = {{"a", 3, 2, false, ""}, {"b", 4, 4, true, "0x1p+0"}};
    // The levels point into the caller's vector and do not own their texels, so that vector must
    // stay alive and keep its size as long as the batch is used.
    batch.layers = {{{texels.data(), 2}, {texels.data() + 2 * kRow, 1}}};
    return batch;
}

// `batch` written to `dir` and loaded back; null, and the test failed, when either went wrong.
std::unique_ptr<CookedArt> WrittenAndLoaded(const TempDir& dir, const CookedArt::Batch& batch) {
    std::string error;
    // ADD_FAILURE lets the function go on and return a value; the ASSERT macros return without one
    // and work only in void functions. Callers therefore test the returned pointer themselves.
    if (!CookedArt::Write(dir.path(), {batch}, error)) ADD_FAILURE() << error;
    auto art = CookedArt::Load(dir.path(), error);
    if (!art) ADD_FAILURE() << error;
    return art;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before anything loads it.
    std::ofstream(file, std::ios::trunc) << text;
}

} // namespace

TEST(CookedArt, WhatIsWrittenLoadsBackTexelForTexelAndIsFoundOnlyForTheSamePictures) {
    TempDir dir;
    std::vector<uint8_t> texels;
    const CookedArt::Batch written = SmallBatch(texels);
    const auto art = WrittenAndLoaded(dir, written);
    ASSERT_TRUE(art);
    ASSERT_EQ(art->batches().size(), 1u);
    const CookedArt::Batch& read = art->batches()[0];
    EXPECT_EQ(read.firstRow, 8);
    EXPECT_EQ(read.pictures, written.pictures);
    ASSERT_EQ(read.layers.size(), 1u);
    ASSERT_EQ(read.layers[0].size(), 2u);
    constexpr size_t kRow = engine::TextureArray::kLayerSize * 4;
    EXPECT_EQ(read.layers[0][0].rows, 2);
    EXPECT_EQ(read.layers[0][1].rows, 1);
    EXPECT_TRUE(std::equal(texels.begin(), texels.begin() + 2 * kRow, read.layers[0][0].texels));
    EXPECT_TRUE(std::equal(texels.begin() + 2 * kRow, texels.end(), read.layers[0][1].texels));

    // Find hands out the batch that art holds, not a copy, so the addresses are compared. The
    // first row and the whole list of pictures must both match.
    EXPECT_EQ(art->Find(8, written.pictures), &read);
    EXPECT_EQ(art->Find(0, written.pictures), nullptr) << "packed from another row";
    EXPECT_EQ(art->Find(8, {written.pictures[0]}), nullptr) << "not the whole batch";
    std::vector<CookedArt::Picture> otherRecipe = written.pictures;
    // Name, size and outline stay the same here. The recipe text alone makes it another picture,
    // both for Find and for Holds.
    otherRecipe[1].recipe = "0x1p+1";
    EXPECT_EQ(art->Find(8, otherRecipe), nullptr);
    EXPECT_TRUE(art->Holds(written.pictures[1]));
    EXPECT_FALSE(art->Holds(otherRecipe[1]));

    // The reference stays usable for this call, but its texels must not be read after it, as their
    // mapping is gone.
    art->Release(read);
    EXPECT_EQ(art->Find(8, written.pictures), nullptr) << "sent once, and unmapped";
}

TEST(CookedArt, TexelsSentAreGivenBackFromTheFileAloneAndReadTheSameAfterwards) {
    TempDir dir;
    std::vector<uint8_t> texels;
    const auto art = WrittenAndLoaded(dir, SmallBatch(texels));
    ASSERT_TRUE(art);
    const std::vector<uint8_t> kept = texels;
    // Memory of the game's own, not the file's: giving it back would clear it.
    art->Sent(texels.data(), texels.size());
    EXPECT_EQ(texels, kept);
    constexpr size_t kRow = engine::TextureArray::kLayerSize * 4;
    const CookedArt::Level& level = art->batches()[0].layers[0][0];
    // This time the range lies in the loaded file: the two level 0 rows, 2 * kRow bytes. Reading
    // them afterwards must bring the same bytes back.
    art->Sent(level.texels, 2 * kRow);
    EXPECT_TRUE(std::equal(kept.begin(), kept.begin() + 2 * kRow, level.texels))
        << "read again from the file";
}

TEST(CookedArt, BrokenArtIsRefusedNamingTheFileAndTheField) {
    // An empty index means that no art.json is written, and an imageBytes of size_t(-1) that no
    // image is. The last field is a piece of text the error must contain.
    struct Case {
        const char* what;
        std::string index;
        size_t imageBytes;
        const char* named;
    };
    // The exact image size for the layers [[2, 1]]: two level 0 rows of kLayerSize * 4 bytes and
    // one level 1 row of kLayerSize * 2. The case one byte short of it must be refused.
    constexpr size_t kLevels =
        engine::TextureArray::kLayerSize * 4 * 2 + engine::TextureArray::kLayerSize * 2;
    const std::string picture = R"({"name": "a", "width": 3, "height": 2, "outlined": false, "recipe": ""})";
    // The values are passed as JSON text, so a case can put in a wrong number or leave out a
    // field.
    const auto index = [&](const std::string& firstRow, const std::string& pictures,
                           const std::string& layers) {
        return R"({"batches": [{"firstRow": )" + firstRow + R"(, "pictures": )" + pictures +
               R"(, "layers": )" + layers + "}]}";
    };
    // Each case spoils one thing, so the error can be tied to it. Rows count from the batch's
    // first row: 2041 rows from row 8 would end at 2049, one past a layer of 2048, although 2041
    // alone would fit.
    const Case cases[] = {
        {"no index", "", 0, "art.json does not exist"},
        {"not JSON", "{", 0, "is not JSON"},
        {"no batches", R"({"pieces": []})", 0, "\"batches\""},
        {"first row past a layer", index("2048", "[" + picture + "]", "[[2, 1]]"), kLevels,
         "batches[0].firstRow"},
        {"a picture without a width",
         index("8", R"([{"name": "a", "height": 2, "outlined": false, "recipe": ""}])", "[[2, 1]]"), kLevels,
         "batches[0].pictures[0].width"},
        {"more rows than the layer has", index("8", "[" + picture + "]", "[[2041, 1]]"), kLevels,
         "batches[0].layers[0][0]"},
        {"an image shorter than its levels", index("8", "[" + picture + "]", "[[2, 1]]"), kLevels - 1,
         "batch-0.rgba does not hold the"},
        {"no image", index("8", "[" + picture + "]", "[[2, 1]]"), size_t(-1), "batch-0.rgba does not exist"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        if (!c.index.empty()) WriteText(dir.path() / "art.json", c.index);
        if (c.imageBytes != size_t(-1))
            WriteText(dir.path() / "batch-0.rgba", std::string(c.imageBytes, '\0'));
        std::string error;
        EXPECT_EQ(CookedArt::Load(dir.path(), error), nullptr) << c.what;
        EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
        // The path of art.json must be in the message even when the image file is at fault.
        EXPECT_NE(error.find((dir.path() / "art.json").string()), std::string::npos)
            << c.what << ": " << error;
    }
}

// Draws real frames; runs where a display exists (xvfb-run -a), and is skipped elsewhere.
class CookedArtWindow : public testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests need no display
        // check of their own.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
    }

    // A picture sent at once and one painted in the background, each counting its paintings.
    void Define(engine::Application& app) {
        // The painters capture the fixture, which outlives the applications because those are
        // local to the test body or to Drawn.
        const auto disc = [this] {
            ++_paintings;
            engine::PixelImage image(90, 70);
            engine::PixelPainter(image).Fill(engine::Shape::Circle({45, 35}, 30), {1, 0.5f, 0.25f, 0.8f}, 2);
            return image;
        };
        const auto square = [this] {
            ++_paintings;
            return engine::PixelImage(40, 30, {0.2f, 0.9f, 0.4f, 1});
        };
        auto& sprites = app.sprites();
        // The sprites belong to the application given, so these pointers are good only while it
        // lives. Each call replaces them, and Drawn therefore defines the pictures anew before it
        // uses _shown.
        _shown = {
            &sprites.Define(
                {"Disc", 90, 70, {90, 70}, {}, disc, engine::TintMode::Multiply, true, false, "disc recipe"}),
            &sprites.Define(
                {"Square", 40, 30, {40, 30}, {}, square, engine::TintMode::Multiply, false, true})};
    }

    // Draws both pictures, so both batches are on the card, and reads back every level of every layer.
    std::vector<std::vector<uint8_t>> Drawn(const std::filesystem::path& cooked) {
        engine::AppConfig config = TestApp::Config({});
        // TestApp's configuration is changed to open a real window, because the texture pages are
        // read back from the renderer.
        config.headless = false;
        config.windowWidth = 200;
        config.windowHeight = 300;
        config.cookedArtDir = cooked;
        engine::Application app(config);
        // Without pages there is nothing to read, so an empty result is returned after the failure
        // is noted.
        if (!app.startupError().empty() || !app.renderer().pages()) {
            ADD_FAILURE() << "no window: " << app.startupError();
            return {};
        }
        Define(app);
        auto& camera = app.sceneGraph().CreateNode("Camera").AddComponent<engine::Camera>();
        camera.node().SetPosition({0, 0, -100});
        for (const engine::Sprite* sprite : _shown)
            app.sceneGraph().CreateNode(sprite->name).AddComponent<engine::SpriteRenderer>().sprite = sprite;
        app.RunFrame();
        app.RunFrame();
        std::vector<std::vector<uint8_t>> levels;
        for (int level = 0; level < engine::TextureArray::kLevels; ++level)
            levels.push_back(app.renderer().pages()->Read(level));
        return levels;
    }

    // Atomic because the square's painter runs in the background while the disc's may count as
    // well.
    std::atomic<int> _paintings = 0;
    std::vector<const engine::Sprite*> _shown;
};

TEST_F(CookedArtWindow, CookedPicturesAreSentWithoutPaintingAndTheCardHoldsTheSameBytes) {
    TempDir cooked;
    {
        // The cooking application ends with this block, before Drawn starts others and defines the
        // pictures again.
        TestApp cook;
        // A batch is found only from the row it was packed from. The rows of the font atlas are
        // set aside before the pictures are defined, so that packing starts where it does in the
        // windowed application.
        cook.app().sprites().ShareLayer(0, engine::FontLibrary::kAtlasRows);
        Define(cook.app());
        std::string error;
        ASSERT_TRUE(cook.app().sprites().Cook(cooked.path(), error)) << error;
    }
    const std::vector<std::vector<uint8_t>> painted = Drawn({});
    // The run without a cooked folder painted the pictures and raised the counter, so it starts
    // again from 0 for the run that counts.
    _paintings = 0;
    const std::vector<std::vector<uint8_t>> sent = Drawn(cooked.path());
    EXPECT_EQ(_paintings, 0) << "a cooked picture is not painted again";
    // The sizes are asserted first, since the loop uses one index for both lists.
    ASSERT_EQ(sent.size(), painted.size());
    for (size_t level = 0; level < sent.size(); ++level) {
        ASSERT_EQ(sent[level].size(), painted[level].size()) << "level " << level;
        EXPECT_TRUE(sent[level] == painted[level]) << "level " << level;
    }
}

TEST_F(CookedArtWindow, APictureDefinedOtherwiseThanCookedIsPainted) {
    TempDir cooked;
    {
        TestApp cook;
        cook.app().sprites().ShareLayer(0, engine::FontLibrary::kAtlasRows);
        Define(cook.app());
        // The extra picture joins the batch that is sent at once. Drawn does not define it, so
        // that batch's list of pictures no longer matches, while the background batch is
        // untouched.
        cook.app().sprites().Define({"Extra", 8, 8, {8, 8}, {}, nullptr});
        std::string error;
        ASSERT_TRUE(cook.app().sprites().Cook(cooked.path(), error)) << error;
    }
    const std::vector<std::vector<uint8_t>> painted = Drawn({});
    _paintings = 0;
    const std::vector<std::vector<uint8_t>> sent = Drawn(cooked.path());
    // The one painting is the disc's. The square still comes from the cooked folder, so one batch
    // that does not match leaves the others usable.
    EXPECT_EQ(_paintings, 1)
        << "the batch sent at once holds other pictures than cooked; the background's is as cooked";
    ASSERT_EQ(sent.size(), painted.size());
    for (size_t level = 0; level < sent.size(); ++level)
        EXPECT_TRUE(sent[level] == painted[level]) << "level " << level;
}
