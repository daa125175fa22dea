/*
 * Gives each object an id counting from 1 and a shared life flag.
 */
#include "engine/core/Object.h"

namespace {
int32_t NextInstanceId() {
    static int32_t next = 0;
    return ++next;
}
}  // namespace

Object::Object() : _instanceId(NextInstanceId()), _life(std::make_shared<bool>(true)) {}

Object::~Object() { *_life = false; }
