#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include "engine/events/EventCustom.h"
#include "engine/render/GLProgramState.h"

#include <string>

// The grey-scale program that an EffectSprite draws through, built from the
// packaged "shaders/example_greyScale.fsh". It rebuilds itself whenever the
// GL context is made anew.
class EffectGreyScale : public engine::Ref {
public:
    static constexpr const char* kFragmentFile = "shaders/example_greyScale.fsh";

    // Null when the program cannot be built (no shader file, no GL).
    static EffectGreyScale* create();
    virtual bool init();
    EffectGreyScale();
    ~EffectGreyScale() override;

    engine::GLProgramState* getGLProgramState() const { return programState_.get(); }

private:
    void rebuildProgram();

    engine::RefPtr<engine::GLProgramState> programState_;
    std::string fragmentSource_;
    // Kept alive here too: the dispatcher it joined may go first (tests reset it).
    engine::RefPtr<engine::EventListenerCustom> rendererRecreatedListener_;
};
