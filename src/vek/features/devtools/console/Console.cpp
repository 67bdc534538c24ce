/*
 * Turns a typed line into words and dispatches on the first one. Commands are stored under their
 * own command word, and a later one with the same word replaces the earlier. The named command is
 * run with the remaining words, the kernel, and this console. An unknown word is reported through
 * print.
 */
#include "vek/features/devtools/console/Console.hpp"

#include <utility>

#include "plat/Heap.hpp"
#include "vek/features/devtools/console/ConsoleCommand.hpp"

namespace vek::features::devtools::console {

namespace {
bool isBlank(char16_t c) { return (c >= 9 && c <= 13) || c == 32; }
}  // namespace

Console::Console(VEK& vek) : vek(vek), println([](const std::u16string&) {}) {}

void Console::addCommand(std::shared_ptr<ConsoleCommand> command) {
    if (!command) return;
    // The word is copied before the map statement, so reading command->command does not race the
    // move of command in that same statement.
    auto word = command->command;
    commands[std::move(word)] = std::move(command);
}

std::u16string Console::trim(std::u16string_view text) {
    std::size_t from = 0, to = text.size();
    while (from < to && isBlank(text[from])) ++from;
    while (to > from && isBlank(text[to - 1])) --to;
    return std::u16string(text.substr(from, to - from));
}

void Console::run(std::u16string_view line) {
    const plat::heap::Task stage("running a console command");
    std::vector<std::u16string> words;
    std::size_t start = 0;
    while (true) {
        // The line is cut only at u' ', so two spaces in a row give an empty word, which is then
        // dropped. For example, "help  me" splits into "help", "", "me" and ends as "help", "me".
        // Tabs split nothing; trim removes them only from the ends of a word.
        const std::size_t space = line.find(u' ', start);
        const std::size_t end = space == std::u16string_view::npos ? line.size() : space;
        const auto word = trim(line.substr(start, end - start));
        if (!word.empty()) words.push_back(word);
        if (space == std::u16string_view::npos) break;
        start = space + 1;
    }
    if (words.empty()) return;  // nothing to name a command with

    const std::u16string name = words.front();
    words.erase(words.begin());
    const auto it = commands.find(name);
    // A word that maps to a null command is reported like an unknown one.
    if (it == commands.end() || !it->second) {
        print(u"Unknown command '" + name + u"'");
        return;
    }
    auto command = it->second;  // a command may replace its own entry while it runs
    command->run(words, vek, *this);
}

void Console::print(const std::u16string& text) const {
    if (auto p = println) p(text);
}

}  // namespace vek::features::devtools::console
