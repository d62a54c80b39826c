/*
 * Turns the program's arguments into an AppOptions and builds the text that explains them. The
 * parser walks the arguments once from left to right, and a flag that takes a value also consumes
 * the argument after it. Plain options land in their own fields, while game settings are queued as
 * key and value text in o.settings, in the order given. The first problem stops the walk and comes
 * back as an error text. The help text is written separately from the parser, so a change to a
 * flag has to be made in both.
 */
#include "engine/app/CommandLine.h"

#include "engine/core/Clock.h"
#include "engine/script/ScriptRunner.h"

namespace engine {

namespace {
// Accepts the text only if the whole of it is a number: stoll stops at the first character it
// can't use, and comparing its count with the length rejects the rest. So "12" gives 12, while
// "12abc" fails even though out already holds 12. Use out only after a true result.
bool ParseInt(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        // stoll throws on text without a number, the empty string included, and on values too big
        // for long long; both become a plain false here.
        return false;
    }
}
}  // namespace

// Returns nullopt on success, else the message for the first bad argument. Options read before the
// error stay set in o, so a caller should not run with o after a failure. The program's own name
// must not be in args, since it would be reported as an unknown flag. A repeated plain option
// keeps its last value, whereas repeated settings are all appended.
std::optional<std::string> ParseCommandLine(const std::vector<std::string>& args, AppOptions& o) {
    for (size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            // Moving i here makes the loop step over the value, so it isn't read as a flag. The
            // reference a was bound before the move and still names the flag, which the error
            // texts rely on.
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--test-mode") {
            o.testMode = true;
        } else if (a == "--print-prefs") {
            o.printPrefs = true;
        } else if (a == "--help" || a == "-h") {
            o.showHelp = true;
        } else if (a == "--version") {
            o.showVersion = true;
        } else if (a == "--data-dir" || a == "--script" || a == "--screenshot" || a == "--resources" ||
                   a == "--streaming-assets" || a == "--settings" || a == "--country" || a == "--lang" ||
                   a == "--now" || a == "--frame-times") {
            // These flags share one fetch of the value. A new one must be added to the condition
            // above and also get its own assignment below; with only the first, its value would be
            // consumed and dropped.
            if (!value(v)) return a + " needs a value";
            if (a == "--data-dir") o.dataDir = v;
            if (a == "--script") o.script = v;
            if (a == "--screenshot") o.screenshot = v;
            if (a == "--frame-times") o.frameTimes = v;
            if (a == "--resources") o.resources = v;
            if (a == "--streaming-assets") o.streamingAssets = v;
            if (a == "--settings") o.settingsFile = v;
            if (a == "--country") o.country = v;
            if (a == "--lang") o.lang = v;
            if (a == "--now") {
                // The parsed date is only a check; the option keeps the text as typed.
                if (!DateTime::ParseExact(v, "yyyy-MM-dd HH:mm:ss"))
                    return "--now wants \"YYYY-MM-DD HH:MM:SS\", got \"" + v + "\"";
                o.now = v;
            }
        } else if (a == "--seed") {
            long long n;
            // The order of the tests matters: n has no value until ParseInt succeeds, so the range
            // tests come last. The upper limit is the largest uint32_t, 4294967295, so the cast
            // below loses nothing.
            if (!value(v) || !ParseInt(v, n) || n < 0 || n > 0xFFFFFFFFLL) return "--seed wants a number";
            o.seed = static_cast<uint32_t>(n);
        } else if (a == "--frames") {
            long long n;
            // Zero is accepted, and the upper limit keeps the cast to int in range.
            if (!value(v) || !ParseInt(v, n) || n < 0 || n > 100000000) return "--frames wants a number";
            o.frames = static_cast<int>(n);
        } else if (a == "--size") {
            if (!value(v)) return "--size needs WxH";
            auto x = v.find('x');
            long long w, h;
            // For "540x960" x is 3, giving "540" and "960". The npos test must come first, because
            // without an 'x' there is no position to split at. A second 'x', as in "540x960x2",
            // leaves "960x2" for the height, which ParseInt refuses.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 16 ||
                h < 16 || w > 8192 || h > 8192)
                return "--size wants WxH (16 to 8192), got \"" + v + "\"";
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
            // Records that the size came from the user, since width and height alone can't show
            // whether they are defaults.
            o.sizeGiven = true;
        } else if (a == "--renderer") {
            if (!value(v) || (v != "auto" && v != "gpu" && v != "software"))
                return "--renderer wants auto, gpu or software";
            o.renderer = v;
        } else if (a == "--ads") {
            // The simulated ad network's mode; travels as the "ads" setting.
            if (!value(v) || (v != "always" && v != "never" && v != "off" && v != "on"))
                return "--ads wants always, never, off or on";
            o.settings.emplace_back("ads", v);
        } else if (a == "--ad-seconds") {
            long long n;
            if (!value(v) || !ParseInt(v, n) || n < 0 || n > 600) return "--ad-seconds wants a number from 0 to 600";
            // The number is parsed only for its range; the setting carries the original text.
            o.settings.emplace_back("adSeconds", v);
        } else if (a == "--level-pull-url") {
            // The content server's level-pull folder; travels as the "levelPullUrl" setting.
            if (!value(v) || (!v.starts_with("http://") && !v.starts_with("https://")))
                return "--level-pull-url wants an http:// or https:// address";
            o.settings.emplace_back("levelPullUrl", v);
        } else if (a == "--promo-url") {
            // The promotion server's base address; travels as the "promoUrl" setting.
            if (!value(v) || (!v.starts_with("http://") && !v.starts_with("https://")))
                return "--promo-url wants an http:// or https:// address";
            o.settings.emplace_back("promoUrl", v);
        } else if (a == "--special-level") {
            // Marks one level special (the game has none of its own); travels as the
            // "specialLevel" setting.
            long long n;
            if (!value(v) || !ParseInt(v, n) || n < 1 || n > 100000) return "--special-level wants a level number";
            o.settings.emplace_back("specialLevel", v);
        } else if (a == "--set") {
            if (!value(v)) return "--set needs KEY=VALUE";
            auto eq = v.find('=');
            // An empty key is refused but an empty value is allowed, so "k=" passes and "=v"
            // doesn't.
            if (eq == std::string::npos || eq == 0) return "--set wants KEY=VALUE, got \"" + v + "\"";
            // Splitting at the first '=' lets the value contain more of them: "a=b=c" gives key
            // "a" and value "b=c".
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            return "unknown flag \"" + a + "\" (see --help)";
        }
    }
    return std::nullopt;
}

// Joins two raw string literals around the command list from ScriptRunner, so that list is kept in
// one place. The line breaks next to the seams belong to the output. The defaults and limits
// quoted here are plain text, not read from AppOptions, and need editing by hand when the real
// ones change.
std::string CommandLineHelp(const std::string& program) {
    return "usage: " + program + R"( [flags]

Runs the game in a window, or headless for tests and scripts.

  --headless               no window, no audio; frames run at full speed on a fixed
                           1/60 s clock and are drawn only for screenshots
  --data-dir DIR           where the player's data lives (default:
                           $XDG_DATA_HOME/emblemix or ~/.local/share/emblemix)
  --now "YYYY-MM-DD HH:MM:SS"
                           start the wall clock at this local time
  --seed N                 fix every random draw
  --country CC             the network country (two letters)
  --lang NAME              the device language ("English", "Spanish", ... or a locale: es_ES.UTF-8)
  --script FILE            run an automation script (see below); exits when it ends
  --screenshot FILE        save a PNG of the last frame when the run ends
  --frames N               run N frames, then exit
  --size WxH               window or screenshot size in pixels (default 540x960; a
                           window otherwise opens as it was last left)
  --renderer MODE          how the window draws: auto (default: the GPU through OpenGL,
                           but SDL's own software renderer where OpenGL itself runs in
                           software, as under Xvfb or in most VMs), gpu, or software
  --test-mode              the game's test switch (diagnostics on screen)
  --resources DIR          built-in resources folder (default: resources beside the
                           program, else ../share/emblemix from its folder)
  --streaming-assets DIR   streaming-assets folder (default: <resources>/StreamingAssets)
  --settings FILE          a JSON settings file (over the built-in defaults)
  --set KEY=VALUE          one setting (over the file)
  --ads always|never|off   simulated ads: every ad loads, none ever loads, or no ads at
                           all (default "on": the fill and failure rates of the settings)
  --ad-seconds N           how long a simulated ad runs before it can be closed (default 5)
  --level-pull-url URL     the content server's level-pull folder (http:// or https://);
                           by default there is none and no level corrections are fetched
  --promo-url URL          the promotion server's base address (http:// or https://);
                           by default there is none and nothing is promoted
  --special-level N        play level N as a special level (its intro, and the special
                           complete panel's entrance and coin count-up)
  --print-prefs            print every stored key and value as JSON when the run ends
  --frame-times FILE       write each frame's update and draw time (milliseconds) to FILE
                           as CSV when the run ends (for benchmarks)
  --version                print the app version
  --help                   this text

Headless runs without --script or --frames run 300 frames (5 s of game time).

Script commands, one per line (words split as a shell splits them; # starts a comment):
)" + ScriptRunner::CommandsHelp() + R"(
A TARGET is a path of object names ("Canvas/Panel/Button"; it may start anywhere in the
tree) or @Class for the first active object carrying a behaviour of that class, optionally
followed by a path below it (@Class/child). A simulated ad on screen is @SimulatedAd and
its close button @SimulatedAd/Close.
A failed expectation prints what differed and the run exits with status 1; a bad script
exits with status 2.
)";
}

}  // namespace engine
