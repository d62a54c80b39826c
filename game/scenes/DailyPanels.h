#pragma once
// The daily panels every scene that offers them builds the same way.
namespace engine {
class Transform;
}

namespace emblemix {

class DailyPanel;

// The sign-in panel under `panels` (the panel manager's object), with its video route.
DailyPanel* BuildDailyPanel(engine::Transform* panels);

}  // namespace emblemix
