/*
 * Unpacks an XML extract on a thread of its own, scans the bytes and passes them into a pipe,
 * stopping at the first bound that is broken. The constructor opens the file and the pipe and
 * starts the thread; Run then feeds each chunk to the token check before writing it, so the chunk
 * that breaks a bound never reaches the reader. To the reader a cut looks like an ordinary end of
 * file, so only Finish tells whether the input went through whole. Finish joins the thread before
 * it reads the problem the thread may have left.
 */
#include "tools/import/BoundedXml.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <osmium/io/any_compression.hpp>
#include <system_error>

namespace osmimport {

namespace {

// Uses the largest unit that divides the size exactly: 1048576 gives "1 MiB", while 1536 stays
// "1536 bytes".
std::string SizeText(uint64_t bytes) {
    if (bytes % (1 << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % (1 << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool IsPrefixOf(std::string_view part, std::string_view whole) { return whole.starts_with(part); }

// Writes all of `bytes`; false once nobody reads the pipe any more.
bool WriteAll(int fd, std::string_view bytes) {
    // A write to a pipe may take only part of the bytes, so the rest is offered again.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A signal came before anything was written; the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> XmlTokenCheck::TooLong() const {
    const char* what = "a run of text";
    switch (state_) {
        case State::Text:
            break;
        case State::Opening:
        case State::Tag:
            what = "an XML tag";
            break;
        case State::Comment:
            what = "an XML comment";
            break;
        case State::CData:
            what = "a CDATA section";
            break;
        case State::Instruction:
            what = "a processing instruction";
            break;
    }
    return std::string("holds ") + what + " longer than " + SizeText(longest_) +
           ", which no OpenStreetMap extract has";
}

// The state and the length outlive the call, so a token split between two chunks is still measured
// as one.
std::optional<std::string> XmlTokenCheck::Feed(std::string_view bytes) {
    for (const char c : bytes) {
        ++length_;
        bool ends = false;  // the byte ends the token
        switch (state_) {
            case State::Text:
                if (c == '<') {
                    state_ = State::Opening;
                    opening_.clear();
                    // The '<' is the first byte of the markup, not the last of the text before it.
                    length_ = 1;
                }
                break;
            case State::Opening:
                opening_ += c;
                if (opening_ == "!--") {
                    state_ = State::Comment;
                    // Forgets the dashes of the opening, so that they cannot also close the
                    // comment: "<!-->" leaves it open.
                    last_[0] = last_[1] = 0;
                    continue;
                }
                if (opening_ == "![CDATA[") {
                    state_ = State::CData;
                    last_[0] = last_[1] = 0;
                    continue;
                }
                if (opening_[0] == '?') {
                    state_ = State::Instruction;
                } else if (opening_[0] != '!') {
                    state_ = State::Tag;
                    quote_ = 0;
                    ends = c == '>';
                } else if (!IsPrefixOf(opening_, "!--") && !IsPrefixOf(opening_, "![CDATA[")) {
                    return "holds a document type or other declaration, which no OpenStreetMap "
                           "extract has";
                }
                break;
            case State::Tag:
                // Inside a quoted value a '>' is plain text, as in v="a>b"; only the same quote
                // character ends the value.
                if (quote_ != 0) {
                    if (c == quote_) quote_ = 0;
                } else if (c == '"' || c == '\'') {
                    quote_ = c;
                } else {
                    ends = c == '>';
                }
                break;
            case State::Comment:
                // `last_` still holds the two bytes before `c` here, as it is updated only after
                // the switch.
                ends = c == '>' && last_[0] == '-' && last_[1] == '-';
                break;
            case State::CData:
                ends = c == '>' && last_[0] == ']' && last_[1] == ']';
                break;
            case State::Instruction:
                ends = c == '>' && last_[1] == '?';
                break;
        }
        // Tested before a closing byte resets the length, so that byte counts too: a tag of
        // exactly `longest_` bytes passes and one byte more fails.
        if (length_ > longest_) return TooLong();
        last_[0] = last_[1];
        last_[1] = c;
        if (ends) {
            state_ = State::Text;
            length_ = 0;
        }
    }
    return std::nullopt;
}

CheckedXmlInput::CheckedXmlInput(const std::string& input, int compression,
                                 const InputBounds& bounds) {
    const int fd = ::open(input.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::system_category(), "cannot be opened");
    struct stat st {};
    // When fstat fails the size stays 0: Fraction then reports 0, and the unpacking limit is
    // `leastUnpacked` alone.
    if (::fstat(fd, &st) == 0) packedSize_ = static_cast<uint64_t>(std::max<off_t>(0, st.st_size));
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        // Kept before close, which may change errno.
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::system_category(), "cannot make a pipe");
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    // Started last, once the fields that Run reads are set. `bounds` is copied, because the
    // caller's object may be gone while the thread still runs.
    thread_ = std::thread([this, fd, compression, bounds] { Run(fd, compression, bounds); });
}

CheckedXmlInput::~CheckedXmlInput() { Finish(); }

// Good only until Finish, which closes the descriptor that the path names.
std::string CheckedXmlInput::Path() const { return "/dev/fd/" + std::to_string(readEnd_); }

double CheckedXmlInput::Fraction() const {
    return packedSize_ == 0 ? 0
                            : std::min(1.0, static_cast<double>(packedRead_.load()) /
                                                static_cast<double>(packedSize_));
}

// May be called again: the destructor calls Finish even when the caller already has.
void CheckedXmlInput::CloseReadEnd() {
    if (readEnd_ >= 0) ::close(readEnd_);
    readEnd_ = -1;
}

std::optional<std::string> CheckedXmlInput::Finish() {
    // With no reader left, a write fails and the thread ends.
    CloseReadEnd();
    // The reader must have closed its own descriptor of the pipe by now; if it stays open unread,
    // the thread can block in a write and this join with it.
    if (thread_.joinable()) thread_.join();
    return problem_;
}

void CheckedXmlInput::Run(int input, int compression, InputBounds bounds) {
    // A write to a pipe nobody reads fails with EPIPE instead of ending the process.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    const auto kind = static_cast<osmium::io::file_compression>(compression);
    const bool packed = kind != osmium::io::file_compression::none;
    // With the default bounds a 1 MiB file may unpack to 100 MiB, while a 100 KiB file gets the
    // floor of 64 MiB rather than some 10 MiB.
    const auto mostUnpacked =
        static_cast<uint64_t>(std::max(static_cast<double>(bounds.leastUnpacked),
                                       bounds.mostExpansion * static_cast<double>(packedSize_)));
    XmlTokenCheck tokens(bounds.longestToken);
    try {
        const std::unique_ptr<osmium::io::Decompressor> unpack =
            osmium::io::CompressionFactory::instance().create_decompressor(kind, input);
        unpack->set_offset_ptr(&packedRead_);
        uint64_t unpacked = 0;
        // An empty chunk means the end of the data.
        for (std::string chunk = unpack->read(); !chunk.empty(); chunk = unpack->read()) {
            if ((problem_ = tokens.Feed(chunk))) break;
            unpacked += chunk.size();
            // A plain file goes through at its own size, so only packed ones have this limit.
            if (packed && unpacked > mostUnpacked) {
                problem_ = "unpacks to more than " + SizeText(mostUnpacked) +
                           ", far more than an OpenStreetMap extract of its size does";
                break;
            }
            if (!WriteAll(writeEnd_, chunk)) break;  // the reader stopped
        }
        unpack->close();
    } catch (const std::exception& e) {
        // An exception that left the thread's function would end the whole process, so it becomes
        // the problem that Finish returns.
        problem_ = std::string("cannot be unpacked: ") + e.what();
    }
    ::close(writeEnd_);
}

}  // namespace osmimport
