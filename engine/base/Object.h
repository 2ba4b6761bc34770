// Reference-counted objects and their handles. They belong to the UI thread.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

// Base of everything that is held by a Ref. An object dies with its last handle, unless a CallbackScope is open.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int getReferenceCount() const { return m_references; }

    // How many objects exist, for leak checks.
    static std::size_t liveCount();

protected:
    Object();
    virtual ~Object();

private:
    template <typename>
    friend class Ref;
    template <typename>
    friend class WeakRef;
    friend class CallbackScope;

    void retain() const { ++m_references; }
    void release() const;
    void destroy() const;
    std::shared_ptr<const bool> aliveFlag() const;

    // Starts at 1 so that a constructor may hand out handles to `this`; make() takes that reference over.
    mutable int m_references = 1;
    mutable bool m_parked = false;
    mutable std::shared_ptr<bool> m_alive;
};

// Open around every call into game code. An object that loses its last handle meanwhile lives until the outermost
// scope closes, so a callback may remove its own node, or an ancestor, and run on.
class CallbackScope {
public:
    CallbackScope();
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
};

// An owning handle. It converts to and from a plain pointer, which is the type for "borrowed, may be null".
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_object(object), m_counted(object) { retain(); }
    Ref(const Ref& other) : m_object(other.m_object), m_counted(other.m_counted) { retain(); }
    Ref(Ref&& other) noexcept { swap(other); }
    template <typename U>
    Ref(const Ref<U>& other)
        requires std::convertible_to<U*, T*>
        : Ref(other.get()) {}
    ~Ref() {
        if (m_counted) m_counted->release();
    }

    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    operator T*() const { return m_object; }
    void reset() { *this = nullptr; }

    // The object as a U, or null when it is none.
    template <typename U>
    Ref<U> as() const {
        return dynamic_cast<U*>(m_object);
    }

    template <typename... Args>
    static Ref create(Args&&... args) {
        Ref handle(new T(std::forward<Args>(args)...));
        handle.m_counted->release();
        return handle;
    }

private:
    void retain() {
        if (m_counted) m_counted->retain();
    }
    void swap(Ref& other) noexcept {
        std::swap(m_object, other.m_object);
        std::swap(m_counted, other.m_counted);
    }

    T* m_object = nullptr;
    // The same object as its base, so that a Ref member needs only a forward declaration of T.
    const Object* m_counted = nullptr;
};

// The only way to create an Object.
template <typename T, typename... Args>
Ref<T> make(Args&&... args) {
    return Ref<T>::create(std::forward<Args>(args)...);
}

// A handle that does not keep its object alive, and reads as null from the moment the object's destruction begins.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* object) : m_object(object) {
        if (const Object* counted = object) m_alive = counted->aliveFlag();
    }
    template <typename U>
    WeakRef(const Ref<U>& handle)
        requires std::convertible_to<U*, T*>
        : WeakRef(handle.get()) {}

    T* get() const { return m_alive && *m_alive ? m_object : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = nullptr; }

private:
    T* m_object = nullptr;
    std::shared_ptr<const bool> m_alive;
};

}  // namespace engine
