/*
 * Copies a building together with the function records it owns, and tells which resource a
 * building type produces.
 */
#include "home/state/BuildInfo.h"

namespace DataStruct {

namespace {

template <typename Record>
std::unique_ptr<Record> copyOf(const std::unique_ptr<Record>& record) {
    return record ? std::make_unique<Record>(*record) : nullptr;
}

// The further producers of each resource are numbered in hundreds: 201-207 food, 301-307 iron, 401-407 crystal.
constexpr int kFurtherProducerStep = 100;
constexpr int kFurtherProducerFirst = 1;
constexpr int kFurtherProducerLast = 7;
constexpr int kFurtherFood = 200;

}  // namespace

// The owned records rule out a default copy, so the members are listed by hand. A field added to
// the struct must be added here too, or copies silently lose it.
BuildInfo::BuildInfo(const BuildInfo& other)
    : BaseData(other),
      m_buildId(other.m_buildId),
      m_type(other.m_type),
      m_state(other.m_state),
      m_level(other.m_level),
      m_leftSecond(other.m_leftSecond),
      m_sumSecond(other.m_sumSecond),
      m_funRes(copyOf(other.m_funRes)),
      m_relive(copyOf(other.m_relive)),
      m_wallDef(copyOf(other.m_wallDef)) {}

BuildInfo& BuildInfo::operator=(const BuildInfo& other) {
    if (this != &other) {
        // The full copy is made before anything is overwritten, so a failed allocation leaves the
        // target as it was.
        BuildInfo copy(other);
        *this = std::move(copy);
    }
    return *this;
}

int BuildInfo::producerResource(BuildType type) {
    // Relies on food, iron and crystal having consecutive types. Below, 304 falls within 301 to
    // 307 and gives 1, while 208 gives -1.
    if (type >= kFood && type <= kCrystal) return type - kFood;
    for (int resource = 0; resource < 3; ++resource) {
        const int base = kFurtherFood + resource * kFurtherProducerStep;
        if (type >= base + kFurtherProducerFirst && type <= base + kFurtherProducerLast) return resource;
    }
    return -1;
}

bool BuildInfo::isProducer(BuildType type) {
    return producerResource(type) >= 0;
}

}  // namespace DataStruct
