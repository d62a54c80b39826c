#include "engine/core/Log.h"

int main() {
    engine::Log::Info("Emblemix");
    return 0;
}
