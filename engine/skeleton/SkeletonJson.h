#pragma once

#include "engine/skeleton/SkeletonData.h"
#include "engine/sprites/SpriteSheet.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Reads the skeleton format of this engine, a JSON document:
//
//   {
//     "skeleton": {"x": 0, "y": 0, "width": 960, "height": 640},
//     "bones": [
//       {"name": "root"},
//       {"name": "arm", "parent": "root", "length": 80, "x": 300, "y": 200,
//        "rotation": 30, "scaleX": 1, "scaleY": 1}
//     ],
//     "slots": [
//       {"name": "arm", "bone": "arm", "attachment": "open", "color": "ffffffff"}
//     ],
//     "attachments": {
//       "arm": {"open": {"region": "arm-open.png", "x": 40, "y": 0, "rotation": 0,
//                        "scaleX": 1, "scaleY": 1, "width": 80, "height": 24}}
//     },
//     "animations": {
//       "wave": {
//         "duration": 2,
//         "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 45}],
//                           "translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}],
//                           "scale": [{"time": 0, "x": 1, "y": 1}]}},
//         "slots": {"arm": {"attachment": [{"time": 0, "name": "open"},
//                                          {"time": 1.5, "name": null}]}}
//       }
//     }
//   }
//
// Only "bones" is required. Bones name an earlier bone as parent (the first
// bone has none); slots, in draw order, name their bone and show their setup
// attachment, if any; a slot's colour is "rrggbbaa" or "rrggbb". An attachment
// draws the sheet region it names (its own name when "region" is absent), by
// default at the region's untrimmed size. Angles are degrees counterclockwise,
// y points up. A clip's duration defaults to its last key; keys come in time
// order; "curve" is "linear" (the default) or "stepped"; a slot key's null
// name hides the slot. Lengths and places (bones, translations, attachments,
// the box) are multiplied by the scale. Unknown members are ignored, except
// an unknown timeline, which is refused: the clip could not play as meant.

// Null, with the reason in `error`, for anything that does not follow the
// format: not JSON, a missing or mistyped member, an unknown name or region,
// a number that is not finite, keys out of order, a scale that is not positive.
std::shared_ptr<const SkeletonData> readSkeletonData(std::string_view json, const SpriteFrameMap& regions, float scale,
                                                     std::string* error = nullptr);

// The skeleton file with its regions from the sheet property list `atlasFile`
// (and the texture it names). Null, with a log line, when either cannot be used.
std::shared_ptr<const SkeletonData> loadSkeletonData(const std::string& skeletonFile, const std::string& atlasFile,
                                                     float scale);

} // namespace engine
