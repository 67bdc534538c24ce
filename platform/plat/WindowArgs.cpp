/*
 * Turns "--window-NAME=VALUE" arguments into changes to a WindowAttributes record. applyWindowArgs
 * keeps only the arguments with that prefix and splits each with optionPattern. It folds the name
 * with key, finds its entry in the options table and passes the unquoted value to that entry's
 * Apply, which checks it with its own pattern and then either sets a field or returns a message.
 * The patterns and the table are function-local statics built on first use. Every PCRE2 allocation
 * goes through countedContext, so running out of heap throws OutOfHeap rather than reading as a
 * text that does not match.
 */
#include "plat/WindowArgs.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "plat/CHeap.hpp"
#include "plat/Heap.hpp"

namespace plat {

namespace {

// PCRE2's memory comes from the counted heap: the pattern, its match data and what a match needs (the
// compiled pattern and the match data keep the context's allocator for all they allocate later).
// A block refused PCRE2 is the heap's refusal, not a text that does not match: a pattern or a context never
// made would stay unmade, taking every later option for a malformed one or PCRE2's memory out of the count.
[[noreturn]] void refused() { throw heap::OutOfHeap(heap::Task::current()); }

// One general context serves every pattern and every match data; if creating it throws, the static
// stays uninitialised and the next call tries again.
pcre2_general_context* countedContext() {
    static pcre2_general_context* const context = [] {
        pcre2_general_context* made =
            pcre2_general_context_create([](PCRE2_SIZE size, void*) { return heap::cMalloc(size); },
                                         [](void* block, void*) { heap::cFree(block); }, nullptr);
        if (!made) refused();
        return made;
    }();
    return context;
}

// One compiled pattern, matched against whole strings.
class Pattern {
public:
    // A compile error other than a heap failure leaves re_ empty, and match then reports no match
    // for every text.
    Pattern(const char* source, std::uint32_t options) {
        int code = 0;
        PCRE2_SIZE offset = 0;
        // The compile context only carries the allocator; none is needed once the pattern is made.
        const std::unique_ptr<pcre2_compile_context, void (*)(pcre2_compile_context*)> compile(
            pcre2_compile_context_create(countedContext()), pcre2_compile_context_free);
        if (!compile) refused();
        re_.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source), PCRE2_ZERO_TERMINATED, options, &code, &offset,
                                compile.get()));
        if (!re_ && code == PCRE2_ERROR_HEAP_FAILED) refused();
        if (re_) data_.reset(pcre2_match_data_create_from_pattern(re_.get(), countedContext()));
        if (re_ && !data_) refused();
    }

    // The captured groups (group 0 is the whole text), or none when the text does not match.
    std::optional<std::vector<std::string>> match(std::string_view text) const {
        if (!re_ || !data_) return std::nullopt;
        const int rc =
            pcre2_match(re_.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data_.get(), nullptr);
        if (rc == PCRE2_ERROR_NOMEMORY || rc == PCRE2_ERROR_HEAPLIMIT) refused();
        // A negative rc covers PCRE2_ERROR_NOMATCH and the other match errors; zero cannot occur,
        // since the match data was made from this pattern.
        if (rc <= 0) return std::nullopt;
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data_.get());
        std::vector<std::string> groups;
        // rc counts groups up to the highest one set, so trailing unset groups are left out and
        // callers check the size before indexing: "false" against boolPattern gives rc 1 and a
        // single group.
        for (int i = 0; i < rc; ++i) {
            // An unset group below the highest set one becomes an empty string: "255" against
            // colourPattern gives the groups "255", empty and "255".
            if (ov[2 * i] == PCRE2_UNSET) {
                groups.emplace_back();
            } else {
                groups.emplace_back(text.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i]));
            }
        }
        return groups;
    }

private:
    struct FreeCode {
        void operator()(pcre2_code* c) const { pcre2_code_free(c); }
    };
    struct FreeData {
        void operator()(pcre2_match_data* d) const { pcre2_match_data_free(d); }
    };
    std::unique_ptr<pcre2_code, FreeCode> re_;
    std::unique_ptr<pcre2_match_data, FreeData> data_;
};

// Matched as bytes (no UTF mode): a title may be any text, even text that is not valid UTF-8.
const Pattern& optionPattern() {
    // Anchored at both ends, with DOTALL so the value may hold newlines; the name cannot hold '=',
    // so the first '=' ends it and "--window-title=a=b" gives the name "title" and the value
    // "a=b".
    static const Pattern p(R"(\A--window-([A-Za-z][A-Za-z0-9_-]*)=(.*)\z)", PCRE2_DOTALL);
    return p;
}
// Any count of digits: a number too large for its option is out of range, not malformed.
const Pattern& intPattern() {
    static const Pattern p(R"(\A[+-]?[0-9]+\z)", 0);
    return p;
}
const Pattern& realPattern() {
    // Checked before strtod so that strtod's extra forms, such as "inf", "nan" or hexadecimal, are
    // refused; "1.", ".5" and "2e3" pass.
    static const Pattern p(R"(\A[+-]?(?:[0-9]+(?:\.[0-9]*)?|\.[0-9]+)(?:[eE][+-]?[0-9]+)?\z)", 0);
    return p;
}
const Pattern& boolPattern() {
    // Only the true words fill group 1; the false words match with it unset. CASELESS also accepts
    // "YES" or "Off".
    static const Pattern p(R"(\A(?:(true|yes|on|1)|false|no|off|0)\z)", PCRE2_CASELESS);
    return p;
}
const Pattern& colourPattern() {
    // A hexadecimal value after "0x" or "#" lands in group 1 and up to eight decimal digits in
    // group 2; eight digits reach 99999999, past 0xFFFFFF, so the caller still checks the range.
    static const Pattern p(R"(\A(?:0x|#)([0-9a-f]{1,6})\z|\A([0-9]{1,8})\z)", PCRE2_CASELESS);
    return p;
}

// Drops dashes and underscores and lowers the case, so "Always-On_Top" becomes "alwaysontop", the
// form the table's names are written in.
std::string key(std::string_view name) {
    std::string k;
    for (const char c : name) {
        if (c == '-' || c == '_') continue;
        k.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return k;
}

// Strips one pair of matching outer quotes only; a value opened and closed by two different marks,
// or a quote mark alone, stays as it is, and two quotes with nothing between them become empty.
std::string unquote(const std::string& v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

using Apply = std::function<std::optional<std::string>(const std::string& value, WindowAttributes& a)>;

Apply integer(int lo, int hi, std::function<void(WindowAttributes&, int)> set) {
    return [=](const std::string& v, WindowAttributes& a) -> std::optional<std::string> {
        if (!intPattern().match(v)) return "\"" + v + "\" is not a whole number";
        errno = 0;
        const long long n = std::strtoll(v.c_str(), nullptr, 10);
        // errno was cleared just before, so ERANGE can only come from this strtoll, which
        // saturates on overflow: "99999999999999999999" is out of range, not malformed. The bounds
        // are checked before the cast, so the cast never truncates.
        if (errno == ERANGE || n < lo || n > hi) {
            return "\"" + v + "\" is out of range: " + std::to_string(lo) + " to " + std::to_string(hi);
        }
        set(a, static_cast<int>(n));
        return std::nullopt;
    };
}

std::optional<std::string> parseBool(const std::string& v, bool& out) {
    const auto m = boolPattern().match(v);
    if (!m) return "\"" + v + "\" is not true or false";
    // out is written only after a match, so a bad value leaves the field as it was; the size check
    // covers the single group a false word yields.
    out = m->size() > 1 && !(*m)[1].empty();
    return std::nullopt;
}

Apply boolean(bool WindowAttributes::*field) {
    return [=](const std::string& v, WindowAttributes& a) { return parseBool(v, a.*field); };
}

Apply contextBoolean(bool ContextAttributes::*field) {
    return [=](const std::string& v, WindowAttributes& a) { return parseBool(v, a.context.*field); };
}

const std::vector<std::pair<std::string, Apply>>& options() {
    // Names are stored in key's folded form and searched in order. An entry sets its field only
    // after its checks pass, so a refused option leaves the attributes unchanged.
    static const std::vector<std::pair<std::string, Apply>> table = {
        {"width", integer(1, 16384, [](WindowAttributes& a, int n) { a.width = n; })},
        {"height", integer(1, 16384, [](WindowAttributes& a, int n) { a.height = n; })},
        {"x", integer(-100000, 100000, [](WindowAttributes& a, int n) { a.x = n; })},
        {"y", integer(-100000, 100000, [](WindowAttributes& a, int n) { a.y = n; })},
        {"title",
         [](const std::string& v, WindowAttributes& a) -> std::optional<std::string> {
             a.title = v;
             return std::nullopt;
         }},
        {"framerate",
         [](const std::string& v, WindowAttributes& a) -> std::optional<std::string> {
             if (!realPattern().match(v)) return "\"" + v + "\" is not a number";
             const double fps = std::strtod(v.c_str(), nullptr);
             // strtod can still overflow to infinity or underflow to a tiny value or zero, as with
             // "1e999" or "1e-999", and this range check refuses both.
             if (!(fps >= kMinFrameRate && fps <= kMaxFrameRate)) {
                 char range[64];
                 std::snprintf(range, sizeof range, "%g to %g", kMinFrameRate, kMaxFrameRate);
                 return "\"" + v + "\" is out of range: " + range + " frames per second";
             }
             a.frameRate = fps;
             return std::nullopt;
         }},
        {"resizable", boolean(&WindowAttributes::resizable)},
        {"fullscreen", boolean(&WindowAttributes::fullscreen)},
        {"borderless", boolean(&WindowAttributes::borderless)},
        {"hidden", boolean(&WindowAttributes::hidden)},
        {"maximized", boolean(&WindowAttributes::maximized)},
        {"minimized", boolean(&WindowAttributes::minimized)},
        {"alwaysontop", boolean(&WindowAttributes::alwaysOnTop)},
        {"allowhighdpi", boolean(&WindowAttributes::allowHighDPI)},
        {"vsync", contextBoolean(&ContextAttributes::vsync)},
        {"depth", contextBoolean(&ContextAttributes::depth)},
        {"stencil", contextBoolean(&ContextAttributes::stencil)},
        {"hardware", contextBoolean(&ContextAttributes::hardware)},
        {"antialiasing", integer(0, 16, [](WindowAttributes& a, int n) { a.context.antialiasing = n; })},
        {"colordepth",
         [](const std::string& v, WindowAttributes& a) -> std::optional<std::string> {
             // Compared as text, so "+32" or "032" are refused even though atoi would read them.
             if (v != "16" && v != "24" && v != "32") return "\"" + v + "\" is not 16, 24 or 32";
             a.context.colorDepth = std::atoi(v.c_str());
             return std::nullopt;
         }},
        {"background",
         [](const std::string& v, WindowAttributes& a) -> std::optional<std::string> {
             const auto m = colourPattern().match(v);
             if (!m) return "\"" + v + "\" is not a colour such as 0x000000";
             // Group 1 is set only for the hexadecimal form: "#ff8000" gives 0xFF8000, while
             // "16777216" is read as decimal and refused as above 0xFFFFFF.
             const bool hex = m->size() > 1 && !(*m)[1].empty();
             const unsigned long c = std::strtoul(hex ? (*m)[1].c_str() : (*m)[2].c_str(), nullptr, hex ? 16 : 10);
             if (c > 0xFFFFFF) return "\"" + v + "\" is out of range: 0 to 0xFFFFFF";
             a.context.background = static_cast<std::uint32_t>(c);
             return std::nullopt;
         }},
    };
    return table;
}

const Apply* find(const std::string& k) {
    // "fps" is folded onto "framerate" before the search; the returned pointer points into the
    // static table and stays valid.
    const std::string name = k == "fps" ? "framerate" : k;
    for (const auto& [n, apply] : options()) {
        if (n == name) return &apply;
    }
    return nullptr;
}

}  // namespace

std::vector<std::string> applyWindowArgs(const std::vector<std::string>& args, WindowAttributes& attrs) {
    std::vector<std::string> messages;
    for (const std::string& arg : args) {
        // rfind from position 0 is a prefix test; arguments without the prefix are passed over
        // without a message.
        if (arg.rfind("--window-", 0) != 0) continue;
        // Options are applied in argument order, so a later one overrides an earlier:
        // "--window-width=800 --window-width=1024" leaves 1024.
        const auto m = optionPattern().match(arg);
        if (!m) {
            messages.push_back("Ignored option " + arg + ": expected --window-NAME=VALUE");
            continue;
        }
        const Apply* apply = find(key((*m)[1]));
        if (!apply) {
            messages.push_back("Ignored option " + arg + ": unknown window option \"" + (*m)[1] + "\"");
            continue;
        }
        if (auto problem = (*apply)(unquote((*m)[2]), attrs)) {
            messages.push_back("Ignored option " + arg + ": " + *problem);
        }
    }
    return messages;
}

void applyWindowArgs(int argc, const char* const* argv, WindowAttributes& attrs) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        if (argv[i]) args.emplace_back(argv[i]);
    }
    for (const std::string& message : applyWindowArgs(args, attrs)) {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

}  // namespace plat
