#include "overlays/UpgradeInfoLayer.h"

UpgradeInfoLayer* UpgradeInfoLayer::create() { return engine::createWith(&UpgradeInfoLayer::init); }

UpgradeInfoLayer::~UpgradeInfoLayer() = default;

bool UpgradeInfoLayer::init() { return engine::Layer::init(); }

void UpgradeInfoLayer::showWithAnimation() {}
