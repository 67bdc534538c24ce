#pragma once
// The command table: splits a typed line into words and runs the command the first word names.
// Lines are only ever matched against this table; nothing here reaches a shell or the file system.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vek {
class VEK;
}

namespace vek::features::devtools::console {

class ConsoleCommand;

class Console {
public:
    static constexpr const char* kClassName = "vek.features.devtools.console.Console";
    using Println = std::function<void(const std::u16string& text)>;

    explicit Console(VEK& vek);

    std::map<std::u16string, std::shared_ptr<ConsoleCommand>> commands;  // by command word, compared exactly
    VEK& vek;                                                            // handed to every command run
    Println println;                                                     // the console scene points it at itself

    // A later command with the same word replaces the earlier one.
    void addCommand(std::shared_ptr<ConsoleCommand> command);
    // Splits at single spaces, trims each word, drops empty ones; the first word names the command.
    void run(std::u16string_view line);
    // Calls println through a copy, so a println that replaces itself is safe.
    void print(const std::u16string& text) const;

    // Removes the codes 9 to 13 and 32 from both ends.
    static std::u16string trim(std::u16string_view text);
};

}  // namespace vek::features::devtools::console
