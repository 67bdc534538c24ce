#pragma once
// Run-time class identity for components and systems: a small integer per exact class, handed out
// on first use, so lookups on the frame path compare integers, never names. The dotted class name
// rides along only for traces and messages.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace vek::ecs {

using ClassKey = std::uint32_t;

namespace detail {
ClassKey registerClass(const std::type_info& type, std::string_view name);
const std::type_info& typeOf(ClassKey key);
}  // namespace detail

// The key of class T. T must declare its own name (VEK_ECS_CLASS); one inherited from a base
// would give a subclass its parent's identity, so that is refused at compile time.
template <class T>
ClassKey classKeyOf() {
    static_assert(std::is_same_v<decltype(&T::classKey), ClassKey (T::*)() const>,
                  "the class must declare VEK_ECS_CLASS itself");
    static const ClassKey key = detail::registerClass(typeid(T), T::kClassName);
    return key;
}

// The dotted name a key was registered under ("components.Spatial").
std::string_view classNameOf(ClassKey key);

// The keys of a list of classes, for a system's required components and for queries.
template <class... C>
std::vector<ClassKey> classes() {
    return {classKeyOf<C>()...};
}

}  // namespace vek::ecs

// Declares a component or system class's dotted name, once, inside the class body; what follows
// it is public:
//   class Spatial : public vek::ecs::Component { VEK_ECS_CLASS("components.Spatial") ... };
#define VEK_ECS_CLASS(dottedName)                                              \
public:                                                                        \
    static constexpr std::string_view kClassName = dottedName;                 \
    ::vek::ecs::ClassKey classKey() const override {                           \
        return ::vek::ecs::classKeyOf<std::remove_cvref_t<decltype(*this)>>(); \
    }                                                                          \
    std::string_view className() const override { return kClassName; }
