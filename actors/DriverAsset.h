#pragma once

#include "engine/nodes/Node.h"

#include <string>

// The driver figure that rides on the car, built under its parent node.
class DriverAsset : public engine::Node {
public:
    // Null when the figure cannot be built (an unnamed asset).
    static DriverAsset* createWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);
    virtual bool initWithName(const std::string& name, const std::string& assetFile, engine::Node* parent);

    const std::string& getAssetFile() const { return assetFile_; }

private:
    std::string assetFile_;
};
