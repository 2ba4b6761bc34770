#include "engine/base/Object.h"

#include <atomic>
#include <vector>

namespace engine {
namespace {

// The count of an object under destruction: handles that its destructor makes and drops never bring it to 0 again.
constexpr int kDying = 1 << 30;

std::atomic<std::size_t> liveObjects = 0;
thread_local int openScopes = 0;
std::vector<const Object*> parkedObjects;

}  // namespace

Object::Object() {
    ++liveObjects;
}

Object::~Object() {
    --liveObjects;
}

std::size_t Object::liveCount() {
    return liveObjects;
}

void Object::release() const {
    if (--m_references > 0 || m_parked) return;
    if (openScopes == 0) return destroy();
    m_parked = true;
    parkedObjects.push_back(this);
}

void Object::destroy() const {
    m_references = kDying;
    if (m_alive) *m_alive = false;
    delete this;
}

std::shared_ptr<const bool> Object::aliveFlag() const {
    if (!m_alive) m_alive = std::make_shared<bool>(m_references < kDying / 2);
    return m_alive;
}

CallbackScope::CallbackScope() {
    ++openScopes;
}

CallbackScope::~CallbackScope() {
    if (--openScopes > 0) return;
    // Destructors may run callbacks of their own, so work on a private list.
    for (const Object* object : std::exchange(parkedObjects, {})) {
        object->m_parked = false;
        if (object->m_references == 0) object->destroy();
    }
}

}  // namespace engine
