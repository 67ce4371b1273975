/*
 * Turns the command line into a HostOptions in one pass from left to right, and holds the help
 * text that describes it. Each argument is matched first as a plain flag, then as an option that
 * takes the next argument as its value; that value is checked and stored by the branch of its
 * name. The first bad argument ends the pass with a reason in the error text, leaving in the
 * options whatever was read before it. Rules that join two options are checked after the pass,
 * when all of them are known.
 */
#include "host/HostOptions.h"

#include "host/ParseNumber.h"

#include <cstdint>
#include <string_view>

namespace host {

namespace {

// Far more than any phone or tablet screen; a larger one would cost
// gigabytes of frame buffers for nothing.
constexpr int64_t kLargestScreenPixels = int64_t{4096} * 4096;
// The end of the year 9999: clocks beyond it have no use and overflow the
// game's millisecond arithmetic.
constexpr double kLatestClockStart = 253402300799.0;

// Splits at the first 'x': "1280x720" gives 1280 and 720. Both sides must be numbers above zero;
// the limit on the area is left to the caller, which has its own message for it.
bool parseSize(std::string_view text, int& width, int& height) {
    std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width > 0 &&
           height > 0;
}

} // namespace

bool parseHostOptions(int argc, const char* const argv[], HostOptions& options, std::string& error) {
    // Starts at 1 because argv[0] is the program's name. An option given twice keeps its last
    // value, except --screenshot, --nodes and --serve, which add to their lists.
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            // Help does not end the pass: a bad argument after it still makes the parse fail.
            options.help = true;
            continue;
        }
        if (option == "--headless" || option == "--physics-shapes" || option == "--load-times" ||
            option == "--debug-log") {
            // The last arm stands for --debug-log without testing for it, so a flag added to the
            // condition above needs its own arm here, or it would set debugLog.
            bool& flag = option == "--headless"         ? options.headless
                         : option == "--physics-shapes" ? options.physicsShapes
                         : option == "--load-times"     ? options.loadTimes
                                                        : options.debugLog;
            flag = true;
            continue;
        }
        // These names must match the branches below: one listed here without a branch would end in
        // the last else and be stored as the trace file.
        bool takesValue = option == "--size" || option == "--resources" || option == "--writable" ||
                          option == "--frames" || option == "--delta" || option == "--input" ||
                          option == "--trace" || option == "--screenshot" || option == "--clock" || option == "--seed" ||
                          option == "--level" || option == "--nodes" || option == "--store" || option == "--play" ||
                          option == "--serve" || option == "--frame-stats";
        if (!takesValue) {
            error = "unknown option " + std::string(option);
            return false;
        }
        // The next argument is taken as the value whatever it looks like, so "--trace --headless"
        // names a trace file "--headless" and leaves the flag unset.
        if (i + 1 >= argc) {
            error = std::string(option) + " needs a value";
            return false;
        }
        std::string_view value = argv[++i];
        bool ok = true;
        std::string limit;
        if (option == "--size") {
            ok = parseSize(value, options.width, options.height);
            // Widened to 64 bits before multiplying, since 100000x100000 is 10000000000 and does
            // not fit an int. The limit is on the area, not the sides: 8192x2048 equals it and is
            // accepted.
            if (ok && int64_t{options.width} * options.height > kLargestScreenPixels) {
                ok = false;
                limit = " (larger than the area of 4096x4096)";
            }
        } else if (option == "--frames") {
            ok = parseNumber(value, options.frames) && options.frames >= 0;
        } else if (option == "--delta") {
            // The comparison is false for NaN as well as for zero and negative times, so none of
            // them becomes the frame time.
            ok = parseNumber(value, options.delta) && options.delta > 0.0f;
        } else if (option == "--clock") {
            // Read into a local first, so that the optional stays unset unless the value is good;
            // unset means the system's clock.
            double start = 0.0;
            ok = parseNumber(value, start) && start >= 0.0 && start <= kLatestClockStart;
            if (ok) options.clockStart = start;
            if (!ok) limit = " (seconds from 0 to 253402300799, the end of the year 9999)";
        } else if (option == "--seed") {
            long seed = 0;
            ok = parseNumber(value, seed) && seed >= 0;
            if (ok) options.seed = seed;
        } else if (option == "--screenshot") {
            // The first colon ends the frame number, so the path may hold further colons:
            // "10:out:a.png" is frame 10 saved to "out:a.png". A missing colon or an empty path is
            // refused.
            std::size_t colon = value.find(':');
            int64_t frame = 0;
            ok = colon != std::string_view::npos && colon + 1 < value.size() &&
                 parseNumber(value.substr(0, colon), frame) && frame >= 0;
            if (ok) options.screenshots.emplace_back(frame, std::string(value.substr(colon + 1)));
        } else if (option == "--play") {
            int level = 0;
            ok = parseNumber(value, level) && level >= 0;
            if (ok) options.playLevel = level;
        } else if (option == "--serve") {
            // The file follows the last "=", so a URL may carry a query.
            std::size_t equals = value.rfind('=');
            // Both sides must be non-empty. "time?zone=1=reply.json" splits into the URL
            // "time?zone=1" and the file "reply.json", which also means that a file name cannot
            // hold an "=".
            ok = equals != std::string_view::npos && equals > 0 && equals + 1 < value.size();
            if (ok) options.served.emplace_back(std::string(value.substr(0, equals)), std::string(value.substr(equals + 1)));
        } else if (option == "--nodes") {
            int64_t frame = 0;
            ok = parseNumber(value, frame) && frame >= 0;
            // Frames are kept in the order given, neither sorted nor rid of duplicates.
            if (ok) options.nodeFrames.push_back(frame);
        } else if (value.empty()) {
            // The branches above check their own values; the ones below take any text as it is, so
            // this test stands before them to refuse an empty one, such as --trace "".
            ok = false;
        } else if (option == "--resources") {
            options.resourceRoot = value;
        } else if (option == "--writable") {
            options.writableDir = value;
        } else if (option == "--input") {
            options.inputScript = value;
        } else if (option == "--level") {
            options.levelFile = value;
        } else if (option == "--store") {
            options.storeFile = value;
        } else if (option == "--frame-stats") {
            options.frameStatsFile = value;
        } else {
            // Only --trace is left here, as every other name in takesValue has a branch above.
            options.traceFile = value;
        }
        if (!ok) {
            error = "bad value for " + std::string(option) + ": " + std::string(value) + limit;
            return false;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (options.physicsShapes && options.levelFile.empty()) {
        error = "--physics-shapes needs --level";
        return false;
    }
    return true;
}

// The defaults quoted here (1280x720, 600 frames, 1/60) are plain text that repeats the initial
// values in HostOptions; a change there has to be made here too.
std::string hostUsage() {
    return "usage: host [options]\n"
           "  --size WxH        screen size in pixels (default 1280x720; at most the area\n"
           "                    of 4096x4096)\n"
           "  --resources DIR   resource root (default: the current folder)\n"
           "  --writable DIR    writable directory, created if missing\n"
           "  --frames N        frames to run (default 600)\n"
           "  --delta S         fixed frame time in seconds (default 1/60)\n"
           "  --input FILE      input script: lines 'FRAME touch began|moved|ended|cancelled ID X Y',\n"
           "                    'FRAME key back', 'FRAME scroll DX DY X Y', 'FRAME background',\n"
           "                    'FRAME foreground' (pixels, top-left origin; # starts a comment);\n"
           "                    FRAME may be SCENE+N (N frames after each start of a scene of\n"
           "                    that trace name) or SCENE+N/P (then every P frames while it runs)\n"
           "  --trace FILE      write the run's events as JSON lines\n"
           "  --frame-stats FILE  write once a second of frames the scene, resident memory (KB)\n"
           "                    and mean frame cost (ms) as JSON lines; these differ run to run\n"
           "  --screenshot F:P  save frame F (from 0) as the PNG file P once drawn; repeatable\n"
           "  --clock SECONDS   wall clock starting at SECONDS since the epoch and moving\n"
           "                    with the frames, for reproducible runs (default: the system's)\n"
           "  --seed N          seed of the game's draws at start (default 0, as the game's own)\n"
           "  --level FILE      show the level file (.lvplist) or asset file (.lvasset) in a\n"
           "                    plain level scene in place of the game; images are found as\n"
           "                    the game finds them (the resource root's hd/ folder); an\n"
           "                    asset's bare name is looked for in the resources' Levels/\n"
           "  --store FILE      put the keys of the property list FILE (ints, floats, texts)\n"
           "                    into the game's key-value store before it starts\n"
           "  --play N          open the run of level index N in place of the first screen\n"
           "  --serve URL=FILE  the download service answers URL with FILE's content (the time\n"
           "                    service of the daily reward, the configuration); repeatable;\n"
           "                    without it every download fails, as with no Java side\n"
           "  --nodes F         trace every level node of the running scene after frame F;\n"
           "                    repeatable\n"
           "  --physics-shapes  draw the level's physics shapes over its nodes (with --level)\n"
           "  --load-times      give each traced level load its milliseconds (\"ms\"); off by\n"
           "                    default, so that runs with the same inputs trace the same\n"
           "  --headless        no GL context at all\n"
           "  --debug-log       also show the platform log's debug lines (the Java bridge's\n"
           "                    calls, which find no Java side here)\n"
           "  --help            this text\n";
}

} // namespace host
