// The store's trouble told to the player in the window: a damaged file repaired at the load, or a
// save that does not reach the disk, each once, and only while a screen takes input.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "PrivateUserDefault.h"
#include "StoreNotice.h"
#include "engine/platform/KeyValueStore.h"
#include "support/FrontScreenFixture.h"

namespace {

using Lines = std::vector<std::string>;

class StoreNoticeTest : public test_support::FrontScreenFixture {
protected:
    void SetUp() override {
        FrontScreenFixture::SetUp();
        openTitle();
        trace_.clear();
    }
    Lines notices() const { return trace_.withPrefix("overlay show notice "); }
    StoreNotice notice_;
};

TEST_F(StoreNoticeTest, AStoreWithoutTroubleTellsNothing) {
    PrivateUserDefault::setPlayCount(3);
    notice_.check();
    EXPECT_EQ(notices(), Lines{});
}

TEST_F(StoreNoticeTest, ADamagedStoreIsToldOnceWithTheNameOfTheCopyKeptAside) {
    std::ofstream(store_.path()) << "this is not a store\n";
    store_.reload();
    ASSERT_FALSE(engine::KeyValueStore::getInstance()->repairedCopy().empty());
    const std::string copy =
        std::filesystem::path(engine::KeyValueStore::getInstance()->repairedCopy()).filename();
    notice_.check();
    notice_.check();
    EXPECT_EQ(notices(), Lines{"overlay show notice \"Saved progress was damaged\" \"What could be read "
                               "is kept.\" \"The damaged file is kept as\" \"" + copy + "\""});
    std::filesystem::remove(engine::KeyValueStore::getInstance()->repairedCopy());
}

TEST_F(StoreNoticeTest, ASaveThatFailsIsToldOnceWhenTheScreenTakesInput) {
    // A file where the store's folder should be: no save can reach it, even as root.
    const std::string notAFolder = store_.path() + "-file";
    std::ofstream(notAFolder) << "";
    engine::KeyValueStore::getInstance()->setFilePath(notAFolder + "/store.txt");
    PrivateUserDefault::setPlayCount(1);
    ASSERT_FALSE(engine::KeyValueStore::getInstance()->writeError().empty());
    // During a fade the screen takes no input: the notice would go with the outgoing scene.
    events()->setEnabled(false);
    notice_.check();
    EXPECT_EQ(notices(), Lines{});
    events()->setEnabled(true);
    notice_.check();
    PrivateUserDefault::setPlayCount(2);
    notice_.check();
    EXPECT_EQ(notices(), Lines{"overlay show notice \"Progress cannot be saved\" \"Saving to the disk "
                               "failed:\" \"what you play is kept only\" \"until you close the game.\""});
    store_.reload();
    std::filesystem::remove(notAFolder);
}

}  // namespace
