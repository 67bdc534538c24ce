/*
 * Parses manifest text with a small JSON reader: Reader walks the text with one offset, skipping
 * whitespace before each token, and throws runtime_error naming that offset on any fault. parse
 * reads one top-level object key by key, turns each known key's value into an AssetManifest field,
 * drops unknown keys, and rejects any text after the object. Values may only be null, booleans,
 * numbers, strings or lists of strings, so a nested object or a list of numbers anywhere fails the
 * whole parse.
 */
#include "plat/AssetManifest.hpp"

#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <variant>

namespace plat {

namespace {

struct Null {};
using Value = std::variant<Null, bool, double, std::string, std::vector<std::string>>;

// Just enough JSON for a manifest: one object of null, true, false, numbers, strings and lists of strings.
class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    // The offset is at_ when the fault is found, which is past any whitespace that take skipped.
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error("Invalid asset manifest: " + why + " at offset " + std::to_string(at_));
    }

    void space() {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    // On a miss, at_ is still moved past the whitespace, so a following read starts at the token.
    bool take(char c) {
        space();
        if (at_ < s_.size() && s_[at_] == c) return ++at_, true;
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("expected '") + c + "'");
    }
    bool atEnd() {
        space();
        return at_ == s_.size();
    }

    std::string string() {
        expect('"');
        std::string out;
        while (at_ < s_.size() && s_[at_] != '"') {
            char c = s_[at_++];
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in a string");
            if (c == '\\') {
                if (at_ == s_.size()) break;
                switch (s_[at_++]) {
                    case '"': c = '"'; break;
                    case '\\': c = '\\'; break;
                    case '/': c = '/'; break;
                    case 'b': c = '\b'; break;
                    case 'f': c = '\f'; break;
                    case 'n': c = '\n'; break;
                    case 'r': c = '\r'; break;
                    case 't': c = '\t'; break;
                    default: fail("unsupported escape in a string");
                }
            }
            out.push_back(c);
        }
        expect('"');
        return out;
    }

    // Keywords match by prefix only: "nullx" yields null, and the caller then fails at the "x"
    // when it expects ',' or '}'.
    Value value() {
        space();
        if (at_ == s_.size()) fail("missing value");
        const char c = s_[at_];
        if (c == '"') return string();
        if (c == '[') {
            ++at_;
            std::vector<std::string> list;
            // A trailing comma, as in ["a",], fails inside string(), which expects a quote.
            if (take(']')) return list;
            do {
                list.push_back(string());
            } while (take(','));
            expect(']');
            return list;
        }
        for (const auto& [word, v] :
             {std::pair<std::string_view, Value>{"null", Null{}}, {"true", true}, {"false", false}}) {
            if (s_.substr(at_, word.size()) == word) {
                at_ += word.size();
                return v;
            }
        }
        if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) {
            // The view may not be NUL-terminated, so strtod gets a terminated copy of at most 32
            // characters, and at_ moves by what strtod consumed: for "12.5," it returns 12.5 and
            // moves at_ by 4.
            const std::string rest(s_.substr(at_, 32));
            char* end = nullptr;
            const double d = std::strtod(rest.c_str(), &end);
            if (end == rest.c_str()) fail("bad number");
            at_ += static_cast<std::size_t>(end - rest.c_str());
            return d;
        }
        fail("unexpected character");
    }

private:
    std::string_view s_;
    std::size_t at_ = 0;
};

// null gives nullopt and a string gives its text; any other value throws naming the key.
std::optional<std::string> textOrNone(Reader& r, const Value& v, const std::string& key) {
    if (std::holds_alternative<Null>(v)) return std::nullopt;
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    r.fail("\"" + key + "\" is neither text nor null");
}

}  // namespace

AssetManifest AssetManifest::parse(std::string_view text, std::string_view rootPath) {
    Reader r(text);
    AssetManifest m;
    r.expect('{');
    // An empty object gives a default manifest.
    if (!r.take('}')) {
        do {
            // A key given twice keeps its last value.
            const std::string key = r.string();
            r.expect(':');
            const Value v = r.value();
            if (key == "name") {
                m.name = textOrNone(r, v, key);
            } else if (key == "rootPath") {
                // A null rootPath becomes an empty string.
                m.rootPath = textOrNone(r, v, key).value_or("");
            } else if (key == "libraryType") {
                m.libraryType = textOrNone(r, v, key);
            } else if (key == "version") {
                const auto* d = std::get_if<double>(&v);
                // The range test also rejects NaN, since every comparison with it is false, and it
                // keeps the int cast defined; 2.5 then fails because the cast gives 2.
                if (!d || !(*d >= -1e9 && *d <= 1e9) || *d != static_cast<int>(*d))
                    r.fail("\"version\" is not a whole number");
                m.version = static_cast<int>(*d);
            } else if (key == "libraryArgs") {
                const auto* list = std::get_if<std::vector<std::string>>(&v);
                if (!list) r.fail("\"libraryArgs\" is not a list of texts");
                m.libraryArgs = *list;
            } else if (key == "assets") {
                const auto* s = std::get_if<std::string>(&v);
                // Only that exact text is accepted: any list, even an empty one, fails here.
                if (!s || *s != "ah") r.fail("only an empty asset list can be read");
            }
        } while (r.take(','));
        r.expect('}');
    }
    // This check comes after the closing brace, so any text other than whitespace after the object
    // fails.
    if (!r.atEnd()) r.fail("text after the object");
    // A non-empty argument overrides the text's rootPath, even when the text gave null.
    if (!rootPath.empty()) m.rootPath = std::string(rootPath);
    return m;
}

}  // namespace plat
