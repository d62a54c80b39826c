#pragma once
// What the level screen asks of the first-run tutorial. The tutorial is not built yet: this
// seam answers for it, and the tutorial replaces Tutorial.cpp.
namespace emblemix::tutorial {

// The stored "Tutorial Step" (1 on a new profile, -1 once the tutorial is over).
int Step();
// The step check after a level is set up. Nothing, for now.
void CheckAfterSetUp(int level);

}  // namespace emblemix::tutorial
