#pragma once
// The unit of screen ownership: the current scene gets the frame time, draws the frame and receives
// every input event. Its hooks are replaceable per instance and do nothing by default.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "vek/IRenderable.hpp"
#include "vek/IUpdatable.hpp"
#include "vek/input/ControllerEvent.hpp"
#include "vek/input/KeyboardEvent.hpp"
#include "vek/input/MouseEvent.hpp"

namespace vek {

class VEK;
namespace audio {
class AudioMixer;
}

namespace detail {
// List entries for objects that have the member but not the interface.
template <class T>
class UpdatableRef final : public IUpdatable {
public:
    explicit UpdatableRef(std::shared_ptr<T> target) : target_(std::move(target)) {}
    void update(double dt) override { target_->update(dt); }
    const void* identity() const override { return identityOf(target_.get()); }

private:
    std::shared_ptr<T> target_;
};

template <class T>
class RenderableRef final : public IRenderable {
public:
    explicit RenderableRef(std::shared_ptr<T> target) : target_(std::move(target)) {}
    void render(display::FrameBuffer& fb) override { target_->render(fb); }
    const void* identity() const override { return identityOf(target_.get()); }

private:
    std::shared_ptr<T> target_;
};
}  // namespace detail

class Scene {
public:
    using Hook = std::function<void()>;

    Scene();
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    std::shared_ptr<audio::AudioMixer> audioMixer;  // made when the scene is first attached
    std::optional<int> clearColorIndex;             // set to the palette's darkest at attachment
    VEK* vek = nullptr;                             // not owning: the kernel outlives its scenes
    std::vector<std::shared_ptr<IRenderable>> renderList;
    std::vector<std::shared_ptr<IUpdatable>> updateList;

    // init runs once, the first time the scene becomes current (kernel and mixer exist by then);
    // enter every time it becomes current; leave when setScene covers or replaces it.
    Hook enter;
    Hook init;
    Hook leave;
    std::function<void(const input::ControllerEvent&)> controllerEvent;
    std::function<void(const input::KeyboardEvent&)> keyboardEvent;
    std::function<void(const input::MouseEvent&)> mouseEvent;

    // Appends to the update list, then to the render list.
    template <class T>
    requires Updatable<T> && Renderable<T>
    void add(std::shared_ptr<T> both) {
        if (!both) return;
        updateList.push_back(asUpdatable(both));
        renderList.push_back(asRenderable(std::move(both)));
    }
    template <Updatable T>
    void addUpdatable(std::shared_ptr<T> object) {
        if (object) updateList.push_back(asUpdatable(std::move(object)));
    }
    template <Renderable T>
    void addRenderable(std::shared_ptr<T> object) {
        if (object) renderList.push_back(asRenderable(std::move(object)));
    }
    // Each removes the first entry that stands for the object.
    template <class T>
    requires Updatable<T> && Renderable<T>
    void remove(const std::shared_ptr<T>& both) {
        removeUpdatable(both);
        removeRenderable(both);
    }
    template <Updatable T>
    void removeUpdatable(const std::shared_ptr<T>& object) {
        if (object) eraseFirst(updateList, identityOf(object.get()));
    }
    template <Renderable T>
    void removeRenderable(const std::shared_ptr<T>& object) {
        if (object) eraseFirst(renderList, identityOf(object.get()));
    }

    // Walk by index, re-reading the length: objects may add or remove entries (and change the
    // scene) while the walk runs.
    virtual void update(double dt);
    // Clears with clearColorIndex when present, then draws the render list in order.
    virtual void render(display::FrameBuffer& frameBuffer);

    // Attaches the scene once: kernel, a mixer from the BIOS sharing the kernel's buffer cache, and
    // the palette's darkest index as clear colour. Later calls change nothing.
    VEK* setVek(VEK& kernel);

private:
    template <class T>
    static std::shared_ptr<IUpdatable> asUpdatable(std::shared_ptr<T> p) {
        if constexpr (std::is_base_of_v<IUpdatable, T>) {
            return p;
        } else {
            return std::make_shared<detail::UpdatableRef<T>>(std::move(p));
        }
    }
    template <class T>
    static std::shared_ptr<IRenderable> asRenderable(std::shared_ptr<T> p) {
        if constexpr (std::is_base_of_v<IRenderable, T>) {
            return p;
        } else {
            return std::make_shared<detail::RenderableRef<T>>(std::move(p));
        }
    }
    template <class E>
    static void eraseFirst(std::vector<std::shared_ptr<E>>& list, const void* id) {
        const auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e->identity() == id; });
        if (it != list.end()) list.erase(it);
    }
};

}  // namespace vek
