#include "menus/MenuHelpers.h"

#include "app/AppConstants.h"
#include "engine/audio/AudioEngine.h"

bool showWholePicture(eng::Sprite* sprite, const char* path)
{
    if (!sprite || !sprite->setTexture(path))
        return false;
    sprite->setTextureRect(eng::Rect(eng::Vec2(), sprite->getTexture()->getContentSize()));
    return true;
}

void playMenuButtonSound() { eng::AudioEngine::getShared()->playEffect(SOUND_BUTTON, false, 1.f, 0.f, 1.f); }
