#pragma once
// The stage's colour scheme is the environment's.
#include "framework/core/ColorType.h"
