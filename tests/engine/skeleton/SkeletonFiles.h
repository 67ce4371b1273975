#pragma once

#include "tests/engine/render/GLTestFixture.h"

#include <fstream>
#include <string>

namespace engine::testing {

constexpr Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255), kYellow(255, 255, 0, 255),
    kWhite(255, 255, 255, 255), kClear(0, 0, 0, 0);

// "parts.png" (64x32) and its sheet "parts.atlas": "red" 32x16, "blue"
// 16x16, "flag" 32x16 stored turned (green left half, yellow right half),
// and "dot", a white 16x16 trimmed from 32x32 with its centre 8 to the right.
inline void writeParts() {
    writePng("parts.png", 64, 32, [](int x, int y) {
        if (x < 32) return y < 16 ? kRed : (x < 16 ? kBlue : kClear);
        if (x < 48) return y < 16 ? kGreen : kYellow; // turned: the left half comes out on top
        return y >= 16 ? kWhite : kClear;
    });
    auto frame = [](const char* name, const char* rect, bool rotated, const char* offset, const char* source) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
               (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>" + source + "</string></dict>\n";
    };
    std::ofstream("parts.atlas") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                                 << "<key>frames</key><dict>\n"
                                 << frame("red", "{{0,0},{32,16}}", false, "{0,0}", "{32,16}")
                                 << frame("blue", "{{0,16},{16,16}}", false, "{0,0}", "{16,16}")
                                 << frame("flag", "{{32,0},{32,16}}", true, "{0,0}", "{32,16}")
                                 << frame("dot", "{{48,16},{16,16}}", false, "{8,0}", "{32,32}")
                                 << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                                 << "<key>textureFileName</key><string>parts.png</string></dict>\n</dict></plist>\n";
}

// A figure on a 256x256 box: a half-transparent blue body 40x40 at the
// centre, a red arm 50 to its right on a bone that "raise" turns a quarter
// round in a second and whose picture "hide" takes away at half a second, a
// flag up left and the trimmed dot down left.
inline const char* const kFigure = R"({
  "skeleton": {"width": 256, "height": 256},
  "bones": [{"name": "root", "x": 128, "y": 128}, {"name": "arm", "parent": "root", "length": 60}],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "blue", "color": "ffffff80"},
    {"name": "arm", "bone": "arm", "attachment": "red"},
    {"name": "flag", "bone": "root", "attachment": "flag"},
    {"name": "dot", "bone": "root", "attachment": "dot"}
  ],
  "attachments": {
    "body": {"blue": {"width": 40, "height": 40}},
    "arm": {"red": {"x": 50}},
    "flag": {"flag": {"x": -70, "y": 60}},
    "dot": {"dot": {"x": -70, "y": -60}}
  },
  "animations": {
    "raise": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "hide": {"duration": 1, "slots": {"arm": {"attachment": [{"time": 0, "name": "red"}, {"time": 0.5, "name": null}]}}}
  }
})";

inline void writeFigure() {
    writeParts();
    std::ofstream("figure.json") << kFigure;
}

} // namespace engine::testing
