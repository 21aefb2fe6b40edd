#pragma once
#include <initializer_list>
#include <span>
#include <string>

#include "engine/scene/Sprite.h"

/// Switches a sprite to another picture and to that picture's whole size; false when it cannot load.
bool showWholePicture(eng::Sprite* sprite, const char* path);
/// The sound of every menu button, played once.
void playMenuButtonSound();

namespace eng {
class Label;
}
/// A menu text in the regular font, of one colour, anchored and placed; null when the font fails.
eng::Label* makeMenuLabel(const std::string& text, float size, const eng::Color3B& color,
                          const eng::Vec2& anchor, const eng::Vec2& position);
/// Places the left-anchored labels of one row from left to right: label i starts at `xs[i]`, or
/// `gap` points after the end of the label before when that one reaches further.
void flowRow(std::initializer_list<eng::Label*> labels, std::span<const float> xs, float gap);
