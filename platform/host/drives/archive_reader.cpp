#include "platform/host/drives/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace {

constexpr std::size_t BlockSize = 64 * 1024;

// Names, limits and damage are as docs/quirks.md lists them.
//
// Names are taken in UTF-8 whatever the user's locale: a name the archive
// flags as UTF-8 stays so, a zip or LHA name without the flag is read as
// code page 437, as DOS wrote it. The locale is the calling thread's only.
class Utf8Names {
 public:
  Utf8Names() {
    static const locale_t utf8 =
        newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8) previous_ = uselocale(utf8);
  }
  ~Utf8Names() {
    if (previous_) uselocale(previous_);
  }
  Utf8Names(const Utf8Names&) = delete;

 private:
  locale_t previous_ = static_cast<locale_t>(nullptr);
};

std::string ErrorOf(archive* a, const char* otherwise) {
  const char* error = archive_error_string(a);
  return OneLine(error && *error ? error : otherwise);
}

bool HeaderRead(int result) { return result == ARCHIVE_OK || result == ARCHIVE_WARN; }

// The name a header gives, as the archive spells it, in UTF-8 where it can.
const char* HeaderName(archive_entry* header) {
  const char* utf8 = archive_entry_pathname_utf8(header);
  const char* raw = utf8 ? utf8 : archive_entry_pathname(header);
  return raw ? raw : "";
}

// Whether reaching an entry means unpacking those before it: in a
// compressed stream, and in a solid archive. A zip's entries are found
// through its directory, a plain tar's or an LHA's by seeking.
bool UnpacksToReach(archive* a) {
  const int format = archive_format(a) & ARCHIVE_FORMAT_BASE_MASK;
  return archive_filter_code(a, 0) != ARCHIVE_FILTER_NONE || format == ARCHIVE_FORMAT_7ZIP ||
         format == ARCHIVE_FORMAT_RAR || format == ARCHIVE_FORMAT_RAR_V5;
}

// Whether the listing itself unpacks what it passes over: in a compressed
// stream it does, and a solid RAR 5 is taken to; a 7z's reader passes over
// without unpacking until a file's bytes are asked for.
bool UnpacksToList(archive* a) {
  const int format = archive_format(a) & ARCHIVE_FORMAT_BASE_MASK;
  return archive_filter_code(a, 0) != ARCHIVE_FILTER_NONE || format == ARCHIVE_FORMAT_RAR_V5;
}

}  // namespace

struct ArchiveReader::Session {
  archive* reader = nullptr;
  ArchiveSource* source = nullptr;
  std::uint64_t position = 0;
  std::vector<char> block =
      std::vector<char>(BlockSize);  // the archive's bytes, which the library holds
  std::vector<char> unpacked = std::vector<char>(BlockSize);  // a file's bytes as they come out
  std::size_t headersRead = 0;

  ~Session() {
    if (reader) archive_read_free(reader);
  }

  static la_ssize_t Read(archive* a, void* data, const void** buffer) {
    Session& s = *static_cast<Session*>(data);
    std::uint32_t got = 0;
    if (!s.source->ReadAt(s.position, s.block.data(), BlockSize, got)) {
      archive_set_error(a, EIO, "the archive cannot be read");
      return -1;
    }
    s.position += got;
    *buffer = s.block.data();
    return got;
  }

  static la_int64_t Seek(archive*, void* data, la_int64_t offset, int whence) {
    Session& s = *static_cast<Session*>(data);
    const auto size = static_cast<la_int64_t>(s.source->Size());
    const la_int64_t base = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? static_cast<la_int64_t>(s.position)
                                                 : size;
    const la_int64_t target = base + offset;
    if (target < 0) return ARCHIVE_FATAL;
    s.position = static_cast<std::uint64_t>(target);
    return target;
  }

  static la_int64_t Skip(archive*, void* data, la_int64_t request) {
    Session& s = *static_cast<Session*>(data);
    const std::uint64_t size = s.source->Size();
    const la_int64_t left = s.position >= size ? 0 : static_cast<la_int64_t>(size - s.position);
    const la_int64_t skipped = std::clamp<la_int64_t>(request, 0, left);
    s.position += static_cast<std::uint64_t>(skipped);
    return skipped;
  }
};

ArchiveReader::ArchiveReader(std::unique_ptr<ArchiveSource> source, const ArchiveLimits& limits)
    : PackReader(limits), source_(std::move(source)) {}

ArchiveReader::~ArchiveReader() = default;

std::unique_ptr<ArchiveReader::Session> ArchiveReader::StartSession(std::string& why) {
  auto session = std::make_unique<Session>();
  session->source = source_.get();
  archive* a = session->reader = archive_read_new();
  if (!a) {
    why = "out of memory";
    return nullptr;
  }
  // Only filters built into the library: none that would start a program.
  archive_read_support_filter_gzip(a);
  archive_read_support_filter_bzip2(a);
  archive_read_support_filter_xz(a);
  archive_read_support_filter_lzma(a);
  archive_read_support_format_zip(a);
  archive_read_support_format_7zip(a);
  archive_read_support_format_rar(a);
  archive_read_support_format_rar5(a);
  archive_read_support_format_lha(a);
  archive_read_support_format_tar(a);
  archive_read_set_format_option(a, "zip", "hdrcharset", "CP437");
  archive_read_set_format_option(a, "lha", "hdrcharset", "CP437");
  archive_read_set_callback_data(a, session.get());
  archive_read_set_read_callback(a, Session::Read);
  archive_read_set_seek_callback(a, Session::Seek);
  archive_read_set_skip_callback(a, Session::Skip);
  if (archive_read_open1(a) != ARCHIVE_OK) {
    why = archive_format(a) == 0 ? "" : ErrorOf(a, "the archive cannot be read");
    return nullptr;
  }
  return session;
}

ArchiveOpening ArchiveReader::Open(std::string& why) {
  Utf8Names names;
  listing_.Clear();
  session_.reset();
  std::unique_ptr<Session> session = StartSession(why);
  if (!session) return why.empty() ? ArchiveOpening::NotAnArchive : ArchiveOpening::Damaged;
  const ArchiveOpening opening = Index(*session, why);
  listing_.Finish();
  return opening;
}

// What is unpacked to list the archive and to reach each file is counted
// against the limit (docs/quirks.md): past it the listing ends, and a file
// that lies behind it is refused.
ArchiveOpening ArchiveReader::Index(Session& session, std::string& why) {
  archive* a = session.reader;
  const std::uint64_t most = listing_.Limits().passBytes;
  std::uint64_t listed = 0;   // unpacked by the listing
  std::uint64_t ahead = 0;    // unpacked to reach the next entry from the start
  std::uint64_t passing = 0;  // what the next header's read passes over
  for (;;) {
    if (listed + passing > most) {
      listing_.Cut();
      return ArchiveOpening::Opened;
    }
    listed += passing;
    passing = 0;
    archive_entry* header;
    const int result = archive_read_next_header(a, &header);
    if (result == ARCHIVE_EOF) return ArchiveOpening::Opened;
    if (!HeaderRead(result)) {
      // Past the first entry the listing is what could be read.
      if (session.headersRead > 0) return ArchiveOpening::Opened;
      why = ErrorOf(a, "the archive is damaged");
      return ArchiveOpening::Damaged;
    }
    ++session.headersRead;
    if (!listing_.Count(why)) return ArchiveOpening::OverLimit;
    const mode_t type = archive_entry_filetype(header);
    if (type != AE_IFREG && type != AE_IFDIR) continue;  // links, devices: never followed
    ArchiveHeader found;
    found.name = HeaderName(header);
    found.directory = type == AE_IFDIR;
    found.modified = archive_entry_mtime_is_set(header) ? archive_entry_mtime(header) : 0;
    found.encrypted = archive_entry_is_encrypted(header);
    if (!found.directory) {
      found.ahead = UnpacksToReach(a) ? ahead : 0;
      if (archive_entry_size_is_set(header)) {
        found.size =
            static_cast<std::uint64_t>(std::max<la_int64_t>(archive_entry_size(header), 0));
        if (UnpacksToList(a)) passing = found.size;
      } else {
        // Counted by unpacking, as far as the listing may.
        for (;;) {
          const la_ssize_t n = archive_read_data(a, session.unpacked.data(), BlockSize);
          if (n < 0) found.damage = ErrorOf(a, "");
          if (n <= 0) break;
          found.size += static_cast<std::uint64_t>(n);
          if (listed + found.size > most) {
            listing_.Cut();
            return ArchiveOpening::Opened;
          }
        }
        listed += found.size;
      }
      ahead += found.size;
    }
    listing_.Add(found);
  }
}

bool ArchiveReader::Fetch(const ArchiveEntry& entry, std::string& bytes, std::string& why) {
  Utf8Names names;
  // The archive is read forwards: an entry behind the last one reached
  // starts the reading over.
  if (!session_ || session_->headersRead > entry.header) {
    session_ = StartSession(why);
    if (!session_) {
      why = NotPlayed(why.empty() ? "the archive is no longer one." : why);
      return false;
    }
  }
  archive* a = session_->reader;
  archive_entry* header = nullptr;
  while (session_->headersRead <= entry.header) {
    if (!HeaderRead(archive_read_next_header(a, &header))) {
      why = NotPlayed(DamagedHere(ErrorOf(a, "it ends early")));
      session_.reset();
      return false;
    }
    ++session_->headersRead;
  }
  // The archive may have been changed on disk since it was listed.
  if (!listing_.IsNamed(entry, HeaderName(header))) {
    why = NotPlayed("the archive has changed since it was opened.");
    session_.reset();
    return false;
  }
  const std::uint64_t most = listing_.Limits().entryBytes;
  for (;;) {
    const la_ssize_t n = archive_read_data(a, session_->unpacked.data(), BlockSize);
    if (n < 0) {
      why = NotPlayed(DamagedHere(ErrorOf(a, "")));
      session_.reset();
      return false;
    }
    if (n == 0) return true;
    if (bytes.size() + static_cast<std::size_t>(n) > most) {
      why = TooLarge(most);
      return false;
    }
    bytes.append(session_->unpacked.data(), static_cast<std::size_t>(n));
  }
}
