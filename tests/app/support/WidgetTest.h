#pragma once

#include "tests/engine/render/GLTestFixture.h"

#include "engine/files/FileUtils.h"
#include "engine/sprites/Sprite.h"

#include <filesystem>
#include <string>

// A one-colour image in the case's folder, by full path: the resource root
// is the content pack.
inline std::string solidImage(const std::string& name, int width, int height, const engine::Color4B& colour) {
    return engine::testing::writeSolidPng(std::filesystem::absolute(name).string(), width, height, colour);
}

// The generated content pack's full-size images.
inline void useContentPack() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(GAME_CONTENT_DIR);
    files->setSearchPaths({"hd"});
}

// Widgets drawn into the shared headless context.
class WidgetTest : public engine::testing::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        useContentPack();
    }
};

// Widgets that need no drawing.
class HeadlessWidgetTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        useContentPack();
    }
};
