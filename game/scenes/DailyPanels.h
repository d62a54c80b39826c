#pragma once
// The daily panels every scene that offers them builds the same way.
namespace engine {
class Transform;
}

namespace emblemix {

class DailyChallenge;
class DailyPanel;
namespace layout {
class Built;
}

// The sign-in panel under `panels` (the panel manager's object), with its video route; with
// the setting "dailySignIn" = "wheel" the daily wheel too, which then opens in its place.
DailyPanel* BuildDailyPanel(engine::Transform* panels);

// The daily challenge panel under `panels`, with the video route of its bonus boxes, and the
// start screen's button that opens it (the screen's "Menu/DailyBtn", shown by its language).
DailyChallenge* BuildDailyChallenge(engine::Transform* panels, layout::Built& screen);

}  // namespace emblemix
