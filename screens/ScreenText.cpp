/*
 * Makes a coloured label at the full font size first, then shrinks it to the width; callers must
 * allow for null.
 */
#include "screens/ScreenText.h"

#include "engine/labels/Label.h"
#include "engine/labels/LabelFit.h"

engine::Label* fittedLabel(const std::string& text, const char* fontFile, float fontSize,
                           const engine::Color4B& colour, float maxWidth) {
    engine::Label* label = engine::Label::createWithTTF(text, fontFile, fontSize);
    if (!label) return nullptr;
    label->setTextColor(colour);
    engine::fitLabelToWidth(label, maxWidth);
    return label;
}
