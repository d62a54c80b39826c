// Asset bundles and the promotion's tile bundles. A damaged bundle mostly fails its CRCs,
// which would stop the fuzzer at the header; so an input whose first byte is odd has its
// CRCs made right first, and the table, the entries and the tile behind them are reached.
#include <cstring>

#include "engine/res/AssetBundle.h"
#include "engine/res/Sprite.h"
#include "engine/res/TextAsset.h"
#include "game/promo/PushConfig.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace emblemix;

namespace {

void PutU32(std::string& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void FixCrcs(std::string& bytes) {
    constexpr size_t kHeader = engine::AssetBundle::kHeaderSize;
    if (bytes.size() < kHeader) return;
    PutU32(bytes, 24, engine::AssetBundle::Crc32(std::string_view(bytes).substr(kHeader)));
    PutU32(bytes, 28, engine::AssetBundle::Crc32(std::string_view(bytes).substr(0, 28)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run();
    if (size == 0) return 0;
    std::string bytes(fuzz::Text(data + 1, size - 1));
    if (data[0] & 1) FixCrcs(bytes);

    if (auto bundle = engine::AssetBundle::LoadFromMemory(bytes)) {
        for (const std::string& name : bundle->GetAllAssetNames()) {
            fuzz::Check(bundle->Contains(name) && bundle->GetKind(name).has_value(), "a listed entry is missing");
            auto entry = bundle->GetBytes(name);
            fuzz::Check(entry.has_value(), "a listed entry has no bytes");
            switch (*bundle->GetKind(name)) {
                case engine::AssetKind::Text:
                    (void)bundle->LoadAsset<engine::TextAsset>(name);
                    break;
                case engine::AssetKind::Sprite:
                    (void)bundle->LoadAsset<engine::Sprite>(name);
                    break;
                default:
                    break;
            }
        }
        bundle->Unload(true);
        fuzz::Check(!bundle->GetBytes("tile.json"), "an unloaded bundle still gives bytes");
    }
    if (auto tile = PushUtil::tilebundle::Read(std::move(bytes), "com.emblemix.fuzz"))
        fuzz::Check(tile->picture && tile->packageName == "com.emblemix.fuzz", "a tile without its picture or name");
    return 0;
}
