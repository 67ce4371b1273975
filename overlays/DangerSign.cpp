#include "overlays/DangerSign.h"

DangerSign* DangerSign::create() { return engine::createWith(&DangerSign::init); }

DangerSign::~DangerSign() = default;

bool DangerSign::init() {
    if (!engine::Node::init()) return false;
    setVisible(false);
    return true;
}

void DangerSign::setState(DangerSignState state) { state_ = state; }

void DangerSign::update(float) {}
