#pragma once
// Intrusive reference counting. Factories hand out objects owned by the autorelease pool, which
// releases them at the end of the frame; whoever keeps an object (a parent node, a container, a
// field) takes its own reference by holding it in a RefPtr. Retain and release by hand are left to
// the pool itself and to the rare object that hands itself to the pool (see autorelease).
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();            // deletes the object when the count reaches zero
    // Hands one reference to the pool, which gives it back when the frame ends. An object that
    // removes itself from its parent inside a call-back takes a reference and hands it to the pool,
    // to live on until the caller's frame is over.
    Ref* autorelease();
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

// The owning handle for Ref-counted objects: a field, container or local that keeps an object holds
// it in a RefPtr, which takes one reference and gives it back when it lets go. Copies share the
// object; moves pass the reference on. Objects that come from a factory (autoreleased) are taken
// with the plain constructor; a reference the caller already holds (a fresh `new`) with adopt().
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}                                              // NOLINT: implicit on purpose
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }                        // NOLINT: implicit on purpose
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}                       // NOLINT: implicit on purpose
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    RefPtr(RefPtr<U>&& o) noexcept : p_(o.detach()) {}                    // NOLINT: implicit on purpose
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { swap(o); return *this; }

    // Takes over one reference the caller holds, without adding another.
    [[nodiscard]] static RefPtr adopt(T* p) {
        RefPtr owner;
        owner.p_ = p;
        return owner;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // Keeps `p` (which may be the object held now) and lets go of the old one.
    void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    template <class U>
    friend class RefPtr;
    T* detach() { return std::exchange(p_, nullptr); }   // the reference passes to the caller

    T* p_ = nullptr;
};

// The last step of every static create() in the engine and the game: the freshly built object goes
// to the autorelease pool when its initialisation succeeded and is destroyed otherwise. Factories
// whose init functions have other names (initWithCallback, initWithTTF, ...) call it directly.
template <class T>
T* autoreleaseIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        // Dropping the reference `new` gave destroys it: destructors may be protected.
        RefPtr<T> onlyReference = RefPtr<T>::adopt(object);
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
