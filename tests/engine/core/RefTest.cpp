/*
 * Pins down reference counting: a new object starts with one reference, the autorelease pool or an
 * adopting handle takes that one over, and the last release runs the destructor. The test objects
 * add one to a counter the test owns when they die, so 0 means still alive, 1 means freed and 2
 * would mean freed twice.
 */
#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Ref.h"

namespace {

class Counted : public engine::Ref {
public:
    // The counter is borrowed and must outlive the object, because the destructor writes through
    // it.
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
    // The handle adds a second reference to the one the pool will release. The drain therefore
    // takes dropped from 1 to 0 and kept from 2 to 1.
    engine::RefPtr<Counted> owner(kept);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(kept));

    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);

    owner.reset();
    EXPECT_EQ(destroyed, 2);
}

class Derived : public Counted {
public:
    using Counted::Counted;
};

TEST(RefPtrTest, AdoptTakesOverTheCallersReferenceAndCopiesShareIt) {
    int destroyed = 0;
    engine::RefPtr<Counted> first = engine::RefPtr<Counted>::adopt(new Counted(&destroyed));
    EXPECT_EQ(first->getReferenceCount(), 1u);
    {
        engine::RefPtr<Counted> copy = first;
        EXPECT_EQ(first->getReferenceCount(), 2u);
        EXPECT_EQ(copy, first);
    }
    // A move hands the reference over without changing the count, so first ends up null and the
    // count stays 1.
    engine::RefPtr<Counted> moved = std::move(first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(moved->getReferenceCount(), 1u);
    // The count is 1 here, so releasing the old object before retaining the new one would destroy
    // it.
    moved.reset(moved.get());   // keeping the object it holds keeps it alive
    EXPECT_EQ(destroyed, 0);
    moved = nullptr;
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtrTest, AHandleToADerivedObjectConvertsToOneToItsBase) {
    int destroyed = 0;
    engine::RefPtr<Derived> derived = engine::RefPtr<Derived>::adopt(new Derived(&destroyed));
    engine::RefPtr<Counted> shared = derived;
    EXPECT_EQ(shared, derived.get());
    EXPECT_EQ(derived->getReferenceCount(), 2u);
    // The copy to the base handle raised the count to 2. This converting move takes over the
    // reference of derived, so it stays at 2.
    engine::RefPtr<Counted> taken = std::move(derived);
    EXPECT_EQ(taken->getReferenceCount(), 2u);
    shared.reset();
    taken.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtrTest, AFailedInitialisationDestroysTheFreshObject) {
    int destroyed = 0;
    // On failure the object is released at once instead of being pooled, so the caller gets null
    // and the drain has nothing left to do.
    EXPECT_EQ(engine::autoreleaseIfInitialised(new Counted(&destroyed), false), nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
}

// An object whose destructor takes a keep-alive on itself, the way a call-back run from a destructor
// would: the count is already zero, so the keep-alive must neither extend its life nor free it again.
class KeptWhileDying : public engine::Ref {
public:
    explicit KeptWhileDying(int* destroyed) : destroyed_(destroyed) {}
    ~KeptWhileDying() override {
        engine::RefPtr<KeptWhileDying> keep(this);
        ++*destroyed_;
    }

private:
    int* destroyed_;
};

TEST(RefTest, AKeepAliveTakenDuringDestructionIsReportedBeforeTheObjectIsFreed) {
    int destroyed = 0;
    auto destroy = [&destroyed] {
        auto owner = engine::RefPtr<KeptWhileDying>::adopt(new KeptWhileDying(&destroyed));
    };
    if (engine::assertionsAbort()) {
        // The death test runs the statement in a child process, so destroyed stays 0 in this one
        // and the check further down would not hold.
        EXPECT_DEATH(destroy(), "retain of an object that is being destroyed");
        return;
    }
    destroy();
    EXPECT_EQ(destroyed, 1);   // once: the keep-alive's release did not delete it a second time
}

}  // namespace
