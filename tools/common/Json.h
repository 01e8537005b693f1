/*
 * Builds JSON text in a string through chained calls, without spaces or line breaks. Each value or
 * key first passes through Separate, which decides whether a comma is due from a stack with one
 * flag per open object or array. The caller must nest and pair the calls properly, as nothing
 * checks them.
 */
#pragma once

// A minimal JSON writer for the tools' output: keys in the order written.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
  public:
    JsonWriter& BeginObject() { return Open('{'); }
    JsonWriter& EndObject() { return Close('}'); }
    JsonWriter& BeginArray() { return Open('['); }
    JsonWriter& EndArray() { return Close(']'); }

    JsonWriter& Key(std::string_view key) {
        Separate();
        Quote(key);
        out_ += ':';
        afterKey_ = true;
        return *this;
    }
    JsonWriter& String(std::string_view s) {
        Separate();
        Quote(s);
        return *this;
    }
    JsonWriter& Int(int64_t v) {
        Separate();
        out_ += std::to_string(v);
        return *this;
    }
    // Shortest text that reads back as the same double; NaN and infinities as null.
    JsonWriter& Double(double v) {
        Separate();
        if (!std::isfinite(v)) {
            out_ += "null";
            return *this;
        }
        // The shortest text of a double takes at most 24 characters, so 32 are enough. to_chars
        // ignores the locale, so the decimal point stays a point.
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
        return *this;
    }
    JsonWriter& Bool(bool v) {
        Separate();
        out_ += v ? "true" : "false";
        return *this;
    }
    JsonWriter& Null() {
        Separate();
        out_ += "null";
        return *this;
    }

    // The text is complete once each Begin has had its End.
    const std::string& str() const { return out_; }

  private:
    JsonWriter& Open(char c) {
        Separate();
        out_ += c;
        first_.push_back(true);
        return *this;
    }
    // Needs an open object or array, since it pops its flag. The container's own place in its
    // parent was marked when Open called Separate.
    JsonWriter& Close(char c) {
        out_ += c;
        first_.pop_back();
        return *this;
    }
    // Writes the comma before an item unless it is the first of its container or the value after a
    // key. For {"a":1,"b":2} the flag is true at "a", skipped over at 1 and false at "b", which
    // gets the comma.
    void Separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (!first_.empty()) {
            if (!first_.back()) out_ += ',';
            first_.back() = false;
        }
    }
    void Quote(std::string_view s) {
        out_ += '"';
        // As unsigned char, the bytes of UTF-8 text are 0x80 and above rather than negative, so
        // they miss the control character test and pass through unchanged.
        for (unsigned char c : s) {
            switch (c) {
                case '"':
                    out_ += "\\\"";
                    break;
                case '\\':
                    out_ += "\\\\";
                    break;
                case '\n':
                    out_ += "\\n";
                    break;
                case '\r':
                    out_ += "\\r";
                    break;
                case '\t':
                    out_ += "\\t";
                    break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out_ += buf;
                    } else {
                        out_ += static_cast<char>(c);
                    }
            }
        }
        out_ += '"';
    }

    std::string out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};
