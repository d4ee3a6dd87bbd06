/*
 * Reads a zip from its end backwards: Open finds the end record, follows it to the central
 * directory and turns each record there into a listing entry plus a slot in stored_. Fetch later
 * uses that slot to find one file's bytes, unpack them and check them. Both go through Read, which
 * takes a range from the source whole or fails, while ReadRecord and Little decode the fixed
 * fields. Open must have succeeded before Fetch, since only Open fills stored_.
 */
#include "platform/host/drives/zip_reader.h"

#include <array>
#include <ctime>

#include "platform/pc/cp437.h"

namespace {

// Signatures are compared after little-endian decoding, so this one lies in the file as the bytes
// 50 4B 05 06.
constexpr std::uint32_t EndSignature = 0x06054B50;
constexpr std::uint32_t End64Signature = 0x06064B50;
constexpr std::uint32_t Locator64Signature = 0x07064B50;
constexpr std::uint32_t CentralSignature = 0x02014B50;
constexpr std::uint32_t LocalSignature = 0x04034B50;
// All ones in a 32-bit field means that the real value is held in a zip64 structure.
constexpr std::uint32_t Unknown32 = 0xFFFFFFFF;

// Builds the number from its last byte down, so 50 4B 05 06 gives 0x06054B50. It checks no bounds:
// callers first make sure that at + count lies within bytes. The unsigned cast keeps a byte of
// 0x80 or more from spreading its sign over the higher bits.
std::uint64_t Little(std::string_view bytes, std::size_t at, int count) {
  std::uint64_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The CRC-32 that zip uses, a byte at a time through a table built on the first call. The register
// starts as all ones and is inverted at the end, so empty input gives 0.
std::uint32_t CheckSum(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFF;
  for (const char byte : bytes) c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFF;
}

// A name without the UTF-8 flag is code page 437, as DOS wrote it.
std::string NameOf(std::string_view bytes, bool utf8) {
  if (utf8) return std::string(bytes);
  std::string name;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // ASCII is the same in both encodings, so only the upper half needs translating.
    if (byte < 0x80)
      name += c;
    else
      name += Cp437Glyph(byte);
  }
  return name;
}

// A DOS date and time, which zips keep in local time.
std::int64_t DosTime(std::uint16_t date, std::uint16_t time) {
  std::tm local{};
  // The year takes 7 bits counted from 1980, the month 4 and the day 5, while tm counts years from
  // 1900 and months from 0. Thus 0x0021 is year 0, month 1, day 1: tm_year 80, tm_mon 0, tm_mday
  // 1.
  local.tm_year = (date >> 9) + 80;
  local.tm_mon = ((date >> 5) & 15) - 1;
  local.tm_mday = date & 31;
  local.tm_hour = time >> 11;
  local.tm_min = (time >> 5) & 63;
  // Seconds are kept halved to fit 5 bits: 29 stands for 58.
  local.tm_sec = (time & 31) * 2;
  // Lets mktime work out whether summer time applied on that day.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

// One record of the central directory, its extra fields read.
struct Record {
  std::uint16_t flags = 0, method = 0;
  std::uint32_t crc = 0;
  std::uint64_t packed = 0, size = 0, local = 0;
  std::int64_t modified = 0;
  bool directory = false, link = false;
  std::string name;
};

// Reads the record at `at` of the directory; the number of its bytes, or
// 0 when it is not one.
std::size_t ReadRecord(std::string_view directory, std::size_t at, Record& record) {
  // The fixed part is 46 bytes; it must be there whole before the fields below are decoded.
  if (at + 46 > directory.size() || Little(directory, at, 4) != CentralSignature) return 0;
  const auto made = static_cast<std::uint16_t>(Little(directory, at + 4, 2));
  record.flags = static_cast<std::uint16_t>(Little(directory, at + 8, 2));
  record.method = static_cast<std::uint16_t>(Little(directory, at + 10, 2));
  record.modified = DosTime(static_cast<std::uint16_t>(Little(directory, at + 14, 2)),
                            static_cast<std::uint16_t>(Little(directory, at + 12, 2)));
  record.crc = static_cast<std::uint32_t>(Little(directory, at + 16, 4));
  record.packed = Little(directory, at + 20, 4);
  record.size = Little(directory, at + 24, 4);
  const std::size_t nameBytes = Little(directory, at + 28, 2),
                    extraBytes = Little(directory, at + 30, 2);
  // Fixed part, name, extra fields and comment together lead to the next record. The three lengths
  // are 16-bit, so the sum cannot overflow.
  const std::size_t total = 46 + nameBytes + extraBytes + Little(directory, at + 32, 2);
  const auto attributes = static_cast<std::uint32_t>(Little(directory, at + 38, 4));
  record.local = Little(directory, at + 42, 4);
  if (at + total > directory.size()) return 0;
  const std::string_view name = directory.substr(at + 46, nameBytes);
  record.name = NameOf(name, record.flags & 0x800);
  // The high byte of made names the system that wrote the entry, 3 being Unix, which keeps the
  // file mode in the upper half of the attributes. Attributes of 0x41ED0000 give mode 040755,
  // whose type bits 0040000 mean a directory.
  const std::uint32_t unixType = (made >> 8) == 3 ? attributes >> 16 & 0170000 : 0;
  record.directory =
      name.ends_with('/') || unixType == 0040000 || ((made >> 8) == 0 && (attributes & 0x10));
  record.link = unixType == 0120000;
  // Each extra field is an id, a length and its data. The loop steps e past the data before
  // looking at the id, so unknown fields are skipped; one that overruns the area ends the walk but
  // keeps the record.
  for (std::size_t e = at + 46 + nameBytes, end = e + extraBytes; e + 4 <= end;) {
    const auto id = Little(directory, e, 2);
    const std::size_t length = Little(directory, e + 2, 2);
    std::size_t field = e + 4;
    e = field + length;
    if (e > end) break;
    if (id == 0x0001) {
      // Sizes and place too large for the record's own fields.
      for (std::uint64_t* value : {&record.size, &record.packed, &record.local}) {
        // The zip64 field holds only the values that were all ones, in this order, so field
        // advances only when one is taken. If just the local offset was all ones, it is the first
        // 8 bytes.
        if (*value != Unknown32 || field + 8 > e) continue;
        *value = Little(directory, field, 8);
        field += 8;
      }
    } else if (id == 0x5455 && length >= 5 && (Little(directory, field, 1) & 1)) {
      // This time is in seconds since 1970 UTC, so it replaces the DOS time, which depends on the
      // local zone. Bit 0 of the flags byte says it is present.
      record.modified = static_cast<std::int32_t>(Little(directory, field + 1, 4));
    }
  }
  return total;
}

}  // namespace

ZipReader::ZipReader(std::unique_ptr<ArchiveSource> source, Inflater inflate,
                     const ArchiveLimits& limits)
    : PackReader(limits), source_(std::move(source)), inflate_(std::move(inflate)) {}

bool ZipReader::Read(std::uint64_t offset, std::uint64_t count, std::string& bytes) {
  const std::uint64_t size = source_->Size();
  // Subtracting avoids the overflow that offset + count could have. With size 100 and offset 90, a
  // count of 20 exceeds the 10 left and fails before anything is allocated.
  if (offset > size || count > size - offset) return false;
  bytes.resize(count);
  for (std::uint64_t done = 0; done < count;) {
    std::uint32_t got = 0;
    const auto ask = static_cast<std::uint32_t>(std::min<std::uint64_t>(count - done, 1u << 20));
    // A read that succeeds with no bytes counts as failure, or the loop would never end.
    if (!source_->ReadAt(offset + done, bytes.data() + done, ask, got) || got == 0) return false;
    done += got;
  }
  return true;
}

ArchiveOpening ZipReader::Open(std::string& why) {
  listing_.Clear();
  stored_.clear();
  // The end record, within the last 64 KiB and 22 bytes.
  const std::uint64_t size = source_->Size();
  // The end record is 22 bytes and its trailing comment at most 65535, so it cannot start earlier
  // than this.
  const std::uint64_t tail = std::min<std::uint64_t>(size, 22 + 65535);
  std::string end;
  if (!Read(size - tail, tail, end)) end.clear();
  // The search starts at the last place where a whole record fits and moves towards the front, so
  // the fields read below stay within end.
  std::size_t at = end.size() < 22 ? std::string::npos : end.size() - 22;
  while (at != std::string::npos && Little(end, at, 4) != EndSignature)
    at = at == 0 ? std::string::npos : at - 1;
  if (at == std::string::npos) return ArchiveOpening::NotAnArchive;
  std::uint64_t count = Little(end, at + 10, 2), directoryBytes = Little(end, at + 12, 4),
                directoryAt = Little(end, at + 16, 4);
  if (count == 0xFFFF || directoryBytes == Unknown32 || directoryAt == Unknown32) {
    // A zip64 archive: the locator before the end record names its own.
    std::string locator, end64;
    // Turns a position in the tail into one in the file: with size 100000, tail is 65557, and at
    // 65535 gives 99978, 22 bytes before the end.
    const std::uint64_t endAt = size - tail + at;
    if (endAt < 20 || !Read(endAt - 20, 20, locator) ||
        Little(locator, 0, 4) != Locator64Signature || !Read(Little(locator, 8, 8), 56, end64) ||
        Little(end64, 0, 4) != End64Signature) {
      why = "its directory is damaged";
      return ArchiveOpening::Damaged;
    }
    count = Little(end64, 32, 8);
    directoryBytes = Little(end64, 40, 8);
    directoryAt = Little(end64, 48, 8);
  }
  // Checked before the directory is read, so a huge count is refused without that work.
  if (count > listing_.Limits().entries) {
    why = "more than " + std::to_string(listing_.Limits().entries) + " entries";
    return ArchiveOpening::OverLimit;
  }
  std::string directory;
  if (!Read(directoryAt, directoryBytes, directory)) {
    why = "its directory is damaged";
    return ArchiveOpening::Damaged;
  }
  std::size_t next = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    Record record;
    const std::size_t length = ReadRecord(directory, next, record);
    if (length == 0) {
      // Past the first entry the listing is what could be read.
      if (i > 0) break;
      why = "its directory is damaged";
      return ArchiveOpening::Damaged;
    }
    next += length;
    if (!listing_.Count(why)) return ArchiveOpening::OverLimit;
    // Fetch finds its slot by header number, so a link takes one too although it is not listed;
    // skipping it would shift the files after it.
    stored_.push_back(Stored{record.local, record.packed, record.method, record.crc});
    if (record.link) continue;  // never followed
    ArchiveHeader header;
    header.name = record.name;
    header.directory = record.directory;
    header.size = record.size;
    header.modified = record.modified;
    header.encrypted = record.flags & 1;
    // A file packed otherwise is listed and says why (docs/quirks.md).
    if (!header.encrypted && record.method != 0 && record.method != 8)
      header.damage =
          "it is packed by method " + std::to_string(record.method) + ", which is not read here.";
    listing_.Add(header);
  }
  listing_.Finish();
  return ArchiveOpening::Opened;
}

bool ZipReader::Fetch(const ArchiveEntry& entry, std::string& bytes, std::string& why) {
  const Stored& stored = stored_[entry.header];
  std::string local;
  if (!Read(stored.local, 30, local) || Little(local, 0, 4) != LocalSignature) {
    why = NotPlayed(DamagedHere("its header is damaged."));
    return false;
  }
  std::string packed;
  // The data starts after the local header's own name and extra lengths, which may differ from the
  // directory's. A header at 1000 with a name of 8 and 28 extra bytes puts the data at 1066.
  if (!Read(stored.local + 30 + Little(local, 26, 2) + Little(local, 28, 2), stored.packed,
            packed)) {
    why = NotPlayed(DamagedHere("it is cut short."));
    return false;
  }
  if (stored.method == 0) {
    bytes = std::move(packed);
  } else if (!inflate_(packed, entry.size, bytes, why)) {
    why = NotPlayed(DamagedHere(why));
    return false;
  }
  // The size test also catches a stored file whose packed size differs from its listed size, and
  // inflated data that ran one byte over.
  if (bytes.size() != entry.size || CheckSum(bytes) != stored.crc) {
    why = NotPlayed(DamagedHere("its check sum is wrong."));
    return false;
  }
  return true;
}
