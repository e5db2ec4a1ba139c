#pragma once
// Runs the game for the command line: builds the engine and its modules, starts the scene and
// drives frames until quit, --frames or --exit-on.
#include "app/CommandLine.h"

// Returns the process exit status.
int RunGame(const CommandLine& options);
