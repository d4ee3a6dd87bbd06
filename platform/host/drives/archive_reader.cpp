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
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8) previous_ = uselocale(utf8);
  }
  ~Utf8Names() {
    if (previous_) uselocale(previous_);
  }
  Utf8Names(const Utf8Names&) = delete;

 private:
  locale_t previous_ = static_cast<locale_t>(nullptr);
};

// The path inside the archive: "/" and "\" both divide it, empty parts and
// "." are dropped, ".." takes back the part before it but never climbs
// above the archive's root, and control bytes become "_". Empty when
// nothing is left.
std::string SafePath(const char* raw) {
  std::vector<std::string> parts;
  std::string part;
  const auto endPart = [&] {
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  };
  for (const char* c = raw; *c; ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte == '/' || byte == '\\')
      endPart();
    else
      part.push_back(byte < 0x20 || byte == 0x7F ? '_' : static_cast<char>(byte));
  }
  endPart();
  std::string path;
  for (const std::string& p : parts) path += (path.empty() ? "" : "/") + p;
  return path;
}

std::string OneLine(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = ' ';
  return text.substr(0, 79);
}

std::string ErrorOf(archive* a, const char* otherwise) {
  const char* error = archive_error_string(a);
  return OneLine(error && *error ? error : otherwise);
}

// What the screen shows in a file's place.
std::string NotPlayed(const std::string& why) { return OneLine("Not played: " + why); }

std::string OverEntryLimit(std::uint64_t limit) {
  return NotPlayed("it unpacks to more than " + std::to_string(limit) + " bytes, the most a file may.");
}

bool HeaderRead(int result) { return result == ARCHIVE_OK || result == ARCHIVE_WARN; }

// The path a header names inside the archive.
std::string HeaderPath(archive_entry* header) {
  const char* utf8 = archive_entry_pathname_utf8(header);
  const char* raw = utf8 ? utf8 : archive_entry_pathname(header);
  return raw ? SafePath(raw) : "";
}

std::string Parent(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A path as the listing knows it: ASCII letters in lower case, since DOS
// names are one whatever their case.
std::string ArchiveKey(std::string path) {
  for (char& c : path)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return path;
}

}  // namespace

struct ArchiveReader::Session {
  archive* reader = nullptr;
  ArchiveSource* source = nullptr;
  std::uint64_t position = 0;
  std::vector<char> block = std::vector<char>(BlockSize);     // the archive's bytes, which the library holds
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
    const la_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<la_int64_t>(s.position) : size;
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
    : source_(std::move(source)), limits_(limits) {}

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
  entries_.clear();
  byPath_.clear();
  implied_.clear();
  children_.clear();
  children_[""];
  std::unique_ptr<Session> session = StartSession(why);
  if (!session) return why.empty() ? ArchiveOpening::NotAnArchive : ArchiveOpening::Damaged;
  return Index(*session, why);
}

ArchiveOpening ArchiveReader::Index(Session& session, std::string& why) {
  archive* a = session.reader;
  std::uint64_t total = 0;
  for (;;) {
    archive_entry* header;
    const int result = archive_read_next_header(a, &header);
    if (result == ARCHIVE_EOF) return ArchiveOpening::Opened;
    if (!HeaderRead(result)) {
      // Past the first entry the listing is what could be read.
      if (session.headersRead > 0) return ArchiveOpening::Opened;
      why = ErrorOf(a, "the archive is damaged");
      return ArchiveOpening::Damaged;
    }
    if (++session.headersRead > limits_.entries) {
      why = "more than " + std::to_string(limits_.entries) + " entries";
      return ArchiveOpening::OverLimit;
    }
    const mode_t type = archive_entry_filetype(header);
    if (type != AE_IFREG && type != AE_IFDIR) continue;  // links, devices: never followed
    ArchiveEntry entry;
    entry.path = HeaderPath(header);
    if (entry.path.empty()) continue;
    entry.directory = type == AE_IFDIR;
    entry.header = session.headersRead - 1;
    entry.modified = archive_entry_mtime_is_set(header) ? archive_entry_mtime(header) : 0;
    if (!entry.directory) {
      if (archive_entry_size_is_set(header)) {
        entry.size = static_cast<std::uint64_t>(std::max<la_int64_t>(archive_entry_size(header), 0));
      } else {
        // Counted by unpacking, as far as the limit.
        for (;;) {
          const la_ssize_t n = archive_read_data(a, session.unpacked.data(), BlockSize);
          if (n < 0) entry.refusal = NotPlayed("the archive is damaged here: " + ErrorOf(a, ""));
          if (n <= 0 || entry.size > limits_.entryBytes) break;
          entry.size += static_cast<std::uint64_t>(n);
        }
      }
      if (archive_entry_is_encrypted(header)) entry.refusal = NotPlayed("the file is encrypted.");
      if (entry.size > limits_.entryBytes) {
        entry.refusal = OverEntryLimit(limits_.entryBytes);
      } else if (total + entry.size > limits_.totalBytes) {
        entry.refusal =
            NotPlayed("with it the archive unpacks to more than " + std::to_string(limits_.totalBytes) + " bytes.");
      }
      if (entry.refusal.empty()) total += entry.size;
    }
    AddEntry(std::move(entry));
  }
}

void ArchiveReader::AddEntry(ArchiveEntry entry) {
  // Every directory on the way, implied when the archive has no entry of
  // its own for it, under the spelling that first names it; a file
  // standing there keeps the name.
  std::vector<std::string> missing;
  std::string parent;
  for (std::string p = Parent(entry.path); !p.empty(); p = Parent(p)) {
    const auto found = byPath_.find(ArchiveKey(p));
    if (found == byPath_.end()) {
      missing.push_back(p);
      continue;
    }
    const ArchiveEntry& listed = entries_[found->second];
    if (!listed.directory) return;
    parent = listed.path;
    break;
  }
  for (auto p = missing.rbegin(); p != missing.rend(); ++p) {
    ArchiveEntry directory;
    directory.path = (parent.empty() ? "" : parent + "/") + LastPart(*p);
    directory.directory = true;
    directory.modified = entry.modified;
    directory.header = entry.header;
    implied_.insert(ArchiveKey(directory.path));
    parent = directory.path;
    AddEntry(std::move(directory));
  }
  entry.path = (parent.empty() ? "" : parent + "/") + LastPart(entry.path);
  const std::string key = ArchiveKey(entry.path);
  if (const auto found = byPath_.find(key); found != byPath_.end()) {
    ArchiveEntry& listed = entries_[found->second];
    if (entry.directory != listed.directory) return;  // what holds the name first keeps it
    if (entry.directory) {
      // A directory's own entry may come after what it holds.
      if (implied_.erase(key)) listed.modified = entry.modified;
      return;
    }
    // Of two files of one name the later is the one an unpacker leaves
    // (docs/quirks.md).
    entry.path = listed.path;
    listed = std::move(entry);
    return;
  }
  byPath_[key] = entries_.size();
  children_[ArchiveKey(parent)].push_back(LastPart(entry.path));
  if (entry.directory) children_[key];
  entries_.push_back(std::move(entry));
}

const ArchiveEntry* ArchiveReader::Find(const std::string& path) const {
  const auto found = byPath_.find(ArchiveKey(path));
  return found == byPath_.end() ? nullptr : &entries_[found->second];
}

const std::vector<std::string>* ArchiveReader::Children(const std::string& directory) const {
  const auto found = children_.find(ArchiveKey(directory));
  return found == children_.end() ? nullptr : &found->second;
}

bool ArchiveReader::Unpack(const ArchiveEntry& entry, std::shared_ptr<const std::string>& bytes,
                           std::string& why) {
  if (!entry.refusal.empty()) {
    why = entry.refusal;
    return false;
  }
  for (const auto& [header, kept] : kept_) {
    if (header == entry.header) {
      bytes = kept;
      return true;
    }
  }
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
      why = NotPlayed("the archive is damaged here: " + ErrorOf(a, "it ends early"));
      session_.reset();
      return false;
    }
    ++session_->headersRead;
  }
  // The archive may have been changed on disk since it was listed.
  if (ArchiveKey(HeaderPath(header)) != ArchiveKey(entry.path)) {
    why = NotPlayed("the archive has changed since it was opened.");
    session_.reset();
    return false;
  }
  auto unpacked = std::make_shared<std::string>();
  for (;;) {
    const la_ssize_t n = archive_read_data(a, session_->unpacked.data(), BlockSize);
    if (n < 0) {
      why = NotPlayed("the archive is damaged here: " + ErrorOf(a, ""));
      session_.reset();
      return false;
    }
    if (n == 0) break;
    if (unpacked->size() + static_cast<std::size_t>(n) > limits_.entryBytes) {
      why = OverEntryLimit(limits_.entryBytes);
      return false;
    }
    unpacked->append(session_->unpacked.data(), static_cast<std::size_t>(n));
  }
  bytes = unpacked;
  Keep(entry.header, std::move(unpacked));
  return true;
}

void ArchiveReader::Keep(std::size_t header, std::shared_ptr<const std::string> bytes) {
  keptBytes_ += bytes->size();
  kept_.emplace_back(header, std::move(bytes));
  while (keptBytes_ > limits_.keptBytes && !kept_.empty()) {
    keptBytes_ -= kept_.front().second->size();
    kept_.erase(kept_.begin());
  }
}
