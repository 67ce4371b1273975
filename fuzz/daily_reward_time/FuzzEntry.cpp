// Any answer of the time service, taken as the answer to the daily reward's
// request, once reported a success and once a failure: a time kept is
// positive, fits the 32 bits the store holds, never lies before the last
// reward, and a reward taken at it reads back from the store.

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFiles.h"

#include "screens/DailyRewardManager.h"

#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

// A day and a bit before the seeds' answers, so a sound answer is due.
constexpr int kLastReward = 1797900000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::freshStoreInProcessFolder();
    engine::UserDefault::getInstance()->setIntegerForKey(DailyRewardManager::kLastRewardKey, kLastReward);

    for (bool success : {false, true}) {
        fuzz::writeInput(DailyRewardManager::kServerTimeFile, data, size);
        DailyRewardManager::destroyInstance();
        DailyRewardManager* manager = DailyRewardManager::getInstance();
        manager->requestCompleteBlock(nullptr, success, success ? 200 : 500);
        const int64_t kept = manager->getServerTime();
        if (!success) FUZZ_CHECK(kept == 0);
        FUZZ_CHECK(kept == 0 || (kept >= kLastReward && kept <= std::numeric_limits<uint32_t>::max()));
        if (kept > 0) {
            manager->saveRewardTime();
            engine::UserDefault::destroyInstance();
            const int stored = engine::UserDefault::getInstance()->getIntegerForKey(DailyRewardManager::kLastRewardKey, 0);
            FUZZ_CHECK(static_cast<uint32_t>(stored) == static_cast<uint32_t>(kept));
        }
    }
    DailyRewardManager::destroyInstance();
    engine::UserDefault::destroyInstance();
    return 0;
}
