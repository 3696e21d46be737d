#pragma once

#include <array>
#include <ostream>
#include <streambuf>

#include "files/ReplacingFile.h"

namespace tambri {

// An output stream into a ReplacingFile, for text written as it comes (a trace) that must
// still replace its file whole or not at all. The stream goes bad at the first failed write;
// the file is put in place by commit() on the ReplacingFile once the stream is flushed.
class ReplacingFileStream : public std::ostream {
public:
    explicit ReplacingFileStream(ReplacingFile& file) : std::ostream(nullptr), buffer_(file) { rdbuf(&buffer_); }

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(ReplacingFile& file) : file_(file) { setp(bytes_.data(), bytes_.data() + bytes_.size()); }

    protected:
        int_type overflow(int_type character) override {
            if (sync() != 0) return traits_type::eof();
            if (traits_type::eq_int_type(character, traits_type::eof())) return traits_type::not_eof(character);
            *pptr() = traits_type::to_char_type(character);
            pbump(1);
            return character;
        }
        int sync() override {
            try {
                file_.write(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
            } catch (const std::system_error&) {
                return -1;
            }
            setp(bytes_.data(), bytes_.data() + bytes_.size());
            return 0;
        }

    private:
        ReplacingFile& file_;
        std::array<char, 65536> bytes_{};
    };

    Buffer buffer_;
};

}  // namespace tambri
