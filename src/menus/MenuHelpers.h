#pragma once
#include <initializer_list>
#include <span>
#include <string>

#include "engine/scene/Sprite.h"

/// Switches a sprite to another picture and to that picture's whole size; false when it cannot load.
bool showWholePicture(eng::Sprite* sprite, const char* path);
/// The click of every button of the game (menu, dialogs, help, HUD), played once.
void playButtonSound();

namespace eng {
class Label;
class Node;
} // namespace eng
/// A menu text in the regular font, of one colour, anchored and placed; null when the font fails.
eng::Label* makeMenuLabel(const std::string& text, float size, const eng::Color3B& color,
                          const eng::Vec2& anchor, const eng::Vec2& position);
/// Places the left-anchored labels of one row from left to right: label i starts at `xs[i]`, or
/// `gap` points after the end of the label before when that one reaches further.
void flowRow(std::initializer_list<eng::Label*> labels, std::span<const float> xs, float gap);
/// A 14-point caption or value, left-aligned on its row of `parent`; null without a parent.
eng::Label* addRowLabel(eng::Node* parent, const eng::Vec2& at, const eng::Color3B& color);
/// Sets the text of a label that was made.
void setLabel(eng::Label* label, const std::string& text);
/// A picture at a place of a panel; logged and skipped when the file is missing.
eng::Sprite* addPicture(eng::Node* parent, const char* path, const eng::Vec2& at);
