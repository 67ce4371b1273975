#pragma once

#include "tests/actors/enemies/EnemyFixture.h"

#include "tests/engine/render/GLTestFixture.h"

namespace actors::testing {

// The content pack drawn headless into the square test frame, its design
// size the frame's, sounds on scripted lengths.
class ContentDrawingFixture : public engine::testing::GLTestFixture {
protected:
    void SetUp() override {
        GLTestFixture::SetUp();
        if (IsSkipped()) return;
        makeView(kSize, kSize, engine::Size(kSize, kSize));
        openContentPack();
    }
    void TearDown() override {
        SoundManager::destroyInstance();
        engine::AudioEngine::end();
        GLTestFixture::TearDown();
    }
};

} // namespace actors::testing
