#include "game/GravityController.h"
