/*
 * Saves rendered frames as PNG files and reads them back with SDL_image, covering new folders,
 * overwriting, resizing and paths that cannot be written. The fixture gives each test its own
 * directory under the system temp folder and removes it afterwards. The last test works without
 * the fixture and checks which renderer sizes are refused.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "RenderTestKit.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using namespace engine;
using namespace engine::rendertest;
namespace fs = std::filesystem;

namespace {

class Screenshot : public RenderTest {
protected:
    Screenshot() {
        // The process id keeps parallel test processes apart and the counter keeps fixtures within
        // one process apart: the second fixture of process 41 gets "emblemix-shot-41-1".
        static std::atomic<int> counter{0};
        dir = fs::temp_directory_path() /
              ("emblemix-shot-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears leftovers of an earlier process with the same id. The directory is not created
        // here; tests that need it beforehand create it themselves.
        fs::remove_all(dir);
        Solid("box", nullptr, {0, 100}, {100, 100}, Color::red());
    }
    ~Screenshot() override {
        // With an error code, remove_all reports filesystem errors without throwing; an exception
        // leaving a destructor would end the process.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The order of directory entries is unspecified, so comparing the result with a list is
    // reliable only for a single expected file.
    static std::vector<std::string> Files(const fs::path& folder) {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
        return out;
    }
    fs::path dir;
};

TEST_F(Screenshot, WritesAPngOfTheFrameIntoNewFolders) {
    Draw(Color::FromBytes(0, 0, 40));
    fs::path file = dir / "a" / "b" / "shot.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file.string()));
    EXPECT_EQ(Files(file.parent_path()), (std::vector<std::string>{"shot.png"}));  // no temp file left

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load chooses the surface format from the file, so convert to 32 bits per pixel before
    // the lambda reads Uint32 values. The pitch is in bytes, hence the division by 4.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, kW);
    EXPECT_EQ(png->h, kH);
    auto pixel = [&](int x, int y) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(static_cast<const Uint32*>(png->pixels)[y * (png->pitch / 4) + x], png->format, &r, &g,
                    &b, &a);
        return Rgba{r, g, b, a};
    };
    // The box spans canvas y 50 to 150, which is also rows 50 to 150 here, so row 100 hits its
    // middle and row 300 the clear colour.
    EXPECT_EQ(pixel(kW / 2, kH / 2 - 100), kRed);  // the box, top half (PNG rows go down)
    EXPECT_EQ(pixel(kW / 2, kH / 2 + 100), (Rgba{0, 0, 40, 255}));
    SDL_FreeSurface(png);
}

TEST_F(Screenshot, ReplacesAnOlderFileAndFollowsResizes) {
    fs::create_directories(dir);
    fs::path file = dir / "shot.png";
    std::ofstream(file) << "old";
    // The renderer's target and the Screen size are set separately, and both must change before
    // the draw.
    ASSERT_TRUE(renderer->Resize(60, 120));
    Screen::SetSize(60, 120);
    Draw();
    ASSERT_TRUE(renderer->SaveScreenshot(file.string()));
    SDL_Surface* png = IMG_Load(file.string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 60);
    EXPECT_EQ(png->h, 120);
    SDL_FreeSurface(png);
}

TEST_F(Screenshot, FailsCleanlyWhenThePathCannotBeWritten) {
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";
    Draw();
    Log::SetQuiet(true);
    // The capture still receives messages while the log is quiet; the Contains check below depends
    // on that.
    LogCapture log;
    // A regular file used as a folder fails for every user, unlike a permission bit, which root
    // can bypass.
    EXPECT_FALSE(renderer->SaveScreenshot((dir / "file" / "shot.png").string()));
    EXPECT_FALSE(renderer->SaveScreenshot(""));
    Log::SetQuiet(false);
    EXPECT_TRUE(log.Contains("screenshot"));
    EXPECT_EQ(Files(dir), (std::vector<std::string>{"file"}));
}

TEST(ScreenshotOffscreen, RejectsBadSizes) {
    Runtime rt;
    Log::SetQuiet(true);
    LogCapture log;
    EXPECT_EQ(Renderer::CreateOffscreen(0, 10), nullptr);
    EXPECT_EQ(Renderer::CreateOffscreen(10, -1), nullptr);
    auto r = Renderer::CreateOffscreen(10, 10);
    ASSERT_NE(r, nullptr);
    // A refused resize must leave the renderer at its old size, as the checks below confirm.
    EXPECT_FALSE(r->Resize(100000, 10));
    Log::SetQuiet(false);
    EXPECT_EQ(r->width(), 10);
    EXPECT_EQ(r->height(), 10);
}

}  // namespace
