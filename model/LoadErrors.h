#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace tarvelin {

// What a load error is about, part by part, so that the viewer can say it in
// the user's language; the error's own message says it in English.
struct LoadFault {
    enum class Kind { Other, FileOpen, FileTooLarge, BadNumber, BadText, BadSetting };
    Kind What = Kind::Other;
    std::string FullPath;     // the file
    uint64_t ByteOffset = 0;  // BadNumber: where the number starts; BadText: the byte that breaks
    std::string Number;       // BadNumber: the value as read ("NaN", "3.00000005e+10")
    // BadSetting: the line of map.ini, the setting ("[Names] Encoding"), its
    // value there and the values it may have ("UTF-8, Windows-1251").
    uint64_t Line = 0;
    std::string Setting{}, Value{}, Allowed{};
};

// A layer file that cannot be read as the program expects. The message is
// meant for the user and names the file.
class LoadError : public std::runtime_error {
  public:
    explicit LoadError(const std::string& message, LoadFault fault = {})
        : std::runtime_error(message), fault_(std::move(fault)) {}
    const LoadFault& Fault() const { return fault_; }

  private:
    LoadFault fault_;
};

// The file is missing or cannot be opened.
class FileOpenError : public LoadError {
  public:
    explicit FileOpenError(const std::string& fullPath)
        : LoadError("Cannot open file " + fullPath + ".",
                    {LoadFault::Kind::FileOpen, fullPath, 0, {}}) {}
};

// A names file beyond what one layer's names can hold (NameList::kLargestText).
class FileTooLargeError : public LoadError {
  public:
    explicit FileTooLargeError(const std::string& fullPath)
        : LoadError("File " + fullPath + " is too large.",
                    {LoadFault::Kind::FileTooLarge, fullPath, 0, {}}) {}
};

// A names file declared UTF-8 that is not: the byte where it breaks.
class BadTextError : public LoadError {
  public:
    BadTextError(const std::string& fullPath, size_t byteOffset)
        : LoadError("File " + fullPath + " is not valid UTF-8 at byte offset " +
                        std::to_string(byteOffset) + ".",
                    {LoadFault::Kind::BadText, fullPath, byteOffset, {}, 0, {}, {}, {}}) {}
};

// A setting of the folder's map.ini that the load needs holds a value it
// does not know; `allowed` lists those it may hold ("true, false").
class BadSettingError : public LoadError {
  public:
    BadSettingError(const std::string& fullPath, size_t line, const std::string& setting,
                    const std::string& value, const std::string& allowed)
        : LoadError("Bad value \"" + value + "\" of " + setting + " in file " + fullPath +
                        " at line " + std::to_string(line) + "; it may be one of: " + allowed + ".",
                    {LoadFault::Kind::BadSetting, fullPath, 0, {}, line, setting, value, allowed}) {
    }
};

// A field that must hold a 32-bit integer is NaN or out of that range.
class BadNumberError : public LoadError {
  public:
    BadNumberError(const std::string& fullPath, size_t byteOffset, float value);
};

}  // namespace tarvelin
