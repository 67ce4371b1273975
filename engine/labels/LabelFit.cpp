#include "engine/labels/LabelFit.h"

#include "engine/labels/Label.h"

namespace engine {

float fitLabelToWidth(Label* label, float maxWidth, float minimumSize) {
    if (!label) return 0.0f;
    const float start = label->getTTFConfig().fontSize;
    // Trial sizes are only measured; the label changes once, to the size found.
    float size = start;
    float width = label->getContentSize().width;
    while (width > maxWidth && size - 1.0f >= minimumSize) {
        const std::optional<Size> trial = label->measureAtFontSize(size - 1.0f);
        if (!trial) break;
        size -= 1.0f;
        width = trial->width;
    }
    if (size != start) {
        TTFConfig config = label->getTTFConfig();
        config.fontSize = size;
        label->setTTFConfig(config);
    }
    return label->getTTFConfig().fontSize;
}

} // namespace engine
