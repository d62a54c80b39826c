#include "game/ui/PanelKit.h"
