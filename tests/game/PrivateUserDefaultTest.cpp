/*
 * Checks the names under which settings are stored, their defaults, and that they outlast a reload
 * of the store file. Values are written through the accessors and read back from the raw store by
 * full key, or the other way round, so a wrong key cannot hide behind a matching getter and
 * setter. Tests that touch the store open a scoped file first, which keeps their values apart.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PrivateUserDefault.h"
#include "engine/platform/KeyValueStore.h"
#include "support/GameTestEnvironment.h"

namespace {

using test_support::ScopedStoreFile;
using test_support::TraceRecorder;

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

TEST(PrivateUserDefaultTest, KeyNamesCarryThePrefixAndTheIndex) {
    EXPECT_EQ(PrivateUserDefault::getKeyName("playCount"), "Strokelander_playCount");
    EXPECT_EQ(PrivateUserDefault::getKeyName("BestScore_Point_%d", 2),
              "Strokelander_BestScore_Point_2");
    EXPECT_EQ(PrivateUserDefault::getKeyName("BestScore_Premium_Point_%d", 13),
              "Strokelander_BestScore_Premium_Point_13");
    // A pattern with another conversion is taken literally, never used as a printf format.
    EXPECT_EQ(PrivateUserDefault::getKeyName("odd_%s_%d", 1), "Strokelander_odd_%s_1");
}

// Pairs a getter and a setter with the full key both must use, so that one loop can check them
// all.
struct NamedAccessor {
    const char* storedKey;
    std::function<int()> get;
    std::function<void(int)> set;
};

TEST(PrivateUserDefaultTest, EveryAccessorUsesItsExactKeyAndDefaultsToZero) {
    const NamedAccessor accessors[] = {
        {"Strokelander_playCount", [] { return PrivateUserDefault::getPlayCount(); },
         [](int v) { PrivateUserDefault::setPlayCount(v); }},
        {"Strokelander_LastViewDateMoreApps",
         [] { return PrivateUserDefault::getLastViewDateMoreApps(); },
         [](int v) { PrivateUserDefault::setLastViewDateMoreApps(v); }},
    };
    for (const NamedAccessor& accessor : accessors) {
        SCOPED_TRACE(accessor.storedKey);
        // Made anew for each accessor, so the default is read from a store without earlier values.
        ScopedStoreFile file;
        TraceRecorder trace;
        EXPECT_EQ(accessor.get(), 0);
        accessor.set(1378684800);
        // The fallback of -1 differs from the accessor's own default of 0, so a value stored under
        // another key shows up as -1.
        EXPECT_EQ(store()->getIntegerForKey(accessor.storedKey, -1), 1378684800);
        EXPECT_EQ(accessor.get(), 1378684800);
        // The recorder was already running during the reads, so a single line means that one set
        // makes one write and that reading writes nothing.
        EXPECT_EQ(trace.withPrefix("store "),
                  std::vector<std::string>{std::string("store ") + accessor.storedKey +
                                           " 1378684800"});
    }
}

TEST(PrivateUserDefaultTest, BestScoresOfBothModesAreSixDistinctKeys) {
    ScopedStoreFile file;
    // Indexes run from 1 to 3 and become part of the key, giving three keys per mode.
    for (int index = 1; index <= 3; ++index) {
        EXPECT_EQ(PrivateUserDefault::getNormalBestScore(index), 0);
        EXPECT_EQ(PrivateUserDefault::getPremiumBestScore(index), 0);
    }
    // With the arguments swapped, this would store 3 under index 30 and the next check would read
    // -1.
    PrivateUserDefault::setNormalBestScore(3, 30);   // index first, score second
    EXPECT_EQ(store()->getIntegerForKey("Strokelander_BestScore_Point_3", -1), 30);
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(1), 0);
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(2), 0);

    PrivateUserDefault::setNormalBestScore(1, 10);
    PrivateUserDefault::setNormalBestScore(2, 20);
    // Index 2 now holds 20 in one mode and 200 in the other, so a key shared by the modes would
    // show.
    PrivateUserDefault::setPremiumBestScore(2, 200);
    EXPECT_EQ(store()->getIntegerForKey("Strokelander_BestScore_Premium_Point_2", -1), 200);
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(1), 10);
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(2), 20);
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(3), 30);
    EXPECT_EQ(PrivateUserDefault::getPremiumBestScore(1), 0);
    EXPECT_EQ(PrivateUserDefault::getPremiumBestScore(2), 200);
    EXPECT_EQ(PrivateUserDefault::getPremiumBestScore(3), 0);
}

TEST(PrivateUserDefaultTest, UnlockCountIsPlainWithDefaultOne) {
    ScopedStoreFile file;
    EXPECT_EQ(PrivateUserDefault::getValue("Stage_number_unlock", 1), 1);
    // Written raw, so the getter finds 21 only if it uses the name exactly as given.
    store()->setIntegerForKey("Stage_number_unlock", 21);
    EXPECT_EQ(PrivateUserDefault::getValue("Stage_number_unlock", 1), 21);
    EXPECT_FALSE(store()->hasKey("Strokelander_Stage_number_unlock"));

    PrivateUserDefault::setValue("Stage_number_unlock", 22);   // no prefix added either way
    EXPECT_EQ(store()->getIntegerForKey("Stage_number_unlock", 0), 22);
    EXPECT_FALSE(store()->hasKey("Strokelander_Stage_number_unlock"));
}

TEST(PrivateUserDefaultTest, SavedValuesSurviveANewRun) {
    ScopedStoreFile file;
    PrivateUserDefault::setPlayCount(5);
    PrivateUserDefault::setNormalBestScore(1, 42);
    // Written without a flush, as the board and the sound manager do.
    store()->setIntegerForKey("Stage_number_unlock", 43);
    store()->setBoolForKey("sound_state", true);

    // Values read from here on come from the file, so the writes made without a flush must have
    // reached it too.
    file.reload();
    EXPECT_EQ(PrivateUserDefault::getPlayCount(), 5);
    EXPECT_EQ(PrivateUserDefault::getNormalBestScore(1), 42);
    EXPECT_EQ(PrivateUserDefault::getValue("Stage_number_unlock", 1), 43);
    EXPECT_TRUE(store()->getBoolForKey("sound_state", false));
    // This key was never written, so the fallback comes back; the true value above belongs to its
    // own key alone.
    EXPECT_FALSE(store()->getBoolForKey("music_state", false));
}

}  // namespace
