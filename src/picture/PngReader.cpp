#include "picture/PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace tambri {

namespace {

constexpr std::size_t kSignatureBytes = 8;

}  // namespace

// libpng reports a failure by a long jump back to the frame that set it up. The functions that
// set the jump point hold no object with a destructor, and everything they fill lives in the
// frames of their callers, so the jump skips nothing that needs to run.
struct PngDecoder {
    std::string_view bytes;
    std::size_t position = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char problem[160] = {};
    bool rowsRead = false;

    ~PngDecoder() { png_destroy_read_struct(&png, &info, nullptr); }

    [[noreturn]] void fail() const {
        throw PngError(std::string("damaged PNG file: ") + (problem[0] != '\0' ? problem : "it does not decode"));
    }
};

namespace {

void readFromMemory(png_structp png, png_bytep out, std::size_t count) {
    auto* decoder = static_cast<PngDecoder*>(png_get_io_ptr(png));
    if (count > decoder->bytes.size() - decoder->position) png_error(png, "the file ends early");
    std::memcpy(out, decoder->bytes.data() + decoder->position, count);
    decoder->position += count;
}

void keepProblem(png_structp png, png_const_charp message) {
    auto* decoder = static_cast<PngDecoder*>(png_get_error_ptr(png));
    std::snprintf(decoder->problem, sizeof decoder->problem, "%s", message);
    png_longjmp(png, 1);
}

// libpng's warnings are about things it mends or ignores; the picture still decodes.
void ignoreWarning(png_structp, png_const_charp) {}

bool readHeader(PngDecoder& decoder) {
    if (setjmp(png_jmpbuf(decoder.png))) return false;
    png_read_info(decoder.png, decoder.info);
    return true;
}

// Sets the transforms, then decodes every row (all passes of an interlaced picture) into rows
// of exactly `row_bytes` bytes each.
bool decodeRows(PngDecoder& decoder, bool asIndices, std::size_t row_bytes, png_bytepp rows) {
    png_structp png = decoder.png;
    png_infop info = decoder.info;
    if (setjmp(png_jmpbuf(png))) return false;
    if (asIndices) {
        png_set_packing(png);
    } else {
        png_set_expand(png);
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != row_bytes) png_error(png, "unexpected row layout");
    png_read_image(png, rows);
    return true;
}

}  // namespace

PngReader::PngReader(std::string_view bytes) : decoder_(std::make_unique<PngDecoder>()) {
    decoder_->bytes = bytes;
    if (bytes.size() < kSignatureBytes ||
        png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, kSignatureBytes) != 0) {
        throw PngError("not a PNG file");
    }
    decoder_->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, decoder_.get(), keepProblem, ignoreWarning);
    if (decoder_->png == nullptr) throw PngError("cannot set up the PNG decoder");
    decoder_->info = png_create_info_struct(decoder_->png);
    if (decoder_->info == nullptr) throw PngError("cannot set up the PNG decoder");
    png_set_read_fn(decoder_->png, decoder_.get(), readFromMemory);
    // The size is the caller's to judge and costs nothing to read, so libpng's own limit of a
    // million pixels a side does not stand in front of the caller's message.
    png_set_user_limits(decoder_->png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    if (!readHeader(*decoder_)) decoder_->fail();

    if (png_get_color_type(decoder_->png, decoder_->info) == PNG_COLOR_TYPE_PALETTE) {
        png_colorp entries = nullptr;
        int count = 0;
        if (png_get_PLTE(decoder_->png, decoder_->info, &entries, &count) == 0) {
            throw PngError("damaged PNG file: it has pixels by index but no palette");
        }
        for (int index = 0; index < count; ++index) {
            palette_.push_back({entries[index].red, entries[index].green, entries[index].blue});
        }
    }
}

PngReader::~PngReader() = default;

int PngReader::width() const { return static_cast<int>(png_get_image_width(decoder_->png, decoder_->info)); }

int PngReader::height() const { return static_cast<int>(png_get_image_height(decoder_->png, decoder_->info)); }

std::vector<std::uint8_t> PngReader::readIndices() {
    if (palette_.empty()) throw std::logic_error("readIndices on a PNG without a palette");
    return readRows(true, 1);
}

std::vector<std::uint8_t> PngReader::readRgba() { return readRows(false, 4); }

std::vector<std::uint8_t> PngReader::readRows(bool asIndices, std::size_t bytesPerPixel) {
    if (decoder_->rowsRead) throw std::logic_error("the rows of a PNG are read once");
    decoder_->rowsRead = true;
    const auto columns = static_cast<std::size_t>(width());
    const auto rowCount = static_cast<std::size_t>(height());
    const std::size_t row_bytes = columns * bytesPerPixel;
    std::vector<std::uint8_t> pixels(row_bytes * rowCount);
    std::vector<png_bytep> rows(rowCount);
    for (std::size_t row = 0; row < rowCount; ++row) rows[row] = pixels.data() + row * row_bytes;
    if (!decodeRows(*decoder_, asIndices, row_bytes, rows.data())) decoder_->fail();
    return pixels;
}

}  // namespace tambri
