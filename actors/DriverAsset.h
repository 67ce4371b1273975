#pragma once

#include "level/LevelAsset.h"

#include <string>

// The figure that rides on the car; its head carries the driver's body.
class DriverAsset : public LevelAsset {
public:
    // Null, with an error line, when the asset file or one of its parts is missing.
    static DriverAsset* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);
    virtual bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);

    engine::Node* getHead() const { return head_; }
    engine::Node* getBody() const { return body_; }
    engine::Node* getHand() const { return hand_; }

private:
    engine::Node* head_ = nullptr;
    engine::Node* body_ = nullptr;
    engine::Node* hand_ = nullptr;
};
