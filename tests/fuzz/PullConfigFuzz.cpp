// The level pull's configuration documents (the server's, its cached copy and the applied
// one): a document the reader accepts is written back to the same configuration.
#include "game/content/ResourceModify.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace emblemix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run();
    std::string error;
    auto config = ResourceModify::ParseConfig(fuzz::Text(data, size), error);
    if (!config) return 0;
    for (const ResourceModify::ModifyItem& item : config->ModifyList) {
        (void)item.IsContainLanguage("English");
        for (const std::string& lang : item.ModifyLang)
            if (const auto* d = item.WordItem.GetData(lang)) (void)ResourceModify::IsSafeName(d->textureID);
        (void)config->GetModifyItemFromLocal(item);
    }
    auto back = ResourceModify::ParseConfig(ResourceModify::ToDocument(*config), error);
    fuzz::Check(back.has_value(), "a written configuration does not read back");
    fuzz::Check(*back == *config, "a written configuration reads back different");
    if (!config->ModifyList.empty()) {
        ResourceModify::ModifyConfig copy = *config;
        const auto& first = copy.ModifyList.front();
        copy.Replace(first.Package, first.Level, first);
        fuzz::Check(copy.isContain(config->ModifyList.front()), "a replaced entry is gone");
    }
    return 0;
}
