/*
 * Checks image loading against real files. The first test encodes a small PNG with SDL_image in a
 * temporary directory and reads it back through ImageFile::Load; the second gives Load a text file
 * and a path that does not exist. Load answers with a texture or an error text in its result, so
 * the tests read those fields and expect no exception.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "engine/render/ImageFile.h"
#include "engine/storage/TempDir.h"

using engine::Color32;
using engine::ImageFile;

namespace {

// Writes a PNG whose rows, top first, are `rows`.
void WritePng(const std::filesystem::path& file, const std::vector<std::vector<Color32>>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    // SDL may pad each row, so pitch can exceed width * 4 bytes and the rows cannot be copied as
    // one block.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch,
                    rows[y].data(), width * sizeof(Color32));
    ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

TEST(ImageFile, TheFilesTopRowIsTheTexturesLastWithColoursAndAlphaKept) {
    storage_testing::TempDir dir;
    const Color32 red{255, 0, 0, 255}, half{10, 200, 30, 128}, blue{0, 0, 255, 255};
    WritePng(dir / "rows.png", {{red, half}, {half, half}, {blue, blue}});
    auto loaded = ImageFile::Load(dir / "rows.png");
    ASSERT_TRUE(loaded.texture) << loaded.error;
    const auto& texture = *loaded.texture;
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 3);
    // With three rows, file row 0 lands at y = 2 and file row 2 at y = 0.
    EXPECT_EQ(texture.GetPixel(0, 2), red);
    EXPECT_EQ(texture.GetPixel(1, 2), half);
    EXPECT_EQ(texture.GetPixel(0, 0), blue);
    EXPECT_EQ(texture.name, "rows");
}

TEST(ImageFile, AFileThatIsNotAnImageIsAnErrorNamingIt) {
    storage_testing::TempDir dir;
    storage_testing::WriteText(dir / "broken.png", "not a picture");
    for (const auto& file : {dir / "broken.png", dir / "absent.png"}) {
        auto loaded = ImageFile::Load(file);
        EXPECT_FALSE(loaded.texture);
        // rfind from position 0 can match only at the very start, so a result of 0 means the
        // message begins with the path.
        EXPECT_EQ(loaded.error.rfind(file.string() + ": cannot be read as an image", 0), 0u)
            << loaded.error;
    }
}

}  // namespace
