#pragma once
// A plug-in feature. The kernel creates it from its class at boot, keeps it under the class's dotted
// name, and calls enable once.
#include <functional>
#include <memory>
#include <string>

namespace vek {
class VEK;
}

namespace vek::features {

class Feature {
public:
    virtual ~Feature() = default;
    virtual void enable(VEK& vek) = 0;
};

// A feature class as the configuration lists it: its dotted name and how to make one.
struct FeatureClass {
    std::string name;
    std::function<std::shared_ptr<Feature>()> make;
};

// Each feature class declares `static constexpr const char* kClassName = "pkg.Class";`.
template <class T>
FeatureClass featureClass() {
    return {T::kClassName, [] { return std::make_shared<T>(); }};
}

}  // namespace vek::features
