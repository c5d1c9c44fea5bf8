// Every asset the game ships reads cleanly with our parsers: no log line, nothing skipped, and the
// files they name are there.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/formats/BitmapFont.h"
#include "engine/formats/ParticleDefinition.h"
#include "engine/formats/PropertyList.h"
#include "engine/formats/SpriteSheet.h"
#include "engine/formats/TmxMap.h"
#include "engine/platform/FileUtils.h"
#include "formats/LogLines.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// Each test walks one resource folder, and its last line asks for zero log lines in trace. Nothing
// clears trace between files, so that one count covers the whole folder: a parser that only warned
// about a file and went on still fails the test.
class ShippedAssetsTest : public engine_test::EngineTest {
protected:
    // A folder that is not there gives an empty list, and the caller's loop then has nothing to
    // check. extension includes its dot, since fs::path::extension() keeps it.
    static std::vector<fs::path> filesIn(const std::string& folder, const std::string& extension) {
        std::vector<fs::path> files;
        const fs::path directory = fs::path(STROKELANDER_RESOURCES) / folder;
        if (!fs::is_directory(directory)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(directory)) {
            if (entry.path().extension() == extension) files.push_back(entry.path());
        }
        // Directory iteration has no fixed order; sorting makes failures come out in the same
        // order on every run.
        std::sort(files.begin(), files.end());
        return files;
    }
    static std::string read(const fs::path& path) {
        return engine::FileUtils::getInstance()->getStringFromFile(path.string());
    }
};

TEST_F(ShippedAssetsTest, SpriteSheetsReadWholeAndTheirTexturesExist) {
    for (const fs::path& path : filesIn("images", ".plist")) {
        const auto plist = engine::parsePropertyList(read(path));
        // ASSERT, because the next line dereferences plist; the EXPECT checks further down let the
        // loop go on to the other sheets.
        ASSERT_TRUE(plist) << path;
        const auto sheet = engine::parseSpriteSheet(*plist, path.filename().string());
        ASSERT_TRUE(sheet) << path;
        // A bad frame is dropped without failing the parse, so the count is compared with the raw
        // dictionary to show that none is missing.
        EXPECT_EQ(sheet->frames.size(), plist->find("frames")->asDict()->size()) << path;
        EXPECT_TRUE(fs::exists(path.parent_path() / sheet->textureFileName)) << path;
    }
    EXPECT_EQ(engine_test::logLineCount(trace), 0u) << ::testing::PrintToString(trace);
}

TEST_F(ShippedAssetsTest, BitmapFontsReadWholeAndTheirPagesExist) {
    for (const fs::path& path : filesIn("fonts", ".fnt")) {
        const auto font = engine::parseBitmapFont(read(path), path.filename().string());
        ASSERT_TRUE(font) << path;
        // U' ' to U'~' are the 95 printable ASCII characters; int(c) puts the character's code in
        // the failure message.
        for (char32_t c = U' '; c <= U'~'; ++c) EXPECT_NE(font->findGlyph(c), nullptr) << path << " " << int(c);
        for (const std::string& page : font->pageFiles) EXPECT_TRUE(fs::exists(path.parent_path() / page)) << path;
    }
    EXPECT_EQ(engine_test::logLineCount(trace), 0u) << ::testing::PrintToString(trace);
}

TEST_F(ShippedAssetsTest, ParticleDefinitionsReadWholeAndTheirTexturesExist) {
    for (const fs::path& path : filesIn("particle", ".plist")) {
        const auto plist = engine::parsePropertyList(read(path));
        ASSERT_TRUE(plist) << path;
        const auto definition = engine::parseParticleDefinition(*plist, path.filename().string());
        ASSERT_TRUE(definition) << path;
        EXPECT_TRUE(fs::exists(path.parent_path() / definition->textureFileName)) << path;
    }
    EXPECT_EQ(engine_test::logLineCount(trace), 0u) << ::testing::PrintToString(trace);
}

TEST_F(ShippedAssetsTest, StageMapsRead) {
    for (const fs::path& path : filesIn("data", ".tmx")) {
        // The 2 is the content scale: positions in the map's pixels are halved into design points.
        const auto map = engine::parseTmxMap(read(path), 2);
        ASSERT_TRUE(map) << path;
        EXPECT_FALSE(map->objectGroups.empty()) << path;
    }
    EXPECT_EQ(engine_test::logLineCount(trace), 0u) << ::testing::PrintToString(trace);
}

}  // namespace
