/*
 * Streams a PNG through libpng to a descriptor, holding one packed row and a buffer of encoded
 * bytes. Start comes first, as it makes the Writer the other calls use; then WriteRow once for
 * each row, then Finish. libpng hands its output to Writer::Write, which gathers it until Flush
 * sends it to the descriptor. A fault leaves its text in the Writer and sets `failed`, which turns
 * later calls away before they reach libpng again.
 */
#include "platform/host/picture/png_rows.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>

namespace {

constexpr std::size_t BufferBytes = 256 * 1024;

}  // namespace

// libpng reports a fault by a long jump back to the call that met it, so
// every call into it stands in a function of its own whose locals need no
// destructor.
struct PngRows::Writer {
  png_structp png = nullptr;
  png_infop info = nullptr;
  int fd = -1;
  bool palette = false;
  int width = 0;
  bool failed = false;
  std::string message;
  std::vector<png_byte> row;
  std::vector<png_byte> buffer;
  std::uint64_t offset = 0;  // where the buffer's bytes go

  // Does nothing while png is still null, so a Writer whose creation failed can be destroyed too.
  ~Writer() { png_destroy_write_struct(&png, &info); }

  static void Error(png_structp png, png_const_charp text) {
    auto* writer = static_cast<Writer*>(png_get_error_ptr(png));
    // The first text stays: after a failed Flush it is the system's reason, which "write failed"
    // must not replace.
    if (writer->message.empty()) writer->message = text;
    std::longjmp(png_jmpbuf(png), 1);
  }
  // Takes the place of libpng's default, which prints warnings to stderr.
  static void Warning(png_structp, png_const_charp) {}

  // The file's bytes go out in large writes at their places, which a fault
  // stops at once.
  bool Flush() {
    std::size_t done = 0;
    while (done < buffer.size()) {
      const ssize_t wrote =
          ::pwrite(fd, buffer.data() + done, buffer.size() - done, static_cast<off_t>(offset));
      if (wrote < 0 && errno == EINTR) continue;
      // A write of 0 bytes counts as an I/O error, or the loop could go round for ever.
      if (wrote <= 0) {
        message = std::strerror(wrote < 0 ? errno : EIO);
        return false;
      }
      // A short write goes on from where it stopped: 100,000 of 300,000 bytes written leaves
      // 200,000 for the next round, at an offset 100,000 further on.
      done += static_cast<std::size_t>(wrote);
      offset += static_cast<std::uint64_t>(wrote);
    }
    buffer.clear();
    return true;
  }
  static void Write(png_structp png, png_bytep data, png_size_t length) {
    auto* writer = static_cast<Writer*>(png_get_io_ptr(png));
    writer->buffer.insert(writer->buffer.end(), data, data + length);
    if (writer->buffer.size() >= BufferBytes && !writer->Flush()) png_error(png, "write failed");
  }
  // Given because libpng, handed a null here, would use its own flush, which takes the I/O pointer
  // for a FILE.
  static void NoFlush(png_structp) {}
};

// Defined here, where Writer is complete, as unique_ptr needs to delete it.
PngRows::PngRows() = default;
PngRows::~PngRows() = default;

bool PngRows::Start(int fd, const PngHeader& header, std::string& problem) {
  writer_ = std::make_unique<Writer>();
  Writer& w = *writer_;
  w.fd = fd;
  w.palette = !header.palette.empty();
  w.width = header.width;
  // The extra 64 KiB takes the write that carries the buffer past its limit: 262,000 bytes held
  // and 8,192 more make 270,192, with no reallocation.
  w.buffer.reserve(BufferBytes + 64 * 1024);
  // Two palette pixels share a byte, rounded up: a width of 5 takes 3 bytes, or 15 as RGB.
  w.row.resize(w.palette ? (static_cast<std::size_t>(header.width) + 1) / 2
                         : static_cast<std::size_t>(header.width) * 3);
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, Writer::Error, Writer::Warning);
  if (w.png) w.info = png_create_info_struct(w.png);
  if (!w.info) {
    problem = "out of memory";
    w.failed = true;
    return false;
  }
  std::vector<png_color> colours;
  for (const std::uint32_t c : header.palette)
    colours.push_back(
        {static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
  std::vector<png_text> texts;
  for (const auto& [key, text] : header.texts) {
    png_text chunk{};
    chunk.compression = PNG_TEXT_COMPRESSION_NONE;
    chunk.key = const_cast<char*>(key.c_str());
    chunk.text = const_cast<char*>(text.c_str());
    chunk.text_length = text.size();
    texts.push_back(chunk);
  }
  if (setjmp(png_jmpbuf(w.png))) {
    problem = w.message;
    w.failed = true;
    return false;
  }
  png_set_write_fn(w.png, &w, Writer::Write, Writer::NoFlush);
  // A piece of 100,000 rows is 1,600,000 lines, past libpng's own bound
  // of a million; the format's is 2^31 - 1.
  png_set_user_limits(w.png, 0x7FFFFFFF, 0x7FFFFFFF);
  // Pictures of text art are long runs of few colours: the fastest
  // compression loses little on them, and palette rows are not filtered
  // (docs/quirks.md).
  png_set_compression_level(w.png, 1);
  png_set_filter(w.png, 0, w.palette ? PNG_FILTER_NONE : PNG_FILTER_SUB);
  png_set_IHDR(w.png, w.info, static_cast<png_uint_32>(header.width),
               static_cast<png_uint_32>(header.height), w.palette ? 4 : 8,
               w.palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (w.palette) png_set_PLTE(w.png, w.info, colours.data(), static_cast<int>(colours.size()));
  if (!texts.empty()) png_set_text(w.png, w.info, texts.data(), static_cast<int>(texts.size()));
  // The signature and the chunks before the pixels go through Write, so they may wait in the
  // buffer until a later Flush.
  png_write_info(w.png, w.info);
  return true;
}

bool PngRows::WriteRow(const std::uint32_t* pixels, std::string& problem) {
  Writer& w = *writer_;
  if (w.failed) {
    problem = w.message;
    return false;
  }
  png_byte* out = w.row.data();
  if (w.palette) {
    for (int x = 0; x + 1 < w.width; x += 2)
      *out++ = static_cast<png_byte>((pixels[x] & 15) << 4 | (pixels[x + 1] & 15));
    // An odd last pixel takes the high half of its byte: 1, 2, 3, 4, 5 pack as 12, 34, 50 in
    // hexadecimal.
    if (w.width % 2) *out = static_cast<png_byte>((pixels[w.width - 1] & 15) << 4);
  } else {
    for (int x = 0; x < w.width; ++x) {
      *out++ = static_cast<png_byte>(pixels[x] >> 16);
      *out++ = static_cast<png_byte>(pixels[x] >> 8);
      *out++ = static_cast<png_byte>(pixels[x]);
    }
  }
  // Set afresh in each method, since a jump into a call that has already returned is undefined.
  if (setjmp(png_jmpbuf(w.png))) {
    problem = w.message;
    w.failed = true;
    return false;
  }
  png_write_row(w.png, w.row.data());
  return true;
}

bool PngRows::Finish(std::string& problem) {
  Writer& w = *writer_;
  if (w.failed) {
    problem = w.message;
    return false;
  }
  if (setjmp(png_jmpbuf(w.png))) {
    problem = w.message;
    w.failed = true;
    return false;
  }
  png_write_end(w.png, w.info);
  // What is still under the buffer's limit, the closing chunk included, reaches the descriptor
  // only here.
  if (!w.Flush()) {
    problem = w.message;
    w.failed = true;
    return false;
  }
  return true;
}
