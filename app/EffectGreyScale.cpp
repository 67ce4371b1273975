/*
 * Builds a program from the engine's vertex shader and the packaged fragment source, and hands it
 * out wrapped in a program state. The constructor subscribes to the renderer-recreated event and
 * the destructor unsubscribes. In between, each such event builds the program again from the
 * source text that init() kept, so no file is read at that moment.
 */
#include "app/EffectGreyScale.h"

#include "engine/director/Director.h"
#include "engine/events/EngineEvents.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Shaders.h"

namespace {
// Before every other listener, so that nothing draws with the lost program.
constexpr int kRebuildPriority = -1;
} // namespace

EffectGreyScale* EffectGreyScale::create() { return engine::createWith(&EffectGreyScale::init); }

EffectGreyScale::EffectGreyScale() {
    rendererRecreatedListener_ = engine::EventListenerCustom::create(
        engine::EVENT_RENDERER_RECREATED, [this](engine::EventCustom*) { rebuildProgram(); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        rendererRecreatedListener_, kRebuildPriority);
}

EffectGreyScale::~EffectGreyScale() {
    // The callback captures this, so the listener must leave the dispatcher before the object is
    // gone.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(rendererRecreatedListener_);
}

bool EffectGreyScale::init() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    fragmentSource_ = files->getStringFromFile(kFragmentFile);
    if (fragmentSource_.empty()) return false;
    engine::GLProgram* program = engine::GLProgram::createWithByteArrays(
        engine::SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT, fragmentSource_.c_str());
    programState_ = engine::GLProgramState::create(program);
    return programState_ != nullptr;
}

void EffectGreyScale::rebuildProgram() {
    // The listener is registered from the constructor on, so the event can arrive before init()
    // has made a state.
    if (!programState_) return;
    engine::GLProgram* program = programState_->getGLProgram();
    // The same GLProgram object is emptied and filled again, so the program state keeps pointing
    // at the right one.
    program->reset();
    if (program->initWithByteArrays(engine::SHADER_POSITION_TEXTURE_COLOR_NO_MVP_VERT, fragmentSource_.c_str())) {
        program->updateUniforms();
    }
}
