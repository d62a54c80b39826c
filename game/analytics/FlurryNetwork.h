#pragma once
// The start-up network checks: connectivity, then whether the web can really be reached.
// The web check is an HTTPS GET polled once per frame by the analytics pump; nothing
// here blocks a frame, runs a program or throws to the caller.
namespace emblemix {

class FlurryNetwork {
public:
    // Both checks, one after the other (0.1 s after the data object starts).
    static void RunChecks();
    // Reports "NetworkConnect" "state" = "on"/"off" and answers the same.
    static bool NetworkConnect();
    // Starts the web reachability check of the address in the "networkCheckUrl" setting,
    // else of the content or promotion server the settings name; "NetworkUseable" is
    // reported when it ends. With no address at all (the default) nothing is asked and
    // "on" is reported at once; ignored while a check is still running. The check belongs
    // to the current run and ends with it.
    static void CheckNetworkUseable();
    static bool IsCheckingWeb();
    // One step of the web check (the pump calls it every frame).
    static void Poll();
    // Drops this run's check in flight without reporting it (tests).
    static void ResetForTests();
};

}  // namespace emblemix
