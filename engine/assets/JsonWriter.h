#pragma once
// Compact JSON text written byte for byte the same way every time, for records that are stored
// and compared as text (the saved record): no spaces, members in the order they are written,
// floats in their shortest round-trip form with a decimal point or an exponent (1.0), non-finite
// floats as the strings "NaN", "Infinity" and "-Infinity", strings as UTF-8 with every byte that
// is not part of a valid sequence written as U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>

namespace JsonText {
// Appends `text` as a JSON string (quoted and escaped).
void AppendString(std::string& out, std::string_view text);
// Appends `value` as the shortest number that reads back as the same float (see above).
void AppendFloat(std::string& out, float value);
}  // namespace JsonText

// The members of one JSON object, comma-separated: open it on the text it writes to, write its
// members in order, then End() it. A nested object is a JsonObjectWriter opened on Key(name).
class JsonObjectWriter {
public:
    explicit JsonObjectWriter(std::string& out) : _out(out) { _out.push_back('{'); }
    void End() { _out.push_back('}'); }

    // Writes the member's name and colon; the caller appends its value to the returned text.
    std::string& Key(std::string_view name);
    void Int(std::string_view name, int64_t value) { Key(name).append(std::to_string(value)); }
    void Bool(std::string_view name, bool value) { Key(name).append(value ? "true" : "false"); }
    void Float(std::string_view name, float value) { JsonText::AppendFloat(Key(name), value); }
    void String(std::string_view name, std::string_view value) { JsonText::AppendString(Key(name), value); }

private:
    std::string& _out;
    bool _first = true;
};
