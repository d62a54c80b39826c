#pragma once
// Base of everything that lives in a scene. An object's life token expires when it is
// destroyed, so tweens, callbacks and routines bound to it can tell it is gone.
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    explicit Object(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // True once Destroy() was called on it (the object itself goes at the end of the frame).
    bool IsDestroyed() const { return destroyRequested_ || !life_; }
    std::weak_ptr<void> LifeToken() const { return life_; }

protected:
    friend class Runtime;
    friend void Destroy(Object* object);
    void ExpireLife() { life_.reset(); }

    bool destroyRequested_ = false;

private:
    std::string name_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// Destroys a game object (with its children) or a component at the end of the frame.
void Destroy(Object* object);
// Destroys at once; for teardown code that cannot wait for the end of the frame.
void DestroyImmediate(Object* object);

// A pointer that reads as null once its object has been destroyed.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : ptr_(object), token_(object ? object->LifeToken() : std::weak_ptr<void>{}) {}  // NOLINT
    T* Get() const { return (ptr_ && !token_.expired() && !ptr_->IsDestroyed()) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace engine
