// The level pull's configuration documents (the server's, its cached copy and the applied
// one): a document the reader accepts is written back to the same configuration, and an item
// the pull takes as safe names only plain files.
#include "game/content/PullManager.h"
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
        (void)config->GetModifyItemFromLocal(item);
        (void)PullManager::LevelNumber(item.Package, item.Level);
        (void)PullManager::EarlierLevelNumber(item.Package, item.Level);
        if (!PullManager::Unsafe(item).empty()) continue;
        for (const std::string& lang : item.ModifyLang) {
            const auto* d = item.WordItem.GetData(lang);
            fuzz::Check(d && ResourceModify::IsSafeName(d->textureID), "a safe item with an unsafe picture name");
            fuzz::Check(ResourceModify::IsSafeName(PullManager::PictureName(item.Package, item.Level, lang)),
                        "a safe item's applied picture is no plain file name");
        }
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
