#pragma once
#include <string>

#include "engine/scene/MenuItem.h"

namespace eng {
class Label;
}

/// A picture button that carries one line of text at its centre. Owns its label.
class MenuItemImageFont : public eng::MenuItemImage {
public:
    /// Null when a picture or the font cannot be loaded.
    static MenuItemImageFont* create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback);
    bool initOptions();
    void setString(const std::string& text);
    [[nodiscard]] eng::Label* getLabel() const { return m_label; }

private:
    eng::Label* m_label = nullptr;
};
