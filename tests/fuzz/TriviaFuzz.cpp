// The daily trivia's question lines (deciphered): every question kept has its five fields,
// and the question the day picks is one of the list.
#include "engine/core/Random.h"
#include "game/trivia/Trivia.h"
#include "tests/fuzz/FuzzSupport.h"

using namespace emblemix;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Run();
    auto list = TriviaChontrol::ParseQuestions(std::string(fuzz::Text(data, size)));
    for (const auto& q : list) fuzz::Check(q.size() == 5, "a question without its five fields");
    int length = static_cast<int>(list.size());
    for (int stored : {-1, 0, length - 1, length, 150}) {
        int index = TriviaChontrol::PickIndex(stored, length);
        fuzz::Check(length == 0 ? index == -1 : index >= 0 && index < length, "a question index out of the list");
    }
    return 0;
}
