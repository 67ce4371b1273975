/*
 * Copies four settings out of the map, which is not needed afterwards.
 */
#include "platform/AppRateus.h"

#include "platform/ConfigValues.h"

AppRateus* AppRateus::createWithValueMap(const engine::ValueMap& rateUs) {
    return engine::createWith(&AppRateus::initWithValueMap, rateUs);
}

bool AppRateus::initWithValueMap(const engine::ValueMap& rateUs) {
    // An absent key yields the Null value instead of an error, so this set-up has no failing path.
    changeCountOnBecameActive_ = configValue(rateUs, "ChangeCountOnBecameActive").asBool();
    count_ = configValue(rateUs, "Count").asInt();
    noCount_ = configValue(rateUs, "NoCount").asInt();
    laterCount_ = configValue(rateUs, "LaterCount").asInt();
    return true;
}
