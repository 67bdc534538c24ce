#pragma once
// A scene that writes "<name>.init", "<name>.enter", "<name>.leave" into a shared log and keeps
// every input event it is handed.
#include <memory>
#include <string>
#include <vector>

#include "vek/Scene.hpp"

namespace support {

class RecordingScene : public vek::Scene {
public:
    RecordingScene(std::string name, std::shared_ptr<std::vector<std::string>> log);

    std::string name;
    std::shared_ptr<std::vector<std::string>> log;
    std::vector<vek::input::KeyboardEvent> keys;
    std::vector<vek::input::MouseEvent> mice;
    std::vector<vek::input::ControllerEvent> pads;
    int inits = 0, enters = 0, leaves = 0;
};

}  // namespace support
