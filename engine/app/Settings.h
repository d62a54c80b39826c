#pragma once
// Settings left to the build (server addresses, keys, the app version, ad simulation...):
// defaults compiled into the game, then a JSON settings file, then `--set KEY=VALUE`
// flags, each overriding the one before. They belong to the current run.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    // A default, used when neither the file nor the command line sets the key.
    static void SetDefault(std::string_view key, std::string value);
    // Loads a flat JSON object of strings, numbers and booleans. A missing file is fine;
    // a damaged one is reported and ignored.
    static bool LoadFile(const std::string& path);
    // The same for the file's text; `source` names it in the log.
    static bool LoadText(std::string_view text, std::string_view source);
    static void Set(std::string_view key, std::string value);

    static std::string Get(std::string_view key, std::string_view fallback = "");
    static int GetInt(std::string_view key, int fallback = 0);
    static bool GetBool(std::string_view key, bool fallback = false);
    static bool Has(std::string_view key);

private:
    static std::optional<std::string> Find(std::string_view key);
};

}  // namespace engine
