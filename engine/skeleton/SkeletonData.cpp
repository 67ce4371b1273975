/*
 * Resolves the names of clips, bones, slots and attachments to their positions through one linear
 * scan that the lookups share.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

template <class Items>
int indexByName(const Items& items, const std::string& name) {
    // The scan runs from the front, so the first of equal names wins.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return int(i);
    }
    return -1;
}

} // namespace

int SkeletonSlotData::findAttachment(const std::string& attachmentName) const {
    return indexByName(attachments, attachmentName);
}

const SkeletonClip* SkeletonData::findClip(const std::string& name) const {
    const int index = indexByName(clips, name);
    // Points into the vector, so it is valid only while clips is neither resized nor destroyed.
    return index < 0 ? nullptr : &clips[std::size_t(index)];
}

int SkeletonData::findBone(const std::string& name) const { return indexByName(bones, name); }

int SkeletonData::findSlot(const std::string& name) const { return indexByName(slots, name); }

} // namespace engine
