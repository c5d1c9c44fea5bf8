#pragma once
// Intrusive reference counting. Factories hand out objects owned by the autorelease pool, which
// releases them at the end of the frame; whoever keeps an object (a parent node, a container, a
// field) takes its own reference with retain() and gives it back with release().
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();            // deletes the object when the count reaches zero
    Ref* autorelease();        // hands one reference to the current pool
    uint32_t getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    uint32_t referenceCount_ = 1;
};

// The pool drained once per frame by the director (and by tests, explicitly).
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

// Owning smart pointer for code that keeps a Ref-counted object in a field or container.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }                        // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// The last step of every static create() in the engine and the game: the freshly built object goes
// to the autorelease pool when its initialisation succeeded and is destroyed otherwise. Factories
// whose init functions have other names (initWithCallback, initWithTTF, ...) call it directly.
template <class T>
T* autoreleaseIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        object->release();   // destructors may be protected: the last release deletes
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Builds an object with `new`, runs its init(args...) and returns it autoreleased, or nullptr when
// init fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    return autoreleaseIfInitialised(object, object->init(std::forward<Args>(args)...));
}

}  // namespace engine
