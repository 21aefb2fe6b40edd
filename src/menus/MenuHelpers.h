#pragma once
#include "engine/scene/Sprite.h"

/// Switches a sprite to another picture and to that picture's whole size; false when it cannot load.
bool showWholePicture(eng::Sprite* sprite, const char* path);
/// The sound of every menu button, played once.
void playMenuButtonSound();
