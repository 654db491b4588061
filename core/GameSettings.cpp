#include "core/GameSettings.h"

// Loading, saving and applying the settings come with the rest of the class.
