// The promotion server's configuration: every entry kept has a safe name and a size in
// range, and the document written back reads as the same entries.
#include "game/promo/PushConfig.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace emblemix;
using Server::Data::PushConfig;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run();
    constexpr long long kMax = 8 << 20;
    auto config = PushConfig::Parse(fuzz::Text(data, size), kMax);
    if (!config) return 0;
    for (const auto& item : config->PushList) {
        fuzz::Check(PushUtil::IsSafeName(item.packageName), "an entry with an unsafe name was kept");
        fuzz::Check(item.assetSize > 0 && item.assetSize <= kMax, "an entry with an impossible size was kept");
    }
    auto back = PushConfig::Parse(config->ToJson(), kMax);
    fuzz::Check(back.has_value(), "a written configuration does not read back");
    fuzz::Check(back->PushList.size() == config->PushList.size() && back->minPushCount == config->minPushCount,
                "a written configuration reads back different");
    return 0;
}
