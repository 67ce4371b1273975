#include "actors/VehicleAsset.h"

#include "actors/ActorParts.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TransformActions.h"
#include "engine/base/Log.h"
#include "engine/base/Trace.h"
#include "engine/director/Director.h"
#include "engine/effects/ParticleSystemQuad.h"
#include "engine/sprites/Sprite.h"

namespace {

struct RiderLook {
    const char* frame;
    engine::Vec2 upright;
    engine::Vec2 elephant;
};

// By DriverType: the propeller car and the chicken seat the rider upright,
// the elephant on its neck.
const RiderLook kRiderLooks[kDriverTypeCount] = {
    {"Staff-Sergeant-Man-01", engine::Vec2(0.248f, 0.09f), engine::Vec2(0.661f, 0.422f)},
    {"Aviator-Man-01", engine::Vec2(0.23f, 0.086f), engine::Vec2(0.658f, 0.528f)},
    {"Red Man-01", engine::Vec2(0.291f, 0.134f), engine::Vec2(0.789f, 0.507f)},
    {"Biker-Man-01", engine::Vec2(0.235f, 0.121f), engine::Vec2(0.804f, 0.5f)},
    {"Skipper-Man-01", engine::Vec2(0.274f, 0.102f), engine::Vec2(0.787f, 0.468f)},
    {"Muslim-01", engine::Vec2(0.288f, 0.093f), engine::Vec2(0.785f, 0.513f)},
    {"Orvik-01", engine::Vec2(0.384f, 0.108f), engine::Vec2(0.84f, 0.421f)},
};

constexpr float kPartFadeTime = 0.2f;
constexpr float kRingScale = 3.5f;

// A ring grows to 3.5 while it fades to its peak, then shrinks away and hides.
engine::Action* ringAction(engine::Node* ring, float growTime, uint8_t peakOpacity) {
    return engine::Sequence::create({
        engine::Spawn::create({engine::FadeTo::create(growTime, peakOpacity), engine::ScaleTo::create(growTime, kRingScale)}),
        engine::Spawn::create({engine::FadeTo::create(0.1f, 0), engine::ScaleTo::create(0.1f, 0.0f)}),
        engine::CallFunc::create([ring] { ring->setVisible(false); }),
    });
}

} // namespace

VehicleAsset::~VehicleAsset() = default;

void VehicleAsset::dressRider(engine::Node* rider, const DriverType& driver, RiderSeat seat) {
    if (driver < 0 || driver >= kDriverTypeCount) return;
    const RiderLook& look = kRiderLooks[driver];
    if (auto* sprite = dynamic_cast<engine::Sprite*>(rider)) sprite->setSpriteFrame(look.frame);
    rider->setAnchorPoint(seat == RiderSeat::Elephant ? look.elephant : look.upright);
}

bool VehicleAsset::initVehicle(const std::string& name, const std::string& assetFile, engine::Node* parent) {
    if (!initActorAsset(*this, name, assetFile, parent)) return false;
    const engine::Director* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    origin_ = director->getAppendedOrigin();
    return true;
}

bool VehicleAsset::findRingsAndBubbles(const std::string& assetFile) {
    engine::Node* bubbles1 = nullptr;
    engine::Node* bubbles2 = nullptr;
    if (!requireParts(this, assetFile,
                      {{"BubbleCircle1", &ring1_},
                       {"BubbleCircle2", &ring2_},
                       {"bubbles1", &bubbles1},
                       {"bubbles2", &bubbles2}},
                      PartLookup::DirectChild))
        return false;
    bubbles1_ = dynamic_cast<LevelSprite*>(bubbles1);
    bubbles2_ = dynamic_cast<LevelSprite*>(bubbles2);
    if (!bubbles1_ || !bubbles2_) {
        engine::log("ERROR: asset %s has bubbles that are no sprites", assetFile.c_str());
        return false;
    }
    ring1Action_ = ringAction(ring1_, 0.2f, 255);
    ring2Action_ = ringAction(ring2_, 0.3f, 127);
    return true;
}

engine::ParticleSystem* VehicleAsset::addParticles(const std::string& file, const engine::Node* marker,
                                                   bool grouped) {
    engine::ParticleSystem* particles = engine::ParticleSystemQuad::create(file);
    if (!particles) {
        engine::log("ERROR: vehicle %s cannot read its particles %s", getName().c_str(), file.c_str());
        return nullptr;
    }
    particles->setPosition(marker->getPosition());
    if (grouped) particles->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    particles->stopSystem();
    addChild(particles, marker->getLocalZOrder() + 1);
    return particles;
}

void VehicleAsset::playRings() {
    for (auto [ring, action] : {std::pair(ring1_, ring1Action_.get()), std::pair(ring2_, ring2Action_.get())}) {
        ring->stopAction(action);
        ring->setVisible(true);
        ring->setOpacity(0);
        ring->setScale(0.0f, 0.0f);
        ring->runAction(action);
    }
}

void VehicleAsset::playBubbles() {
    for (auto [bubbles, delay, animation] : {std::tuple(bubbles1_, 0.1f, "PropelerCarBubblesAnim1"),
                                             std::tuple(bubbles2_, 0.2f, "PropelerCarBubblesAnim2")}) {
        bubbles->runAction(engine::Sequence::create({
            engine::DelayTime::create(delay),
            engine::CallFunc::create([bubbles = bubbles, animation = animation] {
                bubbles->setVisible(true);
                playPartAnimation(bubbles, animation);
            }),
        }));
    }
}

void VehicleAsset::fadeInParts(const std::vector<std::pair<engine::Node*, float>>& parts, std::function<void()> done) {
    fadingParts_.clear();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& [part, delay] = parts[i];
        std::vector<engine::FiniteTimeAction*> steps = {engine::DelayTime::create(delay),
                                                        engine::FadeTo::create(kPartFadeTime, 255)};
        if (i + 1 == parts.size() && done) steps.push_back(engine::CallFunc::create(done));
        part->runAction(engine::Sequence::create(steps));
        fadingParts_.push_back(part);
    }
}

void VehicleAsset::startBackTransformationAnim() {
    engine::trace::Event("vehicle.back").field("name", getName());
    playRings();
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kBackTransformationTime),
        engine::CallFunc::create([this] { setActive(false); }),
    }));
}

void VehicleAsset::park() {
    // A back-transformation may park the vehicle before its appearance has
    // ended: the rest of the fades must not start a parked vehicle's flight.
    for (engine::Node* part : fadingParts_) part->stopAllActions();
    fadingParts_.clear();
    for (engine::Node* node : {ring1_, ring2_, static_cast<engine::Node*>(bubbles1_),
                               static_cast<engine::Node*>(bubbles2_)}) {
        node->stopAllActions();
        node->setVisible(false);
    }
    unscheduleUpdate();
    setPosition(engine::Vec2(kParkingCoordinate, kParkingCoordinate));
}
