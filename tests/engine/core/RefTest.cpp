#include <gtest/gtest.h>

#include "engine/core/Ref.h"

namespace {

class Counted : public engine::Ref {
public:
    explicit Counted(int* destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++*destroyed_; }

private:
    int* destroyed_;
};

TEST(AutoreleasePoolTest, DrainReleasesPooledObjectsUnlessSomeoneKeptThem) {
    int destroyed = 0;
    auto* dropped = new Counted(&destroyed);
    auto* kept = new Counted(&destroyed);
    dropped->autorelease();
    kept->autorelease();
    engine::RefPtr<Counted> owner(kept);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(kept));

    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);

    owner.reset();
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
