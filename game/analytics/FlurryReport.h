#pragma once
// Cross-promotion states.
#include <string_view>

namespace emblemix {

class FlurryReport {
public:
    // type 0 shown ("PushShow"), 1 clicked ("PushClick"), 2 found installed ("PushInstalled");
    // "pkg" = the promoted app's package name. Other types are logged and send nothing.
    static void PushStateReport(int type, std::string_view packageName);
};

}  // namespace emblemix
