#pragma once
// Base of everything that lives in a scene. An object is alive from construction until the
// engine destroys it (at the end of the frame in which Destroy was asked); every Ref to it
// then reads as absent.
#include <cstdint>
#include <memory>
#include <string>

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    int32_t GetInstanceID() const { return _instanceId; }

    // True until the engine has destroyed the object (Destroy is deferred; see Engine).
    bool IsAlive() const { return *_life; }
    // Shared flag read by Ref<T>; false once destroyed.
    const std::shared_ptr<bool>& lifeToken() const { return _life; }

protected:
    void MarkDestroyed() { *_life = false; }

private:
    std::string _name;
    int32_t _instanceId;
    std::shared_ptr<bool> _life;
};
