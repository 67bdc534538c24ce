#pragma once
// The base of all components: plain data identified by its exact run-time class.
#include <memory>
#include <string_view>

#include "vek/ecs/ClassKey.hpp"

namespace vek::ecs {

class Component {
public:
    virtual ~Component();

    // Both come from VEK_ECS_CLASS in every concrete class.
    virtual ClassKey classKey() const = 0;
    virtual std::string_view className() const = 0;

protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;
};

using ComponentPtr = std::shared_ptr<Component>;

}  // namespace vek::ecs
