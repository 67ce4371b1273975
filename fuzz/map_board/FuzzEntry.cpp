// Any file in place of the map's stage-point files: both level boards built
// over it on the content pack. Nothing crashes and every level button the
// boards show stands at a finite place.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzContent.h"
#include "fuzz/FuzzFiles.h"

#include "screens/MapMenu.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/menus/Menu.h"
#include "engine/sprites/Sprite.h"
#include "engine/storage/UserDefault.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void checkButtons(const engine::Node* board) {
    for (const engine::Node* picture : board->getChildren()) {
        for (const engine::Node* child : picture->getChildren()) {
            if (!dynamic_cast<const engine::Menu*>(child)) continue;
            for (const engine::Node* button : child->getChildren()) {
                const engine::Vec2& at = button->getPosition();
                FUZZ_CHECK(std::isfinite(at.x) && std::isfinite(at.y));
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    for (const char* file : {"Files/slideMap1Points.plist", "Files/slideMap2Points.plist"}) {
        fuzz::writeInput(file, data, size);
    }
    fuzz::freshEngineOnContent();
    {
        engine::AutoreleasePool pool;
        engine::RefPtr<MapMenu> map(MapMenu::create(false));
        FUZZ_CHECK(map != nullptr);
        for (int board : {1, 2}) {
            map->addBoard(board);
            checkButtons(map->getBoard());
        }
        engine::Director::reset();
    }
    engine::AutoreleasePool::current().drain();
    engine::AudioEngine::end();
    engine::UserDefault::destroyInstance();
    return 0;
}
