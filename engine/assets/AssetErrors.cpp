/*
 * Collects the errors and warnings found in designer data as finished text lines in two separate
 * lists, each in the order of arrival. The Add functions differ only in how they build a line, and
 * Report and LogAll write all errors before any warning.
 */
#include "engine/assets/AssetErrors.h"

#include "engine/core/Log.h"

std::string AssetErrors::FormatLine(std::string_view file, std::string_view pointer,
                                    std::string_view message) {
    std::string line;
    // The 4 covers the two ": " separators. "(root)" is not counted, which costs at most another
    // allocation.
    line.reserve(file.size() + pointer.size() + message.size() + 4);
    line.append(file).append(": ").append(pointer.empty() ? "(root)" : pointer).append(": ").append(message);
    return line;
}

void AssetErrors::AddError(std::string_view file, std::string_view pointer, std::string_view message) {
    _errors.push_back(FormatLine(file, pointer, message));
}

void AssetErrors::AddWarning(std::string_view file, std::string_view pointer, std::string_view message) {
    _warnings.push_back(FormatLine(file, pointer, message));
}

void AssetErrors::AddFileError(std::string_view file, std::string_view message) {
    _errors.push_back(std::string(file).append(": ").append(message));
}

// Gives lines such as "maps/house.json:3:5: malformed JSON: ...", with a text position in place of
// a JSON pointer, since there is no document to point into.
void AssetErrors::AddParseError(std::string_view file, size_t line, size_t column, std::string_view message) {
    _errors.push_back(std::string(file) + ":" + std::to_string(line) + ":" + std::to_string(column) +
                      ": malformed JSON: " + std::string(message));
}

void AssetErrors::AddErrorLine(std::string line) { _errors.push_back(std::move(line)); }

// Puts the other list's lines after this one's, keeping the order within each; duplicates stay.
void AssetErrors::Append(const AssetErrors& other) {
    _errors.insert(_errors.end(), other._errors.begin(), other._errors.end());
    _warnings.insert(_warnings.end(), other._warnings.begin(), other._warnings.end());
}

std::string AssetErrors::Report() const {
    std::string text;
    for (const auto& line : _errors) text.append("error: ").append(line).append("\n");
    for (const auto& line : _warnings) text.append("warning: ").append(line).append("\n");
    return text;
}

void AssetErrors::LogAll() const {
    for (const auto& line : _errors) Log::Error(line);
    for (const auto& line : _warnings) Log::Warning(line);
}
