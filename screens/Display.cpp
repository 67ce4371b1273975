#include "screens/Display.h"

Display* Display::create(const std::string& file) {
    return engine::createWith(static_cast<bool (Display::*)(const std::string&)>(&Display::initWithFile), file);
}

void Display::setEffect(EffectGreyScale* effect) {
    EffectSprite::setEffect(effect);
    grey_ = effect != nullptr;
}
