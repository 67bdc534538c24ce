#include "vek/ecs/ClassKey.hpp"

#include <string>

namespace vek::ecs {

namespace {
struct ClassInfo {
    const std::type_info* type;
    std::string_view name;
};

// Function-local so that classes first used during static initialisation still find it built.
std::vector<ClassInfo>& table() {
    static std::vector<ClassInfo> classes;
    return classes;
}
}  // namespace

namespace detail {

ClassKey registerClass(const std::type_info& type, std::string_view name) {
    auto& classes = table();
    classes.push_back({&type, name});
    return static_cast<ClassKey>(classes.size() - 1);
}

const std::type_info& typeOf(ClassKey key) { return *table().at(key).type; }

}  // namespace detail

std::string_view classNameOf(ClassKey key) {
    const auto& classes = table();
    return key < classes.size() ? classes[key].name : std::string_view("<unknown class>");
}

}  // namespace vek::ecs
