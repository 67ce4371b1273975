#pragma once

#include "tests/app/flow/FlowTest.h"

#include "engine/director/GLView.h"
#include "engine/menus/MenuItem.h"
#include "engine/nodes/Scene.h"

#include <string>
#include <vector>

// A fresh install on the content pack with the real game manager, the
// stand-in Java side and a running scene that the overlay under test joins.
class OverlayTest : public FlowTest {
public:
    void SetUp() override {
        FlowTest::SetUp();
        // The game's design area on this 1280x720 screen.
        engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            960, 640, engine::ResolutionPolicy::SHOW_ALL_EXTENDED);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        runFrames(1);
    }

    // The first menu item with the tag below root, depth first.
    static engine::MenuItem* itemWithTag(engine::Node* root, int tag) {
        for (engine::Node* child : root->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            if (item != nullptr && item->getTag() == tag) return item;
            if (engine::MenuItem* found = itemWithTag(child, tag)) return found;
        }
        return nullptr;
    }

protected:
    // A tap as the menu delivers it: only an enabled item acts.
    static void tap(engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        item->activate();
    }

    // The analytics events of a category sent since the last take, as
    // "action/label/value".
    std::vector<std::string> takeEvents(const std::string& category) {
        std::vector<std::string> events;
        const std::string prefix = "sendEvent(" + category + ", ";
        for (const std::string& call : java.takeCalls()) {
            if (call.rfind(prefix, 0) != 0) continue;
            std::string rest = call.substr(prefix.size(), call.size() - prefix.size() - 1);
            for (std::size_t comma; (comma = rest.find(", ")) != std::string::npos;) rest.replace(comma, 2, "/");
            events.push_back(rest);
        }
        return events;
    }

    // How often a sound file started since the case began.
    std::size_t timesPlayed(const std::string& file) const {
        return traced({"\"sound\"", "\"op\":\"play\"", file}).size();
    }

    // Seconds of frames at the fixed step.
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds / kFrame + 0.5f)); }

    engine::Scene* scene = nullptr;
};
