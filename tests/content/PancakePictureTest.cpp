/*
 * Checks how picture files and the batter palette are read, and which error text comes back when
 * they are wrong. The loading tests write small JSON files into a temporary directory, load them
 * against a fixed palette and compare the parsed parts or the exact message. Two further tests go
 * past the single file: one builds templates from a picture made in memory, the other loads a
 * whole assets folder. Results are asserted to hold a value or an error before that side is read.
 */
#include <gtest/gtest.h>

#include "content/PancakePicture.h"
#include "content/PancakeTemplates.h"
#include "engine/storage/TempDir.h"
#include "support/LogCapture.h"

using content::LoadPancakePicture;

namespace {

const content::BatterPalette kPalette{{"Lemon", {255, 210, 63, 255}},
                                      {"Mint", {63, 191, 127, 255}}};

// One outline with its corners in order round the square, so point 2 is (0.5, 0.5).
constexpr const char* kSquare = "[[-0.5,-0.5],[0.5,-0.5],[0.5,0.5],[-0.5,0.5]]";

// Both arguments are pasted in as raw JSON, so a case can drop or spoil a field. The head must not
// end in a comma, since one follows it.
std::string Picture(const std::string& parts,
                    const std::string& head = R"("type": 3, "index": 2)") {
    return "{" + head + R"(, "name": "Test", "parts": )" + parts + "}";
}

// The outlines argument is an array of outlines, each an array of points, so even a single square
// needs one more pair of brackets around it.
std::string Part(const std::string& batter, const std::string& outlines) {
    return R"({"name": "part", "batter": ")" + batter + R"(", "outlines": )" + outlines + "}";
}

// Mint comes first here but second in the palette, so parts returned in the palette's order would
// fail.
TEST(PancakePicture, ReadsPartsInOrderWithTheirBatterColours) {
    storage_testing::TempDir dir;
    storage_testing::WriteText(
        dir / "p.json",
        Picture("[" + Part("Mint", std::string("[") + kSquare + "]") + "," +
                Part("Lemon", std::string("[") + kSquare + "," + kSquare + "]") + "]"));
    auto picture = LoadPancakePicture(dir / "p.json", kPalette);
    ASSERT_TRUE(picture) << picture.error();
    EXPECT_EQ(picture.value().type, 3);
    EXPECT_EQ(picture.value().index, 2);
    ASSERT_EQ(picture.value().parts.size(), 2u);
    EXPECT_EQ(picture.value().parts[0].color, kPalette.at("Mint"));
    EXPECT_EQ(picture.value().parts[1].outlines.size(), 2u);
    EXPECT_EQ(picture.value().parts[1].outlines[0][2], (engine::Vector2{0.5f, 0.5f}));
}

struct BadPicture {
    const char* name;
    std::string text;
    const char* message;  // after "<file>: "
};

class PancakePictureErrors : public ::testing::TestWithParam<BadPicture> {};

// The whole message is compared, so the first problem must be reported alone, with the file's path
// in front.
TEST_P(PancakePictureErrors, NameTheFileAndTheField) {
    storage_testing::TempDir dir;
    storage_testing::WriteText(dir / "p.json", GetParam().text);
    auto picture = LoadPancakePicture(dir / "p.json", kPalette);
    ASSERT_FALSE(picture);
    EXPECT_EQ(picture.error(), (dir / "p.json").string() + ": " + GetParam().message);
}

// Positions in the messages count from zero: the point [1.5,0] is the second of its outline, hence
// outlines[0][1]. The case names become test names, so they must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PancakePictureErrors,
    ::testing::Values(
        BadPicture{"NotJson", "{\"type\": ", "is not valid JSON"},
        BadPicture{"NoType", Picture("[]", R"("index": 2)"), "type: is missing"},
        BadPicture{"TypeOutOfRange", Picture("[]", R"("type": 17, "index": 2)"),
                   "type: must be a picture from 1 to 16"},
        // Past the range: read as a 32-bit int these would be 2 and level 1.
        BadPicture{"TypeWrapsAround", Picture("[]", R"("type": 4294967298, "index": 2)"),
                   "type: must be a picture from 1 to 16"},
        BadPicture{"IndexWrapsAround", Picture("[]", R"("type": 3, "index": 4294967297)"),
                   "index: must be a level from 1 to 2147483647"},
        BadPicture{"IndexPastSigned", Picture("[]", R"("type": 3, "index": 18446744073709551615)"),
                   "index: must be a level from 1 to 2147483647"},
        BadPicture{"NoParts", Picture("[]"), "parts: must list at least one part"},
        BadPicture{"UnknownBatter", Picture("[" + Part("Mango", "[]") + "]"),
                   "parts[0].batter: is not a batter: \"Mango\""},
        BadPicture{"NoOutlines", Picture("[" + Part("Mint", "[]") + "]"),
                   "parts[0].outlines: must not be empty"},
        BadPicture{"TwoPoints", Picture("[" + Part("Mint", "[[[0,0],[1,0]]]") + "]"),
                   "parts[0].outlines[0]: must be an array of at least 3 points"},
        BadPicture{"PointOutside", Picture("[" + Part("Lemon", "[[[0,0],[1.5,0],[0,1]]]") + "]"),
                   "parts[0].outlines[0][1]: must lie inside the picture (-1..1)"},
        BadPicture{"NotAPoint", Picture("[" + Part("Lemon", "[[[0,0],[1],[0,1]]]") + "]"),
                   "parts[0].outlines[0][1]: must be a point [x, y]"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both outlines are too long, yet the log must hold exactly one warning, which names the first.
TEST(PancakePicture, OutlinesKeepTheirFirstPointsUpToTheLimitWithOneWarning) {
    testing_support::LogCapture log;
    storage_testing::TempDir dir;
    const size_t count = 100'000;
    std::string points = "[";
    // Points alternate between (0,0) and (1,0), all within the allowed range, so only their number
    // is at fault.
    for (size_t i = 0; i < count; ++i)
        points += std::string(i ? "," : "") + "[" + std::to_string(i % 2) + ",0]";
    points += "]";
    storage_testing::WriteText(
        dir / "p.json", Picture("[" + Part("Mint", "[" + points + "," + points + "]") + "]"));
    auto picture = LoadPancakePicture(dir / "p.json", kPalette);
    ASSERT_TRUE(picture) << picture.error();
    for (const auto& outline : picture.value().parts[0].outlines) {
        ASSERT_EQ(outline.size(), content::kMaxOutlinePoints);
        // With 4096 points kept the last has index 4095, which is odd, so its x is 1.
        EXPECT_EQ(outline.back(), (engine::Vector2{1, 0}));
    }
    EXPECT_EQ(log.Texts(), std::vector<std::string>{(dir / "p.json").string() +
                                                    ": parts[0].outlines[0]: has 100000 points; "
                                                    "only the first 4096 are kept"});
}

// The edges from (-0.5,-0.5) to (0.5,0.5) and from (0.5,-0.5) to (-0.5,0.5) cross at the origin.
// The error carries no path because Build is given a picture, not a file.
TEST(PancakePicture, AnOutlineThatCrossesItselfIsNotMeshed) {
    content::PancakePicture picture;
    picture.type = 1;
    picture.index = 1;
    picture.name = "Bow";
    picture.parts.push_back({"bow",
                             "Mint",
                             kPalette.at("Mint"),
                             {{{-0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}}}});
    auto built = content::PancakeTemplates::Build(picture);
    ASSERT_FALSE(built);
    EXPECT_EQ(built.error(), "parts[0].outlines: outline 0 cannot be cut into triangles");
}

TEST(PancakePicture, AMissingPictureFileStopsTheTemplates) {
    storage_testing::TempDir assets;
    std::filesystem::create_directory(assets / "pancakes");
    storage_testing::WriteText(assets / "pancakes/batter.json", R"({"Mint": "#3FBF7F"})");
    auto loaded = content::PancakeTemplates::Load(assets.Path());
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), (assets / "pancakes/pancake_1.json").string() + ": cannot be read");

    // The first picture is still missing, so getting the palette's error shows that the palette is
    // checked before the pictures.
    storage_testing::WriteText(assets / "pancakes/batter.json", R"({"Mint": "green"})");
    EXPECT_EQ(content::PancakeTemplates::Load(assets.Path()).error(),
              (assets / "pancakes/batter.json").string() + ": Mint: must be a colour \"#RRGGBB\"");
}

}  // namespace
