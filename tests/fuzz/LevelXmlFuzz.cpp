// The deciphered level documents: the language levels, the picture riddles and the daily
// puzzles, read the way the game reads each.
#include "game/boot/LevelXml.h"
#include "game/boot/RiddlesReader.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace emblemix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run();
    std::string_view text = fuzz::Text(data, size);
    std::vector<Riddle> riddles = RiddlesReader::ParseRiddles(text, "Level/fuzz");
    std::vector<PictureRiddle> pictures = RiddlesReader::ParsePictureRiddles(text, "PictureRiddles/fuzz");
    pugi::xml_document doc;
    if (!LevelXml::Parse(text, "DailyChallenge", doc)) {
        fuzz::Check(riddles.empty() && pictures.empty(), "levels from a document that does not parse");
        return 0;
    }
    int count = LevelXml::LevelCount(doc);
    std::vector<pugi::xml_node> levels = LevelXml::Levels(doc);
    fuzz::Check(static_cast<int>(levels.size()) == count, "Levels and LevelCount disagree");
    fuzz::Check(riddles.size() == levels.size(), "a level list of another length than the document's");
    // The daily game looks its puzzle up by name; a level Levels() found must be that one.
    for (int n = 1; n <= count && n <= 64; n++) {
        pugi::xml_node byName = LevelXml::Level(doc, n);
        fuzz::Check(!levels[static_cast<size_t>(n - 1)] || levels[static_cast<size_t>(n - 1)] == byName,
                    "Levels() and Level(n) found different elements");
        (void)LevelXml::ChildText(byName, "Question");
        (void)LevelXml::ChildText(byName, "ID");
    }
    return 0;
}
