/*
 * Holds only the component macro; UpdateColor is empty and changes no material.
 */
#include "game/gimmick/SpringObj.h"

#include "platform/render/MeshRenderer.h"

PLATFORM_COMPONENT(SpringObj)
