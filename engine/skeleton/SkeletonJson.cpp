/*
 * Turns a JSON skeleton and a map of sheet regions into a SkeletonData whose name references have
 * become indices. The reader works in a fixed order, because slots look up bones, attachments look
 * up slots, setup attachments look up attachments and clips look up bones, slots and attachments.
 * Each step returns false at its first fault, whose text stays in error_ while the partly built
 * data is dropped. The scale is multiplied in during reading, so the stored lengths and places are
 * already scaled. loadSkeletonData adds the file and sheet access around readSkeletonData and logs
 * what failed.
 */
#include "engine/skeleton/SkeletonJson.h"

#include "engine/base/Log.h"
#include "engine/data/Json.h"
#include "engine/data/NumberText.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <set>

namespace engine {

namespace {

// Tells an absent member (null) from one that holds a JSON null (a pointer to a null value). The
// pointer goes into the map and lives no longer than the map does.
const Value* member(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Whole numbers and fractions can arrive as different value types, so 2 and 2.5 are both let
// through here.
bool isNumber(const Value& value) {
    const Value::Type type = value.getType();
    return type == Value::Type::INTEGER || type == Value::Type::FLOAT || type == Value::Type::DOUBLE;
}

// Builds the data member by member; the first fault stops it and names itself.
class SkeletonReader {
public:
    // Keeps only a reference to the regions, so the map must outlive the reader.
    SkeletonReader(const SpriteFrameMap& regions, float scale) : regions_(regions), scale_(scale) {}

    // Meant for one call per reader: error_ and setupAttachments_ are not cleared at the start, so
    // a second document would meet what the first one left.
    std::shared_ptr<SkeletonData> read(const Value& document) {
        if (document.getType() != Value::Type::MAP) return refuse("the document is not an object");
        const ValueMap& root = document.asValueMap();
        auto data = std::make_shared<SkeletonData>();
        // The steps fill the object through this plain pointer while the local shared pointer owns
        // it. After a failed read the object is gone and data_ must not be used.
        data_ = data.get();
        // The order matters and || stops at the first false. Setup attachments wait until the
        // attachments are in, since a slot names its attachment before that attachment has been
        // read.
        if (!readBounds(root) || !readBones(root) || !readSlots(root) || !readAttachments(root) ||
            !readSetupAttachments() || !readClips(root)) {
            return nullptr;
        }
        return data;
    }

    const std::string& error() const { return error_; }

private:
    // Returns a null pointer constant so that read can refuse and return in one statement.
    std::nullptr_t refuse(const std::string& reason) {
        // The first reason is kept, so a caller may add a more general one after a precise one
        // without hiding it.
        if (error_.empty()) error_ = reason;
        return nullptr;
    }
    bool fail(const std::string& reason) {
        refuse(reason);
        return false;
    }

    // A member that must be of the given kind when present; null when absent.
    const Value* optional(const ValueMap& map, const char* key, Value::Type type, const std::string& where) {
        // Null has two meanings here, absent or of the wrong type, and only error_ separates them.
        // Callers therefore follow a null with error_.empty(): true means absent and fine. A JSON
        // null counts as the wrong type.
        const Value* value = member(map, key);
        if (!value) return nullptr;
        if (value->getType() != type) {
            fail(where + ": \"" + key + "\" has the wrong type");
            return nullptr;
        }
        return value;
    }

    // Reads a number into out, multiplied by the factor. An absent member takes the fallback, but
    // a present one of another type, null included, is refused.
    bool number(const ValueMap& map, const char* key, float fallback, float& out, const std::string& where,
                float factor = 1.0f) {
        const Value* value = member(map, key);
        if (!value) {
            // The fallback is scaled like a read value: a region 80 wide at scale 0.5 gives a
            // default width of 40.
            out = fallback * factor;
            return true;
        }
        if (!isNumber(*value)) return fail(where + ": \"" + key + "\" is not a number");
        // The product is formed in double and then narrowed, so the finite check comes after it:
        // 1e39 is a valid double but is beyond the range of float and is refused.
        out = float(value->asDouble() * factor);
        return std::isfinite(out) || fail(where + ": \"" + key + "\" is not a finite number");
    }

    // For names that must be there: absent, null, mistyped and empty all fail alike. Optional
    // names are tested by the caller first. On failure out is left as it was.
    bool name(const ValueMap& map, const char* key, std::string& out, const std::string& where) {
        const Value* value = member(map, key);
        if (!value || value->getType() != Value::Type::STRING || value->asString().empty()) {
            return fail(where + ": \"" + key + "\" must be a non-empty text");
        }
        out = value->asString();
        return true;
    }

    bool color(const ValueMap& map, Color4B& out, const std::string& where) {
        const Value* value = optional(map, "color", Value::Type::STRING, where);
        // Without a colour the slot keeps the default of Color4B, as out is not touched.
        if (!value) return error_.empty();
        const std::string text = value->asString();
        if (text.size() != 6 && text.size() != 8) return fail(where + ": the colour is not rrggbb or rrggbbaa");
        // Alpha starts at 255, so a six-digit colour is opaque.
        uint8_t channels[4] = {255, 255, 255, 255};
        // The length is 6 or 8 here, so i + 1 stays inside the text and i / 2 inside the array.
        for (std::size_t i = 0; i < text.size(); i += 2) {
            const int high = hexDigitValue(text[i]), low = hexDigitValue(text[i + 1]);
            if (high < 0 || low < 0) return fail(where + ": the colour is not hexadecimal");
            // Two digits make one channel: "80" is 8 * 16 + 0 = 128, so "ff8000" becomes 255, 128,
            // 0 with alpha 255.
            channels[i / 2] = uint8_t(high * 16 + low);
        }
        out = Color4B(channels[0], channels[1], channels[2], channels[3]);
        return true;
    }

    bool readBounds(const ValueMap& root) {
        const Value* box = optional(root, "skeleton", Value::Type::MAP, "skeleton");
        // A skeleton without a box is accepted and keeps the default bounds.
        if (!box) return error_.empty();
        const ValueMap& m = box->asValueMap();
        float x = 0, y = 0, width = 0, height = 0;
        // The corner is scaled along with the size, so the box keeps its place around the scaled
        // bones.
        if (!number(m, "x", 0, x, "skeleton", scale_) || !number(m, "y", 0, y, "skeleton", scale_) ||
            !number(m, "width", 0, width, "skeleton", scale_) || !number(m, "height", 0, height, "skeleton", scale_)) {
            return false;
        }
        if (width < 0 || height < 0) return fail("skeleton: a negative size");
        data_->bounds = Rect(x, y, width, height);
        return true;
    }

    bool readBones(const ValueMap& root) {
        const Value* bones = optional(root, "bones", Value::Type::VECTOR, "bones");
        // When the member has the wrong type, optional has already recorded that, and this text
        // does not replace it. It is reported only for an absent list.
        if (!bones) return fail("\"bones\" is missing or not a list");
        if (bones->asValueVector().empty()) return fail("\"bones\" is empty");
        for (const Value& item : bones->asValueVector()) {
            // Until its name is known a bone can only be reported by its position, counted from 0.
            const std::string where = "bone " + std::to_string(data_->bones.size());
            if (item.getType() != Value::Type::MAP) return fail(where + " is not an object");
            const ValueMap& m = item.asValueMap();
            SkeletonBoneData bone;
            if (!name(m, "name", bone.name, where)) return false;
            // Clips and slots refer to bones by name, so a second bone of the same name could not
            // be reached.
            if (data_->findBone(bone.name) >= 0) return fail("bone \"" + bone.name + "\" is named twice");
            const std::string of = "bone \"" + bone.name + "\"";
            if (member(m, "parent")) {
                std::string parent;
                if (!name(m, "parent", parent, of)) return false;
                // The bone itself is not in the list yet, so naming itself or a later bone as
                // parent fails. This gives parent < own index for each child, which rules out
                // cycles and lets the pose compute world transforms in one forward pass.
                bone.parent = data_->findBone(parent);
                if (bone.parent < 0) return fail(of + ": parent \"" + parent + "\" is not an earlier bone");
            } else if (!data_->bones.empty()) {
                // The first bone keeps parent -1, which makes it the single root.
                return fail(of + ": only the first bone may have no parent");
            }
            // Length and place take the scale, while the angle and the scale factors do not: they
            // are free of units, and scaling each bone's factors would compound down the
            // hierarchy.
            if (!number(m, "length", 0, bone.length, of, scale_) || !number(m, "x", 0, bone.x, of, scale_) ||
                !number(m, "y", 0, bone.y, of, scale_) || !number(m, "rotation", 0, bone.rotation, of) ||
                !number(m, "scaleX", 1, bone.scaleX, of) || !number(m, "scaleY", 1, bone.scaleY, of)) {
                return false;
            }
            data_->bones.push_back(std::move(bone));
        }
        return true;
    }

    bool readSlots(const ValueMap& root) {
        const Value* slots = optional(root, "slots", Value::Type::VECTOR, "slots");
        // A skeleton of bones alone is valid.
        if (!slots) return error_.empty();
        for (const Value& item : slots->asValueVector()) {
            const std::string where = "slot " + std::to_string(data_->slots.size());
            if (item.getType() != Value::Type::MAP) return fail(where + " is not an object");
            const ValueMap& m = item.asValueMap();
            SkeletonSlotData slot;
            if (!name(m, "name", slot.name, where)) return false;
            if (data_->findSlot(slot.name) >= 0) return fail("slot \"" + slot.name + "\" is named twice");
            const std::string of = "slot \"" + slot.name + "\"";
            std::string bone;
            if (!name(m, "bone", bone, of)) return false;
            // Bones were read before, so the index is final and can be stored instead of the name.
            slot.bone = data_->findBone(bone);
            if (slot.bone < 0) return fail(of + ": no bone \"" + bone + "\"");
            if (!color(m, slot.color, of)) return false;
            std::string setup;
            const Value* attachment = member(m, "attachment");
            // An absent or null attachment leaves setup empty, meaning none. An empty text is
            // refused by name, so it cannot be mistaken for that.
            if (attachment && !attachment->isNull() && !name(m, "attachment", setup, of)) return false;
            // Pushed together with the slot below, which keeps setupAttachments_[i] the name for
            // slots[i].
            setupAttachments_.push_back(setup);
            data_->slots.push_back(std::move(slot));
        }
        return true;
    }

    bool readAttachments(const ValueMap& root) {
        const Value* all = optional(root, "attachments", Value::Type::MAP, "attachments");
        if (!all) return error_.empty();
        for (const auto& [slotName, ofSlot] : all->asValueMap()) {
            // Attachments are grouped by slot name, and a group for an unknown slot is an error
            // rather than being ignored.
            const int slotIndex = data_->findSlot(slotName);
            if (slotIndex < 0) return fail("attachments: no slot \"" + slotName + "\"");
            if (ofSlot.getType() != Value::Type::MAP)
                return fail("attachments of \"" + slotName + "\" are not an object");
            // The reference stays valid through the inner loop because only the slot's own
            // attachments grow there, not the list of slots.
            SkeletonSlotData& slot = data_->slots[std::size_t(slotIndex)];
            for (const auto& [attachmentName, item] : ofSlot.asValueMap()) {
                const std::string of = "attachment \"" + attachmentName + "\" of \"" + slotName + "\"";
                if (item.getType() != Value::Type::MAP) return fail(of + " is not an object");
                if (!readAttachment(item.asValueMap(), attachmentName, of, slot)) return false;
            }
        }
        return true;
    }

    bool readAttachment(const ValueMap& m, const std::string& attachmentName, const std::string& of,
                        SkeletonSlotData& slot) {
        SkeletonRegionAttachment attachment;
        attachment.name = attachmentName;
        // The attachment's own name stands in for an absent region. The name is therefore set
        // first and replaced only when the member exists.
        std::string regionName = attachmentName;
        if (member(m, "region") && !name(m, "region", regionName, of)) return false;
        auto region = regions_.find(regionName);
        if (region == regions_.end()) return fail(of + ": the sheet has no region \"" + regionName + "\"");
        attachment.region = region->second;
        Texture2D* texture = region->second->getTexture();
        // The first attachment sets the texture and the later ones must match it, as the data has
        // room for one texture only.
        if (data_->texture && data_->texture.get() != texture) return fail(of + ": regions from two textures");
        data_->texture = texture;
        const Size& size = region->second->getOriginalSize();
        // Width and height fall back to the untrimmed size and take the scale in either case. A
        // given width of 80 at scale 2 is stored as 160, just like the default of a region 80
        // wide.
        if (!number(m, "x", 0, attachment.x, of, scale_) || !number(m, "y", 0, attachment.y, of, scale_) ||
            !number(m, "rotation", 0, attachment.rotation, of) || !number(m, "scaleX", 1, attachment.scaleX, of) ||
            !number(m, "scaleY", 1, attachment.scaleY, of) ||
            !number(m, "width", size.width, attachment.width, of, scale_) ||
            !number(m, "height", size.height, attachment.height, of, scale_)) {
            return false;
        }
        slot.attachments.push_back(std::move(attachment));
        return true;
    }

    // Once the attachments are known.
    bool readSetupAttachments() {
        for (std::size_t i = 0; i < data_->slots.size(); ++i) {
            // Slots without a setup name keep the -1 they were created with.
            if (setupAttachments_[i].empty()) continue;
            SkeletonSlotData& slot = data_->slots[i];
            // Only the slot's own attachments are searched, so an attachment of the same name on
            // another slot does not count.
            slot.setupAttachment = slot.findAttachment(setupAttachments_[i]);
            if (slot.setupAttachment < 0) {
                return fail("slot \"" + slot.name + "\": no attachment \"" + setupAttachments_[i] + "\"");
            }
        }
        return true;
    }

    bool readClips(const ValueMap& root) {
        const Value* clips = optional(root, "animations", Value::Type::MAP, "animations");
        if (!clips) return error_.empty();
        // The clip takes its name from its key in the map, and clips are stored in the order in
        // which the map yields them.
        for (const auto& [clipName, item] : clips->asValueMap()) {
            const std::string of = "animation \"" + clipName + "\"";
            if (item.getType() != Value::Type::MAP) return fail(of + " is not an object");
            SkeletonClip clip;
            clip.name = clipName;
            if (!readClip(item.asValueMap(), of, clip)) return false;
            data_->clips.push_back(std::move(clip));
        }
        return true;
    }

    bool readClip(const ValueMap& m, const std::string& of, SkeletonClip& clip) {
        // The latest key time over the bone and slot timelines of this clip, passed by reference
        // to each of them. It becomes the default duration: with rotate keys up to 1 and slot keys
        // up to 1.5 it ends at 1.5.
        float lastKey = 0.0f;
        if (const Value* bones = optional(m, "bones", Value::Type::MAP, of)) {
            for (const auto& [boneName, timelines] : bones->asValueMap()) {
                const int bone = data_->findBone(boneName);
                if (bone < 0) return fail(of + ": no bone \"" + boneName + "\"");
                if (timelines.getType() != Value::Type::MAP)
                    return fail(of + ": bone \"" + boneName + "\" is not an object");
                for (const auto& [property, keys] : timelines.asValueMap()) {
                    if (!readBoneTimeline(bone, property, keys, of + ", bone \"" + boneName + "\"", clip, lastKey)) {
                        return false;
                    }
                }
            }
        }
        // Being past the block does not mean success: a "bones" member of the wrong type also
        // skips it. Without this test the fault would be noticed only later.
        if (!error_.empty()) return false;
        if (const Value* slots = optional(m, "slots", Value::Type::MAP, of)) {
            for (const auto& [slotName, timelines] : slots->asValueMap()) {
                const int slot = data_->findSlot(slotName);
                if (slot < 0) return fail(of + ": no slot \"" + slotName + "\"");
                if (timelines.getType() != Value::Type::MAP)
                    return fail(of + ": slot \"" + slotName + "\" is not an object");
                for (const auto& [property, keys] : timelines.asValueMap()) {
                    // A slot timeline can only switch attachments; another kind is refused by
                    // name.
                    if (property != "attachment") return fail(of + ": unsupported slot timeline \"" + property + "\"");
                    if (!readSlotTimeline(slot, keys, of + ", slot \"" + slotName + "\"", clip, lastKey)) return false;
                }
            }
        }
        if (!error_.empty()) return false;
        // Read after both groups because lastKey is complete only now. Times are not lengths, so
        // no scale is given. A given duration wins even when it is shorter than the last key.
        if (!number(m, "duration", lastKey, clip.duration, of)) return false;
        return clip.duration >= 0.0f || fail(of + ": a negative duration");
    }

    // The key's time, no earlier than the one before it.
    bool keyTime(const ValueMap& key, float previous, float& time, const std::string& where) {
        // An absent time counts as 0, so leaving it out works only while no earlier key lies after
        // 0.
        if (!number(key, "time", 0, time, where)) return false;
        if (time < 0.0f) return fail(where + ": a negative time");
        // Equal times pass, which allows a sudden jump: of two keys at the same time the later one
        // in the list holds from that time on.
        return time >= previous || fail(where + ": keys out of time order");
    }

    bool readBoneTimeline(int bone, const std::string& property, const Value& keys, const std::string& of,
                          SkeletonClip& clip, float& lastKey) {
        SkeletonBoneTimeline timeline;
        timeline.bone = bone;
        // Translations are places and scale; angles and scale factors do not.
        float fallback = 0.0f, factor = scale_;
        const char* first = "x";
        const char* second = "y";
        if (property == "rotate") {
            timeline.property = SkeletonBoneTimeline::Property::ROTATE;
            first = "angle";
            factor = 1.0f;
        } else if (property == "translate") {
            timeline.property = SkeletonBoneTimeline::Property::TRANSLATE;
        } else if (property == "scale") {
            timeline.property = SkeletonBoneTimeline::Property::SCALE;
            // A scale multiplies the setup pose, so an absent x or y must be 1 to leave that axis
            // alone. For the added properties the neutral value is 0.
            fallback = 1.0f;
            factor = 1.0f;
        } else {
            return fail(of + ": unsupported timeline \"" + property + "\"");
        }
        const std::string where = of + ", " + property;
        if (keys.getType() != Value::Type::VECTOR) return fail(where + " is not a list");
        float previous = 0.0f;
        for (const Value& item : keys.asValueVector()) {
            if (item.getType() != Value::Type::MAP) return fail(where + ": a key is not an object");
            const ValueMap& key = item.asValueMap();
            float time = 0, a = 0, b = 0;
            SkeletonCurve curve = SkeletonCurve::LINEAR;
            // A rotation has a single value and leaves b at 0, so the second member is read for
            // translate and scale only.
            if (!keyTime(key, previous, time, where) || !number(key, first, fallback, a, where, factor) ||
                (timeline.property != SkeletonBoneTimeline::Property::ROTATE &&
                 !number(key, second, fallback, b, where, factor)) ||
                !readCurve(key, curve, where)) {
                return false;
            }
            timeline.keys.emplace_back(time, a, b, curve);
            previous = time;
        }
        // An empty list is accepted but not stored, so each stored timeline has at least one key.
        if (timeline.keys.empty()) return true;
        // The keys are in order, so previous is now the time of the last one.
        lastKey = std::max(lastKey, previous);
        clip.boneTimelines.push_back(std::move(timeline));
        return true;
    }

    bool readCurve(const ValueMap& key, SkeletonCurve& curve, const std::string& where) {
        const Value* value = optional(key, "curve", Value::Type::STRING, where);
        // An absent curve leaves the caller's LINEAR in place.
        if (!value) return error_.empty();
        if (value->asString() == "stepped") {
            curve = SkeletonCurve::STEPPED;
            return true;
        }
        // "linear" needs no assignment because the caller starts with it. Other names are refused
        // instead of being played as linear.
        return value->asString() == "linear" || fail(where + ": unsupported curve \"" + value->asString() + "\"");
    }

    bool readSlotTimeline(int slotIndex, const Value& keys, const std::string& of, SkeletonClip& clip, float& lastKey) {
        const SkeletonSlotData& slot = data_->slots[std::size_t(slotIndex)];
        // The attachment names are resolved to indices into this slot's list, so the attachments
        // must have been read already.
        if (keys.getType() != Value::Type::VECTOR) return fail(of + ": attachment keys are not a list");
        SkeletonSlotTimeline timeline;
        timeline.slot = slotIndex;
        float previous = 0.0f;
        for (const Value& item : keys.asValueVector()) {
            if (item.getType() != Value::Type::MAP) return fail(of + ": a key is not an object");
            const ValueMap& key = item.asValueMap();
            float time = 0;
            if (!keyTime(key, previous, time, of)) return false;
            // Stays -1 when the name is absent or null, and such a key hides the slot.
            int attachment = -1;
            const Value* shown = member(key, "name");
            if (shown && !shown->isNull()) {
                std::string attachmentName;
                if (!name(key, "name", attachmentName, of)) return false;
                attachment = slot.findAttachment(attachmentName);
                if (attachment < 0) return fail(of + ": no attachment \"" + attachmentName + "\"");
            }
            timeline.keys.emplace_back(time, attachment);
            previous = time;
        }
        if (timeline.keys.empty()) return true;
        // Slot keys extend the default duration as well, even when the bones stop moving earlier.
        lastKey = std::max(lastKey, previous);
        clip.slotTimelines.push_back(std::move(timeline));
        return true;
    }

    const SpriteFrameMap& regions_;
    float scale_;
    // Not owned: the object belongs to the shared pointer in read.
    SkeletonData* data_ = nullptr;
    // Each slot's setup attachment by name, empty for none.
    std::vector<std::string> setupAttachments_;
    // Empty as long as nothing has failed, which the steps use as their test for success.
    std::string error_;
};

} // namespace

std::shared_ptr<const SkeletonData> readSkeletonData(std::string_view json, const SpriteFrameMap& regions, float scale,
                                                     std::string* error) {
    std::string reason;
    std::shared_ptr<const SkeletonData> data;
    Value document;
    // The condition is written as a negated "good" case so that NaN is refused too. The scale is
    // checked before parsing, since each length depends on it.
    if (!(std::isfinite(scale) && scale > 0.0f)) {
        reason = "the scale is not a positive number";
    } else if (!json::parse(json, document, &reason)) {
        // The parser has put its own message in reason, and this puts the context in front of it.
        reason = "not JSON: " + reason;
    } else {
        SkeletonReader reader(regions, scale);
        // From here the data is const, so the nodes that share it cannot change it through this
        // pointer.
        data = reader.read(document);
        reason = reader.error();
    }
    // Written on success as well, which clears any text left in the caller's string by an earlier
    // call.
    if (error) *error = data ? std::string() : reason;
    return data;
}

std::shared_ptr<const SkeletonData> loadSkeletonData(const std::string& skeletonFile, const std::string& atlasFile,
                                                     float scale) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(skeletonFile);
    // An empty path is how a file that was not found shows itself.
    if (fullPath.empty()) {
        log("ERROR: skeleton file \"%s\" not found", skeletonFile.c_str());
        return nullptr;
    }
    // Local to this call: the attachments hold their frames through RefPtr and do not need the map
    // afterwards.
    SpriteFrameMap regions;
    if (!loadSpriteSheet(atlasFile, regions)) {
        log("ERROR: skeleton \"%s\": its sheet \"%s\" cannot be used", skeletonFile.c_str(), atlasFile.c_str());
        return nullptr;
    }
    std::string error;
    std::shared_ptr<const SkeletonData> data =
        readSkeletonData(files->getStringFromFile(fullPath), regions, scale, &error);
    // The reason names the bone, slot or clip at fault, and the file name is added here because
    // the reader does not know it.
    if (!data) log("ERROR: skeleton \"%s\": %s", skeletonFile.c_str(), error.c_str());
    return data;
}

} // namespace engine
