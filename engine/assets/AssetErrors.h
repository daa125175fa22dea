#pragma once
// Every problem found in designer data while loading, one line each, so a checker can list them
// all at once instead of stopping at the first. Lines read
//   <file>: <JSON pointer>: <what was expected>, got <what was found>
//   <file>:<line>:<column>: malformed JSON: <reason>
// The root of a document prints as "(root)". Errors stop the start; warnings do not.
#include <string>
#include <string_view>
#include <vector>

class AssetErrors {
public:
    void AddError(std::string_view file, std::string_view pointer, std::string_view message);
    void AddWarning(std::string_view file, std::string_view pointer, std::string_view message);
    // A problem with the whole file (not found, unreadable): "<file>: <message>".
    void AddFileError(std::string_view file, std::string_view message);
    void AddParseError(std::string_view file, size_t line, size_t column, std::string_view message);
    // A line already formatted elsewhere, e.g. the error text of a failed AssetStatus.
    void AddErrorLine(std::string line);
    void Append(const AssetErrors& other);

    bool Ok() const { return _errors.empty(); }
    const std::vector<std::string>& Errors() const { return _errors; }
    const std::vector<std::string>& Warnings() const { return _warnings; }
    // Errors then warnings, one per line, for a message box or a checker's output.
    std::string Report() const;
    // Errors through Log::Error and warnings through Log::Warning.
    void LogAll() const;

    static std::string FormatLine(std::string_view file, std::string_view pointer, std::string_view message);

private:
    std::vector<std::string> _errors;
    std::vector<std::string> _warnings;
};
