#pragma once
// "Game": the main levels. The builder creates the picture, the level header, the answer
// row, the boosts' button row, the keyboard, the coin counter, the time banner and the
// pause and level complete panels, and wires them into the level controller.
namespace emblemix {

void RegisterGameScene();

// The canvas's width-or-height match for a window of `width` x `height`: 0 (fit the width)
// up to 9:16, then growing so wider windows fit their height.
float GameCanvasMatch(int width, int height);

}  // namespace emblemix
