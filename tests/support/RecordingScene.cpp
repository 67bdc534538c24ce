/*
 * Fills the scene's callbacks with lambdas that count each lifecycle call, add "<name>.<event>" to
 * the log, and keep input events.
 */
#include "support/RecordingScene.hpp"

#include <utility>

namespace support {

RecordingScene::RecordingScene(std::string name_, std::shared_ptr<std::vector<std::string>> log_)
    : name(std::move(name_)), log(log_ ? std::move(log_) : std::make_shared<std::vector<std::string>>()) {
    // The lambdas capture this, so the scene must not be copied or moved while its callbacks can
    // still run.
    init = [this] {
        ++inits;
        log->push_back(name + ".init");
    };
    enter = [this] {
        ++enters;
        log->push_back(name + ".enter");
    };
    leave = [this] {
        ++leaves;
        log->push_back(name + ".leave");
    };
    keyboardEvent = [this](const vek::input::KeyboardEvent& e) { keys.push_back(e); };
    mouseEvent = [this](const vek::input::MouseEvent& e) { mice.push_back(e); };
    controllerEvent = [this](const vek::input::ControllerEvent& e) { pads.push_back(e); };
}

}  // namespace support
