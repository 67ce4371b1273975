// Any file in place of the boat upgrade ladders and the car records: every
// kind's ladder of every car walked over each place the store may hold (one
// before and one past each end included), with the next step, its price and
// the gain its card shows; every attribute gauge of every record. Nothing
// crashes, nothing overflows and every gauge is finite.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"

#include "shop/BoatUpgradeData.h"
#include "shop/CarItemsData.h"
#include "shop/ItemData.h"

#include "engine/files/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

constexpr const char* kCarKeys[] = {"Yellow", "Green", "Carroty"};
// Ladders are short; past these the walk would only repeat itself.
constexpr int kMostVariants = 8;
constexpr int kMostSegments = 12;

void walkLadder(UpgradeBoatMenuItemType kind, const engine::ValueVector& variants) {
    const int variantCount = std::min(static_cast<int>(variants.size()), kMostVariants);
    for (int variant = -1; variant <= variantCount; ++variant) {
        const int segmentCount = std::min(segmentCountOf(variants, variant), kMostSegments);
        for (int segment = -1; segment <= segmentCount; ++segment) {
            (void)firstShownVariant(variants, variant, segment);
            (void)upgradeValueAt(variants, variant, segment);
            if (auto step = nextUpgradeStep(variants, variant, segment)) {
                (void)upgradeGainText(kind, variants, variant, segment, *step);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool searched = [] {
        engine::FileUtils::getInstance()->addSearchPath(fuzz::processFolder(), true);
        return true;
    }();
    (void)searched;
    fuzz::writeInput("Files/BoatItems.plist", data, size);

    for (int kind = 0; kind < kUpgradeKindCount; ++kind) {
        const engine::ValueMap boatItem = readBoatItem(static_cast<UpgradeBoatMenuItemType>(kind));
        for (const char* car : kCarKeys) walkLadder(static_cast<UpgradeBoatMenuItemType>(kind), variantsForCar(boatItem, car));
    }

    // The same records read as cars: their attribute records.
    const engine::Value file(engine::FileUtils::getInstance()->getValueVectorFromFile("Files/BoatItems.plist"));
    for (const engine::Value& record : file.asValueVector()) {
        for (const char* attribute : kCarAttributeKeys) {
            const AttributeGauge gauge = attributeGaugeOf(itemAt(record, attribute));
            FUZZ_CHECK(std::isfinite(gauge.ceiling) && std::isfinite(gauge.value));
        }
    }
    return 0;
}
