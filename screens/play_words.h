#pragma once
// The play screen's words moved into the window model; the play screen still finds them here
// until it moves there too.

#include "model/play_words.h"
