#pragma once
// How scripts name objects: a path of object names ("Canvas/Panel/Button", matching the
// end of an object's path, so it may start anywhere), or "@Class" for the first active
// object with a behaviour of that class, optionally followed by a path below it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Behaviour;
class GameObject;

// The unqualified class name of a behaviour's dynamic type ("GameControl", "Button").
std::string ClassNameOf(const Behaviour& behaviour);

// Active objects are preferred; inactive ones are found only with includeInactive.
GameObject* ResolveTarget(std::string_view target, bool includeInactive = false);

// Every root object, the active scene's first, then the persistent ones.
std::vector<GameObject*> AllRoots();

// The centre of an object on screen, in screen pixels (y up); false when it has no
// place on a canvas.
bool ScreenCentreOf(const GameObject& object, Vector2& out);

// Converts design units of the topmost canvas, measured from its top-left corner, to
// screen pixels (y up), and back.
Vector2 DesignToScreen(Vector2 design);
Vector2 ScreenToDesign(Vector2 screen);

}  // namespace engine
