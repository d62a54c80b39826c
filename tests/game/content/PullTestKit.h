#pragma once
// The level pull against a content server of the test's own (loopback), on a word file and
// data folder of the test's own.
#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <pugixml.hpp>
#include <thread>

#include "engine/app/Settings.h"
#include "engine/net/Http.h"
#include "engine/res/Files.h"
#include "engine/res/WebP.h"
#include "game/content/PullManager.h"
#include "game/content/ResourceModify.h"
#include "support/TestHttpServer.h"
#include "tests/game/boot/BootTestKit.h"

namespace pulltest {

namespace fs = std::filesystem;
namespace rm = emblemix::ResourceModify;
using emblemix::PullManager;
using testsupport::TestHttpServer;

// A small picture of one colour: a different shade is a different file.
inline std::string Picture(Uint8 shade) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, shade, 255 - shade, 40));
    auto bytes = engine::WebP::Encode(s, 90, true);
    SDL_FreeSurface(s);
    return bytes.value_or("");
}

class PullWorld : public boottest::BootWorld {
protected:
    TestHttpServer server;
    std::string version = "3.4";
    std::string url;
    // Whether frames wait a moment for answers in flight. Off where frames should run far
    // ahead of real time, as headless runs do.
    bool patient = true;
    size_t mostInFlight = 0;
    // The pull's time limits in real seconds ("" keeps the game's own, 10 and 4). Tests where
    // answers never come set short ones, so that a pass ends quickly.
    std::string configSeconds, pictureSeconds;

    void SetUp() override {
        url = server.Url("/pull/");
        BootWorld::SetUp();
        WriteBuiltInWordFile();
    }

    void ConfigureRun() override {
        BootWorld::ConfigureRun();
        engine::Settings::Set("version", version);
        engine::Settings::Set(emblemix::pull_settings::kUrl, url);
        if (!configSeconds.empty()) engine::Settings::Set(emblemix::pull_settings::kConfigSeconds, configSeconds);
        if (!pictureSeconds.empty()) engine::Settings::Set(emblemix::pull_settings::kPictureSeconds, pictureSeconds);
    }

    // Levels 1 to 130 of the built-in word file; level n answers "W<n>" on the keys "W<n>QZ".
    void WriteBuiltInWordFile() {
        std::string xml = "<?xml version=\"1.0\"?>\n<Levels>";
        for (int n = 1; n <= 130; n++) {
            std::string w = n == 57 ? "CAT" : "W" + std::to_string(n);
            xml += "<Level-" + std::to_string(n) + "><Key>" + w + "QZ</Key><Word>" + w + "</Word><Left>l" +
                   std::to_string(n) + "</Left><Right>r" + std::to_string(n) + "</Right><ID>p" +
                   std::to_string(n) + "</ID></Level-" + std::to_string(n) + ">";
        }
        ASSERT_TRUE(engine::Files::WriteAtomic(streaming / "English.xml", xml + "</Levels>"));
    }

    std::string ServerPath(const std::string& file) const { return "/pull/" + version + "/" + file; }

    // An item with a picture per language named as the publish tool names them.
    static rm::ModifyItem Item(int package, int level, int itemVersion, std::vector<std::string> langs,
                               std::string word = "DOG") {
        rm::ModifyItem item;
        item.Package = package;
        item.Level = level;
        item.version = itemVersion;
        item.ModifyLang = langs;
        for (const std::string& lang : langs)
            item.WordItem.SetData(word, "left-" + lang, "right-" + lang,
                                  std::to_string(package) + "-" + std::to_string(level) + "_" + lang + "_v" +
                                      std::to_string(itemVersion),
                                  lang);
        return item;
    }
    static Uint8 Shade(const rm::ModifyItem& item, size_t lang) {
        return static_cast<Uint8>(item.version * 40 + static_cast<int>(lang) * 7 + item.Level);
    }

    // The server's configuration of this version lists `items`; their pictures are served too.
    void Publish(const std::vector<rm::ModifyItem>& items, bool pictures = true) {
        rm::ModifyConfig config;
        config.appVersion = *emblemix::GameDataStore::VersionNumber(version);
        config.ModifyList = items;
        server.Put(ServerPath("ServerConfig"), rm::ToDocument(config));
        if (!pictures) return;
        for (const rm::ModifyItem& item : items)
            for (size_t i = 0; i < item.ModifyLang.size(); i++)
                server.Put(ServerPath(item.WordItem.GetData(item.ModifyLang[i])->textureID + ".webp"),
                           Picture(Shade(item, i)));
    }

    // Starts the pull as a start of the game does and runs frames until it has stopped.
    PullManager* RunPull() {
        PullManager* pull = PullManager::Ensure();
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int frame = 0; frame < 10'000'000 && std::chrono::steady_clock::now() < giveUp; frame++) {
            rt->StepFrames(1);
            mostInFlight = std::max(mostInFlight, engine::Http::ActiveCount());
            if (frame > 1 && !pull->isPulling()) break;
            if (engine::Http::ActiveCount() > 0)
                std::this_thread::sleep_for(patient ? std::chrono::microseconds(2000) : std::chrono::microseconds(200));
        }
        EXPECT_FALSE(pull->isPulling());
        return pull;
    }

    rm::ModifyConfig LocalConfig() {
        std::string error;
        auto text = engine::Files::ReadAll(data / "ModifyConfig");
        auto config = text ? rm::ParseConfig(*text, error) : std::nullopt;
        EXPECT_TRUE(config) << error;
        return config.value_or(rm::ModifyConfig{});
    }

    // A text child of level n in the local word file.
    std::string Word(int n, const char* child = "Word") {
        pugi::xml_document doc;
        doc.load_file((data / "WordFile" / "English.xml").c_str());
        return doc.document_element().child(("Level-" + std::to_string(n)).c_str()).child(child).text().get();
    }

    std::optional<std::string> Stored(const std::string& name) {
        return engine::Files::ReadAll(data / "ModifyAssets" / name);
    }
};

}  // namespace pulltest
