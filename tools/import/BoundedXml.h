#pragma once

// Bounds on what an OpenStreetMap XML extract may make the import hold.
// libosmium's XML reader keeps a whole comment, tag or text run in memory
// until its end, and sets no limit on it: a small .osm.gz that unpacks to a
// comment of gigabytes would grow the import's memory until the comment
// ends. So the import unpacks an XML extract itself, looks at the bytes as
// they go by, and hands them on to the reader through a pipe; it stops at
// the first token longer than the bound, and at a compressed file that
// unpacks to far more than any extract does. The reader never sees more
// than it would keep.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace osmimport {

struct InputBounds {
    // The longest comment, tag (with its attributes), CDATA section,
    // processing instruction or run of text between them, in bytes. An
    // extract's longest is a tag of a few hundred bytes.
    size_t longestToken = size_t{1} << 20;
    // A compressed extract unpacks to at most this many times its size, or
    // to `leastUnpacked` bytes, whichever is more. Extracts unpack to 5 to
    // 20 times their size.
    double mostExpansion = 100;
    uint64_t leastUnpacked = uint64_t{64} << 20;
};

// Looks at an XML text as it goes by, chunk after chunk: no token longer than
// the bound and no document type declaration (no extract has one, and its
// entities could expand).
class XmlTokenCheck {
  public:
    explicit XmlTokenCheck(size_t longestToken) : longest_(longestToken) {}
    // The problem, once the text has one: "holds an XML comment longer than 1 MiB".
    std::optional<std::string> Feed(std::string_view bytes);

  private:
    enum class State { Text, Opening, Tag, Comment, CData, Instruction };
    std::optional<std::string> TooLong() const;

    size_t longest_;
    State state_ = State::Text;
    size_t length_ = 0;    // of the current token, in bytes
    std::string opening_;  // after '<', until the kind of markup is known
    char quote_ = 0;       // inside a tag: the quote of the attribute value open, or 0
    char last_[2] = {0, 0};
};

// An XML extract (plain, gzip or bzip2) unpacked and checked by a thread of
// its own into a pipe, which a reader opens by Path() as plain XML.
class CheckedXmlInput {
  public:
    // `compression`: osmium::io::file_compression of the input. Throws
    // std::system_error when the input cannot be opened.
    CheckedXmlInput(const std::string& input, int compression, const InputBounds& bounds);
    // Stops the thread, wherever the reader stopped reading.
    ~CheckedXmlInput();
    CheckedXmlInput(const CheckedXmlInput&) = delete;
    CheckedXmlInput& operator=(const CheckedXmlInput&) = delete;

    // The pipe's end to read, as a path: "/dev/fd/N".
    std::string Path() const;
    // Once the reader is done with the pipe: why the input was cut short,
    // or nothing when it went through whole.
    std::optional<std::string> Finish();
    // The fraction of the input file unpacked so far, 0..1.
    double Fraction() const;

  private:
    void Run(int input, int compression, InputBounds bounds);
    void CloseReadEnd();

    int readEnd_ = -1, writeEnd_ = -1;
    uint64_t packedSize_ = 0;
    std::atomic<size_t> packedRead_{0};
    std::optional<std::string> problem_;  // written by the thread, read after the join
    std::thread thread_;
};

}  // namespace osmimport
